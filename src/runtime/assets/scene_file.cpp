/*
 * Turns a scene description into a list of prefabs and registers a callback that builds them.
 * Register checks everything first, so a refused description adds nothing to the build list. Each
 * root object becomes its own Prefab, and the callback instantiates them together so that
 * references can cross roots.
 */
#include "runtime/assets/scene_file.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/assets/prefab.h"
#include "runtime/core/scene_manager.h"
#include "runtime/io/file_system.h"
#include "runtime/types/json_record.h"

namespace rt {
namespace {

std::string ToText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

Result<int> SceneFile::Register(std::string name, std::string_view json) {
  auto document = ParseJson(json);
  if (!document) return Status::Error("scene '" + name + "': " + document.error());
  const rapidjson::Value& scene = document.value();
  if (!scene.IsObject()) return Status::Error("scene '" + name + "': expected an object");
  std::vector<std::shared_ptr<Prefab>> roots;
  std::set<std::string> ids;
  if (auto objects = scene.FindMember("objects"); objects != scene.MemberEnd()) {
    if (!objects->value.IsArray())
      return Status::Error("scene '" + name + "': objects: expected an array");
    for (const auto& object : objects->value.GetArray()) {
      // This becomes the prefab's name, which the callback later gives to the built root. A "name"
      // that is not a string is left for FromJson to refuse.
      std::string objectName = SceneObject::kDefaultName;
      if (object.IsObject()) {
        auto field = object.FindMember("name");
        if (field != object.MemberEnd() && field->value.IsString()) objectName = field->value.GetString();
      }
      // FromJson takes text and keeps its own document, so the object is written back to JSON and
      // the scene's document can go.
      auto prefab = Prefab::FromJson(objectName, ToText(object));
      if (!prefab) return Status::Error("scene '" + name + "': " + prefab.error());
      for (const std::string& id : prefab.value()->ids()) {
        // FromJson has already refused duplicates within one root; this catches an id such as
        // "door" used under two different roots.
        if (!ids.insert(id).second) {
          return Status::Error("scene '" + name + "': two objects have the id '" + id + "'");
        }
      }
      roots.push_back(std::move(prefab.value()));
    }
  }
  // The callback owns the prefabs, so each run builds from the same parsed templates without
  // reading JSON again.
  int index = SceneManager::AddScene(std::move(name), [roots = std::move(roots)](Scene) {
    const std::vector<Ref<SceneObject>> made = Prefab::InstantiateTogether(roots);
    // Replaces the name ending in "(Clone)" that instantiation gave the root.
    for (std::size_t i = 0; i < made.size(); ++i) made[i]->SetName(roots[i]->name());
  });
  return index;
}

Result<int> SceneFile::RegisterFile(const std::filesystem::path& path) {
  auto content = FileSystem::Current().ReadFile(path);
  if (!content) return content.status();
  return Register(path.stem().string(), content.value());
}

}  // namespace rt
