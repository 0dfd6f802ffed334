#include "ui/tween_extension.h"

#include <string>

#include "runtime/core/camera.h"
#include "runtime/core/debug_log.h"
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

void Show(const rt::Ref<rt::Image>& image, const rt::Ref<rt::Transform>& scaled,
          const rt::Vector3& oScale, bool instant, const Look& look) {
  const rt::Vector3 scale = oScale * look.scale;
  if (instant) {
    image->SetColor(look.color);
    scaled->SetLocalScale(scale);
    return;
  }
  rt::GraphicTweens::ColorTo(image, look.color, look.seconds)->SetEase(rt::Ease::InSine);
  rt::TransformTweens::Scale(scaled, scale, look.seconds);
}

void ShowOnObject(const rt::Ref<rt::SceneObject>& target, const rt::Vector3& oScale,
                  bool instant, const Look& look) {
  if (!target) return;
  rt::Ref<rt::Image> image = target->GetComponent<rt::Image>();
  if (!image) image = target->GetComponentInChildren<rt::Image>();
  if (!image) {
    rt::Debug::LogError(target->name() + "身上找不到Image组件");
    return;
  }
  Show(image, target->transform(), oScale, instant, look);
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
  ShowOnObject(target, oScale, instant, kPressed);
}

void TweenExtension::ScreenPlayNormalSceneObject(const rt::Ref<rt::SceneObject>& target,
                                                 const rt::Vector3& oScale, bool instant) {
  ShowOnObject(target, oScale, instant, kReleased);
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
