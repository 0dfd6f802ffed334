/*
 * Checks that named calls run once their delay has passed in stepped frames, and that cancelling a
 * name or stopping the owner's coroutines drops them.
 */
#include "runtime/core/delayed_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"

namespace {

class Caller : public rt::Behaviour {
 public:
  // Bound to the behaviour that holds it, whose StopAllCoroutines also drops the pending calls.
  rt::DelayedCalls calls{*this};
};

TEST(DelayedCallsTest, NamedCallsRunAfterTheirDelayUnlessCancelled) {
  rt::Player player;
  rt::Ref<Caller> caller = rt::SceneObject::Create("caller")->AddComponent<Caller>();
  std::vector<std::string> ran;
  caller->calls.Invoke("now", 0.0f, [&] { ran.push_back("now"); });
  EXPECT_EQ(ran, (std::vector<std::string>{"now"})) << "no delay: inside Invoke";
  caller->calls.Invoke("Fly", 0.5f, [&] { ran.push_back("Fly"); });
  // A second call under the same name does not replace the first: this one runs at 0.25 s while
  // the 0.5 s one stays pending.
  caller->calls.Invoke("Fly", 0.25f, [&] { ran.push_back("Fly early"); });
  caller->calls.Invoke("CallFinish", 0.5f, [&] { ran.push_back("CallFinish"); });
  EXPECT_TRUE(caller->calls.IsPending("Fly"));
  player.Step(0.25f);
  EXPECT_EQ(ran.back(), "Fly early");
  // Drops the remaining "Fly" by name and leaves "CallFinish" to run at 0.5 s.
  caller->calls.Cancel("Fly");
  EXPECT_FALSE(caller->calls.IsPending("Fly"));
  EXPECT_TRUE(caller->calls.IsPending("CallFinish"));
  player.Step(0.25f);
  player.Step(0.25f);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "Fly early", "CallFinish"}));
  caller->calls.Invoke("CallFinish", 0.25f, [&] { ran.push_back("again"); });
  caller->StopAllCoroutines();
  EXPECT_FALSE(caller->calls.IsPending("CallFinish")) << "stopping the routines drops them";
  player.Step(0.25f);
  EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
