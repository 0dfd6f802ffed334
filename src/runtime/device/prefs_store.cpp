/*
 * Keeps typed values in one SQLite table whose primary key is scope and key, with the type in a
 * column of its own. Open() creates the table and prepares the statements, which are reused until
 * the store is destroyed. Lookups, writes and deletes lock the mutex, bind, step once and leave
 * the reset to ResetOnExit. The typed getters share Find(), which checks the stored kind, and the
 * setters share Put(), differing only in the kind and value they bind.
 */
#include "runtime/device/prefs_store.h"

#include <sqlite3.h>

#include <limits>

#include "runtime/core/debug_log.h"

namespace rt {

// These numbers are written to the kind column, so changing one makes values in existing databases
// read as another type or as missing.
enum class PrefsStore::Kind { Int = 0, Float = 1, String = 2 };

namespace {

// Runs on every open: synchronous belongs to the connection and is not kept in the file, while IF
// NOT EXISTS leaves stored rows alone. The value column has no declared type, so SQLite keeps
// integers, floats and text as they were bound.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    " scope INTEGER NOT NULL, key TEXT NOT NULL, kind INTEGER NOT NULL, value,"
    " PRIMARY KEY (scope, key)) WITHOUT ROWID;";

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a statement when the call that used it ends, however it ends.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() {
    // Until its reset, a SELECT standing on a row keeps a read transaction open. The reset does
    // not drop bindings, so they are cleared separately, which also frees the copied text.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// The size is checked first because SQLite takes an int, and a negative length would mean "up to
// the terminator". SQLITE_TRANSIENT makes SQLite copy the text, so the view need only last for
// this call.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT);
}

// Relies on ?1 being the scope and ?2 the key in each statement it is used with.
int BindKey(sqlite3_stmt* statement, PrefsScope scope, std::string_view key) {
  int rc = sqlite3_bind_int(statement, 1, static_cast<int>(scope));
  return rc != SQLITE_OK ? rc : BindText(statement, 2, key);
}

}  // namespace

struct PrefsStore::Statements {
  StatementPtr read, write, has, remove, remove_all;
};

Result<std::unique_ptr<PrefsStore>> PrefsStore::Open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // SQLITE_OPEN_NOMUTEX turns off SQLite's own lock on the connection; mutex_ does that work, so
  // each use of db_ after opening must hold it.
  int rc = sqlite3_open_v2(
      file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // A failed open usually still yields a handle, which holds the message and has to be closed. The
  // text is built before the close; rc serves when there is no handle.
  auto fail = [&](const std::string& what) {
    std::string message = "preferences " + what + " '" + file.string() +
                          "': " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return Status::Error(message);
  };
  if (rc != SQLITE_OK) return fail("open");
  // Waits up to 5 seconds for another connection's lock before giving up. Set before the set-up
  // SQL, which may already meet one.
  sqlite3_busy_timeout(db, 5000);
  if (sqlite3_exec(db, kSetup, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("set-up");

  auto statements = std::make_unique<Statements>();
  const std::pair<StatementPtr*, const char*> sql[] = {
      {&statements->read, "SELECT kind, value FROM prefs WHERE scope = ?1 AND key = ?2"},
      {&statements->write,
       "INSERT OR REPLACE INTO prefs (scope, key, kind, value)"
       " VALUES (?1, ?2, ?3, ?4)"},
      {&statements->has, "SELECT 1 FROM prefs WHERE scope = ?1 AND key = ?2"},
      {&statements->remove, "DELETE FROM prefs WHERE scope = ?1 AND key = ?2"},
      {&statements->remove_all, "DELETE FROM prefs WHERE scope = ?1"},
  };
  for (const auto& [slot, text] : sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
      // Statements prepared so far must be finalized before `fail` closes the connection, because
      // sqlite3_close refuses while any remain.
      statements.reset();
      return fail("prepare");
    }
    slot->reset(statement);
  }
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<PrefsStore>(new PrefsStore(db, std::move(statements)));
}

PrefsStore::PrefsStore(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

PrefsStore::~PrefsStore() {
  // Members would be destroyed only after this body, too late for sqlite3_close, so the statements
  // are finalized first.
  statements_.reset();
  sqlite3_close(db_);
}

// sqlite3_errmsg describes the latest call on the connection, so call this under the mutex and
// before the statement is reset.
Status PrefsStore::Error(const std::string& what) const {
  return Status::Error("preferences " + what + ": " + sqlite3_errmsg(db_));
}

bool PrefsStore::Find(PrefsScope scope, std::string_view key, Kind kind) {
  sqlite3_stmt* read = statements_->read.get();
  if (BindKey(read, scope, key) != SQLITE_OK) {
    Debug::LogError(Error("read").message());
    return false;
  }
  int rc = sqlite3_step(read);
  // A key of another kind is an ordinary miss and is not logged.
  if (rc == SQLITE_ROW) return sqlite3_column_int(read, 0) == static_cast<int>(kind);
  if (rc != SQLITE_DONE) Debug::LogError(Error("read").message());
  return false;
}

std::optional<int> PrefsStore::GetInt(PrefsScope scope, std::string_view key) {
  std::lock_guard lock(mutex_);
  // Declared after the lock so that it is destroyed first: the statement is reset while the mutex
  // is still held.
  ResetOnExit reset(statements_->read.get());
  if (!Find(scope, key, Kind::Int)) return std::nullopt;
  return sqlite3_column_int(statements_->read.get(), 1);
}

std::optional<float> PrefsStore::GetFloat(PrefsScope scope, std::string_view key) {
  std::lock_guard lock(mutex_);
  ResetOnExit reset(statements_->read.get());
  if (!Find(scope, key, Kind::Float)) return std::nullopt;
  return static_cast<float>(sqlite3_column_double(statements_->read.get(), 1));
}

std::optional<std::string> PrefsStore::GetString(PrefsScope scope, std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* read = statements_->read.get();
  ResetOnExit reset(read);
  if (!Find(scope, key, Kind::String)) return std::nullopt;
  // The text is fetched before its size, as SQLite advises, since fetching may convert it. The
  // size keeps embedded null characters, and the copy is needed because the pointer dies with the
  // reset.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
  int size = sqlite3_column_bytes(read, 1);
  // A view with a null data pointer is bound as SQL NULL, which comes back here as a null pointer
  // and reads as empty text.
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

// Ignores the kind: a key set as a string is present here although GetInt() finds nothing.
bool PrefsStore::HasKey(PrefsScope scope, std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* has = statements_->has.get();
  ResetOnExit reset(has);
  if (BindKey(has, scope, key) != SQLITE_OK) {
    Debug::LogError(Error("read").message());
    return false;
  }
  int rc = sqlite3_step(has);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Debug::LogError(Error("read").message());
  return rc == SQLITE_ROW;
}

// A key has one row per scope, and a write replaces its kind with its value: after SetInt then
// SetString on the same key, GetInt() finds nothing. `bind_value` receives the statement and the
// index of the value parameter.
Status PrefsStore::Put(PrefsScope scope, std::string_view key, Kind kind,
                       const std::function<int(sqlite3_stmt*, int)>& bind_value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* write = statements_->write.get();
  ResetOnExit reset(write);
  if (BindKey(write, scope, key) != SQLITE_OK ||
      sqlite3_bind_int(write, 3, static_cast<int>(kind)) != SQLITE_OK ||
      bind_value(write, 4) != SQLITE_OK || sqlite3_step(write) != SQLITE_DONE) {
    return Error("write");
  }
  return Status::Ok();
}

Status PrefsStore::SetInt(PrefsScope scope, std::string_view key, int value) {
  return Put(scope, key, Kind::Int,
             [value](sqlite3_stmt* s, int index) { return sqlite3_bind_int(s, index, value); });
}

Status PrefsStore::SetFloat(PrefsScope scope, std::string_view key, float value) {
  return Put(scope, key, Kind::Float, [value](sqlite3_stmt* s, int index) {
    // A finite float widens to double without loss, so GetFloat() narrows it back to the same
    // value.
    return sqlite3_bind_double(s, index, static_cast<double>(value));
  });
}

Status PrefsStore::SetString(PrefsScope scope, std::string_view key, std::string_view value) {
  return Put(scope, key, Kind::String,
             [value](sqlite3_stmt* s, int index) { return BindText(s, index, value); });
}

Status PrefsStore::DeleteKey(PrefsScope scope, std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* remove = statements_->remove.get();
  ResetOnExit reset(remove);
  // Deleting a missing key also ends in SQLITE_DONE, so it succeeds.
  if (BindKey(remove, scope, key) != SQLITE_OK || sqlite3_step(remove) != SQLITE_DONE) {
    return Error("delete");
  }
  return Status::Ok();
}

Status PrefsStore::DeleteAll(PrefsScope scope) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* remove_all = statements_->remove_all.get();
  ResetOnExit reset(remove_all);
  if (sqlite3_bind_int(remove_all, 1, static_cast<int>(scope)) != SQLITE_OK ||
      sqlite3_step(remove_all) != SQLITE_DONE) {
    return Error("delete");
  }
  return Status::Ok();
}

Status PrefsStore::Checkpoint() {
  std::lock_guard lock(mutex_);
  // TRUNCATE also cuts the log file to zero bytes. It needs other connections out of the way and
  // returns an error if they stay busy past the timeout.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
      SQLITE_OK) {
    return Error("checkpoint");
  }
  return Status::Ok();
}

}  // namespace rt
