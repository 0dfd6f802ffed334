#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rt {

// Names that come from outside (index records, content hashes, server replies, script
// arguments naming files) are accepted only when relative and plain: parts separated by "/",
// none of them empty, "." or "..", and no backslash, colon or control character anywhere.
bool IsValidContentName(std::string_view name);

// base / name for an accepted name when what opening or creating it reaches stays under base:
// every symbolic link on the way followed, dangling ones included (writing through one creates
// its target). None otherwise, and for a link that cannot be read or links nested too deep.
std::optional<std::filesystem::path> JoinContentName(const std::filesystem::path& base,
                                                     std::string_view name);

}  // namespace rt
