#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "test_certificates.h"

namespace test {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

enum class BodyEncoding { Identity, Gzip, Deflate };

// The body compressed as gzip or as deflate (the zlib format HTTP calls deflate).
std::string Compress(std::string_view body, BodyEncoding encoding);

// What the server answers on one path.
struct Reply {
  int status = 200;
  HeaderPairs headers{};
  std::string body{};
  // The server never compresses this type on its own.
  std::string content_type = "application/octet-stream";
  // Sends the body compressed, with its Content-Encoding.
  BodyEncoding encoding = BodyEncoding::Identity;
  // Before the head is sent.
  std::chrono::milliseconds delay{0};
  // The (encoded) body goes out in pieces of this many bytes, with piece_delay before each
  // piece but the first; 0 sends it at once.
  std::size_t piece_size = 0;
  std::chrono::milliseconds piece_delay{0};
  // Announces the whole length but closes the connection after this many body bytes.
  std::optional<std::size_t> cut_after{};
};

// A request as the server saw it. httplib sorts the header fields by name: tests of header
// order use RawTcpServer.
struct ServedRequest {
  std::string method;
  std::string path;
  HeaderPairs headers{};
  std::string body{};
  int remote_port = 0;

  std::string Header(const std::string& name) const;
};

// An HTTP or HTTPS server on 127.0.0.1 and an ephemeral port, answering from per-path replies
// or handlers (404 for other paths), in its own threads until destroyed. Records every
// request, counts those in flight, and can hold every answer back until released.
class TestHttpServer {
 public:
  enum class Scheme { Http, Https };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // An HTTPS server presents the certificate of that kind (see TestCertificates).
  explicit TestHttpServer(Scheme scheme = Scheme::Http,
                          CertificateKind certificate = CertificateKind::Valid);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" or "https://..." followed by path.
  std::string Url(std::string_view path) const;

  void SetReply(const std::string& path, Reply reply);
  void SetHandler(const std::string& path, Handler handler);

  // While on, every request waits, in flight, before it is answered.
  void HoldReplies(bool hold);
  int in_flight() const;
  // The most requests in flight at one time so far.
  int max_in_flight() const;
  // Waits until at least `count` requests are in flight; false when the time runs out.
  bool WaitForInFlight(int count, std::chrono::milliseconds timeout) const;

  std::vector<ServedRequest> requests() const;

 private:
  void Handle(const httplib::Request& request, httplib::Response& response);
  void Answer(const Reply& reply, httplib::Response& response);
  // Sleeps, cut short when the server stops; false when it stopped.
  bool Pause(std::chrono::milliseconds duration);

  std::unique_ptr<httplib::Server> server_;
  std::string base_url_;
  int port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, Handler> handlers_;
  std::vector<ServedRequest> requests_;
  bool hold_ = false;
  bool stopping_ = false;
  int in_flight_ = 0;
  int max_in_flight_ = 0;
};

}  // namespace test
