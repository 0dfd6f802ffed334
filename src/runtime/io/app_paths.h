#pragma once

#include <filesystem>

namespace rt {

// The folders the application plays: the application folder (the installed app, read-only)
// and the persistent data folder (preferences and downloaded content). One process-wide value,
// set by the executable at start and by tests.
struct AppPaths {
  std::filesystem::path application_folder;
  std::filesystem::path persistent_data_folder;

  // <application folder>/StreamingAssets
  std::filesystem::path StreamingAssetsFolder() const;
  // <application folder>/Resources
  std::filesystem::path ResourcesFolder() const;

  // $XDG_DATA_HOME/wendmoor when XDG_DATA_HOME is an absolute path, else
  // ~/.local/share/wendmoor.
  static std::filesystem::path DefaultPersistentDataFolder();

  // Until set: the current working folder as application folder and the default data folder.
  static AppPaths Current();
  static void SetCurrent(const AppPaths& paths);
};

}  // namespace rt
