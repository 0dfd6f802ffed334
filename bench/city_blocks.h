#pragma once

#include <cstdint>

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"

namespace bench {

// The same pseudo-random numbers in [0, 1) on every run.
class BenchRandom {
 public:
  float operator()() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t seed_ = 12345;
};

// A city of grid x grid buildings: boxes 6 wide, 2 to 20 high (drawn from random), standing on
// the ground pitch apart. Each building's collider goes to onBox.
template <class OnBox>
void BuildCityBlocks(int grid, float pitch, BenchRandom& random, OnBox&& onBox) {
  for (int x = 0; x < grid; ++x) {
    for (int z = 0; z < grid; ++z) {
      const float height = 2.0f + 18.0f * random();
      auto go = rt::SceneObject::Create("b");
      go->transform()->SetPosition(
          {static_cast<float>(x) * pitch, height * 0.5f, static_cast<float>(z) * pitch});
      auto box = go->AddComponent<rt::BoxCollider>();
      box->SetSize({6.0f, height, 6.0f});
      onBox(box);
    }
  }
}

}  // namespace bench
