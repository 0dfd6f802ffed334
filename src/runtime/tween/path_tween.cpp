/*
 * Moves a transform through way-points at an even speed. Startup turns the start position and the
 * way-points into a polyline with running lengths, and PointAt searches those lengths to turn a
 * fraction of the path into a point. Each Apply moves the transform, turns it if a look-ahead is
 * set, then reports the way-points reached. SetLocal must come before the start, since it decides
 * which position Startup reads.
 */
#include "runtime/tween/path_tween.h"

#include <algorithm>

namespace rt {

// Builds the tween without making it active; Start does that. The resolution is at least 1 because
// Startup divides by it.
PathTween::PathTween(const Ref<Transform>& transform, std::vector<Vector3> wayPoints,
                     float duration, PathType type, int resolution)
    : Tween(duration),
      transform_(transform.Weak()),
      way_points_(std::move(wayPoints)),
      type_(type),
      resolution_(std::max(resolution, 1)) {
  SetTarget(transform);
}

std::shared_ptr<PathTween> PathTween::Start(const Ref<Transform>& transform,
                                            std::vector<Vector3> wayPoints, float duration,
                                            PathType type, int resolution) {
  auto tween =
      std::make_shared<PathTween>(transform, std::move(wayPoints), duration, type, resolution);
  Tweens::Adopt(tween);
  return tween;
}

PathTween& PathTween::SetLookAhead(float lookAhead, const Vector3& up) {
  // Kept above 0, since a look-ahead of 0 would aim at the transform's own position and give no
  // direction.
  look_ahead_ = std::clamp(lookAhead, 0.0001f, 0.9999f);
  up_ = up;
  return *this;
}

PathTween& PathTween::SetLockRotationXZ(bool locked) {
  lock_xz_ = locked;
  return *this;
}

PathTween& PathTween::SetLocal(bool local) {
  local_ = local;
  return *this;
}

PathTween& PathTween::OnWaypointChange(std::function<void(int)> callback) {
  on_waypoint_ = std::move(callback);
  return *this;
}

void PathTween::Startup() {
  points_.clear();
  Vector3 start = Vector3::zero();
  if (transform_) start = local_ ? transform_->localPosition() : transform_->position();
  points_.push_back(start);
  points_.insert(points_.end(), way_points_.begin(), way_points_.end());
  samples_ = {points_.front()};
  // A straight segment needs only its end point. On a curve, three way-points at resolution 10
  // give 31 samples, with the way-points at 10, 20 and 30.
  const int per_segment = type_ == PathType::Linear ? 1 : resolution_;
  for (std::size_t segment = 0; segment + 1 < points_.size(); ++segment) {
    // Starts at 1 because t = 0 is the previous segment's last sample.
    for (int i = 1; i <= per_segment; ++i)
      samples_.push_back(Sample(segment, static_cast<float>(i) / per_segment));
  }
  sample_lengths_ = {0.0f};
  for (std::size_t i = 1; i < samples_.size(); ++i)
    sample_lengths_.push_back(sample_lengths_.back() + Vector3::Distance(samples_[i - 1], samples_[i]));
  total_length_ = sample_lengths_.back();
  way_point_lengths_.clear();
  for (std::size_t point = 1; point < points_.size(); ++point) {
    way_point_lengths_.push_back(sample_lengths_[point * per_segment]);
  }
  next_way_point_ = 0;
  // Until here the duration held a speed: a length of 20 at speed 5 becomes 4 seconds.
  if (speedBased()) {
    const float speed = Duration();
    SetDuration(speed > 0.0f ? total_length_ / speed : 0.0f);
  }
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between
// them.
Vector3 PathTween::Sample(std::size_t segment, float t) const {
  const Vector3& p1 = points_[segment];
  const Vector3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
  // The ends continue the first and last segments straight on.
  const Vector3 p0 = segment == 0 ? p1 + (p1 - p2) : points_[segment - 1];
  const Vector3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2 + (p2 - p1);
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 PathTween::PointAt(float fraction) const {
  if (samples_.empty()) return Vector3::zero();
  if (total_length_ <= 0.0f) return samples_.back();
  const float wanted = std::clamp(fraction, 0.0f, 1.0f) * total_length_;
  // The lengths never decrease, so a binary search works. With lengths 0, 4 and 10 and wanted 7, i
  // is 2 and t is 0.5.
  const auto it = std::lower_bound(sample_lengths_.begin(), sample_lengths_.end(), wanted);
  if (it == sample_lengths_.begin()) return samples_.front();
  if (it == sample_lengths_.end()) return samples_.back();
  const std::size_t i = static_cast<std::size_t>(it - sample_lengths_.begin());
  const float span = sample_lengths_[i] - sample_lengths_[i - 1];
  const float t = span > 0.0f ? (wanted - sample_lengths_[i - 1]) / span : 1.0f;
  return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], t);
}

void PathTween::Apply(float easedProgress, float, int) {
  Transform* transform = transform_.get();
  if (!transform) return;
  const Vector3 at = PointAt(easedProgress);
  if (local_) {
    transform->SetLocalPosition(at);
  } else {
    transform->SetPosition(at);
  }
  if (look_ahead_) {
    const float ahead = easedProgress + *look_ahead_;
    // Past the end PointAt would stop at the last point, so the point behind is mirrored instead:
    // at 0.95 with look-ahead 0.1, the one at 0.85.
    Vector3 towards =
        ahead <= 1.0f ? PointAt(ahead) : at + (at - PointAt(easedProgress - *look_ahead_));
    if (lock_xz_) towards.y = at.y;
    if ((towards - at).sqrMagnitude() > 1e-12f) {
      if (local_) {
        // LookAt takes a world point, so a local one goes through the parent first.
        transform->LookAt(
            transform->parent() ? transform->parent()->TransformPoint(towards) : towards, up_);
      } else {
        transform->LookAt(towards, up_);
      }
    }
  }
  ReportWayPoints(easedProgress);
}

void PathTween::ReportWayPoints(float progress) {
  if (!on_waypoint_) return;
  const float reached = std::clamp(progress, 0.0f, 1.0f) * total_length_;
  // A later pass of a looping tween starts over from the first way-point.
  if (next_way_point_ > 0 && next_way_point_ <= way_point_lengths_.size() &&
      reached < way_point_lengths_[next_way_point_ - 1]) {
    next_way_point_ = 0;
  }
  // The small tolerance keeps rounding from missing a way-point; one long step can report several.
  while (next_way_point_ < way_point_lengths_.size() &&
         way_point_lengths_[next_way_point_] <= reached + 1e-6f * (1.0f + total_length_)) {
    const int index = static_cast<int>(next_way_point_++);
    // Calls a copy, so the callback may replace on_waypoint_ while it runs.
    std::function<void(int)> callback = on_waypoint_;
    callback(index);
  }
}

}  // namespace rt
