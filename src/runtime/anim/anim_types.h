#pragma once

namespace rt {

// Registers the animator ("rt.Animator", with its speed and culling mode) with the type registry
// and the component adders. Any number of calls register it once.
void RegisterAnimTypes();

}  // namespace rt
