/*
 * Exercises the tween engine through a `Player`: easing, loops, delays, time scales, callbacks,
 * killing, targets and sequences. `Tweens::To` takes a getter and a setter, and the start value is
 * read through the getter when the tween starts running, not when it is made. From then on each
 * player step advances the active tweens and writes through the setter. Callbacks append names to
 * a shared list, so tests can check their order as well as their number. Most frame times are
 * quarters of a second, which floats hold exactly.
 */
#include "runtime/tween/tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"

namespace {

using rt::Ease;
using rt::LoopType;
using rt::Tweens;

// Attaching in the constructor makes `player.Step` drive the tweens. `value` and `events` belong
// to the fixture, so each test begins at zero with an empty list.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { Tweens::Attach(player); }

  // Both lambdas capture `this`, so every tween made here works on the one `value`. Tests that
  // need a second animated number declare a local and call `Tweens::To` themselves.
  std::shared_ptr<rt::Tweener<float>> FloatTo(float end, float duration) {
    return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                             duration);
  }
  void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) player.Step(seconds);
  }

  rt::Player player;
  float value = 0.0f;
  std::vector<std::string> events;
};

TEST_F(TweenTest, RunsItsDurationWithTheEaseAndCompletesOnce) {
  auto tween = FloatTo(10.0f, 1.0f);
  tween->SetEase(Ease::Linear).OnComplete([this] { events.push_back("complete"); });
  tween->OnKill([this] { events.push_back("kill"); });
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // Further frames after the end must not fire the callbacks again.
  Frames(2, 0.25f);
  EXPECT_EQ(events.size(), 2u);

  value = 0.0f;
  FloatTo(1.0f, 1.0f);
  // Half the time at OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.75f) << "the default ease is OutQuad";
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeTakesThem) {
  struct Case {
    int loops;
    LoopType type;
    float middle_of_second_pass;
    float end;
  };
  // Restart and Yoyo both read 5 halfway through the second pass, so the end value tells them
  // apart. Yoyo ends at 0 after an even number of passes and at 10 after an odd one. Incremental
  // adds 10 per pass: 10 + 5 = 15 midway, 30 after three.
  const Case cases[] = {
      {2, LoopType::Restart, 5.0f, 10.0f},   {2, LoopType::Yoyo, 5.0f, 0.0f},
      {3, LoopType::Yoyo, 5.0f, 10.0f},      {2, LoopType::Incremental, 15.0f, 20.0f},
      {3, LoopType::Incremental, 15.0f, 30.0f},
  };
  for (const Case& c : cases) {
    value = 0.0f;
    int completions = 0;
    auto tween = FloatTo(10.0f, 1.0f);
    tween->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    // Six frames are 1.5 s, the middle of the second pass.
    Frames(6, 0.25f);
    EXPECT_FLOAT_EQ(value, c.middle_of_second_pass) << c.loops << " " << static_cast<int>(c.type);
    EXPECT_EQ(tween->CompletedLoops(), 1);
    // This runs 1.5 s beyond the end, so a repeated completion or a further pass would be noticed.
    Frames(4 * c.loops, 0.25f);
    EXPECT_FLOAT_EQ(value, c.end) << c.loops << " " << static_cast<int>(c.type);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCompleteStopsAtThePassEnd) {
  auto tween = FloatTo(4.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // 2.5 s is the middle of the third pass, which runs forwards again: 4 * 0.5 = 2.
  Frames(10, 0.25f);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_TRUE(tween->IsActive());
  Frames(1, 0.25f);
  // An endless tween has no last pass, so completing it goes to the end of the current one. In a
  // backward pass that would be 0.
  tween->Complete();
  EXPECT_FLOAT_EQ(value, 4.0f) << "the third pass runs forwards";
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, DelayTimeScaleAndUnscaledTime) {
  auto delayed = FloatTo(8.0f, 1.0f);
  delayed->SetEase(Ease::Linear).SetDelay(0.5f);
  float fast = 0.0f;
  auto own_scale = Tweens::To<float>([&] { return fast; }, [&](const float& v) { fast = v; },
                                     1.0f, 1.0f);
  own_scale->SetEase(Ease::Linear).SetTimeScale(2.0f);
  float real = 0.0f;
  auto unscaled = Tweens::To<float>([&] { return real; }, [&](const float& v) { real = v; },
                                    1.0f, 1.0f);
  unscaled->SetEase(Ease::Linear).SetUpdate(true);
  rt::Time::SetTimeScale(0.5f);
  // 0.5 real seconds are 0.25 scaled ones. `own_scale` doubles them back to 0.5, and `unscaled`
  // ignores the global scale.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.0f) << "0.25 scaled seconds of a 0.5 s delay";
  EXPECT_FLOAT_EQ(fast, 0.5f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  // The scaled time is now 0.75 s. Less the delay of 0.5 s, a quarter of the tween has run: 8 *
  // 0.25 = 2.
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 2.0f);
  // The scale is global state and would otherwise carry over into later tests in this process.
  rt::Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, DegenerateDurationsJumpToTheEndOnTheFirstUpdate) {
  struct Case {
    float duration;
    bool speed_based;
    float end_after_first_frame;
  };
  // Zero and negative durations end on the first frame, speed based or not. The last row is a real
  // speed: 6 units at 3 per second take 2 s, so 0.25 s covers 0.75.
  const Case cases[] = {{0.0f, false, 6.0f}, {-1.0f, false, 6.0f}, {0.0f, true, 6.0f},
                        {-3.0f, true, 6.0f}, {3.0f, true, 0.75f}};
  // Declared outside the loop because the last tween outlives its iteration and its callback still
  // refers to this counter.
  int completions = 0;
  for (const Case& c : cases) {
    value = 0.0f;
    const int before = completions;
    auto tween = FloatTo(6.0f, c.duration);
    tween->SetEase(Ease::Linear).SetSpeedBased(c.speed_based).OnComplete([&] { ++completions; });
    // Even a tween without length writes nothing until the first step.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, c.end_after_first_frame) << c.duration;
    EXPECT_EQ(completions - before, c.end_after_first_frame == 6.0f ? 1 : 0) << c.duration;
  }
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Frames(7, 0.25f);
  EXPECT_FLOAT_EQ(value, 6.0f) << "6 units at 3 per second take 2 s";
}

TEST_F(TweenTest, KillSkipsCompletionUnlessAskedToComplete) {
  auto killed = FloatTo(10.0f, 1.0f);
  killed->OnComplete([this] { events.push_back("killed completed"); });
  killed->OnKill([this] { events.push_back("killed killed"); });
  float other = 0.0f;
  auto completed = Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; },
                                     5.0f, 1.0f);
  completed->OnComplete([this] { events.push_back("completed"); });
  Frames(1, 0.1f);
  killed->Kill();
  // Passing true moves the tween to its end value and runs its completion callback before it is
  // removed. A plain `Kill` leaves the value where it was and runs only the kill callback.
  completed->Kill(true);
  EXPECT_EQ(events, (std::vector<std::string>{"killed killed", "completed"}));
  EXPECT_FLOAT_EQ(other, 5.0f);
  const float held = value;
  Frames(6, 0.25f);
  EXPECT_FLOAT_EQ(value, held);
}

TEST_F(TweenTest, OnCompleteReplacesAndAddOnCompleteKeeps) {
  auto tween = FloatTo(1.0f, 0.1f);
  tween->OnComplete([this] { events.push_back("first"); });
  tween->OnComplete([this] { events.push_back("second"); });
  tween->AddOnComplete([this] { events.push_back("third"); });
  // `OnComplete` holds a single slot, so "second" displaces "first". `AddOnComplete` appends
  // behind it.
  Frames(1, 0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"second", "third"}));
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheUpdate) {
  float b = 0.0f;
  auto victim = Tweens::To<float>([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 1.0f);
  victim->OnComplete([this] { events.push_back("victim completed"); });
  // Kept outside the callback so that later updates see that the tween exists and do not start
  // another.
  std::shared_ptr<rt::Tweener<float>> started;
  float c = 0.0f;
  auto killer = FloatTo(1.0f, 1.0f);
  killer->OnUpdate([&] {
    // This runs again on the second frame, when `victim` is already inactive, so killing twice has
    // to be harmless.
    victim->Kill();
    if (!started) {
      started = Tweens::To<float>([&] { return c; }, [&](const float& v) { c = v; }, 1.0f, 1.0f);
      started->SetEase(Ease::Linear);
    }
  });
  auto self_killer = FloatTo(1.0f, 1.0f);
  int self_updates = 0;
  self_killer->OnUpdate([&] {
    ++self_updates;
    self_killer->Kill();
  });
  Frames(1, 0.25f);
  EXPECT_FALSE(victim->IsActive());
  EXPECT_FALSE(self_killer->IsActive());
  EXPECT_FLOAT_EQ(c, 0.0f) << "a tween made during the update steps from the next one";
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.25f);
  EXPECT_EQ(self_updates, 1);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, KillByTargetMatchesTheExactObject) {
  auto object = rt::SceneObject::Create("mover");
  rt::Ref<rt::Transform> transform = object->transform();
  auto on_object = FloatTo(1.0f, 1.0f);
  on_object->SetTarget(object);
  auto on_transform = FloatTo(1.0f, 1.0f);
  on_transform->SetTarget(transform);
  // The object and its transform count as different targets although one belongs to the other. The
  // return value is the number of tweens killed.
  EXPECT_EQ(Tweens::Kill(object), 1);
  EXPECT_FALSE(on_object->IsActive());
  EXPECT_TRUE(on_transform->IsActive());
  EXPECT_TRUE(Tweens::IsTweening(transform.get()));
  EXPECT_EQ(Tweens::Kill(transform, true), 1);
  EXPECT_TRUE(on_transform->IsComplete());
}

TEST_F(TweenTest, ADestroyedTargetStopsTheTweenSilently) {
  auto object = rt::SceneObject::Create("mover");
  rt::Ref<rt::Transform> transform = object->transform();
  auto tween = Tweens::To<rt::Vector3>(
      [transform] { return transform->position(); },
      [transform](const rt::Vector3& v) { transform->SetPosition(v); }, {10.0f, 0.0f, 0.0f}, 1.0f);
  tween->SetTarget(transform).OnComplete([this] { events.push_back("complete"); });
  tween->OnKill([this] { events.push_back("kill"); });
  Frames(1, 0.25f);
  rt::Object::Destroy(object);
  // One more second is enough for a living tween to finish. Losing the target runs neither the
  // completion nor the kill callback, unlike `Kill`.
  Frames(4, 0.25f);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, SequencesLayOutAppendJoinIntervalAndCallbacks) {
  float a = 0.0f;
  float b = 0.0f;
  auto sequence = Tweens::MakeSequence();
  auto first = Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 1.0f);
  first->SetEase(Ease::Linear);
  auto joined = Tweens::To<float>([&] { return b; }, [&](const float& v) { b = v; }, 2.0f, 2.0f);
  joined->SetEase(Ease::Linear);
  auto back = Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, -1.0f, 1.0f);
  back->SetEase(Ease::Linear).OnComplete([this] { events.push_back("back"); });
  // `Join` starts together with the step appended before it. On the timeline `first` takes 0 to 1
  // s, `joined` 0 to 2 s, the interval 2 to 3 s, the callback falls at 3 s and `back` takes 3 to 4
  // s.
  sequence->Append(first).Join(joined).AppendInterval(1.0f).AppendCallback([this] {
    events.push_back("callback");
  });
  sequence->Append(back).OnComplete([this] { events.push_back("sequence"); });
  EXPECT_FLOAT_EQ(sequence->Duration(), 4.0f);
  // The sequence has taken over its children, so it alone counts as active.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  // Twelve frames in all reach 3 s, exactly where the callback sits and before `back` has moved
  // `a`.
  Frames(8, 0.25f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"callback"}));
  EXPECT_FLOAT_EQ(a, 1.0f) << "the last tween starts from where the first left a";
  // Completing plays out the remaining steps with their own callbacks first, and the sequence's
  // callback comes last.
  sequence->Complete();
  EXPECT_FLOAT_EQ(a, -1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "back", "sequence"}));
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenTest, CompletingASequenceBeforeItStartsRunsEveryStep) {
  float a = 0.0f;
  auto sequence = Tweens::MakeSequence();
  sequence->Append(Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 3.0f, 1.0f));
  sequence->AppendCallback([this] { events.push_back("callback"); });
  // No frame has run yet, so completing must still start the child, carry it to its end and fire
  // the callback step.
  sequence->Kill(true);
  EXPECT_FLOAT_EQ(a, 3.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"callback"}));
}

TEST_F(TweenTest, ASequenceWhoseChildLosesItsObjectStopsSilently) {
  auto object = rt::SceneObject::Create("mover");
  rt::Ref<rt::Transform> transform = object->transform();
  auto sequence = Tweens::MakeSequence();
  auto move = Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
  // `Guard` ties the tween to the transform's life. The setter writes only the fixture's `value`,
  // so nothing but the guard connects the two.
  move->Guard(transform);
  sequence->Append(move).OnComplete([this] { events.push_back("sequence"); });
  Frames(1, 0.25f);
  rt::Object::DestroyImmediate(object);
  const float held = value;
  Frames(5, 0.25f);
  EXPECT_FLOAT_EQ(value, held);
  EXPECT_FALSE(sequence->IsActive());
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, ASequenceTakesATweenOnce) {
  auto tween = FloatTo(1.0f, 1.0f);
  auto sequence = Tweens::MakeSequence();
  sequence->Append(tween);
  // A tween belongs to one sequence at most, so a second sequence refuses it. A sequence also
  // refuses itself as a child.
  EXPECT_THROW(Tweens::MakeSequence()->Append(tween), std::invalid_argument);
  EXPECT_THROW(sequence->Append(sequence), std::invalid_argument);
}

}  // namespace
