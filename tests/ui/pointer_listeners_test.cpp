/*
 * Tests the listeners built on top of the event system: the callback listener, the long press, the
 * check of where a press lands and the limit on an input field's text. The first two and the field
 * are driven by presses and releases from the fixture. The long press and the input checker also
 * need frames, so their tests step the player after the pointer calls. Results are gathered
 * through callbacks into logs and counters, and captured log messages confirm the error paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pointer_fixture.h"
#include "runtime/core/debug_log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/input_field.h"
#include "ui/input_character_limit.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_input_checker.h"
#include "ui/ui_long_press.h"

namespace {

using Log = std::vector<std::string>;
using Quillory::UIEventListener;

class PointerListenersTest : public test::PointerTest {
 protected:
  // A listener on a 200 x 200 image at (300, 300) that logs every callback.
  rt::Ref<UIEventListener> LoggingListener() {
    auto image = MakeGraphic("A", {300, 300}, {200, 200});
    auto listener = UIEventListener::Get(image->gameObject(), false);
    // The returned callback holds the kind by value, because it outlives this call; the pointer is
    // to a string literal, which lasts as long as the program.
    auto named = [this](const char* kind) {
      return [this, kind](const rt::Ref<rt::SceneObject>& o) {
        log.push_back(o->name() + ":" + kind);
      };
    };
    listener->onClick = named("click");
    listener->onDown = named("down");
    listener->onUp = named("up");
    listener->onBeginDrag = [this](const auto&) { log.push_back("begin"); };
    listener->onEndDrag = [this](const auto&) { log.push_back("end"); };
    return listener;
  }
};

// Get accepts a component or its object and ends at the same listener, so asking repeatedly never
// adds a second one. A material belongs to no scene object and is refused like null, each with one
// logged error.
TEST_F(PointerListenersTest, GetFindsOrAddsTheListenerAndRefusesOtherObjects) {
  auto image = MakeGraphic("A", {300, 300}, {200, 200});
  auto first = UIEventListener::Get(image, false);
  EXPECT_TRUE(first);
  EXPECT_EQ(UIEventListener::Get(image, false), first);
  EXPECT_EQ(UIEventListener::Get(image->gameObject(), false), first);

  rt::LogCapture capture;
  EXPECT_FALSE(UIEventListener::Get(image->material(), false));
  EXPECT_FALSE(UIEventListener::Get(nullptr, false));
  EXPECT_EQ(capture.Count(rt::LogType::Error), 2u);
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "Invalid argument!!!!!"));
}

TEST_F(PointerListenersTest, ClicksAreDroppedWhileDraggingOrDisabledButDownAndUpPass) {
  auto listener = LoggingListener();
  events->Press(0, {300, 300});
  events->Move(0, {340, 300});
  // (340, 300) is still on the image, which reaches 400, so the click is missing because of the
  // drag and not because of where the release lands.
  events->Release(0, {340, 300});
  EXPECT_EQ(log, (Log{"A:down", "begin", "A:up", "end"}));
  EXPECT_FALSE(listener->isDraging);

  log.clear();
  listener->isEnabled = false;
  // The event data is static and was filled by the drag above. Clearing it shows that the next
  // click writes it even though the listener is disabled.
  UIEventListener::pointEventData = nullptr;
  Click({300, 300});
  EXPECT_EQ(log, (Log{"A:down", "A:up"}));
  ASSERT_TRUE(UIEventListener::pointEventData);
  EXPECT_EQ(UIEventListener::pointEventData->position, rt::Vector2(300, 300));

  listener->isEnabled = true;
  log.clear();
  Click({300, 300});
  EXPECT_EQ(log, (Log{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerListenersTest, TakenButtonsClickThePanelListenerWhateverItsState) {
  auto panel = MakeGraphic("Panel", {300, 300}, {400, 400});
  auto child = MakeGraphic("Child", {300, 300}, {100, 100}, panel->transform());
  auto button = child->gameObject()->AddComponent<rt::Button>();
  int earlier = 0;
  button->onClick().AddListener([&] { ++earlier; });
  // The child is inactive when the listener takes the buttons, so the search has to include
  // inactive children.
  child->gameObject()->SetActive(false);

  auto listener = UIEventListener::Get(panel, true);
  // A disabled listener drops its own clicks, so the click counted below can only arrive through
  // the button.
  listener->isEnabled = false;
  Log clicked;
  // Set after the button was taken: the button looks up the callback when it is clicked, not when
  // it is taken.
  listener->onClick = [&](const rt::Ref<rt::SceneObject>& o) { clicked.push_back(o->name()); };
  child->gameObject()->SetActive(true);
  Click({300, 300});
  EXPECT_EQ(clicked, (Log{"Panel"}));
  EXPECT_EQ(earlier, 0);

  // GetButton on the button's own object replaces its click with the callback.
  int direct = 0;
  UIEventListener::GetButton(child, [&] { ++direct; });
  Click({300, 300});
  EXPECT_EQ(direct, 1);
  // Still one: the panel's listener no longer hears this button once GetButton has replaced the
  // click.
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(PointerListenersTest, ACallbackThatClearsItselfWhileRunningIsSafe) {
  auto listener = LoggingListener();
  listener->onClick = [&](const rt::Ref<rt::SceneObject>&) {
    // Destroys the stored callback while it runs, and the next line still uses its captures. The
    // listener therefore has to run something that outlives this assignment, such as a copy.
    listener->onClick = nullptr;
    log.push_back("once");
  };
  Click({300, 300});
  Click({300, 300});
  EXPECT_EQ(std::count(log.begin(), log.end(), "once"), 1);
}

class LongPressTest : public PointerListenersTest {
 protected:
  LongPressTest() {
    press = MakeGraphic("A", {300, 300}, {200, 200})->gameObject()->AddComponent<UILongPress>();
    press->onLongPress = [this](const auto&) { calls.push_back(now); };
    press->onLongPressEnd = [this] { ++ends; };
    press->onPointerClick = [this](const auto&) { ++clicks; };
  }
  void Hold(float seconds) {
    // The added half rounds to the nearest count: 2.2 s gives 22 steps even if the product falls
    // just short of 22.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) {
      player.Step(0.1f);
      // Advances after the step, so a call made during a step is noted with the time at which that
      // step began, up to 0.1 s early. The tolerance of 0.11 in the tests covers this.
      now += 0.1f;
    }
  }

  rt::Ref<UILongPress> press;
  std::vector<float> calls;
  float now = 0;
  int ends = 0;
  int clicks = 0;
};

TEST_F(LongPressTest, HoldingGivesCallsAtOneSecondThenEveryHalfSecond) {
  events->Press(0, {300, 300});
  // Long enough for calls at 1.0, 1.5 and 2.0 s and short of the one due at 2.5 s. The release
  // then gives the end call and its click is swallowed.
  Hold(2.2f);
  events->Release(0, {300, 300});
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NEAR(calls[0], 1.0f, 0.11f);
  EXPECT_NEAR(calls[1], 1.5f, 0.11f);
  EXPECT_NEAR(calls[2], 2.0f, 0.11f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clicks, 0);

  // The next ordinary press is a click again.
  Click({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(LongPressTest, AnEarlyReleaseIsAPlainClick) {
  events->Press(0, {300, 300});
  Hold(0.5f);
  events->Release(0, {300, 300});
  // Runs past the 1.0 s mark of the released press, where a timer left running would show itself.
  Hold(1.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(LongPressTest, AnEarlierPressNeverFiresIntoTheNextOne) {
  events->Press(0, {300, 300});
  Hold(0.6f);
  events->Release(0, {300, 300});
  events->Press(0, {300, 300});
  // The first press's timer ends at 1.0 s, 0.4 s into this press.
  Hold(0.6f);
  EXPECT_TRUE(calls.empty());
  // Brings the second press to 1.1 s, past its own first call and before its repeat at 1.5 s, so
  // exactly one call is due.
  Hold(0.5f);
  EXPECT_EQ(calls.size(), 1u);
  events->Release(0, {300, 300});
}

// A long press swallows the click that follows it. Here that click never comes, so the next press
// must start afresh or the ordinary click after it would be lost.
TEST_F(LongPressTest, ALongPressWhoseClickNeverCameDoesNotSwallowTheNextClick) {
  events->Press(0, {300, 300});
  Hold(1.2f);
  // Released off the object: an end call, no click.
  events->Move(0, {900, 600});
  events->Release(0, {900, 600});
  EXPECT_EQ(ends, 1);
  Click({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerListenersTest, InputCheckerCallsChecksTheFirstPressLandsIn) {
  auto inside = MakeGraphic("Inside", {300, 300}, {200, 200})
                    ->gameObject()
                    ->GetComponent<rt::RectTransform>();
  auto hole = MakeGraphic("Hole", {300, 300}, {50, 50})->gameObject()->GetComponent<rt::RectTransform>();
  auto checker = UIInputChecker::Instance();
  ASSERT_TRUE(checker);
  EXPECT_EQ(UIInputChecker::Instance(), checker);
  EXPECT_EQ(checker->gameObject()->name(), "UIInputChecker");

  Log calls;
  int second = -1;
  int first = checker->RegisterCheck(inside, nullptr, [&] {
    calls.push_back("first");
    // Unregistering a later check and registering a new one while the walk runs.
    checker->UnregisterCheck(second);
    checker->RegisterCheck(inside, nullptr, [&] { calls.push_back("added"); }, nullptr);
  }, hole);
  second = checker->RegisterCheck(inside, nullptr, [&] { calls.push_back("second"); }, nullptr);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  auto pressAt = [&](rt::Vector2 at) {
    calls.clear();
    Click(at);
    // Press and release have both happened by now; the checks run in the step.
    player.Step(0.1f);
  };
  // Inside the first check's ignored hole: only the second.
  pressAt({300, 300});
  EXPECT_EQ(calls, (Log{"second"}));
  // The first runs, unregisters the second before it is visited and adds one for later.
  pressAt({380, 300});
  EXPECT_EQ(calls, (Log{"first"}));
  // Visits the check added by the previous walk. This walk adds another one, which has to wait for
  // the next press.
  pressAt({380, 300});
  EXPECT_EQ(calls, (Log{"first", "added"}));
  // Outside every check, and in a frame without a press: nothing.
  pressAt({900, 600});
  EXPECT_TRUE(calls.empty());
  player.Step(0.1f);
  EXPECT_TRUE(calls.empty());
}

struct LimitCase {
  const char* text;
  InputCharacterLimit::CodingType type;
  int limit;
  const char* expected;
};

TEST_F(PointerListenersTest, InputLimitCutsByWidthUnderEachCodingRule) {
  using C = InputCharacterLimit::CodingType;
  // Under UTF8 a letter is one wide and U+00E9 two, so the third case keeps 2 + 8 = 10. The GB
  // case keeps 1 + 2 + 1 = 4. Under ASCII even a question mark counts two, so five fit in 10. A
  // value outside the enumeration yields an empty text. Some literals are split because a hex
  // escape would otherwise take in a following letter from a to f.
  const std::vector<LimitCase> cases = {
      {"abcdefghijkl", C::UTF8, 10, "abcdefghij"},
      {"\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0", C::UTF8, 10,
       "\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0"},
      {"\xC3\xA9" "abcdefghij", C::UTF8, 10, "\xC3\xA9" "abcdefgh"},
      {"??????", C::ASCII, 10, "?????"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", C::ASCII, 10,
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      // U+00E9 is below 256: narrow for Unicode.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", C::Unicode, 4,
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"\xC4\x80\xC4\x80\xC4\x80", C::Unicode, 4, "\xC4\x80\xC4\x80"},
      {"a\xE4\xBD\xA0" "bc", C::GB, 4, "a\xE4\xBD\xA0" "b"},
      // A character outside the basic plane is four wide and never cut in half.
      {"abc\xF0\x9F\x98\x80", C::UTF8, 6, "abc"},
      {"ab\xF0\x9F\x98\x80" "c", C::UTF8, 6, "ab\xF0\x9F\x98\x80"},
      {"abc", static_cast<C>(9), 10, ""},
  };
  auto object = MakeGraphic("Field", {300, 300}, {200, 40})->gameObject();
  auto field = object->AddComponent<rt::InputField>();
  auto limit = object->AddComponent<InputCharacterLimit>();
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.text);
    field->SetTextWithoutNotify(c.text);
    limit->BYTE_LIMIT = c.limit;
    EXPECT_EQ(limit->GetCodingResult(c.type), c.expected);
  }
}

TEST_F(PointerListenersTest, InputLimitCutsTheFieldAtTheEndOfTheEdit) {
  auto object = MakeGraphic("Field", {300, 300}, {200, 40})->gameObject();
  auto field = object->AddComponent<rt::InputField>();
  // Has to exist before the component is added, since the limit is logged during that call.
  rt::LogCapture capture;
  auto limit = object->AddComponent<InputCharacterLimit>();
  EXPECT_TRUE(capture.Contains(rt::LogType::Log, "BYTE_LIMIT:10"));
  Log ended;
  Log changed;
  limit->onEndEditCallBack.AddListener([&](const std::string& t) { ended.push_back(t); });
  limit->onChangeValueCallBack.AddListener([&](const std::string& t) { changed.push_back(t); });
  int fieldChanges = 0;
  field->onValueChanged().AddListener([&](const std::string&) { ++fieldChanges; });

  Click({300, 300});
  field->Append("abcdefghijkl");
  // Ending the edit is what cuts the text. The callback receives the ten characters that remain,
  // not the twelve typed.
  field->DeactivateInputField();
  EXPECT_EQ(field->text(), "abcdefghij");
  EXPECT_EQ(ended, (Log{"abcdefghij"}));

  field->SetTextWithoutNotify("0123456789xyz");
  limit->OnChangedValue(field->text());
  EXPECT_EQ(field->text(), "0123456789");
  // The single entry comes from the direct call above; the earlier typing did not reach this
  // callback.
  EXPECT_EQ(changed, (Log{"0123456789"}));
  EXPECT_EQ(fieldChanges, 1);

  rt::LogCapture missing;
  rt::SceneObject::Create("NoField")->AddComponent<InputCharacterLimit>();
  EXPECT_TRUE(missing.Contains(rt::LogType::Error, "input field is null!!!"));
}

}  // namespace
