#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine_config.h"
#include "engine/engine_system.h"
#include "engine/version.h"
#include "resources/file_indices.h"
#include "resources/res_bundle_indices.h"
#include "runtime/core/actions.h"
#include "runtime/core/routine.h"
#include "runtime/core/system_object.h"

namespace Quillory {

// The content update of start-up. Asks the version service (a POST with the user's and the
// content's facts in headers) whether newer content exists; when it does, downloads the update
// index named by the reply, downloads every package file that changed, appends the changed
// records to "Version/FileIndex_Updated.bytes", appends that file's records to the local file
// index, writes the new local content version, and reports the result once through onFinished:
// true also when there is nothing to update or the service cannot be reached, false when the
// update was offered but did not complete. Progress goes to OnInformation as the download
// fraction and "bytes:{0}/{1}, FileCount:{2}/{3}". Sends the analytics events "DFileIndices",
// "DynamicUpdateSuccess" and "DynamicUpdateFailed" through AnalyticsSink.
//
// The reply comes from outside and is checked before it is used. It is read only up to
// Limits::versionReply bytes, by a reader that bounds its nesting, and like every transfer of
// the update it must keep to HttpDownloadTask's minimum transfer rate; a reply that is not a
// JSON object is logged and means no update. A reply that offers an update
// is refused (onFinished(false), nothing downloaded) unless "md5" is 32 hexadecimal digits,
// "version" (when present) is a version text and the content base (the reply's "host", or the
// version-check URL without one) passes ContentUrl::IsContentHost. The update index itself is
// checked by UpdateFilesTask. The local version moves to the new one only after the local
// index holds its records; a failed record write, merge or version write reports false. When
// nothing is selected the live content is already the target's: a local version below the
// target (an earlier update stopped before its version write) is moved on to it. After the
// version write (and when nothing is selected for the local version itself, in case a clean-up
// was stopped), package files that no local record names any more are removed.
//
// Made with std::make_shared; keeps itself alive until it has reported. Main thread only.
class DynamicUpdateProcessorAsync
    : public std::enable_shared_from_this<DynamicUpdateProcessorAsync> {
 public:
  // (download fraction, progress text).
  using InfoCallbackDelegate = std::function<void(float percent, const std::string& info)>;

  // Caps on what the content server sends, read when a check starts. Any thread.
  struct Limits {
    // Bytes of the version-check reply; a longer reply ends the check like an unreachable
    // service.
    std::uint64_t versionReply = Tessary::EngineConfig::Web_Max_Version_Reply;
    // Bytes of the update index; a longer index fails its download.
    std::uint64_t updateIndex = Tessary::EngineConfig::Web_Max_Update_Index;
  };
  static Limits CurrentLimits();
  static void SetLimits(const Limits& limits);

  // Relative to the persistent platform folder.
  static constexpr const char* kUpdateIndexPath = "Version/FileIndex_Update.bytes";
  static constexpr const char* kUpdatedIndexPath = "Version/FileIndex_Updated.bytes";

  // hostUrl: the version-check endpoint. Throws Tessary::ArgumentException when a callback is
  // empty.
  DynamicUpdateProcessorAsync(std::string hostUrl, Tessary::EngineSystem& system,
                              ACTION_BOOL onFinished, InfoCallbackDelegate OnInformation);

  // Runs the check as a routine on the engine's behaviour; the request is sent within this
  // call. A second call does nothing.
  void Start();

  // The records of the update index that the file manager's live indices lack or hold with
  // another content hash, in index order.
  Tessary::FileIndices::Records FilterDownload(const Tessary::FileIndices::Records& remote) const;
  // Progress of the file update: reports its download fraction and counts.
  void UpdateProcessHandler(const std::shared_ptr<rt::SystemObject>& sender);

 private:
  static rt::Routine CheckRoutine(std::shared_ptr<DynamicUpdateProcessorAsync> self);
  static Tessary::FileIndices::Records SelectChanged(const Tessary::ResBundleIndices& live,
                                                     const Tessary::FileIndices::Records& remote);
  // Reads the reply; false when the check ends here (having reported).
  bool TakeReply(const std::string& body);
  void BeginUpdate();
  void OnIndicesReloaded();
  void OnIndexDownloaded(const std::shared_ptr<rt::SystemObject>& sender);
  void OnFilesUpdated(const std::shared_ptr<rt::SystemObject>& sender);
  void OnRecordsWritten(const std::shared_ptr<rt::SystemObject>& sender);
  void OnMerged(const std::shared_ptr<rt::SystemObject>& sender);
  // Writes the target version as the local one, then removes the package files it replaced.
  void WriteTargetVersion();
  // Removes the package files no local record names any more, then reports success.
  void RemoveStalePackages();
  // Reports the result, once.
  void Finish(bool success);

  std::string m_hostUrl;
  std::string fileMd5;
  int nTargetVersion = 0;
  std::shared_ptr<const Tessary::Version> m_TargetVersion;
  Tessary::EngineSystem* m_EngineSystem;
  ACTION_BOOL m_OnFinishedCbk;
  InfoCallbackDelegate m_OnInformation;
  Limits m_Limits;
  bool m_Started = false;
  bool m_Finished = false;
};

}  // namespace Quillory
