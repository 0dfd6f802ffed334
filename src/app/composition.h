#pragma once

namespace Quillory {

// Installs the factory through which EngineSystem::Init makes the package-backed resource
// manager and the file manager. The file manager hands every set of indices it installs on to
// the engine's resource manager of the moment. Call once at start, before EngineSystem::Init.
void InstallManagerFactory();

// Makes the host's behaviours and UI components nameable in scene files ("Quillory.Launcher",
// "UnloadSplash", "BuildDate", "EngineBehaviour", "Quillory.DevLauncher", "LuaFileWatcher",
// "rt.Canvas", ...) and adds the shell's Lua registrations to the interpreter. Call once at start,
// before the first scene loads.
void RegisterHostTypes();

}  // namespace Quillory
