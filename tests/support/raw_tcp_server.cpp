#include "raw_tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace test {
namespace {

constexpr int kPollMs = 20;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// A socket bound to 127.0.0.1 and an ephemeral port; its port in *port.
int BindLoopback(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot bind a loopback socket");
  }
  *port = ntohs(address.sin_port);
  return fd;
}

bool SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

RawTcpServer::RawTcpServer(Behaviour behaviour, std::string answer)
    : behaviour_(behaviour), answer_(std::move(answer)) {
  listener_ = BindLoopback(&port_);
  if (listen(listener_, 64) != 0) {
    throw std::runtime_error("cannot listen");
  }
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

RawTcpServer::~RawTcpServer() {
  stopping_ = true;
  acceptor_.join();
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(connections_);
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  close(listener_);
}

std::string RawTcpServer::HttpAnswer(int status, std::string_view body,
                                     std::string_view extra_headers) {
  return "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
         std::string(extra_headers) + "\r\n" + std::string(body);
}

int RawTcpServer::ClosedPort() {
  int port = 0;
  close(BindLoopback(&port));
  return port;
}

std::string RawTcpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RawTcpServer::RawRequest> RawTcpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int RawTcpServer::connections() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

bool RawTcpServer::WaitForConnections(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return accepted_ >= count; });
}

void RawTcpServer::AcceptLoop() {
  while (!stopping_) {
    pollfd entry{listener_, POLLIN, 0};
    if (poll(&entry, 1, kPollMs) <= 0) {
      continue;
    }
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) {
      continue;
    }
    std::lock_guard lock(mutex_);
    ++accepted_;
    connections_.emplace_back([this, socket] { Serve(socket); });
    changed_.notify_all();
  }
}

void RawTcpServer::Serve(int socket) {
  RawRequest request;
  const bool complete = ReadRequest(socket, request);
  if (complete) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    changed_.notify_all();
  }
  switch (behaviour_) {
    case Behaviour::Answer:
      if (complete) {
        SendAll(socket, answer_);
        shutdown(socket, SHUT_WR);
      }
      break;
    case Behaviour::Reset: {
      linger reset{1, 0};
      setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
      break;
    }
    case Behaviour::Silent: {
      std::string ignored;
      while (Receive(socket, ignored)) {
        ignored.clear();
      }
      break;
    }
  }
  close(socket);
}

bool RawTcpServer::Receive(int socket, std::string& buffer) {
  while (!stopping_) {
    pollfd entry{socket, POLLIN, 0};
    if (poll(&entry, 1, kPollMs) <= 0) {
      continue;
    }
    char chunk[4096];
    const ssize_t received = recv(socket, chunk, sizeof(chunk), 0);
    if (received <= 0) {
      return false;
    }
    buffer.append(chunk, static_cast<std::size_t>(received));
    return true;
  }
  return false;
}

bool RawTcpServer::ReadRequest(int socket, RawRequest& request) {
  std::string buffer;
  std::size_t head_end;
  while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
    if (!Receive(socket, buffer)) {
      return false;
    }
  }
  std::string_view head(buffer.data(), head_end);
  bool chunked = false;
  std::size_t length = 0;
  for (std::size_t line_number = 0; !head.empty(); ++line_number) {
    const std::size_t end = head.find("\r\n");
    const std::string_view line = head.substr(0, end);
    head.remove_prefix(end == std::string_view::npos ? head.size() : end + 2);
    if (line_number == 0) {
      request.request_line = std::string(line);
      continue;
    }
    const std::size_t colon = line.find(':');
    const std::string name(Trim(line.substr(0, colon)));
    const std::string value(colon == std::string_view::npos ? "" : Trim(line.substr(colon + 1)));
    if (strcasecmp(name.c_str(), "Content-Length") == 0) {
      length = std::strtoul(value.c_str(), nullptr, 10);
    } else if (strcasecmp(name.c_str(), "Transfer-Encoding") == 0 && value == "chunked") {
      chunked = true;
    }
    request.headers.emplace_back(name, value);
  }
  std::string rest = buffer.substr(head_end + 4);
  if (!chunked) {
    while (rest.size() < length) {
      if (!Receive(socket, rest)) {
        return false;
      }
    }
    request.body = rest.substr(0, length);
    return true;
  }
  std::size_t position = 0;
  while (true) {
    std::size_t line_end;
    while ((line_end = rest.find("\r\n", position)) == std::string::npos) {
      if (!Receive(socket, rest)) {
        return false;
      }
    }
    const std::size_t size = std::strtoul(rest.c_str() + position, nullptr, 16);
    const std::size_t data = line_end + 2;
    while (rest.size() < data + size + 2) {
      if (!Receive(socket, rest)) {
        return false;
      }
    }
    if (size == 0) {
      return true;
    }
    request.body += rest.substr(data, size);
    position = data + size + 2;
  }
}

}  // namespace test
