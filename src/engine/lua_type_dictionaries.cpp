#include "engine/lua_type_dictionaries.h"

namespace Tessary::LuaType {

ObjectValue ObjectDictionary::GetValue(std::string_view key) const {
  const ObjectValue* value = Find(key);
  return value != nullptr ? *value : ObjectValue();
}

std::shared_ptr<ObjectDictionary> ObjectDictionary::Copy() const {
  auto copy = std::make_shared<ObjectDictionary>();
  for (const auto& [key, value] : Entries()) copy->KeyedValues::SetValue(key, value);
  return copy;
}

std::optional<std::string> StringStringDictionary::GetValue(std::string_view key) const {
  const std::string* value = Find(key);
  return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

int StringIntDictionary::GetValue(std::string_view key) const {
  const int* value = Find(key);
  return value != nullptr ? *value : -1;
}

float StringFloatDictionary::GetValue(std::string_view key) const {
  const float* value = Find(key);
  return value != nullptr ? *value : -1.0f;
}

void UObjectDictionary::SetValue(std::string key, rt::Ref<rt::Object> value) {
  if (!key.empty()) KeyedValues::SetValue(std::move(key), std::move(value));
}

rt::Ref<rt::Object> UObjectDictionary::GetValue(std::string_view key) const {
  const rt::Ref<rt::Object>* value = key.empty() ? nullptr : Find(key);
  return value != nullptr ? *value : rt::Ref<rt::Object>();
}

std::shared_ptr<StringList> UObjectDictionary::GetAllKeys() const {
  auto keys = std::make_shared<StringList>();
  for (const auto& entry : Entries()) keys->push_back(entry.first);
  return keys;
}

std::shared_ptr<UObjectList> UObjectDictionary::GetAllValues() const {
  auto values = std::make_shared<UObjectList>();
  for (const auto& entry : Entries()) values->push_back(entry.second);
  return values;
}

void UTransformDictionary::SetValue(std::string key, rt::Ref<rt::Transform> value) {
  if (!key.empty()) KeyedValues::SetValue(std::move(key), std::move(value));
}

rt::Ref<rt::Transform> UTransformDictionary::GetValue(std::string_view key) const {
  const rt::Ref<rt::Transform>* value = key.empty() ? nullptr : Find(key);
  return value != nullptr ? *value : rt::Ref<rt::Transform>();
}

}  // namespace Tessary::LuaType
