/*
 * Holds the optional platform in one atomic int, so setting and reading it from different threads
 * never yields a torn value.
 */
#include "runtime/core/runtime_platform.h"

#include <atomic>

namespace rt {
namespace {

// -1 stands for "not set".
std::atomic<int> g_played{-1};

}  // namespace

void SetPlayedPlatform(std::optional<RuntimePlatform> platform) {
  g_played = platform ? static_cast<int>(*platform) : -1;
}

std::optional<RuntimePlatform> PlayedPlatform() {
  // Read once, so the check and the cast see the same value.
  const int played = g_played;
  if (played < 0) return std::nullopt;
  return static_cast<RuntimePlatform>(played);
}

}  // namespace rt
