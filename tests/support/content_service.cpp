/*
 * Answers version checks and file downloads for tests, with failures and slow replies on request.
 * Tests set rows, failures and pacing while the server's handlers read them, so all of these are
 * guarded by mutex_. The handlers copy what they need under the lock and build the reply after
 * letting it go.
 */
#include "content_service.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace test {

ContentService::ContentService() {
  server_.SetHandler(kVersionPath,
                     [this](const httplib::Request& request, httplib::Response& response) {
                       AnswerCheck(request, response);
                     });
}

// A second call for the same version replaces its row.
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

// The fields are put in as raw JSON, so a text value must bring its own quotes: update true and
// host "h" give {"update":true,"host":"h"}. Empty fields are left out, and a raw body is returned
// untouched.
std::string ContentService::ReplyBody(const VersionRow& row) {
  if (row.raw) return *row.raw;
  std::string body = "{";
  const auto add = [&](const char* key, const std::string& value) {
    if (value.empty()) return;
    // A size above 1 means that a field already follows the brace, so a comma is due.
    if (body.size() > 1) body += ",";
    body += "\"" + std::string(key) + "\":" + value;
  };
  add("update", row.update);
  add("host", row.host);
  add("md5", row.md5);
  add("version", row.version);
  return body + "}";
}

void ContentService::AnswerCheck(const httplib::Request& request, httplib::Response& response) {
  if (request.method != "POST") {
    response.status = 405;
    return;
  }
  VersionRow row;
  // Stands when neither the request's version nor the default has a row: the answer is that there
  // is no update.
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

// The folder is walked once, now, so files added later get no handler, while the content is read
// anew on each request. Prefix and relative path are joined as they are: "/res/" and "a/b.bin"
// give "/res/a/b.bin".
void ContentService::Serve(const std::string& urlPrefix, const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string path =
        urlPrefix + std::filesystem::relative(entry.path(), folder).generic_string();
    server_.SetHandler(path, [this, file = entry.path(), path](const httplib::Request&,
                                                               httplib::Response& response) {
      AnswerFile(file, path, response);
    });
  }
}

// With a count of 2 the next two requests for the path get a 500 and the third gets the file. A
// new call replaces what is left of the old count.
void ContentService::FailNext(const std::string& path, int count) {
  std::lock_guard lock(mutex_);
  failures_[path] = count;
}

// A piece of 0 turns pacing off and sends the file whole.
void ContentService::SetPacing(std::size_t piece, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  piece_ = piece;
  delay_ = delay;
}

int ContentService::Gets(const std::string& path) const {
  const std::vector<ServedRequest> served = server_.requests();
  return static_cast<int>(std::count_if(served.begin(), served.end(), [&](const ServedRequest& r) {
    return r.method == "GET" && r.path == path;
  }));
}

void ContentService::AnswerFile(const std::filesystem::path& file, const std::string& path,
                                httplib::Response& response) {
  std::size_t piece = 0;
  std::chrono::milliseconds delay{0};
  {
    std::lock_guard lock(mutex_);
    // Tested and counted down under one lock, so requests arriving together cannot use up the same
    // failure twice.
    if (auto failing = failures_.find(path); failing != failures_.end() && failing->second > 0) {
      --failing->second;
      response.status = 500;
      response.set_content("injected failure", "text/plain");
      return;
    }
    // Copied here, so a later SetPacing does not change a reply already under way.
    piece = piece_;
    delay = delay_;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    response.status = 404;
    response.set_content("Not Found", "text/plain");
    return;
  }
  // Shared with the provider below, which is called after this function has returned.
  auto body = std::make_shared<std::string>(std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>());
  if (piece == 0) {
    response.set_content(*body, "application/octet-stream");
    return;
  }
  response.set_content_provider(
      body->size(), "application/octet-stream",
      [body, piece, delay](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset >= body->size()) return false;
        // There is no wait before the first piece. A body of 2500 bytes in pieces of 1000 goes out
        // as 1000, 1000 and 500 with two waits.
        if (offset > 0) std::this_thread::sleep_for(delay);
        return sink.write(body->data() + offset, std::min(piece, body->size() - offset));
      });
}

}  // namespace test
