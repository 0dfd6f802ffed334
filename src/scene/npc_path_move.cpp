/*
 * Moves an object along a spline, one step per frame. StartWithPath checks the configuration and
 * resets the clock, Update turns the elapsed time into a fraction of the path and poses the object
 * there, and Finish or Stop clears the walk. The started and finished flags steer Update: the step
 * that reaches the end only sets finished, and the next one calls Finish.
 */
#include "scene/npc_path_move.h"

#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/tween/tweens.h"
#include "scene/scene_object_animator_extension.h"

namespace Quillory {

void NpcPathMove::StartWithPath(const std::shared_ptr<BasicPathConfig>& newConfig, ACTION onFinish,
                                ACTION_INT onWayPoint) {
  if (!newConfig) {
    Log::LogError("NpcPathMove.StartWithPath: no path configuration on '" + name() + "'");
    return;
  }
  // Negated so that a NaN speed is refused as well; the speed is a divisor in totalTime.
  if (!(newConfig->Speed > 0.0f)) {
    Log::LogError("NpcPathMove.StartWithPath: the path '" + newConfig->Id + "' of '" + name() +
                  "' has the speed " + std::to_string(newConfig->Speed) + "; it must be above 0");
    return;
  }
  // Built in a local first, so a refused configuration leaves the running walk and its callbacks
  // untouched.
  std::optional<CatmullRom> spline;
  try {
    spline.emplace(CatmullRom::CreateFromConfig(newConfig->WayPoints, newConfig->WayPointProgress,
                                                newConfig->TotalDistance));
  } catch (const std::out_of_range& e) {
    Log::LogError("NpcPathMove.StartWithPath: the path '" + newConfig->Id + "' of '" + name() +
                  "' makes no spline: " + e.what());
    return;
  }
  CancelScheduled();
  config = newConfig;
  finishCallback = std::move(onFinish);
  waypointCallback = std::move(onWayPoint);
  catmullRom = std::move(spline);
  timePassed = 0.0f;
  lockX = config->LockX;
  speedFactor = config->Speed;
  // With moveSpeed at 0.4, a distance of 8 at speed 1 takes 8 / (0.4 * 1 * 2) = 10 seconds.
  totalTime = config->TotalDistance / (moveSpeed * config->Speed * 2.0f);
  started = true;
  finished = false;
}

std::optional<CatmullRom::CatmullRomPoint> NpcPathMove::PointAt(float fraction) const {
  if (!catmullRom) return std::nullopt;
  try {
    return catmullRom->GetPoint(fraction);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

void NpcPathMove::Update() {
  if (!started) return;
  if (finished) {
    Finish();
    return;
  }
  timePassed += rt::Time::deltaTime();
  // A path of length 0 has totalTime 0; it goes straight to the end instead of dividing by zero.
  const float fraction = totalTime > 0.0f ? timePassed / totalTime : 1.0f;
  if (std::optional<CatmullRom::CatmullRomPoint> point = PointAt(fraction)) {
    rt::Transform& own = *transform();
    own.SetPosition(point->position);
    const rt::Vector3 facing(point->tangent.x, lockX ? 0.0f : point->tangent.y, point->tangent.z);
    own.LookAt(point->position + facing);
  }
  if (timePassed >= totalTime) finished = true;
}

ACTION NpcPathMove::TakeFinishCallback() {
  ACTION callback = std::move(finishCallback);
  // Leaves the member empty for certain after the move, so the callback cannot run a second time.
  finishCallback = nullptr;
  return callback;
}

void NpcPathMove::ClearPath() {
  started = false;
  lockX = false;
  finished = false;
  timePassed = 0.0f;
  totalTime = 0.0f;
  catmullRom.reset();
}

void NpcPathMove::Finish() {
  // The callback is taken out and the state cleared before the call; clearing afterwards would
  // wipe a walk that the callback starts.
  ACTION callback = TakeFinishCallback();
  ClearPath();
  if (callback) callback();
}

void NpcPathMove::CancelScheduled() {
  calls_.CancelAll();
  StopAllCoroutines();
  rt::Tweens::Kill(transform().get());
}

void NpcPathMove::Stop() {
  if (started && !finished) {
    SceneObjectAnimatorExtension::SetFloat(gameObject(), "walk_speed", 1.0f);
    SceneObjectAnimatorExtension::PlayAnim(gameObject(), "defaultIdle", kIdleCrossFade, false);
  }
  ClearPath();
  TakeFinishCallback();
  CancelScheduled();
}

}  // namespace Quillory
