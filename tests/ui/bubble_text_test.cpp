/*
 * Drives a speech bubble through engine frames and checks where its body and arrow end up. The
 * fixture builds a camera, a canvas, the bubble and a speaker whose child carries the locator. A
 * placement test hands the speaker to SetRenderTarget, calls ShowText, moves the speaker and steps
 * the player before it reads positions, since the bubble follows during a frame. The remaining
 * tests cover a missing locator, where nothing may be shown, and the dots mode, which needs no
 * speaker.
 */
#include "ui/bubble_text.h"

#include <gtest/gtest.h>

#include "runtime/core/camera.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/talk_msg_locator.h"

namespace {

using Quillory::BubbleText;

// A 1280 x 720 screen seen by a main camera at (0, 0, -10) looking along +z, a camera canvas in
// front of it (canvas units are pixels), and a bubble under the canvas root: a 200 x 100 body,
// its text and a 30 x 20 arrow.
class BubbleTextTest : public testing::Test {
 protected:
  BubbleTextTest() {
    rt::Screen::SetSize(1280, 720);
    auto camera_object = rt::SceneObject::Create("Main Camera");
    camera_object->SetTag(rt::Camera::kMainCameraTag);
    camera_object->transform()->SetPosition({0, 0, -10});
    auto camera = camera_object->AddComponent<rt::Camera>();
    auto canvas = rt::SceneObject::Create("Canvas")->AddComponent<rt::Canvas>();
    canvas->SetRenderMode(rt::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(1);
    // Nothing here adds a RectTransform to the canvas object: adding the Canvas must bring one,
    // and the bubble is parented to it.
    root = canvas->gameObject()->GetComponent<rt::RectTransform>();

    auto object = rt::SceneObject::Create("bubble");
    object->AddComponent<rt::RectTransform>()->SetParent(root, false);
    bubble = object->AddComponent<BubbleText>();
    bubble->itemTrans = Child(object->transform(), "item", {200, 100});
    bubble->textTrans = Child(bubble->itemTrans, "text", {180, 80});
    bubble->textTrans->gameObject()->AddComponent<rt::Text>();
    // The arrow is a sibling of the body, not its child, so mirroring the body with a scale of -1
    // does not flip or move the arrow, which is placed and flipped separately.
    bubble->arrowTrnas = Child(object->transform(), "arrow", {30, 20});
    bubble->dotsImage = rt::SceneObject::Create("dots");

    speaker = rt::SceneObject::Create("worker");
    auto locator = rt::SceneObject::Create("head");
    locator->transform()->SetParent(speaker->transform(), false);
    locator->AddComponent<TalkMsgLocator>()->OffsetY = 1;
  }
  // Parenting with false keeps the local values instead of the world placement, so the new rect
  // starts at its defaults under the parent before it gets its size.
  static rt::Ref<rt::RectTransform> Child(const rt::Ref<rt::Transform>& parent, const char* name,
                                          rt::Vector2 size) {
    auto rect = rt::SceneObject::Create(name)->AddComponent<rt::RectTransform>();
    rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    return rect;
  }
  rt::Ref<rt::RectTransform> bubbleRect() const {
    return bubble->gameObject()->GetComponent<rt::RectTransform>();
  }

  // Declared first, so the player exists before the constructor body creates scene objects and is
  // destroyed after the references below it.
  rt::Player player;
  rt::Ref<rt::RectTransform> root;
  rt::Ref<BubbleText> bubble;
  rt::Ref<rt::SceneObject> speaker;
};

// Covers two ways to lack a locator: no target set at all, and a target without the component. The
// logged message says the bubble cannot speak because the prefab has no TalkMsgLocator. The text
// must stay empty, so the check has to come before any text is assigned.
TEST_F(BubbleTextTest, WithoutALocatorItLogsAndShowsNothing) {
  rt::LogCapture log;
  bubble->ShowText("hello", true);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "不能说话，因为预制体里面缺TalkMsgLocator"));
  EXPECT_FALSE(bubble->following());
  EXPECT_EQ(bubble->textTrans->gameObject()->GetComponent<rt::Text>()->text(), "");
  bubble->SetRenderTarget(rt::SceneObject::Create("no locator here"));
  bubble->ShowText("hello", true);
  EXPECT_FALSE(bubble->following());
}

TEST_F(BubbleTextTest, StaysInsideTheCanvasAndPointsItsArrowAtTheSpeaker) {
  bubble->SetRenderTarget(speaker);
  // The locator sits on the speaker's child "head", so SetRenderTarget has to search below the
  // object it is given.
  ASSERT_EQ(bubble->talkMsgLocator->gameObject()->name(), "head");
  bubble->ShowText("hello", true);
  EXPECT_FALSE(bubble->mirrored());
  EXPECT_EQ(bubble->textTrans->gameObject()->GetComponent<rt::Text>()->text(), "hello");

  // In the middle of the screen: right above the speaker's locator offset.
  player.Step(0.02f);
  // Half the canvas less the bubble's size: 640 - 200 = 440 across, and 360 - 100 - 20 = 240 up,
  // where the 20 is the arrow's height.
  EXPECT_FLOAT_EQ(bubble->maxPos().x, 640 - 200);
  EXPECT_FLOAT_EQ(bubble->maxPos().y, 360 - 100 - 20);
  rt::Vector2 centred = bubbleRect()->anchoredPosition();
  EXPECT_NEAR(centred.x, 0, 0.01f);
  EXPECT_GT(centred.y, 0);
  // The speaker lies below the bubble: the body is raised and the arrow points down at x 23.
  EXPECT_EQ(bubble->itemTrans->anchoredPosition(), rt::Vector2(0, 9));
  EXPECT_FLOAT_EQ(bubble->arrowTrnas->anchoredPosition().y, 7.5f);
  EXPECT_FLOAT_EQ(bubble->arrowTrnas->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(bubble->arrowTrnas->anchoredPosition().x, 23.0f);

  // Far right, off the screen: the body stays inside, the arrow at its right end.
  speaker->transform()->SetPosition({40, 0, 0});
  // At depth 10 the view reaches only about 10.3 units to each side, so a speaker at x = 40 is far
  // outside and the position is clamped to 440.
  player.Step(0.02f);
  EXPECT_FLOAT_EQ(bubbleRect()->anchoredPosition().x, 440.0f);
  // The upper end of the arrow's range is 175: the body width of 200, less half the arrow's width
  // (15), less 10.
  EXPECT_FLOAT_EQ(bubble->arrowTrnas->anchoredPosition().x, 200 - 15 - 10);
  EXPECT_FLOAT_EQ(bubble->arrowTrnas->localScale().x, -1.0f) << "the speaker is right of it";

  // Hidden, it no longer follows.
  bubble->Hide();
  speaker->transform()->SetPosition({0, 0, 0});
  player.Step(0.02f);
  // A bubble that still followed would have returned to about 0, as the speaker is back in the
  // centre.
  EXPECT_FLOAT_EQ(bubbleRect()->anchoredPosition().x, 440.0f);
}

TEST_F(BubbleTextTest, MirroredBubbleKeepsOneBodyWidthFromTheLeftEdge) {
  bubble->SetRenderTarget(speaker);
  bubble->ShowText("hello", false);
  EXPECT_TRUE(bubble->mirrored());
  EXPECT_FLOAT_EQ(bubble->itemTrans->localScale().x, -1.0f);
  speaker->transform()->SetPosition({-40, 0, 0});
  player.Step(0.02f);
  // A mirrored body extends the other way from its anchor, so the limit moves on the left side:
  // -640 + 200 = -440. The arrow's limit is mirrored too, from 175 to -175.
  EXPECT_FLOAT_EQ(bubble->minPos().x, -640 + 200);
  EXPECT_FLOAT_EQ(bubbleRect()->anchoredPosition().x, -440.0f);
  EXPECT_FLOAT_EQ(bubble->arrowTrnas->anchoredPosition().x, 15 - 200 + 10);
}

TEST_F(BubbleTextTest, ANarrowBodyPutsTheArrowAtTheMiddleOfItsRange) {
  bubble->itemTrans->SetSizeDelta({40, 100});
  bubble->SetRenderTarget(speaker);
  bubble->ShowText("hi", true);
  // Left, centre and right must give the same result: the lower end 23 exceeds the upper end 15,
  // and (23 + 15) / 2 = 19.
  for (float x : {-40.0f, 0.0f, 40.0f}) {
    speaker->transform()->SetPosition({x, 0, 0});
    player.Step(0.02f);
    // [23, 40 - 15 - 10] is empty: its midpoint, wherever the speaker is.
    EXPECT_FLOAT_EQ(bubble->arrowTrnas->anchoredPosition().x, 19.0f) << x;
  }
}

TEST_F(BubbleTextTest, DotsModeSwapsTheTextForTheDotsAndShrinksTheBubble) {
  bubble->EnableDotsMode(true);
  EXPECT_FALSE(bubble->textTrans->gameObject()->activeSelf());
  EXPECT_TRUE(bubble->dotsImage->activeSelf());
  EXPECT_FLOAT_EQ(bubble->transform()->localScale().x, 0.7f);
  bubble->EnableDotsMode(false);
  EXPECT_TRUE(bubble->textTrans->gameObject()->activeSelf());
  EXPECT_FALSE(bubble->dotsImage->activeSelf());
  EXPECT_FLOAT_EQ(bubble->transform()->localScale().z, 1.0f);
}

}  // namespace
