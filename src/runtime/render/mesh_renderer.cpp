#include "runtime/render/mesh_renderer.h"

namespace rt {

Bounds MeshRenderer::bounds() const { return LocalToWorld(local_bounds_); }

}  // namespace rt
