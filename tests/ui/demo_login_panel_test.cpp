// The demo's launch scene lays its login panel out with computing rect transforms.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "runtime/assets/scene_file.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"

namespace {

std::string DemoScene() {
  std::ifstream file(WENDMOOR_DEMO_LAUNCH_SCENE);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(DemoLoginPanelTest, PanelFillsTheCanvasAndTheBarSitsNearTheBottom) {
  rt::RegisterUiTypes();
  rt::Screen::SetSize(1920, 1080);
  rt::Player player;
  auto index = rt::SceneFile::Register("DemoLaunch", DemoScene());
  ASSERT_TRUE(index) << index.error();
  rt::SceneManager::LoadScene("DemoLaunch");
  player.Step(0.02f);

  auto panel = rt::SceneObject::Find("Canvas/LoginPanel");
  ASSERT_TRUE(panel);
  auto panelRect = panel->GetComponent<rt::RectTransform>();
  ASSERT_TRUE(panelRect);
  EXPECT_FLOAT_EQ(panelRect->rect().width, 1920);
  EXPECT_FLOAT_EQ(panelRect->rect().height, 1080);

  auto bar = rt::SceneObject::Find("Canvas/LoginPanel/sliderBg")->GetComponent<rt::RectTransform>();
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->rect().width, 1920 * 0.8f);
  auto corners = bar->GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 80, 1e-3f);
  EXPECT_NEAR(corners[0].x, 192, 1e-3f);
  rt::Screen::SetSize(1280, 720);
}

}  // namespace
