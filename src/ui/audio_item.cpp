/*
 * Wraps one audio source so it can be used again: the constructor builds the scene object, Play
 * switches it on, Stop switches it off, and Recycle strips it for the next sound. Recycle leaves
 * the parent, object name, resName, volume and mute as they were, so whoever takes the item next
 * must set them before playing.
 */
#include "ui/audio_item.h"

AudioItem::AudioItem() {
  m_sceneObject = rt::SceneObject::Create("AudioItem");
  audioSource = m_sceneObject->AddComponent<rt::AudioSource>();
  audioSource->SetPlayOnAwake(false);
  audioSource->SetLoop(false);
  audioSource->SetSpatialBlend(0.0f);
}

void AudioItem::SetParent(const rt::Ref<rt::Transform>& transform) {
  if (m_sceneObject) m_sceneObject->transform()->SetParent(transform);
}

void AudioItem::Play(bool isOneShot) {
  if (!audioSource) return;
  // Stop and Recycle leave the object inactive, so a reused item has to be activated before its
  // source is started.
  m_sceneObject->SetActive(true);
  isPaused = false;
  // The source's volume already applies to its one-shots; passing it again as the scale
  // would play them at its square.
  if (isOneShot) {
    audioSource->PlayOneShot(audioSource->clip());
  } else {
    audioSource->Play();
  }
}

void AudioItem::Pause() {
  if (!audioSource) return;
  audioSource->Pause();
  isPaused = true;
}

void AudioItem::Resume() {
  if (!audioSource) return;
  audioSource->UnPause();
  isPaused = false;
}

void AudioItem::Stop() {
  if (!audioSource) return;
  audioSource->Stop();
  m_sceneObject->SetActive(false);
}

void AudioItem::Recycle() {
  if (!audioSource) return;
  audioSource->SetClip(nullptr);
  audioSource->SetPlayOnAwake(false);
  audioSource->SetLoop(false);
  isPaused = false;
  m_sceneObject->SetActive(false);
}

void AudioItem::Clear() { rt::Object::DestroyImmediate(m_sceneObject); }
