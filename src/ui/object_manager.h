#pragma once

#include "engine/behaviour_singleton.h"

// An empty scene-wide behaviour singleton.
class ObjectManager : public BehaviourSingleton<ObjectManager> {};
