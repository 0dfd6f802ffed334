// Captions over a playing video read their texts from the text table.

#include <gtest/gtest.h>

#include <memory>

#include "../ui/text_table_fixture.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/ui_components.h"
#include "runtime/video/video_player.h"
#include "scene/video_controller.h"
#include "ui/fading_msg.h"

namespace {

// Registered while globals are initialised, before the tests run. GoogleTest takes ownership of
// the environment, so it is not deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::EngineEnvironment);

class VideoCaptionsTest : public test::TextTableTest {};

TEST_F(VideoCaptionsTest, CaptionLinesShowTheirKeysTextsInTurn) {
  files->files["video"] = "t|cap_a||Welcome to the city\nt|cap_b||The harbour awaits\n";
  table->LoadFile("video");
  auto screen = rt::SceneObject::Create("screen");
  // 300 frames at 30 a second make 10 s, longer than the captions need.
  screen->AddComponent<rt::VideoPlayer>()->SetClip(rt::Ref<rt::VideoClip>(
      std::make_shared<rt::VideoClip>("clip", rt::VideoClip::Description{300, 30.0, 4, 4, 0})));
  auto caption = rt::SceneObject::Create("caption");
  auto text = caption->AddComponent<rt::Text>();
  caption->AddComponent<FadingMsg>();
  auto ctrl = screen->AddComponent<Quillory::VideoController>();
  ctrl->captions = text;
  // Each line is start:duration@key, so cap_b is due at 1 s and stays for 1 s.
  ctrl->SetCaptions("0:1@cap_a\r\n1:1@cap_b\r\n2:1@cap_missing");
  ctrl->Play(nullptr, nullptr, nullptr, nullptr, nullptr);
  // One frame prepares and starts the video, and the next ends the first caption's wait of 0.
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(text->text(), "Welcome to the city");
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_EQ(text->text(), "The harbour awaits");
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  // A key the table lacks is shown as it is.
  EXPECT_EQ(text->text(), "cap_missing");
  rt::Object::DestroyImmediate(screen);
  rt::Object::DestroyImmediate(caption);
}

}  // namespace
