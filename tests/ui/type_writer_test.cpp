// The typewriter over a text object: the accelerating typing, clicks, the automatic advance
// and the paragraph lists it reads.

#include "ui/type_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "text_table_fixture.h"
#include "ui/utf16_text.h"

namespace {

using Quillory::TypeWriter;
using ::testing::ElementsAre;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::EngineEnvironment);

class TypeWriterTest : public test::TextTableTest {
 protected:
  void SetUp() override {
    TextTableTest::SetUp();
    object = rt::SceneObject::Create("dialogue");
    object->SetActive(false);
    text = object->AddComponent<rt::Text>();
    writer = object->AddComponent<TypeWriter>();
  }
  void TearDown() override { rt::Object::DestroyImmediate(object); }

  // Loads a new table of the texts (key "p<i>" for the i-th) and gives the writer a list of
  // them, each with its automatic-advance delay.
  void Play(const std::vector<std::string>& texts, const std::vector<float>& delays) {
    std::string table;
    std::string json = R"({"paragraphs": [)";
    for (std::size_t i = 0; i < texts.size(); ++i) {
      table += "t|p" + std::to_string(i) + "||" + texts[i] + "\n";
      if (i > 0) json += ", ";
      json += R"({"TextKey": "p)" + std::to_string(i) + R"(", "AutoNextDelay": )" +
              std::to_string(delays[i]) + R"(, "LetterDelay": 0.1, "state": 2})";
    }
    files->files["dialogue"] = table;
    this->table->Init();
    this->table->LoadFile("dialogue");
    writer->SetParagraphs(json + "]}");
  }

  // The shown length in UTF-16 units after each of `frames` frames.
  std::vector<std::size_t> Lengths(int frames) {
    std::vector<std::size_t> lengths;
    for (int i = 0; i < frames; ++i) {
      Frame();
      lengths.push_back(Quillory::Utf16Text::Length(text->text()));
    }
    return lengths;
  }

  rt::Ref<rt::SceneObject> object;
  rt::Ref<rt::Text> text;
  rt::Ref<TypeWriter> writer;
};

TEST_F(TypeWriterTest, TypesTwoThreeFourFiveThenSixUnitsPerFrame) {
  Play({std::string(40, 'x')}, {0});
  EXPECT_TRUE(object->activeSelf()) << "playing activates the object";
  EXPECT_EQ(text->text().size(), 2u) << "the first step within the call";
  EXPECT_THAT(Lengths(7), ElementsAre(5, 9, 14, 20, 26, 32, 38));
  EXPECT_TRUE(writer->isInAnimation);
  EXPECT_THAT(Lengths(1), ElementsAre(40));
  EXPECT_TRUE(writer->isInAnimation) << "typing ends on the step after the last characters";
  Frame();
  EXPECT_FALSE(writer->isInAnimation);
  EXPECT_TRUE(writer->IsFinished());

  writer->maxCharPerFrame = 3;
  Play({"abcdefg"}, {0});
  EXPECT_THAT(Lengths(2), ElementsAre(5, 7)) << "2, then at most 3";
}

TEST_F(TypeWriterTest, TypingNeverSplitsASurrogatePair) {
  Play({"a😀bc😀d"}, {0});  // units: 1 2 1 1 2 1
  std::vector<std::string> shown{text->text()};
  for (int i = 0; i < 3; ++i) {
    Frame();
    shown.push_back(text->text());
  }
  EXPECT_THAT(shown, ElementsAre("a😀", "a😀bc😀", "a😀bc😀d", "a😀bc😀d"));
}

TEST_F(TypeWriterTest, AClickCompletesTheTypingThenAnotherSkipsTheWait) {
  Play({"First. ", "Second paragraph. ", "Third."}, {0.5f, 0.5f, 0.5f});
  for (int i = 0; i < 60 && writer->paragraphIndex == 0; ++i) Frame();
  ASSERT_EQ(writer->paragraphIndex, 1);
  Frame();
  ASSERT_TRUE(writer->isInAnimation);
  writer->HandleClick();
  EXPECT_EQ(text->text(), "First. Second paragraph. ") << "each paragraph whole, once";
  EXPECT_FALSE(writer->isInAnimation);
  EXPECT_TRUE(writer->isInWaiting);
  EXPECT_FALSE(writer->IsFinished());

  writer->HandleClick();
  EXPECT_FALSE(writer->isInWaiting);
  EXPECT_EQ(writer->paragraphIndex, 2);
  EXPECT_EQ(text->text(), "First. Second paragraph. Th") << "the third starts at once";
  writer->HandleClick();
  EXPECT_TRUE(writer->IsFinished()) << "the last paragraph never waits";
  rt::LogCapture log;
  writer->HandleClick();
  EXPECT_EQ(text->text(), "First. Second paragraph. Third.");
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u) << "a click once finished does nothing";
}

TEST_F(TypeWriterTest, TheNextParagraphFollowsItsDelayAfterTheTypingEnds) {
  Play({"Hi", "There"}, {0.5f, 0});
  Frame();  // typing ends, the wait begins
  EXPECT_TRUE(writer->isInWaiting);
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_EQ(writer->paragraphIndex, 0) << "0.3 s of 0.5 s";
  Frame(0.25f);
  EXPECT_EQ(writer->paragraphIndex, 1);
  EXPECT_FALSE(writer->isInWaiting);
  EXPECT_EQ(text->text(), "HiTh");
}

TEST_F(TypeWriterTest, WithoutADelayTheWriterStaysAndAClickOnlyLogs) {
  Play({"One", "Two"}, {0, 0});
  Frame();
  Frame();
  EXPECT_EQ(text->text(), "One");
  EXPECT_FALSE(writer->IsFinished());
  EXPECT_TRUE(writer->HasNext());
  rt::LogCapture log;
  writer->HandleClick();
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "TypeWriter: Extra click may cause errors!!!!"));
  EXPECT_EQ(writer->paragraphIndex, 0);
}

TEST_F(TypeWriterTest, ParagraphsTakeTheLineBreakAndSpaceParameters) {
  Play({"a{n}b{s}c{br}{missing}"}, {0});
  writer->HandleClick();
  EXPECT_EQ(text->text(), "a\nb c\nmissing");
  ASSERT_TRUE(writer->paragraphs);
  EXPECT_EQ(writer->paragraphs->Get(0)->state, Quillory::textState::localization);
  EXPECT_EQ(writer->paragraphs->Get(1), nullptr);
}

TEST_F(TypeWriterTest, ResetStopsWhereItStandsAndEmptyOrBadListsShowNothing) {
  Play({"Hello", "World"}, {0.5f, 0});
  Frame();
  Frame();
  ASSERT_TRUE(writer->isInWaiting);
  writer->ResetParams();
  EXPECT_TRUE(writer->IsFinished()) << "the wait ends with the reset";
  EXPECT_EQ(text->text(), "");
  for (int i = 0; i < 60; ++i) Frame(0.1f);
  EXPECT_EQ(text->text(), "") << "nothing plays on";
  writer->HandleClick();

  writer->SetParagraphs(R"({"paragraphs": []})");
  EXPECT_TRUE(writer->IsFinished());
  EXPECT_FALSE(writer->HasNext());
  rt::LogCapture log;
  writer->SetParagraphs("not json");
  EXPECT_TRUE(writer->IsFinished());
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
  EXPECT_EQ(text->text(), "");
}

TEST_F(TypeWriterTest, TheAwakeCallbackRunsOnTheFirstActivationWithTheTextTaken) {
  const rt::Ref<rt::SceneObject> other = rt::SceneObject::Create("other");
  other->SetActive(false);
  const auto label = other->AddComponent<rt::Text>();
  const auto second = other->AddComponent<TypeWriter>();
  int woken = 0;
  second->AwakeCallback = [&] {
    ++woken;
    EXPECT_EQ(second->text, label);
  };
  other->SetActive(true);
  other->SetActive(false);
  other->SetActive(true);
  EXPECT_EQ(woken, 1);
  rt::Object::DestroyImmediate(other);
}

}  // namespace
