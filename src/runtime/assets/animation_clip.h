#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/status.h"

namespace rt {

// A call an animation makes when its playback passes a point in time: the function's name and
// the arguments the clip gives it.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

// A piece of animation as an animator plays it: its length, whether it loops, and its events
// in time order. The headless runtime animates no curves, so a clip is its timing alone.
//
// Stored as JSON (a package member of type "animation", extension ".anim"):
//   {"length": 1.5, "loop": true, "frameRate": 30,
//    "events": [{"time": 0.5, "functionName": "Step", "stringParameter": "left",
//                "floatParameter": 0, "intParameter": 0}]}
// "length" (seconds, at least 0) is required; the rest is optional ("loop" false, "frameRate"
// 30, no events). Event times lie in 0..length.
class AnimationClip final : public Object {
 public:
  AnimationClip(std::string name, float length, bool loop, float frameRate = 30.0f,
                std::vector<AnimationEvent> events = {})
      : Object(std::move(name)),
        length_(length),
        loop_(loop),
        frame_rate_(frameRate),
        events_(std::move(events)) {}

  // The clip described by the JSON text, or why it is none.
  static Result<std::shared_ptr<AnimationClip>> FromJson(std::string name, std::string_view json);

  float length() const { return length_; }
  bool isLooping() const { return loop_; }
  float frameRate() const { return frame_rate_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  float length_;
  bool loop_;
  float frame_rate_;
  std::vector<AnimationEvent> events_;
};

}  // namespace rt
