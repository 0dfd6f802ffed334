#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/assets/audio_clip.h"
#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "ui/audio_item.h"
#include "ui/audio_item_map.h"
#include "ui/class_obj_pool_without_key.h"

// Plays music and sound effects by resource name. Clips come through the asset facade and are
// remembered by name; each sound has a pooled AudioItem, at most one per name and kind, so
// playing a name again replays its item. Music loops at half volume, effects play at full
// volume; each kind can be muted as a whole. Items that have finished go back to the pool each
// frame. Operations on names it does not know do nothing. Main thread only.
class AudioManager final : public rt::Behaviour {
 public:
  enum class AUDIO_TYPE { EFFECT = 0, MUSIC = 1 };

  static constexpr const char* kListenerName = "listener";

  // Loads the clips through the facade's cached load, keeps those that are audio clips, then
  // calls onLoadFinished when given.
  void LoadAudioClips(const std::string& path, ACTION onLoadFinished);
  void LoadAudioClips(const std::vector<std::string>& pathList, ACTION onLoadFinished);
  // Stops the items that play each clip, drops it from the facade's cache and forgets it, then
  // calls unloadFinished when given.
  void UnloadAudioClips(const std::vector<std::string>& pathList, ACTION unloadFinished);
  void UnloadAudioClip(const std::string& resName);
  bool HasAudioClipDict(const std::string& resName) const;

  // Plays the effect, loading its clip first when it is not known yet.
  void PlayEffectAudio(const std::string& resName, bool isOneShot, bool loop);
  // Plays the music, looping, loading its clip first when it is not known yet.
  void PlayMusicAudio(const std::string& resName);
  // Replays the item of that name and kind when there is one (its volume and loop stay);
  // otherwise plays the known clip on an item from the pool, muted when its kind is disabled.
  void PlayAudio(const std::string& resName, AUDIO_TYPE type, float volume, bool loop,
                 bool isOneShot);

  void SetMusicEnable(bool enable);
  void SetEffectEnable(bool enable);
  bool IsMusicEnable() const { return musicEnable; }
  bool IsEffectEnable() const { return effectEnable; }

  // Each acts on the effect item and the music item of the name, whichever exist.
  void PauseAudio(const std::string& resName);
  void ResumeAudio(const std::string& resName);
  // Recycles the items into the pool.
  void StopAudio(const std::string& resName);
  // Destroys the items and forgets the clip; the facade's caches stay.
  void ClearAudio(const std::string& resName);
  // Unloads every clip, destroys every item, pooled ones included.
  void ClearAll();

  bool musicEnable = true;
  bool effectEnable = true;

 protected:
  void Awake() override;
  // Recycles the items that are neither playing nor paused.
  void Update() override;

 private:
  struct Finished {
    AUDIO_TYPE type;
    std::string name;
    std::shared_ptr<AudioItem> item;
  };

  AudioItemMap& ItemsOf(AUDIO_TYPE type) {
    return type == AUDIO_TYPE::MUSIC ? _musicItemDict : _effectItemDict;
  }
  void SetMuted(AudioItemMap& items, bool muted);
  void CollectFinished(AUDIO_TYPE type);

  std::unordered_map<std::string, rt::Ref<rt::AudioClip>> _audioClipDict;
  ClassObjPoolWithoutKey<AudioItem> _audioItemPool;
  AudioItemMap _effectItemDict;
  AudioItemMap _musicItemDict;
  float _musicVolume = 0.5f;
  float _effectVolume = 1.0f;
  std::vector<Finished> _deleteAudioItemList;
};
