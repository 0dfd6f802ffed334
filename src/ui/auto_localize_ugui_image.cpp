/*
 * Looks the image up once in Awake and picks the sprite in OnEnable, so a language change shows
 * only at the next enabling.
 */
#include "ui/auto_localize_ugui_image.h"

#include "engine/logic_context.h"
#include "runtime/core/scene_object.h"

namespace Quillory {

void AutoLocalizeUGUIImage::Awake() { image = gameObject()->GetComponent<rt::Image>(); }

void AutoLocalizeUGUIImage::OnEnable() {
  if (!image || !zhSprite || !otherSprite) return;
  image->SetSprite(LogicContext::Instance().Language() == "zh" ? zhSprite : otherSprite);
  if (setNativeSize) image->SetNativeSize();
}

}  // namespace Quillory
