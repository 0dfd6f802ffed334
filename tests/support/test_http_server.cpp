#include "test_http_server.h"

#include <strings.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>

#include "runtime/net/loopback_listener.h"

// cpp-httplib is built without ThreadSanitizer, which therefore cannot see the synchronisation
// inside it; the C library calls it makes itself are left unchecked. Every other access stays
// checked, the fixture's own handler code included.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcpp-httplib.so\n";
}

namespace test {
namespace {

constexpr std::size_t kServerThreads = 64;

}  // namespace

std::string Compress(std::string_view body, BodyEncoding encoding) {
  if (encoding == BodyEncoding::Identity) {
    return std::string(body);
  }
  z_stream stream{};
  const int window_bits = encoding == BodyEncoding::Gzip ? 15 + 16 : 15;
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string out(deflateBound(&stream, body.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) {
    throw std::runtime_error("deflate failed");
  }
  return out;
}

std::string ServedRequest::Header(const std::string& name) const {
  for (const auto& [field, value] : headers) {
    if (strcasecmp(field.c_str(), name.c_str()) == 0) {
      return value;
    }
  }
  return {};
}

TestHttpServer::TestHttpServer(Scheme scheme, CertificateKind certificate) {
  // A client that hangs up mid-answer must not end the test program.
  std::signal(SIGPIPE, SIG_IGN);
  if (scheme == Scheme::Https) {
    const TestCertificates& certificates = TestCertificates::Instance();
    server_ = std::make_unique<httplib::SSLServer>(certificates.certificate(certificate),
                                                   certificates.server_key());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  if (!server_->is_valid()) {
    throw std::runtime_error("test server could not be set up");
  }
  server_->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  server_->set_keep_alive_max_count(1000);
  server_->set_tcp_nodelay(true);
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  server_->Put(".*", handle);
  server_->Delete(".*", handle);
  server_->Patch(".*", handle);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    throw std::runtime_error("test server could not bind");
  }
  base_url_ = std::string(scheme == Scheme::Https ? "https" : "http") +
              "://127.0.0.1:" + std::to_string(port_);
  thread_ = rt::StartListening(*server_, "test server");
}

TestHttpServer::~TestHttpServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  rt::StopListening(*server_, port_, thread_);
}

std::string TestHttpServer::Url(std::string_view path) const {
  return base_url_ + std::string(path);
}

void TestHttpServer::SetReply(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

void TestHttpServer::SetHandler(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

void TestHttpServer::HoldReplies(bool hold) {
  {
    std::lock_guard lock(mutex_);
    hold_ = hold;
  }
  changed_.notify_all();
}

int TestHttpServer::in_flight() const {
  std::lock_guard lock(mutex_);
  return in_flight_;
}

int TestHttpServer::max_in_flight() const {
  std::lock_guard lock(mutex_);
  return max_in_flight_;
}

bool TestHttpServer::WaitForInFlight(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return in_flight_ >= count; });
}

std::vector<ServedRequest> TestHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool TestHttpServer::Pause(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  return !changed_.wait_for(lock, duration, [&] { return stopping_; });
}

void TestHttpServer::Handle(const httplib::Request& request, httplib::Response& response) {
  std::optional<Reply> reply;
  Handler handler;
  {
    std::unique_lock lock(mutex_);
    ServedRequest served{request.method, request.path, {}, request.body, request.remote_port};
    served.headers.assign(request.headers.begin(), request.headers.end());
    requests_.push_back(std::move(served));
    ++in_flight_;
    max_in_flight_ = std::max(max_in_flight_, in_flight_);
    changed_.notify_all();
    changed_.wait(lock, [&] { return !hold_ || stopping_; });
    if (auto found = handlers_.find(request.path); found != handlers_.end()) {
      handler = found->second;
    } else if (auto known = replies_.find(request.path); known != replies_.end()) {
      reply = known->second;
    }
  }
  if (handler) {
    handler(request, response);
  } else if (reply) {
    Answer(*reply, response);
  } else {
    response.status = 404;
    response.set_content("Not Found", "text/plain");
  }
  std::lock_guard lock(mutex_);
  --in_flight_;
  changed_.notify_all();
}

void TestHttpServer::Answer(const Reply& reply, httplib::Response& response) {
  if (reply.delay.count() > 0 && !Pause(reply.delay)) {
    return;
  }
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) {
    response.set_header(name, value);
  }
  auto body = std::make_shared<std::string>(Compress(reply.body, reply.encoding));
  if (reply.encoding == BodyEncoding::Gzip) {
    response.set_header("Content-Encoding", "gzip");
  } else if (reply.encoding == BodyEncoding::Deflate) {
    response.set_header("Content-Encoding", "deflate");
  }
  if (reply.piece_size == 0 && !reply.cut_after) {
    response.set_content(*body, reply.content_type.c_str());
    return;
  }
  const std::size_t end = std::min(body->size(), reply.cut_after.value_or(body->size()));
  const std::size_t piece = reply.piece_size == 0 ? body->size() : reply.piece_size;
  response.set_content_provider(body->size(), reply.content_type.c_str(),
                                [this, body, end, piece, pause = reply.piece_delay](
                                    std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                  if (offset >= end) {
                                    return false;
                                  }
                                  if (offset > 0 && pause.count() > 0 && !Pause(pause)) {
                                    return false;
                                  }
                                  const std::size_t length = std::min(piece, end - offset);
                                  return sink.write(body->data() + offset, length);
                                });
}

}  // namespace test
