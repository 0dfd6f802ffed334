#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/picture_callback.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/object.h"
#include "runtime/io/guid.h"

// The cache of remote pictures (player avatars, mail pictures): textures in memory and their
// PNG files under the persistent data folder, each keyed by the GUID of its key text's MD5.
// Downloads run as routines on a persistent runner object; a key is downloaded by one routine at
// a time and later requests only queue their waiters. Only http and https addresses are
// fetched, bodies and pictures are size-capped, and log lines never show a key text, a user id
// or an address's query (avatar addresses carry access tokens). Main thread only.
class FaceBookAvatarHelper {
 public:
  static constexpr const char* FB_AVATAR_CACHE_DIR = "facebook/picture/";
  static constexpr const char* kRunnerObjectName = "FacebookAvatarHelper";
  // The largest picture body downloaded.
  static constexpr std::uint64_t kMaxPictureBytes = 8u * 1024u * 1024u;
  // The time-out of a download by address alone.
  static constexpr int kAddressOnlyTimeoutSeconds = 30;

  static void BindingAvatar(const std::string& uid);
  // At a count of 0 the user's pictures leave the memory cache.
  static void UnBindingAvatar(const std::string& uid);
  static rt::Guid CreateGUID(const std::string& text);
  static void RemoveDownloadCallback(const std::string& text, const PictureCallback& cb);
  // The memory texture, else the one on disk (then kept in memory), else none.
  static rt::Ref<rt::Texture2D> GetCachedAvatar(const std::string& text);
  // Key text uid + url.
  static void DownloadAvatar(const std::string& uid, const std::string& url, PictureCallback cb);
  // Key text url, with a time-out.
  static void DownloadAvatar(const std::string& url, PictureCallback cb);
  static void DownLoadCommonPicture(const std::string& stringkey, const std::string& url,
                                    PictureCallback cb);
  static void DownLoadCommonPicture(const std::string& url, PictureCallback cb);
  static void RemoveCached(const std::string& text);

  static void AddCached(const std::string& text, const rt::Ref<rt::Texture2D>& texture);
  static void WriteToCache(const std::string& text, const rt::Ref<rt::Texture2D>& texture);
  static bool CompareTexture(const rt::Ref<rt::Texture2D>& t1, const rt::Ref<rt::Texture2D>& t2);

  // The key's file: <persistent data>/facebook/picture/<guid>.jpg; empty when that folder leads
  // out of the data folder.
  static std::filesystem::path CacheFile(const std::string& text);
  // The address up to its query or fragment, for log lines.
  static std::string Redacted(std::string_view url);
  // Whether a key is downloading now.
  static bool IsDownloading(const std::string& text);
  // Forgets the memory cache, marks, counts and waiters (tests); disk files stay.
  static void ResetState();

  FaceBookAvatarHelper() = delete;

 private:
  static void Request(const std::string& keyText, const std::string& url, bool addressOnly,
                      PictureCallback cb);
};
