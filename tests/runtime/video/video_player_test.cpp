/*
 * Drives a video player component frame by frame and checks its clock, its shown frame and the
 * order of its events. The fixture's listeners append to one list of strings, so a single
 * comparison covers both which events came and in what order. Play, Pause and Prepare only begin
 * the preparation, which completes during a later Step; tests therefore step one frame before they
 * look at playback. The clip has 20 frames at 10 a second, so a time multiplied by 10 and rounded
 * down gives the frame index.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/video/video_player.h"

namespace {

// A player on its own object, with a 2 s clip of 10 frames a second and a record of its events.
class VideoPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    video = object->AddComponent<rt::VideoPlayer>();
    video->prepareCompleted.AddListener([this] { events.push_back("prepared"); });
    video->started.AddListener([this] { events.push_back("started"); });
    video->loopPointReached.AddListener([this] { events.push_back("loop"); });
    video->errorReceived.AddListener(
        [this](const std::string& message) { events.push_back("error:" + message); });
    video->SetClip(Clip("intro", 20, 10.0));
  }

  // Static, so that the lambdas in the error table can build clips without capturing the fixture.
  static rt::Ref<rt::VideoClip> Clip(std::string name, std::uint64_t frames, double rate) {
    return rt::Ref<rt::VideoClip>(std::make_shared<rt::VideoClip>(
        std::move(name), rt::VideoClip::Description{frames, rate, 4, 4, 0}));
  }
  // The default step of 0.05 s is half a clip frame; tests that follow the clock pass 0.1 s to
  // move one clip frame per step.
  void Frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count; ++i) player.Step(seconds);
  }

  rt::Player player;
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("screen");
  rt::Ref<rt::VideoPlayer> video;
  std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, PreparationCompletesInALaterFrameAndPlaybackFollowsTheClock) {
  auto texture = rt::Ref<rt::RenderTexture>(std::make_shared<rt::RenderTexture>(4, 4, 0));
  video->SetTargetTexture(texture);
  video->Play();
  EXPECT_FALSE(video->isPrepared());
  EXPECT_EQ(video->frame(), -1);
  Frames(1);
  EXPECT_TRUE(video->isPrepared());
  EXPECT_TRUE(video->isPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
  // The step that completes the preparation does not advance the clock, so the seven steps that
  // follow give 0.7 s and frame 7.
  EXPECT_DOUBLE_EQ(video->time(), 0.0);
  EXPECT_DOUBLE_EQ(video->length(), 2.0);

  Frames(7, 0.1f);
  EXPECT_NEAR(video->time(), 0.7, 1e-6);
  EXPECT_EQ(video->frame(), 7);
  // The clip's picture carries the frame index in its red channel, which shows that the texture
  // follows the clock. At double speed two more steps add 0.4 s, giving 1.1 s and a red of 11.
  EXPECT_EQ(texture->GetPixel(3, 3).r, 7);
  EXPECT_EQ(texture->GetPixel(0, 0).a, 255);

  video->SetPlaybackSpeed(2.0f);
  Frames(2, 0.1f);
  EXPECT_NEAR(video->time(), 1.1, 1e-6);
  EXPECT_EQ(texture->GetPixel(0, 0).r, 11);
}

TEST_F(VideoPlayerTest, SeeksByTimeAndFrameInBothDirections) {
  video->SetTime(1.0);  // not prepared: ignored
  // Pause on an unprepared player prepares it without starting, so "prepared" comes with no
  // "started" after it.
  video->Pause();
  Frames(1);
  EXPECT_TRUE(video->isPrepared());
  EXPECT_FALSE(video->isPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"prepared"}));

  std::vector<std::int64_t> ready;
  video->SetSendFrameReadyEvents(true);
  video->frameReady.AddListener([&ready](std::int64_t frame) { ready.push_back(frame); });
  struct Case {
    bool byFrame;
    double to;
    double time;
    std::int64_t frame;
  };
  // The two seeks clamp differently: 9 s stops at the length, 2.0 s, while frame 400 stops at the
  // start of the last frame, 1.9 s. Both show frame 19. Time 1.55 falls inside frame 15 and is
  // kept as given.
  for (const Case& c : {Case{false, 1.55, 1.55, 15}, Case{false, 0.3, 0.3, 3},
                        Case{false, 9.0, 2.0, 19}, Case{false, -1.0, 0.0, 0},
                        Case{true, 12, 1.2, 12}, Case{true, 400, 1.9, 19}}) {
    if (c.byFrame) {
      video->SetFrame(static_cast<std::int64_t>(c.to));
    } else {
      video->SetTime(c.to);
    }
    EXPECT_NEAR(video->time(), c.time, 1e-9) << c.to;
    EXPECT_EQ(video->frame(), c.frame) << c.to;
  }
  // Compared before any further step, so the seeks themselves must raise frameReady.
  EXPECT_EQ(ready, (std::vector<std::int64_t>{15, 3, 19, 0, 12, 19}));
  Frames(3);
  EXPECT_NEAR(video->time(), 1.9, 1e-9);  // paused: time stands
}

TEST_F(VideoPlayerTest, EndsOrLoopsAtTheLoopPoint) {
  video->Play();
  Frames(1);
  // 2.5 s of steps run past the 2 s clip. Without looping the player stops at the end and keeps
  // the last frame, and the loop event is raised once.
  Frames(25, 0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "loop"}));
  EXPECT_FALSE(video->isPlaying());
  EXPECT_DOUBLE_EQ(video->time(), 2.0);
  EXPECT_EQ(video->frame(), 19);

  events.clear();
  video->SetLooping(true);
  video->Play();  // from the end: starts over
  // A step of zero length lets the start event come out without moving the clock. The 4.5 s that
  // follow then make two full rounds and leave 0.5 s.
  Frames(1, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"started"}));
  Frames(45, 0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "loop", "loop"}));
  EXPECT_TRUE(video->isPlaying());
  EXPECT_NEAR(video->time(), 0.5, 1e-6);
}

TEST_F(VideoPlayerTest, PlayWhilePlayingRaisesNoSecondStartButResumingDoes) {
  video->Play();
  Frames(2);
  video->Play();
  Frames(1);
  video->Pause();
  video->Play();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "started"}));
}

TEST_F(VideoPlayerTest, StopForgetsThePreparation) {
  video->Play();
  Frames(5, 0.1f);
  video->Stop();
  EXPECT_FALSE(video->isPrepared());
  EXPECT_DOUBLE_EQ(video->time(), 0.0);
  video->Play();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "prepared", "started"}));
  EXPECT_DOUBLE_EQ(video->time(), 0.0);
}

// Prepare on a playing video halts it and rewinds. It does not resume by itself, so no second
// "started" follows.
TEST_F(VideoPlayerTest, APreparedPlayerPreparesAgainFromTheStart) {
  video->Play();
  Frames(5, 0.1f);
  video->Prepare();
  EXPECT_FALSE(video->isPlaying());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "prepared"}));
  EXPECT_DOUBLE_EQ(video->time(), 0.0);
  EXPECT_FALSE(video->isPlaying());
}

TEST_F(VideoPlayerTest, SourcesThatCannotPlayReportAnError) {
  struct Case {
    const char* what;
    std::function<void(rt::VideoPlayer&)> set;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"no clip", [](rt::VideoPlayer& v) { v.SetClip({}); }, "VideoPlayer has no clip to play"},
      {"no frames", [](rt::VideoPlayer& v) { v.SetClip(Clip("blank", 0, 30.0)); },
       "The video \"blank\" has no frames"},
      {"no rate", [](rt::VideoPlayer& v) { v.SetClip(Clip("still", 5, 0.0)); },
       "The video \"still\" has no frames"},
      {"unknown URL", [](rt::VideoPlayer& v) { v.SetUrl("https://cdn/missing.mp4"); },
       "Cannot read the video at \"https://cdn/missing.mp4\""},
  };
  // The cases share one player, each replacing the source of the one before, so the event list is
  // cleared first. Two frames are stepped to show that an error is reported once and not again in
  // the next frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    c.set(*video);
    video->Play();
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"error:" + c.error}));
    EXPECT_FALSE(video->isPrepared());
    EXPECT_FALSE(video->isPlaying());
  }
}

TEST_F(VideoPlayerTest, AServedUrlPlaysItsClip) {
  rt::VideoPlayer::ServeUrl("https://cdn/intro.mp4", Clip("served", 30, 30.0));
  video->SetUrl("https://cdn/intro.mp4");
  video->Play();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
  EXPECT_DOUBLE_EQ(video->length(), 1.0);
  // Served clips belong to the class and not to this player, so the address is given an empty clip
  // before the test ends.
  rt::VideoPlayer::ServeUrl("https://cdn/intro.mp4", {});
}

}  // namespace
