#include "engine/file_util.h"

#include <array>
#include <filesystem>

#include "engine/log.h"
#include "runtime/io/digest.h"

namespace Tessary {
namespace {

// True when the last part of the path holds a "." followed by at least one character.
bool HasExtension(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = last.rfind('.');
  return dot != std::string_view::npos && dot + 1 < last.size();
}

}  // namespace

std::string FileUtil::PathCombine(std::string_view path1, std::string_view path2) {
  if (!path1.empty() && !path2.empty()) {
    std::string joined;
    joined.reserve(path1.size() + 1 + path2.size());
    joined.append(path1).append("/").append(path2);
    return joined;
  }
  return std::string(path1.empty() ? path2 : path1);
}

std::string FileUtil::PathCombine(std::string_view path1, std::string_view path2,
                                  std::string_view path3) {
  return PathCombine(PathCombine(path1, path2), path3);
}

bool FileUtil::CreateDirectory(const std::string& fileOrPathName) {
  std::filesystem::path folder = fileOrPathName;
  if (HasExtension(fileOrPathName)) folder = folder.parent_path();
  if (folder.empty()) return true;
  rt::Status status = rt::FileSystem::Current().CreateDirectories(folder);
  if (!status) {
    Log::LogError(status.message());
    return false;
  }
  return true;
}

bool FileUtil::DeleteDirectory(const std::string& url) {
  rt::FileSystem& fs = rt::FileSystem::Current();
  if (!fs.IsDirectory(url)) return true;
  rt::Status status = fs.RemoveTree(url);
  if (!status) Log::LogError("DeleteDirectoryAndFiles: " + status.message());
  return true;
}

std::string FileUtil::StringMD5(std::string_view message) { return rt::HexUpper(rt::Md5(message)); }

std::string FileUtil::GetMD5(rt::FileReader& stream) {
  rt::Md5Hasher hasher;
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    rt::Result<std::size_t> n = stream.Read(buffer);
    if (!n) return {};
    if (n.value() == 0) break;
    hasher.Update(std::string_view(buffer.data(), n.value()));
  }
  return rt::HexUpper(hasher.Final());
}

std::string FileUtil::GetMD5(const std::string& path) {
  rt::FileSystem& fs = rt::FileSystem::Current();
  if (!fs.IsFile(path)) return {};
  rt::Result<rt::Md5Digest> digest = rt::Md5OfFile(path, fs);
  if (!digest) {
    Log::LogError(FormatComposite("Compute MD5 {0} Failed For {1}", {path, digest.error()}));
    return {};
  }
  return rt::HexUpper(digest.value());
}

}  // namespace Tessary
