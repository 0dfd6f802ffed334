/*
 * Plays short clips through the video controller in hand-stepped frames and checks its callbacks,
 * captions, seeking and dissolve. PlayRecorded hands over callbacks that append their names to
 * calls, Frames moves the player on, and TimeWhen steps until a given name turns up. Most tests
 * compare the whole of calls, so a callback that comes twice or out of order fails them as well.
 * Log lines are collected through a listener, and the time scale is put back after each test
 * because it is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/ui/ui_components.h"
#include "runtime/video/video_player.h"
#include "scene/video_controller.h"
#include "scene/video_dissolve_effect.h"
#include "ui/fading_msg.h"

namespace {

using Quillory::VideoController;
using Quillory::VideoDissolveEffect;

// A controller beside its own player, a caption text with its fade and a picture, and a record
// of the callbacks and log lines. The video is 10.9 s at 10 frames a second.
class VideoControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    logListener = rt::Debug::AddListener([this](const rt::LogEntry& e) { log.push_back(e.message); });
    video = screen->AddComponent<rt::VideoPlayer>();
    video->SetClip(Clip(109));
    caption->AddComponent<rt::Text>();
    fading = caption->AddComponent<FadingMsg>();
    picture->AddComponent<rt::RawImage>();
    // No player is assigned to the controller: it takes the one on its own object, added above.
    ctrl = screen->AddComponent<VideoController>();
    ctrl->captions = caption->GetComponent<rt::Text>();
    ctrl->cgImage = picture->GetComponent<rt::RawImage>();
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does.
    rt::Debug::RemoveListener(logListener);
    // Done here rather than at the end of the dissolve test, so that a failed ASSERT there cannot
    // leave the clock stopped for the tests after it.
    rt::Time::SetTimeScale(1.0f);
  }

  // At 10 frames a second, 109 frames last 10.9 s and 5 frames last 0.5 s; 0 frames give a clip
  // that fails to play.
  static rt::Ref<rt::VideoClip> Clip(std::uint64_t frames) {
    return rt::Ref<rt::VideoClip>(std::make_shared<rt::VideoClip>(
        "clip", rt::VideoClip::Description{frames, 10.0, 4, 4, 0}));
  }
  ACTION Record(std::string name) {
    // The name is captured by value because the callback is called long after Record has returned.
    return [this, name] { calls.push_back(name); };
  }
  // The tag tells two Play calls apart: with "first " the start is recorded as "first start".
  void PlayRecorded(const std::string& tag = "") {
    ctrl->Play(Record(tag + "start"), Record(tag + "flash"), Record(tag + "finish"),
               Record(tag + "prepared"),
               [this, tag](const std::string& message) { calls.push_back(tag + "failed:" + message); });
  }
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) player.Step(seconds);
  }
  // Steps 0.1 s frames until the callback is called; the video time then.
  double TimeWhen(const std::string& call, int maxFrames = 300) {
    // The record is searched before a frame is stepped, so a name that is already there returns at
    // once with the present time.
    for (int i = 0; i < maxFrames; ++i) {
      for (const auto& c : calls) {
        if (c == call) return ctrl->Time();
      }
      Frames(1);
    }
    // No video time is negative, so a callback that never came fails the caller's comparison.
    return -1.0;
  }
  std::string CaptionText() const { return caption->GetComponent<rt::Text>()->text(); }
  bool Logged(const std::string& part) const {
    for (const auto& line : log) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  rt::Player player;
  rt::Ref<rt::SceneObject> screen = rt::SceneObject::Create("screen");
  rt::Ref<rt::SceneObject> caption = rt::SceneObject::Create("caption");
  rt::Ref<rt::SceneObject> picture = rt::SceneObject::Create("picture");
  rt::Ref<rt::VideoPlayer> video;
  rt::Ref<FadingMsg> fading;
  rt::Ref<VideoController> ctrl;
  std::vector<std::string> calls;
  std::vector<std::string> log;
  std::uint64_t logListener = 0;
};

TEST_F(VideoControllerTest, EachCallbackFiresOnceFlashingAtNinetyNinePercent) {
  PlayRecorded();
  EXPECT_EQ(ctrl->Duration(), 0u);  // nothing prepared yet
  const double flashed = TimeWhen("flash");
  // Duration is in whole seconds, 10 for a 10.9 s clip. The flash is measured against it: 99 % of
  // 10 is 9.9 s, not 10.79 s.
  EXPECT_EQ(ctrl->Duration(), 10u);
  EXPECT_GT(flashed, 9.9);
  EXPECT_LT(flashed, 10.05);
  EXPECT_EQ(TimeWhen("finish"), 10.9);
  ctrl->LoopVideo(true);
  ctrl->PlayVideo();
  // 250 frames are 25 s, more than two rounds of 10.9 s, and none of the three callbacks may come
  // again.
  Frames(250);  // two more loop ends and many frames past 99 %
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "flash", "finish"}));
  EXPECT_TRUE(ctrl->IsLooping());
}

// Half a second counts as a duration of 0, so 99 % of it is 0 too. The flash has to wait until the
// time is above that, which is the frame after the start.
TEST_F(VideoControllerTest, AVideoShorterThanASecondFlashesOnceItsTimeIsAboveZero) {
  video->SetClip(Clip(5));
  PlayRecorded();
  Frames(1);  // prepared and started at time 0
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "flash"}));
  Frames(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "flash", "finish"}));
}

// Neither start, prepared nor finish comes for a clip that cannot play.
TEST_F(VideoControllerTest, AFailingClipGivesTheFlashAndTheFailureOnly) {
  video->SetClip(Clip(0));
  PlayRecorded();
  Frames(20);
  EXPECT_EQ(calls, (std::vector<std::string>{"flash", "failed:The video \"clip\" has no frames"}));
}

// The second Play replaces the callbacks of the first, so nothing tagged "first " may appear.
TEST_F(VideoControllerTest, TheLastPlayBeforePreparingEndsOwnsTheCallbacks) {
  PlayRecorded("first ");
  PlayRecorded();
  TimeWhen("finish");
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "flash", "finish"}));
}

TEST_F(VideoControllerTest, APlayAfterTheEndPlaysTheVideoAgain) {
  PlayRecorded();
  TimeWhen("finish");
  calls.clear();
  PlayRecorded("again ");
  // Ending at 10.9 again shows that the second run went through to the end of the clip.
  EXPECT_EQ(TimeWhen("again finish"), 10.9);
  EXPECT_EQ(calls, (std::vector<std::string>{"again start", "again flash", "again finish"}));
}

TEST_F(VideoControllerTest, AThrowingCallbackIsLoggedAndPlaybackGoesOn) {
  // The start callback throws. The exception must not leave the frame that called it, and its text
  // goes to the log.
  ctrl->Play([] { throw std::runtime_error("script broke"); }, Record("flash"), Record("finish"),
             nullptr, nullptr);
  TimeWhen("finish");
  EXPECT_EQ(calls, (std::vector<std::string>{"flash", "finish"}));
  EXPECT_TRUE(Logged("script broke"));
}

// The new callbacks are set while the old finish is still being called, so clearing up after that
// call must not wipe them.
TEST_F(VideoControllerTest, APlayFromTheFinishCallbackKeepsItsNewCallbacks) {
  ctrl->Play(nullptr, nullptr, [this] { PlayRecorded("next "); ctrl->PlayVideo(); }, nullptr,
             nullptr);
  // 12 s in all: the first run takes about 11, which leaves the next one time to start but not to
  // reach its flash.
  Frames(120);
  EXPECT_EQ(calls, (std::vector<std::string>{"next start"}));
}

TEST_F(VideoControllerTest, WithoutPlayAfterPrepareThePictureHoldsAtFrameOne) {
  ctrl->noPlayAfterPrepare = true;
  ctrl->SetCaptions("0:2@cap_a");
  PlayRecorded();
  Frames(5);
  // Prepared is called in place of start, which waits for PlayVideo.
  EXPECT_EQ(calls, (std::vector<std::string>{"prepared"}));
  EXPECT_TRUE(ctrl->IsPrepared());
  EXPECT_FALSE(ctrl->IsPlaying());
  EXPECT_EQ(video->frame(), 1);
  ctrl->PlayVideo();
  // The first frame brings the start and with it the captions; the second ends the caption's wait
  // of 0.
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"prepared", "start"}));
  EXPECT_EQ(CaptionText(), "cap_a");
}

TEST_F(VideoControllerTest, SeekRestartAndLoopActOnlyOnAPreparedVideo) {
  ctrl->Seek(0.5f);
  ctrl->RestartVideo();
  ctrl->LoopVideo(true);
  EXPECT_FALSE(ctrl->IsLooping());

  ctrl->SetCaptions("0:20@cap_a");
  PlayRecorded();
  // One frame goes to preparing and 89 to playing, which gives the 8.9 s expected in the log line
  // below.
  Frames(90);  // about 80 %
  EXPECT_TRUE(caption->activeSelf());
  log.clear();
  // The argument is a share of the whole-second duration: 0.5 of 10 is 5.0 s, not half of 10.9.
  // The caption, due to last 20 s, is hidden by the jump.
  ctrl->Seek(0.5f);
  EXPECT_DOUBLE_EQ(ctrl->Time(), 5.0);
  EXPECT_NEAR(ctrl->NTime(), 0.5, 1e-9);
  EXPECT_FALSE(caption->activeSelf());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("time:5  video.time:8.9"), std::string::npos) << log[0];
  // Values above 1 are held to 1, so this lands at 10 s.
  ctrl->Seek(7.0f);
  EXPECT_DOUBLE_EQ(ctrl->Time(), 10.0);

  ctrl->RestartVideo();
  EXPECT_DOUBLE_EQ(ctrl->Time(), 0.0);
  EXPECT_FALSE(ctrl->IsPlaying());
  // A restart goes back to 0 and stays there; frames alone do not set the video going.
  Frames(3);
  EXPECT_DOUBLE_EQ(ctrl->Time(), 0.0);
  EXPECT_FALSE(caption->activeSelf());
}

TEST_F(VideoControllerTest, CaptionsFollowTheGameClock) {
  // The last line is the empty one a text ending in a line break gives; "oops" has no "@".
  ctrl->SetCaptions("0:2@cap_a\r\noops\r\n5:3@cap_b@extra\r\n");
  // Hidden first, so that the check below shows the captions turning their object on.
  caption->SetActive(false);
  PlayRecorded();
  Frames(1);  // prepared and started: the captions show
  EXPECT_TRUE(caption->activeSelf());
  Frames(1);  // the first line's wait of 0 ends in the next frame
  EXPECT_EQ(CaptionText(), "cap_a");
  EXPECT_FLOAT_EQ(fading->Duration, 2.0f);
  EXPECT_TRUE(Logged("skipped the caption line \"oops\""));
  ctrl->PauseVideo();  // the video clock stands; the captions go on
  // Captions began in frame 1, so after 50 frames they are 4.9 s in and cap_b, due at 5 s, is not
  // up yet. Three more frames take them past it.
  Frames(48);
  EXPECT_EQ(CaptionText(), "cap_a");
  Frames(3);
  EXPECT_EQ(CaptionText(), "cap_b");
  EXPECT_FLOAT_EQ(fading->Duration, 3.0f);
  EXPECT_TRUE(Logged("skipped the caption line \"\""));
}

TEST_F(VideoControllerTest, CaptionLinesReadStartDurationAndKey) {
  struct Case {
    std::string line;
    bool read;
    float start;
    float dur;
    std::string key;
  };
  // A number that cannot be read counts as 0, spaces and exponents are accepted, and further ":"
  // or "@" parts are dropped. A line without ":" or without "@" gives no value.
  for (const Case& c : {Case{"1.5:3@video_caption_1", true, 1.5f, 3.0f, "video_caption_1"},
                        Case{"x:2@k", true, 0.0f, 2.0f, "k"}, Case{"1:2:9@k@z", true, 1.0f, 2.0f, "k"},
                        Case{" 2 :1e1@k", true, 2.0f, 10.0f, "k"}, Case{"1:2", false, 0, 0, ""},
                        Case{"12@k", false, 0, 0, ""}, Case{"", false, 0, 0, ""}}) {
    SCOPED_TRACE(c.line);
    const auto line = Quillory::CaptionsController::ParseLine(c.line);
    ASSERT_EQ(line.has_value(), c.read);
    if (!line) continue;
    EXPECT_FLOAT_EQ(line->start, c.start);
    EXPECT_FLOAT_EQ(line->dur, c.dur);
    EXPECT_EQ(line->key, c.key);
  }
}

TEST_F(VideoControllerTest, TheDissolveRunsOnUnscaledTimeAroundPlayback) {
  // Kept to check at the end that the picture gets its own material back.
  const rt::Ref<rt::Material> own = picture->GetComponent<rt::RawImage>()->material();
  ctrl->AddDissolveEffect();
  auto effect = screen->GetComponent<VideoDissolveEffect>();
  ASSERT_TRUE(effect);
  const auto material = picture->GetComponent<rt::RawImage>()->material();
  EXPECT_EQ(material->shader()->name(), "UI/Dissolve");
  // With the game clock stopped, a threshold that still moves must be driven by unscaled time.
  rt::Time::SetTimeScale(0.0f);
  PlayRecorded();
  Frames(2);  // prepared, started: the dissolve in begins
  const float first = material->GetFloat("_Threshold");
  EXPECT_LT(first, 1.0f);
  Frames(2);
  // Two frames of 0.1 s take off 0.3, or 1.5 a second, so going from 1 to 0 needs about 0.67 s.
  // The ten frames that follow are more than enough, and the value stops at 0.
  EXPECT_NEAR(material->GetFloat("_Threshold"), first - 0.3f, 1e-4);
  Frames(10);
  EXPECT_FLOAT_EQ(material->GetFloat("_Threshold"), 0.0f);
  EXPECT_DOUBLE_EQ(ctrl->Time(), 0.0);  // the game clock stood still

  rt::Time::SetTimeScale(1.0f);
  TimeWhen("flash");
  Frames(10);  // the loop point: the dissolve out begins
  EXPECT_GT(material->GetFloat("_Threshold"), 0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "flash"}));
  // Finish is held back until the dissolve out has ended; the effect then removes itself and
  // restores the material.
  Frames(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "flash", "finish"}));
  EXPECT_FALSE(screen->GetComponent<VideoDissolveEffect>());
  EXPECT_EQ(picture->GetComponent<rt::RawImage>()->material(), own);
}

TEST_F(VideoControllerTest, TheOwnPlayerIsTheOneListenedToEvenWhenEnabledFirst) {
  auto host = rt::SceneObject::Create("host");
  // While the object is inactive its components are not enabled, so SetActive below enables both,
  // the player added first.
  host->SetActive(false);
  auto own = host->AddComponent<rt::VideoPlayer>();
  own->SetClip(Clip(30));
  auto authored = rt::SceneObject::Create("authored")->AddComponent<rt::VideoPlayer>();
  auto other = host->AddComponent<VideoController>();
  other->video = authored;
  host->SetActive(true);
  // The player on the same object wins over the one assigned by hand. That one has no clip, so the
  // start below can only come from the object's own.
  EXPECT_EQ(other->video, own);
  other->Play(Record("start"), nullptr, nullptr, nullptr, nullptr);
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));

  rt::Object::Destroy(other);
  // Destroy takes effect with the frame, not at the call. Removing the controller takes its player
  // along, and the reference then tests false.
  Frames(1);
  EXPECT_FALSE(own);
}

}  // namespace
