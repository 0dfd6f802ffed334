#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk_json.h"

template <class... T>
struct Serialization;

// The JSON form in which the SDKs pass lists: {"target":[...]}. Elements are registered records
// or texts.
template <class T>
struct Serialization<T> {
  std::vector<T> target;

  Serialization() = default;
  explicit Serialization(std::vector<T> items) : target(std::move(items)) {}

  const std::vector<T>& ToList() const { return target; }

  // A missing "target" reads as an empty list.
  static rt::Result<Serialization> FromJson(std::string_view text) {
    rt::Result<rapidjson::Document> document = rt::ParseJson(text);
    if (!document) return document.status();
    if (!document.value().IsObject()) return rt::Status::Error("expected an object");
    Serialization read;
    const auto member = document.value().FindMember("target");
    if (member == document.value().MemberEnd() || member->value.IsNull()) return read;
    rt::Result<std::vector<T>> items = SdkJson::ReadArray<T>(member->value);
    if (!items) return rt::Status::Error(SdkJson::Located("target", items.status()));
    read.target = std::move(items.value());
    return read;
  }

  // Texts only: the lists the bridges send.
  std::string ToJson() const
    requires std::is_same_v<T, std::string>
  {
    return "{\"target\":" + SdkJson::WriteTexts(target) + "}";
  }
};

// The JSON form in which the SDKs pass dictionaries: {"keys":[...],"values":[...]}, keys[i]
// belonging to values[i]. Reading pairs them up to the shorter of the two lists; a key that
// repeats fails the read, so such a reply is never half delivered.
template <class K, class V>
struct Serialization<K, V> {
  std::vector<K> keys;
  std::vector<V> values;
  std::map<K, V> target;

  const std::map<K, V>& ToDictionary() const { return target; }

  static rt::Result<Serialization> FromJson(std::string_view text) {
    rt::Result<rapidjson::Document> document = rt::ParseJson(text);
    if (!document) return document.status();
    const rapidjson::Value& json = document.value();
    if (!json.IsObject()) return rt::Status::Error("expected an object");
    Serialization read;
    if (rt::Status status = ReadMember(json, "keys", read.keys); !status) return status;
    if (rt::Status status = ReadMember(json, "values", read.values); !status) return status;
    const std::size_t count = std::min(read.keys.size(), read.values.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (!read.target.emplace(read.keys[i], read.values[i]).second)
        return rt::Status::Error("keys[" + std::to_string(i) + "]: the key repeats");
    }
    return read;
  }

 private:
  template <class E>
  static rt::Status ReadMember(const rapidjson::Value& json, const char* name,
                               std::vector<E>& out) {
    const auto member = json.FindMember(name);
    if (member == json.MemberEnd() || member->value.IsNull()) return rt::Status::Ok();
    rt::Result<std::vector<E>> items = SdkJson::ReadArray<E>(member->value);
    if (!items) return rt::Status::Error(SdkJson::Located(name, items.status()));
    out = std::move(items.value());
    return rt::Status::Ok();
  }
};
