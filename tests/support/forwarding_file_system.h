#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/io/file_system.h"

namespace test {

// A file system that passes every operation to another one; test file systems derive from it
// and override only the operations they watch or change.
class ForwardingFileSystem : public rt::FileSystem {
 public:
  explicit ForwardingFileSystem(rt::FileSystem& inner = rt::FileSystem::Current())
      : inner_(inner) {}

  rt::Result<std::unique_ptr<rt::FileReader>> OpenRead(const std::filesystem::path& p) override {
    return inner_.OpenRead(p);
  }
  rt::Result<std::unique_ptr<rt::FileWriter>> OpenWrite(const std::filesystem::path& p,
                                                        rt::WriteMode mode) override {
    return inner_.OpenWrite(p, mode);
  }
  rt::Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return inner_.Rename(from, to);
  }
  rt::Status RemoveFile(const std::filesystem::path& p) override { return inner_.RemoveFile(p); }
  rt::Result<rt::FileInfo> Stat(const std::filesystem::path& p) override { return inner_.Stat(p); }
  rt::Status CreateDirectories(const std::filesystem::path& p) override {
    return inner_.CreateDirectories(p);
  }
  rt::Status RemoveTree(const std::filesystem::path& p) override { return inner_.RemoveTree(p); }
  rt::Result<std::vector<rt::FolderEntry>> ListFolder(const std::filesystem::path& p) override {
    return inner_.ListFolder(p);
  }
  rt::Status SyncFolder(const std::filesystem::path& p) override { return inner_.SyncFolder(p); }

 protected:
  rt::FileSystem& inner_;
};

}  // namespace test
