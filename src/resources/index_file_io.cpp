#include "resources/index_file_io.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "engine/file_util.h"
#include "engine/log.h"
#include "runtime/io/safe_write.h"

namespace Tessary {
namespace {

using Records = FileIndices::Records;

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One "Resources" record listing the names of them all, in first-seen order.
std::shared_ptr<BundleFileInfo> CombinedResources(const Records& resources) {
  if (resources.size() == 1) return resources.front();
  const BundleFileInfo& last = *resources.back();
  auto combined = std::make_shared<BundleFileInfo>(std::string(BundleFileInfo::kResourcesName));
  combined->SetContentHash(last.ContentHash());
  combined->SetFileMd5(last.FileMd5());
  combined->SetSize(last.Size());
  for (const auto& record : resources) {
    for (std::string_view name : record->AssetNames()) combined->AddAssetName(name);
    for (std::string_view name : record->Dependences()) combined->AddDependence(name);
  }
  return combined;
}

// The text of X, or of X.bak when X is missing (the safe-write rule), read into room of the
// file's size: the records keep the text, so it carries no spare room, and a large index is
// never copied while growing.
rt::Result<std::string> ReadIndexText(const std::string& path) {
  rt::FileSystem& fs = rt::FileSystem::Current();
  const std::filesystem::path file = path;
  for (const std::filesystem::path& candidate : {file, rt::SafeBackupPath(file)}) {
    rt::Result<rt::FileInfo> info = fs.Stat(candidate);
    if (!info) return info.status();
    if (info->kind != rt::FileKind::File) continue;
    auto reader = fs.OpenRead(candidate);
    if (!reader) return reader.status();
    std::string text;
    text.reserve(info->size);
    std::array<char, 64 * 1024> buffer;
    for (;;) {
      rt::Result<std::size_t> got = reader.value()->Read(buffer);
      if (!got) return got.status();
      if (got.value() == 0) return text;
      text.append(buffer.data(), got.value());
    }
  }
  return rt::Status::FromErrno(ENOENT, "open '" + path + "'");
}

}  // namespace

std::shared_ptr<FileIndices> ReadFileIndicesFile(const std::string& path) {
  if (path.empty()) return nullptr;
  rt::Result<std::string> content = ReadIndexText(path);
  if (!content) {
    if (!content.status().IsNotFound()) Log::LogError(content.error());
    return nullptr;
  }
  auto indices = std::make_shared<FileIndices>();
  indices->Load(std::move(content).value());
  if (indices->FileList().empty()) return nullptr;
  return indices;
}

Records CompactRecords(const Records& earlier, const Records& added) {
  Records compact;
  compact.reserve(earlier.size() + added.size());
  std::unordered_map<std::string_view, std::size_t, NameHash, std::equal_to<>> place;
  place.reserve(earlier.size() + added.size());
  Records resources;
  std::size_t resourcesPlace = 0;
  for (const Records* list : {&earlier, &added}) {
    for (const auto& record : *list) {
      if (!record || record->FileName().empty()) continue;
      if (record->IsResourceFile()) {
        if (resources.empty()) {
          resourcesPlace = compact.size();
          compact.push_back(record);
        }
        resources.push_back(record);
        continue;
      }
      // The key views the name of the name's first record, which the input lists keep alive.
      auto [it, first] = place.try_emplace(record->FileName(), compact.size());
      if (first)
        compact.push_back(record);
      else
        compact[it->second] = record;
    }
  }
  if (!resources.empty()) compact[resourcesPlace] = CombinedResources(resources);
  return compact;
}

IndexWriteResult MergeIntoFileIndices(const std::string& path, const FileIndices* records) {
  IndexWriteResult result;
  auto fail = [&result](std::string message) {
    Log::LogError(message);
    result.error = std::move(message);
    return result;
  };
  if (records == nullptr) return fail("Write Null AssetFileIndices");
  if (!FileUtil::CreateDirectory(path)) return fail("Can't Create Folder For " + path);

  FileIndices merged;
  rt::Result<std::string> old = ReadIndexText(path);
  if (old) {
    merged.Load(std::move(old).value());
  } else if (!old.status().IsNotFound()) {
    return fail("Can't Read AssetFileIndices " + path + ": " + old.error());
  }
  merged.SetFileList(CompactRecords(merged.FileList(), records->FileList()));

  const std::string tmp = rt::SafeTempPath(path).string();
  bool saved = true;
  rt::Status status =
      rt::SafeUpdateFile(path, rt::SafeStart::Empty, [&](rt::FileWriter& writer) {
        saved = merged.Save(writer);
        return saved ? rt::Status::Ok() : rt::Status::Error("save failed");
      });
  if (!saved) return fail("Failed Write AssetFileIndices " + tmp);
  if (!status) {
    Log::LogException(std::runtime_error(status.message()));
    result.error = status.message();
    return result;
  }
  result.success = true;
  return result;
}

}  // namespace Tessary
