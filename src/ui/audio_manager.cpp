/*
 * Turns a resource name into a playing sound. A play request looks the clip up, loads it first
 * when it is missing, and ends in PlayAudio, which replays the item in the map of its kind or sets
 * up a pooled one. Update later takes ended items out of the maps and returns them to the pool.
 * Clips and items are tracked apart, so a clip stays known after its sound has ended and the next
 * request needs no load.
 */
#include "ui/audio_manager.h"

#include <utility>

#include "resources/asset_loader_util.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

using Tessary::AssetLoaderUtil;

void AudioManager::Awake() {
  rt::Ref<rt::SceneObject> listener = rt::SceneObject::Create(kListenerName);
  listener->transform()->SetParent(transform(), false);
  listener->transform()->SetLocalPosition(rt::Vector3(0.0f, 0.0f, 0.0f));
  listener->AddComponent<rt::AudioListener>();
}

void AudioManager::LoadAudioClips(const std::string& path, ACTION onLoadFinished) {
  LoadAudioClips(std::vector<std::string>{path}, std::move(onLoadFinished));
}

void AudioManager::LoadAudioClips(const std::vector<std::string>& pathList, ACTION onLoadFinished) {
  // The load may finish after the manager is gone. The callback then stops at its first check, and
  // onLoadFinished is not called either.
  rt::Ref<AudioManager> self = rt::Ref<AudioManager>(this).Weak();
  AssetLoaderUtil::LoadAssets(
      pathList,
      [self, pathList, onLoadFinished = std::move(onLoadFinished)](const auto&) {
        if (!self) return;
        for (const std::string& path : pathList) {
          // A known name keeps its clip, so a path listed twice is fetched once.
          if (self->_audioClipDict.contains(path)) continue;
          rt::Ref<rt::Object> asset = AssetLoaderUtil::GetAsset(path);
          // An asset that is missing or of another type is not recorded, yet onLoadFinished still
          // runs. A play request waiting on it then finds no clip in PlayAudio and stays silent.
          if (auto* clip = dynamic_cast<rt::AudioClip*>(asset.get())) {
            self->_audioClipDict.emplace(path, rt::Ref<rt::AudioClip>(clip));
          }
        }
        if (onLoadFinished) onLoadFinished();
      },
      nullptr, nullptr);
}

void AudioManager::UnloadAudioClips(const std::vector<std::string>& pathList,
                                    ACTION unloadFinished) {
  for (const std::string& path : pathList) UnloadAudioClip(path);
  if (unloadFinished) unloadFinished();
}

void AudioManager::UnloadAudioClip(const std::string& resName) {
  // An item left holding the clip would replay a clip that is gone.
  StopAudio(resName);
  AssetLoaderUtil::DestroyAsset(resName);
  _audioClipDict.erase(resName);
}

bool AudioManager::HasAudioClipDict(const std::string& resName) const {
  return _audioClipDict.contains(resName);
}

void AudioManager::PlayEffectAudio(const std::string& resName, bool isOneShot, bool loop) {
  if (HasAudioClipDict(resName)) {
    PlayAudio(resName, AUDIO_TYPE::EFFECT, _effectVolume, loop, isOneShot);
    return;
  }
  rt::Ref<AudioManager> self = rt::Ref<AudioManager>(this).Weak();
  LoadAudioClips(resName, [self, resName, isOneShot, loop] {
    // The volume is read when the load ends, not when the sound was requested. If two requests for
    // one name wait on loads, the second to arrive replays the item that the first one added.
    if (self) self->PlayAudio(resName, AUDIO_TYPE::EFFECT, self->_effectVolume, loop, isOneShot);
  });
}

void AudioManager::PlayMusicAudio(const std::string& resName) {
  if (HasAudioClipDict(resName)) {
    PlayAudio(resName, AUDIO_TYPE::MUSIC, _musicVolume, true, false);
    return;
  }
  rt::Ref<AudioManager> self = rt::Ref<AudioManager>(this).Weak();
  LoadAudioClips(resName, [self, resName] {
    if (self) self->PlayAudio(resName, AUDIO_TYPE::MUSIC, self->_musicVolume, true, false);
  });
}

void AudioManager::PlayAudio(const std::string& resName, AUDIO_TYPE type, float volume, bool loop,
                             bool isOneShot) {
  AudioItemMap& items = ItemsOf(type);
  // An item already in the map wins before the clip is looked up, and the volume and loop
  // arguments are ignored: an effect first played with loop true still loops when requested again
  // with loop false.
  if (std::shared_ptr<AudioItem> item = items.Find(resName)) {
    item->Play(isOneShot);
    return;
  }
  auto clip = _audioClipDict.find(resName);
  if (clip == _audioClipDict.end()) return;
  std::shared_ptr<AudioItem> item = _audioItemPool.GetObj();
  item->SetParent(transform());
  item->resName = resName;
  if (!item->audioSource) return;
  item->goRoot()->SetName(clip->second ? clip->second->name() : resName);
  item->audioSource->SetClip(clip->second);
  item->audioSource->SetVolume(volume);
  item->audioSource->SetLoop(loop);
  // SetMuted reaches just the items already in a map, so a new item must take its mute state from
  // the flag here. Music requested while musicEnable is false plays muted and is heard once music
  // is enabled.
  item->audioSource->SetMute(type == AUDIO_TYPE::MUSIC ? !musicEnable : !effectEnable);
  items.Add(resName, item);
  item->Play(isOneShot);
}

// Changes the mute flag alone: the items keep playing, stay in their map and are still collected
// when they end.
void AudioManager::SetMuted(AudioItemMap& items, bool muted) {
  for (const auto& [name, item] : items) {
    if (item->audioSource) item->audioSource->SetMute(muted);
  }
}

void AudioManager::SetMusicEnable(bool enable) {
  if (enable == musicEnable) return;
  musicEnable = enable;
  SetMuted(_musicItemDict, !enable);
}

void AudioManager::SetEffectEnable(bool enable) {
  if (enable == effectEnable) return;
  effectEnable = enable;
  SetMuted(_effectItemDict, !enable);
}

void AudioManager::PauseAudio(const std::string& resName) {
  for (AudioItemMap* items : {&_effectItemDict, &_musicItemDict}) {
    if (std::shared_ptr<AudioItem> item = items->Find(resName)) item->Pause();
  }
}

void AudioManager::ResumeAudio(const std::string& resName) {
  for (AudioItemMap* items : {&_effectItemDict, &_musicItemDict}) {
    if (std::shared_ptr<AudioItem> item = items->Find(resName)) item->Resume();
  }
}

void AudioManager::StopAudio(const std::string& resName) {
  for (AudioItemMap* items : {&_effectItemDict, &_musicItemDict}) {
    // The item leaves the map before it enters the pool. Otherwise the name would still find it
    // after the pool had handed it out for another sound.
    if (std::shared_ptr<AudioItem> item = items->Remove(resName)) {
      _audioItemPool.RecycleCloneObj(item);
    }
  }
}

void AudioManager::ClearAudio(const std::string& resName) {
  for (AudioItemMap* items : {&_effectItemDict, &_musicItemDict}) {
    // Clear destroys the scene object, so this item is dropped instead of being returned to the
    // pool.
    if (std::shared_ptr<AudioItem> item = items->Remove(resName)) item->Clear();
  }
  _audioClipDict.erase(resName);
}

void AudioManager::ClearAll() {
  std::vector<std::string> names;
  names.reserve(_audioClipDict.size());
  // The names are copied first because UnloadAudioClip erases from _audioClipDict, which would
  // invalidate a loop running over it.
  for (const auto& [name, clip] : _audioClipDict) names.push_back(name);
  UnloadAudioClips(names, nullptr);
  _audioClipDict.clear();
  for (AudioItemMap* items : {&_effectItemDict, &_musicItemDict}) {
    for (const auto& [name, item] : *items) item->Clear();
    items->Clear();
  }
  // Unloading the clips above has sent their items to the pool, so the pool must be emptied after
  // that.
  _audioItemPool.Clear();
}

void AudioManager::CollectFinished(AUDIO_TYPE type) {
  for (const auto& [name, item] : ItemsOf(type)) {
    // A paused source does not count as playing, so the pause flag is what keeps a paused item
    // from being collected. Items are only gathered here, since removing them would invalidate the
    // iteration; the list shares ownership, so each one outlives its removal from the map.
    if (!item->IsPlaying() && !item->IsPaused()) _deleteAudioItemList.push_back({type, name, item});
  }
}

void AudioManager::Update() {
  if (_effectItemDict.empty() && _musicItemDict.empty()) return;
  CollectFinished(AUDIO_TYPE::EFFECT);
  CollectFinished(AUDIO_TYPE::MUSIC);
  for (const Finished& finished : _deleteAudioItemList) {
    // Only the map that holds this very item: an item of the other kind may share the name.
    AudioItemMap& items = ItemsOf(finished.type);
    if (items.Find(finished.name) == finished.item) items.Remove(finished.name);
    _audioItemPool.RecycleCloneObj(finished.item);
  }
  // Drops the list's shared references, so that recycled items are not collected a second time on
  // the next frame.
  _deleteAudioItemList.clear();
}
