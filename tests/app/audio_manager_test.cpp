// The audio manager over packages built by the content packer from generated Ogg Vorbis and WAV
// files, loaded through the asset facade of a device engine; and the manager the shell attaches,
// as the scripts reach it.

#include "ui/audio_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_application.h"
#include "asset_load_support.h"
#include "audio_files.h"
#include "lua/lua_script_mgr.h"
#include "resources/asset_loader_util.h"
#include "resources/file_manager.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/core/transform.h"

namespace {

using Tessary::AssetLoaderUtil;
using test::EngineEnvironment;
using Type = AudioManager::AUDIO_TYPE;

// Initialising a namespace-scope constant registers the environment before the tests run.
// googletest takes ownership of it, so nothing here deletes it.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// Clips are asked for by path, but the item that plays one is named after the bare file:
// "sound/theme.ogg" plays on a child called "theme".
constexpr const char* kTheme = "sound/theme.ogg";  // 2 s
constexpr const char* kClick = "sound/click.wav";  // 0.5 s

// The packed content is built once and shared by the suite, while each test gets a manager of its
// own, so pooled items and mute flags do not carry over.
class AudioManagerTest : public ::testing::Test {
 protected:
  // Clip length is the first argument over the second: 44100 / 22050 gives the theme 2 s, 4000 /
  // 8000 the click 0.5 s, and 2000 / 8000 the five short effects 0.25 s. The step lengths in the
  // tests are chosen against these, so change them together.
  static void SetUpTestSuite() {
    content_ = new test::ShippedContent();
    Put("sound/theme.ogg", test::OggVorbisFile(44100, 22050, 2));
    Put("sound/calm.ogg", test::OggVorbisFile(22050, 22050, 1));
    Put("sound/click.wav", test::WavFile(4000, 8000, 1));
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      Put(std::string("sound/") + name + ".wav", test::WavFile(2000, 8000, 1));
    }
    // Packing follows the last Put so that the packages and their index cover all the clips.
    content_->PackAndLoadIndex();
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  static void Put(const std::string& path, const std::string& bytes) { content_->Put(path, bytes); }

  void SetUp() override {
    manager = rt::SceneObject::Create("audio")->AddComponent<AudioManager>();
  }
  // ClearAll needs a live manager, so it runs before the scene object that carries it is
  // destroyed.
  void TearDown() override {
    manager->ClearAll();
    rt::Object::DestroyImmediate(manager->gameObject());
    test::StepSeconds(11.0f);
  }

  // Loads the clips and steps until they are known.
  void Load(const std::vector<std::string>& names) {
    // The callback writes to this local by reference, so the helper waits here until it has run. A
    // failed ASSERT_TRUE leaves this helper but not the test that called it.
    bool done = false;
    manager->LoadAudioClips(names, [&] { done = true; });
    ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return done; }));
  }
  // The item objects under the manager named after a clip, in child order.
  std::vector<rt::Ref<rt::SceneObject>> Items(const std::string& clipName) const {
    std::vector<rt::Ref<rt::SceneObject>> found;
    const rt::Ref<rt::Transform> root = manager->transform();
    // Inactive children count too, so a pooled item is still found under the last clip it played.
    // Once it is reused for another clip, it is found under the new name instead.
    for (int i = 0; i < root->childCount(); ++i) {
      if (root->GetChild(i)->name() == clipName) found.push_back(root->GetChild(i)->gameObject());
    }
    return found;
  }
  rt::Ref<rt::AudioSource> Source(const std::string& clipName, std::size_t index = 0) const {
    // An index past the last match gives null, which lets a wait poll for an item that does not
    // exist yet.
    const auto items = Items(clipName);
    return items.size() > index ? items[index]->GetComponent<rt::AudioSource>() : nullptr;
  }
  static void Step(float seconds) { test::StepSeconds(seconds); }

  rt::Ref<AudioManager> manager;
  static inline test::ShippedContent* content_ = nullptr;
};

TEST_F(AudioManagerTest, MusicLoadsThenLoopsAtHalfVolumeAndEffectsPlayOnceAtFullVolume) {
  ASSERT_TRUE(manager->transform()->Find(AudioManager::kListenerName));
  EXPECT_TRUE(
      manager->transform()->Find("listener")->gameObject()->GetComponent<rt::AudioListener>());

  // The clip is not loaded yet, so this call starts the load and the item appears on a later
  // frame. The check right after it shows that nothing was loaded within the call.
  manager->PlayMusicAudio(kTheme);
  EXPECT_FALSE(manager->HasAudioClipDict(kTheme)) << "loaded first";
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return static_cast<bool>(Source("theme")); }));
  rt::Ref<rt::AudioSource> music = Source("theme");
  EXPECT_TRUE(manager->HasAudioClipDict(kTheme));
  EXPECT_FLOAT_EQ(music->clip()->length(), 2.0f) << "the Ogg file's true length";
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->spatialBlend(), 0.0f);
  EXPECT_FALSE(music->playOnAwake());

  // With the clip loaded beforehand, the effect's item exists as soon as the play call returns,
  // and no waiting is needed.
  Load({kClick});
  manager->PlayEffectAudio(kClick, false, false);
  rt::Ref<rt::AudioSource> click = Source("click");
  ASSERT_TRUE(click);
  EXPECT_FLOAT_EQ(click->volume(), 1.0f);
  EXPECT_FALSE(click->loop());
  EXPECT_TRUE(click->isPlaying());

  // 0.75 s outlasts the 0.5 s click, so the manager has had time to notice the end, switch the
  // item off and let go of its clip.
  Step(0.75f);
  EXPECT_FALSE(click->gameObject()->activeSelf()) << "finished and recycled";
  EXPECT_FALSE(click->clip());
  // At least 5.75 s have now passed since the 2 s theme began, so it can still be playing only
  // because it loops.
  Step(5.0f);
  EXPECT_TRUE(music->isPlaying()) << "music loops";

  // Playing a name again replays its one item.
  manager->PlayMusicAudio(kTheme);
  EXPECT_EQ(Items("theme").size(), 1u);
  // A time close to zero shows that the replay started the clip from its beginning rather than
  // leaving it running.
  EXPECT_LT(music->time(), 0.01f);
}

TEST_F(AudioManagerTest, EachKindMutesAsAWholeAndNewItemsFollowTheFlags) {
  Load({kTheme, "sound/calm.ogg", kClick});
  manager->PlayMusicAudio(kTheme);
  manager->PlayEffectAudio(kClick, false, true);
  // The flag acts on music items that are already playing and is also applied to those made later,
  // as the calm clip shows. Effects have a flag of their own.
  manager->SetMusicEnable(false);
  EXPECT_FALSE(manager->IsMusicEnable());
  EXPECT_TRUE(Source("theme")->mute());
  EXPECT_TRUE(Source("theme")->isPlaying()) << "muted, not stopped";
  EXPECT_FALSE(Source("click")->mute());
  manager->PlayMusicAudio("sound/calm.ogg");
  EXPECT_TRUE(Source("calm")->mute()) << "new music starts muted";

  manager->SetEffectEnable(false);
  EXPECT_TRUE(Source("click")->mute());
  // Turning music back on must reach both kinds of item: the theme, muted while it played, and the
  // calm clip, which started muted. The effect stays muted because its flag is still off.
  manager->SetMusicEnable(true);
  EXPECT_FALSE(Source("theme")->mute());
  EXPECT_FALSE(Source("calm")->mute());
  EXPECT_TRUE(Source("click")->mute());
  manager->SetEffectEnable(true);
  EXPECT_FALSE(Source("click")->mute());
}

TEST_F(AudioManagerTest, PausedItemsStayUntilResumedAndStoppedOrClearedItemsGo) {
  Load({kTheme, kClick});
  manager->PlayEffectAudio(kClick, false, false);
  rt::Ref<rt::AudioSource> click = Source("click");
  manager->PauseAudio(kClick);
  // 2 s is four times the click's length. The sweep has to tell a paused source from a finished
  // one, since neither is playing.
  Step(2.0f);
  EXPECT_TRUE(click->gameObject()->activeSelf()) << "a paused item is not swept";
  manager->ResumeAudio(kClick);
  EXPECT_TRUE(click->isPlaying());
  // 0.75 s covers the whole 0.5 s click, so the check holds wherever in the clip the resumed sound
  // picks up.
  Step(0.75f);
  EXPECT_FALSE(click->gameObject()->activeSelf()) << "swept once it ends";

  // The swept click item is in the pool, so the theme plays on it and no second item is made. That
  // is why clearing the theme below leaves the listener as the one child.
  manager->PlayMusicAudio(kTheme);
  rt::Ref<rt::SceneObject> theme = Items("theme").at(0);
  manager->StopAudio(kTheme);
  EXPECT_FALSE(theme->activeSelf());
  manager->PlayMusicAudio(kTheme);
  EXPECT_TRUE(theme->activeSelf()) << "a stopped item goes back to the pool";

  // Clearing by name destroys the item, which turns the held reference false, and forgets the
  // clip. The asset itself stays loaded in the facade, unlike after UnloadAudioClips or ClearAll.
  manager->ClearAudio(kTheme);
  EXPECT_FALSE(theme);
  EXPECT_FALSE(manager->HasAudioClipDict(kTheme));
  EXPECT_TRUE(AssetLoaderUtil::HasAsset(kTheme)) << "the facade's cache stays";
  // Pausing or stopping a name that has no item does nothing, and playing a clip that does not
  // exist leaves no item behind.
  manager->PauseAudio("sound/none.wav");
  manager->StopAudio("sound/none.wav");
  manager->PlayAudio("sound/none.wav", Type::EFFECT, 1.0f, false, false);
  EXPECT_EQ(manager->transform()->childCount(), 1)
      << "the click's item played the music and was destroyed with it";
}

TEST_F(AudioManagerTest, AnItemPausedThenStoppedIsSweptWhenItNextFinishes) {
  Load({kClick, "sound/a.wav"});
  manager->PlayEffectAudio(kClick, false, false);
  // Stopping a paused item sends it back to the pool, and its paused mark has to go with it. If
  // the mark stayed, the sweep would pass over the item after its next clip and it would never
  // return.
  manager->PauseAudio(kClick);
  manager->StopAudio(kClick);
  manager->PlayEffectAudio("sound/a.wav", false, false);
  rt::Ref<rt::SceneObject> reused = Items("a").at(0);
  EXPECT_TRUE(Items("click").empty()) << "the stopped item was reused";
  // The reused item plays a 0.25 s clip, so after 0.5 s it should have been swept.
  Step(0.5f);
  EXPECT_FALSE(reused->activeSelf()) << "no pause left over from its last use";
}

TEST_F(AudioManagerTest, FinishedEffectsReturnToThePoolInOrderAndAreReused) {
  Load({"sound/a.wav", "sound/b.wav", "sound/c.wav", "sound/d.wav", "sound/e.wav"});
  for (const char* name : {"sound/a.wav", "sound/b.wav", "sound/c.wav"}) {
    manager->PlayEffectAudio(name, false, false);
  }
  // The objects are held by reference because reuse renames them: looking up "a" later would no
  // longer find this item.
  const rt::Ref<rt::SceneObject> a = Items("a").at(0);
  const rt::Ref<rt::SceneObject> b = Items("b").at(0);
  Step(0.5f);
  EXPECT_FALSE(a->activeSelf());
  // The pool is first in, first out. With a, b and c returned in that order, d takes a's item, e
  // takes b's and c's stays idle: three items and the listener make four children.
  manager->PlayEffectAudio("sound/d.wav", false, false);
  manager->PlayEffectAudio("sound/e.wav", false, false);
  EXPECT_EQ(a->name(), "d") << "the first finished is the first reused";
  EXPECT_EQ(b->name(), "e");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(manager->transform()->childCount(), 4) << "no new item was made";
}

TEST_F(AudioManagerTest, AnEffectEndingLeavesTheMusicOfTheSameName) {
  Load({kClick});
  manager->PlayMusicAudio(kClick);
  // Music and effects are tracked apart, so one clip name can have an item of each kind. The music
  // was made first, which puts it at index 0 in child order.
  manager->PlayEffectAudio(kClick, false, false);
  ASSERT_EQ(Items("click").size(), 2u) << "two separate items";
  rt::Ref<rt::AudioSource> music = Source("click", 0);
  rt::Ref<rt::AudioSource> effect = Source("click", 1);
  Step(0.75f);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  EXPECT_TRUE(music->isPlaying());
  // The effect's end must remove only the effect's own entry. If it dropped the music's entry of
  // the same name, this pause and the stop below would no longer reach the music item.
  manager->PauseAudio(kClick);
  Step(0.5f);
  EXPECT_TRUE(music->gameObject()->activeSelf()) << "still the music item of its name";
  manager->StopAudio(kClick);
  EXPECT_FALSE(music->gameObject()->activeSelf());
}

TEST_F(AudioManagerTest, UnloadingAPlayingClipStopsItsItemsFirst) {
  Load({kTheme});
  manager->PlayMusicAudio(kTheme);
  manager->PlayEffectAudio(kTheme, false, true);
  rt::Ref<rt::SceneObject> music = Items("theme").at(0);
  bool unloaded = false;
  // The callback runs before the call returns, so no frame is stepped here. The items let go of
  // the clip as part of the unload, and the asset leaves the facade's cache as well.
  manager->UnloadAudioClips({kTheme}, [&] { unloaded = true; });
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(music->activeSelf());
  EXPECT_FALSE(music->GetComponent<rt::AudioSource>()->clip());
  EXPECT_FALSE(manager->HasAudioClipDict(kTheme));
  EXPECT_FALSE(AssetLoaderUtil::HasAsset(kTheme));

  manager->PlayMusicAudio(kTheme);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return manager->HasAudioClipDict(kTheme); }));
  int playing = 0;
  // Both pooled items still carry the name "theme", so the test counts those that are playing
  // instead of trusting the first match.
  for (const rt::Ref<rt::SceneObject>& item : Items("theme")) {
    playing += item->GetComponent<rt::AudioSource>()->isPlaying() ? 1 : 0;
  }
  EXPECT_EQ(playing, 1) << "loaded again and played on a pooled item";
  EXPECT_EQ(Items("theme").size(), 2u) << "no new item was made";
}

TEST_F(AudioManagerTest, AOneShotPlaysAtTheItemsVolumeOnce) {
  Load({kClick});
  manager->PlayAudio(kClick, Type::EFFECT, 0.5f, false, true);
  rt::Ref<rt::AudioSource> source = Source("click");
  // A one-shot sounds as a voice of its own on the source, carrying the item's volume of 0.5. The
  // source counts as playing while that voice lasts, which keeps the sweep away until the click
  // ends.
  ASSERT_EQ(source->voices().size(), 1u);
  EXPECT_TRUE(source->voices()[0].oneShot);
  EXPECT_FLOAT_EQ(source->voices()[0].volume, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  Step(0.75f);
  EXPECT_FALSE(source->gameObject()->activeSelf());
}

TEST_F(AudioManagerTest, ClearAllLeavesOnlyTheListener) {
  Load({kTheme, kClick, "sound/a.wav"});
  manager->PlayMusicAudio(kTheme);
  manager->PlayEffectAudio(kClick, false, false);
  manager->PlayEffectAudio("sound/a.wav", false, false);
  manager->PauseAudio(kClick);
  // After 0.5 s the items are in three states: the theme is playing, the click is paused, and the
  // 0.25 s effect is finished and pooled. ClearAll has to remove them all.
  Step(0.5f);
  manager->ClearAll();
  ASSERT_EQ(manager->transform()->childCount(), 1);
  EXPECT_EQ(manager->transform()->GetChild(0)->name(), "listener");
  for (const char* name : {kTheme, kClick, "sound/a.wav"}) {
    EXPECT_FALSE(manager->HasAudioClipDict(name)) << name;
    EXPECT_FALSE(AssetLoaderUtil::HasAsset(name)) << name;
  }
  // The clip went with ClearAll, so this play has to load it again first, hence the wait.
  manager->PlayEffectAudio(kClick, false, false);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return static_cast<bool>(Source("click")); }));
  EXPECT_TRUE(Source("click")->isPlaying()) << "a cleared manager plays on";
}

TEST_F(AudioManagerTest, TheScriptsPlayThroughTheManagerTheShellAttaches) {
  // The host types are registered before the script below names them, and Init comes before the
  // shared manager is read.
  Quillory::RegisterHostTypes();
  Quillory::MainApplication::Instance().Init();
  const rt::Ref<AudioManager> shared = Quillory::MainApplication::audioManager;
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->gameObject(), Quillory::MainApplication::s_goAudioRoot);
  // The theme is played without loading it first, while the click is played from the load
  // callback. Muting effects after the click has started checks that the flag reaches a playing
  // item.
  Tessary::LuaScriptMgr::Instance().DoString(
      "local audio = Quillory.MainApplication.audioManager\n"
      "audio:PlayMusicAudio('sound/theme.ogg')\n"
      "local names = Tessary.LuaType.StringList()\n"
      "names:AddItem('sound/click.wav')\n"
      "audio:LoadAudioClips(names, function()\n"
      "  audio:PlayAudio('sound/click.wav', AudioManager.AUDIO_TYPE.EFFECT, 0.25, true, false)\n"
      "  audio:SetEffectEnable(false)\n"
      "  loaded = audio:HasAudioClipDict('sound/click.wav')\n"
      "end)\n",
      "test");
  const rt::Ref<rt::Transform> root = shared->transform();
  // The two clips load separately and may finish in either order, so the wait needs both items.
  ASSERT_TRUE(
      EngineEnvironment::StepUntil([&] { return root->Find("theme") && root->Find("click"); }));
  rt::Ref<rt::AudioSource> music =
      root->Find("theme")->gameObject()->GetComponent<rt::AudioSource>();
  rt::Ref<rt::AudioSource> effect =
      root->Find("click")->gameObject()->GetComponent<rt::AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_FLOAT_EQ(effect->volume(), 0.25f);
  EXPECT_TRUE(effect->loop());
  // Muting leaves the volume alone: the effect still reports 0.25.
  EXPECT_TRUE(effect->mute());
  EXPECT_FALSE(shared->IsEffectEnable());
  // TearDown clears only the fixture's own manager, so the shared one is cleared here to keep its
  // items and clips out of later tests.
  shared->ClearAll();
}

}  // namespace
