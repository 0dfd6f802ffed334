#pragma once

#include <memory>
#include <optional>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/delayed_calls.h"
#include "scene/catmull_rom.h"
#include "scene/path_config.h"

namespace Quillory {

// Walks its object along a configuration's Catmull-Rom spline in TotalDistance / (0.8 Speed)
// seconds, facing along the path, and calls back once one step after reaching the end. Main
// thread only.
class NpcPathMove : public rt::Behaviour {
 public:
  NpcPathMove() = default;
  NpcPathMove(const NpcPathMove& other) : rt::Behaviour(other) {}

  // Replaces a running walk (without calling its callback). A configuration that is missing,
  // has no usable spline, or a Speed that is not above 0 is logged and refused.
  virtual void StartWithPath(const std::shared_ptr<BasicPathConfig>& config, ACTION onFinish,
                             ACTION_INT onWayPoint);
  // Calls the finish callback once and clears the walk; the callback may start the next one.
  virtual void Finish();
  // One step of the walk by the frame time; the engine runs it every frame.
  void Update() override;
  // Ends the walk without its callback; a walker that was moving goes back to idle.
  virtual void Stop();

  float TotalTime() const { return totalTime; }
  bool isStarted() const { return started; }

  static constexpr float kIdleCrossFade = 0.2f;

 protected:
  // Clears the walk's state (not the callbacks).
  void ClearPath();
  // Drops what the mover scheduled: named calls, routines and its own tweens.
  void CancelScheduled();
  // The finish callback, taken out of the mover.
  ACTION TakeFinishCallback();
  // The spline point at the fraction of the path; none without a spline.
  std::optional<CatmullRom::CatmullRomPoint> PointAt(float fraction) const;
  rt::DelayedCalls& Calls() { return calls_; }

  std::shared_ptr<BasicPathConfig> config;
  std::optional<CatmullRom> catmullRom;
  ACTION finishCallback;
  ACTION_INT waypointCallback;
  bool started = false;
  float timePassed = 0.0f;
  float moveSpeed = 0.4f;
  float speedFactor = 1.0f;
  float totalTime = 0.0f;
  bool lockX = false;
  bool finished = false;

 private:
  rt::DelayedCalls calls_{*this};
};

}  // namespace Quillory
