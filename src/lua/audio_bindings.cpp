/*
 * Registers AudioManager for the scripts as a single class. The list and path loads go through
 * lambdas that choose the native overload and move the completion callback on; the remaining
 * methods are bound directly.
 */
#include <string>
#include <utility>

#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "ui/audio_manager.h"

namespace Tessary {

void OpenAudioBindings(lua_State* L) {
  using Type = AudioManager::AUDIO_TYPE;
  // The enum numbers are cast from the native AUDIO_TYPE, so the script values follow it when it
  // is renumbered; a new type still needs a line here. No constructor is registered, so scripts
  // use a manager they are handed.
  rt::lua::Class<AudioManager>("AudioManager")
      .Enum("AUDIO_TYPE",
            {{"EFFECT", lua_Integer(Type::EFFECT)}, {"MUSIC", lua_Integer(Type::MUSIC)}})
      .Method("LoadAudioClips",
              [](AudioManager& manager, const std::string& path, ACTION onLoadFinished) {
                // Both forms of LoadAudioClips take two arguments, so only the first one, a text
                // or a list, tells them apart.
                manager.LoadAudioClips(path, std::move(onLoadFinished));
              })
      .Method(
          "LoadAudioClips",
          [](AudioManager& manager, const LuaType::StringList& pathList, ACTION onLoadFinished) {
            manager.LoadAudioClips(pathList, std::move(onLoadFinished));
          })
      .Method(
          "UnloadAudioClips",
          [](AudioManager& manager, const LuaType::StringList& pathList, ACTION unloadFinished) {
            // UnloadAudioClips has the list form only; a single clip goes through UnloadAudioClip.
            manager.UnloadAudioClips(pathList, std::move(unloadFinished));
          })
      .Method("UnloadAudioClip", &AudioManager::UnloadAudioClip)
      .Method("HasAudioClipDict", &AudioManager::HasAudioClipDict)
      .Method("PlayEffectAudio", &AudioManager::PlayEffectAudio)
      .Method("PlayMusicAudio", &AudioManager::PlayMusicAudio)
      .Method("PlayAudio", &AudioManager::PlayAudio)
      .Method("SetMusicEnable", &AudioManager::SetMusicEnable)
      .Method("SetEffectEnable", &AudioManager::SetEffectEnable)
      .Method("IsMusicEnable", &AudioManager::IsMusicEnable)
      .Method("IsEffectEnable", &AudioManager::IsEffectEnable)
      .Method("PauseAudio", &AudioManager::PauseAudio)
      .Method("ResumeAudio", &AudioManager::ResumeAudio)
      .Method("StopAudio", &AudioManager::StopAudio)
      .Method("ClearAudio", &AudioManager::ClearAudio)
      .Method("ClearAll", &AudioManager::ClearAll)
      .Register(L);
}

}  // namespace Tessary
