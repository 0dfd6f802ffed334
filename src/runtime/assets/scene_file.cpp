#include "runtime/assets/scene_file.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <vector>

#include "runtime/assets/prefab.h"
#include "runtime/core/scene_manager.h"
#include "runtime/io/file_system.h"
#include "runtime/types/json_record.h"

namespace rt {
namespace {

struct Root {
  std::shared_ptr<Prefab> prefab;
  std::string name;
};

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
  std::vector<Root> roots;
  if (auto objects = scene.FindMember("objects"); objects != scene.MemberEnd()) {
    if (!objects->value.IsArray())
      return Status::Error("scene '" + name + "': objects: expected an array");
    for (const auto& object : objects->value.GetArray()) {
      std::string objectName = SceneObject::kDefaultName;
      if (object.IsObject()) {
        auto field = object.FindMember("name");
        if (field != object.MemberEnd() && field->value.IsString()) objectName = field->value.GetString();
      }
      auto prefab = Prefab::FromJson(objectName, ToText(object));
      if (!prefab) return Status::Error("scene '" + name + "': " + prefab.error());
      roots.push_back({std::move(prefab.value()), std::move(objectName)});
    }
  }
  int index = SceneManager::AddScene(std::move(name), [roots = std::move(roots)](Scene) {
    for (const Root& root : roots) {
      if (Ref<SceneObject> object = root.prefab->Instantiate()) object->SetName(root.name);
    }
  });
  return index;
}

Result<int> SceneFile::RegisterFile(const std::filesystem::path& path) {
  auto content = FileSystem::Current().ReadFile(path);
  if (!content) return content.status();
  return Register(path.stem().string(), content.value());
}

}  // namespace rt
