/*
 * Declares the FileSystem that works on the machine's own files; the class adds no data members,
 * so its calls share nothing but the files themselves.
 */
#pragma once

#include "runtime/io/file_system.h"

namespace rt {

// The file system of this machine, over POSIX calls. Interrupted calls are retried.
class RealFileSystem : public FileSystem {
 public:
  Result<std::unique_ptr<FileReader>> OpenRead(const std::filesystem::path& path) override;
  Result<std::unique_ptr<FileWriter>> OpenWrite(const std::filesystem::path& path,
                                                WriteMode mode) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status RemoveFile(const std::filesystem::path& path) override;
  Result<FileInfo> Stat(const std::filesystem::path& path) override;
  Status CreateDirectories(const std::filesystem::path& path) override;
  // Succeeds when the path is already missing.
  Status RemoveTree(const std::filesystem::path& path) override;
  Result<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& path) override;
  // Flushes the folder's own entries, so that a rename in it survives a crash.
  Status SyncFolder(const std::filesystem::path& path) override;
};

}  // namespace rt
