#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/lua_type_lists.h"
#include "runtime/core/actions.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/path_tween.h"
#include "scene/i_find_path.h"
#include "scene/inode.h"
#include "scene/way_point.h"

namespace Bridge {

// The scripts' paths: search a route on the way-point graph and walk it, walk given points,
// world and local path tweens, the end back-turn pass, way-points and scene paths. Main thread.
class Path {
 public:
  // Searches a route from beg to end (none when they are the same node) and walks trans along
  // it to destination; without a route, straight to destination. Throws std::invalid_argument
  // without cbks or trans.
  static void FindPathAndMove(const rt::Ref<rt::Transform>& trans, const Pathfinding::NodePtr& beg,
                              const Pathfinding::NodePtr& end, const rt::Vector3& destination,
                              float speed, const std::shared_ptr<IFindPath>& cbks, float delay);
  // Walks route r at the speed its length gives, facing along it, after delay seconds; kills
  // the object's earlier tweens first.
  static std::shared_ptr<rt::PathTween> Walk(const rt::Ref<rt::Transform>& trans,
                                             std::vector<rt::Vector3> r,
                                             const std::shared_ptr<IFindPath>& cbks, float delay);
  static std::shared_ptr<rt::PathTween> MoveToDirect(const rt::Ref<rt::Transform>& target,
                                                     std::vector<rt::Vector3> path, float speed,
                                                     ACTION callback, ACTION_INT onWayPoint,
                                                     bool linearPathType);
  static std::shared_ptr<rt::PathTween> DoPath(const rt::Ref<rt::Transform>& transform,
                                               std::vector<rt::Vector3> waypoints, float duration,
                                               rt::Ease ease, ACTION callback,
                                               ACTION_INT onWayPoint, rt::PathType pt,
                                               ACTION onkill);
  // The callback runs once: at completion, or when the tween is killed before.
  static std::shared_ptr<rt::PathTween> DoLocalPath(const rt::Ref<rt::Transform>& transform,
                                                    std::vector<rt::Vector3> waypoints,
                                                    float duration, rt::Ease ease, ACTION callback,
                                                    float delay, rt::PathType pt);
  // Removes back-turns (as the main camera sees them) at the second and second-to-last points.
  // Without a main camera the directions are compared as they are.
  static void Optimize(std::vector<rt::Vector3>& path);
  static void Optimize(Tessary::LuaType::Vector3List& path) {
    Optimize(static_cast<std::vector<rt::Vector3>&>(path));
  }
  static std::shared_ptr<Pathfinding::WayPoint> GetWayPoint(const rt::Vector3& position);
  static std::string GetGOPath(const rt::Ref<rt::SceneObject>& go, const std::string& sep);

  // Segment divisions of every path tween here.
  static constexpr int kResolution = 10;
  static constexpr float kLookAhead = 0.01f;
  // The search's height step limit.
  static constexpr float kMaxVerticalDistance = 1.0f;
};

}  // namespace Bridge
