#pragma once

#include <string>

#include "runtime/assets/texture2d.h"
#include "runtime/core/behaviour.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/ui_components.h"

// Shows one player's avatar on the raw image or the sprite renderer of its object, from the
// picture cache and, on Refresh, from the network. Keeps the user bound in the cache while it
// shows them.
class FaceBookAvatar final : public rt::Behaviour {
 public:
  rt::Ref<rt::RawImage> image;
  rt::Ref<rt::SpriteRenderer> spriteRenderer;
  std::string fbUid;
  // Never logged.
  std::string fbAccessToken;
  std::string fbAvaterUrl;
  bool isDownloading = false;

  const std::string& FBUid() const { return fbUid; }
  void SetFBUid(const std::string& uid);
  const std::string& FBAccessToken() const { return fbAccessToken; }
  void SetFBAccessToken(const std::string& token) { fbAccessToken = token; }
  const std::string& FBAvaterUrl() const { return fbAvaterUrl; }
  void SetFBAvaterUrl(const std::string& url);

  // Downloads the avatar when the user id, the address and the access token are all set.
  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ReadFromCache();
  void OnDownloadEnd(const rt::Ref<rt::Texture2D>& texture);
  void Show(const rt::Ref<rt::Texture2D>& texture);
};
