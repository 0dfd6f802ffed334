#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/assets/font.h"
#include "runtime/assets/material.h"
#include "runtime/assets/prefab.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/assets/sprite.h"
#include "runtime/core/actions.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time_zone.h"
#include "runtime/math/color.h"
#include "runtime/math/vector3.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

// Static services the scripts call directly: built-in resources, components, particles,
// materials, scene roots, a digest, a folder copy and the start of a day in UTC+8. Operations
// taking a reference need a live object (the scripts get the binding's error for a missing
// one). Main thread only.
class LuaHelper {
 public:
  // Id "quenlow_beijing_timezone", offset +8 hours, made on first use.
  static const rt::TimeZoneInfo& BeijingTimeZone();

  // The built-in resource of that kind at the path, or none; a resource already loaded is
  // handed out again while something holds it.
  static rt::Ref<rt::Sprite> LoadSprite(std::string_view spriteName);
  static rt::Ref<rt::Prefab> LoadGameObj(std::string_view path);
  static rt::Ref<rt::RuntimeAnimatorController> LoadAnimator(std::string_view path);
  static rt::Ref<rt::Font> LoadFont(std::string_view path);

  static rt::Ref<rt::SpriteRenderer> AddSpriteRenderer(rt::SceneObject& obj);
  static rt::Ref<rt::BoxCollider2D> AddBoxCollider2D(rt::SceneObject& obj);
  static rt::Ref<rt::SpriteRenderer> GetSpriteRenderer(rt::SceneObject& obj);
  static rt::Ref<rt::RectTransform> GetUIRectangle(rt::SceneObject& obj);
  static rt::Ref<rt::Canvas> GetCanvas(rt::SceneObject& obj);
  // A copy of the scene object (or a new tree from a loaded template).
  static rt::Ref<rt::SceneObject> InstantiateGameObj(const rt::Ref<rt::SceneObject>& obj);
  static rt::Ref<rt::SceneObject> InstantiateGameObj(const rt::Prefab& obj);

  // The main camera's world point, at depth 0, of the screen point where the canvas's render
  // camera (none: an overlay) sees position; zero without a main camera.
  static rt::Vector3 UIScreenToWorldPoint(const rt::Canvas& canvas, const rt::Vector3& position);

  // Turns the transform about its z axis so that its up direction points at the target.
  static void LookAt2D(rt::Transform& transform, const rt::Vector3& targetPos);

  static void SetParticleStartColor(rt::ParticleSystem& p, const rt::Color& c);
  // Every active particle system in the object and its children.
  static void ModifyParticleRate(rt::SceneObject& particleObj, float newRate);
  static void PlayParitcleInChildren(rt::SceneObject& go);

  static void SetMaterialFloat(rt::Material& mat, std::string_view filedName, float value);
  static void SetMaterialColor(rt::Material& mat, std::string_view filedName,
                               const rt::Color& color);

  // 32 upper-case hexadecimal digits.
  static std::string MD5(std::string_view str);
  // Logs an error for an object without a trail.
  static void ClearTrailRenderer(rt::SceneObject& obj);

  // Copies the files directly in from to to (both below the persistent data folder), creating
  // to; with isCut each source file is deleted once its copy is complete. A folder name that
  // is not a plain relative name, or leaves the data folder, is refused with a log line.
  static void CopyFolder(std::string_view from, std::string_view to, bool isCut);

  // The first root object of that loaded scene with that exact name / tag, or none.
  static rt::Ref<rt::SceneObject> GetSceneRootObjectByName(std::string_view sceneName,
                                                           std::string_view objectName);
  static rt::Ref<rt::SceneObject> GetSceneRootObjectByTag(std::string_view sceneName,
                                                          std::string_view objectTag);

  // The Unix time of 00:00:00 in UTC+8 of the UTC+8 day the instant falls on.
  static std::int64_t GetBeijingDayStartTsFromUnixTimeSeconds(std::int64_t unixTs);

  // A tween of a number from value to endValue over duration seconds with the default ease;
  // updateCallback (when given) gets the number after every step, finishCallback (when given)
  // runs on completion.
  static std::shared_ptr<rt::Tween> FloatSmooth(float value, float endValue, float duration,
                                                ACTION_FLOAT updateCallback,
                                                ACTION finishCallback);

  // Whether the engine object is missing or destroyed.
  static bool IsNull(const rt::Ref<rt::Object>& o) { return !o; }

  LuaHelper() = delete;
};

}  // namespace Quillory
