#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "test_http_server.h"

// Answers of a broken or hostile server, for the paths of a TestHttpServer (and, for what an
// HTTP server library cannot send, a RawTcpServer).
namespace test {

// `depth` opening brackets and nothing more.
Reply DeeplyNested(std::size_t depth);
// Not JSON at all: an HTML error page with status 200.
Reply NotJson();
// `body` one byte at a time, `interval` apart: never silent for long, never fast.
Reply SlowDrip(std::string body, std::chrono::milliseconds interval);
// `decoded` zero bytes sent gzip-compressed: a few KiB on the wire.
Reply GzipBomb(std::size_t decoded);
// A body of `length` bytes announced by its Content-Length and made while it is sent, so that
// hundreds of megabytes cost the test no memory.
TestHttpServer::Handler HugeBody(std::uint64_t length);
// A chunked body that never ends; it stops when the client hangs up.
TestHttpServer::Handler EndlessBody();

// For RawTcpServer::Behaviour::Answer: a response head that stops in the middle of a header
// line, after which the server closes the connection.
inline constexpr const char* kHeadCutShort = "HTTP/1.1 200 OK\r\nContent-Le";

}  // namespace test
