#include "app/content_service.h"

#include <fcntl.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "runtime/io/content_name.h"
#include "runtime/io/file_system.h"
#include "runtime/net/loopback_listener.h"

namespace Quillory {
namespace {

constexpr std::size_t kServerThreads = 64;
constexpr const char* kLoopback = "127.0.0.1";
// The most bytes of a file body read and sent in one step.
constexpr std::size_t kStreamBlock = 256 * 1024;

// Without SO_REUSEPORT (httplib's default), so that a port another server holds is refused
// instead of shared with it.
void ListeningSocketOptions(int sock) {
  int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// A served file, opened when requested and read from while its body goes out, so that a
// large body is neither held in memory nor copied more than once. The length is the one at
// opening; a file that shrinks while it is sent ends its answer early.
class OpenFile {
 public:
  static std::shared_ptr<OpenFile> Open(const std::filesystem::path& path) {
    int fd;
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    auto file = std::shared_ptr<OpenFile>(new OpenFile(fd));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    file->size_ = static_cast<std::size_t>(st.st_size);
    return file;
  }
  ~OpenFile() { ::close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  std::size_t size() const { return size_; }

  // Up to `length` bytes from `offset`, valid until the next call; none on an error or at the
  // end of the file.
  std::optional<std::string_view> Read(std::size_t offset, std::size_t length) {
    buffer_.resize(std::min(length, kStreamBlock));
    for (;;) {
      const ssize_t got = ::pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(offset));
      if (got > 0) return std::string_view(buffer_.data(), static_cast<std::size_t>(got));
      if (got == 0 || errno != EINTR) return std::nullopt;
    }
  }

 private:
  explicit OpenFile(int fd) : fd_(fd) {}

  int fd_;
  std::size_t size_ = 0;
  std::string buffer_;
};

std::string JsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// A row of the table file; `where` names it in errors.
rt::Result<ContentService::VersionRow> ReadRow(const rapidjson::Value& value,
                                               const std::string& where) {
  if (!value.IsObject()) return rt::Status::Error(where + " must be an object");
  ContentService::VersionRow row;
  for (const auto& member : value.GetObject()) {
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    std::string* field = key == "update"    ? &row.update
                         : key == "host"    ? &row.host
                         : key == "md5"     ? &row.md5
                         : key == "version" ? &row.version
                                            : nullptr;
    if (field == nullptr) {
      return rt::Status::Error(where + " has an unknown member \"" + key +
                               "\" (known: update, host, md5, version)");
    }
    const rapidjson::Value& v = member.value;
    if (!v.IsString() && !v.IsNumber() && !v.IsBool()) {
      return rt::Status::Error(where + ".\"" + key + "\" must be a string, number or boolean");
    }
    *field = JsonText(v);
  }
  return row;
}

struct Table {
  std::map<std::string, ContentService::VersionRow> rows;
  std::optional<ContentService::VersionRow> default_row;
};

rt::Result<Table> ReadTable(const std::string& text) {
  rapidjson::Document json;
  json.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(),
                                                                                     text.size());
  if (json.HasParseError()) {
    return rt::Status::Error(
        "not JSON: " + std::string(rapidjson::GetParseError_En(json.GetParseError())) +
        " (at byte " + std::to_string(json.GetErrorOffset()) + ")");
  }
  if (!json.IsObject()) return rt::Status::Error("not a JSON object");
  Table table;
  for (const auto& member : json.GetObject()) {
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    if (key == "default") {
      rt::Result<ContentService::VersionRow> row = ReadRow(member.value, "\"default\"");
      if (!row) return row.status();
      table.default_row = std::move(row).value();
    } else if (key == "rows") {
      if (!member.value.IsObject()) return rt::Status::Error("\"rows\" must be an object");
      for (const auto& entry : member.value.GetObject()) {
        const std::string resversion(entry.name.GetString(), entry.name.GetStringLength());
        rt::Result<ContentService::VersionRow> row =
            ReadRow(entry.value, "\"rows\".\"" + resversion + "\"");
        if (!row) return row.status();
        table.rows[resversion] = std::move(row).value();
      }
    } else {
      return rt::Status::Error("unknown member \"" + key + "\" (known: rows, default)");
    }
  }
  return table;
}

}  // namespace

ContentService::ContentService(int port) {
  std::signal(SIGPIPE, SIG_IGN);
  server_ = std::make_unique<httplib::Server>();
  if (!server_->is_valid()) throw std::runtime_error("content service could not be set up");
  server_->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  server_->set_keep_alive_max_count(1000);
  server_->set_tcp_nodelay(true);
  server_->set_socket_options(ListeningSocketOptions);
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  server_->Put(".*", handle);
  server_->Delete(".*", handle);
  server_->Patch(".*", handle);
  if (port == 0) {
    port_ = server_->bind_to_any_port(kLoopback);
  } else if (port > 0 && port <= 65535 && server_->bind_to_port(kLoopback, port)) {
    port_ = port;
  }
  if (port_ <= 0) {
    throw std::runtime_error("content service could not bind to " + std::string(kLoopback) + ":" +
                             std::to_string(port));
  }
  base_url_ = "http://" + std::string(kLoopback) + ":" + std::to_string(port_);
  thread_ = rt::StartListening(*server_, "content service");
}

ContentService::~ContentService() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopping_changed_.notify_all();
  rt::StopListening(*server_, port_, thread_);
}

void ContentService::SetRow(const std::string& resversion, VersionRow row) {
  std::lock_guard lock(mutex_);
  rows_[resversion] = std::move(row);
}

void ContentService::SetDefaultRow(VersionRow row) {
  std::lock_guard lock(mutex_);
  default_row_ = std::move(row);
}

void ContentService::ClearRows() {
  std::lock_guard lock(mutex_);
  rows_.clear();
  default_row_.reset();
}

std::string ContentService::ReplyBody(const VersionRow& row) {
  if (row.raw) return *row.raw;
  std::string body = "{";
  const auto add = [&](const char* key, const std::string& value) {
    if (value.empty()) return;
    if (body.size() > 1) body += ",";
    body += "\"" + std::string(key) + "\":" + value;
  };
  add("update", row.update);
  add("host", row.host);
  add("md5", row.md5);
  add("version", row.version);
  return body + "}";
}

rt::Status ContentService::LoadTable(const std::filesystem::path& path) {
  rt::FileSystem& fs = rt::FileSystem::Current();
  const auto failed = [&](const std::string& why) {
    return rt::Status::Error("table " + path.string() + ": " + why);
  };
  rt::Result<std::uint64_t> size = fs.FileSize(path);
  if (!size) return failed(size.error());
  if (size.value() > kMaxTableBytes) {
    return failed("larger than " + std::to_string(kMaxTableBytes) + " bytes");
  }
  rt::Result<std::string> text = fs.ReadFile(path);
  if (!text) return failed(text.error());
  rt::Result<Table> table = ReadTable(text.value());
  if (!table) return failed(table.error());
  std::lock_guard lock(mutex_);
  rows_ = std::move(table.value().rows);
  default_row_ = std::move(table.value().default_row);
  return rt::Status::Ok();
}

void ContentService::Serve(const std::string& urlPrefix, const std::filesystem::path& folder) {
  std::map<std::string, ServedFile> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Lexically: relative() would resolve a link and name its target instead.
    const std::string name = entry.path().lexically_relative(folder).generic_string();
    found[urlPrefix + name] = ServedFile{folder, name};
  }
  std::lock_guard lock(mutex_);
  for (auto& [path, file] : found) files_[path] = std::move(file);
}

void ContentService::FailNext(const std::string& path, int count) {
  std::lock_guard lock(mutex_);
  failures_[path] = count;
}

void ContentService::SetPacing(std::size_t piece, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  piece_ = piece;
  delay_ = delay;
}

std::vector<ContentService::LoggedRequest> ContentService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int ContentService::Gets(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(requests_.begin(), requests_.end(), [&](const LoggedRequest& request) {
        return request.method == "GET" && request.path == path;
      }));
}

bool ContentService::Pause(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  return !stopping_changed_.wait_for(lock, duration, [&] { return stopping_; });
}

void ContentService::Handle(const httplib::Request& request, httplib::Response& response) {
  std::optional<ServedFile> file;
  {
    std::lock_guard lock(mutex_);
    LoggedRequest logged{request.method, request.path, {}, request.body};
    logged.headers.assign(request.headers.begin(), request.headers.end());
    requests_.push_back(std::move(logged));
    if (request.path != kVersionPath) {
      if (auto served = files_.find(request.path); served != files_.end()) file = served->second;
    }
  }
  if (request.path == kVersionPath) {
    AnswerCheck(request, response);
  } else if (file) {
    AnswerFile(*file, request.path, response);
  } else {
    response.status = 404;
    response.set_content("Not Found", "text/plain");
  }
}

void ContentService::AnswerCheck(const httplib::Request& request, httplib::Response& response) {
  if (request.method != "POST") {
    response.status = 405;
    return;
  }
  VersionRow row;
  row.update = "false";
  {
    std::lock_guard lock(mutex_);
    if (auto found = rows_.find(request.get_header_value("resversion")); found != rows_.end()) {
      row = found->second;
    } else if (default_row_) {
      row = *default_row_;
    }
  }
  response.status = row.status;
  response.set_content(ReplyBody(row), "application/json");
}

void ContentService::AnswerFile(const ServedFile& file, const std::string& path,
                                httplib::Response& response) {
  std::size_t piece = 0;
  std::chrono::milliseconds delay{0};
  {
    std::lock_guard lock(mutex_);
    if (auto failing = failures_.find(path); failing != failures_.end() && failing->second > 0) {
      --failing->second;
      response.status = 500;
      response.set_content("injected failure", "text/plain");
      return;
    }
    piece = piece_;
    delay = delay_;
  }
  // Checked on every request, so that a file replaced by a link leading out of its folder after
  // Serve is refused too.
  const std::optional<std::filesystem::path> joined = rt::JoinContentName(file.folder, file.name);
  std::shared_ptr<OpenFile> body = joined ? OpenFile::Open(*joined) : nullptr;
  if (!body) {
    response.status = 404;
    response.set_content("Not Found", "text/plain");
    return;
  }
  const std::size_t size = body->size();
  const std::size_t step = piece == 0 ? kStreamBlock : piece;
  response.set_content_provider(
      size, "application/octet-stream",
      [this, body, step, delay](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        if (offset > 0 && delay.count() > 0 && !Pause(delay)) return false;
        const std::optional<std::string_view> bytes = body->Read(offset, std::min(step, length));
        return bytes && sink.write(bytes->data(), bytes->size());
      });
}

}  // namespace Quillory
