#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// Keys of the scripts' preferences, and keys the runtime keeps for itself (out of the scripts'
// reach, so deleting every preference leaves them).
enum class PrefsScope { Player = 0, Runtime = 1 };

// One SQLite database of typed key/value pairs. Every write is its own committed transaction in
// WAL mode with full sync, so a write that returned survives a killed process or a power cut.
// Keys and values are bound as parameters. A value read as another type than it was stored as
// reads as missing. Safe to use from several threads.
class PrefsStore {
 public:
  static Result<std::unique_ptr<PrefsStore>> Open(const std::filesystem::path& file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Missing, of another type, or unreadable (the error is logged): none.
  std::optional<int> GetInt(PrefsScope scope, std::string_view key);
  std::optional<float> GetFloat(PrefsScope scope, std::string_view key);
  std::optional<std::string> GetString(PrefsScope scope, std::string_view key);
  bool HasKey(PrefsScope scope, std::string_view key);

  Status SetInt(PrefsScope scope, std::string_view key, int value);
  Status SetFloat(PrefsScope scope, std::string_view key, float value);
  Status SetString(PrefsScope scope, std::string_view key, std::string_view value);
  Status DeleteKey(PrefsScope scope, std::string_view key);
  Status DeleteAll(PrefsScope scope);
  // Moves the write-ahead log into the main database file.
  Status Checkpoint();

 private:
  enum class Kind;
  struct Statements;

  PrefsStore(sqlite3* db, std::unique_ptr<Statements> statements);
  // Runs the read statement for the key; true with the statement on its row when the key holds
  // a value of `kind`. The caller resets the statement.
  bool Find(PrefsScope scope, std::string_view key, Kind kind);
  Status Put(PrefsScope scope, std::string_view key, Kind kind,
             const std::function<int(sqlite3_stmt*, int)>& bind_value);
  Status Error(const std::string& what) const;

  std::mutex mutex_;
  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
};

}  // namespace rt
