// The content update against a real web server: the content files come from nginx on
// 127.0.0.1 with gzip on (nginx is installed by scripts/install-deps), the version reply from
// the content service.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/content_service.h"
#include "update_fixture.h"

namespace {

using test::EngineEnvironment;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::UpdateEnvironment);

// Returns the first candidate this process may execute, or an empty string, on which the test
// skips itself.
std::string FindNginx() {
  for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"}) {
    if (::access(candidate, X_OK) == 0) return candidate;
  }
  return {};
}

int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the kernel to choose a free one at bind; getsockname then
  // writes the choice into the address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  // The socket is closed by now, so nginx can bind the port. It is held in network byte order: the
  // bytes 0x1F 0x90 mean 8080.
  return ntohs(address.sin_port);
}

bool Accepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(s);
  return connected;
}

// nginx in the foreground over a prefix folder of its own, serving `root` with gzip on every
// answer; stopped when destroyed.
class Nginx {
 public:
  // Returns once the port accepts connections or ten seconds have passed. It reports no failure
  // itself, so callers check Running() afterwards.
  Nginx(const std::string& binary, const std::filesystem::path& prefix,
        const std::filesystem::path& root)
      : prefix_(prefix), port_(FreePort()) {
    // nginx does not create the folder of its log files, so it has to exist before the start.
    std::filesystem::create_directories(prefix / "logs");
    const std::string p = prefix.string();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // fork. Without daemon and master process, the forked child is the server itself and pid_
    // names it. The temp paths keep nginx inside its prefix, and the gzip lines lift the limits on
    // type and size that would leave some answers uncompressed.
    std::ofstream(prefix / "nginx.conf")
        << "daemon off;\nmaster_process off;\nworker_processes 1;\npid " << p << "/nginx.pid;\n"
        << "error_log " << p << "/logs/error.log;\nevents { worker_connections 64; }\n"
        << "http {\n  log_format served '$request_uri $status $sent_http_content_encoding';\n"
        << "  access_log " << p << "/logs/access.log served;\n"
        << "  client_body_temp_path " << p << "/body;\n  proxy_temp_path " << p << "/proxy;\n"
        << "  fastcgi_temp_path " << p << "/fastcgi;\n  uwsgi_temp_path " << p << "/uwsgi;\n"
        << "  scgi_temp_path " << p << "/scgi;\n  default_type application/octet-stream;\n"
        << "  gzip on;\n  gzip_types *;\n  gzip_min_length 1;\n  gzip_proxied any;\n"
        << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << root.string()
        << ";\n  }\n}\n";
    // The -e option sets the error log for the time before the configuration is read.
    std::vector<std::string> args = {
        binary, "-p", p, "-c", p + "/nginx.conf", "-e", p + "/logs/error.log"};
    // execv wants writable pointers ended by a null. They point into args, which must therefore
    // not change or go away before the call.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    // The child gets past execv only when that fails. _exit then ends it without running the exit
    // handlers or flushing the buffers copied from the test process.
    if (pid_ == 0) {
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(port_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~Nginx() {
    ::kill(pid_, SIGTERM);
    // Waiting reaps the child and makes sure that nginx has ended before its folders are removed.
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

  bool Running() const { return Accepts(port_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Each line reads path, status, content encoding, as the log_format sets it. A log that cannot
  // be opened gives an empty string.
  std::string AccessLog() const {
    std::ifstream in(prefix_ / "logs/access.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path prefix_;
  int port_;
  pid_t pid_ = -1;
};

TEST(DynamicUpdateNginx, UpdatesFromGzipServedContent) {
  const std::string binary = FindNginx();
  if (binary.empty()) GTEST_SKIP() << "nginx is not installed (scripts/install-deps installs it)";

  test::SourceFiles shipped = {{"bin/main.lua", "print('shipped')"},
                               {"ui/text.txt", std::string(20000, 'a')}};
  test::PackTree(shipped, EngineEnvironment::StreamingFolder(), "7.1.0");
  test::SourceFiles changed = shipped;
  // Both files change, so both packages have to come through nginx.
  changed["bin/main.lua"] = "print('updated') -- " + std::string(50000, 'b');
  changed["ui/text.txt"] = std::string(30000, 'c');
  test::TempDir serve;
  const test::PublishedUpdate update =
      test::PublishUpdate(changed, serve.path(), "Android", "7.1.12");

  test::TempDir prefix;
  // Declared after both folders, so it is destroyed, and nginx stopped, before they are.
  Nginx nginx(binary, prefix.path(), serve.path());
  ASSERT_TRUE(nginx.Running()) << "nginx did not start";
  Quillory::ContentService service;
  Quillory::ContentService::VersionRow row;
  row.host = "\"" + nginx.Url() + "\"";
  row.md5 = "\"" + update.md5 + "\"";
  row.version = "\"7.1.12\"";
  service.SetDefaultRow(row);

  const test::StartOutcome outcome = test::PlayStartUp(service.VersionUrl());
  ASSERT_TRUE(outcome.updated.value_or(false));
  EXPECT_EQ(test::PlayStartUp("").dynamicVersion, "7.1.12");
  for (const auto& [package, hash] : update.hashes) {
    // The data folder keeps each package under its name combined with its hash, so the file's
    // presence shows which content was installed.
    EXPECT_TRUE(
        std::filesystem::exists(EngineEnvironment::DataFolder() / test::Hashed(package, hash)))
        << package;
    EXPECT_EQ(outcome.indices->GetBundleFileInfo(package)->ContentHash(), hash);
  }
  const std::string served = nginx.AccessLog();
  // The "gzip" at the end shows that the body travelled compressed, so the update had to unpack it
  // to reach the published hash. The index and a package are checked separately.
  EXPECT_NE(served.find("/" + update.IndexName("Android") + " 200 gzip"), std::string::npos)
      << served;
  EXPECT_NE(served.find("/Android_7.1.12/" + test::Hashed("bin.x", update.hashes.at("bin.x")) +
                        " 200 gzip"),
            std::string::npos)
      << served;
}

}  // namespace
