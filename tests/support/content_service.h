#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_http_server.h"

namespace test {

// The loopback content fixture of the update tests and the demo: a version service that
// answers the version-check POST from a small table, and content files served as they are
// from folders, over one HTTP server on 127.0.0.1.
class ContentService {
 public:
  static constexpr const char* kVersionPath = "/BI/open/getVersion.do";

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

  ContentService();

  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(std::string_view path) const { return server_.Url(path); }
  std::string VersionUrl() const { return server_.Url(kVersionPath); }

  // The reply to a check whose "resversion" header is `resversion`; other checks get the
  // default row, and without one {"update":false}.
  void SetRow(const std::string& resversion, VersionRow row);
  void SetDefaultRow(VersionRow row);
  void ClearRows();
  // The JSON text of a row.
  static std::string ReplyBody(const VersionRow& row);

  // Serves every file under `folder` (as it is when requested) at urlPrefix followed by its
  // relative path. Files added later need another call.
  void Serve(const std::string& urlPrefix, const std::filesystem::path& folder);
  // The next `count` GETs of the path answer 500.
  void FailNext(const std::string& path, int count);
  // Sends every file body in pieces of `piece` bytes with `delay` before each but the first.
  void SetPacing(std::size_t piece, std::chrono::milliseconds delay);

  std::vector<ServedRequest> requests() const { return server_.requests(); }
  // GETs of one path so far.
  int Gets(const std::string& path) const;

 private:
  void AnswerCheck(const httplib::Request& request, httplib::Response& response);
  void AnswerFile(const std::filesystem::path& file, const std::string& path,
                  httplib::Response& response);

  mutable std::mutex mutex_;
  std::map<std::string, VersionRow> rows_;
  std::optional<VersionRow> default_row_;
  std::map<std::string, int> failures_;
  std::size_t piece_ = 0;
  std::chrono::milliseconds delay_{0};
  // Last, so that it stops before the state its handlers use goes away.
  TestHttpServer server_;
};

}  // namespace test
