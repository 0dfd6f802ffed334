// The storage device's floor for a download workload: the same files written in the same pieces
// with the same flushes as a download makes, by as many threads as run downloads at once, with
// no network and no hashing. A download can go no faster than this on the same file system.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench {

enum class FlushScheme {
  // Each piece appended and flushed in full (data and size).
  Appending,
  // As a download of announced length: the room reserved at once, a full flush after the first
  // piece, a data flush after each later one, a cut to size and a full flush at the end.
  Reserved,
};

struct FlushWork {
  std::filesystem::path folder;
  std::vector<std::size_t> file_sizes;
  std::size_t piece = 4096;
  int threads = 6;
  FlushScheme scheme = FlushScheme::Reserved;
};

struct FlushFloor {
  double seconds = 0.0;
  std::uint64_t flushes = 0;
};

namespace detail {

inline void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("flush floor: ") + what + " failed");
}

// One file through "<name>.tmp", renamed over "<name>", then the folder flushed; the flushes
// it made.
inline std::uint64_t WriteOne(const FlushWork& work, const std::filesystem::path& target,
                              std::size_t size, const std::vector<char>& bytes) {
  const std::filesystem::path tmp = target.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  Check(fd >= 0, "open");
  const bool reserved = work.scheme == FlushScheme::Reserved && size > 0;
  if (reserved) Check(::posix_fallocate(fd, 0, static_cast<off_t>(size)) == 0, "fallocate");
  std::uint64_t flushes = 0;
  for (std::size_t offset = 0; offset < size; offset += work.piece) {
    const std::size_t length = std::min(work.piece, size - offset);
    Check(::write(fd, bytes.data() + offset, length) == static_cast<ssize_t>(length), "write");
    Check((reserved && offset > 0 ? ::fdatasync(fd) : ::fsync(fd)) == 0, "flush");
    ++flushes;
  }
  if (reserved) Check(::ftruncate(fd, static_cast<off_t>(size)) == 0, "ftruncate");
  Check(::fsync(fd) == 0, "fsync");
  ++flushes;
  Check(::close(fd) == 0, "close");
  Check(::rename(tmp.c_str(), target.c_str()) == 0, "rename");
  const int dir = ::open(work.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0, "folder fsync");
  return flushes;
}

}  // namespace detail

// Writes everything still pending to the devices, deletions included (their discards, on a file
// system mounted with them, would otherwise slow the flushes of whatever runs next): a timed run
// starts from a settled file system instead of paying for the one before it.
inline void SettleFileSystem() { ::sync(); }

// Writes every file of the work into its folder (emptied first) and times it.
inline FlushFloor MeasureFlushFloor(const FlushWork& work) {
  std::filesystem::remove_all(work.folder);
  std::filesystem::create_directories(work.folder);
  std::size_t largest = 0;
  for (const std::size_t size : work.file_sizes) largest = std::max(largest, size);
  std::vector<char> bytes(largest);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
  SettleFileSystem();

  std::atomic<std::size_t> next{0};
  std::atomic<std::uint64_t> flushes{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  for (int t = 0; t < work.threads; ++t) {
    threads.emplace_back([&] {
      try {
        for (std::size_t i; (i = next++) < work.file_sizes.size();) {
          const auto target = work.folder / ("f" + std::to_string(i));
          flushes += detail::WriteOne(work, target, work.file_sizes[i], bytes);
        }
      } catch (...) {
        if (!failed.exchange(true)) failure = std::current_exception();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::filesystem::remove_all(work.folder);
  return {elapsed.count(), flushes.load()};
}

// The seconds of a timed run and of its floor.
struct RunAndFloor {
  double run = 0.0;
  double floor = 0.0;
};

// Times `run` and gives it the mean of its floor measured right before and right after it, so
// that a drift of the shared disk's speed during the repetition cancels out instead of landing
// on either side. `run` returns its seconds, negative on a failure (then no floor is measured
// after it and the floor given is 0).
template <class Run>
RunAndFloor MeasureBetweenFloors(const FlushWork& work, Run&& run) {
  const double before = MeasureFlushFloor(work).seconds;
  const double seconds = run();
  if (seconds < 0) return {seconds, 0.0};
  return {seconds, (before + MeasureFlushFloor(work).seconds) / 2};
}

}  // namespace bench
