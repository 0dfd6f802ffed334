/*
 * Command-line front end of the content service: it reads the options, sets the service up and
 * then sleeps until a stop signal arrives. Setup runs in a fixed order: signals are blocked, the
 * service is created, the table and folder are attached, and then the port is announced. Wrong
 * arguments end the process with exit code 2, failures while setting up with 1, and a stop by
 * signal with 0.
 */
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/content_service.h"
#include "runtime/io/safe_write.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error after a
// wrong argument.
void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: wendmoor-content-service [--root DIR] [--table FILE] [--port N]\n"
      "                                [--port-file FILE]\n"
      "Serves the version check at /BI/open/getVersion.do and the files under DIR at / and\n"
      "at /BI/open/getVersion.do/ (the download base of a reply without \"host\")\n"
      "on 127.0.0.1 until SIGTERM or SIGINT. The check is answered from the JSON table FILE:\n"
      "  {\"rows\": {\"<resversion>\": {\"update\": true, \"host\": \"...\", \"md5\": \"...\",\n"
      "            \"version\": \"...\"}}, \"default\": {...}}\n"
      "(without a matching row or a default: {\"update\":false}). --port 0, the default, takes\n"
      "a free port; --port-file writes the port to FILE once the service listens.\n",
      to);
}

// Returns the exit code instead of exiting, so main can hand it straight back.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "wendmoor-content-service: %s\n", message.c_str());
  PrintUsage(stderr);
  return 2;
}

int Failure(const std::string& message) {
  std::fprintf(stderr, "wendmoor-content-service: %s\n", message.c_str());
  return 1;
}

// Accepts the text when the whole of it is a decimal number from 0 to 65535. "80a" fails because
// parsing stops before the end, "70000" fails the range test, and a number too large for int sets
// the error code.
std::optional<int> ParsePort(const std::string& text) {
  int port = -1;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, port);
  if (text.empty() || error != std::errc() || stop != end || port < 0 || port > 65535) {
    return std::nullopt;
  }
  return port;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> root;
  std::optional<std::filesystem::path> table;
  std::optional<std::filesystem::path> port_file;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--help") {
      PrintUsage(stdout);
      return 0;
    }
    // The name is checked before the value, so an unknown option in last place is reported as
    // unknown and not as lacking a value.
    if (arg != "--root" && arg != "--table" && arg != "--port" && arg != "--port-file") {
      return UsageError("unknown argument '" + arg + "'");
    }
    if (!has_value) return UsageError(arg + " needs a value");
    const std::string value = argv[++i];
    // Only --port is left once the other three names are ruled out, so the last two branches parse
    // its value or refuse it. A repeated option overwrites the earlier value.
    if (arg == "--root") {
      root = value;
    } else if (arg == "--table") {
      table = value;
    } else if (arg == "--port-file") {
      port_file = value;
    } else if (const std::optional<int> parsed = ParsePort(value)) {
      port = *parsed;
    } else {
      return UsageError("--port needs a number from 0 to 65535, not '" + value + "'");
    }
  }
  // The overload with an error code doesn't throw, which matters as this test stands outside the
  // try block below.
  std::error_code error;
  if (root && !std::filesystem::is_directory(*root, error)) {
    return UsageError("--root " + root->string() + " is not a folder");
  }

  // Blocked before the server threads start, so that they inherit the mask and the signals
  // wait for sigwait below.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    // The service lives inside the try block, so it is destroyed on every way out of it, including
    // the early returns.
    Quillory::ContentService service(port);
    if (table) {
      const rt::Status loaded = service.LoadTable(*table);
      if (!loaded) return Failure(loaded.message());
    }
    if (root) {
      // A version reply without "host" makes the version-check URL the base of the downloads.
      service.Serve("/", *root);
      service.Serve(std::string(Quillory::ContentService::kVersionPath) + "/", *root);
    }
    // Written after the table and the folders are attached, so a process waiting for this file
    // finds them in place. The port comes from the service and not from the option, which may be
    // 0.
    if (port_file) {
      const rt::Status written =
          rt::SafeWriteFile(*port_file, std::to_string(service.Port()) + "\n");
      if (!written) {
        return Failure("can't write the port file " + port_file->string() + ": " +
                       written.message());
      }
    }
    std::printf("wendmoor-content-service: listening at %s\n", service.Url("/").c_str());
    // Standard output is usually buffered in full when it goes to a pipe or a file, so without the
    // flush the line could stay unseen while the process waits.
    std::fflush(stdout);
    int received = 0;
    // Either signal ends the wait, and the number received isn't used.
    sigwait(&stop_signals, &received);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  return 0;
}
