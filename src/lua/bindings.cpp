/*
 * Runs every subsystem's registration on one Lua state. The order of the calls is what fulfils the
 * "after" notes in bindings.h, so a new call belongs below the registrations it builds on.
 */
#include "lua/bindings.h"

#include "runtime/lua/math_types.h"
#include "runtime/lua/type_object.h"

namespace Tessary {

void OpenBindings(lua_State* L) {
  rt::lua::RegisterMathTypes(L);
  rt::lua::OpenTypeObjects(L);
  OpenObjectBindings(L);
  OpenLoggingBindings(L);
  OpenSchedulerBindings(L);
  OpenStorageBindings(L);
  OpenBridgeBindings(L);
  OpenContainerBindings(L);
  OpenSceneBindings(L);
  OpenHttpBindings(L);
  OpenResourcesBindings(L);
  OpenScriptUtilityBindings(L);
  OpenUiBindings(L);
  OpenTextBindings(L);
  OpenPlatformBindings(L);
  OpenAudioBindings(L);
  OpenTweenBindings(L);
  OpenLocalizationBindings(L);
  OpenRenderBindings(L);
  OpenPointerBindings(L);
  OpenAnimBindings(L);
  OpenSkeletonBindings(L);
  OpenPhysicsBindings(L);
  OpenLayoutBindings(L);
  OpenVideoBindings(L);
  OpenListBindings(L);
  OpenCityBindings(L);
  OpenUnlockBindings(L);
  OpenEffectsBindings(L);
  OpenPostEffectsBindings(L);
  // Adds members to the facade that the call before it registers, so the two must keep this order.
  OpenEffectExtensionMaterialsBindings(L);
}

}  // namespace Tessary
