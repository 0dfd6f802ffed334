#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/language.h"
#include "engine/resolution.h"
#include "engine/version.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/device/device_settings.h"

namespace Tessary {

class BaseResourceManager;
class FileManager;
class TaskManager;

// The one engine object of the host: owns the task, resource and file managers, holds the
// behaviour every resumable routine of the host runs on, the develop-mode flag, the content
// versions, the platform name and the folders derived from it, and the objects kept across scene
// loads. Lives in a std::shared_ptr; the first one initialised is registered as Instance and
// kept to the end of the process. Main thread only; worker threads may read the paths and
// versions while nothing sets them.
class EngineSystem : public std::enable_shared_from_this<EngineSystem> {
 public:
  // What start-up derives from the running platform.
  struct PlatformSetup {
    bool DevelopMode = false;
    std::string Platform;
    std::string RelativePath;
  };
  // The asset root inside packages and the project.
  static constexpr const char* kRelativeAssetPath = "Assets/WendMoor";

  // Derives the folders from the empty relative path.
  EngineSystem();
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;
  ~EngineSystem();

  // The registered engine system, or null before the first Init.
  static EngineSystem* Instance();

  // Registers this engine unless one already is (then logs the error "Repeat Init" and goes
  // on). Without a behaviour logs the error "Empty Behaviour" and makes no manager. Otherwise
  // stores the behaviour, the flag and the required version (none stored as Version::Empty) and
  // makes the managers in the order tasks, resources, files; the last two only through the
  // installed ManagerFactory.
  void Init(const rt::Ref<rt::Behaviour>& behaviour, bool DevelopMode,
            std::shared_ptr<const Version> requiredVersion);

  // The behaviour given to Init; resumable routines of the host start on it.
  rt::Ref<rt::Behaviour> Delay() const { return m_behaviour; }
  const std::shared_ptr<Tessary::TaskManager>& TaskManager() const { return m_TaskMgr; }
  const std::shared_ptr<BaseResourceManager>& ResourceManager() const { return m_ResMgr; }
  void SetResourceManager(std::shared_ptr<BaseResourceManager> manager);
  const std::shared_ptr<Tessary::FileManager>& FileManager() const { return m_FileMgr; }

  bool DevelopMode() const { return m_DevelopMode; }
  const std::shared_ptr<const Tessary::Language>& Language() const { return m_Language; }
  const std::shared_ptr<const Tessary::Resolution>& Resolution() const { return m_Resolution; }
  const std::string& InternetProxy() const { return m_InternetProxy; }

  // Never none: a setter given none stores Version::Empty.
  const std::shared_ptr<const Version>& RequiredVersion() const { return m_RequiredVersion; }
  void SetRequiredVersion(std::shared_ptr<const Version> version);
  const std::shared_ptr<const Version>& AppBundleVersion() const { return m_AppBundleVersion; }
  void SetAppBundleVersion(std::shared_ptr<const Version> version);
  const std::shared_ptr<const Version>& DynamicUpdatedVersion() const {
    return m_DynamicUpdatedVersion;
  }
  void SetDynamicUpdatedVersion(std::shared_ptr<const Version> version);

  const std::string& RelativePath() const { return m_ReletivePath; }
  // Stores the value and derives the folders again; none is ignored.
  void SetRelativePath(std::optional<std::string> value);
  const std::string& RelativeAssetPath() const { return m_RelativeAssetPath; }
  void SetRelativeAssetPath(std::string value) { m_RelativeAssetPath = std::move(value); }

  // The streaming-assets folder as a file URL, joined with the relative path.
  const std::string& StreamAssetsUrl() const { return m_StreamAssetsUrl; }
  // "file://" joined with the persistent data folder, joined with the relative path.
  const std::string& PersisDataUrl() const { return m_PersisDataUrl; }
  // The persistent data folder joined with the relative path.
  const std::string& PersisDataPath() const { return m_PersisDataPath; }

  bool DynamicUpdateEnabled() const { return m_DynamicUpdateEnabled; }
  void SetDynamicUpdateEnabled(bool enabled) { m_DynamicUpdateEnabled = enabled; }
  const std::string& Platform() const { return m_Platform; }
  void SetPlatform(std::string platform) { m_Platform = std::move(platform); }
  int CpuBit() const { return m_CpuBit; }
  void SetCpuBit(int bits) { m_CpuBit = bits; }

  // The script package and the text package.
  static std::string LuaBundleName() { return "bin.x"; }
  static std::string I18NName() { return "local.x"; }

  // "Assets" joined with the relative path, then with id: a project-folder path of develop mode.
  std::string GetFullPath(const std::string& id) const;
  // The dynamically updated version is at least the shipped one.
  bool IsDynValidate() const;
  // Keeps the scene object across scene loads, once per object; none is ignored.
  void AddPersistObject(const rt::Ref<rt::SceneObject>& obj);

  // Develop mode, platform name and relative path for the running platform.
  static PlatformSetup ChoosePlatform(rt::RuntimePlatform running);
  // 32 when a native pointer has 4 bytes, else 64.
  static int NativeCpuBit() { return sizeof(void*) == 4 ? 32 : 64; }

 private:
  void DeriveFolders();

  std::shared_ptr<Tessary::TaskManager> m_TaskMgr;
  std::shared_ptr<BaseResourceManager> m_ResMgr;
  std::shared_ptr<Tessary::FileManager> m_FileMgr;
  rt::Ref<rt::Behaviour> m_behaviour;
  std::shared_ptr<const Tessary::Language> m_Language = Tessary::Language::Invariant();
  std::shared_ptr<const Tessary::Resolution> m_Resolution = Tessary::Resolution::Autofit();
  std::shared_ptr<const Version> m_AppBundleVersion = Version::Empty();
  std::shared_ptr<const Version> m_DynamicUpdatedVersion = Version::Empty();
  std::shared_ptr<const Version> m_RequiredVersion = Version::Empty();
  // Instance ids of the objects already kept across scene loads.
  std::set<std::int64_t> m_PersisObjects;
  std::string m_InternetProxy;
  bool m_DevelopMode = false;
  std::string m_ReletivePath;
  std::string m_StreamAssetsUrl;
  std::string m_PersisDataUrl;
  std::string m_PersisDataPath;
  std::string m_RelativeAssetPath;
  bool m_DynamicUpdateEnabled = true;
  std::string m_Platform;
  int m_CpuBit = 0;
};

}  // namespace Tessary
