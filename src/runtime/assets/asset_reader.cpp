/*
 * Builds the engine objects for one package entry. ReadPackageAsset chooses a reader by the
 * entry's type, and each gives a ReadAsset, the main object plus the parts it is made of, or a
 * Status saying what is wrong. Images and sounds take their data from the entry's bytes and their
 * description from its JSON meta, while materials are JSON themselves and fetch textures through
 * the caller's lookup. The small JSON helpers put the offending key in their messages, and the
 * first error ends the read, so no half-made asset is returned.
 */
#include "runtime/assets/asset_reader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "runtime/assets/animation_clip.h"
#include "runtime/assets/audio_clip.h"
#include "runtime/assets/audio_file_info.h"
#include "runtime/assets/binary_asset.h"
#include "runtime/assets/data_asset.h"
#include "runtime/assets/material.h"
#include "runtime/assets/png_header.h"
#include "runtime/assets/prefab.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/assets/sprite.h"
#include "runtime/assets/sprite_atlas.h"
#include "runtime/assets/text_asset.h"
#include "runtime/assets/texture2d.h"
#include "runtime/assets/video_clip.h"
#include "runtime/core/debug_log.h"

namespace rt {
namespace {

using Json = rapidjson::Value;

// Cuts the folders and the last extension: "ui/Star.big.png" becomes "Star.big". A dot in first
// place doesn't count as an extension, so "ui/.hidden" gives ".hidden" and not an empty name.
std::string AssetName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

// The value must already be known to be an object, since FindMember requires one. A key present
// with a JSON null gives a pointer, not nullptr, so "pivot": null is an error rather than a
// request for the default.
const Json* Find(const Json& object, const char* key) {
  auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

Status Bad(const char* key, const char* expected) {
  return Status::Error(std::string("\"") + key + "\" must be " + expected);
}

// A finite number; the fallback when absent, an error when absent without one.
Result<double> Number(const Json& object, const char* key, std::optional<double> fallback = {}) {
  // The fallback covers only an absent key. A value of the wrong kind is an error even when there
  // is a fallback, so a mistyped field doesn't pass unnoticed.
  const Json* value = Find(object, key);
  if (!value) {
    if (fallback) return *fallback;
    return Status::Error(std::string("\"") + key + "\" is missing");
  }
  if (!value->IsNumber() || !std::isfinite(value->GetDouble())) return Bad(key, "a number");
  return value->GetDouble();
}

// A whole number in [low, high].
Result<std::int64_t> Whole(const Json& object, const char* key, std::int64_t low, std::int64_t high,
                           std::optional<std::int64_t> fallback = {}) {
  const Json* value = Find(object, key);
  if (!value) {
    if (fallback) return *fallback;
    return Status::Error(std::string("\"") + key + "\" is missing");
  }
  // IsInt64 goes by how the number is written: 48000 passes, but 48000.0 is held as a double and
  // is refused. Both bounds are allowed values.
  if (!value->IsInt64() || value->GetInt64() < low || value->GetInt64() > high) {
    return Status::Error(std::string("\"") + key + "\" must be a whole number from " +
                         std::to_string(low) + " to " + std::to_string(high));
  }
  return value->GetInt64();
}

Result<Rect> ReadRect(const Json& object, const char* key) {
  const Json* value = Find(object, key);
  if (!value || !value->IsObject()) return Bad(key, "an object with x, y, width and height");
  Rect rect;
  // Pairs each key with the field it fills. None has a fallback, so a rect lacking one of the four
  // is an error. Whether the rect lies within the texture is left to Sprite::Create.
  for (auto [name, field] : {std::pair{"x", &rect.x}, std::pair{"y", &rect.y},
                             std::pair{"width", &rect.width}, std::pair{"height", &rect.height}}) {
    Result<double> number = Number(*value, name);
    if (!number) return number.status();
    *field = static_cast<float>(number.value());
  }
  return rect;
}

Result<Vector2> ReadPivot(const Json& object) {
  const Json* value = Find(object, "pivot");
  // The centre is the default for the whole pivot and for each coordinate on its own, so {"x": 0}
  // gives (0, 0.5).
  if (!value) return Vector2(0.5f, 0.5f);
  if (!value->IsObject()) return Bad("pivot", "an object with x and y");
  Result<double> x = Number(*value, "x", 0.5);
  Result<double> y = Number(*value, "y", 0.5);
  if (!x) return x.status();
  if (!y) return y.status();
  return Vector2(static_cast<float>(x.value()), static_cast<float>(y.value()));
}

Result<std::shared_ptr<Texture2D>> ReadTexture(const PackageArchive::Entry& entry,
                                               const std::string& name) {
  // The texture is replaced by the image's size once it loads.
  auto texture = std::make_shared<Texture2D>(1, 1, name);
  if (!texture->LoadImage(entry.bytes)) {
    // LoadImage only tells that it failed, so CheckImage is asked for the reason. When that finds
    // nothing to object to, the general message is used.
    Status checked = Texture2D::CheckImage(entry.bytes);
    return checked ? Status::Error("not a PNG image that decodes") : checked;
  }
  return texture;
}

// A sprite of the texture described by a JSON object (rect, pivot, pixelsPerUnit), the whole
// texture when it has no rect.
Result<std::shared_ptr<Sprite>> ReadSprite(const Json& description,
                                           const std::shared_ptr<Texture2D>& texture,
                                           std::string name) {
  // Needs the texture already loaded: before that its size is the 1 by 1 placeholder, and the
  // default rect would cover a single pixel.
  Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()),
            static_cast<float>(texture->height()));
  if (Find(description, "rect")) {
    Result<Rect> read = ReadRect(description, "rect");
    if (!read) return read.status();
    rect = read.value();
  }
  Result<Vector2> pivot = ReadPivot(description);
  if (!pivot) return pivot.status();
  Result<double> ppu = Number(description, "pixelsPerUnit", Sprite::kDefaultPixelsPerUnit);
  if (!ppu) return ppu.status();
  // Kept for the error message, because name is moved into Create and can't be relied on
  // afterwards.
  const std::string label = name;
  Ref<Sprite> sprite = Sprite::Create(Ref<Texture2D>(texture), rect, pivot.value(),
                                      static_cast<float>(ppu.value()), std::move(name));
  if (!sprite) return Status::Error("sprite '" + label + "' does not fit its texture");
  // ReadAsset holds shared pointers, so one is taken from the sprite itself. It shares ownership
  // with the Ref, which goes away on return.
  return std::static_pointer_cast<Sprite>(sprite.get()->shared_from_this());
}

Result<ReadAsset> ReadSpriteAsset(const PackageArchive::Entry& entry, const std::string& name) {
  Result<std::shared_ptr<Texture2D>> texture = ReadTexture(entry, name);
  if (!texture) return texture.status();
  Result<std::shared_ptr<Sprite>> sprite = ReadSprite(*entry.meta, texture.value(), name);
  if (!sprite) return sprite.status();
  // The image becomes a part, so that the caller tracks the texture along with the sprite drawn
  // from it. Both objects carry the same name.
  return ReadAsset{sprite.value(), {texture.value()}};
}

// Cuts a single texture into named sprites listed in the meta. The tag falls back to the asset's
// name, and an empty sprite list is accepted.
Result<ReadAsset> ReadAtlas(const PackageArchive::Entry& entry, const std::string& name) {
  Result<std::shared_ptr<Texture2D>> texture = ReadTexture(entry, name);
  if (!texture) return texture.status();
  std::string tag = name;
  if (const Json* value = Find(*entry.meta, "tag")) {
    if (!value->IsString()) return Bad("tag", "a string");
    tag.assign(value->GetString(), value->GetStringLength());
  }
  const Json* list = Find(*entry.meta, "sprites");
  if (!list || !list->IsArray()) return Bad("sprites", "an array");
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::set<std::string> names;
  ReadAsset read;
  // The texture goes first and the sprites follow in list order. A typed load takes the first
  // match, so asking an atlas for a Sprite gives the first one listed.
  read.parts.push_back(texture.value());
  for (const Json& item : list->GetArray()) {
    // The object test must come before Find, which can't search a string or number in the list.
    const Json* sprite_name = item.IsObject() ? Find(item, "name") : nullptr;
    if (!sprite_name || !sprite_name->IsString()) return Bad("sprites", "objects with a name");
    std::string label(sprite_name->GetString(), sprite_name->GetStringLength());
    // Names are compared exactly, so "Star" and "star" are two sprites, while a second "Star"
    // fails the whole atlas.
    if (!names.insert(label).second) return Status::Error("sprite '" + label + "' is listed twice");
    // ReadSprite would take a missing rect to mean the whole texture, which suits a lone sprite
    // but not an entry of an atlas.
    if (!Find(item, "rect")) return Status::Error("sprite '" + label + "' has no rect");
    Result<std::shared_ptr<Sprite>> sprite = ReadSprite(item, texture.value(), label);
    if (!sprite) return Status::Error("sprite '" + label + "': " + sprite.error());
    sprites.push_back(sprite.value());
    read.parts.push_back(sprite.value());
  }
  read.main = std::make_shared<SpriteAtlas>(name, std::move(tag), std::move(sprites));
  return read;
}

// The file's own values for an Ogg Vorbis or WAV file; otherwise the meta's description.
Result<ReadAsset> ReadAudio(const PackageArchive::Entry& entry, const std::string& name) {
  if (std::optional<AudioFileInfo> file = ReadAudioFileInfo(entry.bytes)) {
    return ReadAsset{
        std::make_shared<AudioClip>(name, file->samples, file->frequency, file->channels), {}};
  }
  // This message is for a meta that describes no sound at all. With just one or two of the keys
  // present, the checks below name the one that is missing.
  if (!Find(*entry.meta, "samples") && !Find(*entry.meta, "frequency") &&
      !Find(*entry.meta, "channels")) {
    return Status::Error(
        "neither an Ogg Vorbis nor a WAV file, and no \"samples\", \"frequency\" and "
        "\"channels\" in its meta");
  }
  // The upper bound keeps the count within a 32-bit long, so the cast below loses nothing on
  // platforms where long is that narrow. Zero samples are allowed, but frequency and channels must
  // be at least 1.
  Result<std::int64_t> samples = Whole(*entry.meta, "samples", 0, INT32_MAX);
  Result<std::int64_t> frequency = Whole(*entry.meta, "frequency", 1, INT32_MAX);
  Result<std::int64_t> channels = Whole(*entry.meta, "channels", 1, 64);
  for (const auto* value : {&samples, &frequency, &channels}) {
    if (!*value) return value->status();
  }
  return ReadAsset{std::make_shared<AudioClip>(name, static_cast<long>(samples.value()),
                                               static_cast<int>(frequency.value()),
                                               static_cast<int>(channels.value())),
                   {}};
}

Result<ReadAsset> ReadVideo(const PackageArchive::Entry& entry, const std::string& name) {
  VideoClip::Description description;
  // The frame count and frame rate must be given. Width, height and track count may be left out
  // and are then 0.
  Result<std::int64_t> frames = Whole(*entry.meta, "frameCount", 0, INT64_MAX);
  Result<double> rate = Number(*entry.meta, "frameRate");
  Result<std::int64_t> width = Whole(*entry.meta, "width", 0, Texture2D::kMaxSize, 0);
  Result<std::int64_t> height = Whole(*entry.meta, "height", 0, Texture2D::kMaxSize, 0);
  Result<std::int64_t> tracks = Whole(*entry.meta, "audioTrackCount", 0, 64, 0);
  // The rate is tested apart from these because it is a Result of double and can't share their
  // list.
  for (const auto* value : {&frames, &width, &height, &tracks}) {
    if (!*value) return value->status();
  }
  if (!rate) return rate.status();
  // Number has already refused values that aren't finite, so this leaves out zero and negative
  // rates.
  if (!(rate.value() > 0.0)) return Bad("frameRate", "above 0");
  description.frameCount = static_cast<std::uint64_t>(frames.value());
  description.frameRate = rate.value();
  description.width = static_cast<int>(width.value());
  description.height = static_cast<int>(height.value());
  description.audioTrackCount = static_cast<int>(tracks.value());
  return ReadAsset{std::make_shared<VideoClip>(name, description), {}};
}

Result<Color> ReadColor(const Json& value) {
  if (!value.IsObject()) return Status::Error("a color must be an object with r, g, b and a");
  // These starting values double as the fallbacks in the loop: {"r": 1} gives opaque red (1, 0, 0,
  // 1), and {} gives opaque black. Values outside 0 to 1 are kept as they are.
  Color color(0.0f, 0.0f, 0.0f, 1.0f);
  for (auto [key, field] : {std::pair{"r", &color.r}, std::pair{"g", &color.g},
                            std::pair{"b", &color.b}, std::pair{"a", &color.a}}) {
    Result<double> number = Number(value, key, *field);
    if (!number) return number.status();
    *field = static_cast<float>(number.value());
  }
  return color;
}

Result<Vector4> ReadVector(const Json& value) {
  if (!value.IsObject()) return Status::Error("a vector must be an object with x, y, z and w");
  Vector4 vector;
  for (auto [key, field] : {std::pair{"x", &vector.x}, std::pair{"y", &vector.y},
                            std::pair{"z", &vector.z}, std::pair{"w", &vector.w}}) {
    // Missing components are 0, w included, so {"x": 2} gives (2, 0, 0, 0).
    Result<double> number = Number(value, key, 0.0);
    if (!number) return number.status();
    *field = static_cast<float>(number.value());
  }
  return vector;
}

Status ReadProperty(Material& material, const std::string& property, const Json& value,
                    const PackageTextureLookup& textures) {
  // The single member's key tells the kind and its value is the content. With two members the kind
  // would depend on their order, so that is refused, as is an empty object.
  if (!value.IsObject() || value.MemberCount() != 1) {
    return Status::Error("property '" + property +
                         "' must be one of {\"float\": n}, {\"color\": {...}}, {\"vector\": {...}} "
                         "or {\"texture\": path}");
  }
  const std::string kind = value.MemberBegin()->name.GetString();
  const Json& content = value.MemberBegin()->value;
  if (kind == "float") {
    if (!content.IsNumber() || !std::isfinite(content.GetDouble())) {
      return Status::Error("property '" + property + "' must be a number");
    }
    material.SetFloat(property, static_cast<float>(content.GetDouble()));
  } else if (kind == "color") {
    Result<Color> color = ReadColor(content);
    if (!color) return Status::Error("property '" + property + "': " + color.error());
    material.SetColor(property, color.value());
  } else if (kind == "vector") {
    Result<Vector4> vector = ReadVector(content);
    if (!vector) return Status::Error("property '" + property + "': " + vector.error());
    material.SetVector(property, vector.value());
  } else if (kind == "texture") {
    if (!content.IsString())
      return Status::Error("property '" + property + "' must name a texture");
    std::string path(content.GetString(), content.GetStringLength());
    // The lookup may load the texture from the package at this point, in the middle of making the
    // material. A path that leads back to the material being made finds nothing and ends in the
    // error below.
    Ref<Texture> texture = textures(path);
    if (!texture) {
      return Status::Error("property '" + property + "' names '" + path +
                           "', which is no texture of the package");
    }
    material.SetTexture(property, texture);
  } else {
    return Status::Error("property '" + property + "' has the unknown kind '" + kind + "'");
  }
  return Status::Ok();
}

Result<ReadAsset> ReadMaterial(const PackageArchive::Entry& entry, const std::string& name,
                               const PackageTextureLookup& textures) {
  rapidjson::Document json;
  // The iterative parser keeps its own stack on the heap, so deeply nested input can't exhaust the
  // call stack. The encoding flag refuses invalid UTF-8, and the explicit size means the bytes
  // need no terminating zero.
  json.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
      entry.bytes.data(), entry.bytes.size());
  if (json.HasParseError()) {
    return Status::Error(std::string("not JSON: ") +
                         rapidjson::GetParseError_En(json.GetParseError()));
  }
  if (!json.IsObject()) return Status::Error("not a JSON object");
  const Json* shader_name = Find(json, "shader");
  if (!shader_name || !shader_name->IsString()) return Bad("shader", "a shader name");
  const std::string shader(shader_name->GetString(), shader_name->GetStringLength());
  Ref<Shader> found = Shader::Find(shader);
  // An unknown shader is only a warning: the material is still made, with an empty shader
  // reference, and its properties are still read.
  if (!found)
    Debug::LogWarning("Material '" + name + "': the shader '" + shader + "' is not in the build");
  auto material = std::make_shared<Material>(found, name);
  if (const Json* properties = Find(json, "properties")) {
    if (!properties->IsObject()) return Bad("properties", "an object");
    for (const auto& member : properties->GetObject()) {
      const std::string property(member.name.GetString(), member.name.GetStringLength());
      // Properties are set in file order on a material nobody else holds yet. If one fails, the
      // material is dropped with those already set.
      if (Status status = ReadProperty(*material, property, member.value, textures); !status) {
        return status;
      }
    }
  }
  return ReadAsset{material, {}};
}

}  // namespace

// The lookup is used by materials alone. The meta must be present for sprites, atlases and videos,
// and for audio whose file header isn't recognised, as their readers dereference it without a
// test.
Result<ReadAsset> ReadPackageAsset(const PackageArchive::Entry& entry,
                                   const PackageTextureLookup& textures) {
  const std::string name = AssetName(entry.path);
  switch (entry.type) {
    case AssetType::Text:
      return ReadAsset{std::make_shared<TextAsset>(name, entry.bytes), {}};
    case AssetType::Binary:
      return ReadAsset{std::make_shared<BinaryAsset>(name, entry.bytes), {}};
    case AssetType::Texture: {
      Result<std::shared_ptr<Texture2D>> texture = ReadTexture(entry, name);
      if (!texture) return texture.status();
      return ReadAsset{texture.value(), {}};
    }
    case AssetType::Sprite:
      return ReadSpriteAsset(entry, name);
    case AssetType::SpriteAtlas:
      return ReadAtlas(entry, name);
    case AssetType::Prefab: {
      Result<std::shared_ptr<Prefab>> prefab = Prefab::FromJson(name, entry.bytes);
      if (!prefab) return prefab.status();
      return ReadAsset{prefab.value(), {}};
    }
    case AssetType::AudioClip:
      return ReadAudio(entry, name);
    case AssetType::VideoClip:
      return ReadVideo(entry, name);
    case AssetType::Material:
      return ReadMaterial(entry, name, textures);
    case AssetType::AnimatorController: {
      auto controller = std::make_shared<RuntimeAnimatorController>(name, entry.bytes);
      // A constructor can't return a Status, so the controller keeps its parse error as text, and
      // an empty text means it can be used.
      if (!controller->error().empty()) return Status::Error(controller->error());
      return ReadAsset{controller, {}};
    }
    case AssetType::AnimationClip: {
      Result<std::shared_ptr<AnimationClip>> clip = AnimationClip::FromJson(name, entry.bytes);
      if (!clip) return clip.status();
      return ReadAsset{clip.value(), {}};
    }
    case AssetType::DataAsset: {
      Result<std::shared_ptr<Object>> data = ReadDataAsset(name, entry.bytes);
      if (!data) return data.status();
      return ReadAsset{data.value(), {}};
    }
  }
  // Each case above returns, so this is reached only when the type holds a value that none of them
  // names.
  return Status::Error("unknown asset type");
}

std::uint64_t DecodedImageBytes(const PackageArchive::Entry& entry) {
  const bool image = entry.type == AssetType::Texture || entry.type == AssetType::Sprite ||
                     entry.type == AssetType::SpriteAtlas;
  // An image with an unusable header counts as 0, so one bad image doesn't stop the package from
  // loading. Its error appears when that asset itself is read.
  if (!image || !Texture2D::CheckImageHeader(entry.bytes)) return 0;
  // The header is dereferenced without a test, which relies on CheckImageHeader having just
  // accepted the same bytes. The size comes from the header alone, so nothing is decoded to learn
  // it.
  return ReadPngHeader(entry.bytes)->decoded_bytes();
}

}  // namespace rt
