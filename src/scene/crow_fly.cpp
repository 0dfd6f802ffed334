/*
 * Drives a crow along its way points as a chain of animation phases. For flights, StartWithPath
 * leads through TakeOff and FlightStart to Fly, then UpdateManual advances along the spline each
 * frame until Finish plays the landing and CallFinish reports to the caller. Jumps run in the Hops
 * coroutine instead and reach the same Finish. The started flag separates the phases: while it is
 * false, UpdateManual moves only the shadow.
 */
#include "scene/crow_fly.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/tween/transform_tweens.h"
#include "scene/animator_extension.h"
#include "scene/bridge_path.h"
#include "scene/scene_object_animator_extension.h"

namespace Quillory {
namespace {

bool IsJump(CrowPathConfig::FlyType type) {
  return type == CrowPathConfig::FlyType::BigJump || type == CrowPathConfig::FlyType::LittleJump;
}

}  // namespace

void CrowFly::Start() {
  rt::Ref<rt::Transform> shadow = transform()->Find("mask");
  if (!shadow) {
    if (rt::Ref<rt::SceneObject> named = rt::SceneObject::Find(MaskName))
      shadow = named->transform();
  }
  animator = gameObject()->GetComponent<rt::Animator>();
  if (!shadow) {
    Log::LogError("CrowFly: '" + name() + "' has no child \"mask\" and no object is named '" +
                  MaskName + "'");
    return;
  }
  // Detached from the crow so that its tilt and bank don't turn the shadow; UpdateManual places it
  // from then on.
  shadow->SetParent(rt::Ref<rt::Transform>(), true);
  shadow->SetName(MaskName);
  shadowTransform = shadow.Weak();
  shadowOriginalScale = shadow->localScale();
}

void CrowFly::OnDestroy() {
  // Being detached, the shadow would outlive the crow if it were not destroyed here.
  if (shadowTransform) rt::Object::Destroy(shadowTransform->gameObject());
}

float CrowFly::ClipTime(const std::string& clip) const {
  // A higher speedFactor shortens the time: a clip of 1.2 seconds counts as 0.6 at factor 2.
  return Tessary::AnimatorExtension::GetClipLength(gameObject(), clip) / speedFactor;
}

void CrowFly::Play(const std::string& clip, float crossFade, bool force) {
  SceneObjectAnimatorExtension::PlayAnim(gameObject(), clip, crossFade, force);
}

rt::Vector3 CrowFly::HorizontalForward() const {
  rt::Vector3 forward = transform()->forward();
  forward.y = 0.0f;
  return forward;
}

void CrowFly::StartWithPath(const std::shared_ptr<BasicPathConfig>& newConfig, ACTION onFinish,
                            ACTION_INT onWayPoint) {
  // The type is checked before anything changes, so a wrong configuration leaves a running path as
  // it is, and neither callback is called.
  auto crowConfig = std::dynamic_pointer_cast<CrowPathConfig>(newConfig);
  if (!crowConfig) {
    Log::LogError("CrowFly.StartWithPath: '" + name() + "' needs a CrowPathConfig");
    return;
  }
  NpcPathMove::StartWithPath(newConfig, std::move(onFinish), std::move(onWayPoint));
  if (!started) return;
  flyType = crowConfig->TheFlyType;
  maxAngle = crowConfig->MaxAngle;
  takeoff = crowConfig->Takeoff;
  landing = crowConfig->Landing;
  skipLookAt = crowConfig->SkipLookAt;
  // Cleared again so that UpdateManual doesn't carry the crow along the path during the turn and
  // the take-off clip; Fly sets it once they are over.
  started = false;
  vectorQueue.clear();
  if (IsJump(flyType)) {
    StartCoroutine(Hops());
  } else {
    TakeOff();
  }
}

void CrowFly::TakeOff() {
  const auto& points = config->WayPoints;
  transform()->SetPosition(points[0]);
  if (skipLookAt) {
    FlightStart();
    return;
  }
  // The target takes the height of the first point, so the crow turns on the spot without
  // pitching. This reads a second way point.
  const rt::Vector3 towards(points[1].x, points[0].y, points[1].z);
  rt::TransformTweens::LookAt(transform(), towards, kTakeoffTurn)->OnComplete([this] {
    FlightStart();
  });
}

void CrowFly::FlightStart() {
  // Seeds the heading history, so the first banking step already has a direction to compare with.
  vectorQueue.push_back(HorizontalForward());
  const char* clip = flyType == FlyType::TerrifiedFly    ? "terrified_takeoff"
                     : flyType == FlyType::ShortDistance ? "takeoff_slow"
                     : flyType == FlyType::LongDistance  ? "takeoff"
                                                         : nullptr;
  if (!clip) {
    Fly();
    return;
  }
  Play(clip, kCrossFade);
  Calls().Invoke("Fly", ClipTime(clip), [this] { Fly(); });
}

void CrowFly::Fly() {
  started = true;
  switch (flyType) {
    case FlyType::LongDistance:
      StartCoroutine(LongFlight());
      break;
    case FlyType::ShortDistance:
    case FlyType::TerrifiedFly:
      Play(flyType == FlyType::TerrifiedFly ? "terrified_fly"
           : speedFactor > 1.0f             ? "flyquick"
                                            : "fly",
           kCrossFade);
      break;
    case FlyType::BigJump:
    case FlyType::LittleJump:
      Play(flyType == FlyType::LittleJump ? "little_leap" : "big_leap", kCrossFade);
      break;
  }
}

rt::Routine CrowFly::LongFlight() {
  const std::string clip = speedFactor > 1.0f ? "flyquick" : "fly";
  while (!finished) {
    Play(clip, kCrossFade);
    co_yield rt::WaitForSeconds{kFlapTime};
    Play("glide", kCrossFade);
  }
}

rt::Routine CrowFly::Hops() {
  // Points and speed are copied because the coroutine lives across many frames; a later change to
  // either doesn't alter the hops under way.
  const std::vector<rt::Vector3> points = config->WayPoints;
  const float factor = speedFactor;
  transform()->SetPosition(points[0]);
  const std::string clip = flyType == FlyType::BigJump ? "big_leap" : "little_leap";
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Play(clip, kHopCrossFade, true);
    rt::TransformTweens::LookAt(transform(), points[i + 1], kHopTurn);
    co_yield rt::WaitForSeconds{kHopWindUp / factor};
    Bridge::Path::DoPath(transform(), {points[i + 1]}, kHopAir / factor, rt::Ease::Linear, nullptr,
                         nullptr, rt::PathType::CatmullRom, nullptr);
    // The path tween is not awaited, so this rest includes the time in the air. At factor 1 a hop
    // takes 5/30 + 26/30, about 1.03 seconds, of which 0.4 are spent moving.
    co_yield rt::WaitForSeconds{kHopRest / factor};
  }
  Finish();
}

// Weight for tilt and bank along the flight. With takeoff 0.05 and landing 0.95, u = 0.025 gives
// 0.5, the middle gives 1 and u = 0.98 gives 0.4. The inner checks avoid dividing by zero when a
// ramp has no length.
float CrowFly::Ramp(float u) const {
  if (u <= takeoff) return takeoff > 0.0f ? u / takeoff : 1.0f;
  if (u >= landing) return landing < 1.0f ? (1.0f - u) / (1.0f - landing) : 1.0f;
  return 1.0f;
}

void CrowFly::Update() { UpdateManual(rt::Time::deltaTime()); }

void CrowFly::UpdateManual(float dt) {
  rt::Transform& crow = *transform();
  const rt::Vector3 at = crow.position();
  if (shadowTransform) {
    shadowTransform->SetPosition(rt::Vector3(at.x, 0.0f, at.z));
    // The shadow shrinks with height: 0.8 of its size at height 1, and no less than half from 2.5
    // upwards.
    shadowTransform->SetLocalScale(shadowOriginalScale *
                                   (1.0f - std::clamp(at.y / 5.0f, 0.0f, 0.5f)));
  }
  if (!started) return;
  if (finished) {
    Finish();
    return;
  }
  timePassed += dt;
  // A path without duration counts as completed at once.
  const float u = totalTime > 0.0f ? timePassed / totalTime : 1.0f;
  const float ramp = Ramp(u);
  if (std::optional<CatmullRom::CatmullRomPoint> point = PointAt(u)) {
    crow.SetPosition(point->position);
    const float tilt = (lockX ? 0.0f : point->tangent.y) * ramp;
    crow.LookAt(point->position + rt::Vector3(point->tangent.x, tilt, point->tangent.z));
  }
  // Only marks the end; the landing starts on the next call, after this frame's position has been
  // applied.
  if (timePassed >= totalTime) finished = true;
  if (IsJump(flyType)) return;
  const rt::Vector3 f = HorizontalForward();
  float s = 0.0f;
  // Adds up the vertical cross products of the stored headings with the current one. A straight
  // flight gives 0, and a turn from +z towards +x gives a positive sum.
  for (const rt::Vector3& q : vectorQueue) s += q.z * f.x - q.x * f.z;
  // With the factor -50 and a maxAngle of 45, a sum of 0.4 banks by -10 degrees before the ramp;
  // the limit is reached at a sum of 1.8.
  const float bank =
      std::clamp(s * turningAngleFactor * maxAngle / 90.0f, -maxAngle, maxAngle) * ramp;
  // Read after LookAt, so its pitch and yaw are kept and only the roll is replaced.
  const rt::Vector3 euler = crow.eulerAngles();
  crow.SetEulerAngles(rt::Vector3(euler.x, euler.y, bank));
  // Dropping the oldest heading first holds the window at queueSize entries, one per frame.
  if (static_cast<int>(vectorQueue.size()) >= queueSize) vectorQueue.pop_front();
  vectorQueue.push_back(f);
}

void CrowFly::Finish() {
  ClearPath();
  // Ends LongFlight, whose next flap would otherwise play over the landing clip.
  StopAllCoroutines();
  const char* clip = flyType == FlyType::LongDistance    ? "glide_land"
                     : flyType == FlyType::ShortDistance ? "land"
                     : flyType == FlyType::TerrifiedFly  ? "terrified_crash"
                                                         : nullptr;
  // Jumps have no landing clip, so they report at once.
  if (!clip) {
    CallFinish();
    return;
  }
  Play(clip, kCrossFade);
  Calls().Invoke("CallFinish", ClipTime(clip), [this] { CallFinish(); });
}

void CrowFly::CallFinish() {
  SceneObjectAnimatorExtension::SetFloat(gameObject(), "walk_speed", 1.0f);
  // A terrified crow stays in its crash animation instead of going to idle.
  if (flyType != FlyType::TerrifiedFly) Play("defaultIdle", kCrossFade);
  ACTION callback = TakeFinishCallback();
  // Called last, so that a new path started from the callback doesn't have its animation replaced
  // by the idle one.
  if (callback) callback();
}

void CrowFly::Stop() { NpcPathMove::Stop(); }

}  // namespace Quillory
