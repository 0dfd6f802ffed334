/*
 * Replaces or extends a file by building the complete new content beside it and then swapping it
 * in. SafeWriteFile and SafeAppendFile differ only in the starting content and the bytes they pass
 * to SafeUpdateFile, which runs WriteTemp and, if that succeeds, SwapIn. Reading and appending
 * pick their source through the same helper, so both fall back to the backup in the same way. The
 * order of flush, rename, folder sync and backup removal must be kept.
 */
#include "runtime/io/safe_write.h"

#include <cerrno>

namespace rt {
namespace {

// Appends to the whole name, so "a.json" gives "a.json.tmp", and the later rename stays within one
// folder.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Whether a regular file is there; errors other than "missing" are passed on, so an unreadable
// X is never mistaken for a missing one.
Result<bool> IsFileThere(FileSystem& fs, const std::filesystem::path& path) {
  auto info = fs.Stat(path);
  if (!info) return info.status();
  return info->kind == FileKind::File;
}

// The file the old content comes from: X, else X.bak, else none (empty path).
Result<std::filesystem::path> OldContentSource(FileSystem& fs, const std::filesystem::path& file) {
  for (const auto& candidate : {file, SafeBackupPath(file)}) {
    auto there = IsFileThere(fs, candidate);
    if (!there) return there.status();
    if (there.value()) return candidate;
  }
  return std::filesystem::path();
}

Result<std::unique_ptr<FileWriter>> OpenTemp(FileSystem& fs, const std::filesystem::path& file,
                                             SafeStart start) {
  const std::filesystem::path tmp = SafeTempPath(file);
  if (start == SafeStart::Empty) return fs.OpenWrite(tmp, WriteMode::Truncate);
  auto source = OldContentSource(fs, file);
  if (!source) return source.status();
  if (source.value().empty()) return fs.OpenWrite(tmp, WriteMode::Truncate);
  if (Status copied = fs.CopyFile(source.value(), tmp); !copied) return copied;
  // With RealFileSystem, Append makes Position() start at the size of the copied content.
  return fs.OpenWrite(tmp, WriteMode::Append);
}

// Complete content in X.tmp, flushed to the device and closed.
Status WriteTemp(FileSystem& fs, const std::filesystem::path& file, SafeStart start,
                 const SafeFill& fill) {
  auto opened = OpenTemp(fs, file, start);
  if (!opened) return opened.status();
  FileWriter& tmp = *opened.value();
  Status status = fill(tmp);
  if (status) status = tmp.Sync();
  // Closed even when fill or Sync failed; the earlier error wins, and a close error counts only if
  // all went well before.
  Status closed = tmp.Close();
  return status ? closed : status;
}

Status SwapIn(FileSystem& fs, const std::filesystem::path& file) {
  const std::filesystem::path bak = SafeBackupPath(file);
  auto there = IsFileThere(fs, file);
  if (!there) return there.status();
  if (there.value()) {
    if (Status copied = fs.CopyFile(file, bak); !copied) return copied;
  }
  if (Status renamed = fs.Rename(SafeTempPath(file), file); !renamed) return renamed;
  // The new name must be on disk before the backup goes.
  if (Status synced = fs.SyncFolder(file.parent_path()); !synced) return synced;
  // Looked up again because a backup left by an earlier interrupted run may be there even when X
  // was missing and none was made now.
  auto bak_there = IsFileThere(fs, bak);
  if (!bak_there) return bak_there.status();
  return bak_there.value() ? fs.RemoveFile(bak) : Status::Ok();
}

}  // namespace

std::filesystem::path SafeTempPath(const std::filesystem::path& file) {
  return WithSuffix(file, ".tmp");
}

std::filesystem::path SafeBackupPath(const std::filesystem::path& file) {
  return WithSuffix(file, ".bak");
}

Status SafeUpdateFile(const std::filesystem::path& file, SafeStart start, const SafeFill& fill,
                      FileSystem& fs) {
  Status status = WriteTemp(fs, file, start, fill);
  if (status) status = SwapIn(fs, file);
  // The result of this cleanup is dropped so that the caller gets the first error.
  if (!status && fs.IsFile(SafeTempPath(file))) (void)fs.RemoveFile(SafeTempPath(file));
  return status;
}

Status SafeWriteFile(const std::filesystem::path& file, std::string_view content, FileSystem& fs) {
  // The content is captured as a view, which is enough because fill runs before SafeUpdateFile
  // returns.
  return SafeUpdateFile(
      file, SafeStart::Empty, [content](FileWriter& tmp) { return tmp.Write(content); }, fs);
}

Status SafeAppendFile(const std::filesystem::path& file, std::string_view data, FileSystem& fs) {
  return SafeUpdateFile(
      file, SafeStart::OldContent, [data](FileWriter& tmp) { return tmp.Write(data); }, fs);
}

Result<std::string> SafeReadFile(const std::filesystem::path& file, FileSystem& fs) {
  auto source = OldContentSource(fs, file);
  if (!source) return source.status();
  if (source.value().empty()) return Status::FromErrno(ENOENT, "open '" + file.string() + "'");
  return fs.ReadFile(source.value());
}

}  // namespace rt
