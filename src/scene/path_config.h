#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/vector3.h"

namespace Quillory {

// A path drawn in advance for a walking character: spline control points, the fraction of the
// path at which each lies, and the path's length. Read from JSON by field name; keys missing
// from the text keep the defaults.
class BasicPathConfig {
 public:
  BasicPathConfig() = default;
  BasicPathConfig(const BasicPathConfig&) = default;
  BasicPathConfig& operator=(const BasicPathConfig&) = default;
  virtual ~BasicPathConfig() = default;

  // The configuration in the JSON text, or null when the text is not one: malformed JSON, a
  // value of the wrong type or out of range, or points that make no spline (fewer than two; a
  // progress value per point, each in 0..1, strictly ascending, the last point's at least
  // 0.999; a negative TotalDistance). Each refusal writes its reason to the engine log.
  static std::shared_ptr<BasicPathConfig> Deserialize(std::string_view content);

  std::vector<rt::Vector3> WayPoints;
  std::vector<float> WayPointProgress;
  float TotalDistance = 0.0f;
  std::string Id;
  float Speed = 0.0f;
  // The mover stays upright: it ignores the vertical part of the path direction when it turns.
  bool LockX = true;
};

// The path of a flying crow: a walking path with the kind of flight, its bank limit and the
// fractions over which tilt and bank fade in and out.
class CrowPathConfig : public BasicPathConfig {
 public:
  enum class FlyType {
    LongDistance = 0,
    ShortDistance = 1,
    BigJump = 2,
    LittleJump = 3,
    TerrifiedFly = 4
  };

  CrowPathConfig() { LockX = false; }

  // As BasicPathConfig::Deserialize; Takeoff and Landing must also lie in 0..1.
  static std::shared_ptr<CrowPathConfig> Deserialize(std::string_view content);

  FlyType TheFlyType = FlyType::LongDistance;  // stored in JSON as its number
  float MaxAngle = 45.0f;                      // largest bank angle, degrees
  float Takeoff = 0.05f;                       // path fraction over which tilt and bank fade in
  float Landing = 0.95f;                       // path fraction after which they fade out
  bool SkipLookAt = false;                     // fly off without turning to the second point
};

// Registers both records ("Quillory.BasicPathConfig", "Quillory.CrowPathConfig") and the fly
// type ("Quillory.CrowPathConfig.FlyType") with the process's type registry. Any number of
// calls, from any thread, register them once.
void RegisterPathTypes();

}  // namespace Quillory
