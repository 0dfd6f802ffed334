/*
 * Compares the files under a content folder with the names the local index gives its packages, and
 * lists or removes replaced files and partial downloads. StalePackageFiles builds two sets, the
 * stored names in use now and the plain package names; Walk goes through the folders and IsStale
 * judges each relative path against both. Removal starts only after the walk is complete, so
 * folders are not changed while being listed.
 */
#include "resources/stale_package_files.h"

#include <string_view>
#include <unordered_set>

#include "engine/file_util.h"
#include "resources/index_file_io.h"
#include "resources/update_files_task.h"
#include "runtime/io/file_system.h"

namespace Tessary {
namespace {

constexpr std::string_view kTmp = ".tmp";
constexpr const char* kVersionFolder = "Version";
// Folders deeper than this are not walked (a link loop would never end).
constexpr int kMaxDepth = 32;

using NameSet = std::unordered_set<std::string>;

// The package name a hash-bearing file name is made from ("a/b.H.x" of "a/b.x", "n.H" of
// "n"), when it is the name of a known package.
const std::string* KnownPackageOf(const std::string& file, const NameSet& packages) {
  // For "a/b.H.x" the last dot is at 5 and the one before at 3, giving the name "a/b.x" and the
  // hash "H". A file without a dot, or with its last dot in front, carries no hash.
  const std::size_t last = file.rfind('.');
  if (last == std::string::npos || last == 0) return nullptr;
  const std::size_t before = file.rfind('.', last - 1);
  if (before != std::string::npos) {
    const std::string name = file.substr(0, before) + file.substr(last);
    const std::string hash = file.substr(before + 1, last - before - 1);
    auto known = packages.find(name);
    if (known != packages.end() && UpdateFilesTask::HashedName(name, hash) == file) return &*known;
  }
  // The second reading is for packages without an extension: "n.H" gives "n". Building the name
  // again rejects a wrong split: "a/b.x.H" would give "a/b.x", whose hashed name is "a/b.H.x".
  const std::string name = file.substr(0, last);
  auto known = packages.find(name);
  if (known != packages.end() &&
      UpdateFilesTask::HashedName(name, file.substr(last + 1)) == file) {
    return &*known;
  }
  return nullptr;
}

bool IsStale(const std::string& file, const NameSet& named, const NameSet& packages,
             bool hashedNames) {
  // This test comes first so that a file in use is kept even if its name ends in ".tmp" or also
  // reads as a hashed name.
  if (named.contains(file)) return false;
  const bool partial = file.ends_with(kTmp);
  const std::string stored = partial ? file.substr(0, file.size() - kTmp.size()) : file;
  if (partial && (named.contains(stored) || packages.contains(stored))) return true;
  // Without hashed names a complete file is not stale, since an update overwrites it under the
  // same name; only partial downloads can be.
  return hashedNames && KnownPackageOf(stored, packages) != nullptr;
}

void Walk(rt::FileSystem& fs, const std::string& folder, const std::string& relative, int depth,
          const NameSet& named, const NameSet& packages, bool hashedNames,
          std::vector<std::string>& stale) {
  if (depth > kMaxDepth) return;
  auto entries = fs.ListFolder(FileUtil::PathCombine(folder, relative));
  // A folder that cannot be listed is passed over, and the walk goes on with its siblings.
  if (!entries) return;
  for (const rt::FolderEntry& entry : entries.value()) {
    const std::string path = FileUtil::PathCombine(relative, entry.name);
    if (entry.kind == rt::FileKind::Directory) {
      // Only the top-level folder is left out; one of the same name deeper down is walked.
      if (depth == 0 && entry.name == kVersionFolder) continue;
      Walk(fs, folder, path, depth + 1, named, packages, hashedNames, stale);
    } else if (entry.kind == rt::FileKind::File && IsStale(path, named, packages, hashedNames)) {
      stale.push_back(path);
    }
  }
}

}  // namespace

std::vector<std::string> StalePackageFiles(const std::string& folder, const FileIndices& local,
                                           bool hashedNames) {
  NameSet named;
  NameSet packages;
  for (const auto& record : local.FileList()) {
    if (!record || record->IsResourceFile()) continue;
    packages.insert(record->FileName());
    // This must match the name UpdateFilesTask::BuildLocal stores a package under, or files in use
    // would be listed as stale.
    named.insert(hashedNames ? UpdateFilesTask::HashedName(record->FileName(), record->ContentHash())
                             : record->FileName());
  }
  std::vector<std::string> stale;
  // Without package records no file could match, so the walk is spared.
  if (packages.empty()) return stale;
  Walk(rt::FileSystem::Current(), folder, "", 0, named, packages, hashedNames, stale);
  return stale;
}

StalePackageRemoval RemoveStalePackageFiles(const std::string& folder,
                                            const std::string& localIndexPath, bool hashedNames) {
  StalePackageRemoval result;
  const std::shared_ptr<FileIndices> local = ReadFileIndicesFile(localIndexPath);
  if (!local) return result;
  rt::FileSystem& fs = rt::FileSystem::Current();
  for (std::string& file : StalePackageFiles(folder, *local, hashedNames)) {
    if (rt::Status removed = fs.RemoveFile(FileUtil::PathCombine(folder, file)); removed) {
      result.removed.push_back(std::move(file));
    } else {
      // A failed removal is noted and the loop carries on with the next file.
      result.errors.push_back(removed.message());
    }
  }
  return result;
}

}  // namespace Tessary
