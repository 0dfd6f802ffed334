#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace rt {

// Which changes a watcher reports.
enum class NotifyFilters : unsigned {
  None = 0,
  // A file was written to, or saved by moving another file over it.
  LastWrite = 1u << 0,
};

constexpr bool HasFlag(NotifyFilters set, NotifyFilters flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// Watches a folder (inotify) and reports changed files whose names match a pattern. Events are
// raised on the watcher's own thread; the settings and the handler are taken when raising starts,
// so changing them while it runs takes effect at the next start. Stopping (or destroying the
// watcher) wakes the thread and waits for it, so no handler runs afterwards; the handler itself
// must not stop the watcher. The watcher is used from one thread.
class FileSystemWatcher {
 public:
  // The full path of the changed file: the watched folder (made absolute) joined with the path
  // of the file below it.
  using ChangedHandler = std::function<void(const std::string& fullPath)>;

  static constexpr std::size_t kDefaultBufferSize = 8192;
  // Smaller buffer sizes are raised to this.
  static constexpr std::size_t kMinimumBufferSize = 4096;

  // filter: a file-name pattern ("*.lua"; "*" matches every name), matched case-sensitively.
  FileSystemWatcher(std::filesystem::path path, std::string filter);
  ~FileSystemWatcher();
  FileSystemWatcher(const FileSystemWatcher&) = delete;
  FileSystemWatcher& operator=(const FileSystemWatcher&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  const std::string& Filter() const { return filter_; }

  // With subfolders, including those made or moved in while the watcher runs.
  bool IncludeSubdirectories() const { return include_subdirectories_; }
  void SetIncludeSubdirectories(bool include) { include_subdirectories_ = include; }

  NotifyFilters NotifyFilter() const { return notify_filter_; }
  void SetNotifyFilter(NotifyFilters filter) { notify_filter_ = filter; }

  // Bytes of events read at once.
  std::size_t InternalBufferSize() const { return buffer_size_; }
  void SetInternalBufferSize(std::size_t bytes);

  void SetChanged(ChangedHandler handler) { changed_ = std::move(handler); }

  // Whether events are being raised. Starting logs an error and stays off when the folder
  // cannot be watched (missing, not a folder, no permission, no inotify instance left); a
  // subfolder that cannot be watched is logged and skipped. Events the system dropped because
  // they came faster than they were read are logged as a warning.
  bool EnableRaisingEvents() const { return running_ != nullptr; }
  void SetEnableRaisingEvents(bool enable);

 private:
  class Running;

  std::filesystem::path path_;
  std::string filter_;
  bool include_subdirectories_ = false;
  NotifyFilters notify_filter_ = NotifyFilters::LastWrite;
  std::size_t buffer_size_ = kDefaultBufferSize;
  ChangedHandler changed_;
  std::unique_ptr<Running> running_;
};

}  // namespace rt
