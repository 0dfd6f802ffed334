/*
 * Runs the preference calls on one process-wide database, under a mutex held from finding the
 * store until the call on it ends. StoreLocked() opens the database on first use and again when
 * the persistent data folder changes; WithStore() passes it to the caller's lambda or returns a
 * fallback. Script-facing calls use the Player scope and the runtime's own strings the Runtime
 * scope.
 */
#include "runtime/device/player_prefs.h"

#include <memory>
#include <mutex>

#include "runtime/core/debug_log.h"
#include "runtime/device/prefs_store.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/file_system.h"

namespace rt {
namespace {

// The open database and the folder it belongs to. A folder whose database failed to open is
// remembered with no store, so the failure is logged once, not on every call.
struct OpenStore {
  std::mutex mutex;
  std::filesystem::path folder;
  // Tells a folder not tried yet from one that failed, since `store` is null in both cases.
  bool tried = false;
  std::unique_ptr<PrefsStore> store;
};

OpenStore& Global() {
  static OpenStore open;
  return open;
}

// The caller must hold open.mutex and use the pointer only while holding it: Close() or a folder
// change on another thread destroys the store.
PrefsStore* StoreLocked(OpenStore& open) {
  std::filesystem::path folder = AppPaths::Current().persistent_data_folder;
  if (open.tried && folder == open.folder) return open.store.get();
  open.store.reset();
  open.folder = folder;
  // Set before the steps that can fail, so an early return below is remembered as a failure for
  // this folder.
  open.tried = true;
  // SQLite creates a missing database file but not its folder.
  if (Status made = FileSystem::Current().CreateDirectories(folder); !made) {
    Debug::LogError("PlayerPrefs: " + made.message());
    return nullptr;
  }
  auto store = PrefsStore::Open(folder / PlayerPrefs::kFileName);
  if (!store) {
    Debug::LogError("PlayerPrefs: " + store.error());
    return nullptr;
  }
  open.store = std::move(store).value();
  return open.store.get();
}

// Runs `use` on the store under the lock; `otherwise` when there is none.
template <typename Use, typename T>
T WithStore(Use use, T otherwise) {
  // The mutex is not recursive, so `use` must not call back into PlayerPrefs.
  OpenStore& open = Global();
  std::lock_guard lock(open.mutex);
  PrefsStore* store = StoreLocked(open);
  return store != nullptr ? use(*store) : otherwise;
}

// Turns a Status into the bool that WithStore() returns; the void setters discard it, as the error
// is logged by then.
bool Logged(const Status& status) {
  if (!status) Debug::LogError("PlayerPrefs: " + status.message());
  return status.ok();
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int default_value) {
  return WithStore(
      [&](PrefsStore& s) { return s.GetInt(PrefsScope::Player, key).value_or(default_value); },
      default_value);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  WithStore([&](PrefsStore& s) { return Logged(s.SetInt(PrefsScope::Player, key, value)); }, false);
}

float PlayerPrefs::GetFloat(std::string_view key, float default_value) {
  return WithStore(
      [&](PrefsStore& s) { return s.GetFloat(PrefsScope::Player, key).value_or(default_value); },
      default_value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  WithStore([&](PrefsStore& s) { return Logged(s.SetFloat(PrefsScope::Player, key, value)); },
            false);
}

std::string PlayerPrefs::GetString(std::string_view key, const std::string& default_value) {
  return WithStore(
      [&](PrefsStore& s) { return s.GetString(PrefsScope::Player, key).value_or(default_value); },
      default_value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  WithStore([&](PrefsStore& s) { return Logged(s.SetString(PrefsScope::Player, key, value)); },
            false);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return WithStore([&](PrefsStore& s) { return s.HasKey(PrefsScope::Player, key); }, false);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  WithStore([&](PrefsStore& s) { return Logged(s.DeleteKey(PrefsScope::Player, key)); }, false);
}

void PlayerPrefs::DeleteAll() {
  WithStore([&](PrefsStore& s) { return Logged(s.DeleteAll(PrefsScope::Player)); }, false);
}

void PlayerPrefs::Save() {
  WithStore([&](PrefsStore& s) { return Logged(s.Checkpoint()); }, false);
}

std::optional<std::string> PlayerPrefs::GetRuntimeString(std::string_view key) {
  return WithStore([&](PrefsStore& s) { return s.GetString(PrefsScope::Runtime, key); },
                   std::optional<std::string>());
}

bool PlayerPrefs::SetRuntimeString(std::string_view key, std::string_view value) {
  // False covers both no database and a failed write. DeviceInfo::UniqueIdentifier() relies on it
  // to know whether its id was kept.
  return WithStore(
      [&](PrefsStore& s) { return Logged(s.SetString(PrefsScope::Runtime, key, value)); }, false);
}

void PlayerPrefs::Close() {
  OpenStore& open = Global();
  std::lock_guard lock(open.mutex);
  open.store.reset();
  // Makes the next call try again even in the same folder, including one whose database failed to
  // open before.
  open.tried = false;
}

}  // namespace rt
