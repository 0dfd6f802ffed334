// The text table over the resource manager's text cache: loading files, texts with parameters,
// resets, the one-per-frame loads and the language-change event; and the components that follow
// the table and the user's language.

#include "ui/localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/logic_context.h"
#include "runtime/assets/sprite.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/rect_transform.h"
#include "text_table_fixture.h"
#include "ui/auto_localize_scene_objects.h"
#include "ui/auto_localize_ugui_image.h"
#include "ui/auto_localize_ugui_text.h"
#include "ui/localization_text.h"

namespace {

using Quillory::Localization;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The initializer runs before main, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of the object, which must therefore not be deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::EngineEnvironment);

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class LocalizationTest : public test::TextTableTest {};

// A line holds four fields, of which the second is the key and the fourth the text. Inside one
// file a repeated key overwrites, so k1 goes from Hello to Bye; a later file's k1 is refused with
// an error and leaves Bye in place.
TEST_F(LocalizationTest, WithinAFileTheLastLineWinsAcrossFilesTheFirstFile) {
  files->files["ui/first"] = "a|k1|x|Hello\na|k2|x|Two\na|k1|x|Bye\n";
  files->files["second"] = "b|k1|y|Other\nb|k3|y|Three\n";
  rt::LogCapture log;
  table->LoadFile("ui/first");
  table->LoadFile("second");
  EXPECT_EQ(table->GetText("k1"), "Bye");
  EXPECT_EQ(table->GetText("k3"), "Three");
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "Localization Error: Key:k1 is already exists in the dictionary!!"));
  // A file's keys are listed under its name without the folder, each key once even if its line is
  // repeated. A key refused as a duplicate is not listed for the later file, so the second list
  // holds k3 alone.
  EXPECT_THAT(table->GetTextKeys("first"), ElementsAre("k1", "k2")) << "named without folder";
  EXPECT_THAT(table->GetTextKeys("second"), ElementsAre("k3"));
  EXPECT_THAT(table->GetTextKeys(""), IsEmpty());
  EXPECT_THAT(table->GetTextKeys("never"), IsEmpty());
}

// One malformed line rejects the whole file: the first line of bad is well formed, yet its key
// stays unknown and GetText hands the key itself back. The readable file comes last to show that
// loading goes on after both kinds of failure.
TEST_F(LocalizationTest, AFileThatCannotBeReadAddsNothingAndTheOthersStillLoad) {
  files->files["bad"] = "a|fine||ok\nonly|three|fields\n";
  files->files["good"] = "a|k||v\n";
  rt::LogCapture log;
  table->LoadFiles({"missing", "bad", "good"}, {});
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Localization: no text table missing"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "Localization: the text table bad is not loaded: line 2 has fewer "
                           "than 4 fields"));
  EXPECT_EQ(table->GetText("fine"), "fine");
  EXPECT_THAT(table->GetTextKeys("bad"), IsEmpty());
  EXPECT_EQ(table->GetText("k"), "v");
}

// A name in braces is looked up in the caller's map first, then in the table's defaults, and is
// replaced by the bare name if neither has it.
TEST_F(LocalizationTest, ParametersComeFromTheCallerThenTheDefaults) {
  files->files["t"] =
      "a|hi||Hi {$playername}{br}\na|left||{count} left\na|raw||a\\{b} {open\na|both||{x}{y}\n";
  table->LoadFile("t");
  table->SetTransferValue("$playername", "Ann");
  const std::string br = Localization::LineBreak();
  EXPECT_EQ(br, "\n");
  EXPECT_EQ(table->GetText("hi"), "Hi Ann" + br);
  const Localization::TextArgs bob{{"$playername", "Bob"}};
  EXPECT_EQ(table->GetText("hi", &bob), "Hi Bob" + br);
  EXPECT_EQ(bob.size(), 1u) << "the caller's map gains no defaults";
  EXPECT_EQ(table->GetText("left"), "count left");
  // A backslash before a brace keeps the braced name as it stands, backslash included, and a brace
  // that is not closed is plain text.
  EXPECT_EQ(table->GetText("raw"), "a\\{b} {open");
  const Localization::TextArgs empty;
  EXPECT_EQ(table->GetText("both", &empty), "xy");
  table->SetTransferValue("y", "Y");
  // One text can mix both sources: x comes from the caller and y from the default set just above.
  const Localization::TextArgs x{{"x", "X"}};
  EXPECT_EQ(table->GetText("both", &x), "XY");
  EXPECT_EQ(table->GetText("missing {br}", &x), "missing {br}") << "a missing key, unparsed";
}

// Init drops the loaded texts, the key lists and the values set by hand, then takes the player
// name from the user context. The name must be set on the context before Init for it to be picked
// up.
TEST_F(LocalizationTest, InitResetsTextsKeysAndDefaults) {
  LogicContext::Instance().SetUserName("Cyd");
  files->files["t"] = "a|k||{$playername}\n";
  table->LoadFile("t");
  table->SetTransferValue("$playername", "Other");
  table->SetTransferValue("extra", "E");
  table->Init();
  EXPECT_EQ(table->GetText("k"), "k");
  EXPECT_THAT(table->GetTextKeys("t"), IsEmpty());
  // A value that survived Init would show here as E; the bare word extra proves that the default
  // is gone.
  files->files["u"] = "a|k||{$playername}{extra}\n";
  table->LoadFile("u");
  EXPECT_EQ(table->GetText("k"), "Cydextra") << "the user context's name, no extra default";
  EXPECT_EQ(Localization::Instance(), table);
  EXPECT_NE(Localization::New(), table) << "a new table";
  EXPECT_EQ(Localization::Instance(), table) << "the shared one stays";
}

// After this call each key reads as itself until the files are loaded again, which is left to the
// caller.
TEST_F(LocalizationTest, ReloadWithLangEmptiesTextsAndKeyListsAndLoadsNothing) {
  files->files["t"] = "a|k||v\n";
  table->LoadFile("t");
  table->ReloadWithLang();
  EXPECT_EQ(table->GetText("k"), "k");
  EXPECT_THAT(table->GetTextKeys("t"), IsEmpty()) << "the old language's keys go too";
  EXPECT_NE(manager->GetTxtTable("t"), files->files["t"]) << "another cache";
}

TEST_F(LocalizationTest, LoadFilesLoadsTheSecondListOnePerFrame) {
  files->files["a"] = "x|a||A\n";
  files->files["b"] = "x|b||B\n";
  files->files["c"] = "x|c||C\n";
  table->LoadFiles({"a"}, {"b", "c"});
  // The first file of the second list is already loaded when the call returns, so B is there at
  // once; c still gives its key and becomes C one frame later.
  EXPECT_EQ(table->GetText("a") + table->GetText("b") + table->GetText("c"), "ABc");
  Frame();
  EXPECT_EQ(table->GetText("c"), "C");
}

// The id returned on adding is the handle for removal. With the first listener gone, the second
// event adds a single 2 to the record.
TEST_F(LocalizationTest, LanguageChangeListenersRunOnceEachInOrderUntilRemoved) {
  std::vector<int> heard;
  const auto first = table->AddLanguageChangedListener([&] { heard.push_back(1); });
  const auto second = table->AddLanguageChangedListener([&] { heard.push_back(2); });
  table->OnLanguageChanged();
  EXPECT_THAT(heard, ElementsAre(1, 2));
  table->RemoveLanguageChangedListener(first);
  table->OnLanguageChanged();
  EXPECT_THAT(heard, ElementsAre(1, 2, 2));
  table->RemoveLanguageChangedListener(second);
  table->RemoveLanguageChangedListener(second);
  table->OnLanguageChanged();
  EXPECT_THAT(heard, ElementsAre(1, 2, 2)) << "a second removal does nothing";
}

// Adds 4 x 200 listeners from several threads at once, fires the event, then removes them the same
// way. The count must reach 800 and stay there, so a lost addition or a lost removal would both
// show.
TEST_F(LocalizationTest, ConcurrentSubscriptionsAreNeverLost) {
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::atomic<int> heard{0};
  // Sized up front, so each thread appends to its own inner vector and the outer one does not
  // move; the ids need no lock.
  std::vector<std::vector<std::uint64_t>> ids(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The index is captured by value because the loop changes it while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        ids[t].push_back(table->AddLanguageChangedListener([&heard] { ++heard; }));
    });
  }
  for (std::thread& thread : threads) thread.join();
  table->OnLanguageChanged();
  EXPECT_EQ(heard, kThreads * kEach);
  // The joined threads are dropped before the second batch, since joining a thread twice is an
  // error.
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (const std::uint64_t id : ids[t]) table->RemoveLanguageChangedListener(id);
    });
  }
  for (std::thread& thread : threads) thread.join();
  table->OnLanguageChanged();
  EXPECT_EQ(heard, kThreads * kEach);
}

// An object, inactive while its components are set up, as content templates build them.
rt::Ref<rt::SceneObject> Inactive(const char* name) {
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create(name);
  // Deactivated before components are added, so that the keys and sprites a test assigns are in
  // place when activation makes the components read them.
  object->SetActive(false);
  return object;
}

TEST_F(LocalizationTest, ALocalizationTextShowsItsKeyOnceWhenCreated) {
  files->files["t"] = "a|title||Harbour\n";
  table->LoadFile("t");
  const rt::Ref<rt::SceneObject> object = Inactive("label");
  const auto label = object->AddComponent<Quillory::LocalizationText>();
  label->keyString = "title";
  object->SetActive(true);
  EXPECT_EQ(label->text(), "Harbour");
  // SetText takes a key, not a text to display. An empty key is stored but does not touch what is
  // shown, while an unknown key is shown as itself.
  label->SetText("");
  EXPECT_EQ(label->keyString, "");
  EXPECT_EQ(label->text(), "Harbour") << "an empty key leaves the text";
  label->SetText("unknown");
  EXPECT_EQ(label->text(), "unknown");
}

TEST_F(LocalizationTest, AnAutoLocalizedTextFollowsLanguageChangesWhileEnabled) {
  files->files["t"] = "a|title||Harbour\n";
  table->LoadFile("t");
  const rt::Ref<rt::SceneObject> object = Inactive("label");
  const auto text = object->AddComponent<rt::Text>();
  const auto follower = object->AddComponent<Quillory::AutoLocalizeUGUIText>();
  follower->key = "title";
  object->SetActive(true);
  EXPECT_EQ(text->text(), "Harbour");

  // The order matters: Init clears the old text, the load brings in the new one, and the event
  // comes last because the follower reads the table when it hears it.
  table->Init();
  files->files["t"] = "a|title||港口\n";
  table->LoadFile("t");
  table->OnLanguageChanged();
  EXPECT_EQ(text->text(), "港口");

  follower->SetEnabled(false);
  table->Init();
  files->files["t"] = "a|title||Hafen\n";
  table->LoadFile("t");
  table->OnLanguageChanged();
  EXPECT_EQ(text->text(), "港口") << "unsubscribed while disabled";
  // Enabling reads the table again by itself, so a change missed while disabled is caught up
  // without another event.
  follower->SetEnabled(true);
  EXPECT_EQ(text->text(), "Hafen");

  // A follower whose key was left empty must not overwrite the text the object was built with.
  const auto keyless = Inactive("keyless");
  const auto keylessText = keyless->AddComponent<rt::Text>();
  keylessText->SetText("as built");
  keyless->AddComponent<Quillory::AutoLocalizeUGUIText>();
  keyless->SetActive(true);
  table->OnLanguageChanged();
  EXPECT_EQ(keylessText->text(), "as built");
}

// The stored language is compared as a whole, so zh-CN counts as one of the other languages.
TEST_F(LocalizationTest, ImagesAndObjectSetsFollowTheStoredLanguageExactlyZh) {
  const auto texture = std::make_shared<rt::Texture2D>(64, 32);
  const rt::Ref<rt::Texture2D> sheet(texture);
  // At 50 pixels per unit the 40 x 20 sprite measures 0.8 x 0.4 units, which gives a native size
  // of 80 x 40. The other sprite keeps its 64 x 32 pixels.
  const auto zhSprite = rt::Sprite::Create(sheet, rt::Rect(0, 0, 40, 20), {0.5f, 0.5f}, 50.0f);
  const auto otherSprite = rt::Sprite::Create(sheet, rt::Rect(0, 0, 64, 32), {0.5f, 0.5f});
  struct Case {
    const char* language;
    bool chinese;
  };
  for (const Case c : {Case{"zh", true}, Case{"zh-CN", false}, Case{"en", false}}) {
    SCOPED_TRACE(c.language);
    LogicContext::Instance().SetLanguage(c.language);
    const rt::Ref<rt::SceneObject> object = Inactive("flag");
    object->AddComponent<rt::RectTransform>();
    const auto image = object->AddComponent<rt::Image>();
    const auto localized = object->AddComponent<Quillory::AutoLocalizeUGUIImage>();
    localized->zhSprite = zhSprite;
    localized->otherSprite = otherSprite;
    localized->setNativeSize = true;
    const auto zhOnly = rt::SceneObject::Create("zh only");
    const auto othersOnly = rt::SceneObject::Create("others only");
    const auto sets = object->AddComponent<Quillory::AutoLocalizeSceneObjects>();
    sets->zhs = {zhOnly};
    // The empty reference checks that a gap in the list is skipped rather than used.
    sets->others = {othersOnly, rt::Ref<rt::SceneObject>()};
    object->SetActive(true);
    EXPECT_EQ(image->sprite(), c.chinese ? zhSprite : otherSprite);
    const rt::Vector2 size = object->GetComponent<rt::RectTransform>()->sizeDelta();
    EXPECT_EQ(size, c.chinese ? rt::Vector2(80, 40) : rt::Vector2(64, 32)) << "at 100 per unit";
    EXPECT_EQ(zhOnly->activeSelf(), c.chinese);
    EXPECT_EQ(othersOnly->activeSelf(), !c.chinese);
  }
  const rt::Ref<rt::SceneObject> half = Inactive("half");
  const auto image = half->AddComponent<rt::Image>();
  half->AddComponent<Quillory::AutoLocalizeUGUIImage>()->zhSprite = zhSprite;
  half->SetActive(true);
  EXPECT_FALSE(image->sprite()) << "both sprites are needed";
}

}  // namespace
