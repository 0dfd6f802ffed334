/*
 * Turns skeleton JSON into constant SkeletonData, or an error saying where the first fault lies.
 * FromJson checks the size, parses the text and hands the root to the reader, which fills the data
 * through small checked accessors. Bones are read first, then slots, skins and animations, because
 * each later part names earlier ones and the names are checked or turned into indices on the spot.
 * A fault at any depth is thrown as a Fault and becomes a Status in FromJson, so half-read data
 * never gets out.
 */
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/skeleton/skeleton_data.h"
#include "runtime/types/json_record.h"

namespace rt {
namespace {

// Bounds on what one skeleton file may hold, so a hostile package cannot make us allocate
// without end.
constexpr std::size_t kMaxText = 8u << 20;
// Applied to each array or object separately, not to the file as a whole: 4096 entries pass, 4097
// are refused.
constexpr std::size_t kMaxItems = 4096;

// Carries the message from any depth of reading up to FromJson, which catches it. The helpers can
// therefore return plain values instead of results.
struct Fault {
  std::string message;
};

// Null when the member is absent; a JSON null still gives a pointer to a value. The value must
// already be known to be an object, so callers run Expect on it first.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// The fallback stands in for an absent member only: a JSON null is a fault here, while Text treats
// it as absent.
float Number(const rapidjson::Value& object, const char* name, float fallback,
             const std::string& where) {
  const rapidjson::Value* value = Member(object, name);
  if (!value) return fallback;
  if (!value->IsNumber()) throw Fault{where + "." + name + " is not a number"};
  const double number = value->GetDouble();
  // The limit lies well below the largest float (about 3.4e38), so the narrowing cast stays
  // finite, and so does a sum such as x + width.
  if (!std::isfinite(number) || std::abs(number) > 1e30) {
    throw Fault{where + "." + name + " is out of range"};
  }
  return static_cast<float>(number);
}

std::string Text(const rapidjson::Value& object, const char* name, const std::string& where,
                 bool required) {
  const rapidjson::Value* value = Member(object, name);
  if (!value || value->IsNull()) {
    if (required) throw Fault{where + "." + name + " is missing"};
    return {};
  }
  if (!value->IsString()) throw Fault{where + "." + name + " is not a string"};
  // Built with the explicit length, so a zero character inside the string does not cut it short.
  return {value->GetString(), value->GetStringLength()};
}

// Checks the kind and the item count, then returns the same value, so a call can sit directly in a
// loop head or inside Member.
const rapidjson::Value& Expect(const rapidjson::Value& value, bool object,
                               const std::string& where) {
  if (object ? !value.IsObject() : !value.IsArray()) {
    throw Fault{where + (object ? " is not an object" : " is not an array")};
  }
  if ((object ? value.MemberCount() : value.Size()) > kMaxItems) {
    throw Fault{where + " holds more than " + std::to_string(kMaxItems) + " items"};
  }
  return value;
}

// "rrggbbaa" in hexadecimal.
Color ParseColor(const std::string& hex, const std::string& where) {
  if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw Fault{where + ".color is not rrggbbaa"};
  }
  // The digits were checked above, so stoi cannot throw. "ff800080" gives 1, 128/255 (about 0.5),
  // 0 and about 0.5 for alpha.
  auto channel = [&](int i) {
    return static_cast<float>(std::stoi(hex.substr(static_cast<std::size_t>(i) * 2, 2), nullptr,
                                        16)) /
           255.0f;
  };
  return {channel(0), channel(1), channel(2), channel(3)};
}

// Appends the keys to the timeline, whose kind must be set beforehand since it decides which
// members are read. Returns the last key's time, or 0 for an empty list, for the caller to work
// out the animation's length.
float ReadKeys(const rapidjson::Value& list, const std::string& where, BoneTimeline& timeline) {
  float last = 0.0f;
  // A scale key that leaves out x or y means 1, no scaling; for a translation it means 0, no
  // shift.
  const float fallback = timeline.kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
  for (const rapidjson::Value& key : Expect(list, false, where).GetArray()) {
    const std::string at = where + "[" + std::to_string(timeline.keys.size()) + "]";
    Expect(key, true, at);
    TimelineKey k;
    k.time = Number(key, "time", 0.0f, at);
    // Equal times are allowed. As last starts at 0, a negative time on the first key is refused
    // too.
    if (k.time < last) throw Fault{at + ".time goes back"};
    if (timeline.kind == BoneTimeline::Kind::Rotate) {
      k.a = Number(key, "angle", 0.0f, at);
    } else {
      k.a = Number(key, "x", fallback, at);
      k.b = Number(key, "y", fallback, at);
    }
    last = k.time;
    timeline.keys.push_back(k);
  }
  return last;
}

}  // namespace

// SkeletonData names this class as a friend, so its private fields can be filled here while
// everyone else sees only const accessors.
class SkeletonJsonReader {
 public:
  static std::shared_ptr<SkeletonData> Read(const rapidjson::Value& root) {
    auto data = std::make_shared<SkeletonData>();
    Expect(root, true, "skeleton file");
    if (const rapidjson::Value* info = Member(root, "skeleton")) {
      Expect(*info, true, "skeleton");
      data->name_ = Text(*info, "name", "skeleton", false);
      const float x = Number(*info, "x", 0.0f, "skeleton");
      const float y = Number(*info, "y", 0.0f, "skeleton");
      const float width = Number(*info, "width", 0.0f, "skeleton");
      const float height = Number(*info, "height", 0.0f, "skeleton");
      // With no negative size the minimum corner can't pass the maximum one. Without a "skeleton"
      // member the bounds keep their default.
      if (width < 0.0f || height < 0.0f) throw Fault{"skeleton has a negative size"};
      data->bounds_.SetMinMax({x, y, 0.0f}, {x + width, y + height, 0.0f});
    }
    // This order matters: slots look up bones, skins look up slots, and animations look up both.
    ReadBones(root, *data);
    ReadSlots(root, *data);
    ReadSkins(root, *data);
    if (const rapidjson::Value* animations = Member(root, "animations")) {
      for (const auto& member : Expect(*animations, true, "animations").GetObject()) {
        data->animations_.push_back(ReadAnimation(
            std::string(member.name.GetString(), member.name.GetStringLength()), member.value,
            *data));
      }
    }
    return data;
  }

 private:
  static void ReadBones(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* bones = Member(root, "bones");
    if (!bones) throw Fault{"bones is missing"};
    for (const rapidjson::Value& bone : Expect(*bones, false, "bones").GetArray()) {
      const std::string at = "bones[" + std::to_string(data.bones_.size()) + "]";
      Expect(bone, true, at);
      BoneData b;
      b.name = Text(bone, "name", at, true);
      // Parents, slots and timelines refer to bones by name, so a repeated name would be
      // ambiguous.
      if (data.FindBone(b.name) >= 0) throw Fault{at + " repeats the bone " + b.name};
      const std::string parent = Text(bone, "parent", at, false);
      if (!parent.empty()) {
        // Only bones already read can be found, so a parent's index is always lower than its
        // child's. Skeleton::BoneWorldPosition relies on this: its walk up the parents can't go
        // round in a circle and ends at the root's -1.
        b.parent = data.FindBone(parent);
        if (b.parent < 0) throw Fault{at + ".parent " + parent + " is not an earlier bone"};
      } else if (!data.bones_.empty()) {
        throw Fault{at + " has no parent; only the first bone is the root"};
      }
      // The values follow BonePose's field order. Braces evaluate from left to right, so the first
      // bad member is the one reported.
      b.setup = {Number(bone, "x", 0.0f, at), Number(bone, "y", 0.0f, at),
                 Number(bone, "rotation", 0.0f, at), Number(bone, "scaleX", 1.0f, at),
                 Number(bone, "scaleY", 1.0f, at)};
      data.bones_.push_back(std::move(b));
    }
    if (data.bones_.empty()) throw Fault{"bones is empty"};
  }

  static void ReadSlots(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* slots = Member(root, "slots");
    if (!slots) return;
    for (const rapidjson::Value& slot : Expect(*slots, false, "slots").GetArray()) {
      const std::string at = "slots[" + std::to_string(data.slots_.size()) + "]";
      Expect(slot, true, at);
      SlotData s;
      s.name = Text(slot, "name", at, true);
      if (data.FindSlot(s.name) >= 0) throw Fault{at + " repeats the slot " + s.name};
      const std::string bone = Text(slot, "bone", at, true);
      s.bone = data.FindBone(bone);
      if (s.bone < 0) throw Fault{at + ".bone " + bone + " is not a bone"};
      s.attachment = Text(slot, "attachment", at, false);
      const std::string color = Text(slot, "color", at, false);
      // Without a colour, or with an empty one, the slot keeps SlotData's white.
      if (!color.empty()) s.color = ParseColor(color, at);
      data.slots_.push_back(std::move(s));
    }
  }

  static void ReadSkins(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* skins = Member(root, "skins");
    if (!skins) return;
    for (const auto& skin : Expect(*skins, true, "skins").GetObject()) {
      const std::string name(skin.name.GetString(), skin.name.GetStringLength());
      const std::string at = "skins." + name;
      // Creates the skin even when it lists no slots, so SetSkin accepts its name.
      auto& attachments = data.skins_[name];
      for (const auto& entry : Expect(skin.value, true, at).GetObject()) {
        const std::string slot(entry.name.GetString(), entry.name.GetStringLength());
        if (data.FindSlot(slot) < 0) throw Fault{at + "." + slot + " is not a slot"};
        if (!entry.value.IsString()) throw Fault{at + "." + slot + " is not a string"};
        attachments[slot] = std::string(entry.value.GetString(), entry.value.GetStringLength());
      }
    }
  }

  // Reads one animation, with bone and slot names resolved to indices. It needs the finished bones
  // and slots in data.
  static SkeletonAnimationData ReadAnimation(std::string name, const rapidjson::Value& json,
                                             const SkeletonData& data) {
    const std::string at = "animations." + name;
    Expect(json, true, at);
    SkeletonAnimationData animation;
    animation.name = std::move(name);
    // Gathers the latest time over all timelines and events, the default for the duration.
    float end = 0.0f;
    if (const rapidjson::Value* bones = Member(json, "bones")) {
      for (const auto& bone : Expect(*bones, true, at + ".bones").GetObject()) {
        const std::string bone_name(bone.name.GetString(), bone.name.GetStringLength());
        const std::string bone_at = at + ".bones." + bone_name;
        const int index = data.FindBone(bone_name);
        if (index < 0) throw Fault{bone_at + " is not a bone"};
        const std::pair<const char*, BoneTimeline::Kind> kinds[] = {
            {"rotate", BoneTimeline::Kind::Rotate},
            {"translate", BoneTimeline::Kind::Translate},
            {"scale", BoneTimeline::Kind::Scale}};
        // Timelines of one bone are stored as rotate, translate, scale, whatever their order in
        // the file. Other members of the bone are ignored.
        for (const auto& [key, kind] : kinds) {
          const rapidjson::Value* keys = Member(Expect(bone.value, true, bone_at), key);
          if (!keys) continue;
          BoneTimeline timeline;
          timeline.bone = index;
          timeline.kind = kind;
          end = std::max(end, ReadKeys(*keys, bone_at + "." + key, timeline));
          // Empty key lists are dropped, so a stored bone timeline has at least one key.
          if (!timeline.keys.empty()) animation.bones.push_back(std::move(timeline));
        }
      }
    }
    if (const rapidjson::Value* slots = Member(json, "slots")) {
      for (const auto& slot : Expect(*slots, true, at + ".slots").GetObject()) {
        const std::string slot_name(slot.name.GetString(), slot.name.GetStringLength());
        const std::string slot_at = at + ".slots." + slot_name;
        AttachmentTimeline timeline;
        timeline.slot = data.FindSlot(slot_name);
        if (timeline.slot < 0) throw Fault{slot_at + " is not a slot"};
        const rapidjson::Value* keys = Member(Expect(slot.value, true, slot_at), "attachment");
        if (!keys) continue;
        for (const rapidjson::Value& key : Expect(*keys, false, slot_at).GetArray()) {
          const std::string key_at =
              slot_at + ".attachment[" + std::to_string(timeline.keys.size()) + "]";
          Expect(key, true, key_at);
          // A key without a name gets an empty one, which hides the slot from that time on.
          AttachmentKey k{Number(key, "time", 0.0f, key_at), Text(key, "name", key_at, false)};
          if (!timeline.keys.empty() && k.time < timeline.keys.back().time) {
            throw Fault{key_at + ".time goes back"};
          }
          end = std::max(end, k.time);
          timeline.keys.push_back(std::move(k));
        }
        animation.attachments.push_back(std::move(timeline));
      }
    }
    if (const rapidjson::Value* events = Member(json, "events")) {
      for (const rapidjson::Value& event : Expect(*events, false, at + ".events").GetArray()) {
        const std::string event_at = at + ".events[" + std::to_string(animation.events.size()) + "]";
        Expect(event, true, event_at);
        SkeletonEvent e;
        e.time = Number(event, "time", 0.0f, event_at);
        e.name = Text(event, "name", event_at, true);
        e.intValue = static_cast<int>(Number(event, "int", 0.0f, event_at));
        e.floatValue = Number(event, "float", 0.0f, event_at);
        e.stringValue = Text(event, "string", event_at, false);
        end = std::max(end, e.time);
        animation.events.push_back(std::move(e));
      }
      // Events may stand in any order in the file, unlike keys. The stable sort keeps the file's
      // order among events of equal time.
      std::stable_sort(animation.events.begin(), animation.events.end(),
                       [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    }
    // A written duration wins, even if shorter than the last key. Without one, a last key at 1.5
    // gives a duration of 1.5.
    animation.duration = Number(json, "duration", end, at);
    if (animation.duration < 0.0f) throw Fault{at + ".duration is negative"};
    return animation;
  }
};

Result<std::shared_ptr<const SkeletonData>> SkeletonData::FromJson(std::string_view text) {
  // Checked before parsing, so an oversized text costs no parsing memory.
  if (text.size() > kMaxText) {
    return Status::Error("skeleton file is larger than " + std::to_string(kMaxText) + " bytes");
  }
  Result<rapidjson::Document> document = ParseJson(text);
  if (!document) return Status::Error("skeleton file: " + document.error());
  try {
    return std::shared_ptr<const SkeletonData>(SkeletonJsonReader::Read(document.value()));
  } catch (const Fault& fault) {
    return Status::Error("skeleton file: " + fault.message);
  }
}

// The pointer leads into this data, so it is good only as long as the data lives. If a name occurs
// twice, the first animation is found.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const SkeletonAnimationData& animation : animations_) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

// Returns -1 when not found. Also used while reading, when it sees just the bones added so far.
int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace rt
