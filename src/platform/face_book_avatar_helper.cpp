#include "platform/face_book_avatar_helper.h"

#include <map>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/x_debug.h"
#include "platform/picture_decoder.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/routine.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/content_name.h"
#include "runtime/io/digest.h"
#include "runtime/io/file_system.h"
#include "runtime/io/safe_write.h"
#include "runtime/net/web_request.h"

namespace {

using rt::Guid;
using rt::Ref;
using rt::Texture2D;

// Runs the download routines; lives on a persistent object of its own.
class PictureDownloadRunner final : public rt::Behaviour {};

struct CacheState {
  std::map<Guid, Ref<Texture2D>> cachedTextures;
  std::map<Guid, bool> downloadedUIDDict;
  std::set<Guid> downloadingSet;
  std::map<Guid, std::vector<PictureCallback>> downloadCallbacks;
  std::map<std::string, int> avatarRef;
  // The key texts each user's avatars were downloaded under, so that a user's last unbinding
  // can release them.
  std::map<std::string, std::set<std::string>> avatarKeys;
  Ref<PictureDownloadRunner> runner;
};

CacheState& State() {
  static CacheState state;
  return state;
}

void LogInfo(const std::string& text) { XDebug::LogInfo(text, XDebug::CHANNEL_COMMON, true); }
void LogError(const std::string& text) { XDebug::LogError(text, XDebug::CHANNEL_COMMON, true); }

bool IsWebAddress(const std::string& url) {
  auto startsWith = [&url](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

Ref<PictureDownloadRunner> Runner() {
  CacheState& state = State();
  if (state.runner) return state.runner;
  Ref<rt::SceneObject> holder = rt::SceneObject::Find(FaceBookAvatarHelper::kRunnerObjectName);
  if (!holder) {
    holder = rt::SceneObject::Create(FaceBookAvatarHelper::kRunnerObjectName);
    rt::Object::DontDestroyOnLoad(holder);
  }
  state.runner = holder->GetOrAddComponent<PictureDownloadRunner>();
  return state.runner;
}

// The downloaded picture, or none after a logged failure.
Ref<Texture2D> Fetched(rt::WebRequest& request, bool addressOnly) {
  const std::string address = FaceBookAvatarHelper::Redacted(request.url());
  if (request.isNetworkError() || request.isHttpError()) {
    if (addressOnly)
      LogError(request.error() + address);
    else
      LogInfo(request.error());
    return nullptr;
  }
  auto decoded = PictureDecoder::Decode(request.data());
  if (auto* reason = std::get_if<std::string>(&decoded)) {
    LogError("Picture from " + address + " refused: " + *reason);
    return nullptr;
  }
  return std::get<Ref<Texture2D>>(decoded);
}

void Store(const Guid& key, const std::string& keyText, const Ref<Texture2D>& fresh) {
  CacheState& state = State();
  auto cached = state.cachedTextures.find(key);
  if (cached != state.cachedTextures.end() && cached->second) {
    if (FaceBookAvatarHelper::CompareTexture(cached->second, fresh)) {
      rt::Object::Destroy(fresh);
      return;
    }
    rt::Object::Destroy(cached->second);
  }
  state.cachedTextures[key] = fresh;
  FaceBookAvatarHelper::WriteToCache(keyText, fresh);
  state.downloadedUIDDict[key] = true;
}

void CallWaiters(const Guid& key) {
  CacheState& state = State();
  auto found = state.downloadCallbacks.find(key);
  if (found == state.downloadCallbacks.end()) return;
  const std::vector<PictureCallback> waiters = std::move(found->second);
  state.downloadCallbacks.erase(found);
  for (const PictureCallback& waiter : waiters) {
    auto cached = state.cachedTextures.find(key);
    const Ref<Texture2D> texture =
        cached == state.cachedTextures.end() ? Ref<Texture2D>() : cached->second;
    rt::GuardedCall([&] { waiter.action(texture); });
  }
}

rt::Routine Download(Guid key, std::string keyText, std::string url, bool addressOnly) {
  LogInfo("StartDownload ...." + key.ToString() + "," + FaceBookAvatarHelper::Redacted(url));
  Ref<Texture2D> fresh;
  std::shared_ptr<rt::WebRequest> request;
  if (!IsWebAddress(url)) {
    LogError("Picture address refused, not http or https: " + FaceBookAvatarHelper::Redacted(url));
  } else {
    rt::GuardedCall([&] {
      request = rt::WebRequest::Get(url);
      request->SetMaxBodyBytes(FaceBookAvatarHelper::kMaxPictureBytes);
      if (addressOnly) request->SetTimeout(FaceBookAvatarHelper::kAddressOnlyTimeoutSeconds);
    });
  }
  if (request) {
    std::shared_ptr<rt::WebRequestOperation> operation;
    rt::GuardedCall([&] { operation = request->SendWebRequest(); });
    if (operation) {
      co_yield operation;
      rt::GuardedCall([&] {
        fresh = Fetched(*request, addressOnly);
        if (fresh) Store(key, keyText, fresh);
      });
    }
    request->Dispose();
  }
  CallWaiters(key);
  State().downloadingSet.erase(key);
}

}  // namespace

void FaceBookAvatarHelper::BindingAvatar(const std::string& uid) {
  if (uid.empty()) return;
  ++State().avatarRef[uid];
}

void FaceBookAvatarHelper::UnBindingAvatar(const std::string& uid) {
  CacheState& state = State();
  if (uid.empty()) return;
  auto found = state.avatarRef.find(uid);
  if (found == state.avatarRef.end()) return;
  const int count = --found->second;
  if (count > 0) return;
  if (auto keys = state.avatarKeys.find(uid); keys != state.avatarKeys.end()) {
    for (const std::string& keyText : keys->second) RemoveCached(keyText);
    state.avatarKeys.erase(keys);
  }
  LogInfo("id:" + CreateGUID(uid).ToString() + "\tref:" + std::to_string(count));
  state.avatarRef.erase(found);
}

Guid FaceBookAvatarHelper::CreateGUID(const std::string& text) {
  return Guid::FromDigest(rt::Md5(text));
}

void FaceBookAvatarHelper::RemoveDownloadCallback(const std::string& text,
                                                  const PictureCallback& cb) {
  auto found = State().downloadCallbacks.find(CreateGUID(text));
  if (found == State().downloadCallbacks.end()) return;
  std::vector<PictureCallback>& waiters = found->second;
  for (auto it = waiters.begin(); it != waiters.end(); ++it) {
    if (it->SameAs(cb)) {
      waiters.erase(it);
      return;
    }
  }
}

Ref<Texture2D> FaceBookAvatarHelper::GetCachedAvatar(const std::string& text) {
  CacheState& state = State();
  const Guid key = CreateGUID(text);
  if (auto cached = state.cachedTextures.find(key);
      cached != state.cachedTextures.end() && cached->second)
    return cached->second;
  const std::filesystem::path file = CacheFile(text);
  if (file.empty()) return nullptr;
  rt::FileSystem& fs = rt::FileSystem::Current();
  const auto info = fs.Stat(file);
  if (!info || info->kind != rt::FileKind::File) return nullptr;
  const auto bytes = rt::SafeReadFile(file, fs);
  if (!bytes) {
    LogError(std::string("FaceBookAavtar init from cache error!:") + bytes.error());
    return nullptr;
  }
  auto decoded = PictureDecoder::Decode(bytes.value());
  if (auto* reason = std::get_if<std::string>(&decoded)) {
    LogError("FaceBookAavtar init from cache error!:" + *reason);
    return nullptr;
  }
  Ref<Texture2D> texture = std::get<Ref<Texture2D>>(decoded);
  state.cachedTextures[key] = texture;
  return texture;
}

void FaceBookAvatarHelper::Request(const std::string& keyText, const std::string& url,
                                   bool addressOnly, PictureCallback cb) {
  CacheState& state = State();
  const Guid key = CreateGUID(keyText);
  if (auto mark = state.downloadedUIDDict.find(key); mark != state.downloadedUIDDict.end() &&
                                                      mark->second) {
    if (auto cached = state.cachedTextures.find(key);
        cached != state.cachedTextures.end() && cached->second) {
      if (cb) cb.action(cached->second);
      return;
    }
  }
  if (state.downloadingSet.contains(key)) {
    if (cb) state.downloadCallbacks[key].push_back(std::move(cb));
    return;
  }
  state.downloadingSet.insert(key);
  std::vector<PictureCallback>& waiters = state.downloadCallbacks[key];
  if (cb) waiters.push_back(std::move(cb));
  Runner()->StartCoroutine(Download(key, keyText, url, addressOnly));
}

void FaceBookAvatarHelper::DownloadAvatar(const std::string& uid, const std::string& url,
                                          PictureCallback cb) {
  if (!uid.empty()) State().avatarKeys[uid].insert(uid + url);
  Request(uid + url, url, false, std::move(cb));
}

void FaceBookAvatarHelper::DownloadAvatar(const std::string& url, PictureCallback cb) {
  Request(url, url, true, std::move(cb));
}

void FaceBookAvatarHelper::DownLoadCommonPicture(const std::string& stringkey,
                                                 const std::string& url, PictureCallback cb) {
  DownloadAvatar(stringkey, url, std::move(cb));
}

void FaceBookAvatarHelper::DownLoadCommonPicture(const std::string& url, PictureCallback cb) {
  DownloadAvatar(url, std::move(cb));
}

void FaceBookAvatarHelper::RemoveCached(const std::string& text) {
  CacheState& state = State();
  const Guid key = CreateGUID(text);
  auto cached = state.cachedTextures.find(key);
  if (cached == state.cachedTextures.end()) return;
  const Ref<Texture2D> texture = cached->second;
  state.cachedTextures.erase(cached);
  if (texture) rt::Object::Destroy(texture);
  LogInfo("Destroy::?\?>?>>" + key.ToString());
}

void FaceBookAvatarHelper::AddCached(const std::string& text, const Ref<Texture2D>& texture) {
  State().cachedTextures[CreateGUID(text)] = texture;
}

void FaceBookAvatarHelper::WriteToCache(const std::string& text, const Ref<Texture2D>& texture) {
  if (!texture) return;
  rt::FileSystem& fs = rt::FileSystem::Current();
  const std::filesystem::path file = CacheFile(text);
  rt::Status written = file.empty() ? rt::Status::Error("the cache folder leaves the data folder")
                                    : fs.CreateDirectories(file.parent_path());
  if (written) written = rt::SafeWriteFile(file, texture->EncodeToPNG(), fs);
  if (!written) LogError("FaceBookAavtar write to cache error!:" + written.message());
}

bool FaceBookAvatarHelper::CompareTexture(const Ref<Texture2D>& t1, const Ref<Texture2D>& t2) {
  if (t1 && t2 && t1.get() == t2.get()) return true;
  if (!t1 || !t2) return false;
  return rt::Md5(t1->EncodeToPNG()) == rt::Md5(t2->EncodeToPNG());
}

std::filesystem::path FaceBookAvatarHelper::CacheFile(const std::string& text) {
  // The name is a GUID's text, never anything taken from the key text itself.
  return rt::JoinContentName(rt::AppPaths::Current().persistent_data_folder / FB_AVATAR_CACHE_DIR,
                             CreateGUID(text).ToString() + ".jpg")
      .value_or(std::filesystem::path());
}

std::string FaceBookAvatarHelper::Redacted(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

bool FaceBookAvatarHelper::IsDownloading(const std::string& text) {
  return State().downloadingSet.contains(CreateGUID(text));
}

void FaceBookAvatarHelper::ResetState() { State() = CacheState{}; }
