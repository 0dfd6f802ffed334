/*
 * Turns JSON text into a checked tree of nodes once, then builds scene objects from that tree on
 * request. FromJson parses and ReadNode validates, while component fields stay raw JSON values
 * that the nodes point at. Building goes in three steps around one Build: CreateTree makes the
 * objects under an inactive root and records their ids, AddComponents adds and fills components,
 * and the root's active state is set last. This order lets a field refer to an object that comes
 * later in the tree. Errors of form refuse the template, whereas unknown types and bad fields are
 * logged while building.
 */
#include "runtime/assets/prefab.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"

namespace rt {
namespace {

using Json = rapidjson::Value;

constexpr std::string_view kTransformType = "rt.Transform";

const Json* Find(const Json& object, const char* key) {
  auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string Text(const Json& value) {
  return std::string(value.GetString(), value.GetStringLength());
}

// Copies the named numbers of object[key] into their targets. A missing key or part leaves its
// target alone, so a localScale of {"x": 2} over the default of one gives (2, 1, 1). Parts before
// a bad one have already been written when the error returns.
Status ReadFloats(const Json& object, const char* key,
                  std::initializer_list<std::pair<const char*, float*>> parts) {
  const Json* value = Find(object, key);
  if (!value) return Status::Ok();
  if (!value->IsObject()) return Status::Error(std::string("\"") + key + "\" must be an object");
  for (auto [name, field] : parts) {
    const Json* number = Find(*value, name);
    if (!number) continue;
    if (!number->IsNumber() || !std::isfinite(number->GetDouble())) {
      return Status::Error(std::string("\"") + key + "." + name + "\" must be a number");
    }
    *field = static_cast<float>(number->GetDouble());
  }
  return Status::Ok();
}

// A function-local static is constructed on first use, so installing a source does not depend on
// the initialization order of other files. It holds an empty function until SetAssetSource is
// called.
Prefab::AssetSource& InstalledAssetSource() {
  static Prefab::AssetSource source;
  return source;
}

// {"object": id} among the instantiation's objects, or {"asset": path} from the asset source.
Result<Ref<Object>> ResolveReference(const Json& json,
                                     const std::map<std::string, Ref<SceneObject>>& ids) {
  const Json* object = json.IsObject() ? Find(json, "object") : nullptr;
  const Json* asset = json.IsObject() ? Find(json, "asset") : nullptr;
  // The count of one rules out extra members and having both keys: {"object": "a", "asset": "b"}
  // has two and is refused. The last test may dereference because the one before it has
  // established that either object or asset is set.
  if (!json.IsObject() || json.MemberCount() != 1 || !(object || asset) ||
      !(object ? *object : *asset).IsString()) {
    return Status::Error(R"(a reference must be null, {"object": id} or {"asset": path})");
  }
  if (object) {
    auto found = ids.find(Text(*object));
    if (found == ids.end()) return Status::Error("no object has the id '" + Text(*object) + "'");
    return Ref<Object>(found->second);
  }
  const std::string path = Text(*asset);
  const Prefab::AssetSource& source = InstalledAssetSource();
  // Calling an empty std::function throws, so a missing source is turned into an empty reference
  // and reported like an unknown path.
  Ref<Object> found = source ? source(path) : Ref<Object>();
  if (!found) return Status::Error("no asset '" + path + "' is loaded");
  return found;
}

}  // namespace

void Prefab::SetAssetSource(AssetSource source) { InstalledAssetSource() = std::move(source); }

Prefab::Prefab(std::string name, rapidjson::Document json, Node root, std::vector<std::string> ids)
    : Object(std::move(name)),
      json_(std::move(json)),
      root_(std::move(root)),
      ids_(std::move(ids)) {}

Result<std::shared_ptr<Prefab>> Prefab::FromJson(std::string name, std::string_view json) {
  Result<rapidjson::Document> parsed = ParseJson(json);
  if (!parsed) return Status::Error("not JSON: " + parsed.error());
  rapidjson::Document document = std::move(parsed).value();
  std::vector<std::string> ids;
  Result<Node> root = ReadNode(document, 0, ids);
  if (!root) return root.status();
  // Only the root falls back to the template's name; a child without a name keeps an empty one.
  if (root.value().name.empty()) root.value().name = name;
  // Duplicates are found in a sorted copy, where equal ids become neighbours: b, a, b sorts to a,
  // b, b and reports b. The list itself must keep tree order for ids().
  std::vector<std::string> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  if (auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end()) {
    return Status::Error("two objects have the id '" + *twice + "'");
  }
  // The nodes point into the document's values, which stay where they are when it moves.
  return std::shared_ptr<Prefab>(
      new Prefab(std::move(name), std::move(document), std::move(root).value(), std::move(ids)));
}

// Validates one object and then its children, depth first. An id is appended before the children
// are read, which gives ids its tree order. The first error ends the whole read, so a partly
// filled node never reaches a Prefab.
Result<Prefab::Node> Prefab::ReadNode(const Json& json, int depth, std::vector<std::string>& ids) {
  // The root has depth 0, so levels 0 to 63 are accepted and an object at depth 64 is refused. The
  // limit also bounds the recursion of CreateNode, which walks the same tree.
  if (depth >= kMaxDepth) {
    return Status::Error("objects are nested deeper than " + std::to_string(kMaxDepth));
  }
  if (!json.IsObject()) return Status::Error("an object of the template is not a JSON object");
  Node node;
  if (const Json* name = Find(json, "name")) {
    if (!name->IsString()) return Status::Error("\"name\" must be a string");
    node.name = Text(*name);
  }
  const std::string where = node.name.empty() ? std::string("the root") : "'" + node.name + "'";
  if (const Json* id = Find(json, "id")) {
    if (!id->IsString() || id->GetStringLength() == 0) {
      return Status::Error(where + ": \"id\" must be a non-empty string");
    }
    node.id = Text(*id);
    ids.push_back(node.id);
  }
  if (const Json* active = Find(json, "active")) {
    if (!active->IsBool()) return Status::Error(where + ": \"active\" must be true or false");
    node.active = active->GetBool();
  }
  if (const Json* layer = Find(json, "layer")) {
    // IsInt must come first because GetInt requires an int. RapidJSON parses 3.0 as a double, so
    // it is refused just as 3.5 is.
    if (!layer->IsInt() || layer->GetInt() < 0 || layer->GetInt() > 31) {
      return Status::Error(where + ": \"layer\" must be a whole number from 0 to 31");
    }
    node.layer = layer->GetInt();
  }
  if (const Json* tag = Find(json, "tag")) {
    if (!tag->IsString()) return Status::Error(where + ": \"tag\" must be a string");
    node.tag = Text(*tag);
  }
  // Stands in for absent "fields", so that an entry's pointer is never null and can be
  // dereferenced unchecked. It is static because nodes keep pointing at it after this call.
  static const Json kNoFields(rapidjson::kObjectType);
  if (const Json* components = Find(json, "components")) {
    if (!components->IsArray()) return Status::Error(where + ": \"components\" must be an array");
    bool has_transform = false;
    for (const Json& component : components->GetArray()) {
      const Json* type = component.IsObject() ? Find(component, "type") : nullptr;
      if (!type || !type->IsString()) {
        return Status::Error(where + ": every component needs a \"type\" name");
      }
      ComponentEntry entry{Text(*type), &kNoFields};
      if (const Json* fields = Find(component, "fields")) {
        if (!fields->IsObject()) {
          return Status::Error(where + ": the \"fields\" of " + entry.type + " must be an object");
        }
        entry.fields = fields;
      }
      // Other types are stored in file order without being looked up. The transform is read into
      // the node instead, since each scene object already has one and adding it as a component
      // would be wrong.
      if (entry.type != kTransformType) {
        node.components.push_back(std::move(entry));
        continue;
      }
      if (has_transform) return Status::Error(where + ": more than one rt.Transform");
      has_transform = true;
      Quaternion& rotation = node.localRotation;
      // All three reads run before the loop body starts; the loop then reports the first failure
      // in the order position, rotation, scale.
      for (Status status :
           {ReadFloats(*entry.fields, "localPosition",
                       {{"x", &node.localPosition.x},
                        {"y", &node.localPosition.y},
                        {"z", &node.localPosition.z}}),
            ReadFloats(
                *entry.fields, "localRotation",
                {{"x", &rotation.x}, {"y", &rotation.y}, {"z", &rotation.z}, {"w", &rotation.w}}),
            ReadFloats(*entry.fields, "localScale",
                       {{"x", &node.localScale.x},
                        {"y", &node.localScale.y},
                        {"z", &node.localScale.z}})}) {
        if (!status) return Status::Error(where + ": rt.Transform: " + status.message());
      }
    }
  }
  if (const Json* children = Find(json, "children")) {
    if (!children->IsArray()) return Status::Error(where + ": \"children\" must be an array");
    for (const Json& child : children->GetArray()) {
      Result<Node> read = ReadNode(child, depth + 1, ids);
      if (!read) return read.status();
      node.children.push_back(std::move(read).value());
    }
  }
  return node;
}

Ref<SceneObject> Prefab::Instantiate(const Ref<Transform>& parent) const {
  Build build;
  Ref<SceneObject> root = CreateTree(parent, build);
  AddComponents(build);
  root->SetActive(root_.active);
  return root;
}

// One Build shared by all the trees is what makes ids reach across templates. Activation waits for
// a loop of its own, so behaviours waking under the first root find the last one complete.
std::vector<Ref<SceneObject>> Prefab::InstantiateTogether(
    const std::vector<std::shared_ptr<Prefab>>& prefabs) {
  Build build;
  std::vector<Ref<SceneObject>> roots;
  for (const auto& prefab : prefabs) roots.push_back(prefab->CreateTree({}, build));
  AddComponents(build);
  for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(prefabs[i]->root_.active);
  return roots;
}

Ref<SceneObject> Prefab::CreateTree(const Ref<Transform>& parent, Build& build) const {
  Ref<SceneObject> root = SceneObject::Create(root_.name + "(Clone)");
  // Built inactive, so the behaviours wake only once the whole tree is in place.
  root->SetActive(false);
  if (parent) root->transform()->SetParent(parent, false);
  CreateNode(root_, *root, build);
  return root;
}

// Applies the node to an object that already exists, then creates its children and recurses. Name
// and active state are set by whoever created the object: CreateTree for the root, the loop below
// for children.
void Prefab::CreateNode(const Node& node, SceneObject& object, Build& build) const {
  object.SetLayer(node.layer);
  object.SetTag(node.tag);
  Ref<Transform> transform = object.transform();
  transform->SetLocalPosition(node.localPosition);
  transform->SetLocalRotation(node.localRotation);
  transform->SetLocalScale(node.localScale);
  Ref<SceneObject> self(&object);
  if (!node.id.empty()) build.ids.emplace(node.id, self.Weak());
  // Parents are recorded before their children, and AddComponents follows that order. The entry
  // points into this prefab's node tree, so the prefab must outlive the Build.
  build.made.push_back({this, &node, self.Weak()});
  for (const Node& child_node : node.children) {
    Ref<SceneObject> child = SceneObject::Create(child_node.name);
    child->transform()->SetParent(object.transform(), false);
    // Setting a child active here does not wake it, because the root above it is still inactive.
    child->SetActive(child_node.active);
    CreateNode(child_node, *child, build);
  }
}

// Runs only after every tree of the Build exists, so the id map is complete before the first field
// is read. An object that is gone by its turn is skipped.
void Prefab::AddComponents(const Build& build) {
  for (const Build::Made& made : build.made) {
    if (!made.object) continue;
    for (const ComponentEntry& entry : made.node->components) {
      made.prefab->AddComponent(entry, *made.object, build);
    }
  }
}

// Adds one component and fills it. Each failure is logged with the prefab, type and object, and
// ends only this entry; the remaining components are still added.
void Prefab::AddComponent(const ComponentEntry& entry, SceneObject& object,
                          const Build& build) const {
  const std::string where =
      "Prefab '" + name() + "': component " + entry.type + " of '" + object.name() + "': ";
  const TypeInfo* type = TypeRegistry::Global().Find(entry.type);
  if (!type) {
    Debug::LogError(where + "no type of that name is registered");
    return;
  }
  Ref<Component> component = ComponentAdders::AddTo(object, type->cpp_type());
  if (!component) {
    Debug::LogError(where + "the type is not a component that templates can add");
    return;
  }
  // FillRecord writes through an untyped pointer, so the component must first be converted to a
  // pointer to its registered type.
  void* instance = type->FromObject(*component);
  if (!instance) {
    Debug::LogError(where + "the added component is not of the type");
    return;
  }
  JsonReadOptions options;
  // Capturing build by reference is enough: the options live only for this call, and the caller
  // holds the Build throughout.
  options.resolve_object = [&build](const Json& json, const ValueType&) {
    return ResolveReference(json, build.ids);
  };
  if (Status status = FillRecord(*type, instance, *entry.fields, options); !status) {
    Debug::LogError(where + status.message());
  }
}

}  // namespace rt
