#include <lua.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "runtime/video/video_player.h"
#include "scene/video_controller.h"
#include "scene/video_dissolve_effect.h"

namespace Tessary {
namespace {

using rt::lua::Class;

void RegisterPlayer(lua_State* L) {
  Class<rt::VideoClip>("VideoClip")
      .Base<rt::Object>()
      .Property("length", &rt::VideoClip::length)
      .Property("frameCount", &rt::VideoClip::frameCount)
      .Property("frameRate", &rt::VideoClip::frameRate)
      .Property("width", &rt::VideoClip::width)
      .Property("height", &rt::VideoClip::height)
      .Register(L);
  using V = rt::VideoPlayer;
  Class<V>("VideoPlayer")
      .Base<rt::Behaviour>()
      .Property("clip", &V::clip, &V::SetClip)
      .Property("url", &V::url, &V::SetUrl)
      .Property("targetTexture", &V::targetTexture, &V::SetTargetTexture)
      .Property("isLooping", &V::isLooping, &V::SetLooping)
      .Property("playbackSpeed", &V::playbackSpeed, &V::SetPlaybackSpeed)
      .Property("isPrepared", &V::isPrepared)
      .Property("isPlaying", &V::isPlaying)
      .Property("canSetTime", &V::canSetTime)
      .Property("time", &V::time, &V::SetTime)
      .Property("frame", &V::frame, &V::SetFrame)
      .Property("frameCount", &V::frameCount)
      .Property("frameRate", &V::frameRate)
      .Property("length", &V::length)
      .Method("Prepare", &V::Prepare)
      .Method("Play", &V::Play)
      .Method("Pause", &V::Pause)
      .Method("Stop", &V::Stop)
      .Register(L);
}

void RegisterController(lua_State* L) {
  using C = Quillory::VideoController;
  Class<C>("Quillory.VideoController")
      .Base<rt::Behaviour>()
      .Method("Play", &C::Play)
      .Method("SetCaptions",
              [](C& ctrl, const std::optional<std::string>& text) { ctrl.SetCaptions(text); })
      .Method("SetVideoClip", &C::SetVideoClip)
      .Method("SetVideoUrl", &C::SetVideoUrl)
      .Method("PlayVideo", &C::PlayVideo)
      .Method("PauseVideo", &C::PauseVideo)
      .Method("StopVideo", &C::StopVideo)
      .Method("IsPlayingVideo", &C::IsPlayingVideo)
      .Method("RestartVideo", &C::RestartVideo)
      .Method("LoopVideo", &C::LoopVideo)
      .Method("Seek", &C::Seek)
      .Method("AddDissolveEffect", &C::AddDissolveEffect)
      .Method("Invoke", [](C&, const ACTION& func) { C::Invoke(func); })
      .Property("IsPlaying", &C::IsPlaying)
      .Property("IsLooping", &C::IsLooping)
      .Property("IsPrepared", &C::IsPrepared)
      .Property("Time", &C::Time)
      .Property("Duration", &C::Duration)
      .Property("NTime", &C::NTime)
      .Field("video", &C::video)
      .Field("captions", &C::captions)
      .Field("cgImage", &C::cgImage)
      .Field("noPlayAfterPrepare", &C::noPlayAfterPrepare)
      .Register(L);
  using D = Quillory::VideoDissolveEffect;
  Class<D>("Quillory.VideoDissolveEffect")
      .Base<rt::Behaviour>()
      .Method("Play", &D::Play)
      .Register(L);
}

}  // namespace

void OpenVideoBindings(lua_State* L) {
  RegisterPlayer(L);
  RegisterController(L);
}

}  // namespace Tessary
