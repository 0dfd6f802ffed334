#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test {

// A TCP server on 127.0.0.1 and an ephemeral port for what an HTTP server library does not
// do: it records each request exactly as sent (header order included, chunked bodies decoded)
// and then answers with fixed bytes and closes, resets the connection, or never answers.
class RawTcpServer {
 public:
  enum class Behaviour {
    Answer,  // reads the request, writes the answer bytes, closes
    Reset,   // reads the request head, resets the connection
    Silent,  // accepts and reads, never answers
  };

  struct RawRequest {
    std::string request_line;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
  };

  explicit RawTcpServer(Behaviour behaviour, std::string answer = {});
  ~RawTcpServer();
  RawTcpServer(const RawTcpServer&) = delete;
  RawTcpServer& operator=(const RawTcpServer&) = delete;

  // "HTTP/1.1 <status> <reason>" with Content-Length, Connection: close, the extra header
  // lines (each ending in "\r\n") and the body.
  static std::string HttpAnswer(int status, std::string_view body,
                                std::string_view extra_headers = {});
  // A port on 127.0.0.1 nothing listens on.
  static int ClosedPort();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(std::string_view path) const;
  std::vector<RawRequest> requests() const;
  int connections() const;
  bool WaitForConnections(int count, std::chrono::milliseconds timeout) const;

 private:
  void AcceptLoop();
  void Serve(int socket);
  // Reads one request; false when the peer closed or the server stops first.
  bool ReadRequest(int socket, RawRequest& request);
  // Appends what arrives next; false when the peer closed or the server stops.
  bool Receive(int socket, std::string& buffer);

  const Behaviour behaviour_;
  const std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::thread> connections_;
  std::vector<RawRequest> requests_;
  int accepted_ = 0;
};

}  // namespace test
