#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rt {

// True for URLs of the "file" scheme (case-insensitive).
bool IsFileUrl(std::string_view url);

// The local path a file URL names: "file:" followed by any number of slashes and the path,
// as URLs made by joining "file://" with an absolute path come out ("file:///data/x",
// "file:////data/x" and "file://data/x" all name /data/x). The path is taken as written (no
// percent-decoding). None for other URLs and for a file URL without a path.
std::optional<std::filesystem::path> FileUrlPath(std::string_view url);

}  // namespace rt
