/*
 * Turns the bytes of a zip file into a read-only PackageArchive, or into a Status describing the
 * first problem found. PackageArchive::Open works in three stages that must keep their order: the
 * whole directory is checked against the limits, the manifest is read and parsed, and then each
 * listed asset is matched to a directory entry and its bytes are read. ZipReader owns the libzip
 * handles for that one call. Names are matched through AssetPathKey, first in a temporary map over
 * the directory and then in by_key_, which stays with the archive and serves Find and IndexOf.
 */
#include "runtime/assets/package_archive.h"

#include <rapidjson/error/en.h>
#include <zip.h>

#include "runtime/assets/zip_lock.h"
#include "runtime/io/content_name.h"

namespace rt {
namespace {

// One directory record that has to outlive its zip_stat_t. The index is what zip_fopen_index
// takes, and the size is the declared uncompressed size that ReadMember allocates and enforces.
struct DirectoryEntry {
  std::string name;
  zip_uint64_t index = 0;
  std::uint64_t size = 0;
};

// Returns a copy, because libzip's message belongs to the error object and goes away with it.
std::string ZipErrorText(zip_error_t* error) {
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
      return "not a zip archive, or truncated";
    case ZIP_ER_INCONS:
      return std::string("the archive is corrupt or truncated (") + zip_error_strerror(error) + ")";
    default:
      return zip_error_strerror(error);
  }
}

// Closes what it holds; the source is freed by the archive once the archive owns it.
class ZipReader {
 public:
  ZipReader() { zip_error_init(&error_); }
  ~ZipReader() {
    if (archive_) {
      // Discarding the archive also releases its source, so freeing both would release it twice.
      // The other branch serves a failed zip_open_from_source, which leaves the source with the
      // caller.
      zip_discard(archive_);
    } else if (source_) {
      zip_source_free(source_);
    }
    zip_error_fini(&error_);
  }

  Status Open(std::string_view bytes) {
    // The 0 tells libzip not to take over the buffer, and it makes no copy either, so the bytes
    // must stay alive and unchanged as long as this reader.
    source_ = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error_);
    if (!source_) return Status::Error(ZipErrorText(&error_));
    // ZIP_CHECKCONS makes libzip compare the archive's records with each other at opening; a
    // mismatch comes back as ZIP_ER_INCONS.
    archive_ = zip_open_from_source(source_, ZIP_RDONLY | ZIP_CHECKCONS, &error_);
    if (!archive_) return Status::Error(ZipErrorText(&error_));
    return Status::Ok();
  }

  zip_t* archive() const { return archive_; }

  // The member's bytes, which must come to exactly its declared size and pass its checksum.
  Result<std::string> ReadMember(const DirectoryEntry& entry) {
    zip_file_t* file = zip_fopen_index(archive_, entry.index, 0);
    if (!file) return MemberError(entry, zip_strerror(archive_));
    // The declared size is allocated up front. PackageArchive::Open has already held it to
    // max_member_size, which is what bounds this allocation.
    std::string bytes(entry.size, '\0');
    std::size_t filled = 0;
    // zip_fread may return less than was asked, so reading goes on until the buffer is full. An
    // empty member skips the loop and is still checked by the probe below.
    while (filled < bytes.size()) {
      const zip_int64_t read = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
      // Zero means the data ended early: a member declared as 10 bytes that yields 6 gets 0 on the
      // next read and is refused.
      if (read <= 0) {
        std::string reason = read < 0 ? zip_file_strerror(file) : "shorter than declared";
        zip_fclose(file);
        return MemberError(entry, reason);
      }
      filled += static_cast<std::size_t>(read);
    }
    char probe = 0;
    // Asking for one byte more does two jobs. It catches a member that goes on past its declared
    // size, and it takes libzip to the end of the data, where it compares the checksum; a mismatch
    // shows up as a negative result.
    const zip_int64_t extra = zip_fread(file, &probe, 1);
    std::string reason = extra > 0   ? "longer than declared"
                         : extra < 0 ? zip_file_strerror(file)
                                     : "";
    const int closed = zip_fclose(file);
    if (reason.empty() && closed != 0) {
      // The file handle is gone after zip_fclose, so the message is made from the returned code.
      // An earlier reason takes precedence over a failure to close.
      zip_error_t error;
      zip_error_init_with_code(&error, closed);
      reason = zip_error_strerror(&error);
      zip_error_fini(&error);
    }
    if (!reason.empty()) return MemberError(entry, reason);
    return bytes;
  }

 private:
  static Status MemberError(const DirectoryEntry& entry, const std::string& reason) {
    return Status::Error("member '" + entry.name + "' is corrupt: " + reason);
  }

  zip_error_t error_;
  zip_source_t* source_ = nullptr;
  zip_t* archive_ = nullptr;
};

Status Malformed(const std::string& what) {
  return Status::Error("malformed " + std::string(kPackageManifestName) + ": " + what);
}

// The value must already be known to be an object, since FindMember requires one. The returned
// pointer refers into the document and is valid only while that is unchanged.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* key) {
  auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

// Passing the length keeps an escaped NUL inside the string, so the name checks see the whole text
// and not just the part before it.
std::string AsString(const rapidjson::Value& value) {
  return std::string(value.GetString(), value.GetStringLength());
}

}  // namespace

Result<std::shared_ptr<const PackageArchive>> PackageArchive::Open(std::string_view bytes,
                                                                   const PackageLimits& limits) {
  if (bytes.empty()) return Status::Error("the package is empty");
  if (bytes.size() > limits.max_file_size) {
    return Status::Error("the package is " + std::to_string(bytes.size()) +
                         " bytes, more than the limit of " + std::to_string(limits.max_file_size));
  }
  // Declared before zip so that it is released last, after the ZipReader destructor has made its
  // own libzip calls.
  const std::unique_lock<std::mutex> lock = LockZipWork();
  ZipReader zip;
  if (Status status = zip.Open(bytes); !status) return status;

  const zip_int64_t count = zip_get_num_entries(zip.archive(), 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.max_entries) {
    return Status::Error("the archive holds " + std::to_string(count) +
                         " entries, more than the limit of " + std::to_string(limits.max_entries));
  }
  std::vector<DirectoryEntry> directory;
  std::unordered_map<std::string, std::size_t> directory_keys;
  std::uint64_t total = 0;
  const DirectoryEntry* manifest_entry = nullptr;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // ZIP_FL_ENC_RAW gives the name's bytes as stored, without conversion, so they can be compared
    // byte for byte with the paths in the manifest.
    if (zip_stat_index(zip.archive(), i, ZIP_FL_ENC_RAW, &stat) != 0) {
      return Status::Error(std::string("the archive is corrupt: ") + zip_strerror(zip.archive()));
    }
    constexpr zip_uint64_t kNeeded =
        ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    // libzip sets a valid bit for each field it filled in; the checks below would mean nothing on
    // a field without its bit.
    if ((stat.valid & kNeeded) != kNeeded) {
      return Status::Error("the archive's directory is incomplete at entry " + std::to_string(i));
    }
    DirectoryEntry entry{stat.name, i, stat.size};
    if (entry.name != kPackageManifestName && !IsValidContentName(entry.name)) {
      return Status::Error("the archive holds an entry with the refused name '" + entry.name + "'");
    }
    if (stat.encryption_method != ZIP_EM_NONE) {
      return Status::Error("entry '" + entry.name + "' is encrypted");
    }
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) {
      return Status::Error("entry '" + entry.name + "' uses an unsupported compression method");
    }
    if (entry.size > limits.max_member_size) {
      return Status::Error("entry '" + entry.name + "' is " + std::to_string(entry.size) +
                           " bytes, more than the limit of " +
                           std::to_string(limits.max_member_size));
    }
    // Each size is checked before it is added and the total after each addition, so the sum can't
    // wrap: with the default limits it never exceeds 512 MiB + 128 MiB.
    total += entry.size;
    if (total > limits.max_total_size) {
      return Status::Error("the members come to more than the limit of " +
                           std::to_string(limits.max_total_size) + " bytes");
    }
    // The stored position is the one the push_back below will fill, so the two must stay paired.
    // "A.png" and "a.png" give the same key, and the second emplace fails.
    if (!directory_keys.emplace(AssetPathKey(entry.name), directory.size()).second) {
      return Status::Error("the archive holds '" + entry.name +
                           "' twice (names are compared without regard to case)");
    }
    directory.push_back(std::move(entry));
  }
  // The pointer is taken only once the directory has stopped growing, as push_back may move the
  // entries. The name must match exactly, case included.
  for (const DirectoryEntry& entry : directory) {
    if (entry.name == kPackageManifestName) manifest_entry = &entry;
  }
  if (!manifest_entry)
    return Status::Error("the package has no " + std::string(kPackageManifestName));

  // The constructor is private, so std::make_shared can't be used here.
  std::shared_ptr<PackageArchive> archive(new PackageArchive());
  {
    Result<std::string> manifest_bytes = zip.ReadMember(*manifest_entry);
    if (!manifest_bytes) return manifest_bytes.status();
    const std::string& text = manifest_bytes.value();
    // The iterative parser keeps deep nesting off the call stack. Parsing goes straight into the
    // archive's own document because the entries' meta pointers refer into it; the document copies
    // its strings, so the text can go at the end of this block.
    archive->manifest_
        .Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(),
                                                                                       text.size());
    if (archive->manifest_.HasParseError()) {
      return Malformed(
          std::string(rapidjson::GetParseError_En(archive->manifest_.GetParseError())) +
          " at byte " + std::to_string(archive->manifest_.GetErrorOffset()));
    }
  }
  const rapidjson::Value& manifest = archive->manifest_;
  if (!manifest.IsObject()) return Malformed("not a JSON object");
  const rapidjson::Value* name = Member(manifest, "name");
  if (!name || !name->IsString() || !IsValidContentName(AsString(*name))) {
    return Malformed("\"name\" is missing or not a valid package name");
  }
  archive->name_ = AsString(*name);
  if (const rapidjson::Value* hash = Member(manifest, "contentHash")) {
    if (!hash->IsString()) return Malformed("\"contentHash\" is not a string");
    archive->content_hash_ = AsString(*hash);
  }
  if (const rapidjson::Value* dependencies = Member(manifest, "dependencies")) {
    if (!dependencies->IsArray()) return Malformed("\"dependencies\" is not an array");
    for (const rapidjson::Value& dependency : dependencies->GetArray()) {
      if (!dependency.IsString() || !IsValidContentName(AsString(dependency))) {
        return Malformed("a dependency is not a valid package name");
      }
      archive->dependencies_.push_back(AsString(dependency));
    }
  }
  const rapidjson::Value* assets = Member(manifest, "assets");
  if (!assets || !assets->IsArray()) return Malformed("\"assets\" is missing or not an array");
  // The extra one is the manifest: 3 assets need 4 entries. As each asset below must claim a
  // different member, equal counts also mean that no member is left unlisted.
  if (assets->Size() + 1 != directory.size()) {
    return Malformed("it lists " + std::to_string(assets->Size()) +
                     " assets but the archive holds " + std::to_string(directory.size() - 1));
  }
  // Shared by all assets without a "meta", so that Entry::meta is never null. Being static, it
  // outlives every archive's use of it.
  static const rapidjson::Value kEmptyMeta(rapidjson::kObjectType);
  for (const rapidjson::Value& asset : assets->GetArray()) {
    if (!asset.IsObject()) return Malformed("an asset is not an object");
    const rapidjson::Value* path = Member(asset, "path");
    if (!path || !path->IsString() || !IsValidContentName(AsString(*path))) {
      return Malformed("an asset has no valid \"path\"");
    }
    Entry entry;
    entry.path = AsString(*path);
    const rapidjson::Value* type = Member(asset, "type");
    std::optional<AssetType> asset_type =
        type && type->IsString() ? AssetTypeFromName(AsString(*type)) : std::nullopt;
    if (!asset_type) return Malformed("asset '" + entry.path + "' has no known \"type\"");
    entry.type = *asset_type;
    entry.meta = &kEmptyMeta;
    if (const rapidjson::Value* meta = Member(asset, "meta")) {
      if (!meta->IsObject()) return Malformed("\"meta\" of '" + entry.path + "' is not an object");
      entry.meta = meta;
    }
    std::string key = AssetPathKey(entry.path);
    auto member = directory_keys.find(key);
    // The lookup ignores case but the spelling must still agree: a manifest path "Assets/A.png"
    // finds the member "assets/a.png" and is refused. The last test stops an asset from claiming
    // the manifest itself.
    if (member == directory_keys.end() || directory[member->second].name != entry.path ||
        &directory[member->second] == manifest_entry) {
      return Malformed("asset '" + entry.path + "' has no member of that name");
    }
    // Catches what the count can't: with members a and b, a manifest listing a twice passes as 2 +
    // 1 = 3, and fails here.
    if (!archive->by_key_.emplace(std::move(key), archive->entries_.size()).second) {
      return Malformed("asset '" + entry.path + "' is listed twice");
    }
    Result<std::string> bytes = zip.ReadMember(directory[member->second]);
    if (!bytes) return bytes.status();
    entry.bytes = std::move(bytes).value();
    archive->entries_.push_back(std::move(entry));
  }
  return std::shared_ptr<const PackageArchive>(std::move(archive));
}

// The pointer stays good as long as the archive, because entries_ doesn't change after Open.
const PackageArchive::Entry* PackageArchive::Find(std::string_view path) const {
  const std::ptrdiff_t index = IndexOf(path);
  return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

std::ptrdiff_t PackageArchive::IndexOf(std::string_view path) const {
  auto found = by_key_.find(AssetPathKey(path));
  return found == by_key_.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
}

}  // namespace rt
