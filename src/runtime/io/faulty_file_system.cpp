/*
 * Wraps another file system so that tests can make a chosen operation fail. Apart from Position,
 * each forwarding call first asks ShouldFail, and on a hit answers EIO without calling the wrapped
 * object, except that a write still passes on half its data and a close still closes. Files it
 * opens are wrapped as well and report to the same counter, so one sequence numbers the operations
 * on paths and open files alike. The file system must outlive the readers and writers it hands
 * out.
 */
#include "runtime/io/faulty_file_system.h"

#include <cerrno>

namespace rt {
namespace {

class FaultyReader : public FileReader {
 public:
  FaultyReader(FaultyFileSystem& fs, std::unique_ptr<FileReader> inner)
      : fs_(fs), inner_(std::move(inner)) {}

  Result<std::size_t> Read(std::span<char> buffer) override {
    // Counted only under Counting::All; there the read that reports the end of the file counts
    // too.
    if (fs_.ShouldFail(false)) return FaultyFileSystem::InjectedFault("read");
    return inner_->Read(buffer);
  }

 private:
  FaultyFileSystem& fs_;
  std::unique_ptr<FileReader> inner_;
};

class FaultyWriter : public FileWriter {
 public:
  FaultyWriter(FaultyFileSystem& fs, std::unique_ptr<FileWriter> inner)
      : fs_(fs), inner_(std::move(inner)) {}

  Status Write(std::string_view data) override {
    // With 5 bytes the first 2 go through. What the inner write returns is dropped, because the
    // caller gets the injected fault either way.
    if (fs_.ShouldFail(true)) {
      (void)inner_->Write(data.substr(0, data.size() / 2));
      return FaultyFileSystem::InjectedFault("write");
    }
    return inner_->Write(data);
  }

  Status Sync() override {
    if (fs_.ShouldFail(true)) return FaultyFileSystem::InjectedFault("fsync");
    return inner_->Sync();
  }

  Status SyncData() override {
    if (fs_.ShouldFail(true)) return FaultyFileSystem::InjectedFault("fdatasync");
    return inner_->SyncData();
  }

  Status Reserve(std::uint64_t size) override {
    if (fs_.ShouldFail(true)) return FaultyFileSystem::InjectedFault("fallocate");
    return inner_->Reserve(size);
  }

  Status Truncate(std::uint64_t size) override {
    if (fs_.ShouldFail(true)) return FaultyFileSystem::InjectedFault("ftruncate");
    return inner_->Truncate(size);
  }

  // The inner file is closed either way, so no descriptor leaks.
  Status Close() override {
    bool fail = fs_.ShouldFail(true);
    Status status = inner_->Close();
    return fail ? FaultyFileSystem::InjectedFault("close") : status;
  }

  std::uint64_t Position() const override { return inner_->Position(); }

 private:
  FaultyFileSystem& fs_;
  std::unique_ptr<FileWriter> inner_;
};

}  // namespace

FaultyFileSystem::FaultyFileSystem(FileSystem& inner, Counting counting)
    : inner_(inner), counting_(counting) {}

// Clearing the count and the failed flag together lets one object serve run after run, for example
// with n = 1, 2, 3 and so on until failed() stays false. Files opened earlier count towards the
// new n as well.
void FaultyFileSystem::FailAt(std::uint64_t n, bool sticky) {
  std::lock_guard lock(mutex_);
  fail_at_ = n;
  sticky_ = sticky;
  count_ = 0;
  failed_ = false;
}

std::uint64_t FaultyFileSystem::operations() const {
  std::lock_guard lock(mutex_);
  return count_;
}

bool FaultyFileSystem::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

// The count rises before the comparison, which makes n 1-based. After FailAt(3) operations 1 and 2
// pass, 3 fails and 4 passes; when sticky, 4 fails too. The base class helpers run through these
// overrides, so a WriteFile with sync counts open, write, fsync and close as 1 to 4 and would fail
// at its fsync.
bool FaultyFileSystem::ShouldFail(bool mutating) {
  // Uncounted reads return before the lock; counting_ is const and may be read without it.
  if (!mutating && counting_ == Counting::Mutating) return false;
  std::lock_guard lock(mutex_);
  ++count_;
  bool fail = fail_at_ != 0 && (count_ == fail_at_ || (sticky_ && count_ > fail_at_));
  failed_ = failed_ || fail;
  return fail;
}

Status FaultyFileSystem::InjectedFault(const std::string& op) {
  return Status::FromErrno(EIO, op + " (injected fault)");
}

Result<std::unique_ptr<FileReader>> FaultyFileSystem::OpenRead(const std::filesystem::path& path) {
  if (ShouldFail(false)) return InjectedFault("open " + path.string());
  auto reader = inner_.OpenRead(path);
  if (!reader) return reader.status();
  return std::unique_ptr<FileReader>(
      std::make_unique<FaultyReader>(*this, std::move(reader).value()));
}

Result<std::unique_ptr<FileWriter>> FaultyFileSystem::OpenWrite(const std::filesystem::path& path,
                                                                WriteMode mode) {
  if (ShouldFail(true)) return InjectedFault("open " + path.string());
  auto writer = inner_.OpenWrite(path, mode);
  // An open that fails by itself has still used up a number in the count.
  if (!writer) return writer.status();
  return std::unique_ptr<FileWriter>(
      std::make_unique<FaultyWriter>(*this, std::move(writer).value()));
}

Status FaultyFileSystem::Rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  if (ShouldFail(true)) return InjectedFault("rename " + from.string());
  return inner_.Rename(from, to);
}

Status FaultyFileSystem::RemoveFile(const std::filesystem::path& path) {
  if (ShouldFail(true)) return InjectedFault("unlink " + path.string());
  return inner_.RemoveFile(path);
}

Result<FileInfo> FaultyFileSystem::Stat(const std::filesystem::path& path) {
  if (ShouldFail(false)) return InjectedFault("stat " + path.string());
  return inner_.Stat(path);
}

Status FaultyFileSystem::CreateDirectories(const std::filesystem::path& path) {
  if (ShouldFail(true)) return InjectedFault("mkdir " + path.string());
  return inner_.CreateDirectories(path);
}

Status FaultyFileSystem::RemoveTree(const std::filesystem::path& path) {
  if (ShouldFail(true)) return InjectedFault("remove " + path.string());
  return inner_.RemoveTree(path);
}

Result<std::vector<FolderEntry>> FaultyFileSystem::ListFolder(const std::filesystem::path& path) {
  if (ShouldFail(false)) return InjectedFault("opendir " + path.string());
  return inner_.ListFolder(path);
}

Status FaultyFileSystem::SyncFolder(const std::filesystem::path& path) {
  if (ShouldFail(true)) return InjectedFault("fsync " + path.string());
  return inner_.SyncFolder(path);
}

}  // namespace rt
