/*
 * Lets scripts create and control tweens, and load or instantiate resources. Static functions of
 * GameUtil, TweenExtension and Bridge.Tweening start the animations; those that return a tween
 * give the script an object whose setters can be chained. The enums supply the numbers that easing
 * and looping arguments expect. The resource part turns Lua lists, names and functions into the
 * C++ arguments of the bundle loads. OpenTweenBindings runs all six registrations on one state.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/bridge_tweening.h"
#include "engine/lua_helper.h"
#include "lua/bindings.h"
#include "lua/script_package_args.h"
#include "resources/bridge_resource.h"
#include "runtime/lua/class_binder.h"
#include "runtime/tween/tween.h"
#include "ui/game_util.h"
#include "ui/tween_extension.h"

namespace Tessary {
namespace {

using Quillory::GameUtil;
using rt::lua::Class;
using TweenPtr = std::shared_ptr<rt::Tween>;

// The runtime's setters return a plain reference; this turns it into a shared pointer, so the
// value a script receives shares ownership of the tween. The tween must already be owned by a
// shared_ptr, otherwise shared_from_this throws.
TweenPtr Self(rt::Tween& tween) { return tween.shared_from_this(); }

void RegisterEnums(lua_State* L) {
  rt::lua::EnumEntries eases;
  // The position in this array is the value scripts see: "Unset" is 0, "Linear" 1, "InSine" 2 and
  // "InOutBounce" 31. SetEase takes the number as an rt::Ease, so the order has to follow that
  // enum; a name inserted in the middle shifts all the names after it.
  const char* names[] = {"Unset",      "Linear",    "InSine",      "OutSine",   "InOutSine",
                         "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",
                         "InOutCubic", "InQuart",   "OutQuart",    "InOutQuart", "InQuint",
                         "OutQuint",   "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo",
                         "InCirc",     "OutCirc",   "InOutCirc",   "InElastic", "OutElastic",
                         "InOutElastic", "InBack",  "OutBack",     "InOutBack", "InBounce",
                         "OutBounce",  "InOutBounce"};
  for (lua_Integer i = 0; i < static_cast<lua_Integer>(std::size(names)); ++i)
    eases.emplace_back(names[i], i);
  rt::lua::RegisterEnum(L, "Ease", eases);
  // Here the values are written out, so the order of the entries does not matter; they have to
  // agree with rt::LoopType, which SetLoops and DoColor take.
  rt::lua::RegisterEnum(L, "LoopType", {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});
}

void RegisterTween(lua_State* L) {
  // Setters go through lambdas that return Self, so a script can chain them, as in
  // t:SetDelay(0.5):SetLoops(2). Kill and Complete return nothing and end a chain. Names bound
  // twice differ in their argument count: SetLoops(2) leaves the loop type to the runtime's
  // default, while SetLoops(2, type) sets it. The callbacks arrive by value and are moved on into
  // the tween.
  Class<rt::Tween>("Tween")
      .Method("Kill", [](rt::Tween& t) { t.Kill(); })
      .Method("Kill", [](rt::Tween& t, bool complete) { t.Kill(complete); })
      .Method("Complete", [](rt::Tween& t) { t.Complete(); })
      .Method("Play", [](rt::Tween& t) { return Self(t.Play()); })
      .Method("Pause", [](rt::Tween& t) { return Self(t.Pause()); })
      .Method("SetEase", [](rt::Tween& t, rt::Ease ease) { return Self(t.SetEase(ease)); })
      .Method("SetLoops", [](rt::Tween& t, int loops) { return Self(t.SetLoops(loops)); })
      .Method("SetLoops", [](rt::Tween& t, int loops, rt::LoopType type) {
        // Loop count and type are set in one call, so the tween is never left with a new count and
        // an old type.
        return Self(t.SetLoops(loops, type));
      })
      .Method("SetDelay", [](rt::Tween& t, float delay) { return Self(t.SetDelay(delay)); })
      .Method("SetSpeedBased", [](rt::Tween& t) { return Self(t.SetSpeedBased()); })
      .Method("SetSpeedBased", [](rt::Tween& t, bool on) { return Self(t.SetSpeedBased(on)); })
      .Method("SetUpdate", [](rt::Tween& t, bool unscaled) { return Self(t.SetUpdate(unscaled)); })
      .Method("OnUpdate", [](rt::Tween& t, ACTION cb) { return Self(t.OnUpdate(std::move(cb))); })
      .Method("OnComplete",
              [](rt::Tween& t, ACTION cb) { return Self(t.OnComplete(std::move(cb))); })
      .Method("OnKill", [](rt::Tween& t, ACTION cb) { return Self(t.OnKill(std::move(cb))); })
      .Method("IsActive", &rt::Tween::IsActive)
      .Method("IsPlaying", &rt::Tween::IsPlaying)
      .Method("IsComplete", &rt::Tween::IsComplete)
      .Method("Duration", &rt::Tween::Duration)
      .Method("Elapsed", &rt::Tween::Elapsed)
      .Method("CompletedLoops", &rt::Tween::CompletedLoops)
      .Register(L);
}

void RegisterGameUtilTweens(lua_State* L) {
  using Go = const rt::Ref<rt::SceneObject>&;
  using Obj = const rt::Ref<rt::Object>&;
  using Sprite = const rt::Ref<rt::SpriteRenderer>&;
  using Mat = const rt::Ref<rt::Material>&;
  using Col = const rt::Color&;
  // DoColor has three C++ overloads, and its address alone would be ambiguous, so each cast names
  // one: scene object, sprite renderer or material. The casts list every parameter because default
  // arguments are not part of a function pointer's type. The sprite form returns void, so a script
  // gets no tween to chain or kill from it; the other two return one. KillTween is wrapped to pass
  // the object alone.
  Class<GameUtil>("Quillory.GameUtil")
      .Static("DoColor", static_cast<TweenPtr (*)(Go, Col, float)>(&GameUtil::DoColor))
      .Static("DoColor", static_cast<void (*)(Sprite, Col, float, rt::Ease, int, rt::LoopType)>(
                             &GameUtil::DoColor))
      .Static("DoColor", static_cast<TweenPtr (*)(Mat, Col, float, ACTION)>(&GameUtil::DoColor))
      .Static("DoMoveLocalY", &GameUtil::DoMoveLocalY)
      .Static("DoMoveLocalX", &GameUtil::DoMoveLocalX)
      .Static("DoParabolaMove", &GameUtil::DoParabolaMove)
      .Static("ImageDoFade", &GameUtil::ImageDoFade)
      .Static("DoSpriteFade", &GameUtil::DoSpriteFade)
      .Static("DoCanvasGroupFade", &GameUtil::DoCanvasGroupFade)
      .Static("DoFadeCanvasGroup", &GameUtil::DoFadeCanvasGroup)
      .Static("DoSpriteRendererFade", &GameUtil::DoSpriteRendererFade)
      .Static("DoMaterialFade", &GameUtil::DoMaterialFade)
      .Static("DoFade", &GameUtil::DoFade)
      .Static("DoLocalMoveX", &GameUtil::DoLocalMoveX)
      .Static("DoLocalMoveY", &GameUtil::DoLocalMoveY)
      .Static("DoLocalMove", &GameUtil::DoLocalMove)
      .Static("DoJump", &GameUtil::DoJump)
      .Static("DoJumpAnchoredPos", &GameUtil::DoJumpAnchoredPos)
      .Static("DoAnchorPosX", &GameUtil::DoAnchorPosX)
      .Static("DoAnchorPosY", &GameUtil::DoAnchorPosY)
      .Static("DoAnchorPos", &GameUtil::DoAnchorPos)
      .Static("DoSizeDelta", &GameUtil::DoSizeDelta)
      .Static("DoScale", &GameUtil::DoScale)
      .Static("DoLookAt", &GameUtil::DoLookAt)
      .Static("DoLookAtCamera", &GameUtil::DoLookAtCamera)
      .Static("DoLocalRotateZ", &GameUtil::DoLocalRotateZ)
      .Static("DoFill", &GameUtil::DoFill)
      .Static("KillTween", [](Obj obj) { GameUtil::KillTween(obj); })
      .Register(L);
}

void RegisterTweenExtension(lua_State* L) {
  // RegisterGameUtil in the skeleton bindings adds the two skeleton variants of the grey and
  // normal effects under this same class name, so the names bound in both places must stay
  // distinct.
  Class<TweenExtension>("Tessary.TweenExtension")
      .Static("ScreenPlayGrey", &TweenExtension::ScreenPlayGrey)
      .Static("ScreenPlayNormal", &TweenExtension::ScreenPlayNormal)
      .Static("ScreenPlayGreySceneObject", &TweenExtension::ScreenPlayGreySceneObject)
      .Static("ScreenPlayNormalSceneObject", &TweenExtension::ScreenPlayNormalSceneObject)
      .Static("FadeIn", &TweenExtension::FadeIn)
      .Static("DoMove", &TweenExtension::DoMove)
      .Static("DoShakeCamera", &TweenExtension::DoShakeCamera)
      .Register(L);
}

void RegisterBridgeTweening(lua_State* L) {
  Class<Bridge::Tweening>("Bridge.Tweening")
      .Static("DoMove", &Bridge::Tweening::DoMove)
      .Static("DoSpellMove", &Bridge::Tweening::DoSpellMove)
      .Register(L);
  // One more helper for the class whose other functions RegisterLuaHelper binds; the class name
  // must match that one exactly for scripts to find them together.
  Class<Quillory::LuaHelper>("Quillory.LuaHelper")
      .Static("FloatSmooth", &Quillory::LuaHelper::FloatSmooth)
      .Register(L);
}

void RegisterBridgeResource(lua_State* L) {
  using Bridge::Resource;
  // The two load functions need lambdas because their script arguments may be nil. A nil callback
  // becomes an empty function, while a Lua function is held by reference for as long as the
  // callback exists. The other functions are bound directly.
  Class<Resource>("Bridge.Resource")
      .Static("InstantiateFromAssetName", &Resource::InstantiateFromAssetName)
      .Static("InstantiateFromAsset", &Resource::InstantiateFromAsset)
      .Static("InstantiateFromGO", &Resource::InstantiateFromGO)
      .Static("DestroySceneObject", &Resource::DestroySceneObject)
      .Static("ReleaseBundle", &Resource::ReleaseBundle)
      .Static("LoadBundles",
              [](const ScriptNames& bundleNames, ScriptCallback finishCallback,
                 ScriptCallback processCallback, bool includeDeps) {
                // List keeps "no list" apart from "empty list": nil gives nullopt, {} gives a span
                // of length 0, and {"a", "b"} a span of two names. The span only views the strings
                // in bundleNames, which live until this lambda returns, so names needed after that
                // have to be copied during the call.
                Resource::LoadBundles(bundleNames.List(), std::move(finishCallback.function),
                                      std::move(processCallback.function), includeDeps);
              })
      .Static("LoadBundle",
              [](const std::optional<std::string>& bundleName, ScriptCallback finishCallback,
                 ScriptCallback processCallback, bool includeDeps) {
                // A missing name is passed on as an empty string, so LoadBundle cannot tell the
                // two apart. This differs from LoadBundles, where a missing list stays
                // recognisable.
                Resource::LoadBundle(bundleName.value_or(std::string()),
                                     std::move(finishCallback.function),
                                     std::move(processCallback.function), includeDeps);
              })
      .Register(L);
}

}  // namespace

// Scripts that use tweens rely on the enums from the first call for their easing and loop
// arguments, so keep it together with the others.
void OpenTweenBindings(lua_State* L) {
  RegisterEnums(L);
  RegisterTween(L);
  RegisterGameUtilTweens(L);
  RegisterTweenExtension(L);
  RegisterBridgeTweening(L);
  RegisterBridgeResource(L);
}

}  // namespace Tessary
