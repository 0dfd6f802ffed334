#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The content package file: a zip archive whose first member is "manifest.json" and whose other
// members are the assets, one member per asset, named by the asset's path and sorted by it. The
// manifest is one JSON object:
//
//   {"name": "bin.x", "contentHash": "<32 hex digits>", "dependencies": ["common.x"],
//    "assets": [{"path": "Assets/WendMoor/bin/main.bytes", "type": "text", "meta": {}}, ...]}
//
// Asset paths are content names (see IsValidContentName) and are looked up without regard to
// ASCII case, so no two of one package may differ in case alone.
inline constexpr std::string_view kPackageManifestName = "manifest.json";

// What a package member holds, from the manifest's "type" of the asset. Meta, all optional
// unless marked:
//   sprite       "rect" {x, y, width, height} in pixels from the bottom-left (the whole image),
//                "pivot" {x, y} relative to the rect (0.5, 0.5), "pixelsPerUnit" (100)
//   spriteatlas  "tag" (the file name), "sprites" (required): [{"name", "rect" (required),
//                "pivot", "pixelsPerUnit"}]
//   audio        "samples", "frequency", "channels" (all required unless the member is an Ogg
//                Vorbis or WAV file, whose own values then stand)
//   video        "frameCount", "frameRate" (both required), "width", "height", "audioTrackCount"
// A material member is JSON: {"shader": "UI/Default", "properties": {"_Alpha": {"float": 0.5},
// "_Color": {"color": {"r", "g", "b", "a"}}, "_Offset": {"vector": {"x", "y", "z", "w"}},
// "_MainTex": {"texture": "<path of a texture or sprite of the same package>"}}}. A prefab
// member is the JSON form described in prefab.h. An animator member is the JSON of
// animator_definition.h, an animation member that of animation_clip.h, a data member that of
// data_asset.h.
enum class AssetType {
  Text,         // "text": a text asset, the member's exact bytes
  Binary,       // "binary": a blob of any other bytes
  Texture,      // "texture": a PNG image
  Sprite,       // "sprite": a PNG image; meta: "rect", "pivot", "pixelsPerUnit"
  SpriteAtlas,  // "spriteatlas": a PNG page; meta: "tag", "sprites"
  Prefab,       // "prefab": a JSON tree of scene objects
  AudioClip,    // "audio": an Ogg Vorbis or WAV file, or any bytes described by the meta
  VideoClip,    // "video": the clip's bytes; meta: "frameCount", "frameRate", "width", ...
  Material,     // "material": JSON with the shader name and the properties
  AnimatorController,  // "animator": JSON state machines (see animator_definition.h)
  AnimationClip,       // "animation": JSON clip timing (see animation_clip.h)
  DataAsset,           // "data": JSON fields of a registered data type (see data_asset.h)
};

std::string_view AssetTypeName(AssetType type);
// None for a name that is not one of the above.
std::optional<AssetType> AssetTypeFromName(std::string_view name);

// Bounds on what a package may make the reader hold: each is checked against the sizes the
// archive declares before anything is read, and against what reading actually yields. The
// images' budget is checked once the package is read, from each image's header, before any
// image is decoded.
struct PackageLimits {
  std::uint64_t max_file_size = 512ull << 20;    // the package file itself
  std::uint64_t max_member_size = 128ull << 20;  // one member, uncompressed
  std::uint64_t max_total_size = 512ull << 20;   // every member together, uncompressed
  std::uint64_t max_entries = 65536;             // members, the manifest included
  std::uint64_t max_image_bytes = 256ull << 20;  // every image together, decoded to RGBA8
};

// The key under which a package finds an asset path: ASCII letters in lower case, every other
// byte as it is.
std::string AssetPathKey(std::string_view path);

}  // namespace rt
