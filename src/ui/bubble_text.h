#pragma once

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector2.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/talk_msg_locator.h"

namespace Quillory {

// A speech bubble on the UI canvas (directly under the canvas root) that follows a speaker of
// the city each late frame: it hangs at the speaker's locator offset, stays inside the canvas
// and points its arrow at the speaker, above or below it. A mirrored bubble opens to the left.
class BubbleText : public rt::Behaviour {
 public:
  rt::Ref<rt::RectTransform> itemTrans;
  rt::Ref<rt::RectTransform> textTrans;
  rt::Ref<rt::RectTransform> arrowTrnas;
  rt::Ref<rt::SceneObject> dotsImage;
  rt::Ref<TalkMsgLocator> talkMsgLocator;

  // The speaker: render's locator, else the first one among its active children; without one
  // the earlier speaker stays. Also takes the bubble's rectangles and text.
  void SetRenderTarget(const rt::Ref<rt::SceneObject>& render);
  // Shows text and starts following; mirrored exactly when reverse is false. Without a speaker
  // logs an error and shows nothing.
  void ShowText(const std::string& text, bool reverse);
  // Stops following.
  void Hide() { enableUpdate = false; }
  // The typing dots instead of the text, the bubble at 0.7 of its size.
  void EnableDotsMode(bool isDots);

  const rt::Vector2& minPos() const { return minPos_; }
  const rt::Vector2& maxPos() const { return maxPos_; }
  bool following() const { return enableUpdate; }
  bool mirrored() const { return reverse_; }

 protected:
  void LateUpdate() override;

 private:
  // Computes the range of the anchored position once the body has a size.
  void RefreshRange();
  void Follow();
  void PointArrow(const rt::Vector3& speaker);

  rt::Ref<rt::Text> textComp;
  rt::Ref<rt::SceneObject> targetRender;
  rt::Ref<rt::RectTransform> rootTrans;
  rt::Ref<rt::RectTransform> rectTrans;
  rt::Vector2 minPos_;
  rt::Vector2 maxPos_;
  float arrowPosY = 0.0f;
  bool enableUpdate = false;
  bool enableRefresh = false;
  bool reverse_ = false;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};

}  // namespace Quillory
