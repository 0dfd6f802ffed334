#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/core/status.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Quillory {

// The loopback content service of the update tests and the demo: a version service that
// answers the version-check POST from a small table, and content files served as they are
// from folders, over one HTTP server on 127.0.0.1.
class ContentService {
 public:
  static constexpr const char* kVersionPath = "/BI/open/getVersion.do";
  // The largest table file LoadTable reads.
  static constexpr std::size_t kMaxTableBytes = 1 << 20;

  // One reply of the version service. Each field is written into the reply's JSON object as
  // given, as raw JSON (so "update" may be true, false or "\"true\""); an empty field is left
  // out. `raw` replaces the whole body.
  struct VersionRow {
    std::string update = "true";
    std::string host;
    std::string md5;
    std::string version;
    std::optional<std::string> raw;
    int status = 200;
  };

  // A request as the service received it (header fields sorted by name).
  struct LoggedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
  };

  // Listens on 127.0.0.1 at `port` (0: an ephemeral one) before it returns; throws
  // std::runtime_error when it cannot. Ignores SIGPIPE for the whole process, so that a client
  // hanging up mid-answer cannot end it.
  explicit ContentService(int port = 0);
  // Stops listening, ends open connections and joins every server thread.
  ~ContentService();
  ContentService(const ContentService&) = delete;
  ContentService& operator=(const ContentService&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(std::string_view path) const { return base_url_ + std::string(path); }
  std::string VersionUrl() const { return Url(kVersionPath); }

  // The reply to a check whose "resversion" header is `resversion`; other checks get the
  // default row, and without one {"update":false}.
  void SetRow(const std::string& resversion, VersionRow row);
  void SetDefaultRow(VersionRow row);
  void ClearRows();
  // The JSON text of a row.
  static std::string ReplyBody(const VersionRow& row);

  // Replaces the rows and the default row with those of a JSON file:
  //   {"rows": {"<resversion>": {"update": true, "host": "...", "md5": "...", "version": "..."}},
  //    "default": {...}}
  // Both members are optional, and so is every field of a row ("update" is true when left
  // out). A field is a string, number or boolean, written into the reply as the JSON it is.
  // On any error (unreadable, too large, not JSON, an unknown member, a wrong type) the table
  // is left as it was and the error names the file and the member at fault.
  rt::Status LoadTable(const std::filesystem::path& path);

  // Serves every file under `folder` (as it is when requested) at urlPrefix followed by its
  // relative path. Files added later need another call. A file whose path, with symbolic links
  // resolved, leaves the folder answers 404.
  void Serve(const std::string& urlPrefix, const std::filesystem::path& folder);
  // The next `count` GETs of the path answer 500.
  void FailNext(const std::string& path, int count);
  // Sends every file body in pieces of `piece` bytes with `delay` before each but the first.
  void SetPacing(std::size_t piece, std::chrono::milliseconds delay);

  std::vector<LoggedRequest> requests() const;
  // GETs of one path so far.
  int Gets(const std::string& path) const;

 private:
  struct ServedFile {
    std::filesystem::path folder;
    std::string name;  // relative to folder
  };

  void Handle(const httplib::Request& request, httplib::Response& response);
  void AnswerCheck(const httplib::Request& request, httplib::Response& response);
  void AnswerFile(const ServedFile& file, const std::string& path, httplib::Response& response);
  // Sleeps, cut short when the service stops; false when it stopped.
  bool Pause(std::chrono::milliseconds duration);

  mutable std::mutex mutex_;
  std::condition_variable stopping_changed_;
  bool stopping_ = false;
  std::map<std::string, VersionRow> rows_;
  std::optional<VersionRow> default_row_;
  std::map<std::string, ServedFile> files_;
  std::map<std::string, int> failures_;
  std::size_t piece_ = 0;
  std::chrono::milliseconds delay_{0};
  std::vector<LoggedRequest> requests_;

  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::string base_url_;
  std::thread thread_;
};

}  // namespace Quillory
