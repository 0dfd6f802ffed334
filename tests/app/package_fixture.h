#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "../resources/engine_fixture.h"
#include "app/content_packer.h"
#include "engine/file_util.h"
#include "forwarding_file_system.h"
#include "resources/res_bundle_indices.h"
#include "runtime/io/file_system.h"

namespace test {

// Content packages built by the content packer from files written here, into a folder of their
// own under the streaming-assets folder, with live indices whose records point there.
class PackedContent {
 public:
  // `folder` names the output folder under the streaming-assets folder.
  explicit PackedContent(std::string folder) : folder_(std::move(folder)) {}

  // A source file, by its path under the content root.
  void Put(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = source_.path() / path;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(file, bytes, false).ok()) << path;
  }

  // Packs the source; the indices then hold every package record, located in Url().
  void Pack(bool hashInFileNames = false) {
    Quillory::PackOptions options;
    options.source = source_.path();
    options.output = Folder();
    options.hashInFileNames = hashInFileNames;
    rt::Result<Quillory::PackResult> packed = Quillory::ContentPacker::Pack(options);
    ASSERT_TRUE(packed.ok()) << packed.error();
    indices = std::make_shared<Tessary::ResBundleIndices>();
    for (const auto& record : packed.value().index.FileList()) {
      record->SetLocationPath(Url());
      records[record->FileName()] = record;
      indices->BuildBoundFileInfo(record);
    }
    indices->BuildAssetFromFile();
  }

  std::filesystem::path Folder() const { return EngineEnvironment::StreamingFolder() / folder_; }
  std::string Url() const {
    return Tessary::FileUtil::PathCombine(EngineEnvironment::engine->StreamAssetsUrl(), folder_);
  }
  // The package file as written: under its hash-bearing name when packed so.
  std::filesystem::path FileOf(const std::string& package, bool hashed = false) const {
    return Folder() / (hashed ? Quillory::ContentPacker::HashedFileName(
                                    package, records.at(package)->ContentHash())
                              : package);
  }

  std::shared_ptr<Tessary::ResBundleIndices> indices;
  std::map<std::string, std::shared_ptr<Tessary::BundleFileInfo>> records;

 private:
  std::string folder_;
  TempDir source_;
};

// A file system that, while holding, keeps every read of a package file (a name ending in ".x")
// made off the main thread waiting until it is let go: the asynchronous package loads. Counts
// the loads waiting now and the most that ever waited at once.
class HeldPackageReads : public test::ForwardingFileSystem {
 public:
  explicit HeldPackageReads(rt::FileSystem& inner) : ForwardingFileSystem(inner) {}
  ~HeldPackageReads() override { LetAllGo(); }

  void Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  // Lets one waiting load go on (or the next one to arrive).
  void LetOneGo() {
    std::lock_guard lock(mutex_);
    ++permits_;
    changed_.notify_all();
  }
  // Stops holding.
  void LetAllGo() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }
  int Waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
  }
  int MostWaiting() const {
    std::lock_guard lock(mutex_);
    return most_waiting_;
  }
  // Waits up to ten seconds for `count` loads to be waiting; true when they are.
  bool AwaitWaiting(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return waiting_ >= count; });
  }

  rt::Result<rt::FileInfo> Stat(const std::filesystem::path& path) override {
    if (path.extension() == ".x" && std::this_thread::get_id() != main_thread_) {
      std::unique_lock lock(mutex_);
      if (holding_) {
        ++waiting_;
        most_waiting_ = std::max(most_waiting_, waiting_);
        changed_.notify_all();
        changed_.wait(lock, [&] { return permits_ > 0 || !holding_; });
        if (permits_ > 0) --permits_;
        --waiting_;
      }
    }
    return inner_.Stat(path);
  }

 private:
  const std::thread::id main_thread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  int permits_ = 0;
  int waiting_ = 0;
  int most_waiting_ = 0;
};

}  // namespace test
