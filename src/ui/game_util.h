#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/material.h"
#include "runtime/core/actions.h"
#include "runtime/core/camera.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/bounds.h"
#include "runtime/math/color.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/render/render_texture.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

class Scheduler;

// Vector conversions and one-call transform edits for the scripts. Each setter takes the scene
// object first and does nothing when it is missing or destroyed; the single-axis forms keep the
// other two components as read just before the write.
class GameUtil {
 public:
  static rt::Vector2 ToV2(const rt::Vector3& v) { return {v.x, v.z}; }
  static rt::Vector3 ToV3(const rt::Vector2& v) { return {v.x, 0.0f, v.y}; }
  // target rotated by angle degrees about axis.
  static rt::Vector3 RotateVector(const rt::Vector3& target, const rt::Vector3& axis, float angle);
  // v rotated by the rotation of those Euler angles (z, then x, then y).
  static rt::Vector3 RotateVector3(const rt::Vector3& v, const rt::Vector3& eulerAngle);

  // Conversions between world, screen and a UI rectangle's local space. Those without a camera
  // argument see through the main camera; with no main camera, or a screen point whose ray
  // misses the rectangle's plane, they give zero. A missing rectangle gives zero too.
  //
  // worldPos as the main camera sees it, in rect's local space seen through uiCamera (none for
  // an overlay canvas): (x, y, 0).
  static rt::Vector3 WorldToUISpace(const rt::Ref<rt::RectTransform>& rect,
                                    const rt::Ref<rt::Camera>& uiCamera,
                                    const rt::Vector3& worldPos);
  static rt::Vector3 WorldToUISpace(const rt::Ref<rt::RectTransform>& rect,
                                    const rt::Vector3& worldPos);
  // A missing camera means the main camera.
  static rt::Vector2 ScreenToUISpace(const rt::Ref<rt::RectTransform>& rect,
                                     const rt::Vector2& screenPos, const rt::Ref<rt::Camera>& cam);
  // The main camera's world point at the screen point, depth 0.
  static rt::Vector3 ScreenToWorldPoint(float x, float y);
  static bool IsUIRectContainsScreenPoint(const rt::Ref<rt::RectTransform>& rect,
                                          const rt::Vector2& screenPos);
  // follower's world position becomes target's plus the offset; nothing when either is missing.
  static void FollowMe(const rt::Ref<rt::SceneObject>& target,
                       const rt::Ref<rt::SceneObject>& follower, float offsetX, float offsetY);
  // follower's world position becomes the main camera's screen point of target plus the offset,
  // for a follower on a canvas whose world units are pixels.
  static void FollowMeOnUI(const rt::Ref<rt::SceneObject>& target,
                           const rt::Ref<rt::SceneObject>& follower, float offsetX, float offsetY);

  struct Scatter {
    // None when rotCount is at or below 0.
    std::optional<std::vector<rt::Vector2>> points;
    rt::Vector2 tPos;
    rt::Vector2 end;
  };
  // floor(rotCount) points at random angles and radii (between randomRadius.x and .y) around
  // target, with target (tPos) and to (end), all in rect's local space through the main camera.
  // Reseeds the shared random generator with the whole seconds since start times a counter
  // that moves on each call.
  static Scatter RotateVectorWithRandomAngle(const rt::Vector3& target, const rt::Vector3& to,
                                             float rotCount, const rt::Ref<rt::RectTransform>& rect,
                                             const rt::Vector2& randomRadius);

  // The input blocker: a transparent full-screen catcher on the canvas "BLOCK_CANVAS" (sorting
  // layer "UI_EFFECT"), shown while any key holds it. Duration 0 releases the key; at or below
  // -1 holds it until released; any other duration holds it for that many seconds of the
  // scheduler's time, replacing the key's earlier time-out. A NaN duration is a release (with a
  // log line): its time-out would never fire. A missing key is the empty string. Time-outs need
  // the scheduler the composition root installs; without one a timed key is released at once,
  // with an error.
  static void BlockAll(float duration, std::string_view key, const std::string& traceBack);
  using SchedulerSource = std::function<rt::Ref<Scheduler>()>;
  static void SetSchedulerSource(SchedulerSource source);
  // The blocker's canvas and the keys holding it (for tests and diagnosis).
  static rt::Ref<rt::SceneObject> blockCanvas();
  static bool IsBlockKeyHeld(std::string_view key);

  // The active object of that name, or a new camera-space canvas of the main camera at plane
  // distance 1 with a default scaler and a ray caster, on that sorting layer.
  static rt::Ref<rt::SceneObject> CreateCanvas(std::string_view name,
                                               std::string_view sortingLayerName);
  // As CreateCanvas, adding the first extra texture-coordinate channel and, when asked, scaling
  // from the 1280 x 720 design (expand); the object and its descendants go on the layer "UI".
  static rt::Ref<rt::SceneObject> FindOrAddCanvas(std::string_view name,
                                                  std::string_view sortingLayer,
                                                  bool setScaleWithScreen);
  // The render mode, seen through the main camera.
  static void SetCanvasRenderMode(const rt::Ref<rt::Canvas>& canvas, rt::RenderMode mode);
  // The screen, trimmed by 3.6 % at each side when wider than 1.78 : 1; the whole screen when
  // its height is 0.
  static rt::Rect GetSafeArea();
  static float GetScreenRadio();
  static float GetScreenWidth();

  // The sum of the advances of the text's characters (code points) in its font at its size in
  // the normal style; the text's rectangle takes that width. 0 for no text; 0 with an error log,
  // the rectangle untouched, when the text has no readable font (game_util_text.cpp).
  static float FitTextContentSize(const rt::Ref<rt::Text>& text);
  // User-perceived characters (grapheme clusters) in s; 0 for none.
  static int GetLocalizationCharCount(const std::optional<std::string>& s);

  // The first active object with the tag, or none with an error log.
  static rt::Ref<rt::SceneObject> FindGOByTag(std::string_view tagName);
  // The first active object of that name in parent's hierarchy (parent first), else a new child
  // of parent. No parent: none, with an error log.
  static rt::Ref<rt::SceneObject> FindorCreateGO(const rt::Ref<rt::SceneObject>& parent,
                                                 std::string_view name);

  // Opens http, https and the app-store URLs; anything else, or a URL with control characters
  // or spaces, is refused with an error log. The log names the URL without its query.
  static void OpenUrl(std::string_view url);
  static void Vibrate();

  static void SetLocalPosition(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetPosition(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetLocalPositionZero(const rt::Ref<rt::SceneObject>& go);
  static void SetPositionZero(const rt::Ref<rt::SceneObject>& go);
  static void SetLocalPositionX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalPositionY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalPositionZ(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetPositionX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetPositionY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetPositionZ(const rt::Ref<rt::SceneObject>& go, float value);
  static void MoveLocalPositionX(const rt::Ref<rt::SceneObject>& go, float delta);
  static void SetLocalRotation(const rt::Ref<rt::SceneObject>& go, float x, float y, float z,
                               float w);
  static void SetRotation(const rt::Ref<rt::SceneObject>& go, float x, float y, float z, float w);
  static void SetEulerAngles(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetLocalEulerAnglesZero(const rt::Ref<rt::SceneObject>& go);
  static void SetLocalEulerAnglesX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalEulerAnglesY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalEulerAnglesZ(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalEulerAnglesX_Add(const rt::Ref<rt::SceneObject>& go, float xAdd);
  static void SetLocalEulerAnglesY_Add(const rt::Ref<rt::SceneObject>& go, float yAdd);
  // go may be a scene object or any component (its scene object is used).
  static void SetLocalEulerAnglesZ_Add(const rt::Ref<rt::Object>& go, float zAdd);
  static void SetEulerAnglesX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetEulerAnglesY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetEulerAnglesZ(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetEulerAnglesX_Add(const rt::Ref<rt::SceneObject>& go, float amount);
  static void SetEulerAnglesY_Add(const rt::Ref<rt::SceneObject>& go, float amount);
  static void SetEulerAnglesZ_Add(const rt::Ref<rt::SceneObject>& go, float amount);
  static void SetLocalScale(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetLocalScaleOne(const rt::Ref<rt::SceneObject>& go);
  static void SetLocalScaleX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalScaleY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalScaleZ(const rt::Ref<rt::SceneObject>& go, float value);
  // go's own layer (not its descendants') becomes the layer of that name; an unknown name is
  // logged and changes nothing.
  static void ModifySceneObjectLayer(const rt::Ref<rt::SceneObject>& go,
                                     std::string_view layerName);

  // Render state (game_util_render.cpp). None of these raise an error to the scripts.
  //
  // The material's shader becomes the one found under shaderName, unless it already has that
  // name; a missing shader or another failure is logged on "[com]:" as "{shaderName}:{error}".
  static void SetShader(const rt::Ref<rt::Material>& mat, std::string_view shaderName);
  // The first UI skeleton graphic on go or its active descendants gets a copy of its current
  // material with the shader found under shaderName, made anew on every call and owned by the
  // graphic (the copy it owned before is destroyed). A missing shader is logged and changes
  // nothing.
  static void UpdateMaterialShader(const rt::Ref<rt::SceneObject>& go,
                                   std::string_view shaderName);
  // Every particle system's object on go or below it, inactive ones included, is activated or
  // deactivated.
  static void SetParticleSystemVisible(const rt::Ref<rt::SceneObject>& go, bool visible);
  // Every sprite renderer on root or its active descendants gets the interaction.
  static void SetAllChildrenSpriteMaskInteraction(const rt::Ref<rt::SceneObject>& root,
                                                  rt::SpriteMaskInteraction interaction);
  // The animator on go itself, when there is one, stops updating transforms while off-screen.
  static void ResetCullMode(const rt::Ref<rt::SceneObject>& go);
  // A temporary render texture of width x height with a 24-bit depth buffer; a size the pool
  // refuses is logged and gives none.
  static rt::Ref<rt::RenderTexture> CreateUIRenderTexture(int width, int height);
  // A render texture goes back to the temporary pool; anything else is ignored.
  static void RecycleUIRenderTexture(const rt::Ref<rt::Object>& obj);

  // One-call tweens (game_util_tweens.cpp). A callback given is the tween's completion handler,
  // run once when it completes, never when it is killed. "Kills first" forms kill every tween
  // targeting the same object, without completing them, before starting their own.
  using TweenPtr = std::shared_ptr<rt::Tween>;
  // The first sprite renderer on target or its active descendants; none when there is none.
  static TweenPtr DoColor(const rt::Ref<rt::SceneObject>& target, const rt::Color& endValue,
                          float duration);
  // Kills first.
  static void DoColor(const rt::Ref<rt::SpriteRenderer>& sp, const rt::Color& end,
                      float duration, rt::Ease ease, int loop, rt::LoopType loopType);
  // The material's "_Color".
  static TweenPtr DoColor(const rt::Ref<rt::Material>& mat, const rt::Color& endValue,
                          float duration, ACTION cb);
  // Kills first; local y.
  static void DoMoveLocalY(const rt::Ref<rt::Transform>& trans, float end, float duration,
                           rt::Ease ease, int loop, rt::LoopType loopType);
  // Kills first; the world x, not the local one.
  static void DoMoveLocalX(const rt::Ref<rt::Transform>& trans, float end, float duration,
                           rt::Ease ease, int loop, rt::LoopType loopType);
  // Throws the scene object (or the component's object) in an arc from Flat(from, 5) to
  // Flat(end, 0) in at least 0.5 s; cb gets the velocity at the landing. Anything else logs an
  // error, gives cb the zero vector and returns none.
  static TweenPtr DoParabolaMove(const rt::Ref<rt::Object>& obj, const rt::Vector3& from,
                                 const rt::Vector3& end, ACTION_VECTOR3 cb);
  // Kills first.
  static TweenPtr ImageDoFade(const rt::Ref<rt::Image>& img, float end, float duration);
  // Kills first.
  static TweenPtr DoSpriteFade(const rt::Ref<rt::SpriteRenderer>& sprite, float end,
                               float duration);
  static TweenPtr DoCanvasGroupFade(const rt::Ref<rt::CanvasGroup>& cg, float end,
                                    float duration);
  // The canvas group on go itself; none when it has none.
  static TweenPtr DoFadeCanvasGroup(const rt::Ref<rt::SceneObject>& go, float endValue,
                                    float duration, ACTION cb);
  static TweenPtr DoSpriteRendererFade(const rt::Ref<rt::SpriteRenderer>& renderer, float end,
                                       float duaration, ACTION finishCallback);
  static TweenPtr DoMaterialFade(const rt::Ref<rt::Material>& mat, float endVlaue,
                                 float duaration, ACTION finishCallback);
  // The fade that fits obj: a UI graphic, sprite renderer or canvas group given directly, else
  // what the object (obj or the component's object) carries itself (a canvas group first; a bare
  // UI rectangle gets a new canvas group), else a material; logs an error and returns none when
  // nothing fits.
  static TweenPtr DoFade(const rt::Ref<rt::Object>& obj, float end, float duration);
  static TweenPtr DoLocalMoveX(const rt::Ref<rt::Transform>& trans, float end, float duration,
                               ACTION cb);
  static TweenPtr DoLocalMoveY(const rt::Ref<rt::Transform>& trans, float end, float duration,
                               ACTION cb);
  // With setSpeedBase, duration is a speed in units per second.
  static TweenPtr DoLocalMove(const rt::Ref<rt::Transform>& trans, const rt::Vector3& endValue,
                              float duration, ACTION cb, rt::Ease ease, bool setSpeedBase);
  static TweenPtr DoJump(const rt::Ref<rt::Transform>& trans, const rt::Vector3& end,
                         float power, int times, float duration);
  static TweenPtr DoJumpAnchoredPos(const rt::Ref<rt::RectTransform>& rtf,
                                    const rt::Vector2& end, float power, int times,
                                    float duration);
  static TweenPtr DoAnchorPosX(const rt::Ref<rt::RectTransform>& tf, float end, float duration,
                               ACTION cb, rt::Ease ease);
  static TweenPtr DoAnchorPosY(const rt::Ref<rt::RectTransform>& tf, float end, float duration,
                               ACTION cb, rt::Ease ease);
  static TweenPtr DoAnchorPos(const rt::Ref<rt::RectTransform>& tf, const rt::Vector2& end,
                              float duration, ACTION cb, rt::Ease ease);
  // None for a missing rectangle.
  static TweenPtr DoSizeDelta(const rt::Ref<rt::RectTransform>& rtf, const rt::Vector2& to,
                              float duration, rt::Ease ease, ACTION callback);
  // obj is a scene object, a transform or another component (its object's transform is used);
  // none for anything else. A delay above 0 waits that long first.
  static TweenPtr DoScale(const rt::Ref<rt::Object>& obj, const rt::Vector3& endValue,
                          float duration, ACTION cb, float delay);
  // The float property of the own material of the first active renderer on go or below it;
  // none without a renderer.
  static TweenPtr DoFloat(const rt::Ref<rt::SceneObject>& go, std::string_view property,
                          float end, float duration);
  static TweenPtr DoLookAt(const rt::Ref<rt::Transform>& trans, const rt::Vector3& position,
                           float duration, ACTION cb);
  // Turns about the x axis only towards the point (c.x, 1.6, c.z) minus trans's world position,
  // c being the main camera's position; none without a transform or a main camera.
  static TweenPtr DoLookAtCamera(const rt::Ref<rt::Transform>& trans, float duration, ACTION cb);
  // The local z angle as a plain number (350 to 10 turns back through 180); go is a scene
  // object or a component, else none.
  static TweenPtr DoLocalRotateZ(const rt::Ref<rt::Object>& go, float to, float duration);
  // onUpdate after every step and onComplete at the end, each only when given.
  static TweenPtr DoFill(const rt::Ref<rt::Image>& image, float to, float duration,
                         ACTION onUpdate, ACTION onComplete);
  // The slider's value to endValue, then onComplete; without a slider, onComplete at once (when
  // given) and none. Native callers only.
  static TweenPtr DOValue(const rt::Ref<rt::Slider>& slider, float endValue, float duration,
                          ACTION onComplete);
  // Kills every tween targeting exactly obj, without completing them.
  static void KillTween(const rt::Ref<rt::Object>& obj);

  // Skeletal-animation playback (game_util_skeleton.cpp).
  using TrackEntryPtr = std::shared_ptr<rt::TrackEntry>;
  // Plays name on track 0, replacing what it played; name + "_zh" instead when the user's
  // language is "zh" and the skeleton has that animation. An unknown name, or no skeleton (or
  // one without data), throws.
  static TrackEntryPtr PlaySkeletonAnimationWithZh(const rt::Ref<rt::SkeletonAnimation>& spine,
                                                   std::string_view name, bool loop);
  static TrackEntryPtr PlaySkeletonAnimationWithZh(const rt::Ref<rt::SkeletonGraphic>& graphic,
                                                   std::string_view name, bool loop);
  // Plays name on the first world-space skeleton on go or its active descendants (culling off
  // until the entry completes), else on the first UI skeleton graphic there, enabling it; jumps
  // 999 s ahead with instantFinish, else shows the first pose now. cb(true) at every later
  // completion. No skeleton: cb(false), false. An error: logged on "[com]:", cb(true), false.
  static bool PlaySkeletonAnimation(const rt::Ref<rt::SceneObject>& go, std::string_view name,
                                    bool loop, ACTION_BOOL cb, bool instantFinish);
  // The first active and enabled clip player on go or its active descendants plays clip.
  static void PlayClipAnimation(const rt::Ref<rt::SceneObject>& go, std::string_view clip);

  // Picking (game_util_picking.cpp). The topmost UI object under the mouse pointer, or none
  // when the pointer is over no UI object or there is no event system.
  static rt::Ref<rt::SceneObject> CurrentRaycastObject();
  // Rays see the default ray-cast layers, without a limit.
  // Where the main camera's ray through the screen point first meets a collider; (-inf, -inf,
  // -inf) on a miss or without a main camera.
  static rt::Vector3 GetHitPosOnGround(const rt::Vector3& screen);
  // The same through the screen's centre pixel; zero on a miss or without a main camera.
  static rt::Vector3 GetScreenCenterPositionW();
  // Whether the view-axis ray down through pos, from 40 units above it on that axis (Flat(pos,
  // 40), or 40 above pos when pos is that high already), meets the axis-aligned union of go's
  // own box colliders. gizmos has no effect.
  static bool CastBounds(const rt::Ref<rt::SceneObject>& go, const rt::Vector3& pos, bool gizmos);
  // Whether the box meets the camera's view volume; false without a camera.
  static bool CheckInScreen(const rt::Bounds& bounds, const rt::Ref<rt::Camera>& camera);

  GameUtil() = delete;
};

}  // namespace Quillory
