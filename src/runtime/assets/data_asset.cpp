/*
 * Builds an object from JSON in steps, each returning its own error: parse the text, find the
 * registered type, create the object, name it, then fill its fields. The values read point into
 * the parsed document, which lives until the function returns.
 */
#include "runtime/assets/data_asset.h"

#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"

namespace rt {

Result<std::shared_ptr<Object>> ReadDataAsset(std::string name, std::string_view json) {
  Result<rapidjson::Document> document = ParseJson(json);
  if (!document) return document.status();
  const rapidjson::Value& root = document.value();
  if (!root.IsObject()) return Status::Error("not a JSON object");
  const auto type_member = root.FindMember("type");
  if (type_member == root.MemberEnd() || !type_member->value.IsString()) {
    return Status::Error("\"type\" must be a registered type name");
  }
  // The explicit length keeps a name with an embedded null character whole, so it cannot match a
  // shorter type name.
  const std::string type_name(type_member->value.GetString(),
                              type_member->value.GetStringLength());
  const TypeInfo* type = TypeRegistry::Global().Find(type_name);
  if (!type) return Status::Error("no type '" + type_name + "' is registered");
  std::shared_ptr<Object> object = type->CreateObject();
  if (!object) return Status::Error("'" + type_name + "' is no engine type with a factory");
  object->SetName(std::move(name));
  const auto fields = root.FindMember("fields");
  if (fields != root.MemberEnd()) {
    // On failure the partly filled object is released, never returned.
    if (Status status = FillRecord(*type, type->FromObject(*object), fields->value); !status) {
      return status;
    }
  }
  return object;
}

}  // namespace rt
