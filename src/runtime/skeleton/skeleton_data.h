#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/status.h"
#include "runtime/math/bounds.h"
#include "runtime/math/color.h"

namespace rt {

// A bone's pose relative to its parent: offset, rotation in degrees, scale.
struct BonePose {
  float x = 0.0f;
  float y = 0.0f;
  float rotation = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into the bones, -1 for the root
  BonePose setup;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty for none
  Color color = Color::white();
};

// A key of a timeline: its time and up to two values; between keys values go linearly.
struct TimelineKey {
  float time = 0.0f;
  float a = 0.0f;
  float b = 0.0f;
};

struct BoneTimeline {
  enum class Kind { Rotate, Translate, Scale };
  int bone = 0;
  Kind kind = Kind::Rotate;
  std::vector<TimelineKey> keys;  // ordered by time
};

struct AttachmentKey {
  float time = 0.0f;
  std::string name;  // empty hides the slot
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;  // ordered by time
};

// A named moment of an animation with its values, handed to the listeners when passed.
struct SkeletonEvent {
  float time = 0.0f;
  std::string name;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0.0f;
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<SkeletonEvent> events;  // ordered by time
};

// A skeleton as authored: bones, slots, skins and animations, read from the skeleton JSON
// format (see src/runtime/skeleton/README.md). Immutable once read; shared by every skeleton
// made from it.
class SkeletonData {
 public:
  // The data of the text, or the first fault found (with where).
  static Result<std::shared_ptr<const SkeletonData>> FromJson(std::string_view text);

  const std::string& name() const { return name_; }
  // The box the skeleton draws in, in its own units (z depth 0).
  const Bounds& bounds() const { return bounds_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<SkeletonAnimationData>& animations() const { return animations_; }
  // Skin name → slot name → attachment shown by that skin.
  const std::map<std::string, std::map<std::string, std::string>, std::less<>>& skins() const {
    return skins_;
  }

  // None for a name the data does not hold.
  const SkeletonAnimationData* FindAnimation(std::string_view name) const;
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;

 private:
  friend class SkeletonJsonReader;

  std::string name_;
  Bounds bounds_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<SkeletonAnimationData> animations_;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> skins_;
};

}  // namespace rt
