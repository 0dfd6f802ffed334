/*
 * Drives a skeleton component and its renderer for callers. Awake finds both and freezes the
 * skeleton; Play and SetAnimation fetch it through Animation, which also keeps the completion
 * listener on the current state, then store the callback and start the animation. A completion
 * arrives at Finished, which uses the callback up. A timed colour change runs as a coroutine that
 * counts colorFrame down.
 */
#include "ui/skeleton_animation_ctrl.h"

#include <utility>

#include "runtime/core/scene_object.h"
#include "ui/game_util.h"

namespace Quillory {
namespace {

constexpr float kColorStep = 0.1f;

}  // namespace

void SkeletonAnimationCtrl::Awake() {
  _animation = gameObject()->GetComponent<rt::SkeletonAnimation>();
  _renderer = gameObject()->GetComponent<rt::Renderer>();
  if (_animation) _animation->SetTimeScale(0.0f);
}

void SkeletonAnimationCtrl::Start() { Animation(); }

rt::Ref<rt::SkeletonAnimation> SkeletonAnimationCtrl::Animation() {
  if (!_animation || !_animation->valid()) return {};
  // Repeated on each fetch because the component may have a new state by now; for a state already
  // listened to it does nothing. The handler can hold this, as completion_ is a member and removes
  // it on destruction.
  completion_.Listen(_animation->sharedState(), [this] { Finished(); });
  return _animation;
}

void SkeletonAnimationCtrl::Finished() {
  // The member is emptied before the call, so a callback that starts another animation with its
  // own callback does not have that one wiped afterwards.
  ACTION callback = std::move(onFinished);
  onFinished = nullptr;
  if (callback) callback();
}

void SkeletonAnimationCtrl::Play(std::string_view animationName, bool loop, ACTION finished) {
  auto animation = Animation();
  // Without a usable skeleton, finished is dropped and does not run.
  if (!animation) return;
  animation->state().ClearTracks();
  // Undoes the freeze left by Awake or by SetAnimation.
  animation->SetTimeScale(1.0f);
  onFinished = std::move(finished);
  GameUtil::PlaySkeletonAnimationWithZh(animation, animationName, loop);
  // A step of zero seconds applies the first pose now rather than at the next update.
  animation->Update(0.0f);
}

void SkeletonAnimationCtrl::SetAnimation(std::string_view animationName, float time,
                                         ACTION finished) {
  auto animation = Animation();
  if (!animation) return;
  onFinished = std::move(finished);
  // The track time has to be set before the zero-length update, which poses the skeleton at that
  // time; time scale 0 then holds the pose.
  GameUtil::PlaySkeletonAnimationWithZh(animation, animationName, false)->SetTrackTime(time);
  animation->Update(0.0f);
  animation->SetTimeScale(0.0f);
}

void SkeletonAnimationCtrl::SetTimeScale(float scale) {
  if (_animation) _animation->SetTimeScale(scale);
}

void SkeletonAnimationCtrl::SetMaterialFloat(std::string_view filedName, float value) {
  auto renderer = TheRenderer();
  if (auto material = renderer ? renderer->material() : rt::Ref<rt::Material>()) {
    material->SetFloat(filedName, value);
  }
}

float SkeletonAnimationCtrl::GetMaterialFloat(std::string_view filedName) {
  auto renderer = TheRenderer();
  auto material = renderer ? renderer->material() : rt::Ref<rt::Material>();
  return material ? material->GetFloat(filedName) : 0.0f;
}

void SkeletonAnimationCtrl::SetMaterialColor(std::string_view filedName, const rt::Color& color,
                                             int frameCount) {
  auto renderer = TheRenderer();
  auto material = renderer ? renderer->material() : rt::Ref<rt::Material>();
  if (!material) return;
  if (frameCount <= 0) {
    material->SetColor(filedName, color);
    return;
  }
  colorFrame = frameCount;
  // The name is copied into a string because the coroutine outlives the caller's view.
  StartCoroutine(BlendColor(std::string(filedName), color));
}

rt::Routine SkeletonAnimationCtrl::BlendColor(std::string filedName, rt::Color color) {
  while (true) {
    // Fetched again on each pass, as the renderer may go during the wait; the blend then ends.
    auto material = _renderer ? _renderer->material() : rt::Ref<rt::Material>();
    if (!material) co_return;
    if (colorFrame <= 0) {
      material->SetColor(filedName, color);
      co_return;
    }
    const rt::Color c = material->GetColor(filedName);
    --colorFrame;
    // Each step starts from the colour now on the material, so 0.9 of the distance is left each
    // time. After 10 steps about 0.35 of it remains, and the final SetColor closes that at once.
    material->SetColor(filedName, rt::Color::Lerp(c, color, kColorStep));
    co_yield rt::WaitForEndOfFrame{};
  }
}

rt::Ref<rt::Renderer> SkeletonAnimationCtrl::TheRenderer() {
  // Looks again while none is held, which serves calls made before Awake.
  if (!_renderer) _renderer = gameObject()->GetComponent<rt::Renderer>();
  return _renderer;
}

void SkeletonAnimationCtrl::SetSortingLayer(std::string sortingLayerName) {
  if (auto renderer = TheRenderer()) renderer->SetSortingLayerName(std::move(sortingLayerName));
}

void SkeletonAnimationCtrl::SetSortingOrder(int order) {
  if (auto renderer = TheRenderer()) renderer->SetSortingOrder(order);
}

}  // namespace Quillory
