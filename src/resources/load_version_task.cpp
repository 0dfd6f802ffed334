#include "resources/load_version_task.h"

#include <stdexcept>

#include "engine/file_util.h"
#include "engine/log.h"
#include "resources/utils.h"
#include "runtime/io/safe_write.h"
#include "runtime/net/web_request.h"

namespace Tessary {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view FirstLine(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text.substr(0, text.find_first_of("\r\n"));
}

bool IsSet(const std::shared_ptr<const Version>& version) {
  return !Version::IsNullOrEmpty(version);
}

}  // namespace

LoadVersionTask::LoadVersionTask(std::string appVersionPath, std::string dynamicVersionPath)
    : m_AppVersionPath(std::move(appVersionPath)),
      m_DynamicVersionPath(std::move(dynamicVersionPath)) {}

void LoadVersionTask::OnFinished() { FinishedEvent.Invoke(shared_from_this()); }

rt::Routine LoadVersionTask::CoroutineMethod() {
  auto request = rt::WebRequest::Get(m_AppVersionPath);
  co_yield request->SendWebRequest();
  if (request->isNetworkError() || request->isHttpError()) {
    Log::LogWarning("Load AppVersion Failed:" + request->error());
  } else if (auto version = Version::FromString(request->data()); IsSet(version)) {
    m_AppBundleVersion = version;
  }
  request->Dispose();
  Log::LogInfo("AppBundle Version is " + m_AppBundleVersion->ToString());

  if (rt::FileSystem::Current().IsFile(m_DynamicVersionPath) ||
      rt::FileSystem::Current().IsFile(rt::SafeBackupPath(m_DynamicVersionPath))) {
    if (auto version = ReadDynamicVersionFile(m_DynamicVersionPath); IsSet(version))
      m_DynamicUpdateVersion = version;
  } else {
    Log::LogInfo("No Dynamic Version File");
  }
  Log::LogInfo("DynamicUpdate Version is " + m_DynamicUpdateVersion->ToString());
  m_Success = true;
}

rt::Routine DevLoadVersionTask::CoroutineMethod() {
  if (auto version = Version::FromString(Utils::LoadStringFromResourcesPath("Version/AppVersion")))
    m_AppBundleVersion = version;
  co_yield nullptr;
  m_Success = true;
}

std::shared_ptr<const Version> LoadVersionTask::ReadDynamicVersionFile(
    const std::string& filePath) {
  rt::Result<std::string> content = rt::SafeReadFile(filePath);
  if (!content) {
    Log::LogException(std::runtime_error(content.error()));
    return Version::Empty();
  }
  auto version = Version::FromString(FirstLine(content.value()));
  return version ? version : Version::Empty();
}

bool LoadVersionTask::WriteDynamicVersionFile(const std::shared_ptr<const Version>& ver,
                                              const std::string& filePath) {
  if (!ver) {
    Log::LogError("Null Dynamic Version");
    return false;
  }
  if (!FileUtil::CreateDirectory(filePath)) {
    Log::LogError("Can't Create Folder For " + filePath);
    return false;
  }
  rt::Status status = rt::SafeWriteFile(filePath, ver->ToString() + "\n");
  if (!status) {
    Log::LogError("Write DynamicVersionFile Failed " + filePath);
    Log::LogException(std::runtime_error(status.message()));
    return false;
  }
  return true;
}

}  // namespace Tessary
