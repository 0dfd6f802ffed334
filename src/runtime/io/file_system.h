#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/status.h"

namespace rt {

enum class FileKind { None, File, Directory, Other };

struct FileInfo {
  FileKind kind = FileKind::None;
  std::uint64_t size = 0;
};

struct FolderEntry {
  std::string name;
  FileKind kind = FileKind::None;
};

enum class WriteMode { Truncate, Append };

// An open file being read from its start.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to buffer.size() bytes; 0 at the end of the file.
  virtual Result<std::size_t> Read(std::span<char> buffer) = 0;
};

// An open file being written. Closed by the destructor when Close was not called (errors of
// that close are lost, so writers that care call Close).
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes all of data, or fails.
  virtual Status Write(std::string_view data) = 0;
  // Flushes what was written through to the storage device.
  virtual Status Sync() = 0;
  // Flushes the written bytes through to the storage device, and of the file's own records only
  // what reading them back needs: cheaper than Sync when the size did not change since the
  // last Sync.
  virtual Status SyncData() = 0;
  // Sets aside room on the device for the file to grow to `size` bytes, and sets its size to
  // that (or leaves it, when already larger); the bytes past the old end read as zeros. The
  // position does not move, so later writes fill the room. The new size reaches the device
  // with the next Sync.
  virtual Status Reserve(std::uint64_t size) = 0;
  // Cuts the file to, or extends it with zeros to, `size` bytes. The position does not move.
  virtual Status Truncate(std::uint64_t size) = 0;
  virtual Status Close() = 0;
  // Offset of the next byte written: the size at opening in append mode plus what was written.
  virtual std::uint64_t Position() const = 0;
};

// Everything the host does to files goes through this interface, so tests can swap in a file
// system that fails on cue. Expected failures come back as a Status, never as an exception.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual Result<std::unique_ptr<FileReader>> OpenRead(const std::filesystem::path& path) = 0;
  // Creates the file when missing.
  virtual Result<std::unique_ptr<FileWriter>> OpenWrite(const std::filesystem::path& path,
                                                        WriteMode mode) = 0;
  // Replaces `to` in one atomic step when it exists.
  virtual Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual Status RemoveFile(const std::filesystem::path& path) = 0;
  // Kind None (and success) when nothing is there.
  virtual Result<FileInfo> Stat(const std::filesystem::path& path) = 0;
  // The folder and its missing parents; success when it already exists.
  virtual Status CreateDirectories(const std::filesystem::path& path) = 0;
  // The folder with everything below it; success when it does not exist.
  virtual Status RemoveTree(const std::filesystem::path& path) = 0;
  // Entries of a folder sorted by name, without "." and "..".
  virtual Result<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& path) = 0;
  // Makes renames and creations in the folder durable.
  virtual Status SyncFolder(const std::filesystem::path& path) = 0;

  Result<std::string> ReadFile(const std::filesystem::path& path);
  // Open, write, optionally flush through to the device, close.
  Status WriteFile(const std::filesystem::path& path, std::string_view data, bool sync);
  Status AppendFile(const std::filesystem::path& path, std::string_view data, bool sync);
  // Replaces `to` with a copy of `from`'s bytes (not flushed to the device).
  Status CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);
  // False also when the path cannot be examined.
  bool Exists(const std::filesystem::path& path);
  bool IsFile(const std::filesystem::path& path);
  bool IsDirectory(const std::filesystem::path& path);
  Result<std::uint64_t> FileSize(const std::filesystem::path& path);

  // The process-wide file system every layer uses: the real one unless a test set another.
  static FileSystem& Current();
  // nullptr restores the real one. The caller keeps `fs` alive while it is current.
  static void SetCurrent(FileSystem* fs);

 private:
  Status Put(const std::filesystem::path& path, std::string_view data, WriteMode mode, bool sync);
  FileKind KindOf(const std::filesystem::path& path);
};

}  // namespace rt
