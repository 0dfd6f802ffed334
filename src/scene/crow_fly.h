#pragma once

#include <deque>
#include <memory>
#include <string>

#include "runtime/anim/animator.h"
#include "runtime/core/routine.h"
#include "scene/npc_path_move.h"

namespace Quillory {

// A crow on a path: takes off with an animation, follows the spline tilting with it and banking
// in turns (both faded in after take-off and out before landing), keeps a ground shadow under
// itself and lands with an animation; the two jump kinds hop from point to point instead.
class CrowFly : public NpcPathMove {
 public:
  static constexpr int queueSize = 10;
  // Seconds of the turns and cross-fades.
  static constexpr float kTakeoffTurn = 0.5f;
  static constexpr float kHopTurn = 0.1f;
  static constexpr float kCrossFade = 0.2f;
  static constexpr float kHopCrossFade = 0.1f;
  // A hop: 30 frames of a 1 s cycle, 5 of wind-up and 12 in the air.
  static constexpr float kHopWindUp = 5.0f / 30.0f;
  static constexpr float kHopAir = 12.0f / 30.0f;
  static constexpr float kHopRest = (30.0f - 5.0f + 1.0f) / 30.0f;
  // Seconds each fly clip plays in a long flight before a glide.
  static constexpr float kFlapTime = 2.0f;

  CrowFly() = default;
  CrowFly(const CrowFly& other) : NpcPathMove(other), MaskName(other.MaskName) {}

  // The configuration must be a CrowPathConfig.
  void StartWithPath(const std::shared_ptr<BasicPathConfig>& config, ACTION onFinish,
                     ACTION_INT onWayPoint) override;
  void Finish() override;
  void Update() override;
  void Stop() override;
  void UpdateManual(float dt);

  // The shadow object's name; set before the behaviour starts.
  std::string MaskName;

  const rt::Ref<rt::Transform>& shadow() const { return shadowTransform; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  using FlyType = CrowPathConfig::FlyType;

  void TakeOff();
  void FlightStart();
  void Fly();
  void CallFinish();
  rt::Routine LongFlight();
  rt::Routine Hops();
  float Ramp(float u) const;
  // Seconds a clip lasts at the crow's speed.
  float ClipTime(const std::string& clip) const;
  void Play(const std::string& clip, float crossFade, bool force = false);
  rt::Vector3 HorizontalForward() const;

  rt::Ref<rt::Animator> animator;
  rt::Ref<rt::Transform> shadowTransform;
  rt::Vector3 shadowOriginalScale;
  FlyType flyType = FlyType::LongDistance;
  std::deque<rt::Vector3> vectorQueue;
  float maxAngle = 45.0f;
  float turningAngleFactor = -50.0f;
  float takeoff = 0.05f;
  float landing = 0.95f;
  bool skipLookAt = false;
};

}  // namespace Quillory
