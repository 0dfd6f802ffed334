#include "engine/engine_system.h"

#include <atomic>
#include <string_view>
#include <utility>

#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/manager_factory.h"
#include "engine/task_manager.h"
#include "runtime/device/device_info.h"
#include "runtime/io/app_paths.h"

namespace Tessary {
namespace {

constexpr std::string_view kFileScheme = "file://";

std::atomic<EngineSystem*> s_ins{nullptr};

// Keeps the registered engine to the end of the process; never released.
void KeepForever(std::shared_ptr<EngineSystem> engine) {
  static auto* kept = new std::shared_ptr<EngineSystem>();
  *kept = std::move(engine);
}

std::shared_ptr<const Version> OrEmpty(std::shared_ptr<const Version> version) {
  return version ? std::move(version) : Version::Empty();
}

}  // namespace

EngineSystem::EngineSystem() { SetRelativePath(std::string()); }

EngineSystem::~EngineSystem() = default;

EngineSystem* EngineSystem::Instance() { return s_ins.load(); }

void EngineSystem::Init(const rt::Ref<rt::Behaviour>& behaviour, bool DevelopMode,
                        std::shared_ptr<const Version> requiredVersion) {
  if (s_ins.load() != nullptr) {
    Log::LogError("Repeat Init");
  } else {
    KeepForever(shared_from_this());
    s_ins.store(this);
  }
  if (!behaviour) {
    Log::LogError("Empty Behaviour");
    return;
  }
  m_behaviour = behaviour.Weak();
  m_DevelopMode = DevelopMode;
  SetRequiredVersion(std::move(requiredVersion));

  m_TaskMgr = std::make_shared<Tessary::TaskManager>(m_behaviour);
  m_TaskMgr->Init(*this);
  if (ManagerFactory* factory = ManagerFactory::Current()) {
    m_ResMgr = factory->CreateResourceManager(*this);
    m_FileMgr = factory->CreateFileManager(*this);
  }
}

void EngineSystem::SetResourceManager(std::shared_ptr<BaseResourceManager> manager) {
  m_ResMgr = std::move(manager);
}

void EngineSystem::SetRequiredVersion(std::shared_ptr<const Version> version) {
  m_RequiredVersion = OrEmpty(std::move(version));
}

void EngineSystem::SetAppBundleVersion(std::shared_ptr<const Version> version) {
  m_AppBundleVersion = OrEmpty(std::move(version));
}

void EngineSystem::SetDynamicUpdatedVersion(std::shared_ptr<const Version> version) {
  m_DynamicUpdatedVersion = OrEmpty(std::move(version));
}

void EngineSystem::SetRelativePath(std::optional<std::string> value) {
  if (!value) return;
  m_ReletivePath = std::move(*value);
  DeriveFolders();
}

void EngineSystem::DeriveFolders() {
  const rt::AppPaths paths = rt::AppPaths::Current();
  const std::string streaming = paths.StreamingAssetsFolder().string();
  const std::string persistent = paths.persistent_data_folder.string();
  // On Android the engine reports the streaming-assets folder as a URL already: the runtime's
  // form of it is "file://" followed by the folder. Elsewhere the folder is a path and is joined
  // to the scheme.
  if (rt::DeviceInfo::Facts().platform == rt::RuntimePlatform::Android) {
    m_StreamAssetsUrl = FileUtil::PathCombine(std::string(kFileScheme) + streaming, m_ReletivePath);
  } else {
    m_StreamAssetsUrl =
        FileUtil::PathCombine(FileUtil::PathCombine(kFileScheme, streaming), m_ReletivePath);
  }
  m_PersisDataUrl =
      FileUtil::PathCombine(FileUtil::PathCombine(kFileScheme, persistent), m_ReletivePath);
  m_PersisDataPath = FileUtil::PathCombine(persistent, m_ReletivePath);
}

std::string EngineSystem::GetFullPath(const std::string& id) const {
  return FileUtil::PathCombine(FileUtil::PathCombine("Assets", m_ReletivePath), id);
}

bool EngineSystem::IsDynValidate() const { return *m_DynamicUpdatedVersion >= *m_AppBundleVersion; }

void EngineSystem::AddPersistObject(const rt::Ref<rt::SceneObject>& obj) {
  if (!obj) return;
  if (!m_PersisObjects.insert(obj->GetInstanceID()).second) return;
  rt::Object::DontDestroyOnLoad(obj);
}

EngineSystem::PlatformSetup EngineSystem::ChoosePlatform(rt::RuntimePlatform running) {
  switch (running) {
    case rt::RuntimePlatform::Editor:
      return {true, "StandaloneWindows64", "WendMoor"};
    case rt::RuntimePlatform::Android:
      return {false, "Android", "Android"};
    case rt::RuntimePlatform::IOS:
      return {false, "iOS", "iOS"};
    case rt::RuntimePlatform::WindowsPlayer:
      return {false, "StandaloneWindows64", "StandaloneWindows64"};
    case rt::RuntimePlatform::Other:
      break;
  }
  return {false, "Unknow", "Android"};
}

}  // namespace Tessary
