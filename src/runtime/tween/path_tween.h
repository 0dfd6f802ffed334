#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"

namespace rt {

// How the path runs between way-points: straight lines, or a Catmull-Rom curve through them.
enum class PathType { Linear = 0, CatmullRom = 1 };

// Moves a transform's world position along a path from where it is at start through the
// way-points, at even speed along the path's length (measured with resolution samples per
// curved segment). The duration can be a speed (SetSpeedBased): the path's length decides the
// time. With a look-ahead the transform faces the point that much further along the path.
class PathTween final : public Tween {
 public:
  PathTween(const Ref<Transform>& transform, std::vector<Vector3> wayPoints, float duration,
            PathType type, int resolution);

  // Make the transform look at the path point lookAhead (0..1 of the path) ahead, with up.
  PathTween& SetLookAhead(float lookAhead, const Vector3& up = Vector3::up());
  // With a look-ahead, turn only about the vertical axis (the x and z rotations stay locked).
  PathTween& SetLockRotationXZ(bool locked = true);
  // Move the local position instead of the world position.
  PathTween& SetLocal(bool local = true);
  // Called with a way-point's index (into the way-points given) when the path reaches it.
  PathTween& OnWaypointChange(std::function<void(int)> callback);

  // The point at fraction (0..1) of the path's length; valid once the tween has started.
  Vector3 PointAt(float fraction) const;
  float Length() const { return total_length_; }

  // Starts a path tween of the transform, active and targeting it.
  static std::shared_ptr<PathTween> Start(const Ref<Transform>& transform,
                                          std::vector<Vector3> wayPoints, float duration,
                                          PathType type, int resolution);

 protected:
  void Startup() override;
  void Apply(float easedProgress, float linearProgress, int pass) override;
  float Distance() const override { return total_length_; }

 private:
  Vector3 Sample(std::size_t segment, float t) const;
  void ReportWayPoints(float progress);

  Ref<Transform> transform_;
  std::vector<Vector3> way_points_;
  PathType type_;
  int resolution_;
  std::vector<Vector3> points_;        // start followed by the way-points
  std::vector<Vector3> samples_;       // the path as a polyline
  std::vector<float> sample_lengths_;  // length of the path up to each sample
  float total_length_ = 0.0f;
  std::optional<float> look_ahead_;
  Vector3 up_ = Vector3::up();
  bool lock_xz_ = false;
  bool local_ = false;
  std::function<void(int)> on_waypoint_;
  std::vector<float> way_point_lengths_;  // path length up to each way-point
  std::size_t next_way_point_ = 0;
};

}  // namespace rt
