#pragma once

#include <cstdint>
#include <mutex>

#include "runtime/io/file_system.h"

namespace rt {

// A file system for tests that passes every operation to another one and fails the N-th
// counted operation with EIO. Counted are the mutating operations (open for write, write,
// sync, data sync, reserve, truncate, close of a written file, rename, remove, create and remove
// folders, folder sync) or, when asked, every operation. A failing write first writes half of its
// data, as a torn write would. In sticky mode every counted operation from the N-th on fails, which
// plays a crash: nothing more reaches the disk.
class FaultyFileSystem : public FileSystem {
 public:
  enum class Counting { Mutating, All };

  explicit FaultyFileSystem(FileSystem& inner, Counting counting = Counting::Mutating);

  // n is 1-based; 0 never fails. Resets the count.
  void FailAt(std::uint64_t n, bool sticky = false);
  // Counted operations since the last FailAt (or construction).
  std::uint64_t operations() const;
  // Whether some operation has been failed.
  bool failed() const;

  Result<std::unique_ptr<FileReader>> OpenRead(const std::filesystem::path& path) override;
  Result<std::unique_ptr<FileWriter>> OpenWrite(const std::filesystem::path& path,
                                                WriteMode mode) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status RemoveFile(const std::filesystem::path& path) override;
  Result<FileInfo> Stat(const std::filesystem::path& path) override;
  Status CreateDirectories(const std::filesystem::path& path) override;
  Status RemoveTree(const std::filesystem::path& path) override;
  Result<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& path) override;
  Status SyncFolder(const std::filesystem::path& path) override;

  // Counts one operation; true when it must fail. Used by the reader and writer wrappers too.
  bool ShouldFail(bool mutating);
  static Status InjectedFault(const std::string& op);

 private:
  FileSystem& inner_;
  const Counting counting_;
  mutable std::mutex mutex_;
  std::uint64_t fail_at_ = 0;
  bool sticky_ = false;
  std::uint64_t count_ = 0;
  bool failed_ = false;
};

}  // namespace rt
