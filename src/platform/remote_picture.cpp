/*
 * Fetches a picture for a raw image and fades it in. Refresh hides the image and starts the
 * download, OnFinish takes the result and starts FadeIn, and OnDestroy withdraws the callback if
 * isDownloading is still set. The stored key and url tie these steps together.
 */
#include "platform/remote_picture.h"

#include <algorithm>

#include "engine/x_debug.h"
#include "platform/face_book_avatar_helper.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

constexpr const char* kFinishMethod = "OnFinish";

void SetAlpha(rt::RawImage& image, float alpha) {
  rt::Color color = image.color();
  color.a = alpha;
  image.SetColor(color);
}

// Whether the last part of the address's path has a file extension.
bool HasFileExtension(const std::string& url) {
  // Only the part after the last slash counts, so "a.b/pic" has no extension; neither has "pic.",
  // whose dot ends the text.
  const std::string path = FaceBookAvatarHelper::Redacted(url);
  const std::size_t start = path.find_last_of('/');
  const std::string last = start == std::string::npos ? path : path.substr(start + 1);
  const std::size_t dot = last.find_last_of('.');
  return dot != std::string::npos && dot + 1 < last.size();
}

}  // namespace

void RemotePicture::Refresh(const std::string& pictureKey, const std::string& address) {
  image = gameObject()->GetComponent<rt::RawImage>();
  if (image) SetAlpha(*image, 0.0f);
  if (address.empty())
    XDebug::LogError("url is null , load remote picture failed", XDebug::CHANNEL_COMMON, true);
  // Nothing is fetched without an extension: OnFinish(nullptr) logs the error and fades the image
  // in with whatever texture it has.
  if (!HasFileExtension(address)) {
    OnFinish(nullptr);
    return;
  }
  key = pictureKey;
  url = address;
  isDownloading = true;
  // Weak, so a late answer finds self empty once the component is gone.
  const rt::Ref<RemotePicture> self = rt::Ref<RemotePicture>(this).Weak();
  FaceBookAvatarHelper::DownLoadCommonPicture(
      key, url,
      PictureCallback{[self](const rt::Ref<rt::Texture2D>& texture) {
                        if (self) self->OnFinish(texture);
                      },
                      this, kFinishMethod});
}

void RemotePicture::OnFinish(const rt::Ref<rt::Texture2D>& texture) {
  isDownloading = false;
  if (!image) return;
  if (texture)
    image->SetTexture(texture);
  else
    XDebug::LogError("邮件图片配置错误", XDebug::CHANNEL_COMMON, true);
  StartCoroutine(FadeIn());
}

rt::Routine RemotePicture::FadeIn() {
  const rt::Ref<rt::RawImage> faded = image;
  const float from = faded ? faded->color().a : 1.0f;
  // From alpha 0, 0.25 s of the 0.5 s gives 0.5. The loop stops before writing a full 1, hence the
  // last SetAlpha.
  for (float elapsed = 0.0f; faded && elapsed < kFadeSeconds; elapsed += rt::Time::deltaTime()) {
    SetAlpha(*faded, from + (1.0f - from) * std::min(elapsed / kFadeSeconds, 1.0f));
    co_yield nullptr;
  }
  if (faded) SetAlpha(*faded, 1.0f);
}

void RemotePicture::OnDestroy() {
  // Key, address, owner and method name must match those given in Refresh.
  if (isDownloading)
    FaceBookAvatarHelper::RemoveDownloadCallback(key + url, PictureCallback{{}, this, kFinishMethod});
}
