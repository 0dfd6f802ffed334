#include "engine/lua_helper.h"

#include <map>
#include <utility>

#include "engine/file_util.h"
#include "engine/x_debug.h"
#include "runtime/assets/builtin_resources.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/tags.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/content_name.h"
#include "runtime/io/file_system.h"
#include "runtime/io/safe_write.h"
#include "runtime/render/trail_renderer.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform_utility.h"

namespace Quillory {
namespace {

// Assets made from built-in resources, by kind and path, held weakly: a loaded asset is handed
// out again while someone holds it.
std::map<std::pair<rt::ResourceKind, std::string>, rt::Ref<rt::Object>, std::less<>>& Loaded() {
  static std::map<std::pair<rt::ResourceKind, std::string>, rt::Ref<rt::Object>, std::less<>>
      loaded;
  return loaded;
}

template <class T, class Make>
rt::Ref<T> LoadBuiltin(rt::ResourceKind kind, std::string_view path, Make make) {
  auto key = std::make_pair(kind, std::string(path));
  auto& loaded = Loaded();
  if (auto found = loaded.find(key); found != loaded.end()) {
    if (auto* asset = dynamic_cast<T*>(found->second.get())) return rt::Ref<T>(asset);
  }
  auto resource = rt::BuiltinResources::Load(path);
  if (!resource || resource->kind != kind) return {};
  rt::Ref<T> asset = make(*resource);
  if (asset) loaded[key] = asset.Weak();
  return asset;
}

rt::Ref<rt::SceneObject> FirstRoot(std::string_view sceneName,
                                   const std::function<bool(rt::SceneObject&)>& matches) {
  const rt::Scene scene = rt::SceneManager::GetSceneByName(sceneName);
  if (!scene.isLoaded()) return {};
  for (const auto& root : scene.GetRootGameObjects()) {
    if (matches(*root)) return root;
  }
  return {};
}

}  // namespace

const rt::TimeZoneInfo& LuaHelper::BeijingTimeZone() {
  static const std::shared_ptr<const rt::TimeZoneInfo> zone =
      rt::TimeZoneInfo::CreateCustomTimeZone("quenlow_beijing_timezone", 8 * 3600,
                                             "(GMT+08:00)Asia/Beijing", "Beijing");
  return *zone;
}

rt::Ref<rt::Sprite> LuaHelper::LoadSprite(std::string_view spriteName) {
  return LoadBuiltin<rt::Sprite>(
      rt::ResourceKind::Sprite, spriteName, [spriteName](const rt::BuiltinResource& resource) {
        auto texture = std::make_shared<rt::Texture2D>(1, 1, std::string(spriteName));
        if (!texture->LoadImage(resource.bytes)) {
          rt::Debug::LogError("LoadSprite: \"" + std::string(spriteName) + "\" is no PNG image");
          return rt::Ref<rt::Sprite>();
        }
        const rt::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
        return rt::Sprite::Create(rt::Ref<rt::Texture2D>(texture), whole, {0.5f, 0.5f},
                                  rt::Sprite::kDefaultPixelsPerUnit, std::string(spriteName));
      });
}

rt::Ref<rt::Prefab> LuaHelper::LoadGameObj(std::string_view path) {
  return LoadBuiltin<rt::Prefab>(
      rt::ResourceKind::Object, path, [path](const rt::BuiltinResource& resource) {
        auto prefab = rt::Prefab::FromJson(std::string(path), resource.bytes);
        if (!prefab) {
          rt::Debug::LogError(prefab.error());
          return rt::Ref<rt::Prefab>();
        }
        return rt::Ref<rt::Prefab>(prefab.value());
      });
}

rt::Ref<rt::RuntimeAnimatorController> LuaHelper::LoadAnimator(std::string_view path) {
  return LoadBuiltin<rt::RuntimeAnimatorController>(
      rt::ResourceKind::Animator, path, [path](const rt::BuiltinResource& resource) {
        return rt::Ref<rt::RuntimeAnimatorController>(
            std::make_shared<rt::RuntimeAnimatorController>(std::string(path), resource.bytes));
      });
}

rt::Ref<rt::Font> LuaHelper::LoadFont(std::string_view path) {
  return LoadBuiltin<rt::Font>(
      rt::ResourceKind::Font, path, [path](const rt::BuiltinResource& resource) {
        return rt::Ref<rt::Font>(std::make_shared<rt::Font>(std::string(path), resource.bytes));
      });
}

rt::Ref<rt::SpriteRenderer> LuaHelper::AddSpriteRenderer(rt::SceneObject& obj) {
  return obj.AddComponent<rt::SpriteRenderer>();
}

rt::Ref<rt::BoxCollider2D> LuaHelper::AddBoxCollider2D(rt::SceneObject& obj) {
  return obj.AddComponent<rt::BoxCollider2D>();
}

rt::Ref<rt::SpriteRenderer> LuaHelper::GetSpriteRenderer(rt::SceneObject& obj) {
  return obj.GetComponent<rt::SpriteRenderer>();
}

rt::Ref<rt::RectTransform> LuaHelper::GetUIRectangle(rt::SceneObject& obj) {
  return obj.GetComponent<rt::RectTransform>();
}

rt::Ref<rt::Canvas> LuaHelper::GetCanvas(rt::SceneObject& obj) {
  return obj.GetComponent<rt::Canvas>();
}

rt::Ref<rt::SceneObject> LuaHelper::InstantiateGameObj(const rt::Ref<rt::SceneObject>& obj) {
  return rt::Object::Instantiate(obj);
}

rt::Ref<rt::SceneObject> LuaHelper::InstantiateGameObj(const rt::Prefab& obj) {
  return obj.Instantiate();
}

rt::Vector3 LuaHelper::UIScreenToWorldPoint(const rt::Canvas& canvas, const rt::Vector3& position) {
  rt::Ref<rt::Camera> mainCamera = rt::Camera::main();
  if (!mainCamera) return rt::Vector3::zero();
  rt::Vector2 screen =
      rt::RectTransformUtility::WorldToScreenPoint(canvas.worldCamera().get(), position);
  return mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void LuaHelper::LookAt2D(rt::Transform& transform, const rt::Vector3& targetPos) {
  const rt::Vector3 up = transform.up();
  const rt::Vector3 toTarget = targetPos - transform.position();
  const float angle = rt::Vector3::Angle(up, toTarget);
  const float sign = rt::Vector3::Cross(up, toTarget).z < 0.0f ? -1.0f : 1.0f;
  transform.Rotate(rt::Vector3(0.0f, 0.0f, sign * angle));
}

void LuaHelper::SetParticleStartColor(rt::ParticleSystem& p, const rt::Color& c) {
  p.main().startColor = c;
}

void LuaHelper::ModifyParticleRate(rt::SceneObject& particleObj, float newRate) {
  for (const auto& system : particleObj.GetComponentsInChildren<rt::ParticleSystem>())
    system->emission().rateOverTime = newRate;
}

void LuaHelper::PlayParitcleInChildren(rt::SceneObject& go) {
  for (const auto& system : go.GetComponentsInChildren<rt::ParticleSystem>()) system->Play();
}

void LuaHelper::SetMaterialFloat(rt::Material& mat, std::string_view filedName, float value) {
  mat.SetFloat(filedName, value);
}

void LuaHelper::SetMaterialColor(rt::Material& mat, std::string_view filedName,
                                 const rt::Color& color) {
  mat.SetColor(filedName, color);
}

std::string LuaHelper::MD5(std::string_view str) { return Tessary::FileUtil::StringMD5(str); }

void LuaHelper::ClearTrailRenderer(rt::SceneObject& obj) {
  if (auto trail = obj.GetComponent<rt::TrailRenderer>()) {
    trail->Clear();
    return;
  }
  XDebug::LogError("The obj does not have TrailRenderer component:" + obj.name(),
                   XDebug::CHANNEL_COMMON, true);
}

void LuaHelper::CopyFolder(std::string_view from, std::string_view to, bool isCut) {
  const std::filesystem::path data = rt::AppPaths::Current().persistent_data_folder;
  const auto source = rt::JoinContentName(data, from);
  const auto target = rt::JoinContentName(data, to);
  if (!source || !target) {
    XDebug::LogError("CopyFolder: refused folder \"" + std::string(source ? to : from) + "\"",
                     XDebug::CHANNEL_COMMON, true);
    return;
  }
  XDebug::LogTrace(source->string());
  XDebug::LogTrace(target->string());
  rt::FileSystem& fs = rt::FileSystem::Current();
  if (rt::Status made = fs.CreateDirectories(*target); !made) {
    XDebug::LogError("CopyFolder: " + made.message(), XDebug::CHANNEL_COMMON, true);
    return;
  }
  if (!fs.IsDirectory(*source)) return;
  auto entries = fs.ListFolder(*source);
  if (!entries) {
    XDebug::LogError("CopyFolder: " + entries.error(), XDebug::CHANNEL_COMMON, true);
    return;
  }
  for (const rt::FolderEntry& entry : entries.value()) {
    if (entry.kind != rt::FileKind::File) continue;
    const std::filesystem::path file = *source / entry.name;
    auto bytes = fs.ReadFile(file);
    rt::Status copied = bytes ? rt::SafeWriteFile(*target / entry.name, bytes.value(), fs)
                              : rt::Status::Error(bytes.error());
    if (!copied) {
      XDebug::LogError("CopyFolder: " + copied.message(), XDebug::CHANNEL_COMMON, true);
      continue;
    }
    if (isCut) {
      if (rt::Status removed = fs.RemoveFile(file); !removed)
        XDebug::LogError("CopyFolder: " + removed.message(), XDebug::CHANNEL_COMMON, true);
    }
  }
}

rt::Ref<rt::SceneObject> LuaHelper::GetSceneRootObjectByName(std::string_view sceneName,
                                                             std::string_view objectName) {
  return FirstRoot(sceneName,
                   [objectName](rt::SceneObject& root) { return root.name() == objectName; });
}

rt::Ref<rt::SceneObject> LuaHelper::GetSceneRootObjectByTag(std::string_view sceneName,
                                                            std::string_view objectTag) {
  if (!rt::Tags::IsDefined(objectTag)) {
    XDebug::LogError("Tag: " + std::string(objectTag) + " is not defined.", XDebug::CHANNEL_COMMON,
                     true);
    return {};
  }
  return FirstRoot(sceneName,
                   [objectTag](rt::SceneObject& root) { return root.CompareTag(objectTag); });
}

std::int64_t LuaHelper::GetBeijingDayStartTsFromUnixTimeSeconds(std::int64_t unixTs) {
  const rt::TimeZoneInfo& zone = BeijingTimeZone();
  rt::CivilTime day = zone.FromUnixSeconds(unixTs);
  day.hour = day.minute = day.second = 0;
  return zone.ToUnixSeconds(day);
}

std::shared_ptr<rt::Tween> LuaHelper::FloatSmooth(float value, float endValue, float duration,
                                                  ACTION_FLOAT updateCallback,
                                                  ACTION finishCallback) {
  auto current = std::make_shared<float>(value);
  auto tween = rt::Tweens::To<float>([current] { return *current; },
                                     [current](const float& v) { *current = v; }, endValue,
                                     duration);
  if (updateCallback)
    tween->OnUpdate([current, update = std::move(updateCallback)] { update(*current); });
  if (finishCallback) tween->OnComplete(std::move(finishCallback));
  return tween;
}

}  // namespace Quillory
