// The UI helpers in the composed host: the input blocker times out on the application's
// scheduler.

#include <gtest/gtest.h>

#include "app/composition.h"
#include "app/main_application.h"
#include "engine/scheduler.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;
using Quillory::MainApplication;

TEST(UiServicesTest, BlockerTimesOutOnTheApplicationScheduler) {
  rt::Player player;
  Quillory::InstallUiServices();
  MainApplication::scheduler =
      rt::SceneObject::Create("root")->AddComponent<Quillory::Scheduler>();
  GameUtil::BlockAll(0.5f, "request", "");
  EXPECT_TRUE(GameUtil::blockCanvas()->activeSelf());
  for (int frame = 0; frame < 3; ++frame) player.Step(0.25f);
  EXPECT_FALSE(GameUtil::IsBlockKeyHeld("request"));
  EXPECT_FALSE(GameUtil::blockCanvas()->activeSelf());
  MainApplication::scheduler = nullptr;
}

}  // namespace
