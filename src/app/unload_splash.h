#pragma once

#include <vector>

#include "runtime/assets/sprite.h"
#include "runtime/core/behaviour.h"

// Frees the splash pictures of the first scene once that scene goes: each sprite's texture,
// then the sprite.
class UnloadSplash : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::Sprite>> splashs;

 protected:
  void OnDestroy() override;
};
