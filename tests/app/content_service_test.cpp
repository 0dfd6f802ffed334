/*
 * Drives ContentService over real HTTP on the loopback address: version checks answered from a
 * JSON table, files served from folders, and the choice of port. A service listens once
 * constructed, so tests ask it for Port() and send requests through Check and Get, with no start
 * call. The program tests run the built executable in a child process instead, learn its port from
 * a file it writes, and judge it by exit code and captured output.
 */
#include "app/content_service.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

namespace {

using Quillory::ContentService;

// Opening the stream truncates an existing file, so loops can write a new table to the same path.
// Binary mode keeps the bytes exactly as given.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A file that can't be opened gives an empty string, so this can be used in failure messages
// without a check.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Answer {
  int status = 0;  // 0: no answer
  std::string body;
};

// An empty resversion sends no header at all, which is how the tests cover a client that leaves it
// out.
Answer Check(int port, const std::string& resversion) {
  httplib::Client client("127.0.0.1", port);
  httplib::Headers headers;
  if (!resversion.empty()) headers.emplace("resversion", resversion);
  const httplib::Result result =
      client.Post(ContentService::kVersionPath, headers, "", "application/x-www-form-urlencoded");
  // The result converts to false when no response arrived; the default Answer then carries status
  // 0, which no HTTP reply uses.
  return result ? Answer{result->status, result->body} : Answer{};
}

Answer Get(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  const httplib::Result result = client.Get(path.c_str());
  return result ? Answer{result->status, result->body} : Answer{};
}

// Row "5" deliberately has a string for "update" and a number for "version": answers must keep
// each value's JSON type as written. The host is only data here, and no test connects to it.
constexpr const char* kTable = R"({
  "rows": {
    "0": {"update": true, "host": "http://127.0.0.1:1", "md5": "abc", "version": "7.1.5"},
    "5": {"update": "true", "version": 12}
  },
  "default": {"update": false}
})";

TEST(ContentServiceTest, AnswersTheCheckFromALoadedTableByResversion) {
  test::TempDir folder;
  WriteText(folder.path() / "table.json", kTable);
  ContentService service;
  ASSERT_TRUE(service.LoadTable(folder.path() / "table.json").ok());

  // "9" has no row and the empty string sends no header, so both get the table's default.
  const struct {
    const char* resversion;
    const char* body;
  } cases[] = {
      {"0", R"({"update":true,"host":"http://127.0.0.1:1","md5":"abc","version":"7.1.5"})"},
      {"5", R"({"update":"true","version":12})"},
      {"9", R"({"update":false})"},
      {"", R"({"update":false})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resversion);
    const Answer answer = Check(service.Port(), c.resversion);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, c.body);
  }
  // One recorded request for each case above. This must be read before the later checks add more.
  ASSERT_EQ(service.requests().size(), 4u);
  EXPECT_EQ(service.requests()[0].method, "POST");
  EXPECT_EQ(service.requests()[0].path, ContentService::kVersionPath);

  // A table without a default, and a row left empty, which offers an update.
  WriteText(folder.path() / "rows.json", R"({"rows": {"1": {}}})");
  ASSERT_TRUE(service.LoadTable(folder.path() / "rows.json").ok());
  EXPECT_EQ(Check(service.Port(), "1").body, R"({"update":true})");
  // The first table had a row "0". Getting the plain refusal now shows that loading replaces the
  // old table, its rows and default included, and does not merge into it.
  EXPECT_EQ(Check(service.Port(), "0").body, R"({"update":false})");
  // The path is known but takes only POST, so a GET is answered with 405 and not 404.
  EXPECT_EQ(Get(service.Port(), ContentService::kVersionPath).status, 405);
}

TEST(ContentServiceTest, RefusesABadTableWholeAndSaysWhy) {
  test::TempDir folder;
  // Each error fragment names the place of the fault, such as "rows"."0"."host". The oversized
  // text is one byte over the limit and all spaces, so it is no JSON either; the expected message
  // shows that size is checked before parsing.
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"not JSON", R"({"rows": {"0": {"update": true},}})", "not JSON"},
      {"empty", "", "not JSON"},
      {"an array", R"([{"update": true}])", "not a JSON object"},
      {"unknown member", R"({"row": {}})", "unknown member \"row\""},
      {"rows an array", R"({"rows": [{"update": true}]})", "\"rows\" must be an object"},
      {"row a string", R"({"rows": {"0": "update"}})", "\"rows\".\"0\" must be an object"},
      {"default a number", R"({"default": 1})", "\"default\" must be an object"},
      {"field an array", R"({"rows": {"0": {"host": ["a"]}}})",
       "\"rows\".\"0\".\"host\" must be a string, number or boolean"},
      {"field an object", R"({"default": {"md5": {}}})",
       "\"default\".\"md5\" must be a string, number or boolean"},
      {"field null", R"({"default": {"version": null}})",
       "\"default\".\"version\" must be a string, number or boolean"},
      {"unknown field", R"({"rows": {"0": {"hots": "x"}}})",
       "\"rows\".\"0\" has an unknown member \"hots\""},
      {"too large", std::string(ContentService::kMaxTableBytes + 1, ' '), "larger than"},
  };
  ContentService service;
  ContentService::VersionRow kept;
  // Row fields hold raw JSON text, so a string value needs its own quotes inside the C++ string.
  kept.version = "\"1.2.3\"";
  // Set once, before the loop, and never again: every round depends on the refused loads leaving
  // this row alone.
  service.SetDefaultRow(kept);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = folder.path() / "table.json";
    WriteText(file, c.text);
    const rt::Status status = service.LoadTable(file);
    ASSERT_FALSE(status.ok());
    // The message has to name the file as well as the cause.
    EXPECT_NE(status.message().find(file.string()), std::string::npos) << status.message();
    EXPECT_NE(status.message().find(c.error), std::string::npos) << status.message();
    // The old default still answers after each refusal, so a bad table is never taken in part.
    // "update" is true though only the version was set, just as for the empty row in the test
    // above.
    EXPECT_EQ(Check(service.Port(), "0").body, R"({"update":true,"version":"1.2.3"})");
  }
  EXPECT_FALSE(service.LoadTable(folder.path() / "missing.json").ok());
}

TEST(ContentServiceTest, ServesFilesUnderItsFolderOnly) {
  test::TempDir folder;
  const std::filesystem::path root = folder.path() / "root";
  WriteText(root / "Android_7.1.5/bin.abc.x", "package bytes");
  WriteText(root / "index.bytes", "index");
  WriteText(folder.path() / "secret.txt", "secret");
  // The link itself lies inside the served folder but its target does not, so checking the request
  // path alone would let it through. The directory link below tests the same for a folder in the
  // middle of a path.
  std::filesystem::create_symlink(folder.path() / "secret.txt", root / "link.txt");
  std::filesystem::create_directories(root / "sub");
  std::filesystem::create_directory_symlink(folder.path(), root / "sub/up");

  ContentService service;
  // Both prefixes map to the same folder: "/mirror/index.bytes" and "/index.bytes" read the same
  // file.
  service.Serve("/", root);
  service.Serve("/mirror/", root);
  // A null body means that only the status is compared. The climbing paths come both plain and
  // percent-encoded, and a folder is answered with 404, not with a listing.
  const struct {
    const char* path;
    int status;
    const char* body;
  } cases[] = {
      {"/Android_7.1.5/bin.abc.x", 200, "package bytes"},
      {"/mirror/index.bytes", 200, "index"},
      {"/index.bytes", 200, "index"},
      {"/../secret.txt", 404, nullptr},
      {"/%2e%2e/secret.txt", 404, nullptr},
      {"/sub/../../secret.txt", 404, nullptr},
      {"/link.txt", 404, nullptr},
      {"/sub/up/secret.txt", 404, nullptr},
      {"/Android_7.1.5", 404, nullptr},
      {"/missing", 404, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Answer answer = Get(service.Port(), c.path);
    EXPECT_EQ(answer.status, c.status);
    if (c.body) {
      EXPECT_EQ(answer.body, c.body);
    }
  }
  // Counts by request path, not by file: the fetch through "/mirror/" read the same file but is
  // not included.
  EXPECT_EQ(service.Gets("/index.bytes"), 1);

  // A served file replaced by a link out of the folder is refused from then on.
  std::filesystem::remove(root / "index.bytes");
  // This path was served a moment ago, so the 404 shows that the link check is made on each
  // request and not remembered from the first one.
  std::filesystem::create_symlink(folder.path() / "secret.txt", root / "index.bytes");
  EXPECT_EQ(Get(service.Port(), "/index.bytes").status, 404);
}

TEST(ContentServiceTest, ListensOnAGivenPortThatNoOneElseHolds) {
  // The first service picks its own free port, which spares the test a fixed number that may be in
  // use.
  int port = 0;
  {
    ContentService first;
    port = first.Port();
    // The first service still holds the port here. It is destroyed at the end of this block, which
    // is what lets the next one bind the same number.
    EXPECT_THROW(ContentService{port}, std::runtime_error);
  }
  ContentService again(port);
  EXPECT_EQ(again.Url("/a"), "http://127.0.0.1:" + std::to_string(port) + "/a");
  EXPECT_EQ(Check(port, "").status, 200);
  // These two values lie just outside the range of port numbers, 0 to 65535.
  EXPECT_THROW(ContentService{-1}, std::runtime_error);
  EXPECT_THROW(ContentService{65536}, std::runtime_error);
}

// The program, started with `args`; its output goes to `output`.
class Program {
 public:
  Program(const std::vector<std::string>& args, const std::filesystem::path& output) {
    std::vector<std::string> all = {WENDMOOR_CONTENT_SERVICE_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers refer into the strings of "all", which must not change after this. The list is
    // built before the fork, so the child has nothing to allocate, and it ends with the null
    // pointer that execv requires.
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Truncated on each start, so a test that reuses the path reads only the latest program's
    // output.
    const int log = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_ = ::fork();
    // The child sends both output streams to the log and becomes the program. If execv fails, it
    // leaves with 127 through _exit, which runs no exit handlers and flushes no buffers copied
    // from the test process.
    if (pid_ == 0) {
      ::dup2(log, 1);
      ::dup2(log, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(log);
  }
  ~Program() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  void Signal(int signal) const { ::kill(pid_, signal); }
  // Its exit code, or -1 when it did not exit by itself within a minute.
  int Wait() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop can also watch the
    // deadline. On a timeout status_ stays empty, and the destructor then kills the child.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    status_ = status;
    // A child ended by a signal also gives -1, so an expected code of 0 proves a normal exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // False when the program ended first or a minute passed.
  bool WaitForFile(const std::filesystem::path& file) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(file)) {
      if (::waitpid(pid_, nullptr, WNOHANG) != 0 || std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

 private:
  pid_t pid_ = -1;
  // Empty until Wait has collected the child's exit; the destructor uses it to tell whether there
  // is still a process to end.
  std::optional<int> status_;
};

TEST(ContentServiceProgramTest, ServesUntilSigtermThenExitsCleanly) {
  test::TempDir folder;
  WriteText(folder.path() / "root/Android_7.1.5/ui.x", "ui package");
  WriteText(folder.path() / "table.json", kTable);
  // No --port is passed, so this file is the only way the test learns where to connect.
  const std::filesystem::path port_file = folder.path() / "port";
  const std::filesystem::path output = folder.path() / "output.txt";
  Program program({"--root", (folder.path() / "root").string(), "--table",
                   (folder.path() / "table.json").string(), "--port-file", port_file.string()},
                  output);
  ASSERT_TRUE(program.WaitForFile(port_file)) << ReadText(output);
  const int port = std::stoi(ReadText(port_file));
  EXPECT_EQ(Check(port, "5").body, R"({"update":"true","version":12})");
  EXPECT_EQ(Get(port, "/Android_7.1.5/ui.x").body, "ui package");
  // table.json really exists beside the root folder, so the 404 comes from the refusal to leave
  // the root and not from a missing file.
  EXPECT_EQ(Get(port, "/../table.json").status, 404);
  program.Signal(SIGTERM);
  // SIGTERM without a handler would end the process by signal and give -1, so 0 shows that the
  // program caught it and shut down by itself.
  EXPECT_EQ(program.Wait(), 0) << ReadText(output);
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  EXPECT_NE(ReadText(output).find(url), std::string::npos) << ReadText(output);
}

TEST(ContentServiceProgramTest, RefusesBadArgumentsAndBadTables) {
  test::TempDir folder;
  WriteText(folder.path() / "bad.json", R"({"rows": []})");
  // Code 2 stands for arguments that are refused, including a root that is no folder. Code 1
  // stands for well-formed arguments whose work fails: a table that does not load or a port file
  // that can't be written.
  const struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{"--port", "70000"}, 2, "--port needs a number"},
      {{"--port", "12x"}, 2, "--port needs a number"},
      {{"--port"}, 2, "--port needs a value"},
      {{"--serve", "x"}, 2, "unknown argument '--serve'"},
      {{"--root", (folder.path() / "none").string()}, 2, "is not a folder"},
      {{"--table", (folder.path() / "bad.json").string()}, 1, "\"rows\" must be an object"},
      {{"--port-file", (folder.path() / "no/such/folder/port").string()},
       1,
       "can't write the port file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const std::filesystem::path output = folder.path() / "output.txt";
    Program program(c.args, output);
    // Waiting comes before reading, so the output is complete when it is searched.
    EXPECT_EQ(program.Wait(), c.code);
    EXPECT_NE(ReadText(output).find(c.says), std::string::npos) << ReadText(output);
  }
}

}  // namespace
