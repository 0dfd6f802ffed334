#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace rt {

// Shuts down this process's accepted connections on 127.0.0.1:port, so that server threads
// waiting for the next request on a kept-alive connection end at once instead of at its
// time-out. Listening sockets are left alone.
void ShutDownAcceptedConnections(int port);

// Runs the accept loop of a bound server (cpp-httplib's listen_after_bind / is_running / stop)
// on a thread of its own, and returns once the loop runs: stop() is ignored before that, so a
// server stopped before any request could otherwise leave its thread blocked in accept. Throws
// std::runtime_error naming `what` when the loop does not start within 10 seconds.
template <class Server>
std::thread StartListening(Server& server, const std::string& what) {
  std::thread thread([&server] { server.listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server.is_running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      server.stop();
      thread.join();
      throw std::runtime_error(what + " did not start listening");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return thread;
}

// Stops the accept loop, ends the kept-alive connections on 127.0.0.1:port and joins the thread.
template <class Server>
void StopListening(Server& server, int port, std::thread& thread) {
  server.stop();
  ShutDownAcceptedConnections(port);
  thread.join();
}

}  // namespace rt
