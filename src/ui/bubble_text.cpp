/*
 * Places a speech bubble beside a speaker and keeps it inside the root rectangle. SetRenderTarget
 * must come first, as it finds the locator and rectangles that the rest relies on; ShowText then
 * sets the text and requests a new measurement. Each LateUpdate measures if that is still pending,
 * moves the bubble and turns the arrow to the speaker. Until the body has a size, the bubble sits
 * unclamped at its world anchor.
 */
#include "ui/bubble_text.h"

#include "engine/x_debug.h"
#include "runtime/core/camera.h"
#include "runtime/core/transform.h"
#include "runtime/math/mathf.h"
#include "runtime/ui/rect_transform_utility.h"

namespace Quillory {
namespace {

rt::Ref<rt::RectTransform> RectOf(const rt::Ref<rt::Transform>& transform) {
  return transform ? transform->gameObject()->GetComponent<rt::RectTransform>()
                   : rt::Ref<rt::RectTransform>();
}

rt::Ref<rt::Transform> RootOf(rt::Ref<rt::Transform> transform) {
  while (transform && transform->parent()) transform = transform->parent();
  return transform;
}

// value within [low, high]; the midpoint when the range is empty (a body narrower than the
// arrow's margins), so the arrow stays on the body instead of jumping to one end.
float ClampOrMidpoint(float value, float low, float high) {
  if (low > high) return (low + high) / 2.0f;
  return rt::Mathf::Clamp(value, low, high);
}

void SetScale(const rt::Ref<rt::RectTransform>& rect, float x, float y) {
  if (rect) rect->SetLocalScale({x, y, 1.0f});
}

}  // namespace

// A locator on the render itself wins over one on a child, and the object holding it becomes the
// point that is followed. When none is found, the earlier locator and target stay.
void BubbleText::SetRenderTarget(const rt::Ref<rt::SceneObject>& render) {
  if (render) {
    auto locator = render->GetComponent<TalkMsgLocator>();
    if (!locator) locator = render->GetComponentInChildren<TalkMsgLocator>();
    if (locator) {
      talkMsgLocator = locator;
      targetRender = locator->gameObject();
    }
  }
  rectTrans = gameObject()->GetComponent<rt::RectTransform>();
  // Weak: the root owns this bubble.
  rootTrans = RectOf(RootOf(transform())).Weak();
  textComp = textTrans ? textTrans->gameObject()->GetComponent<rt::Text>() : rt::Ref<rt::Text>();
}

void BubbleText::ShowText(const std::string& text, bool reverse) {
  if (!talkMsgLocator) {
    XDebug::LogErrorFormat("{0}不能说话，因为预制体里面缺TalkMsgLocator",
                           {targetRender ? targetRender->name() : std::string()});
    return;
  }
  if (textComp) textComp->SetText(text);
  // The stored flag is the opposite of the argument: passing false sets reverse_, which mirrors
  // the parts with an x scale of -1 and makes the body extend to the left of the bubble's
  // position.
  reverse_ = !reverse;
  minPos_ = maxPos_ = rt::Vector2::zero();
  // New text can change the size of the body, so the old range no longer holds and must be
  // measured again.
  if (targetRender) enableRefresh = true;
  float x = reverse_ ? -1.0f : 1.0f;
  SetScale(itemTrans, x, 1.0f);
  SetScale(textTrans, x, 1.0f);
  SetScale(arrowTrnas, x, 1.0f);
  enableUpdate = true;
  rt::Vector3 local = transform()->localPosition();
  transform()->SetLocalPosition({local.x, local.y, 0.0f});
}

void BubbleText::EnableDotsMode(bool isDots) {
  if (textTrans) textTrans->gameObject()->SetActive(!isDots);
  if (dotsImage) dotsImage->SetActive(isDots);
  float scale = isDots ? 0.7f : 1.0f;
  transform()->SetLocalScale({scale, scale, scale});
}

void BubbleText::LateUpdate() {
  if (!enableUpdate || !targetRender) return;
  if (talkMsgLocator) {
    // Copied every frame, so a change to the locator's offsets moves a bubble that is already
    // showing.
    offsetX = talkMsgLocator->OffsetX;
    offsetY = talkMsgLocator->OffsetY;
  }
  if (enableRefresh) RefreshRange();
  Follow();
}

void BubbleText::RefreshRange() {
  if (!itemTrans || !rootTrans || !arrowTrnas) return;
  rt::Vector2 body = itemTrans->rect().size();
  // The body has no size yet. Returning with enableRefresh still set makes the next frame try
  // again.
  if (body.x == 0.0f && body.y == 0.0f) return;
  rt::Vector2 half = rootTrans->rect().size() * 0.5f;
  float arrow = arrowTrnas->rect().height;
  // With a root of 1000 by 600, a body of 200 by 80 and an arrow 20 high, x runs from -500 to 300
  // and y from -300 to 200. Reversed, the body extends to the left, so x runs from -300 to 500.
  if (!reverse_) {
    minPos_ = {-half.x, -half.y};
    maxPos_ = {half.x - body.x, half.y - body.y - arrow};
  } else {
    minPos_ = {-half.x + body.x, -half.y};
    maxPos_ = {half.x, half.y - body.y - arrow};
  }
  arrowPosY = body.y + arrow / 2.0f - 1.0f;
  enableRefresh = false;
}

void BubbleText::Follow() {
  rt::Vector3 speaker = targetRender->transform()->position();
  // Seen from a camera placed along (1, 1, -1), world x and minus z point to opposite sides of the
  // screen, so one offsetX serves both directions.
  rt::Vector3 anchor = reverse_ ? speaker + rt::Vector3(0.0f, offsetY, -offsetX)
                                : speaker + rt::Vector3(offsetX, offsetY, 0.0f);
  auto camera = rt::Camera::main();
  if (!enableRefresh && camera && rootTrans && rectTrans) {
    rt::Vector3 screen = camera->WorldToScreenPoint(anchor);
    auto local = rt::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rootTrans, {screen.x, screen.y}, camera.get());
    if (local) {
      rectTrans->SetAnchoredPosition({rt::Mathf::Clamp(local->x, minPos_.x, maxPos_.x),
                                      rt::Mathf::Clamp(local->y, minPos_.y, maxPos_.y)});
      PointArrow(speaker);
      return;
    }
  }
  // Reached without a camera or the needed rectangles, or while the range is unmeasured. In the
  // last case the arrow is left alone too, since arrowPosY is not known yet.
  transform()->SetPosition(anchor);
  if (!enableRefresh) PointArrow(speaker);
}

void BubbleText::PointArrow(const rt::Vector3& speaker) {
  auto camera = rt::Camera::main();
  if (!camera || !arrowTrnas || !itemTrans || !rectTrans) return;
  rt::Vector3 s3 = camera->WorldToScreenPoint(speaker);
  rt::Vector2 s{s3.x, s3.y};
  float body = itemTrans->rect().width;
  float arrow_width = arrowTrnas->rect().width;
  float x = 0.0f;
  if (auto local =
          rt::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTrans, s, camera.get()))
    x = local->x;
  // Keeps the arrow off the body's ends. With a body 200 wide and an arrow 30 wide, x stays
  // between 23 and 175, or between -175 and -23 when reversed. A body 40 wide gives 23 to 15, an
  // empty range, so the arrow goes to 19.
  x = reverse_ ? ClampOrMidpoint(x, arrow_width / 2.0f - body + 10.0f, -23.0f)
               : ClampOrMidpoint(x, 23.0f, body - arrow_width / 2.0f - 10.0f);
  rt::Vector2 bubble =
      rt::RectTransformUtility::WorldToScreenPoint(camera.get(), rectTrans->position());
  rt::Vector3 scale = arrowTrnas->localScale();
  // Positive when the bubble is higher on the screen than the speaker: the arrow then sits at the
  // bottom with the body raised above it. Otherwise the arrow goes to the top edge and is flipped
  // vertically.
  if ((bubble - s).y > 0.0f) {
    itemTrans->SetAnchoredPosition({0.0f, 9.0f});
    arrowTrnas->SetAnchoredPosition({x, 7.5f});
    scale.y = 1.0f;
  } else {
    itemTrans->SetAnchoredPosition({0.0f, 0.0f});
    arrowTrnas->SetAnchoredPosition({x, arrowPosY});
    scale.y = -1.0f;
  }
  // Measured after the arrow has been moved, so its mirroring follows this frame's position. The
  // result replaces the x scale that ShowText gave the arrow.
  rt::Vector2 arrow_screen =
      rt::RectTransformUtility::WorldToScreenPoint(camera.get(), arrowTrnas->position());
  scale.x = arrow_screen.x < s.x ? -1.0f : 1.0f;
  arrowTrnas->SetLocalScale(scale);
}

}  // namespace Quillory
