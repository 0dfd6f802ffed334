// The peer of the download benchmarks: the curl command-line tool fetching a list of URLs with
// 6 transfers in parallel, then md5sum digesting what it wrote, timed together; the digests are
// then checked against the expected ones, so a run that fetched the wrong bytes fails.
#pragma once

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "flush_floor.h"

namespace bench {

class CurlPeer {
 public:
  // `expected`: output file name -> MD5 (upper-case hex) of its URL's body.
  CurlPeer(std::filesystem::path folder, std::map<std::string, std::string> expected)
      : folder_(std::move(folder)), expected_(std::move(expected)) {}

  // Adds a URL to fetch into `name` (one of the expected names).
  void Add(const std::string& url, const std::string& name) {
    config_ << "url = \"" << url << "\"\noutput = \"" << name << "\"\n";
  }

  // Seconds for the fetch and the digests; negative with `error` set on a failure or a wrong
  // digest.
  double Run(std::string& error) {
    const std::filesystem::path out = folder_ / "out";
    const std::filesystem::path config = folder_ / "curl.config";
    const std::filesystem::path digests = folder_ / "md5.txt";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    std::ofstream(config) << config_.str();
    SettleFileSystem();
    const std::string command =
        "cd '" + out.string() + "' && curl --silent --fail --parallel --parallel-max 6 --config '" +
        config.string() + "' > /dev/null 2>&1 && md5sum -- * > '" + digests.string() + "'";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (rc != 0) {
      error = "curl or md5sum failed";
      return -1.0;
    }
    error = Verify(digests);
    std::filesystem::remove_all(out);
    return error.empty() ? elapsed.count() : -1.0;
  }

 private:
  std::string Verify(const std::filesystem::path& digests) const {
    std::map<std::string, std::string> found;
    std::ifstream lines(digests);
    for (std::string digest, name; lines >> digest >> name;) {
      std::transform(digest.begin(), digest.end(), digest.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      found[name] = digest;
    }
    for (const auto& [name, md5] : expected_) {
      const auto it = found.find(name);
      if (it == found.end()) return "curl wrote no " + name;
      if (it->second != md5) return "curl's " + name + " has MD5 " + it->second + ", not " + md5;
    }
    return found.size() == expected_.size() ? "" : "curl wrote files nobody asked for";
  }

  std::filesystem::path folder_;
  std::map<std::string, std::string> expected_;
  std::ostringstream config_;
};

}  // namespace bench
