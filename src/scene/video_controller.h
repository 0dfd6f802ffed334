#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/ui/ui_components.h"
#include "runtime/video/video_player.h"
#include "scene/captions_controller.h"

namespace Quillory {

// Plays a video on a UI picture for the scripts: prepares and plays a clip or URL, gives the
// moments the scripts wait for through one-shot callbacks (started, flash at 99 % or at the loop
// point, finished, prepared, failed), runs timed captions and, with a VideoDissolveEffect beside
// it, dissolves the picture in at the start and out at the end. Each callback of a Play is
// called at most once, guarded.
class VideoController : public rt::Behaviour {
 public:
  static constexpr float kFlashFraction = 0.99f;
  static constexpr float kDissolveSpeed = 1.5f;

  // The authored player; the object's own player replaces it once the controller is enabled.
  rt::Ref<rt::VideoPlayer> video;
  rt::Ref<rt::Text> captions;
  std::shared_ptr<CaptionsController> captionsCtrl;
  rt::Ref<rt::RawImage> cgImage;
  // Preparing stops at frame 1, paused, instead of playing.
  bool noPlayAfterPrepare = false;

  // Replaces the callbacks of an earlier Play and prepares the video.
  void Play(ACTION onStart, ACTION onFlash, ACTION onFinish, ACTION onPrepareFinish,
            ACTION_STRING onPrepareFailed);
  void SetCaptions(const std::optional<std::string>& text);
  void SetVideoClip(const rt::Ref<rt::VideoClip>& clip);
  void SetVideoUrl(const std::string& url);
  void PlayVideo();
  // Pauses when playing.
  void PauseVideo();
  void StopVideo();
  bool IsPlayingVideo() const { return IsPlaying(); }
  // When prepared: paused at the start, captions stopped and hidden.
  void RestartVideo();
  // When prepared.
  void LoopVideo(bool toggle);
  // To the fraction nTime, clamped to [0, 1], of Duration; stops and hides the captions.
  void Seek(float nTime);
  void AddDissolveEffect();
  // Gives the flash callback now.
  void Trigger();
  // Calls func if given; what it throws is logged as an error.
  static void Invoke(const ACTION& func);

  bool IsPlaying() const;
  bool IsLooping() const;
  bool IsPrepared() const;
  double Time() const;
  // Whole seconds of the prepared video.
  std::uint64_t Duration() const;
  double NTime() const { return Time() / static_cast<double>(Duration()); }

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The object's own player takes the authored one's place.
  void ResolveOwnPlayer();
  void Subscribe();
  void Unsubscribe();
  CaptionsController& Captions();
  void StopCaptions();
  // Takes the callback out of its slot before calling it, so a Play from inside it keeps the
  // callbacks it stored.
  static void CallOnce(ACTION& slot);
  void Flash();

  void OnPrepareCompleted();
  void OnStarted();
  void OnLoopPointReached();
  void OnError(const std::string& message);

  ACTION m_OnFlashScreen;
  ACTION m_OnStart;
  ACTION m_OnFinish;
  ACTION m_OnPrepareFinish;
  ACTION_STRING m_OnPrepareFailed;
  bool isDone = false;
  rt::Coroutine routine;

  struct Subscription {
    rt::Ref<rt::VideoPlayer> player;
    std::uint64_t prepared = 0, started = 0, loopPoint = 0, error = 0;
  };
  std::optional<Subscription> subscription_;
};

}  // namespace Quillory
