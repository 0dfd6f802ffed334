#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/io/file_system.h"

namespace rt {

// Crash-safe replacement of a file X: the new content goes to X.tmp, which is flushed to the
// device; the old X is copied to X.bak; X.tmp is renamed over X in one atomic step; the folder
// is synced; X.bak is deleted. At every moment X holds either the whole old or the whole new
// content (or, before the first write, is missing). The folder of X must exist.

std::filesystem::path SafeTempPath(const std::filesystem::path& file);    // X.tmp
std::filesystem::path SafeBackupPath(const std::filesystem::path& file);  // X.bak

enum class SafeStart {
  Empty,       // the new content starts empty
  OldContent,  // the new content starts as a copy of X (or of X.bak when X is missing)
};

// Writes the new content into the open temporary file; its Position() tells where it is.
using SafeFill = std::function<Status(FileWriter& tmp)>;

// The general form: the new content is `start` followed by what `fill` writes. On any error
// X is left as it was and the error is returned.
Status SafeUpdateFile(const std::filesystem::path& file, SafeStart start, const SafeFill& fill,
                      FileSystem& fs = FileSystem::Current());

Status SafeWriteFile(const std::filesystem::path& file, std::string_view content,
                     FileSystem& fs = FileSystem::Current());

// The old content followed by data.
Status SafeAppendFile(const std::filesystem::path& file, std::string_view data,
                      FileSystem& fs = FileSystem::Current());

// X, or X.bak when X is missing; a not-found error when both are missing.
Result<std::string> SafeReadFile(const std::filesystem::path& file,
                                 FileSystem& fs = FileSystem::Current());

}  // namespace rt
