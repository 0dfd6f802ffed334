#pragma once

namespace rt {

// Registers the skeleton components and the clip player with the type registry and makes them
// addable ("rt.SkeletonAnimation", "rt.SkeletonGraphic", "rt.Animation"). Safe to call more
// than once.
void RegisterSkeletonTypes();

}  // namespace rt
