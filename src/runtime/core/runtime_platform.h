#pragma once

#include <optional>

namespace rt {

// The platforms the runtime can play.
enum class RuntimePlatform { Android, IOS, WindowsPlayer, Editor, Other };

// The platform a test or the executable told the runtime to play, if any; the frame loop reads
// it for editor-only calls. Device settings keep it up to date.
void SetPlayedPlatform(std::optional<RuntimePlatform> platform);
std::optional<RuntimePlatform> PlayedPlatform();

}  // namespace rt
