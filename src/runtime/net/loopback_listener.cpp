#include "runtime/net/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rt {

void ShutDownAcceptedConnections(int port) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    int listening = 0;
    socklen_t flag_length = sizeof(listening);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.ss_family != AF_INET) {
      continue;
    }
    const auto* inet = reinterpret_cast<const sockaddr_in*>(&address);
    if (ntohs(inet->sin_port) != port || inet->sin_addr.s_addr != htonl(INADDR_LOOPBACK) ||
        getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flag_length) != 0 || listening) {
      continue;
    }
    shutdown(fd, SHUT_RDWR);
  }
}

}  // namespace rt
