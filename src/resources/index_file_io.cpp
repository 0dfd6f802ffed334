#include "resources/index_file_io.h"

#include "engine/file_util.h"
#include "engine/log.h"
#include "runtime/io/safe_write.h"

namespace Tessary {

std::shared_ptr<FileIndices> ReadFileIndicesFile(const std::string& path) {
  if (path.empty()) return nullptr;
  rt::Result<std::string> content = rt::SafeReadFile(path);
  if (!content) {
    if (!content.status().IsNotFound()) Log::LogError(content.error());
    return nullptr;
  }
  auto indices = std::make_shared<FileIndices>();
  indices->Load(content.value());
  if (indices->FileList().empty()) return nullptr;
  return indices;
}

IndexAppendResult AppendFileIndices(const std::string& path, const FileIndices* records) {
  IndexAppendResult result;
  auto fail = [&result](std::string message) {
    Log::LogError(message);
    result.error = std::move(message);
    return result;
  };
  if (records == nullptr) return fail("Write Null AssetFileIndices");
  if (!FileUtil::CreateDirectory(path)) return fail("Can't Create Folder For " + path);

  const std::string tmp = rt::SafeTempPath(path).string();
  bool saved = true;
  rt::Status status = rt::SafeUpdateFile(path, rt::SafeStart::OldContent,
                                         [&](rt::FileWriter& writer) {
                                           saved = records->Save(writer);
                                           return saved ? rt::Status::Ok()
                                                        : rt::Status::Error("save failed");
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
