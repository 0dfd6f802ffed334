/*
 * Plays skeleton and clip animations on scene objects, choosing a "_zh" variant of a skeleton
 * animation when the language is Chinese and the skeleton has one. PlaySkeletonAnimation looks for
 * a world skeleton first and a UI one second, starts the animation, poses it at once and hooks up
 * the completion callback. Exceptions derived from std::exception are logged there, whereas the
 * two PlaySkeletonAnimationWithZh overloads let them reach the caller.
 */
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/logic_context.h"
#include "engine/x_debug.h"
#include "runtime/skeleton/clip_animation.h"
#include "ui/game_util.h"

namespace Quillory {
namespace {

// Seconds an instant finish jumps ahead: past the end of any one-shot animation.
constexpr float kInstantFinish = 999.0f;

// In Chinese "idle" becomes "idle_zh", but only if the data contains it; otherwise the plain name
// is used, so a missing variant is no error.
std::string LocalizedName(const rt::SkeletonData& data, std::string_view name) {
  std::string zh = std::string(name) + "_zh";
  if (LogicContext::Instance().Language() == "zh" && data.FindAnimation(zh)) return zh;
  return std::string(name);
}

template <class Component>
GameUtil::TrackEntryPtr PlayWithZh(const rt::Ref<Component>& skeleton, std::string_view name,
                                   bool loop) {
  // A null skeleton can't yield a track entry, so it is reported as an exception.
  if (!skeleton) throw std::invalid_argument("no skeleton to play " + std::string(name) + " on");
  const std::string played = LocalizedName(skeleton->skeleton().data(), name);
  // Both kinds of skeleton play on track 0, so a new animation takes the place of the one before
  // it.
  return skeleton->state().SetAnimation(0, played, loop);
}

}  // namespace

GameUtil::TrackEntryPtr GameUtil::PlaySkeletonAnimationWithZh(
    const rt::Ref<rt::SkeletonAnimation>& spine, std::string_view name, bool loop) {
  return PlayWithZh(spine, name, loop);
}

GameUtil::TrackEntryPtr GameUtil::PlaySkeletonAnimationWithZh(
    const rt::Ref<rt::SkeletonGraphic>& graphic, std::string_view name, bool loop) {
  return PlayWithZh(graphic, name, loop);
}

bool GameUtil::PlaySkeletonAnimation(const rt::Ref<rt::SceneObject>& go, std::string_view name,
                                     bool loop, ACTION_BOOL cb, bool instantFinish) {
  try {
    // A null object gives an empty reference here and below, and so ends in the branch that
    // reports false.
    if (auto spine = go ? go->GetComponentInChildren<rt::SkeletonAnimation>()
                        : rt::Ref<rt::SkeletonAnimation>()) {
      spine->SetEnabled(true);
      // Culling stays off while the animation runs, so it advances to its end even out of view;
      // the completion handler turns it back on.
      spine->SetCulling(false);
      TrackEntryPtr entry = PlaySkeletonAnimationWithZh(spine, name, loop);
      if (instantFinish) {
        spine->Update(kInstantFinish);
      } else {
        // A zero step applies the first pose, and the mesh update shows it now instead of leaving
        // the old pose up for a frame.
        spine->Update(0.0f);
        spine->LateUpdateMesh();
      }
      entry->SetComplete2([spine, cb](rt::TrackEntry&) {
        if (spine) spine->SetCulling(true);
        if (cb) cb(true);
      });
      return true;
    }
    auto graphic =
        go ? go->GetComponentInChildren<rt::SkeletonGraphic>() : rt::Ref<rt::SkeletonGraphic>();
    if (!graphic) {
      if (cb) cb(false);
      return false;
    }
    graphic->SetEnabled(true);
    TrackEntryPtr entry = PlaySkeletonAnimationWithZh(graphic, name, loop);
    if (instantFinish) {
      graphic->Update(kInstantFinish);
    } else {
      graphic->Update(0.0f);
      graphic->LateUpdateMesh();
    }
    entry->SetComplete2([cb](rt::TrackEntry&) {
      if (cb) cb(true);
    });
    return true;
  } catch (const std::exception& e) {
    XDebug::LogException("PlaySkeletonAnimation On:[" + (go ? go->name() : std::string()) +
                             "] With AnimName:" + std::string(name) + "\n" + e.what(),
                         XDebug::CHANNEL_COMMON, true);
    if (cb) cb(true);
    return false;
  }
}

void GameUtil::PlayClipAnimation(const rt::Ref<rt::SceneObject>& go, std::string_view clip) {
  if (!go) return;
  for (const auto& animation : go->GetComponentsInChildren<rt::Animation>()) {
    // The first active and enabled component gets the clip and the search ends, whether or not it
    // has a clip of that name.
    if (animation->isActiveAndEnabled()) {
      animation->Play(clip);
      return;
    }
  }
}

}  // namespace Quillory
