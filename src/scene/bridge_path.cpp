/*
 * Turns point lists into path tweens on a transform, with or without a graph search in front.
 * FindPathAndMove hands the search two continuations that both end in Walk, which starts the tween
 * and forwards its events to the IFindPath callbacks. MoveToDirect, DoPath and DoLocalPath skip
 * the search and configure a tween from the caller's points. Optimize trims a found route before
 * it is walked.
 */
#include "scene/bridge_path.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "runtime/core/camera.h"
#include "runtime/math/matrix4x4.h"
#include "runtime/tween/tweens.h"
#include "scene/astar.h"
#include "scene/path_util.h"

namespace Bridge {
namespace {

using rt::Vector3;

// The engine's vector comparison: farther apart than 0.00001.
bool Differ(const Vector3& a, const Vector3& b) {
  // Both sides are squared, which avoids a square root.
  return (a - b).sqrMagnitude() >= Vector3::kEpsilon * Vector3::kEpsilon;
}

bool BackTurn(const Vector3& a, const Vector3& b) {
  // With unit vectors the dot product is the cosine of the turn, so -0.01 means slightly more than
  // 90 degrees. The first test uses only x and y, the directions as projected on the view plane,
  // so a turn that merely looks backward on screen counts too.
  return a.x * b.x + a.y * b.y < -0.01f || Vector3::Dot(a, b) < -0.01f;
}

std::shared_ptr<rt::PathTween> Started(const rt::Ref<rt::Transform>& transform,
                                       std::vector<Vector3> points, float duration,
                                       rt::PathType type) {
  // Checked here because every tween in this class is started through this helper.
  if (!transform) throw std::invalid_argument("Bridge.Path: the transform is none");
  return rt::PathTween::Start(transform, std::move(points), duration, type, Path::kResolution);
}

}  // namespace

void Path::FindPathAndMove(const rt::Ref<rt::Transform>& trans, const Pathfinding::NodePtr& beg,
                           const Pathfinding::NodePtr& end, const Vector3& destination, float speed,
                           const std::shared_ptr<IFindPath>& cbks, float delay) {
  if (!cbks) throw std::invalid_argument("Bridge.Path.FindPathAndMove: cbks is required");
  if (!trans) throw std::invalid_argument("Bridge.Path.FindPathAndMove: trans is none");
  // Requiring beg to be non-null keeps two null nodes from counting as the same node; that case
  // goes on to the search.
  if (beg && beg == end) {
    Walk(trans, {trans->position(), destination}, cbks, delay);
    return;
  }
  // The continuations hold the transform weakly and test it before use, so a walker destroyed
  // while the search runs simply ends the request without a callback.
  const rt::Ref<rt::Transform> walker = trans.Weak();
  auto found = [walker, destination, speed, cbks, delay](std::vector<Vector3> route) {
    if (!walker) return;
    float s = speed;
    // The constant is the smallest positive float. Writing the test as a negation also catches
    // NaN, so zero, negative and NaN speeds are all replaced by the one the route gives.
    if (!(s > 1.401298e-45f)) s = Quillory::PathUtil::GetPathSpeed(route);
    cbks->InvokeSearchFinished(s);
    const Vector3 current = walker->position();
    // The empty test must come first, since front() needs an element. After this line the route
    // has at least one point, which makes back() below valid.
    if (route.empty() || Differ(route.front(), current)) route.insert(route.begin(), current);
    if (Differ(route.back(), destination)) route.push_back(destination);
    // Runs after both ends are in place, because it looks at the turns next to the ends and keeps
    // the first and last points themselves.
    Optimize(route);
    Walk(walker, std::move(route), cbks, delay);
  };
  auto missed = [walker, destination, cbks, delay] {
    if (walker) Walk(walker, {walker->position(), destination}, cbks, delay);
  };
  Pathfinding::Astar(Pathfinding::Astar::ManhattanHeuristic)
      .SearchPath(beg, end, kMaxVerticalDistance, std::move(found), std::move(missed));
}

std::shared_ptr<rt::PathTween> Path::Walk(const rt::Ref<rt::Transform>& trans,
                                          std::vector<Vector3> r,
                                          const std::shared_ptr<IFindPath>& cbks, float delay) {
  if (!cbks) throw std::invalid_argument("Bridge.Path.Walk: cbks is required");
  // Without this an earlier tween would go on moving the same transform alongside the new one.
  rt::Tweens::Kill(trans.get());
  const float v = Quillory::PathUtil::GetPathSpeed(r);
  cbks->InvokeSearchFinished(v);
  // The route is moved into the tween on the next line, so the waypoint callback needs its own
  // copy to turn an index into a position.
  auto points = std::make_shared<const std::vector<Vector3>>(r);
  std::shared_ptr<rt::PathTween> tween = Started(trans, std::move(r), v, rt::PathType::CatmullRom);
  // The tween stores the update callback; capturing the tween strongly there would make it own
  // itself and never be freed.
  std::weak_ptr<rt::PathTween> weak = tween;
  tween->SetLookAhead(kLookAhead).SetLockRotationXZ().OnWaypointChange([points, cbks](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < points->size()) {
      cbks->InvokeWayPoint((*points)[index]);
    }
  });
  // v went into the duration parameter of Started; SetSpeedBased marks it as a speed.
  tween->SetSpeedBased().SetEase(rt::Ease::Linear).SetDelay(delay);
  tween->OnUpdate([weak, cbks] {
    std::shared_ptr<rt::PathTween> live = weak.lock();
    if (!live) return;
    const float duration = live->Duration();
    // For example 1.5 s elapsed of 6 s reports 0.25. A zero duration reports 1 rather than
    // dividing by zero.
    const float fraction =
        duration > 0.0f ? std::clamp(live->Elapsed() / duration, 0.0f, 1.0f) : 1.0f;
    cbks->InvokeUpdate(fraction);
  });
  tween->OnComplete([cbks] { cbks->InvokePathComplete(); });
  return tween;
}

std::shared_ptr<rt::PathTween> Path::MoveToDirect(const rt::Ref<rt::Transform>& target,
                                                  std::vector<Vector3> path, float speed,
                                                  ACTION callback, ACTION_INT onWayPoint,
                                                  bool linearPathType) {
  std::shared_ptr<rt::PathTween> tween =
      Started(target, std::move(path), speed,
              linearPathType ? rt::PathType::Linear : rt::PathType::CatmullRom);
  tween->SetLookAhead(kLookAhead).SetLockRotationXZ();
  tween->SetSpeedBased().SetEase(rt::Ease::Linear);
  if (callback) tween->OnComplete(std::move(callback));
  if (onWayPoint) tween->OnWaypointChange(std::move(onWayPoint));
  return tween;
}

std::shared_ptr<rt::PathTween> Path::DoPath(const rt::Ref<rt::Transform>& transform,
                                            std::vector<Vector3> waypoints, float duration,
                                            rt::Ease ease, ACTION callback, ACTION_INT onWayPoint,
                                            rt::PathType pt, ACTION onkill) {
  std::shared_ptr<rt::PathTween> tween = Started(transform, std::move(waypoints), duration, pt);
  tween->SetEase(ease);
  if (callback) tween->OnComplete(std::move(callback));
  if (onWayPoint) tween->OnWaypointChange(std::move(onWayPoint));
  if (onkill) tween->OnKill(std::move(onkill));
  return tween;
}

std::shared_ptr<rt::PathTween> Path::DoLocalPath(const rt::Ref<rt::Transform>& transform,
                                                 std::vector<Vector3> waypoints, float duration,
                                                 rt::Ease ease, ACTION callback, float delay,
                                                 rt::PathType pt) {
  std::shared_ptr<rt::PathTween> tween = Started(transform, std::move(waypoints), duration, pt);
  tween->SetLocal().SetEase(ease);
  if (delay > 0.0f) tween->SetDelay(delay);
  if (callback) {
    auto once = std::make_shared<ACTION>(std::move(callback));
    // Completion and kill share one stored action. It is moved out and cleared before being
    // called, so a kill that follows completion, or one raised from inside the callback, finds
    // nothing left to run.
    auto run = [once] {
      ACTION call = std::move(*once);
      *once = nullptr;
      if (call) call();
    };
    tween->OnComplete(run);
    tween->OnKill(run);
  }
  return tween;
}

void Path::Optimize(std::vector<Vector3>& p) {
  rt::Matrix4x4 m = rt::Matrix4x4::identity();
  if (rt::Ref<rt::Camera> camera = rt::Camera::main()) m = camera->worldToCameraMatrix();
  auto seen = [&m](const Vector3& from, const Vector3& to) {
    return m.MultiplyVector(Vector3::Normalize(to - from));
  };
  bool removed = true;
  // Removing a point creates a new turn at that end, so the passes repeat until neither end
  // changes. For x positions 0, 5, 3, 10 on a line across the view, the 5 is removed and 0, 3, 10
  // stays. Each repeat has shortened the list, so the loop ends.
  while (removed) {
    removed = false;
    if (p.size() > 2 && BackTurn(seen(p[0], p[1]), seen(p[1], p[2]))) {
      p.erase(p.begin() + 1);
      removed = true;
    }
    const std::size_t n = p.size();
    // Both directions are taken backward from the end, which leaves the sign of their dot product
    // the same as for forward ones.
    if (n > 2 && BackTurn(seen(p[n - 2], p[n - 3]), seen(p[n - 1], p[n - 2]))) {
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(n - 2));
      removed = true;
    }
  }
}

std::shared_ptr<Pathfinding::WayPoint> Path::GetWayPoint(const Vector3& position) {
  return std::make_shared<Pathfinding::WayPoint>(position);
}

std::string Path::GetGOPath(const rt::Ref<rt::SceneObject>& go, const std::string& sep) {
  if (!go) return {};
  std::string path = go->name();
  // Walks up to the root, putting each name in front: Gate under Town under Root gives
  // Root/Town/Gate when sep is a slash.
  for (rt::Ref<rt::Transform> ancestor = go->transform()->parent(); ancestor;
       ancestor = ancestor->parent()) {
    path = ancestor->name() + sep + path;
  }
  return path;
}

}  // namespace Bridge
