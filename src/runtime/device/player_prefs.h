#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The engine's key/value preferences, kept in one database in the current persistent data
// folder (AppPaths). Every Set is durable when it returns. A key read as another type than it
// was set as gives the default. When the database cannot be opened or written, the error is
// logged, reads give their defaults and writes are lost.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  static int GetInt(std::string_view key, int default_value = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float default_value = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, const std::string& default_value = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes are durable already; this folds the write-ahead log into the database file.
  static void Save();

  // Values the runtime keeps for itself in the same database; DeleteAll leaves them.
  static std::optional<std::string> GetRuntimeString(std::string_view key);
  static bool SetRuntimeString(std::string_view key, std::string_view value);

  // Closes the database; the next call opens it again in the current persistent data folder
  // (which also happens by itself when that folder changes).
  static void Close();
};

}  // namespace rt
