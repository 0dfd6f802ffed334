/*
 * Carries out file operations through POSIX calls and turns failures into a Status that names the
 * operation and the path. OpenRead and OpenWrite hand back reader and writer objects that own
 * their descriptor and close it when destroyed; the other methods finish their work within the
 * call and keep nothing open. Small helpers retry calls interrupted by a signal, except close.
 * Error codes travel through errno, so they are read before any cleanup call that could overwrite
 * them.
 */
#include "runtime/io/real_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

namespace rt {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Reads errno, so it must come straight after the failed call.
Status Fail(const std::string& op, const std::filesystem::path& path) {
  return Status::FromErrno(errno, op + " " + Quoted(path));
}

int OpenRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int FsyncRetrying(int fd) {
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

int FdatasyncRetrying(int fd) {
  int rc;
  do {
    rc = ::fdatasync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

// Linux releases the descriptor even when close is interrupted, so EINTR is not retried.
int CloseOnce(int fd) {
  int rc = ::close(fd);
  return rc != 0 && errno == EINTR ? 0 : rc;
}

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::File;
  if (S_ISDIR(mode)) return FileKind::Directory;
  return FileKind::Other;
}

class PosixReader : public FileReader {
 public:
  PosixReader(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  ~PosixReader() override { CloseOnce(fd_); }

  // Returns 0 at the end of the file and may return fewer bytes than asked for, so a caller that
  // wants the whole file reads until 0.
  Result<std::size_t> Read(std::span<char> buffer) override {
    for (;;) {
      ssize_t got = ::read(fd_, buffer.data(), buffer.size());
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) return Fail("read", path_);
    }
  }

 private:
  int fd_;
  std::filesystem::path path_;
};

class PosixWriter : public FileWriter {
 public:
  PosixWriter(int fd, std::filesystem::path path, std::uint64_t position)
      : fd_(fd), path_(std::move(path)), position_(position) {}
  ~PosixWriter() override {
    if (fd_ >= 0) CloseOnce(fd_);
  }

  // The system may take only part of the data: if it takes 6 of 10 bytes, position_ grows by 6 and
  // the loop goes on with the other 4. After an error, position_ still counts the bytes already
  // taken.
  Status Write(std::string_view data) override {
    if (fd_ < 0) return Closed("write");
    while (!data.empty()) {
      ssize_t put = ::write(fd_, data.data(), data.size());
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return Fail("write", path_);
      // A result of 0 sets no errno, so EIO is given here; going round again could loop forever.
      if (put == 0) return Status::FromErrno(EIO, "write " + Quoted(path_));
      data.remove_prefix(static_cast<std::size_t>(put));
      position_ += static_cast<std::uint64_t>(put);
    }
    return Status::Ok();
  }

  Status Sync() override {
    if (fd_ < 0) return Closed("fsync");
    return FsyncRetrying(fd_) == 0 ? Status::Ok() : Fail("fsync", path_);
  }

  Status SyncData() override {
    if (fd_ < 0) return Closed("fdatasync");
    return FdatasyncRetrying(fd_) == 0 ? Status::Ok() : Fail("fdatasync", path_);
  }

  // Allocates space from the start of the file and makes a shorter file size bytes long; a longer
  // one is not cut. position_ stays the same.
  Status Reserve(std::uint64_t size) override {
    if (fd_ < 0) return Closed("fallocate");
    if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
      return Status::FromErrno(EFBIG, "fallocate " + Quoted(path_));
    }
    // posix_fallocate rejects a length of 0 with EINVAL.
    if (size == 0) return Status::Ok();
    // posix_fallocate reports its error as its result and retries interruptions itself.
    const int rc = ::posix_fallocate(fd_, 0, static_cast<off_t>(size));
    return rc == 0 ? Status::Ok() : Status::FromErrno(rc, "fallocate " + Quoted(path_));
  }

  Status Truncate(std::uint64_t size) override {
    if (fd_ < 0) return Closed("ftruncate");
    if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
      return Status::FromErrno(EFBIG, "ftruncate " + Quoted(path_));
    }
    int rc;
    do {
      rc = ::ftruncate(fd_, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? Status::Ok() : Fail("ftruncate", path_);
  }

  Status Close() override {
    if (fd_ < 0) return Status::Ok();
    int rc = CloseOnce(fd_);
    // Cleared even when close failed, so neither a second Close nor the destructor closes a number
    // that may by then belong to another file.
    fd_ = -1;
    return rc == 0 ? Status::Ok() : Fail("close", path_);
  }

  std::uint64_t Position() const override { return position_; }

 private:
  Status Closed(const std::string& op) const {
    return Status::Error(op + " " + Quoted(path_) + ": file is closed", EBADF);
  }

  int fd_;
  std::filesystem::path path_;
  std::uint64_t position_;
};

}  // namespace

Result<std::unique_ptr<FileReader>> RealFileSystem::OpenRead(const std::filesystem::path& path) {
  int fd = OpenRetrying(path, O_RDONLY);
  if (fd < 0) return Fail("open", path);
  return std::unique_ptr<FileReader>(std::make_unique<PosixReader>(fd, path));
}

Result<std::unique_ptr<FileWriter>> RealFileSystem::OpenWrite(const std::filesystem::path& path,
                                                              WriteMode mode) {
  int flags = O_WRONLY | O_CREAT | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
  int fd = OpenRetrying(path, flags, 0666);
  if (fd < 0) return Fail("open", path);
  struct stat st {};
  // Asks about the open descriptor, not the path, so the answer concerns the very file that was
  // opened.
  if (::fstat(fd, &st) != 0) {
    Status status = Fail("fstat", path);
    CloseOnce(fd);
    return status;
  }
  if (!S_ISREG(st.st_mode)) {
    CloseOnce(fd);
    return Status::Error("open " + Quoted(path) + ": not a regular file", EINVAL);
  }
  // Appending starts counting at the current size: for a 100-byte file the first Position() is
  // 100.
  std::uint64_t position = mode == WriteMode::Append ? static_cast<std::uint64_t>(st.st_size) : 0;
  return std::unique_ptr<FileWriter>(std::make_unique<PosixWriter>(fd, path, position));
}

Status RealFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return Status::Ok();
  return Status::FromErrno(errno, "rename " + Quoted(from) + " to " + Quoted(to));
}

Status RealFileSystem::RemoveFile(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? Status::Ok() : Fail("unlink", path);
}

Result<FileInfo> RealFileSystem::Stat(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // A missing path is a success with a default FileInfo. ENOTDIR means a parent in the path is
    // not a folder, so nothing can be there.
    if (errno == ENOENT || errno == ENOTDIR) return FileInfo{};
    return Fail("stat", path);
  }
  return FileInfo{KindOfMode(st.st_mode), static_cast<std::uint64_t>(st.st_size)};
}

// For "a/b/c" it makes "a", "a/b" and "a/b/c" in turn. An empty path makes nothing and succeeds.
Status RealFileSystem::CreateDirectories(const std::filesystem::path& path) {
  std::filesystem::path prefix;
  for (const auto& part : path) {
    prefix /= part;
    if (::mkdir(prefix.c_str(), 0777) == 0) continue;
    // EEXIST also comes back for a file of that name, so stat checks for a folder; as it follows
    // links, a link to a folder is accepted.
    if (errno != EEXIST) return Fail("mkdir", prefix);
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0) return Fail("stat", prefix);
    if (!S_ISDIR(st.st_mode)) return Status::FromErrno(ENOTDIR, "mkdir " + Quoted(prefix));
  }
  return Status::Ok();
}

Status RealFileSystem::RemoveTree(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  if (!error) return Status::Ok();
  return Status::Error("remove " + Quoted(path) + ": " + error.message(), error.value());
}

Result<std::vector<FolderEntry>> RealFileSystem::ListFolder(const std::filesystem::path& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return Fail("opendir", path);
  std::vector<FolderEntry> entries;
  for (;;) {
    // readdir returns null both at the end and on error; only an errno set to 0 beforehand tells
    // them apart.
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    FileKind kind = FileKind::Other;
    // Flag 0 follows links. If this fails, as for a dangling link, the entry is still listed, as
    // Other.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0) kind = KindOfMode(st.st_mode);
    entries.push_back({std::move(name), kind});
  }
  int read_error = errno;
  ::closedir(dir);
  if (read_error != 0) return Status::FromErrno(read_error, "readdir " + Quoted(path));
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

Status RealFileSystem::SyncFolder(const std::filesystem::path& path) {
  // The parent path of a bare name such as "save.dat" is empty and stands for the current folder.
  std::filesystem::path folder = path.empty() ? std::filesystem::path(".") : path;
  int fd = OpenRetrying(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return Fail("open", folder);
  Status status = FsyncRetrying(fd) == 0 ? Status::Ok() : Fail("fsync", folder);
  CloseOnce(fd);
  return status;
}

}  // namespace rt
