#include "engine/consts.h"

#include "runtime/math/mathf.h"

namespace Quillory {

float Consts::EPSILON = 10.0f * rt::Mathf::Epsilon;
float Consts::FRAME_RATE = 1.0f;
float Consts::FRAME_INTERVAL = 1.0f / Consts::FRAME_RATE;
int Consts::MAX_ZONE = 7;

}  // namespace Quillory
