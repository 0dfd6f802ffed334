/*
 * Builds a complete package file in memory from the name, dependencies and assets gathered by a
 * PackageWriter. Build validates and sorts first, hashes the content next, and only then writes
 * the manifest, which has to contain that hash. ZipBuffer then takes the manifest and the assets
 * in the order Open, Add, Finish, all under the lock from LockZipWork. Asset bytes are lent to
 * libzip by pointer, not copied, so they must stay unchanged until Finish returns.
 */
#include "runtime/assets/package_writer.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <set>

#include "runtime/assets/zip_lock.h"
#include "runtime/io/content_name.h"
#include "runtime/io/digest.h"
#include "runtime/types/utf8.h"

namespace rt {
namespace {

// Names reach it checked by IsUtf8 (its own check reads past a sequence cut short at the end of
// a string); meta strings come whole from the parser, so its check only refuses escaped lone
// surrogates there.
using JsonWriter =
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;

// 1980-01-01 00:00:00, the earliest time a zip entry can carry.
constexpr zip_uint16_t kFixedDosTime = 0;
// A DOS date holds the years since 1980 from bit 9 up, the month from bit 5 and the day from bit
// 0, so year 0, month 1, day 1 gives 33.
constexpr zip_uint16_t kFixedDosDate = (1 << 5) | 1;
// A regular file, rw-r--r--.
constexpr zip_uint32_t kFileAttributes = 0100644u << 16;
constexpr zip_uint32_t kDeflateLevel = 9;

// A type not listed here, a newly added one included, is deflated.
bool IsStoredType(AssetType type) {
  switch (type) {
    case AssetType::Texture:
    case AssetType::Sprite:
    case AssetType::SpriteAtlas:
    case AssetType::AudioClip:
    case AssetType::VideoClip:
      return true;
    default:
      return false;
  }
}

// The meta object in the compact form the manifest holds.
Result<std::string> CanonicalMeta(const PackageAsset& asset) {
  // Empty text isn't valid JSON, so it is handled before the parser. It gives the same manifest
  // and hash as an explicit "{}".
  if (asset.meta.empty()) return std::string("{}");
  rapidjson::Document document;
  document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
      asset.meta.data(), asset.meta.size());
  if (document.HasParseError()) {
    return Status::Error("meta of '" + asset.path +
                         "' is not JSON: " + rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (!document.IsObject()) return Status::Error("meta of '" + asset.path + "' is not an object");
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  // Writing the parsed document back drops the whitespace, so { "a" : 1 } and {"a":1} hash alike.
  // The order of the keys is kept and does affect the hash.
  if (!document.Accept(writer)) {
    return Status::Error("meta of '" + asset.path + "' holds text that is not UTF-8");
  }
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The length in front keeps neighbouring fields apart: "ab" then "c" is hashed as 2:ab1:c, but "a"
// then "bc" as 1:a2:bc. Without it both would be hashed as abc.
void HashField(Md5Hasher& hasher, std::string_view field) {
  hasher.Update(std::to_string(field.size()));
  hasher.Update(std::string_view(":", 1));
  hasher.Update(field);
}

// Borrows its strings. The bytes must outlive ZipBuffer::Finish, because libzip reads them only
// when the archive is closed.
struct Member {
  const std::string* name;
  const std::string* bytes;
  bool stored;
};

class ZipBuffer {
 public:
  ZipBuffer() { zip_error_init(&error_); }
  ~ZipBuffer() {
    if (archive_) zip_discard(archive_);
    // Needed as well as zip_discard: after a successful Open this object holds a reference of its
    // own, and after a failed one it is still the only owner.
    if (source_) zip_source_free(source_);
    zip_error_fini(&error_);
  }

  Status Open() {
    source_ = zip_source_buffer_create(nullptr, 0, 0, &error_);
    if (!source_) return Failed("can't make a zip buffer");
    archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error_);
    if (!archive_) return Failed("can't open a zip buffer");
    // The archive gives up its reference when it is closed. This second one keeps the buffer alive
    // so that Finish can read the result from it.
    zip_source_keep(source_);
    return Status::Ok();
  }

  Status Add(const Member& member) {
    zip_source_t* data = zip_source_buffer(archive_, member.bytes->data(), member.bytes->size(), 0);
    if (!data) return ArchiveError("can't add " + *member.name);
    const zip_int64_t index = zip_file_add(archive_, member.name->c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the data only when it succeeds, so this is the one path on which
      // it must be freed here.
      zip_source_free(data);
      return ArchiveError("can't add " + *member.name);
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    // The fixed time and attributes keep the moment and machine of the build out of the file. With
    // ZIP_OPSYS_UNIX, the upper 16 bits of the attributes are the file mode.
    if (zip_set_file_compression(archive_, entry, member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 member.stored ? 0 : kDeflateLevel) != 0 ||
        zip_file_set_dostime(archive_, entry, kFixedDosTime, kFixedDosDate, 0) != 0 ||
        zip_file_set_external_attributes(archive_, entry, 0, ZIP_OPSYS_UNIX, kFileAttributes) !=
            0) {
      return ArchiveError("can't set up " + *member.name);
    }
    return Status::Ok();
  }

  Result<std::string> Finish() {
    // A successful zip_close frees the archive, so the member is cleared first to keep the
    // destructor from discarding it again. After a failure the archive still exists; its message
    // is copied before it is discarded.
    zip_t* archive = std::exchange(archive_, nullptr);
    if (zip_close(archive) != 0) {
      Status status =
          Status::Error(std::string("can't write the archive: ") + zip_strerror(archive));
      zip_discard(archive);
      return status;
    }
    if (zip_source_open(source_) != 0) return SourceError();
    std::string bytes;
    char chunk[1 << 16];
    for (;;) {
      const zip_int64_t read = zip_source_read(source_, chunk, sizeof chunk);
      if (read < 0) {
        zip_source_close(source_);
        return SourceError();
      }
      if (read == 0) break;
      bytes.append(chunk, static_cast<std::size_t>(read));
    }
    zip_source_close(source_);
    return bytes;
  }

 private:
  // libzip records an error in the object that failed, hence three helpers: this one for creating
  // and opening, ArchiveError for changes to the archive, and SourceError for reading the result
  // back.
  Status Failed(const std::string& what) {
    return Status::Error(what + ": " + zip_error_strerror(&error_));
  }
  Status ArchiveError(const std::string& what) {
    return Status::Error(what + ": " + zip_strerror(archive_));
  }
  Status SourceError() {
    return Status::Error(std::string("can't read the archive back: ") +
                         zip_error_strerror(zip_source_error(source_)));
  }

  zip_error_t error_;
  zip_source_t* source_ = nullptr;
  zip_t* archive_ = nullptr;
};

}  // namespace

// A repeated name is ignored and keeps its first place. The order matters, as it goes into both
// the manifest and the content hash.
void PackageWriter::AddDependency(std::string name) {
  if (std::find(dependencies_.begin(), dependencies_.end(), name) == dependencies_.end()) {
    dependencies_.push_back(std::move(name));
  }
}

Result<BuiltPackage> PackageWriter::Build() const {
  if (!IsValidContentName(name_) || !IsUtf8(name_)) {
    return Status::Error("'" + name_ + "' is not a valid package name");
  }
  for (const std::string& dependency : dependencies_) {
    if (!IsValidContentName(dependency) || !IsUtf8(dependency)) {
      return Status::Error("'" + dependency + "' is not a valid dependency name");
    }
    if (dependency == name_) return Status::Error("package '" + name_ + "' depends on itself");
  }

  std::vector<const PackageAsset*> sorted;
  for (const PackageAsset& asset : assets_) sorted.push_back(&asset);
  // Compares plain bytes, so "B" (66) comes before "a" (97). Equal paths may land in either order,
  // but the key check below refuses them anyway.
  std::sort(sorted.begin(), sorted.end(),
            [](const PackageAsset* a, const PackageAsset* b) { return a->path < b->path; });
  // Starting with the manifest's key refuses an asset named like it in any case, such as
  // "Manifest.JSON".
  std::set<std::string> keys = {AssetPathKey(kPackageManifestName)};
  std::vector<std::string> metas;
  Md5Hasher hasher;
  for (const PackageAsset* asset : sorted) {
    if (!IsValidContentName(asset->path) || !IsUtf8(asset->path)) {
      return Status::Error("'" + asset->path + "' is not a valid asset path");
    }
    if (!keys.insert(AssetPathKey(asset->path)).second) {
      return Status::Error("asset path '" + asset->path +
                           "' is taken (paths are compared without regard to case)");
    }
    Result<std::string> meta = CanonicalMeta(*asset);
    if (!meta) return meta.status();
    // The choice and order of these fields define the content hash, so changing either changes the
    // hash of every package. The package name isn't among them: two packages that differ only in
    // name share a hash.
    HashField(hasher, asset->path);
    HashField(hasher, AssetTypeName(asset->type));
    HashField(hasher, meta.value());
    HashField(hasher, asset->bytes);
    // Keeps metas in step with sorted, so that metas[i] belongs to sorted[i] when the manifest is
    // written.
    metas.push_back(std::move(meta).value());
  }
  for (const std::string& dependency : dependencies_) HashField(hasher, dependency);
  const Md5Digest digest = hasher.Final();
  BuiltPackage built;
  built.content_hash = HexLower(digest);

  rapidjson::StringBuffer buffer;
  JsonWriter json(buffer);
  json.StartObject();
  json.Key("name");
  json.String(name_.c_str(), static_cast<rapidjson::SizeType>(name_.size()));
  json.Key("contentHash");
  json.String(built.content_hash.c_str());
  json.Key("dependencies");
  json.StartArray();
  for (const std::string& dependency : dependencies_) {
    json.String(dependency.c_str(), static_cast<rapidjson::SizeType>(dependency.size()));
  }
  json.EndArray();
  json.Key("assets");
  json.StartArray();
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    json.StartObject();
    json.Key("path");
    json.String(sorted[i]->path.c_str(), static_cast<rapidjson::SizeType>(sorted[i]->path.size()));
    json.Key("type");
    const std::string_view type = AssetTypeName(sorted[i]->type);
    json.String(type.data(), static_cast<rapidjson::SizeType>(type.size()));
    json.Key("meta");
    // Inserted as it stands, without escaping, which works because CanonicalMeta has already
    // produced a valid JSON object. The manifest thus carries the very text that was hashed.
    json.RawValue(metas[i].c_str(), metas[i].size(), rapidjson::kObjectType);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  const std::string manifest(buffer.GetString(), buffer.GetSize());
  const std::string manifest_name(kPackageManifestName);

  // Taken only after the hashing and JSON work, so other zip users wait for the zip steps alone.
  // As it is declared before zip, it is still held while the ZipBuffer is destroyed.
  const std::unique_lock<std::mutex> lock = LockZipWork();
  ZipBuffer zip;
  if (Status status = zip.Open(); !status) return status;
  // Added before the assets so that the manifest is the first member of the file.
  if (Status status = zip.Add({&manifest_name, &manifest, false}); !status) return status;
  for (const PackageAsset* asset : sorted) {
    if (Status status = zip.Add({&asset->path, &asset->bytes, IsStoredType(asset->type)});
        !status) {
      return status;
    }
  }
  Result<std::string> bytes = zip.Finish();
  if (!bytes) return bytes.status();
  built.bytes = std::move(bytes).value();
  return built;
}

}  // namespace rt
