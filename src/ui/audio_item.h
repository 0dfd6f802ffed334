#pragma once

#include <string>

#include "runtime/audio/audio_source.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "ui/i_class_obj_without_key.h"

// One sound of the audio manager: an audio source on a scene object of its own, named
// "AudioItem" when made, that does not play when activated, does not loop and is purely 2D.
// Every operation does nothing once the source is gone. Main thread only.
class AudioItem final : public IClassObjWithoutKey {
 public:
  AudioItem();

  rt::Ref<rt::AudioSource> audioSource;
  // The resource it plays.
  std::string resName;

  rt::Ref<rt::SceneObject> goRoot() const { return m_sceneObject; }
  bool IsPaused() const { return isPaused; }
  bool IsPlaying() const { return audioSource && audioSource->isPlaying(); }
  bool IsLoop() const { return audioSource && audioSource->loop(); }

  void SetParent(const rt::Ref<rt::Transform>& transform);
  // Activates the object and plays the source's clip, or a one-shot of it at the source's
  // volume; no longer paused.
  void Play(bool isOneShot);
  void Pause();
  void Resume();
  // Stops the source and deactivates the object.
  void Stop();
  // Idle: no clip, no play on activation, no loop, not paused, the object inactive.
  void Recycle() override;
  // Destroys the object at once.
  void Clear() override;

 private:
  rt::Ref<rt::SceneObject> m_sceneObject;
  bool isPaused = false;
};
