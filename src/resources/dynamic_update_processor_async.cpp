/*
 * Asks the version server whether new content is due and, if so, carries the update out as a chain
 * of file manager tasks. An accepted reply leads to reloading the indices, downloading the update
 * index, fetching changed files, writing and merging their records, writing the version and
 * removing stale packages. Each step starts in the callback of the one before, and those callbacks
 * hold a shared pointer that keeps the processor alive. Finish may be reached from many places but
 * reports the outcome once.
 */
#include "resources/dynamic_update_processor_async.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "engine/analytics_sink.h"
#include "engine/composite_format.h"
#include "engine/engine_config.h"
#include "engine/exceptions.h"
#include "engine/game_const.h"
#include "engine/log.h"
#include "engine/logic_context.h"
#include "engine/x_debug.h"
#include "resources/content_url.h"
#include "resources/file_manager.h"
#include "resources/generate_indices_task.h"
#include "resources/http_download_single_task.h"
#include "resources/http_download_task.h"
#include "resources/merge_indices_task.h"
#include "resources/update_files_task.h"
#include "runtime/device/device_info.h"
#include "runtime/net/web_form.h"
#include "runtime/net/web_request.h"
#include "runtime/types/json_record.h"

namespace Quillory {
namespace {

using Tessary::FileIndices;

constexpr std::int64_t kMiB = 1048576;

std::atomic<std::uint64_t> g_versionReplyLimit{Tessary::EngineConfig::Web_Max_Version_Reply};
std::atomic<std::uint64_t> g_updateIndexLimit{Tessary::EngineConfig::Web_Max_Update_Index};

// Both letter cases pass, since Upper evens them out before the download.
bool IsMd5Text(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return text;
}

void Refuse(const std::string& reason) {
  XDebug::LogError("DynamicUpdate: refused the version reply: " + reason, XDebug::CHANNEL_COMMON,
                   true);
}

}  // namespace

DynamicUpdateProcessorAsync::Limits DynamicUpdateProcessorAsync::CurrentLimits() {
  return {g_versionReplyLimit.load(), g_updateIndexLimit.load()};
}

void DynamicUpdateProcessorAsync::SetLimits(const Limits& limits) {
  g_versionReplyLimit.store(limits.versionReply);
  g_updateIndexLimit.store(limits.updateIndex);
}

// The engine is held by plain pointer, so it must outlive the processor and its pending callbacks.
DynamicUpdateProcessorAsync::DynamicUpdateProcessorAsync(std::string hostUrl,
                                                         Tessary::EngineSystem& system,
                                                         ACTION_BOOL onFinished,
                                                         InfoCallbackDelegate OnInformation)
    : m_hostUrl(std::move(hostUrl)),
      m_EngineSystem(&system),
      m_OnFinishedCbk(std::move(onFinished)),
      m_OnInformation(std::move(OnInformation)) {
  // Both callbacks are checked here, so the later steps can call them without a test.
  if (!m_OnFinishedCbk) throw Tessary::ArgumentException("Value cannot be null.", "onFinished");
  if (!m_OnInformation) throw Tessary::ArgumentException("Value cannot be null.", "OnInformation");
}

void DynamicUpdateProcessorAsync::Start() {
  if (m_Started) return;
  m_Started = true;
  // The limits are copied once, so a later SetLimits does not change an update already under way.
  m_Limits = CurrentLimits();
  rt::Ref<rt::Behaviour> behaviour = m_EngineSystem->Delay();
  if (!behaviour) {
    XDebug::LogError("DynamicUpdate: the engine has no behaviour to run on", XDebug::CHANNEL_COMMON,
                     true);
    Finish(false);
    return;
  }
  // The routine takes the shared pointer by value, so the coroutine's frame keeps the processor
  // alive while it is suspended.
  behaviour->StartCoroutine(CheckRoutine(shared_from_this()));
}

rt::Routine DynamicUpdateProcessorAsync::CheckRoutine(
    std::shared_ptr<DynamicUpdateProcessorAsync> self) {
  Tessary::EngineSystem& engine = *self->m_EngineSystem;
  std::shared_ptr<rt::WebRequest> request;
  try {
    request = rt::WebRequest::Post(self->m_hostUrl, rt::WebForm());
    request->SetRequestHeader("uid", LogicContext::Instance().UID());
    request->SetRequestHeader("udid", rt::DeviceInfo::UniqueIdentifier());
    request->SetRequestHeader("platform", engine.Platform());
    request->SetRequestHeader("appversion", engine.AppBundleVersion()->ToString());
    // Just the MinVersion part is sent, the same part that TakeReply takes from the reply's
    // version.
    request->SetRequestHeader("resversion", std::to_string(engine.RequiredVersion()->MinVersion()));
    if (GameConst::channel != "develop") request->SetRequestHeader("env", "tag");
    request->SetTimeout(Tessary::EngineConfig::Web_Response_TimeOut / 1000);
    request->SetMaxBodyBytes(self->m_Limits.versionReply);
    request->SetMinTransferRate(Tessary::HttpDownloadTask::CurrentTimeouts().minTransfer);
  } catch (const std::exception& e) {
    Log::LogError(e.what());
    self->Finish(true);
    co_return;
  }
  co_yield request->SendWebRequest();

  if (request->isNetworkError() || request->isHttpError()) {
    Log::LogError(request->error());
    request->Dispose();
    // A failed version request is reported as true: it is not treated as a failed update, and
    // nothing local has been changed.
    self->Finish(true);
    co_return;
  }
  // The body is copied before Dispose, so the reply is read without touching the request again.
  const std::string body = request->data();
  request->Dispose();
  if (self->TakeReply(body)) self->BeginUpdate();
}

// Returns true only when an update is wanted and its details are accepted. On false it has already
// called Finish, so the caller must do nothing more. A reply that is no JSON object or wants no
// update is reported as true; a wanted update with refused details is reported as false.
bool DynamicUpdateProcessorAsync::TakeReply(const std::string& body) {
  const rt::Result<rapidjson::Document> parsed = rt::ParseJson(body);
  if (!parsed || !parsed.value().IsObject()) {
    Refuse(parsed ? std::string("it is not a JSON object")
                  : "it is not JSON (" + parsed.error() + ")");
    Finish(true);
    return false;
  }
  const rapidjson::Document& reply = parsed.value();
  const auto update = reply.FindMember("update");
  // Only the JSON value true asks for an update; a missing field, the text "true" and the number 1
  // all count as no update.
  if (update == reply.MemberEnd() || !update->value.IsBool() || !update->value.GetBool()) {
    Finish(true);
    return false;
  }

  const auto host = reply.FindMember("host");
  // Without a host field the address that answered the request becomes the content base, and it
  // has to pass the same check below.
  if (host != reply.MemberEnd()) {
    if (!host->value.IsString()) {
      Refuse("\"host\" is not a text");
      Finish(false);
      return false;
    }
    m_hostUrl.assign(host->value.GetString(), host->value.GetStringLength());
  }
  if (!Tessary::ContentUrl::IsContentHost(m_hostUrl)) {
    Refuse("the content base is not an accepted address: " + m_hostUrl);
    Finish(false);
    return false;
  }

  const auto md5 = reply.FindMember("md5");
  if (md5 != reply.MemberEnd() && md5->value.IsString()) {
    fileMd5.assign(md5->value.GetString(), md5->value.GetStringLength());
  }
  // This test also runs when the field is missing or is not a text, so fileMd5 holds 32
  // hexadecimal digits before it becomes part of the index file's name.
  if (!IsMd5Text(fileMd5)) {
    Refuse("\"md5\" is not 32 hexadecimal digits");
    Finish(false);
    return false;
  }

  const auto version = reply.FindMember("version");
  if (version != reply.MemberEnd()) {
    int major = 0;
    int mid = 0;
    int min = 0;
    if (!version->value.IsString() ||
        !Tessary::Version::IsVersion(
            std::string_view(version->value.GetString(), version->value.GetStringLength()), major,
            mid, min)) {
      Refuse("\"version\" is not a version");
      Finish(false);
      return false;
    }
    // Only the last part is kept: for a version with the parts 1, 4 and 27 this is 27. The other
    // two are checked for form and then dropped, as OnIndicesReloaded takes them from the
    // application version.
    nTargetVersion = min;
  }
  return true;
}

// Picks the records whose file the live indices lack or hold with another content hash, in remote
// order. With live a=11 and b=22, and remote a=11, b=23 and c=30, it returns b and c. Size and MD5
// are not compared, and a file known only to the live indices is not reported.
Tessary::FileIndices::Records DynamicUpdateProcessorAsync::SelectChanged(
    const Tessary::ResBundleIndices& live, const Tessary::FileIndices::Records& remote) {
  FileIndices::Records selected;
  for (const auto& record : remote) {
    const auto local = live.GetBundleFileInfo(record->FileName());
    if (!local || local->ContentHash() != record->ContentHash()) selected.push_back(record);
  }
  return selected;
}

Tessary::FileIndices::Records DynamicUpdateProcessorAsync::FilterDownload(
    const Tessary::FileIndices::Records& remote) const {
  return SelectChanged(*m_EngineSystem->FileManager()->ResIndices(), remote);
}

void DynamicUpdateProcessorAsync::BeginUpdate() {
  const std::shared_ptr<Tessary::FileManager>& files = m_EngineSystem->FileManager();
  if (!files) {
    XDebug::LogError("DynamicUpdate: the engine has no file manager", XDebug::CHANNEL_COMMON, true);
    Finish(false);
    return;
  }
  Tessary::EngineSystem* engine = m_EngineSystem;
  // The filter asks for ResIndices when it is called, not now, so it compares with the indices as
  // they stand after the reload below. It captures the engine and not the processor, so storing it
  // does not prolong this object's life.
  files->SetFilterDownload_CB([engine](const FileIndices::Records& remote) {
    return SelectChanged(*engine->FileManager()->ResIndices(), remote);
  });
  auto self = shared_from_this();
  files->LoadFileIndices(
      [self](const std::shared_ptr<rt::SystemObject>&) { self->OnIndicesReloaded(); });
}

void DynamicUpdateProcessorAsync::OnIndicesReloaded() {
  const std::shared_ptr<const Tessary::Version> app =
      Tessary::Version::FromString(GameConst::s_versionApp);
  if (!app) {
    XDebug::LogError("DynamicUpdate: the built-in application version is not a version: " +
                         GameConst::s_versionApp,
                     XDebug::CHANNEL_COMMON, true);
    Finish(false);
    return;
  }
  // The target joins the application's first two parts with the reply's last one: an application
  // version of 1, 4, 0 and a reply of 27 give 1, 4, 27. Every later step reads m_TargetVersion, so
  // it has to be set before the download starts.
  m_TargetVersion = Tessary::Version::FromString(
      Tessary::Version::ToString(app->MajorVersion(), app->MidVersion(), nTargetVersion));
  // The file name is escaped as one segment, so a slash in the platform text becomes "%2F" and
  // cannot add a folder to the address.
  const std::string indexUrl =
      m_hostUrl + "/" +
      Tessary::ContentUrl::EscapeSegment(Tessary::FormatComposite(
          "{0}_{1}_{2}.bytes", {m_EngineSystem->Platform(), m_TargetVersion->ToString(), fileMd5}));
  auto self = shared_from_this();
  // The MD5 is passed on in capitals here, while the address above keeps the letter case of the
  // reply. The file lands at kUpdateIndexPath, where OnIndexDownloaded expects it.
  m_EngineSystem->FileManager()->DownloadSingleFile(
      indexUrl, kUpdateIndexPath, Upper(fileMd5), -1,
      [self](const std::shared_ptr<rt::SystemObject>& sender) { self->OnIndexDownloaded(sender); },
      nullptr, m_Limits.updateIndex);
}

void DynamicUpdateProcessorAsync::OnIndexDownloaded(
    const std::shared_ptr<rt::SystemObject>& sender) {
  // The cast gives null for no sender or one of another type, which is then handled like a failed
  // download.
  auto download = std::dynamic_pointer_cast<Tessary::HttpDownloadSingleTask>(sender);
  if (!download || !download->Success()) {
    AnalyticsSink::DcEx("DFileIndices", "false");
    XDebug::LogError("Error Load FileIndex Failed.", XDebug::CHANNEL_COMMON, true);
    Finish(false);
    return;
  }
  AnalyticsSink::DcEx("DFileIndices", "true");
  // The package files lie in a folder named by platform and version alone, without the MD5 that
  // the index file's name carries.
  const std::string remote = m_hostUrl + "/" +
                             Tessary::ContentUrl::EscapeSegment(m_EngineSystem->Platform() + "_" +
                                                                m_TargetVersion->ToString());
  auto self = shared_from_this();
  m_EngineSystem->FileManager()->UpdateFilesFromFileIndices(
      remote, kUpdateIndexPath,
      [self](const std::shared_ptr<rt::SystemObject>& task) { self->OnFilesUpdated(task); },
      [self](const std::shared_ptr<rt::SystemObject>& task) { self->UpdateProcessHandler(task); },
      nullptr);
}

void DynamicUpdateProcessorAsync::UpdateProcessHandler(
    const std::shared_ptr<rt::SystemObject>& sender) {
  auto update = std::dynamic_pointer_cast<Tessary::UpdateFilesTask>(sender);
  if (!update) return;
  m_OnInformation(
      update->ProcessExact(),
      Tessary::FormatComposite("bytes:{0}/{1}, FileCount:{2}/{3}",
                               {update->Processbytes() / kMiB, update->TotalFileSize() / kMiB,
                                update->ProcessFileCount(), update->TotalFileCount()}));
}

void DynamicUpdateProcessorAsync::OnFilesUpdated(const std::shared_ptr<rt::SystemObject>& sender) {
  auto update = std::dynamic_pointer_cast<Tessary::UpdateFilesTask>(sender);
  const std::string target = m_TargetVersion->ToString();
  if (!update || !update->Success()) {
    AnalyticsSink::DcEx("DynamicUpdateFailed", target);
    // The failure is reported before its details are logged. A sender of another type has no
    // counts or errors to give, so the method ends after the report.
    Finish(false);
    if (!update) return;
    XDebug::LogError(
        Tessary::FormatComposite("download failed: Processbytes:{0} ProcessFileCount:{1}",
                                 {update->Processbytes(), update->ProcessFileCount()}),
        XDebug::CHANNEL_COMMON, true);
    for (const std::string& error : update->ErrorList()) {
      XDebug::LogError(error, XDebug::CHANNEL_COMMON, true);
    }
    return;
  }
  AnalyticsSink::DcEx("DynamicUpdateSuccess", target);
  if (update->BundleFileInfo().empty()) {
    // The live indices (the local index in use) already hold every record of the target, so
    // its content is complete: a version left behind moves on (it would stay behind for good),
    // and the clean-up after the version write, stopped before its end, is done again.
    const Tessary::Version& local = *m_EngineSystem->DynamicUpdatedVersion();
    // A target behind the local version never lowers it: with 26 as the target's last part and 27
    // as the local one, the update ends as a success and nothing is written.
    if (!m_EngineSystem->IsDynValidate() || *m_TargetVersion < local) {
      Finish(true);
    } else if (*m_TargetVersion > local) {
      WriteTargetVersion();
    } else {
      RemoveStalePackages();
    }
    return;
  }
  // The update's own records go to kUpdatedIndexPath, the file that OnRecordsWritten merges.
  // kUpdateIndexPath, one letter shorter, is the downloaded index, and the two must not be mixed
  // up.
  auto selected = std::make_shared<FileIndices>();
  selected->SetFileList(update->BundleFileInfo());
  auto self = shared_from_this();
  m_EngineSystem->FileManager()->GenerateFileIndices(
      kUpdatedIndexPath, selected, m_TargetVersion,
      [self](const std::shared_ptr<rt::SystemObject>& task) { self->OnRecordsWritten(task); });
}

void DynamicUpdateProcessorAsync::OnRecordsWritten(
    const std::shared_ptr<rt::SystemObject>& sender) {
  // Merging without the new records would append only earlier updates' records and then move
  // the local version on to content the local index does not describe.
  auto generate = std::dynamic_pointer_cast<Tessary::GenerateIndicesTask>(sender);
  if (!generate || !generate->Success()) {
    Finish(false);
    return;
  }
  auto self = shared_from_this();
  m_EngineSystem->FileManager()->MergeToLocalFileIndices(
      kUpdatedIndexPath, m_TargetVersion,
      [self](const std::shared_ptr<rt::SystemObject>& task) { self->OnMerged(task); });
}

void DynamicUpdateProcessorAsync::OnMerged(const std::shared_ptr<rt::SystemObject>& sender) {
  auto merge = std::dynamic_pointer_cast<Tessary::MergeIndicesTask>(sender);
  if (!merge || !merge->Success()) {
    Finish(false);
    return;
  }
  // The version follows the merge on purpose of order: if the run stops between the two, the local
  // version is still the old one, and a later check can move it on through the case without
  // changed files in OnFilesUpdated.
  WriteTargetVersion();
}

void DynamicUpdateProcessorAsync::WriteTargetVersion() {
  // When the version cannot be written the clean-up is skipped too, so no package file is removed
  // while the old version is still recorded.
  if (!m_EngineSystem->FileManager()->WriteLocalVersion(m_TargetVersion)) {
    XDebug::LogError(
        "DynamicUpdate: could not write the local version " + m_TargetVersion->ToString(),
        XDebug::CHANNEL_COMMON, true);
    Finish(false);
    return;
  }
  RemoveStalePackages();
}

// The update counts as a success whatever the clean-up achieved, because the content and the
// version are already in place. Files left behind get another attempt when a later check finds the
// target equal to the local version.
void DynamicUpdateProcessorAsync::RemoveStalePackages() {
  auto self = shared_from_this();
  m_EngineSystem->FileManager()->RemoveStalePackages(
      [self](const std::shared_ptr<rt::SystemObject>&) { self->Finish(true); });
}

void DynamicUpdateProcessorAsync::Finish(bool success) {
  // The flag is set before the callback runs, so a callback that leads back here returns at once
  // and the outcome is not reported twice.
  if (m_Finished) return;
  m_Finished = true;
  m_OnFinishedCbk(success);
}

}  // namespace Quillory
