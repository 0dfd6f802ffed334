#pragma once

#include <string>
#include <vector>

#include "resources/file_indices.h"

namespace Tessary {

// The package files of the local content folder that no longer apply, as "/"-separated paths
// relative to the folder: a file stored under the name of a package the local index lists
// (with `hashedNames`, the name with a content hash inserted, as UpdateFilesTask stores it) but
// not the file that package's record names now (replaced by an update), and a partial download
// (".tmp") of such a name. A file the index names is never among them, nor a file of another
// name (the scripts' own files), nor anything in the "Version" folder.
std::vector<std::string> StalePackageFiles(const std::string& folder, const FileIndices& local,
                                           bool hashedNames);

struct StalePackageRemoval {
  std::vector<std::string> removed;  // relative paths
  std::vector<std::string> errors;
};

// Removes the stale package files of `folder` by the records of the local index at
// `localIndexPath`; nothing when that index cannot be read. Each file goes on its own, so an
// interruption leaves only files that no record names.
StalePackageRemoval RemoveStalePackageFiles(const std::string& folder,
                                            const std::string& localIndexPath, bool hashedNames);

}  // namespace Tessary
