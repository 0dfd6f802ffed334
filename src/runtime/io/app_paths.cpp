/*
 * Keeps the process-wide pair of folders behind one mutex and works out defaults from the
 * environment. The first read with nothing set stores the defaults, so later changes to HOME,
 * XDG_DATA_HOME or the working folder go unnoticed; a value set earlier keeps them from being
 * computed at all.
 */
#include "runtime/io/app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace rt {
namespace {

std::mutex g_mutex;
std::optional<AppPaths> g_current;

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    // The returned path copies the characters, which may live in the local buffer and end with
    // this call.
    return found->pw_dir;
  }
  return std::filesystem::temp_directory_path();
}

AppPaths Defaults() {
  // A working folder that cannot be read gives an empty path here instead of an exception.
  std::error_code ignored;
  std::filesystem::path working = std::filesystem::current_path(ignored);
  return AppPaths{working, AppPaths::DefaultPersistentDataFolder()};
}

}  // namespace

std::filesystem::path AppPaths::StreamingAssetsFolder() const {
  return application_folder / "StreamingAssets";
}

std::filesystem::path AppPaths::ResourcesFolder() const { return application_folder / "Resources"; }

std::filesystem::path AppPaths::DefaultPersistentDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "wendmoor";
  }
  return HomeFolder() / ".local" / "share" / "wendmoor";
}

AppPaths AppPaths::Current() {
  std::lock_guard lock(g_mutex);
  if (!g_current) g_current = Defaults();
  return *g_current;
}

void AppPaths::SetCurrent(const AppPaths& paths) {
  std::lock_guard lock(g_mutex);
  g_current = paths;
}

}  // namespace rt
