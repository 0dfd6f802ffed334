/*
 * Builds whole-file reading, writing and copying and the existence and kind checks on top of the
 * virtual operations, so an implementation supplies just those and a wrapping file system sees
 * every step. It also holds the process-wide pointer that selects the file system in use, with the
 * real one standing in while it is null.
 */
#include "runtime/io/file_system.h"

#include <array>
#include <atomic>
#include <cerrno>

#include "runtime/io/real_file_system.h"

namespace rt {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::atomic<FileSystem*> g_current{nullptr};

}  // namespace

Result<std::string> FileSystem::ReadFile(const std::filesystem::path& path) {
  auto reader = OpenRead(path);
  if (!reader) return reader.status();
  std::string content;
  std::array<char, kChunk> buffer;
  for (;;) {
    auto got = reader.value()->Read(buffer);
    // What was read so far is dropped, so a caller gets the whole content or an error.
    if (!got) return got.status();
    if (got.value() == 0) return content;
    content.append(buffer.data(), got.value());
  }
}

Status FileSystem::WriteFile(const std::filesystem::path& path, std::string_view data, bool sync) {
  return Put(path, data, WriteMode::Truncate, sync);
}

Status FileSystem::AppendFile(const std::filesystem::path& path, std::string_view data, bool sync) {
  return Put(path, data, WriteMode::Append, sync);
}

Status FileSystem::Put(const std::filesystem::path& path, std::string_view data, WriteMode mode,
                       bool sync) {
  auto writer = OpenWrite(path, mode);
  if (!writer) return writer.status();
  FileWriter& file = *writer.value();
  Status status = file.Write(data);
  // A failed write skips the flush but not the close, and the earliest error is the one returned.
  if (status && sync) status = file.Sync();
  Status closed = file.Close();
  return status ? closed : status;
}

Status FileSystem::CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  auto reader = OpenRead(from);
  if (!reader) return reader.status();
  // Opened after the source, so that a source that cannot be opened leaves `to` untouched; a read
  // or write that fails later leaves a partial copy, closed by the writer's destructor.
  auto writer = OpenWrite(to, WriteMode::Truncate);
  if (!writer) return writer.status();
  FileWriter& file = *writer.value();
  std::array<char, kChunk> buffer;
  for (;;) {
    auto got = reader.value()->Read(buffer);
    if (!got) return got.status();
    if (got.value() == 0) break;
    if (Status status = file.Write({buffer.data(), got.value()}); !status) return status;
  }
  return file.Close();
}

FileKind FileSystem::KindOf(const std::filesystem::path& path) {
  auto info = Stat(path);
  return info ? info->kind : FileKind::None;
}

bool FileSystem::Exists(const std::filesystem::path& path) {
  return KindOf(path) != FileKind::None;
}

bool FileSystem::IsFile(const std::filesystem::path& path) {
  return KindOf(path) == FileKind::File;
}

bool FileSystem::IsDirectory(const std::filesystem::path& path) {
  return KindOf(path) == FileKind::Directory;
}

Result<std::uint64_t> FileSystem::FileSize(const std::filesystem::path& path) {
  auto info = Stat(path);
  if (!info) return info.status();
  // Stat succeeds for an absent path, which has no size, so that case becomes an error here.
  if (info->kind == FileKind::None)
    return Status::FromErrno(ENOENT, "stat '" + path.string() + "'");
  return info->size;
}

FileSystem& FileSystem::Current() {
  static RealFileSystem real;
  FileSystem* fs = g_current.load();
  return fs != nullptr ? *fs : real;
}

void FileSystem::SetCurrent(FileSystem* fs) { g_current.store(fs); }

}  // namespace rt
