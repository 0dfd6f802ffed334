/*
 * Steps audio sources through simulated frames and checks which of their voices still sound, how
 * far the clip has played and what each control does to voices already running. The fixture builds
 * clips by length and sources on fresh objects, and its player supplies the passing of time. A
 * source's voice list holds the clip's voice and the one-shots together, so most checks pair
 * isPlaying with the list's size or the clip position.
 */
#include "runtime/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/assets/audio_clip.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

// A quarter is exact in binary floating point, so four frames add up to exactly 1.0 s and a clip
// ends on the expected frame.
constexpr float kFrame = 0.25f;

class AudioSourceTest : public ::testing::Test {
 protected:
  // A clip of `seconds` at 1000 Hz.
  static rt::Ref<rt::AudioClip> Clip(const std::string& name, float seconds) {
    // The sample count is the length times the rate, so 0.5 s gives 500 samples. The cast
    // truncates, which loses nothing for the lengths used here.
    return rt::Ref<rt::AudioClip>(
        std::make_shared<rt::AudioClip>(name, static_cast<long>(seconds * 1000.0f), 1000, 1));
  }
  rt::Ref<rt::AudioSource> Source(const rt::Ref<rt::AudioClip>& clip, bool playOnAwake = false) {
    rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("speaker");
    // The object stays inactive until both settings are in place, so activation sees the clip and
    // the play-on-awake flag. On an active object the component would be enabled inside
    // AddComponent, before it had a clip.
    object->SetActive(false);
    rt::Ref<rt::AudioSource> source = object->AddComponent<rt::AudioSource>();
    source->SetPlayOnAwake(playOnAwake);
    source->SetClip(clip);
    object->SetActive(true);
    return source;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) player.Step(kFrame);
  }

  // A fixture member exists before the test body creates any object and outlives the body's
  // handles.
  rt::Player player;
};

TEST_F(AudioSourceTest, AVoiceEndsAtItsClipsEndUnlessLoopingAndFollowsUnscaledTime) {
  // With scaled time standing still, any movement of the positions below must come from unscaled
  // time.
  rt::Time::SetTimeScale(0.0f);
  rt::Ref<rt::AudioSource> once = Source(Clip("once", 1.0f));
  rt::Ref<rt::AudioSource> looped = Source(Clip("looped", 1.0f));
  looped->SetLoop(true);
  once->Play();
  looped->Play();
  Frames(3);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_FLOAT_EQ(once->time(), 0.75f);
  Frames(1);
  EXPECT_FALSE(once->isPlaying()) << "ended at the clip's end";
  EXPECT_TRUE(looped->isPlaying());
  // Nine frames make 2.25 s in all: two full passes of the 1 s clip and 0.25 s of the third.
  Frames(5);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_FLOAT_EQ(looped->time(), 0.25f);

  // Looping switched off mid-loop: the clip plays to the end of this pass.
  looped->SetLoop(false);
  // From 0.25 s, two frames reach 0.75 s, and the third reaches the end, where the voice now stops
  // instead of wrapping.
  Frames(2);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_FLOAT_EQ(looped->time(), 0.75f);
  Frames(1);
  EXPECT_FALSE(looped->isPlaying());

  once->Play();
  Frames(2);
  EXPECT_FLOAT_EQ(once->time(), 0.5f) << "Play starts again from the start";
  // The scale is set through a static call, so it is put back for whatever runs next.
  rt::Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAtTheScaledVolumeAndCountAsPlaying) {
  // One-shots bring their own clip, so the source needs none.
  rt::Ref<rt::AudioSource> source = Source(nullptr);
  source->SetVolume(0.8f);
  // A voice's volume is the source's times the call's scale: 0.8 * 0.5 = 0.4. Without a scale it
  // is the source's 0.8.
  source->PlayOneShot(Clip("short", 0.5f), 0.5f);
  source->PlayOneShot(Clip("long", 1.0f));
  ASSERT_EQ(source->voices().size(), 2u);
  EXPECT_FLOAT_EQ(source->voices()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(source->voices()[1].volume, 0.8f);
  EXPECT_TRUE(source->voices()[0].oneShot);
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_EQ(source->voices().size(), 1u) << "the short one has ended";
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_FALSE(source->isPlaying());

  source->PlayOneShot(Clip("again", 1.0f));
  source->Stop();
  EXPECT_FALSE(source->isPlaying()) << "Stop ends one-shots too";

  rt::LogCapture log;
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "PlayOneShot was called with a null AudioClip."));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUntilUnPause) {
  rt::Ref<rt::AudioSource> source = Source(Clip("music", 1.0f));
  source->Play();
  source->PlayOneShot(Clip("ding", 0.5f));
  Frames(1);
  source->Pause();
  // Eight frames are 2 s, longer than either clip, so voices that kept running while paused would
  // have ended.
  Frames(8);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  ASSERT_EQ(source->voices().size(), 2u) << "paused voices are kept";
  source->UnPause();
  // This frame takes the music from 0.25 s to 0.5 s and the 0.5 s one-shot to its end.
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  EXPECT_EQ(source->voices().size(), 1u) << "the one-shot went on from where it was and ended";
  Frames(2);
  EXPECT_FALSE(source->isPlaying());

  source->Pause();
  source->UnPause();
  EXPECT_FALSE(source->isPlaying()) << "pausing a source that has ended resumes nothing";
}

TEST_F(AudioSourceTest, ActivationPlaysWhenSetToAndDeactivationOrDisablingStops) {
  rt::Ref<rt::AudioSource> awake = Source(Clip("awake", 2.0f), true);
  EXPECT_TRUE(awake->isPlaying()) << "played on activation";
  awake->gameObject()->SetActive(false);
  EXPECT_FALSE(awake->isPlaying());
  // Clearing the flag first means that sound after reactivation could come only from a voice that
  // had been held, not stopped.
  awake->SetPlayOnAwake(false);
  awake->gameObject()->SetActive(true);
  EXPECT_FALSE(awake->isPlaying()) << "stopped, not paused";

  awake->Play();
  awake->PlayOneShot(Clip("ding", 1.0f));
  awake->SetEnabled(false);
  EXPECT_FALSE(awake->isPlaying());
  EXPECT_TRUE(awake->voices().empty());

  rt::LogCapture log;
  awake->Play();
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Can not play a disabled audio source"));
  EXPECT_FALSE(awake->isPlaying());
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsAndPlaysOnlyWhenItsCopyActivates) {
  rt::Ref<rt::AudioSource> source = Source(Clip("theme", 2.0f));
  source->SetVolume(0.3f);
  source->SetLoop(true);
  source->SetMute(true);
  source->Play();
  // The original is playing when it is copied; its settings carry over but its running voice does
  // not.
  rt::Ref<rt::AudioSource> silent = rt::Object::Instantiate(source);
  EXPECT_FALSE(silent->isPlaying());
  EXPECT_FLOAT_EQ(silent->volume(), 0.3f);
  EXPECT_TRUE(silent->loop());
  EXPECT_TRUE(silent->mute());
  EXPECT_TRUE(silent->clip() == source->clip());

  source->SetPlayOnAwake(true);
  rt::Ref<rt::AudioSource> awake = rt::Object::Instantiate(source);
  EXPECT_TRUE(awake->isPlaying());
  EXPECT_EQ(awake->time(), 0.0f);
}

TEST_F(AudioSourceTest, RemovingOrDestroyingTheClipStopsItsVoice) {
  rt::Ref<rt::AudioSource> replaced = Source(Clip("first", 2.0f));
  // Looping rules out the clip's end as the reason for a stop.
  replaced->SetLoop(true);
  replaced->Play();
  replaced->SetClip(Clip("second", 2.0f));
  EXPECT_FALSE(replaced->isPlaying()) << "another clip stops the voice";
  replaced->Play();
  replaced->SetClip(nullptr);
  EXPECT_FALSE(replaced->isPlaying());

  rt::Ref<rt::AudioClip> doomed = Clip("doomed", 2.0f);
  rt::Ref<rt::AudioSource> source = Source(doomed);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(doomed);
  Frames(1);
  // Both the clip's voice and the one-shot use this clip, and both are gone with no frame stepped
  // in between.
  rt::Object::DestroyImmediate(doomed);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->voices().empty());
}

}  // namespace
