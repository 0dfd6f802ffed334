#pragma once

#include <lua.hpp>

namespace Tessary {

// The Lua registrations of the script-facing classes, one function per subsystem file
// (<subsystem>_bindings.cpp). Each registers its classes in L and logs a class it cannot
// register.

// The engine's objects, scene objects, transforms, components and assets as the scripts hold
// them ("Object", "SceneObject", "Transform", "Image", ...), with the UI toolkit's extension
// methods; before every class that hands them out.
void OpenObjectBindings(lua_State* L);
// XDebug and XEditor.
void OpenLoggingBindings(lua_State* L);
// Quillory.Scheduler.
void OpenSchedulerBindings(lua_State* L);
// Tessary.LocalStorage and LogicContext.
void OpenStorageBindings(lua_State* L);
// Bridge.Core, and the date values it gives.
void OpenBridgeBindings(lua_State* L);
// The containers of Tessary.LuaType.
void OpenContainerBindings(lua_State* L);
// Pathfinding.INode, WayPoint and Astar, the path configurations, CatmullRom and BezierUtil;
// after the math types and the containers.
void OpenSceneBindings(lua_State* L);
// Quillory.HttpClient, the scripts' client for the game server.
void OpenHttpBindings(lua_State* L);
// Tessary.AssetLoaderUtil, AssetLoader, AssetLoader2 and the package task, manager and proxy
// they hand out; after the containers.
void OpenResourcesBindings(lua_State* L);
// Quillory.LuaBehaviour, LuaSceneManager, LuaHelper and Consts.
void OpenScriptUtilityBindings(lua_State* L);
// Quillory.GameUtil and GOUtil, the extension classes' statics and the vector helpers; after
// the math types and the containers.
void OpenUiBindings(lua_State* L);
// QvDelegate and FirebaseDelegate, the analytics bridges the shell hands out; after the
// containers.
void OpenPlatformBindings(lua_State* L);
// AudioManager, the music and sound effects by resource name; after the containers.
void OpenAudioBindings(lua_State* L);
// Tween (the tweens the scripts hold), the Ease and LoopType tables, GameUtil's tween statics,
// Tessary.TweenExtension, Bridge.Tweening, LuaHelper.FloatSmooth and Bridge.Resource's copies,
// package loads and releases; after the UI, script utility and bridge registrations.
void OpenTweenBindings(lua_State* L);
// Quillory.Localization with its language-change event, and Quillory.TypeWriter; after the
// containers and the objects.
void OpenLocalizationBindings(lua_State* L);

// Materials, shaders, render textures and the renderers' materials and sorting;
// DynamicAtlasUtil, the sprite lists, SpriteRendererAutoSize, SG.PoolObject and GameUtil's
// render-state statics and DoFloat; after the object, UI and tween registrations.
void OpenRenderBindings(lua_State* L);

// The UI event system and pointer data, the slider, scrollbar and input field, the pointer
// listeners, long press, input checker, tutorial masks, button components, gray setters and
// EventTriggerForLua; after the object bindings.
void OpenPointerBindings(lua_State* L);

// GameUtil's text measures, Text's layout settings and preferred sizes, BubbleText,
// ProgressBarTextSetter and ProgressHandler; after the UI registrations.
void OpenTextBindings(lua_State* L);

// Animators and their helpers, the path bridge and the path movers.
void OpenAnimBindings(lua_State* L);

// Skeletons, their states and track entries, the clip player, GameUtil's skeleton playback.
void OpenSkeletonBindings(lua_State* L);
// Colliders, ray and box casts, GameUtil's picking.
void OpenPhysicsBindings(lua_State* L);

// The layout groups, Quillory.RewardContainer, PanelFader and TurnTableComponent; after the UI
// registrations.
void OpenLayoutBindings(lua_State* L);
// ScrollRect, the recycling scroll list and its cells, the grid page view, the item seeker and
// the drag hand-over.
void OpenListBindings(lua_State* L);

// VideoClip, VideoPlayer, Quillory.VideoController and Quillory.VideoDissolveEffect; after the
// UI registrations.
void OpenVideoBindings(lua_State* L);

// The city's gesture recogniser InputManager with its CustomInput sample, PickObject,
// EventTriggerPassThrough, DragAndRaycast, the camera rig CameraMoveLogicManager and
// Quillory.CameraFollow; after the object, pointer and container registrations.
void OpenCityBindings(lua_State* L);

// The building draw order and occlusion fading, and the unlock pipeline.
void OpenUnlockBindings(lua_State* L);

// The skeleton controllers, the bone follower, the animation event relay and the small scene
// effects.
void OpenEffectsBindings(lua_State* L);

// The screen post effects and the effect facade.
void OpenPostEffectsBindings(lua_State* L);
// The effect facade's character-material and mesh-fade members; after the facade.
void OpenEffectExtensionMaterialsBindings(lua_State* L);

// Every registration above, the math value types and type objects (typeof).
void OpenBindings(lua_State* L);

}  // namespace Tessary
