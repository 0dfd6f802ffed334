#include "platform/face_book_avatar.h"

#include "platform/face_book_avatar_helper.h"
#include "runtime/assets/sprite.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

namespace {

constexpr const char* kDownloadEndMethod = "OnDownloadEnd";

}  // namespace

void FaceBookAvatar::Start() {
  image = gameObject()->GetComponent<rt::RawImage>();
  spriteRenderer = gameObject()->GetComponent<rt::SpriteRenderer>();
  ReadFromCache();
}

void FaceBookAvatar::ReadFromCache() {
  if (fbUid.empty() || fbAvaterUrl.empty()) return;
  if (rt::Ref<rt::Texture2D> cached = FaceBookAvatarHelper::GetCachedAvatar(fbUid + fbAvaterUrl))
    Show(cached);
}

void FaceBookAvatar::SetFBUid(const std::string& uid) {
  FaceBookAvatarHelper::UnBindingAvatar(fbUid);
  fbUid = uid;
  FaceBookAvatarHelper::BindingAvatar(fbUid);
}

void FaceBookAvatar::SetFBAvaterUrl(const std::string& url) {
  fbAvaterUrl = url;
  ReadFromCache();
}

void FaceBookAvatar::Refresh() {
  if (fbUid.empty() || fbAvaterUrl.empty() || fbAccessToken.empty()) return;
  isDownloading = true;
  const rt::Ref<FaceBookAvatar> self = rt::Ref<FaceBookAvatar>(this).Weak();
  FaceBookAvatarHelper::DownloadAvatar(
      fbUid, fbAvaterUrl,
      PictureCallback{[self](const rt::Ref<rt::Texture2D>& texture) {
                        if (self) self->OnDownloadEnd(texture);
                      },
                      this, kDownloadEndMethod});
}

void FaceBookAvatar::OnDownloadEnd(const rt::Ref<rt::Texture2D>& texture) {
  isDownloading = false;
  if (texture) Show(texture);
}

void FaceBookAvatar::Show(const rt::Ref<rt::Texture2D>& texture) {
  if (image) image->SetTexture(texture);
  if (spriteRenderer) {
    transform()->SetLocalScale(rt::Vector3(0.26f, 0.26f, 1.0f));
    spriteRenderer->SetSprite(rt::Sprite::Create(
        texture,
        rt::Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                 static_cast<float>(texture->height())),
        rt::Vector2(0.5f, 0.5f), 100.0f));
  }
}

void FaceBookAvatar::OnDestroy() {
  if (isDownloading)
    FaceBookAvatarHelper::RemoveDownloadCallback(fbUid + fbAvaterUrl,
                                                 PictureCallback{{}, this, kDownloadEndMethod});
  FaceBookAvatarHelper::UnBindingAvatar(fbUid);
}
