#pragma once

namespace rt {

// Registers the renderers and the particle system with the type registry and makes them
// addable, so scene files and templates can name them ("rt.SpriteRenderer",
// "rt.TrailRenderer", "rt.ParticleSystem", "rt.MeshFilter", "rt.MeshRenderer",
// "rt.SkinnedMeshRenderer"). Safe to call more than once.
void RegisterRenderTypes();

}  // namespace rt
