/*
 * Turns inotify events into calls of the changed handler. Enabling builds a Running from a copy of
 * the settings: it opens the inotify instance, watches the root and, if asked, the folders below
 * it, makes the wake-up eventfd and starts the thread last. That thread waits in poll, reads
 * events in batches and passes them one by one to Handle, which either keeps the folder map in
 * step with folders coming and going or filters file events down to handler calls. Disabling
 * destroys the Running, whose destructor signals the eventfd and joins the thread.
 */
#include "runtime/io/file_watcher.h"

#include <fnmatch.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/guarded_call.h"

namespace rt {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Whether path is folder or lies below it, compared as written.
bool IsAtOrBelow(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::string& p = path.native();
  const std::string& f = folder.native();
  // The character after the prefix must be a slash, so "/a/b" covers "/a/b/c" but not "/a/bc".
  return p.size() >= f.size() && p.compare(0, f.size(), f) == 0 &&
         (p.size() == f.size() || p[f.size()] == '/');
}

}  // namespace

// One run of raising events: the inotify instance with its watches, the wake-up event and the
// thread reading both. The folder map belongs to the thread once it has started.
class FileSystemWatcher::Running {
 public:
  struct Settings {
    std::filesystem::path root;
    std::string filter;
    bool include_subdirectories;
    NotifyFilters notify_filter;
    std::size_t buffer_size;
    ChangedHandler changed;
  };

  // Null, with the reason logged, when the folder cannot be watched.
  static std::unique_ptr<Running> Start(Settings settings);
  ~Running();
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  explicit Running(Settings settings) : settings_(std::move(settings)) {}

  std::uint32_t FolderMask() const;
  // Watches the folder; -1, logged, when it cannot be watched.
  int AddWatch(const std::filesystem::path& folder, std::uint32_t extra_flags);
  // Watches the folder and every folder below it (symbolic links are not followed).
  void AddTree(const std::filesystem::path& folder);
  // Stops watching the folder and every folder below it.
  void RemoveTree(const std::filesystem::path& folder);
  void Loop();
  void ReadEvents(std::vector<char>& buffer);
  void Handle(const inotify_event& event, std::string_view name);

  Settings settings_;
  int inotify_fd_ = -1;
  int wake_fd_ = -1;
  int root_watch_ = -1;
  std::unordered_map<int, std::filesystem::path> folders_;
  std::thread thread_;
};

std::unique_ptr<FileSystemWatcher::Running> FileSystemWatcher::Running::Start(Settings settings) {
  std::unique_ptr<Running> running(new Running(std::move(settings)));
  const std::string& root = running->settings_.root.native();
  running->inotify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (running->inotify_fd_ < 0) {
    Debug::LogError("FileSystemWatcher: cannot watch '" + root + "': " + ErrnoText(errno));
    return nullptr;
  }
  running->root_watch_ = running->AddWatch(running->settings_.root, IN_ONLYDIR);
  if (running->root_watch_ < 0) return nullptr;
  if (running->settings_.include_subdirectories) running->AddTree(running->settings_.root);
  running->wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (running->wake_fd_ < 0) {
    Debug::LogError("FileSystemWatcher: cannot watch '" + root + "': " + ErrnoText(errno));
    return nullptr;
  }
  // Started last, so the thread sees finished descriptors and a filled folder map without a lock.
  // The raw pointer stays valid because the destructor joins the thread before the members go.
  running->thread_ = std::thread([raw = running.get()] { raw->Loop(); });
  return running;
}

// Also runs for a half-built object when Start gives up, so the thread and the descriptors are
// checked first. The descriptors are closed only after the join, as the thread may be polling them
// until then.
FileSystemWatcher::Running::~Running() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    // Cannot fail: the counter is far from its limit.
    [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
    thread_.join();
  }
  if (wake_fd_ >= 0) close(wake_fd_);
  if (inotify_fd_ >= 0) close(inotify_fd_);
}

// IN_MOVED_TO is requested for two reasons: a file saved by renaming over another, and a folder
// moved into the tree. Handle tells the two apart by IN_ISDIR.
std::uint32_t FileSystemWatcher::Running::FolderMask() const {
  // Never empty, so a watch can be made whatever the filter.
  std::uint32_t mask = IN_DELETE_SELF;
  if (HasFlag(settings_.notify_filter, NotifyFilters::LastWrite)) {
    mask |= IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO;
  }
  if (settings_.include_subdirectories) mask |= IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM;
  return mask;
}

int FileSystemWatcher::Running::AddWatch(const std::filesystem::path& folder,
                                         std::uint32_t extra_flags) {
  const int watch = inotify_add_watch(inotify_fd_, folder.c_str(), FolderMask() | extra_flags);
  if (watch < 0) {
    Debug::LogError("FileSystemWatcher: cannot watch '" + folder.native() +
                    "': " + ErrnoText(errno));
    return -1;
  }
  // inotify returns the same descriptor when a folder is added twice, so a repeat only rewrites
  // this entry.
  folders_[watch] = folder;
  return watch;
}

void FileSystemWatcher::Running::AddTree(const std::filesystem::path& folder) {
  // Start has already watched the root. Any other folder is watched before it is listed, so a
  // subfolder made in between shows up in the listing, as an event, or as both, which AddWatch
  // tolerates.
  if (folder != settings_.root && AddWatch(folder, IN_ONLYDIR | IN_DONT_FOLLOW) < 0) return;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(
      folder, std::filesystem::directory_options::skip_permission_denied, error);
  const std::filesystem::recursive_directory_iterator end;
  while (!error && it != end) {
    std::error_code ignored;
    if (it->symlink_status(ignored).type() == std::filesystem::file_type::directory) {
      AddWatch(it->path(), IN_ONLYDIR | IN_DONT_FOLLOW);
    }
    it.increment(error);
  }
  if (error) {
    Debug::LogError("FileSystemWatcher: cannot list '" + folder.native() + "': " + error.message());
  }
}

// Needed when a folder moves away: its watches follow the folder, not the path, and would keep
// reporting under the old name. The kernel answers each removal with IN_IGNORED, which then finds
// the entry already gone.
void FileSystemWatcher::Running::RemoveTree(const std::filesystem::path& folder) {
  for (auto it = folders_.begin(); it != folders_.end();) {
    if (IsAtOrBelow(it->second, folder)) {
      inotify_rm_watch(inotify_fd_, it->first);
      it = folders_.erase(it);
    } else {
      ++it;
    }
  }
}

void FileSystemWatcher::Running::Loop() {
  std::vector<char> buffer(settings_.buffer_size);
  pollfd fds[2] = {{inotify_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  while (true) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Debug::LogError("FileSystemWatcher: stopped watching '" + settings_.root.native() +
                      "': " + ErrnoText(errno));
      return;
    }
    // Checked before the inotify descriptor, so a stop request seen here ends the thread without
    // reading what is still queued.
    if (fds[1].revents != 0) return;
    if (fds[0].revents != 0) ReadEvents(buffer);
  }
}

// Empties the queue: the descriptor is non-blocking, so read ends the loop with EAGAIN once
// nothing is left.
void FileSystemWatcher::Running::ReadEvents(std::vector<char>& buffer) {
  while (true) {
    const ssize_t length = read(inotify_fd_, buffer.data(), buffer.size());
    if (length < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) {
        Debug::LogError("FileSystemWatcher: cannot read the changes of '" +
                        settings_.root.native() + "': " + ErrnoText(errno));
      }
      return;
    }
    std::size_t offset = 0;
    while (offset + sizeof(inotify_event) <= static_cast<std::size_t>(length)) {
      inotify_event event;
      std::memcpy(&event, buffer.data() + offset, sizeof event);
      const char* name = buffer.data() + offset + sizeof event;
      // event.len includes the zero padding after the name: for "a.lua" it can be 16, giving a
      // view of 5 characters while offset moves on by 16 + 16 = 32.
      Handle(event, std::string_view(name, strnlen(name, event.len)));
      offset += sizeof event + event.len;
    }
  }
}

void FileSystemWatcher::Running::Handle(const inotify_event& event, std::string_view name) {
  if ((event.mask & IN_Q_OVERFLOW) != 0) {
    Debug::LogWarning("FileSystemWatcher: changes in '" + settings_.root.native() +
                      "' came too fast; some were not reported");
    return;
  }
  // Sent when a watch ends, whether through RemoveTree or because the folder was deleted. For the
  // root only a warning follows; the thread keeps waiting until it is stopped.
  if ((event.mask & IN_IGNORED) != 0) {
    folders_.erase(event.wd);
    if (event.wd == root_watch_) {
      Debug::LogWarning("FileSystemWatcher: the watched folder '" + settings_.root.native() +
                        "' is gone");
    }
    return;
  }
  const auto folder = folders_.find(event.wd);
  // Events about the watched folder itself, such as IN_DELETE_SELF, have no name; events still
  // queued after RemoveTree have no map entry.
  if (folder == folders_.end() || name.empty()) return;
  const std::filesystem::path path = folder->second / name;
  if ((event.mask & IN_ISDIR) != 0) {
    // Without subfolders, a folder moved in can still arrive here, since IN_MOVED_TO is also
    // requested for files.
    if (!settings_.include_subdirectories) return;
    if ((event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) AddTree(path);
    if ((event.mask & IN_MOVED_FROM) != 0) RemoveTree(path);
    return;
  }
  // A new file is not reported for its IN_CREATE. One save can call the handler several times, as
  // IN_MODIFY and IN_CLOSE_WRITE both pass.
  if ((event.mask & (IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO)) == 0) return;
  // Needed although the mask depends on the same flag: watching subfolders requests IN_MOVED_TO
  // even with LastWrite off.
  if (!HasFlag(settings_.notify_filter, NotifyFilters::LastWrite)) return;
  const std::string file_name(name);
  if (settings_.filter != "*" && fnmatch(settings_.filter.c_str(), file_name.c_str(), 0) != 0) {
    return;
  }
  if (settings_.changed) GuardedCall([&] { settings_.changed(path.native()); });
}

FileSystemWatcher::FileSystemWatcher(std::filesystem::path path, std::string filter)
    : path_(std::move(path)), filter_(std::move(filter)) {}

FileSystemWatcher::~FileSystemWatcher() = default;

void FileSystemWatcher::SetInternalBufferSize(std::size_t bytes) {
  // Reading from inotify fails with EINVAL when the next event does not fit; 4096 bytes hold the
  // 16-byte header with the longest file name.
  buffer_size_ = std::max(bytes, kMinimumBufferSize);
}

void FileSystemWatcher::SetEnableRaisingEvents(bool enable) {
  if (!enable) {
    running_.reset();
    return;
  }
  if (running_) return;
  std::error_code error;
  std::filesystem::path root = std::filesystem::absolute(path_, error);
  if (error) {
    Debug::LogError("FileSystemWatcher: cannot watch '" + path_.native() + "': " + error.message());
    return;
  }
  // The braces fill Settings in declaration order, so both lists must change together. An empty
  // filter becomes "*".
  running_ = Running::Start({std::move(root), filter_.empty() ? "*" : filter_,
                             include_subdirectories_, notify_filter_, buffer_size_, changed_});
}

}  // namespace rt
