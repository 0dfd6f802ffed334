#pragma once

#include "runtime/assets/sprite.h"
#include "runtime/core/behaviour.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

// Shows, on the image of its object, `zhSprite` when the user's stored language is "zh" and
// `otherSprite` for any other language, each time it is enabled, sized to the sprite when
// `setNativeSize` is on. Does nothing unless the image and both sprites are present.
class AutoLocalizeUGUIImage : public rt::Behaviour {
 public:
  rt::Ref<rt::Sprite> zhSprite;
  rt::Ref<rt::Sprite> otherSprite;
  bool setNativeSize = false;
  rt::Ref<rt::Image> image;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Quillory
