#pragma once

#include <string>

#include "runtime/assets/texture2d.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/ui/ui_components.h"

// Shows one remote picture (a mail picture) on the raw image of its object: the image turns
// transparent, the picture is fetched through the picture cache and then fades in.
class RemotePicture final : public rt::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  std::string url;
  std::string key;
  rt::Ref<rt::RawImage> image;
  bool isDownloading = false;

  void Refresh(const std::string& key, const std::string& url);

 protected:
  void OnDestroy() override;

 private:
  void OnFinish(const rt::Ref<rt::Texture2D>& texture);
  rt::Routine FadeIn();
};
