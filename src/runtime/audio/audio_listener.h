#pragma once

#include "runtime/core/behaviour.h"

namespace rt {

// Where the scene is heard from: its object's position. Nothing is rendered to a device.
class AudioListener final : public Behaviour {};

}  // namespace rt
