/*
 * Builds the tweens that move, scale, recolour and fade scene objects, UI elements and materials.
 * Most methods check their target, have the tween library build the tween, set its ease or delay,
 * and attach the completion callback through WithCallback. A missing target gives null, usually
 * without running the callback. DoFade and DoColor instead search for something that can be drawn
 * and use the first match. Some methods first kill the tweens already on their target while others
 * let them run on, so two calls on one target can overlap.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/core/transform.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/renderer.h"
#include "runtime/tween/graphic_tweens.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_on.h"
#include "runtime/tween/tweens.h"
#include "ui/game_util.h"
#include "ui/vector_helpers.h"

namespace Quillory {
namespace {

using rt::Tweens;
using TweenPtr = GameUtil::TweenPtr;

// These names must match the shader's property names exactly, including the underscore.
constexpr const char* kMainColor = "_Color";
constexpr const char* kTintColor = "_TintColor";
constexpr const char* kSkinnedAlpha = "Alpha";

// Passes a null tween through, so callers can wrap a builder's result without checking it. The
// callback is then dropped, not run.
TweenPtr WithCallback(TweenPtr tween, ACTION cb) {
  if (tween && cb) tween->OnComplete(std::move(cb));
  return tween;
}

// The scene object obj is, or the one of the component obj is; none for anything else.
rt::Ref<rt::SceneObject> SceneObjectOf(const rt::Ref<rt::Object>& obj) {
  // A dynamic_cast of null gives null, so an empty reference falls through to the last return.
  if (auto* go = dynamic_cast<rt::SceneObject*>(obj.get())) return rt::Ref<rt::SceneObject>(go);
  if (auto* component = dynamic_cast<rt::Component*>(obj.get())) return component->gameObject();
  return nullptr;
}

// Null if obj is empty or of another type, which lets callers test the type and get the typed
// reference in one if.
template <class T>
rt::Ref<T> As(const rt::Ref<rt::Object>& obj) {
  return rt::Ref<T>(dynamic_cast<T*>(obj.get()));
}

// The alpha of a skeleton's graphic colour from its value at start to end.
TweenPtr FadeSkeletonGraphic(const rt::Ref<rt::SkeletonGraphic>& graphic, float end,
                             float duration) {
  rt::SkeletonGraphic* raw = graphic.get();
  auto tween = Tweens::To<float>([raw] { return raw->color().a; },
                                 [raw](const float& a) {
                                   // The colour is read again at each step and only its alpha
                                   // replaced, so a change to red, green or blue made during the
                                   // fade survives.
                                   rt::Color c = raw->color();
                                   c.a = a;
                                   raw->SetColor(c);
                                 },
                                 end, duration);
  tween->SetTarget(graphic);
  return tween;
}

// A number from the skeleton's alpha now to end, each step the skeleton's alpha; stops
// silently with the component. None for a component without skeleton data.
TweenPtr FadeSkeleton(const rt::Ref<rt::SkeletonAnimation>& spine, float end, float duration) {
  // Both lambdas hold a share of the skeleton, so it stays valid for as long as the tween keeps
  // them. The target is the component, which is what KillTween has to be given.
  std::shared_ptr<rt::Skeleton> skeleton = spine->sharedSkeleton();
  if (!skeleton) return nullptr;
  auto tween = Tweens::To<float>([skeleton] { return skeleton->a(); },
                                 [skeleton](const float& a) { skeleton->SetA(a); }, end, duration);
  tween->SetTarget(spine);
  return tween;
}

// The fade of a UI graphic given as a component or found on an object, or none.
TweenPtr FadeGraphic(const rt::Ref<rt::Object>& obj, float end, float duration) {
  if (auto graphic = As<rt::SkeletonGraphic>(obj))
    return FadeSkeletonGraphic(graphic, end, duration);
  if (auto image = As<rt::Image>(obj)) return rt::GraphicTweens::Fade(image, end, duration);
  if (auto raw = As<rt::RawImage>(obj)) return rt::GraphicTweens::Fade(raw, end, duration);
  if (auto text = As<rt::Text>(obj)) return rt::GraphicTweens::Fade(text, end, duration);
  return nullptr;
}

// The same order as FadeGraphic, but looking at the components on the object itself, not its
// children. An object with both an image and a text fades just the image.
TweenPtr FadeGraphicOn(const rt::SceneObject& go, float end, float duration) {
  if (auto graphic = go.GetComponent<rt::SkeletonGraphic>())
    return FadeSkeletonGraphic(graphic, end, duration);
  if (auto image = go.GetComponent<rt::Image>())
    return rt::GraphicTweens::Fade(image, end, duration);
  if (auto raw = go.GetComponent<rt::RawImage>())
    return rt::GraphicTweens::Fade(raw, end, duration);
  if (auto text = go.GetComponent<rt::Text>()) return rt::GraphicTweens::Fade(text, end, duration);
  return nullptr;
}

// The fade of a renderer given as a component, through its own material: "_Color"'s alpha, or
// "_TintColor"'s alpha over the colour read now. A material with neither is left in
// `remembered` for the material rung.
TweenPtr FadeOwnMaterial(rt::Renderer& renderer, float end, float duration,
                         rt::Ref<rt::Material>& remembered) {
  rt::Ref<rt::Material> material = renderer.material();
  if (!material) return nullptr;
  // "_Color" wins when the material has both properties.
  if (material->HasProperty(kMainColor))
    return rt::GraphicTweens::Fade(material, end, kMainColor, duration);
  if (material->HasProperty(kTintColor)) {
    // The tint is read once and written back with each new alpha, so a change another piece of
    // code makes to its red, green or blue during the fade is overwritten.
    const rt::Color tint = material->GetColor(kTintColor);
    return rt::tween_detail::TweenOn<float>(
        material, end, duration, [](rt::Material& m) { return m.GetColor(kTintColor).a; },
        [tint](rt::Material& m, const float& alpha) {
          m.SetColor(kTintColor, rt::Color(tint.r, tint.g, tint.b, alpha));
        });
  }
  remembered = material;
  return nullptr;
}

// The fade of what an object draws with when it has no UI piece or sprite: its renderer's own
// material's "_Color", else the "Alpha" colour of the first active skinned mesh renderer below.
TweenPtr FadeRendererOn(const rt::SceneObject& go, float end, float duration) {
  if (auto renderer = go.GetComponent<rt::Renderer>()) {
    rt::Ref<rt::Material> material = renderer->material();
    // Once the object has a renderer of its own the search ends here, even if that renderer has no
    // material and the result is null. Skinned meshes below are then not considered.
    return material ? rt::GraphicTweens::Fade(material, end, kMainColor, duration) : nullptr;
  }
  if (auto skinned = go.GetComponentInChildren<rt::SkinnedMeshRenderer>()) {
    rt::Ref<rt::Material> material = skinned->material();
    return material ? rt::GraphicTweens::Fade(material, end, kSkinnedAlpha, duration) : nullptr;
  }
  return nullptr;
}

// Applies ease and loop count and starts the tween. The tween must not be null, so callers check
// their target first.
void Loop(const TweenPtr& tween, rt::Ease ease, int loop, rt::LoopType loopType) {
  tween->SetEase(ease).SetLoops(loop, loopType).Play();
}

}  // namespace

// Recolours the first thing found at or below target: a skeleton, then a sprite, then a renderer
// with a material. Later candidates keep their colour, so an object with several sprites changes
// just one of them. Null means that nothing suitable was found.
TweenPtr GameUtil::DoColor(const rt::Ref<rt::SceneObject>& target, const rt::Color& endValue,
                           float duration) {
  if (!target) return nullptr;
  if (auto spine = target->GetComponentInChildren<rt::SkeletonAnimation>()) {
    // A skeleton component whose data isn't there yet doesn't end the search; sprites and
    // renderers are tried next.
    if (std::shared_ptr<rt::Skeleton> skeleton = spine->sharedSkeleton()) {
      const rt::Color start = skeleton->color();
      // The getter returns the colour captured now, so the tween starts from the colour at the
      // time of this call, even if it begins later.
      auto tween = Tweens::To<rt::Color>([start] { return start; },
                                         [skeleton](const rt::Color& c) { skeleton->SetColor(c); },
                                         endValue, duration);
      tween->SetTarget(spine);
      return tween;
    }
  }
  if (auto sprite = target->GetComponentInChildren<rt::SpriteRenderer>())
    return rt::GraphicTweens::ColorTo(sprite, endValue, duration);
  for (const rt::Ref<rt::Renderer>& renderer : target->GetComponentsInChildren<rt::Renderer>()) {
    // The shared material is used for the test and material() is called just for the renderer that
    // will be recoloured, so those passed over aren't asked for a material of their own.
    if (renderer->sharedMaterial())
      return rt::GraphicTweens::ColorTo(renderer->material(), endValue, kMainColor, duration);
  }
  return nullptr;
}

void GameUtil::DoColor(const rt::Ref<rt::SpriteRenderer>& sp, const rt::Color& end, float duration,
                       rt::Ease ease, int loop, rt::LoopType loopType) {
  if (!sp) return;
  // An earlier tween on this sprite, such as an endless loop, would go on writing the colour
  // against the new one. As nothing is returned, stop the loop with KillTween on the same sprite.
  Tweens::Kill(sp);
  Loop(rt::GraphicTweens::ColorTo(sp, end, duration), ease, loop, loopType);
}

TweenPtr GameUtil::DoColor(const rt::Ref<rt::Material>& mat, const rt::Color& endValue,
                           float duration, ACTION cb) {
  if (!mat) return nullptr;
  // Changes the given material itself, so everything drawn with it is recoloured.
  return WithCallback(rt::GraphicTweens::ColorTo(mat, endValue, kMainColor, duration),
                      std::move(cb));
}

void GameUtil::DoMoveLocalY(const rt::Ref<rt::Transform>& trans, float end, float duration,
                            rt::Ease ease, int loop, rt::LoopType loopType) {
  if (!trans) return;
  // Killing goes by the transform, not by the axis, so other tweens targeting it stop as well.
  // Axis 1 below is y.
  Tweens::Kill(trans);
  Loop(rt::TransformTweens::LocalMoveAxis(trans, 1, end, duration), ease, loop, loopType);
}

void GameUtil::DoMoveLocalX(const rt::Ref<rt::Transform>& trans, float end, float duration,
                            rt::Ease ease, int loop, rt::LoopType loopType) {
  if (!trans) return;
  Tweens::Kill(trans);
  Loop(rt::TransformTweens::MoveAxis(trans, 0, end, duration), ease, loop, loopType);
}

// Throws an object along an arc from height 5 above from to height 0 at end; the heights of the
// two arguments are replaced. obj may be a scene object or one of its components. Anything else is
// logged, gives null, and runs cb at once with a zero vector.
TweenPtr GameUtil::DoParabolaMove(const rt::Ref<rt::Object>& obj, const rt::Vector3& from,
                                  const rt::Vector3& end, ACTION_VECTOR3 cb) {
  rt::Ref<rt::SceneObject> moved = SceneObjectOf(obj);
  if (!moved) {
    rt::Debug::LogError("DoParabolaMove: obj must be a scene object or a component");
    if (cb) cb(rt::Vector3::zero());
    return nullptr;
  }
  const rt::Vector3 start = Vector3Extensions::Flat(from, 5.0f);
  const rt::Vector3 land = Vector3Extensions::Flat(end, 0.0f);
  // Covers 25 units per second but takes at least half a second. A level distance of 50 with the
  // drop of 5 is about 50.25 units, or 2.01 seconds; a level distance of 5 would take 0.28 and is
  // raised to 0.5.
  const float duration = std::max(rt::Vector3::Distance(start, land) / 25.0f, 0.5f);
  const rt::Vector3 gravity{0.0f, -25.0f, 0.0f};
  // Solved so that the path reaches land at t = 1, where t is the share of the flight and not
  // seconds. Vertically that is -5 + 12.5 = 7.5: the height starts at 5, peaks at 6.125 when t is
  // 0.3, and ends at 5 + 7.5 - 12.5 = 0.
  const rt::Vector3 speed = (land - start) - 0.5f * gravity;
  // A weak reference, so the tween doesn't keep the transform alive; the setter checks it before
  // each move.
  rt::Ref<rt::Transform> transform = moved->transform().Weak();
  auto tween = Tweens::To<float>([] { return 0.0f; },
                                 [transform, start, speed, gravity](const float& t) {
                                   if (rt::Transform* at = transform.get())
                                     at->SetPosition(start + speed * t + 0.5f * gravity * (t * t));
                                 },
                                 1.0f, duration);
  // The curve is already in the formula, so t has to run evenly; another ease would distort the
  // fall.
  tween->SetEase(rt::Ease::Linear).Guard(moved);
  if (cb) tween->OnComplete([cb, gravity, speed, duration] { cb(gravity * duration + speed); });
  return tween;
}

TweenPtr GameUtil::ImageDoFade(const rt::Ref<rt::Image>& img, float end, float duration) {
  if (!img) return nullptr;
  // Stops an earlier fade on the image, which would otherwise write the same alpha, and other
  // tweens targeting it along with it.
  Tweens::Kill(img);
  auto tween = rt::GraphicTweens::Fade(img, end, duration);
  tween->Play();
  return tween;
}

TweenPtr GameUtil::DoSpriteFade(const rt::Ref<rt::SpriteRenderer>& sprite, float end,
                                float duration) {
  if (!sprite) return nullptr;
  // Replaces whatever tween runs on the sprite. DoSpriteRendererFade doesn't, so use this one to
  // interrupt a running fade.
  Tweens::Kill(sprite);
  return rt::GraphicTweens::Fade(sprite, end, duration);
}

TweenPtr GameUtil::DoCanvasGroupFade(const rt::Ref<rt::CanvasGroup>& cg, float end,
                                     float duration) {
  if (!cg) return nullptr;
  return rt::GraphicTweens::Fade(cg, end, duration);
}

TweenPtr GameUtil::DoFadeCanvasGroup(const rt::Ref<rt::SceneObject>& go, float endValue,
                                     float duration, ACTION cb) {
  if (!go) return nullptr;
  auto group = go->GetComponent<rt::CanvasGroup>();
  // A missing group isn't added here, unlike in DoFade for UI objects. The caller gets null and cb
  // doesn't run, so don't rely on cb for cleanup without checking the result.
  if (!group) return nullptr;
  return WithCallback(rt::GraphicTweens::Fade(group, endValue, duration), std::move(cb));
}

TweenPtr GameUtil::DoSpriteRendererFade(const rt::Ref<rt::SpriteRenderer>& renderer, float end,
                                        float duaration, ACTION finishCallback) {
  if (!renderer) return nullptr;
  return WithCallback(rt::GraphicTweens::Fade(renderer, end, duaration), std::move(finishCallback));
}

TweenPtr GameUtil::DoMaterialFade(const rt::Ref<rt::Material>& mat, float endVlaue, float duaration,
                                  ACTION finishCallback) {
  if (!mat) return nullptr;
  // Fades the material passed in, so every renderer sharing it fades too.
  return WithCallback(rt::GraphicTweens::Fade(mat, endVlaue, kMainColor, duaration),
                      std::move(finishCallback));
}

// Fades whatever obj turns out to be, trying the most specific match first. A component is tried
// by its own type; if that gives no tween, the search goes on with its scene object. A scene
// object starts at that second stage, and a material skips to the end. Null with a logged error
// means that no stage matched.
TweenPtr GameUtil::DoFade(const rt::Ref<rt::Object>& obj, float end, float duration) {
  if (!obj) return nullptr;
  rt::Ref<rt::SceneObject> go;
  rt::Ref<rt::Material> remembered;
  if (dynamic_cast<rt::Component*>(obj.get())) {
    // The component that was passed takes precedence over its neighbours: given a text on an
    // object that also has an image, the text fades.
    if (TweenPtr tween = FadeGraphic(obj, end, duration)) return tween;
    if (auto sprite = As<rt::SpriteRenderer>(obj))
      return rt::GraphicTweens::Fade(sprite, end, duration);
    if (auto group = As<rt::CanvasGroup>(obj)) return rt::GraphicTweens::Fade(group, end, duration);
    if (auto spine = As<rt::SkeletonAnimation>(obj)) {
      // A skeleton without data gives no tween, and the search carries on instead of failing.
      if (TweenPtr tween = FadeSkeleton(spine, end, duration)) return tween;
    }
    if (auto* renderer = dynamic_cast<rt::Renderer*>(obj.get())) {
      if (TweenPtr tween = FadeOwnMaterial(*renderer, end, duration, remembered)) return tween;
    }
    // A component that draws nothing itself, such as a script beside an image, is faded through
    // its object.
    go = SceneObjectOf(obj);
  } else {
    go = As<rt::SceneObject>(obj);
  }
  if (go) {
    // A canvas group comes first because its alpha covers the children as well, whereas the steps
    // below fade a single component.
    if (auto group = go->GetComponent<rt::CanvasGroup>())
      return rt::GraphicTweens::Fade(group, end, duration);
    if (TweenPtr tween = FadeGraphicOn(*go, end, duration)) return tween;
    if (auto sprite = go->GetComponent<rt::SpriteRenderer>())
      return rt::GraphicTweens::Fade(sprite, end, duration);
    if (auto spine = go->GetComponent<rt::SkeletonAnimation>()) {
      if (TweenPtr tween = FadeSkeleton(spine, end, duration)) return tween;
    }
    // A UI object with nothing to draw of its own, such as a panel that just holds children, gets
    // a canvas group so that they fade together. The group stays on the object, and the next call
    // finds it in the first step. This comes after the graphic checks, or an image would gain a
    // group it doesn't need.
    if (go->GetComponent<rt::RectTransform>())
      return rt::GraphicTweens::Fade(go->AddComponent<rt::CanvasGroup>(), end, duration);
    if (TweenPtr tween = FadeRendererOn(*go, end, duration)) return tween;
  }
  // A material has no scene object, so the steps above were skipped, and it fades through
  // "_Color".
  if (auto material = As<rt::Material>(obj)) remembered = material;
  if (remembered) return rt::GraphicTweens::Fade(remembered, end, kMainColor, duration);
  rt::Debug::LogError("Graphic or Renderer or Material is required!!! " +
                      (go ? go->name() : std::string()));
  return nullptr;
}

TweenPtr GameUtil::DoLocalMoveX(const rt::Ref<rt::Transform>& trans, float end, float duration,
                                ACTION cb) {
  if (!trans) return nullptr;
  return WithCallback(rt::TransformTweens::LocalMoveAxis(trans, 0, end, duration), std::move(cb));
}

TweenPtr GameUtil::DoLocalMoveY(const rt::Ref<rt::Transform>& trans, float end, float duration,
                                ACTION cb) {
  if (!trans) return nullptr;
  return WithCallback(rt::TransformTweens::LocalMoveAxis(trans, 1, end, duration), std::move(cb));
}

TweenPtr GameUtil::DoLocalMove(const rt::Ref<rt::Transform>& trans, const rt::Vector3& endValue,
                               float duration, ACTION cb, rt::Ease ease, bool setSpeedBase) {
  if (!trans) return nullptr;
  auto tween = rt::TransformTweens::LocalMove(trans, endValue, duration);
  // When speed-based, duration is read as units per second: a move of 10 units with a duration of
  // 5 takes two seconds instead of five.
  tween->SetEase(ease).SetSpeedBased(setSpeedBase);
  return WithCallback(tween, std::move(cb));
}

TweenPtr GameUtil::DoJump(const rt::Ref<rt::Transform>& trans, const rt::Vector3& end, float power,
                          int times, float duration) {
  if (!trans) return nullptr;
  return rt::TransformTweens::Jump(trans, end, power, times, duration);
}

TweenPtr GameUtil::DoJumpAnchoredPos(const rt::Ref<rt::RectTransform>& rtf, const rt::Vector2& end,
                                     float power, int times, float duration) {
  if (!rtf) return nullptr;
  return rt::GraphicTweens::JumpAnchorPos(rtf, end, power, times, duration);
}

TweenPtr GameUtil::DoAnchorPosX(const rt::Ref<rt::RectTransform>& tf, float end, float duration,
                                ACTION cb, rt::Ease ease) {
  if (!tf) return nullptr;
  // Axis 0 is x and the method below uses axis 1 for y. Neither kills other tweens, so both can
  // run on one element at the same time.
  auto tween = rt::GraphicTweens::AnchorPosAxis(tf, 0, end, duration);
  tween->SetEase(ease);
  return WithCallback(tween, std::move(cb));
}

TweenPtr GameUtil::DoAnchorPosY(const rt::Ref<rt::RectTransform>& tf, float end, float duration,
                                ACTION cb, rt::Ease ease) {
  if (!tf) return nullptr;
  auto tween = rt::GraphicTweens::AnchorPosAxis(tf, 1, end, duration);
  tween->SetEase(ease);
  return WithCallback(tween, std::move(cb));
}

TweenPtr GameUtil::DoAnchorPos(const rt::Ref<rt::RectTransform>& tf, const rt::Vector2& end,
                               float duration, ACTION cb, rt::Ease ease) {
  if (!tf) return nullptr;
  auto tween = rt::GraphicTweens::AnchorPos(tf, end, duration);
  tween->SetEase(ease);
  return WithCallback(tween, std::move(cb));
}

TweenPtr GameUtil::DoSizeDelta(const rt::Ref<rt::RectTransform>& rtf, const rt::Vector2& to,
                               float duration, rt::Ease ease, ACTION callback) {
  if (!rtf) return nullptr;
  auto tween = rt::GraphicTweens::SizeDelta(rtf, to, duration);
  tween->SetEase(ease);
  return WithCallback(tween, std::move(callback));
}

// Takes a scene object or any of its components and scales the object's transform.
TweenPtr GameUtil::DoScale(const rt::Ref<rt::Object>& obj, const rt::Vector3& endValue,
                           float duration, ACTION cb, float delay) {
  rt::Ref<rt::SceneObject> go = SceneObjectOf(obj);
  if (!go) return nullptr;
  auto tween = rt::TransformTweens::Scale(go->transform(), endValue, duration);
  // Zero and negative delays are left out, so the tween keeps its default start. With a delay, cb
  // comes after the delay and the duration together.
  if (delay > 0.0f) tween->SetDelay(delay);
  return WithCallback(tween, std::move(cb));
}

// Animates a float property of the first renderer found at or below go, on the material that
// renderer hands out. No renderer or no material gives null; the property name itself isn't
// checked here.
TweenPtr GameUtil::DoFloat(const rt::Ref<rt::SceneObject>& go, std::string_view property, float end,
                           float duration) {
  if (!go) return nullptr;
  auto renderer = go->GetComponentInChildren<rt::Renderer>();
  if (!renderer) return nullptr;
  rt::Ref<rt::Material> material = renderer->material();
  if (!material) return nullptr;
  return rt::GraphicTweens::Float(material, end, property, duration);
}

TweenPtr GameUtil::DoLookAt(const rt::Ref<rt::Transform>& trans, const rt::Vector3& position,
                            float duration, ACTION cb) {
  if (!trans) return nullptr;
  return WithCallback(rt::TransformTweens::LookAt(trans, position, duration), std::move(cb));
}

TweenPtr GameUtil::DoLookAtCamera(const rt::Ref<rt::Transform>& trans, float duration, ACTION cb) {
  rt::Ref<rt::Camera> camera = rt::Camera::main();
  if (!trans || !camera) return nullptr;
  const rt::Vector3 c = camera->transform()->position();
  const rt::Vector3 towards = rt::Vector3(c.x, 1.6f, c.z) - trans->position();
  return WithCallback(rt::TransformTweens::LookAt(trans, towards, duration, rt::AxisConstraint::X),
                      std::move(cb));
}

TweenPtr GameUtil::DoLocalRotateZ(const rt::Ref<rt::Object>& go, float to, float duration) {
  rt::Ref<rt::SceneObject> owner = SceneObjectOf(go);
  // Null for anything that is neither a scene object nor a component, such as a material.
  if (!owner) return nullptr;
  return rt::TransformTweens::LocalRotateZ(owner->transform(), to, duration);
}

TweenPtr GameUtil::DoFill(const rt::Ref<rt::Image>& image, float to, float duration,
                          ACTION onUpdate, ACTION onComplete) {
  if (!image) return nullptr;
  auto tween = rt::GraphicTweens::FillAmount(image, to, duration);
  // Runs as the fill progresses, for instance to keep a label in step with it; onComplete is
  // attached separately and comes at the end.
  if (onUpdate) tween->OnUpdate(std::move(onUpdate));
  return WithCallback(tween, std::move(onComplete));
}

TweenPtr GameUtil::DOValue(const rt::Ref<rt::Slider>& slider, float endValue, float duration,
                           ACTION onComplete) {
  if (!slider) {
    // Unlike most methods here, a missing slider still runs the callback, and does so before
    // returning, so a sequence waiting on it carries on.
    if (onComplete) onComplete();
    return nullptr;
  }
  auto tween = rt::tween_detail::TweenOn<float>(
      slider, endValue, duration, [](rt::Slider& s) { return s.value(); },
      [](rt::Slider& s, const float& v) { s.SetValue(v); });
  return WithCallback(tween, std::move(onComplete));
}

// Give this the object the tween was aimed at. A skeleton's fade or recolouring is aimed at the
// skeleton component, not at the scene object passed to DoFade or DoColor.
void GameUtil::KillTween(const rt::Ref<rt::Object>& obj) { Tweens::Kill(obj); }

}  // namespace Quillory
