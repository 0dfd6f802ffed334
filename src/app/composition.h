#pragma once

namespace rt {
class Player;
}

namespace Quillory {

// Installs the factory through which EngineSystem::Init makes the package-backed resource
// manager and the file manager. The file manager hands every set of indices it installs on to
// the engine's resource manager of the moment. Call once at start, before EngineSystem::Init.
void InstallManagerFactory();

// Steps the tweens once per frame of the player, in its Update phase. Call once per player, right
// after making it.
void InstallTweenUpdates(rt::Player& player);

// Steps the enabled animators once per frame of the player, in its Animation phase. Call once
// per player, right after making it.
void InstallAnimatorUpdates(rt::Player& player);

// The player's Render-phase passes: which renderers the main camera sees, then the skeletons
// that cull themselves by it. Call once per player, right after making it.
void InstallRenderPasses(rt::Player& player);

// In a build with the stand-in SDKs (WENDMOOR_SDK_FAKES), puts them in the Java side and says so
// loudly in the log, once; without them it does nothing, and the SDK bridges' Java calls fail
// as on a device without the SDKs. Call once at start, before the shell starts the bridges.
void InstallSdkStandIns();

// Gives the UI helpers and the animation brains the application's scheduler (the input blocker's
// time-outs, the brains' holds), keeps the text table's "$playername" with the user name the
// scripts set, and lets scene files reference loaded assets by path. Call once at start; the
// scheduler itself may come later, it is looked up on each use.
void InstallUiServices();

// Makes the host's behaviours and UI components nameable in scene files ("Quillory.Launcher",
// "UnloadSplash", "BuildDate", "EngineBehaviour", "Quillory.DevLauncher", "LuaFileWatcher",
// "rt.Canvas", "Quillory.TypeWriter", ...) and adds the shell's Lua registrations to the
// interpreter. Call once at start, before the first scene loads.
void RegisterHostTypes();

}  // namespace Quillory
