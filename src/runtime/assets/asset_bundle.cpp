/*
 * Turns package bytes into an AssetBundle and the bundle's entries into engine objects on demand.
 * File and memory loads, blocking or not, end in Publish, which refuses a failed archive or a name
 * already taken, logs why, and otherwise builds the bundle. The set of loaded names is shared by
 * all bundles and has no lock, so only reading and checking run on the worker thread, while
 * publishing waits for a frame poll. Asset lookups by path go through ObjectsAt to ObjectsOf,
 * which hands back the living objects of an entry or has them made.
 */
#include "runtime/assets/asset_bundle.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "runtime/assets/asset_reader.h"
#include "runtime/assets/asset_registry.h"
#include "runtime/assets/texture.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/frame_poller.h"
#include "runtime/io/file_system.h"
#include "runtime/net/file_url.h"

namespace rt {
namespace {

using ArchiveResult = Result<std::shared_ptr<const PackageArchive>>;

PackageLimits& Limits() {
  static PackageLimits limits;
  return limits;
}

// The package read from its bytes, refused when its images together would decode to more than
// the limit.
ArchiveResult OpenPackage(std::string_view bytes, const PackageLimits& limits) {
  ArchiveResult archive = PackageArchive::Open(bytes, limits);
  if (!archive) return archive;
  // The sum covers the whole package, so images that each fit can still be refused together: with
  // a limit of 100, two of 60 give 120 and fail, while a total of exactly 100 passes.
  std::uint64_t decoded = 0;
  for (const PackageArchive::Entry& entry : archive.value()->entries()) {
    decoded += DecodedImageBytes(entry);
  }
  if (decoded > limits.max_image_bytes) {
    return Status::Error("its images decode to " + std::to_string(decoded) +
                         " bytes, more than the limit of " +
                         std::to_string(limits.max_image_bytes));
  }
  return archive;
}

// Names of the packages loaded now.
std::set<std::string>& LoadedNames() {
  // Allocated once and left in place, so a bundle destroyed during static destruction can still
  // take its name out of the set.
  static auto* names = new std::set<std::string>();
  return *names;
}

ArchiveResult ReadPackageFile(const std::string& path, const PackageLimits& limits,
                              FileSystem& fs) {
  std::filesystem::path local = path;
  if (IsFileUrl(path)) {
    std::optional<std::filesystem::path> named = FileUrlPath(path);
    if (!named) return Status::Error("the URL names no file");
    local = *named;
  }
  // The size is compared before the read, so an oversized file is turned down without being
  // brought into memory.
  Result<std::uint64_t> size = fs.FileSize(local);
  if (!size) return Status::Error("can't read the file: " + size.error());
  if (size.value() > limits.max_file_size) {
    return Status::Error("the file is " + std::to_string(size.value()) +
                         " bytes, more than the limit of " + std::to_string(limits.max_file_size));
  }
  Result<std::string> bytes = fs.ReadFile(local);
  if (!bytes) return Status::Error("can't read the file: " + bytes.error());
  return OpenPackage(bytes.value(), limits);
}

// A package file read on a thread of its own. Whoever drops the last reference (the main
// thread) waits for the thread.
struct FileLoad {
  std::atomic<bool> done{false};
  std::optional<ArchiveResult> result;
  std::thread thread;

  // The worker writes into this object through a plain pointer, so the members must not go away
  // while it still runs.
  ~FileLoad() {
    if (thread.joinable()) thread.join();
  }
};

}  // namespace

const PackageLimits& AssetBundle::limits() { return Limits(); }

void AssetBundle::SetLimits(const PackageLimits& limits) { Limits() = limits; }

Ref<AssetBundle> AssetBundle::Publish(ArchiveResult archive, const std::string& source) {
  if (!archive) {
    Debug::LogError("Failed to load AssetBundle from " + source + ": " + archive.error());
    return {};
  }
  const std::string& name = archive.value()->name();
  if (LoadedNames().count(name) != 0) {
    Debug::LogError("Failed to load AssetBundle from " + source + ": the AssetBundle '" + name +
                    "' is already loaded");
    return {};
  }
  return Ref<AssetBundle>(std::make_shared<AssetBundle>(Key{}, std::move(archive).value()));
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  return Publish(ReadPackageFile(path, Limits(), FileSystem::Current()), "'" + path + "'");
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::string_view bytes) {
  return Publish(OpenPackage(bytes, Limits()), "memory");
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  auto load = std::make_shared<FileLoad>();
  // The poll is registered before the thread starts: if Add throws, no thread has been started.
  // The poll also keeps the FileLoad alive until the result has been taken.
  FramePoller::Add([load, request, path] {
    // The worker sets done after storing the result, so a true value here means the result is
    // complete and can be read without a lock.
    if (!load->done.load()) return false;
    if (load->thread.joinable()) load->thread.join();
    request->bundle_ = Publish(std::move(*load->result), "'" + path + "'");
    request->Complete();
    return true;
  });
  FileLoad* job = load.get();
  try {
    // The thread gets a raw pointer because a shared one could make it the last owner, and the
    // destructor would then have the thread join itself. The limits are copied now, so a later
    // SetLimits doesn't affect a load under way.
    job->thread = std::thread([job, path, limits = Limits(), fs = &FileSystem::Current()] {
      job->result.emplace(ReadPackageFile(path, limits, *fs));
      job->done.store(true);
    });
  } catch (const std::system_error& e) {
    // A thread that can't start is reported like any failed load: the next poll finds done set,
    // has nothing to join, logs the error and completes the request without a bundle.
    job->result.emplace(Status::Error(std::string("can't start the load: ") + e.what()));
    job->done.store(true);
  }
  return request;
}

// The base reads the name before the archive is moved away, and archive_ is declared ahead of
// loaded_, so it is already set when its entries are counted. Swapping those two members would
// break this.
AssetBundle::AssetBundle(Key, std::shared_ptr<const PackageArchive> archive)
    : Object(archive->name()), archive_(std::move(archive)), loaded_(archive_->entries().size()) {
  holds_name_ = LoadedNames().insert(name()).second;
}

AssetBundle::~AssetBundle() { Release(); }

void AssetBundle::Release() {
  // Runs from both DestroyNow and the destructor. The flag makes the second run leave the set
  // alone, as another bundle may have taken the same name in between.
  if (holds_name_) LoadedNames().erase(name());
  holds_name_ = false;
  archive_.reset();
  loaded_.clear();
}

const std::string& AssetBundle::contentHash() const {
  static const std::string kNone;
  return archive_ ? archive_->contentHash() : kNone;
}

const std::vector<std::string>& AssetBundle::dependencies() const {
  static const std::vector<std::string> kNone;
  return archive_ ? archive_->dependencies() : kNone;
}

bool AssetBundle::Contains(std::string_view path) const {
  return archive_ && archive_->Find(path) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (!archive_) return names;
  for (const PackageArchive::Entry& entry : archive_->entries()) {
    names.push_back(AssetPathKey(entry.path));
  }
  return names;
}

std::vector<std::shared_ptr<Object>> AssetBundle::ObjectsAt(std::string_view path) {
  const std::ptrdiff_t index = archive_ ? archive_->IndexOf(path) : -1;
  return index < 0 ? std::vector<std::shared_ptr<Object>>()
                   : ObjectsOf(static_cast<std::size_t>(index));
}

std::vector<std::shared_ptr<Object>> AssetBundle::ObjectsOf(std::size_t index) {
  std::vector<std::shared_ptr<Object>> objects;
  if (!archive_ || index >= loaded_.size() || loaded_[index].loading) return objects;
  // The weak pointer may still lock an object that has been destroyed but is held somewhere. The
  // Ref test is false for it, so the asset is made anew instead of being handed out dead.
  if (std::shared_ptr<Object> main = loaded_[index].main.lock(); main && Ref<Object>(main)) {
    objects.push_back(std::move(main));
    for (const std::weak_ptr<Object>& part : loaded_[index].parts) {
      if (std::shared_ptr<Object> alive = part.lock()) objects.push_back(std::move(alive));
    }
    return objects;
  }
  const PackageArchive::Entry& entry = archive_->entries()[index];
  // Making a material calls back into LoadAsset for its textures. The mark ends a cycle: a
  // material that names its own path as a texture gets an empty list here instead of recursing
  // without end.
  loaded_[index].loading = true;
  Result<ReadAsset> read =
      ReadPackageAsset(entry, [this](std::string_view path) { return LoadAsset<Texture>(path); });
  loaded_[index].loading = false;
  if (!read) {
    Debug::LogError("AssetBundle '" + name() + "': can't load the asset '" + entry.path +
                    "': " + read.error());
    return objects;
  }
  Loaded& slot = loaded_[index];
  slot.main = read.value().main;
  slot.parts.clear();
  AssetRegistry::Add(read.value().main);
  objects.push_back(read.value().main);
  for (const std::shared_ptr<Object>& part : read.value().parts) {
    slot.parts.push_back(part);
    AssetRegistry::Add(part);
    objects.push_back(part);
  }
  return objects;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::StartAssetRequest(std::string_view path,
                                                                   TypeTest test) {
  auto request = std::make_shared<AssetBundleRequest>();
  // Held weakly, so a pending request doesn't keep the package loaded. If the bundle is gone or
  // unloaded by the time of the poll, the request still completes, with no asset.
  std::weak_ptr<AssetBundle> self = std::static_pointer_cast<AssetBundle>(shared_from_this());
  FramePoller::Add([self, path = std::string(path), test, request] {
    if (std::shared_ptr<AssetBundle> bundle = self.lock()) {
      for (const std::shared_ptr<Object>& object : bundle->ObjectsAt(path)) {
        if (test(*object)) {
          request->asset_ = Ref<Object>(object);
          break;
        }
      }
    }
    request->Complete();
    return true;
  });
  return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (IsDestroying()) return;
  if (unloadAllLoadedObjects) {
    // This must come before DestroyNow, whose Release clears loaded_, the list these objects are
    // found through. Locking a slot's objects first keeps each alive until its own Destroy call.
    for (const Loaded& slot : loaded_) {
      std::vector<std::shared_ptr<Object>> objects;
      if (std::shared_ptr<Object> main = slot.main.lock()) objects.push_back(std::move(main));
      for (const std::weak_ptr<Object>& part : slot.parts) {
        if (std::shared_ptr<Object> alive = part.lock()) objects.push_back(std::move(alive));
      }
      for (const std::shared_ptr<Object>& object : objects) AssetRegistry::Destroy(*object);
    }
  }
  DestroyNow();
}

void AssetBundle::DestroyNow() {
  // The name and archive are given up at once, even while references to the bundle remain, so the
  // same package can be loaded again straight away.
  Release();
  MarkDestroyed();
}

}  // namespace rt
