/*
 * Turns JSON text into animation clips and animator definitions, and answers input that does not
 * fit with an error status. Both entry points parse the text first and then read values through
 * small typed getters, which return the value, a default or an error. A definition is read in a
 * fixed order, parameters and clips before layers, because conditions and states are checked
 * against what has been read already. Names of destination states and tested parameters become
 * indices into their vectors, so those vectors must keep their order afterwards. The first error
 * found ends the read.
 */
#include "runtime/assets/animator_definition.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace rt {
namespace {

using Json = rapidjson::Value;

// Null only when the key is absent. A key holding a JSON null is found, so it fails the caller's
// type check instead of taking the default.
const Json* Find(const Json& object, const char* key) {
  auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

// The where prefix brings its own trailing colon and space, and callers extend it level by level:
// a string under "time" gives clip 'Walk': event: "time" must be a number.
Status Bad(const std::string& where, const char* key, const char* expected) {
  return Status::Error(where + "\"" + key + "\" must be " + expected);
}

// Passing no fallback makes the key required. The fallback covers an absent key only; a value of
// the wrong kind is an error even when there is a default.
Result<float> Number(const Json& object, const char* key, const std::string& where,
                     std::optional<float> fallback) {
  const Json* value = Find(object, key);
  if (!value) {
    if (fallback) return *fallback;
    return Status::Error(where + "\"" + key + "\" is missing");
  }
  if (!value->IsNumber() || !std::isfinite(value->GetDouble())) {
    return Bad(where, key, "a number");
  }
  return static_cast<float>(value->GetDouble());
}

Result<bool> Boolean(const Json& object, const char* key, const std::string& where, bool fallback) {
  const Json* value = Find(object, key);
  if (!value) return fallback;
  if (!value->IsBool()) return Bad(where, key, "true or false");
  return value->GetBool();
}

Result<std::string> Text(const Json& object, const char* key, const std::string& where,
                         std::optional<std::string> fallback) {
  const Json* value = Find(object, key);
  if (!value) {
    if (fallback) return *fallback;
    return Status::Error(where + "\"" + key + "\" is missing");
  }
  if (!value->IsString()) return Bad(where, key, "a string");
  return std::string(value->GetString(), value->GetStringLength());
}

// The array under key; an empty one when absent.
Result<const Json*> List(const Json& object, const char* key, const std::string& where) {
  // Static because callers get a pointer to it and iterate after the return.
  static const Json kEmpty(rapidjson::kArrayType);
  const Json* value = Find(object, key);
  if (!value) return &kEmpty;
  if (!value->IsArray()) return Bad(where, key, "an array");
  // Callers look up members in each item without checking it first, and FindMember asserts on a
  // value that is not an object.
  for (const Json& item : value->GetArray()) {
    if (!item.IsObject()) return Bad(where, key, "an array of objects");
  }
  return value;
}

Result<std::vector<AnimationEvent>> ReadEvents(const Json& clip, float length,
                                               const std::string& where) {
  Result<const Json*> list = List(clip, "events", where);
  if (!list) return list.status();
  std::vector<AnimationEvent> events;
  for (const Json& item : list.value()->GetArray()) {
    AnimationEvent event;
    Result<float> time = Number(item, "time", where + "event: ", std::nullopt);
    Result<std::string> function = Text(item, "functionName", where + "event: ", std::nullopt);
    Result<std::string> text = Text(item, "stringParameter", where + "event: ", "");
    Result<float> number = Number(item, "floatParameter", where + "event: ", 0.0f);
    Result<float> whole = Number(item, "intParameter", where + "event: ", 0.0f);
    if (!time) return time.status();
    if (!function) return function.status();
    if (!text) return text.status();
    if (!number) return number.status();
    if (!whole) return whole.status();
    // Both ends are allowed: a clip of length 1.5 takes events at 0 and at 1.5, and one of length
    // 0 takes events only at 0.
    if (time.value() < 0.0f || time.value() > length) {
      return Status::Error(where + "an event's \"time\" must lie within the clip's length");
    }
    event.time = time.value();
    event.functionName = std::move(function).value();
    event.stringParameter = std::move(text).value();
    event.floatParameter = number.value();
    event.intParameter = static_cast<int>(whole.value());
    events.push_back(std::move(event));
  }
  // Gives the time order that AnimationClip describes. Being stable, it keeps events of equal time
  // as listed: A at 0.5, B at 0.2 and C at 0.5 end up as B, A, C.
  std::stable_sort(
      events.begin(), events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return events;
}

// Serves a clip with its own JSON as well as one inside a controller; only the where prefix
// differs. The length must be settled before the events are read, since their times are checked
// against it.
Result<std::shared_ptr<AnimationClip>> ReadClip(std::string name, const Json& clip,
                                                const std::string& where) {
  Result<float> length = Number(clip, "length", where, std::nullopt);
  if (!length) return length.status();
  if (length.value() < 0.0f) return Bad(where, "length", "at least 0");
  Result<bool> loop = Boolean(clip, "loop", where, false);
  Result<float> rate = Number(clip, "frameRate", where, 30.0f);
  if (!loop) return loop.status();
  if (!rate) return rate.status();
  if (!(rate.value() > 0.0f)) return Bad(where, "frameRate", "above 0");
  Result<std::vector<AnimationEvent>> events = ReadEvents(clip, length.value(), where);
  if (!events) return events.status();
  return std::make_shared<AnimationClip>(std::move(name), length.value(), loop.value(),
                                         rate.value(), std::move(events).value());
}

Result<rapidjson::Document> ParseObject(std::string_view json) {
  rapidjson::Document document;
  // The iterative flag keeps nesting off the call stack, so deeply nested input does not use it up
  // while parsing; the encoding flag makes invalid UTF-8 an error. The size is passed because a
  // string_view need not end in a NUL.
  document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
      json.data(), json.size());
  if (document.HasParseError()) {
    return Status::Error(std::string("not JSON: ") +
                         rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (!document.IsObject()) return Status::Error("not a JSON object");
  return document;
}

// Builds one definition from a parsed document. It has no fields: the definition under
// construction is passed along, and later steps look names up in it.
class DefinitionReader {
 public:
  Result<std::shared_ptr<const AnimatorDefinition>> Read(const Json& root) {
    auto definition = std::make_shared<AnimatorDefinition>();
    // Parameters and clips must be filled in before the first layer is read: a condition looks up
    // its parameter by name, and a state its clip.
    if (Status status = ReadParameters(root, *definition); !status) return status;
    if (Status status = ReadClips(root, *definition); !status) return status;
    Result<const Json*> layers = List(root, "layers", "");
    if (!layers) return layers.status();
    if (layers.value()->Empty()) return Status::Error("a controller needs at least one layer");
    for (const Json& layer : layers.value()->GetArray()) {
      Result<AnimatorLayerDefinition> read = ReadLayer(layer, *definition);
      if (!read) return read.status();
      definition->layers.push_back(std::move(read).value());
    }
    return std::shared_ptr<const AnimatorDefinition>(std::move(definition));
  }

 private:
  // Keeps the listed order, since a condition refers to its parameter by index. Names must be
  // unique, which makes the lookup unambiguous.
  static Status ReadParameters(const Json& root, AnimatorDefinition& definition) {
    Result<const Json*> list = List(root, "parameters", "");
    if (!list) return list.status();
    std::set<std::string> names;
    for (const Json& item : list.value()->GetArray()) {
      Result<std::string> name = Text(item, "name", "parameter: ", std::nullopt);
      if (!name) return name.status();
      const std::string where = "parameter '" + name.value() + "': ";
      if (!names.insert(name.value()).second) return Status::Error(where + "listed twice");
      Result<std::string> type = Text(item, "type", where, std::nullopt);
      Result<float> fallback = Number(item, "default", where, 0.0f);
      if (!type) return type.status();
      if (!fallback) return fallback.status();
      AnimatorParameterDefinition parameter;
      parameter.name = name.value();
      parameter.defaultFloat = fallback.value();
      if (type.value() == "Float") {
        parameter.type = AnimatorControllerParameterType::Float;
      } else if (type.value() == "Int") {
        parameter.type = AnimatorControllerParameterType::Int;
      } else if (type.value() == "Bool") {
        parameter.type = AnimatorControllerParameterType::Bool;
      } else if (type.value() == "Trigger") {
        parameter.type = AnimatorControllerParameterType::Trigger;
        // A trigger starts at zero whatever default the JSON gives, though that default must still
        // be a number.
        parameter.defaultFloat = 0.0f;
      } else {
        return Bad(where, "type", "\"Float\", \"Int\", \"Bool\" or \"Trigger\"");
      }
      definition.parameters.push_back(std::move(parameter));
    }
    return Status::Ok();
  }

  static Status ReadClips(const Json& root, AnimatorDefinition& definition) {
    Result<const Json*> list = List(root, "clips", "");
    if (!list) return list.status();
    std::set<std::string> names;
    for (const Json& item : list.value()->GetArray()) {
      Result<std::string> name = Text(item, "name", "clip: ", std::nullopt);
      if (!name) return name.status();
      const std::string where = "clip '" + name.value() + "': ";
      // States refer to clips by name and override controllers replace them by name, so a name may
      // stand for one clip only.
      if (!names.insert(name.value()).second) return Status::Error(where + "listed twice");
      Result<std::shared_ptr<AnimationClip>> clip = ReadClip(name.value(), item, where);
      if (!clip) return clip.status();
      definition.clips.push_back(std::move(clip).value());
    }
    return Status::Ok();
  }

  // Works in two passes over the same array. The first adds one state per item with only its name;
  // the second fills each one in. From then on the vector must keep its size and order, because
  // destinations are stored as indices and ReadState holds a reference into it.
  static Result<AnimatorLayerDefinition> ReadLayer(const Json& item,
                                                   const AnimatorDefinition& definition) {
    AnimatorLayerDefinition layer;
    Result<std::string> name = Text(item, "name", "layer: ", std::nullopt);
    if (!name) return name.status();
    layer.name = name.value();
    const std::string where = "layer '" + layer.name + "': ";
    Result<float> weight = Number(item, "weight", where, 1.0f);
    if (!weight) return weight.status();
    layer.weight = weight.value();
    Result<const Json*> states = List(item, "states", where);
    if (!states) return states.status();
    if (states.value()->Empty()) return Status::Error(where + "a layer needs at least one state");
    // Names first, so that transitions may lead to states listed after them.
    for (const Json& state : states.value()->GetArray()) {
      Result<std::string> state_name = Text(state, "name", where + "state: ", std::nullopt);
      if (!state_name) return state_name.status();
      for (const AnimatorStateDefinition& known : layer.states) {
        if (known.name == state_name.value()) {
          return Status::Error(where + "state '" + known.name + "' is listed twice");
        }
      }
      layer.states.push_back({});
      layer.states.back().name = state_name.value();
    }
    // The first listed state is the default when none is named; the check for an empty list above
    // makes the access valid.
    Result<std::string> default_state = Text(item, "defaultState", where, layer.states[0].name);
    if (!default_state) return default_state.status();
    Result<int> default_index = StateIndex(layer, default_state.value(), where);
    if (!default_index) return default_index.status();
    layer.defaultState = default_index.value();
    std::size_t index = 0;
    for (const Json& state : states.value()->GetArray()) {
      if (Status status = ReadState(state, layer, definition, layer.states[index++], where);
          !status) {
        return status;
      }
    }
    Result<std::vector<AnimatorTransitionDefinition>> any =
        ReadTransitions(item, "anyStateTransitions", layer, definition, where + "any state: ");
    if (!any) return any.status();
    layer.anyStateTransitions = std::move(any).value();
    return layer;
  }

  // state is an element of layer.states that already has its name. The name must stay as it is
  // here, because StateIndex searches the names for the transitions of this state and of the
  // others.
  static Status ReadState(const Json& item, const AnimatorLayerDefinition& layer,
                          const AnimatorDefinition& definition, AnimatorStateDefinition& state,
                          const std::string& layer_where) {
    const std::string where = layer_where + "state '" + state.name + "': ";
    Result<std::string> tag = Text(item, "tag", where, "");
    Result<std::string> clip = Text(item, "clip", where, "");
    Result<float> speed = Number(item, "speed", where, 1.0f);
    if (!tag) return tag.status();
    if (!clip) return clip.status();
    if (!speed) return speed.status();
    // A state may have no clip: when the key is absent or empty, the lookup is skipped and
    // state.clip stays empty.
    if (!clip.value().empty() && !HasClip(definition, clip.value())) {
      return Status::Error(where + "the clip '" + clip.value() + "' is not among the clips");
    }
    state.tag = tag.value();
    state.clip = clip.value();
    state.speed = speed.value();
    Result<std::vector<AnimatorTransitionDefinition>> transitions =
        ReadTransitions(item, "transitions", layer, definition, where);
    if (!transitions) return transitions.status();
    state.transitions = std::move(transitions).value();
    Result<const Json*> behaviours = List(item, "behaviours", where);
    if (!behaviours) return behaviours.status();
    for (const Json& entry : behaviours.value()->GetArray()) {
      StateBehaviourDefinition behaviour;
      // The type is not compared with the registered factories; an unknown one still parses, and
      // StateMachineBehaviour::Create returns null for it later.
      Result<std::string> type = Text(entry, "type", where + "behaviour: ", std::nullopt);
      if (!type) return type.status();
      behaviour.type = type.value();
      // Each member except the type becomes an argument for the factory, sorted by kind: with
      // "volume" 0.5 and "foot" "left", numbers gets volume and strings gets foot. Booleans,
      // nulls, arrays and objects are refused.
      for (const auto& member : entry.GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        if (key == "type") continue;
        if (member.value.IsNumber() && std::isfinite(member.value.GetDouble())) {
          behaviour.numbers[key] = member.value.GetDouble();
        } else if (member.value.IsString()) {
          behaviour.strings[key] =
              std::string(member.value.GetString(), member.value.GetStringLength());
        } else {
          return Status::Error(where + "behaviour '" + behaviour.type + "': \"" + key +
                               "\" must be a number or a string");
        }
      }
      state.behaviours.push_back(std::move(behaviour));
    }
    return Status::Ok();
  }

  // Reads the transitions of one state or of the any-state list, as key says, and keeps their
  // order. With the optional keys absent, a transition has no exit time, an exitTime of 1, a fixed
  // duration of 0, an offset of 0 and no conditions.
  static Result<std::vector<AnimatorTransitionDefinition>> ReadTransitions(
      const Json& item, const char* key, const AnimatorLayerDefinition& layer,
      const AnimatorDefinition& definition, const std::string& where) {
    Result<const Json*> list = List(item, key, where);
    if (!list) return list.status();
    std::vector<AnimatorTransitionDefinition> transitions;
    for (const Json& entry : list.value()->GetArray()) {
      AnimatorTransitionDefinition transition;
      const std::string at = where + "transition: ";
      Result<std::string> to = Text(entry, "to", at, std::nullopt);
      if (!to) return to.status();
      // Searched on this layer alone, so a transition cannot lead to another layer. The names are
      // all in place by now, so the destination may be listed later or be the very state the
      // transition leaves.
      Result<int> destination = StateIndex(layer, to.value(), at);
      Result<bool> exit = Boolean(entry, "hasExitTime", at, false);
      Result<float> exit_time = Number(entry, "exitTime", at, 1.0f);
      Result<float> duration = Number(entry, "duration", at, 0.0f);
      Result<bool> fixed = Boolean(entry, "fixedDuration", at, true);
      Result<float> offset = Number(entry, "offset", at, 0.0f);
      if (!destination) return destination.status();
      if (!exit) return exit.status();
      if (!exit_time) return exit_time.status();
      if (!duration) return duration.status();
      if (!fixed) return fixed.status();
      if (!offset) return offset.status();
      if (duration.value() < 0.0f) return Bad(at, "duration", "at least 0");
      transition.destination = destination.value();
      transition.hasExitTime = exit.value();
      transition.exitTime = exit_time.value();
      transition.duration = duration.value();
      transition.fixedDuration = fixed.value();
      transition.offset = offset.value();
      Result<const Json*> conditions = List(entry, "conditions", at);
      if (!conditions) return conditions.status();
      for (const Json& condition : conditions.value()->GetArray()) {
        Result<AnimatorConditionDefinition> read = ReadCondition(condition, definition, at);
        if (!read) return read.status();
        transition.conditions.push_back(read.value());
      }
      transitions.push_back(std::move(transition));
    }
    return transitions;
  }

  // Resolves the parameter to its index and the mode to its enum value, then checks that the two
  // fit. An absent mode means If, so a condition on an Int or Float is refused unless its mode is
  // written out.
  static Result<AnimatorConditionDefinition> ReadCondition(const Json& item,
                                                           const AnimatorDefinition& definition,
                                                           const std::string& where) {
    using Mode = AnimatorConditionDefinition::Mode;
    using Type = AnimatorControllerParameterType;
    Result<std::string> parameter = Text(item, "parameter", where, std::nullopt);
    Result<std::string> mode = Text(item, "mode", where, "If");
    Result<float> threshold = Number(item, "threshold", where, 0.0f);
    if (!parameter) return parameter.status();
    if (!mode) return mode.status();
    if (!threshold) return threshold.status();
    AnimatorConditionDefinition condition;
    condition.threshold = threshold.value();
    // Marks a parameter not found, as indices start at 0. Names are unique, so the loop below
    // finds at most one match.
    condition.parameter = -1;
    for (std::size_t i = 0; i < definition.parameters.size(); ++i) {
      if (definition.parameters[i].name == parameter.value())
        condition.parameter = static_cast<int>(i);
    }
    if (condition.parameter < 0) {
      return Status::Error(where + "the parameter '" + parameter.value() + "' does not exist");
    }
    static const std::pair<const char*, Mode> kModes[] = {
        {"If", Mode::If},     {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
        {"Less", Mode::Less}, {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
    bool known = false;
    for (const auto& [text, value] : kModes) {
      if (mode.value() == text) {
        condition.mode = value;
        known = true;
      }
    }
    if (!known) return Bad(where, "mode", "If, IfNot, Greater, Less, Equals or NotEqual");
    const Type type = definition.parameters[condition.parameter].type;
    const bool flag = type == Type::Bool || type == Type::Trigger;
    // If and IfNot take Bool and Trigger, Greater and Less take Float and Int, and Equals and
    // NotEqual take Int alone. Equals on a Float reaches the last test, type == Type::Int, which
    // is false, so the condition is refused.
    const bool fits =
        condition.mode == Mode::If || condition.mode == Mode::IfNot
            ? flag
            : (condition.mode == Mode::Greater || condition.mode == Mode::Less ? !flag
                                                                               : type == Type::Int);
    if (!fits) {
      return Status::Error(where + "the mode " + mode.value() + " cannot test the parameter '" +
                           parameter.value() + "'");
    }
    return condition;
  }

  // Returns the position in layer.states, which is what defaultState and destination hold: on a
  // layer listing Idle and Run, "Run" gives 1. The match is exact, including case.
  static Result<int> StateIndex(const AnimatorLayerDefinition& layer, const std::string& name,
                                const std::string& where) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return Status::Error(where + "the state '" + name + "' is not on the layer");
  }

  static bool HasClip(const AnimatorDefinition& definition, const std::string& name) {
    for (const auto& clip : definition.clips) {
      if (clip->name() == name) return true;
    }
    return false;
  }
};

}  // namespace

// The name comes from the caller; a "name" key in the JSON is ignored. The where prefix is empty
// here, so a message starts at the key, as in "length" is missing.
Result<std::shared_ptr<AnimationClip>> AnimationClip::FromJson(std::string name,
                                                               std::string_view json) {
  Result<rapidjson::Document> document = ParseObject(json);
  if (!document) return document.status();
  return ReadClip(std::move(name), document.value(), "");
}

Result<std::shared_ptr<const AnimatorDefinition>> AnimatorDefinition::Parse(std::string_view json) {
  Result<rapidjson::Document> document = ParseObject(json);
  if (!document) return document.status();
  // The readers copy the strings and numbers they keep, so the definition stays valid when the
  // document is destroyed on return.
  return DefinitionReader().Read(document.value());
}

}  // namespace rt
