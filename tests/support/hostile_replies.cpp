#include "hostile_replies.h"

#include <httplib.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace test {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

Reply DeeplyNested(std::size_t depth) { return Reply{.body = std::string(depth, '[')}; }

Reply NotJson() {
  return Reply{.body = "<html><body>Service busy</body></html>", .content_type = "text/html"};
}

Reply SlowDrip(std::string body, std::chrono::milliseconds interval) {
  return Reply{.body = std::move(body), .piece_size = 1, .piece_delay = interval};
}

Reply GzipBomb(std::size_t decoded) {
  return Reply{.body = std::string(decoded, '\0'), .encoding = BodyEncoding::Gzip};
}

TestHttpServer::Handler HugeBody(std::uint64_t length) {
  return [length](const httplib::Request&, httplib::Response& response) {
    auto piece = std::make_shared<std::string>(kPiece, ' ');
    response.set_content_provider(
        length, "application/octet-stream",
        [piece, length](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          const std::uint64_t left = length - offset;
          return sink.write(piece->data(), static_cast<std::size_t>(
                                               std::min<std::uint64_t>(piece->size(), left)));
        });
  };
}

TestHttpServer::Handler EndlessBody() {
  return [](const httplib::Request&, httplib::Response& response) {
    auto piece = std::make_shared<std::string>(kPiece, 'e');
    response.set_chunked_content_provider(
        "application/octet-stream", [piece](std::size_t, httplib::DataSink& sink) {
          return sink.is_writable() && sink.write(piece->data(), piece->size());
        });
  };
}

}  // namespace test
