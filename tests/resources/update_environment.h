#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/analytics_sink.h"
#include "engine/engine_config.h"
#include "engine/game_const.h"
#include "engine/manager_factory.h"
#include "engine_fixture.h"
#include "resources/content_url.h"
#include "resources/dynamic_update_processor_async.h"
#include "resources/file_manager.h"
#include "resources/load_version_task.h"
#include "runtime/io/file_system.h"

namespace test {

// Every file under the folder, as sorted "/"-separated relative paths.
inline std::vector<std::string> FilesUnder(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Passes every operation to the file system that was current when it was made, after asking
// Before, whose error fails the operation instead. Installs itself while it lives.
class HookedFileSystem : public rt::FileSystem {
 public:
  HookedFileSystem() : inner_(rt::FileSystem::Current()) { rt::FileSystem::SetCurrent(this); }
  ~HookedFileSystem() override { rt::FileSystem::SetCurrent(nullptr); }

  // Called before each operation, with its name and path; any thread.
  virtual rt::Status Before(const char* op, const std::filesystem::path& path) = 0;

  rt::Result<std::unique_ptr<rt::FileReader>> OpenRead(const std::filesystem::path& p) override {
    return inner_.OpenRead(p);
  }
  rt::Result<std::unique_ptr<rt::FileWriter>> OpenWrite(const std::filesystem::path& p,
                                                        rt::WriteMode mode) override {
    if (rt::Status status = Before("open", p); !status) return status;
    auto opened = inner_.OpenWrite(p, mode);
    if (!opened) return opened.status();
    return std::unique_ptr<rt::FileWriter>(
        std::make_unique<Writer>(*this, p, std::move(opened).value()));
  }
  rt::Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (rt::Status status = Before("rename", to); !status) return status;
    return inner_.Rename(from, to);
  }
  rt::Status RemoveFile(const std::filesystem::path& p) override {
    if (rt::Status status = Before("remove", p); !status) return status;
    return inner_.RemoveFile(p);
  }
  rt::Result<rt::FileInfo> Stat(const std::filesystem::path& p) override { return inner_.Stat(p); }
  rt::Status CreateDirectories(const std::filesystem::path& p) override {
    if (rt::Status status = Before("mkdir", p); !status) return status;
    return inner_.CreateDirectories(p);
  }
  rt::Status RemoveTree(const std::filesystem::path& p) override {
    if (rt::Status status = Before("rmtree", p); !status) return status;
    return inner_.RemoveTree(p);
  }
  rt::Result<std::vector<rt::FolderEntry>> ListFolder(const std::filesystem::path& p) override {
    return inner_.ListFolder(p);
  }
  rt::Status SyncFolder(const std::filesystem::path& p) override {
    if (rt::Status status = Before("syncdir", p); !status) return status;
    return inner_.SyncFolder(p);
  }

 private:
  class Writer : public rt::FileWriter {
   public:
    Writer(HookedFileSystem& fs, std::filesystem::path path, std::unique_ptr<rt::FileWriter> inner)
        : fs_(fs), path_(std::move(path)), inner_(std::move(inner)) {}
    rt::Status Write(std::string_view data) override {
      if (rt::Status status = fs_.Before("write", path_); !status) return status;
      return inner_->Write(data);
    }
    rt::Status Sync() override {
      if (rt::Status status = fs_.Before("sync", path_); !status) return status;
      return inner_->Sync();
    }
    rt::Status SyncData() override {
      if (rt::Status status = fs_.Before("datasync", path_); !status) return status;
      return inner_->SyncData();
    }
    rt::Status Reserve(std::uint64_t size) override {
      if (rt::Status status = fs_.Before("reserve", path_); !status) return status;
      return inner_->Reserve(size);
    }
    rt::Status Truncate(std::uint64_t size) override {
      if (rt::Status status = fs_.Before("truncate", path_); !status) return status;
      return inner_->Truncate(size);
    }
    rt::Status Close() override { return inner_->Close(); }
    std::uint64_t Position() const override { return inner_->Position(); }

   private:
    HookedFileSystem& fs_;
    std::filesystem::path path_;
    std::unique_ptr<rt::FileWriter> inner_;
  };

  rt::FileSystem& inner_;
};

// Fails every opening for writing of files with this name.
class FailingWrites : public HookedFileSystem {
 public:
  explicit FailingWrites(std::string fileName) : fileName_(std::move(fileName)) {}
  rt::Status Before(const char* op, const std::filesystem::path& path) override {
    if (std::string(op) == "open" && path.filename() == fileName_) {
      return rt::Status::Error("injected write failure of " + path.string());
    }
    return rt::Status::Ok();
  }

 private:
  std::string fileName_;
};

// The engine environment with a file manager, playing an Android device with built-in
// application version 7.1.0 and loopback http content hosts allowed; package names carry
// their content hash unless asked otherwise (the setting can change once per process).
class UpdateEnvironment : public EngineEnvironment {
 public:
  explicit UpdateEnvironment(bool hashNames = true) : hashNames_(hashNames) {}

  class Factory : public Tessary::ManagerFactory {
   public:
    std::shared_ptr<Tessary::BaseResourceManager> CreateResourceManager(
        Tessary::EngineSystem&) override {
      return nullptr;
    }
    std::shared_ptr<Tessary::FileManager> CreateFileManager(
        Tessary::EngineSystem& engine) override {
      auto manager = std::make_shared<Tessary::FileManager>();
      manager->Init(engine);
      return manager;
    }
  };

  void SetUp() override {
    Tessary::ManagerFactory::SetCurrent(std::make_shared<Factory>());
    EngineEnvironment::SetUp();
    engine->SetPlatform("Android");
    if (hashNames_) Tessary::EngineConfig::PackagesNameWithGUID.SetValue(true);
    Quillory::GameConst::s_versionApp = "7.1.0";
    Tessary::ContentUrl::SetAllowLoopbackHttp(true);
  }

 private:
  bool hashNames_;
};

// Analytics events sent while it lives, as "name=value".
class RecordedEvents {
 public:
  RecordedEvents() {
    Quillory::AnalyticsSink::Set([this](const std::string& name, const std::string& value) {
      events.push_back(name + "=" + value);
    });
  }
  ~RecordedEvents() { Quillory::AnalyticsSink::Set(nullptr); }
  std::vector<std::string> events;
};

// What one start of the content road saw.
struct StartOutcome {
  std::optional<bool> updated;  // the check's result; none when no check ran
  std::string dynamicVersion;   // the local version read at the end
  std::vector<std::string> infos;
  std::shared_ptr<Tessary::ResBundleIndices> indices;
};

// Plays start-up's content road as the launcher does: the version files, the versions set,
// the content-update check when versionUrl is not empty (the version files again after a
// success), then the file indices.
inline StartOutcome PlayStartUp(const std::string& versionUrl) {
  StartOutcome outcome;
  auto& engine = *EngineEnvironment::engine;
  const std::shared_ptr<Tessary::FileManager> files = engine.FileManager();
  const auto loadVersions = [&] {
    bool loaded = false;
    files->LoadVersionFile([&](const std::shared_ptr<rt::SystemObject>& sender) {
      auto task = std::static_pointer_cast<Tessary::LoadVersionTask>(sender);
      engine.SetAppBundleVersion(task->AppBundleVersion());
      engine.SetDynamicUpdatedVersion(task->DynamicUpdateVersion());
      engine.SetRequiredVersion(Tessary::Version::DecideCurrentLocalVersion(
          task->AppBundleVersion(), task->DynamicUpdateVersion()));
      outcome.dynamicVersion = task->DynamicUpdateVersion()->ToString();
      loaded = true;
    });
    EXPECT_TRUE(EngineEnvironment::StepUntil([&] { return loaded; }));
  };
  loadVersions();
  if (!versionUrl.empty()) {
    auto check = std::make_shared<Quillory::DynamicUpdateProcessorAsync>(
        versionUrl, engine, [&](bool success) { outcome.updated = success; },
        [&](float, const std::string& info) { outcome.infos.push_back(info); });
    check->Start();
    EXPECT_TRUE(EngineEnvironment::StepUntil([&] { return outcome.updated.has_value(); }));
    if (outcome.updated.value_or(false)) loadVersions();
  }
  bool indexed = false;
  files->LoadFileIndices([&](const std::shared_ptr<rt::SystemObject>&) { indexed = true; });
  EXPECT_TRUE(EngineEnvironment::StepUntil([&] { return indexed; }));
  outcome.indices = files->ResIndices();
  return outcome;
}

}  // namespace test
