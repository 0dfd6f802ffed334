#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rt {

// Names that come from outside (index records, content hashes, server replies, script
// arguments naming files) are accepted only when relative and plain: parts separated by "/",
// none of them empty, "." or "..", and no backslash, colon or control character anywhere.
bool IsValidContentName(std::string_view name);

// base / name for an accepted name whose result, with symbolic links resolved, stays under
// base; none otherwise.
std::optional<std::filesystem::path> JoinContentName(const std::filesystem::path& base,
                                                     std::string_view name);

}  // namespace rt
