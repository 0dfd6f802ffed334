#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/status.h"
#include "runtime/core/transform.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/vector3.h"

namespace rt {

// A template of scene objects: a tree of objects, each with its settings, its components by
// registered type name and their fields by property name. The JSON form of one object:
//
//   {"name": "Tree", "active": true, "layer": 0, "tag": "Untagged",
//    "components": [
//      {"type": "rt.Transform", "fields": {"localPosition": {"x": 1, "y": 0, "z": 2},
//                                          "localRotation": {"x": 0, "y": 0, "z": 0, "w": 1},
//                                          "localScale": {"x": 1, "y": 1, "z": 1}}},
//      {"type": "Quillory.Sway", "fields": {"speed": 2.5}}],
//    "children": [ ...objects... ]}
//
// Every member is optional. "rt.Transform" sets the object's own transform; any other type is
// made through ComponentAdders and filled through the type registry (json_record.h).
class Prefab final : public Object {
 public:
  static constexpr int kMaxDepth = 64;

  // Checks the form of the tree (not yet the component types, which may be registered later).
  static Result<std::shared_ptr<Prefab>> FromJson(std::string name, std::string_view json);

  // A new tree of scene objects made from the template, the way Object::Instantiate copies one:
  // the root is named "<name>(Clone)"; without a parent it is a root of the active scene, with
  // its local pose as its world pose; with one it is the parent's last child, keeping its local
  // pose. Awake and OnEnable run once the whole tree is in place. A component whose type is not
  // registered, or not addable, is left out, and fields that do not fit their component leave
  // it as made; each is logged as an error. Needs a running player (std::logic_error).
  Ref<SceneObject> Instantiate(const Ref<Transform>& parent = {}) const;

 private:
  struct ComponentEntry {
    std::string type;
    const rapidjson::Value* fields = nullptr;  // an object
  };
  struct Node {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = SceneObject::kUntagged;
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
    std::vector<ComponentEntry> components;
    std::vector<Node> children;
  };

  Prefab(std::string name, rapidjson::Document json, Node root);

  static Result<Node> ReadNode(const rapidjson::Value& json, int depth);
  void Build(const Node& node, SceneObject& object) const;
  void AddComponent(const ComponentEntry& entry, SceneObject& object) const;

  rapidjson::Document json_;
  Node root_;
};

}  // namespace rt
