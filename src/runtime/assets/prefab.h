#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <map>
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
//
// A field holding a reference to an engine object reads one of:
//   null                    none
//   {"object": "tile-3"}    the object whose "id" member is "tile-3", made by the same
//                           instantiation (an object may carry "id": a non-empty string, unique
//                           in the template); earlier and later objects alike
//   {"asset": "fx/dust"}    the asset the installed asset source gives for that path
// A reference that names no such object or asset, or an object of the wrong type, fails the
// component's fields like any other bad field.
class Prefab final : public Object {
 public:
  static constexpr int kMaxDepth = 64;

  // Where {"asset": path} references are looked up: the live asset at path, or none. Installed by
  // the composition root; without one, asset references fail. Main thread only.
  using AssetSource = std::function<Ref<Object>(const std::string& path)>;
  static void SetAssetSource(AssetSource source);

  // Checks the form of the tree (not yet the component types, which may be registered later).
  static Result<std::shared_ptr<Prefab>> FromJson(std::string name, std::string_view json);

  // The "id"s of the template's objects, in tree order.
  const std::vector<std::string>& ids() const { return ids_; }

  // A new tree of scene objects made from the template, the way Object::Instantiate copies one:
  // the root is named "<name>(Clone)"; without a parent it is a root of the active scene, with
  // its local pose as its world pose; with one it is the parent's last child, keeping its local
  // pose. Awake and OnEnable run once the whole tree is in place. A component whose type is not
  // registered, or not addable, is left out, and fields that do not fit their component leave
  // it as made; each is logged as an error. Needs a running player (std::logic_error).
  Ref<SceneObject> Instantiate(const Ref<Transform>& parent = {}) const;
  // Several templates made at once, as roots in the given order: references by id reach across
  // all of them (ids must be unique over all). Each root is active as its template says once
  // every one is in place.
  static std::vector<Ref<SceneObject>> InstantiateTogether(
      const std::vector<std::shared_ptr<Prefab>>& prefabs);

 private:
  struct ComponentEntry {
    std::string type;
    const rapidjson::Value* fields = nullptr;  // an object
  };
  struct Node {
    std::string name;
    std::string id;
    bool active = true;
    int layer = 0;
    std::string tag = SceneObject::kUntagged;
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
    std::vector<ComponentEntry> components;
    std::vector<Node> children;
  };

  // One instantiation: its objects by id, and every object made with its template and node.
  struct Build {
    struct Made {
      const Prefab* prefab = nullptr;
      const Node* node = nullptr;
      Ref<SceneObject> object;
    };
    std::map<std::string, Ref<SceneObject>> ids;
    std::vector<Made> made;
  };

  Prefab(std::string name, rapidjson::Document json, Node root, std::vector<std::string> ids);

  static Result<Node> ReadNode(const rapidjson::Value& json, int depth,
                               std::vector<std::string>& ids);
  // The root, inactive, with its tree of objects; their components come once every object of
  // the instantiation exists.
  Ref<SceneObject> CreateTree(const Ref<Transform>& parent, Build& build) const;
  void CreateNode(const Node& node, SceneObject& object, Build& build) const;
  static void AddComponents(const Build& build);
  void AddComponent(const ComponentEntry& entry, SceneObject& object, const Build& build) const;

  rapidjson::Document json_;
  Node root_;
  std::vector<std::string> ids_;
};

}  // namespace rt
