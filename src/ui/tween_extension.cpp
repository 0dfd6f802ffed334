#include "ui/tween_extension.h"

#include <string>

#include "runtime/core/camera.h"
#include "runtime/core/debug_log.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "runtime/tween/graphic_tweens.h"
#include "runtime/tween/path_tween.h"
#include "runtime/tween/transform_tweens.h"

namespace Tessary {
namespace {

struct Look {
  rt::Color color;
  float scale;
  float seconds;
};
constexpr Look kPressed{{126.0f / 255.0f, 126.0f / 255.0f, 126.0f / 255.0f, 1.0f}, 0.8f, 0.35f};
constexpr Look kReleased{{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0.25f};

std::shared_ptr<rt::Tween> ColorTo(const rt::Ref<rt::Image>& image, const rt::Color& color,
                                   float seconds) {
  return rt::GraphicTweens::ColorTo(image, color, seconds);
}

std::shared_ptr<rt::Tween> ColorTo(const rt::Ref<rt::SkeletonGraphic>& graphic,
                                   const rt::Color& color, float seconds) {
  rt::SkeletonGraphic* raw = graphic.get();
  auto tween = rt::Tweens::To<rt::Color>([raw] { return raw->color(); },
                                         [raw](const rt::Color& c) { raw->SetColor(c); }, color,
                                         seconds);
  tween->SetTarget(graphic);
  return tween;
}

template <class G>
void Show(const rt::Ref<G>& graphic, const rt::Ref<rt::Transform>& scaled,
          const rt::Vector3& oScale, bool instant, const Look& look) {
  const rt::Vector3 scale = oScale * look.scale;
  if (instant) {
    graphic->SetColor(look.color);
    scaled->SetLocalScale(scale);
    return;
  }
  ColorTo(graphic, look.color, look.seconds)->SetEase(rt::Ease::InSine);
  rt::TransformTweens::Scale(scaled, scale, look.seconds);
}

// The graphic on target, else on its first active descendant with one; an error naming the
// component kind when there is none.
template <class G>
void ShowOnObject(const rt::Ref<rt::SceneObject>& target, const rt::Vector3& oScale,
                  bool instant, const Look& look, const char* kind) {
  if (!target) return;
  rt::Ref<G> graphic = target->GetComponent<G>();
  if (!graphic) graphic = target->GetComponentInChildren<G>();
  if (!graphic) {
    rt::Debug::LogError(target->name() + "身上找不到" + kind + "组件");
    return;
  }
  Show(graphic, target->transform(), oScale, instant, look);
}

}  // namespace

void TweenExtension::ScreenPlayGrey(const rt::Ref<rt::Image>& target, const rt::Vector3& oScale,
                                    bool instant) {
  if (target) Show(target, target->transform(), oScale, instant, kPressed);
}

void TweenExtension::ScreenPlayNormal(const rt::Ref<rt::Image>& target,
                                      const rt::Vector3& oScale, bool instant) {
  if (target) Show(target, target->transform(), oScale, instant, kReleased);
}

void TweenExtension::ScreenPlayGreySceneObject(const rt::Ref<rt::SceneObject>& target,
                                               const rt::Vector3& oScale, bool instant) {
  ShowOnObject<rt::Image>(target, oScale, instant, kPressed, "Image");
}

void TweenExtension::ScreenPlayNormalSceneObject(const rt::Ref<rt::SceneObject>& target,
                                                 const rt::Vector3& oScale, bool instant) {
  ShowOnObject<rt::Image>(target, oScale, instant, kReleased, "Image");
}

void TweenExtension::ScreenPlayGreySkeleton(const rt::Ref<rt::SceneObject>& target,
                                            const rt::Vector3& oScale, bool instant) {
  ShowOnObject<rt::SkeletonGraphic>(target, oScale, instant, kPressed, "SkeletonGraphic");
}

void TweenExtension::ScreenPlayNormalSkeleton(const rt::Ref<rt::SceneObject>& target,
                                              const rt::Vector3& oScale, bool instant) {
  ShowOnObject<rt::SkeletonGraphic>(target, oScale, instant, kReleased, "SkeletonGraphic");
}

void TweenExtension::FadeIn(const rt::Ref<rt::SceneObject>& target) {
  if (!target) return;
  rt::Ref<rt::Transform> transform = target->transform();
  auto sequence = rt::Tweens::MakeSequence();
  auto in = rt::TransformTweens::BlendableMoveBy(transform, {300.0f, 0.0f, 0.0f}, 1.0f);
  in->SetEase(rt::Ease::Linear);
  sequence->Append(in).AppendInterval(3.0f);
  sequence->Append(rt::TransformTweens::BlendableMoveBy(transform, {-300.0f, 0.0f, 0.0f}, 1.0f));
  sequence->SetTarget(transform);
}

void TweenExtension::DoMove(const rt::Ref<rt::Transform>& trans, const rt::Vector3& end,
                            ACTION complete_callback) {
  if (!trans) return;
  rt::Tweens::Kill(trans);
  auto path = rt::PathTween::Start(trans, {end}, 15.0f, rt::PathType::Linear, 10);
  path->SetLookAhead(0.01f).SetEase(rt::Ease::Linear);
  path->AddOnComplete(std::move(complete_callback));
}

void TweenExtension::DoShakeCamera(float duration, float strength, int vibrato, float randomness,
                                   bool fadeOut, ACTION complete_callback) {
  rt::Ref<rt::Camera> camera = rt::Camera::main();
  if (!camera) {
    if (complete_callback) complete_callback();
    return;
  }
  if (rt::Ref<rt::Transform> child = camera->transform()->Find("SceneCamera")) {
    if (auto sceneCamera = child->gameObject()->GetComponent<rt::Camera>()) camera = sceneCamera;
  }
  auto shake = rt::TransformTweens::ShakePosition(camera->transform(), duration, strength, vibrato,
                                                  randomness, fadeOut);
  shake->SetEase(rt::Ease::OutExpo);
  if (complete_callback) shake->OnComplete(std::move(complete_callback));
}

}  // namespace Tessary
