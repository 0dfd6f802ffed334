/*
 * Drives the loading view against a small login scene held in a string and reads the results back
 * from the scene's own text and image components. The fixture loads the scene and steps the player
 * once before a test builds its view. Language is a process-wide setting, chosen before the view
 * is made because the view writes its first text on construction.
 */
#include "resources/loading_view.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/logic_context.h"
#include "runtime/assets/scene_file.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

// The fill of 0.25 differs from every value SetProgress is expected to show, so finding it again
// after SetFinished proves that the bar was restored.
constexpr const char* kLoginScene = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "rt.Canvas"}],
  "children": [{"name": "LoginPanel", "children": [{"name": "sliderBg", "children": [
    {"name": "slider", "components": [{"type": "rt.Image", "fields": {"fillAmount": 0.25}}]},
    {"name": "loadingText", "components": [{"type": "rt.Text"}]},
    {"name": "Tips", "components": [{"type": "rt.Text", "fields": {"text": "tip"}}]}]}]}]}]})";

class LoadingViewTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<rt::Player> player;

  void SetUp() override {
    rt::AppPaths::SetCurrent({dir.path(), dir.path() / "data"});
    rt::RegisterUiTypes();
    player = std::make_unique<rt::Player>();
    ASSERT_TRUE(rt::SceneFile::Register("Login", kLoginScene));
    rt::SceneManager::LoadScene("Login");
    player->Step(0.02f);
  }
  // Looks the object up on each call and uses it unchecked, so it suits only scenes that have the
  // panel.
  template <class T>
  rt::Ref<T> Element(const char* path) {
    return rt::SceneObject::Find(std::string("Canvas/LoginPanel/sliderBg/") + path)
        ->GetComponent<T>();
  }
};

TEST_F(LoadingViewTest, ShowsProgressAndRestoresTheBar) {
  LogicContext::Instance().SetLanguage("en");
  Quillory::LoadingView view;
  EXPECT_EQ(Element<rt::Text>("loadingText")->text(), "Loading...");

  struct Case {
    float percent;
    float fill;
    const char* label;
  };
  // The bar shows the progress plus 0.01, held between 0.05 and 1: 0.36 gives 0.37 and "37%", 0
  // gives 0.01 and is raised to 0.05, and 1.2 is cut to 1. NaN must end at the lower bound.
  for (Case c : {Case{0.0f, 0.05f, "Updating 5%"}, Case{0.36f, 0.37f, "Updating 37%"},
                 Case{0.5f, 0.51f, "Updating 51%"}, Case{0.99f, 1.0f, "Updating 100%"},
                 Case{1.2f, 1.0f, "Updating 100%"}, Case{NAN, 0.05f, "Updating 5%"}}) {
    view.SetProgress(c.percent);
    EXPECT_FLOAT_EQ(Element<rt::Image>("slider")->fillAmount(), c.fill) << c.label;
    EXPECT_EQ(Element<rt::Text>("loadingText")->text(), c.label);
  }
  // The details passed in are not shown; the tip is a fixed sentence in the current language.
  view.SetInfo("bytes:1/2, FileCount:1/2");
  EXPECT_EQ(Element<rt::Text>("Tips")->text(), "A few configurations are being updated");

  view.SetFinished();
  EXPECT_FLOAT_EQ(Element<rt::Image>("slider")->fillAmount(), 0.25f);
  EXPECT_EQ(Element<rt::Text>("loadingText")->text(), "Loading...");
}

TEST_F(LoadingViewTest, ChineseTexts) {
  LogicContext::Instance().SetLanguage("zh");
  Quillory::LoadingView view;
  EXPECT_EQ(Element<rt::Text>("loadingText")->text(), "加载中......");
  view.SetProgress(0.5f);
  EXPECT_EQ(Element<rt::Text>("loadingText")->text(), "更新 51%");
  view.SetInfo("");
  EXPECT_EQ(Element<rt::Text>("Tips")->text(), "少量配置正在更新中");
  // The setting outlives this test, so English is put back for the tests after it.
  LogicContext::Instance().SetLanguage("en");
}

// Nothing is compared here: the test passes when the view can be built and called without finding
// its objects.
TEST_F(LoadingViewTest, SceneWithoutThePanelIsHarmless) {
  rt::SceneManager::LoadScene(rt::SceneFile::Register("Empty", "{}").value());
  player->Step(0.02f);
  Quillory::LoadingView view;
  view.SetProgress(0.5f);
  view.SetInfo("x");
  view.SetFinished();
}

}  // namespace
