/*
 * Checks the screen, canvas, lookup and link helpers against the runtime's process-wide state: the
 * screen size, the scene's named objects and the recorded device actions. Tests set up that state,
 * call a helper and read the result back from the returned object or from the records. Because
 * screen size and records outlive a single test, the fixture clears the records before each one
 * and puts the screen size back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/camera.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/device/device_actions.h"
#include "runtime/ui/canvas.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;

class ScreenHelpersTest : public testing::Test {
 protected:
  ScreenHelpersTest() { rt::DeviceActions::ClearRecords(); }
  // Several tests change the static screen size; without this reset, later tests would run with
  // whatever size was set last.
  ~ScreenHelpersTest() override { rt::Screen::SetSize(1280, 720); }

  rt::Player player;
};

TEST_F(ScreenHelpersTest, SafeAreaTrimsOnlyScreensWiderThanTheDesign) {
  struct Case {
    int width, height;
    rt::Rect area;
  };
  // At 2400 x 1080 a margin of 3.6% comes off each side: x = 86.4 and width = 2227.2. The 16:9
  // sizes and the portrait one keep the full rectangle, and so does a height of 0, for which a
  // width-to-height ratio has no finite value.
  const Case cases[] = {
      {2400, 1080, {0.036f * 2400.0f, 0, 0.928f * 2400.0f, 1080}},
      {1920, 1080, {0, 0, 1920, 1080}},
      {1280, 720, {0, 0, 1280, 720}},
      {1080, 2400, {0, 0, 1080, 2400}},
      {1000, 0, {0, 0, 1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    rt::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(GameUtil::GetSafeArea(), c.area);
  }
  rt::Screen::SetSize(2400, 1080);
  EXPECT_NEAR(GameUtil::GetSafeArea().x, 86.4f, 1e-3f);
  EXPECT_NEAR(GameUtil::GetSafeArea().width, 2227.2f, 1e-2f);
  EXPECT_FLOAT_EQ(GameUtil::GetScreenRadio(), 2400.0f / 1080.0f);
  EXPECT_FLOAT_EQ(GameUtil::GetScreenWidth(), 2400.0f);
}

TEST_F(ScreenHelpersTest, CanvasFactories) {
  auto cameraObject = rt::SceneObject::Create("camera");
  // The tag must be set before CreateCanvas runs, since the new canvas is expected to take the
  // main camera as its world camera.
  cameraObject->SetTag(rt::Camera::kMainCameraTag);
  auto camera = cameraObject->AddComponent<rt::Camera>();

  auto made = GameUtil::CreateCanvas("Popup", "UI");
  auto canvas = made->GetComponent<rt::Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->renderMode(), rt::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->worldCamera().get(), camera.get());
  EXPECT_EQ(canvas->planeDistance(), 1.0f);
  EXPECT_EQ(canvas->sortingLayerName(), "UI");
  EXPECT_TRUE(made->GetComponent<rt::CanvasScaler>());
  EXPECT_TRUE(made->GetComponent<rt::GraphicRaycaster>());

  auto plain = rt::SceneObject::Create("Existing");
  // A name that is already in the scene wins: the existing object comes back and CreateCanvas adds
  // no canvas to it.
  EXPECT_EQ(GameUtil::CreateCanvas("Existing", "UI").get(), plain.get());
  EXPECT_FALSE(plain->GetComponent<rt::Canvas>());
  EXPECT_EQ(GameUtil::FindOrAddCanvas("Existing", "UI", true).get(), plain.get());

  rt::Screen::SetSize(2400, 1080);
  auto scaled = GameUtil::FindOrAddCanvas("Scaled", "UI_EFFECT", true);
  auto scaledCanvas = scaled->GetComponent<rt::Canvas>();
  EXPECT_EQ(scaled->layer(), rt::LayerMask::NameToLayer("UI"));
  // The mask isolates one flag, so the check holds whichever other channels are switched on.
  EXPECT_EQ(scaledCanvas->additionalShaderChannels() &
                static_cast<int>(rt::AdditionalCanvasShaderChannels::TexCoord1),
            1);
  // The height sets the scale here: 1080 / 720 = 1.5, whereas the width would give 2400 / 1280 =
  // 1.875.
  EXPECT_FLOAT_EQ(scaledCanvas->scaleFactor(), 1.5f);

  GameUtil::SetCanvasRenderMode(scaledCanvas, rt::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(scaledCanvas->renderMode(), rt::RenderMode::ScreenSpaceOverlay);
  // Switching to overlay mode keeps the camera reference, so switching back needs no new lookup.
  EXPECT_EQ(scaledCanvas->worldCamera().get(), camera.get());
}

TEST_F(ScreenHelpersTest, LookupsByTagAndName) {
  auto root = rt::SceneObject::Create("root");
  auto audio = GameUtil::FindorCreateGO(root, "AudioRoot");
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->transform()->parent().get(), root->transform().get());
  EXPECT_EQ(GameUtil::FindorCreateGO(root, "AudioRoot").get(), audio.get());
  // The search includes the starting object itself, so asking root for "root" creates no child. A
  // null start gives a null result.
  EXPECT_EQ(GameUtil::FindorCreateGO(root, "root").get(), root.get());
  EXPECT_FALSE(GameUtil::FindorCreateGO(nullptr, "AudioRoot"));

  audio->SetTag("Player");
  EXPECT_EQ(GameUtil::FindGOByTag("Player").get(), audio.get());
  EXPECT_FALSE(GameUtil::FindGOByTag("GameController"));
}

TEST_F(ScreenHelpersTest, OpenUrlOpensOnlyWebAndStoreLinks) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case. A space or a line break anywhere rejects the
  // whole link even when its scheme is accepted, and so does having no scheme at all.
  const Case cases[] = {
      {"https://example.com/page?token=1", true},
      {"HTTP://example.com", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://apps.example.com/app/id1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"no-scheme", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Records add up across calls, so they are cleared per case to make the count 0 or 1 and index
    // 0 the current link.
    rt::DeviceActions::ClearRecords();
    GameUtil::OpenUrl(c.url);
    EXPECT_EQ(rt::DeviceActions::openedUrls().size(), c.opened ? 1u : 0u);
    if (c.opened) {
      // The link is handed on unchanged; the upper-case "HTTP" is not rewritten.
      EXPECT_EQ(rt::DeviceActions::openedUrls()[0], c.url);
    }
  }
  GameUtil::Vibrate();
  EXPECT_EQ(rt::DeviceActions::vibrationCount(), 1);
}

TEST_F(ScreenHelpersTest, OpenUrlLogLeavesOutTheQuery) {
  std::string logged;
  auto id = rt::Debug::AddListener([&](const rt::LogEntry& e) { logged += e.message + "\n"; });
  GameUtil::OpenUrl("https://example.com/pay?token=secret#part");
  // The listener holds a reference to the local string, so it has to be removed before the string
  // goes out of scope.
  rt::Debug::RemoveListener(id);
  EXPECT_NE(logged.find("try to open url = https://example.com/pay"), std::string::npos);
  EXPECT_EQ(logged.find("secret"), std::string::npos);
}

}  // namespace
