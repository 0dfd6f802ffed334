#pragma once

#include "runtime/core/actions.h"
#include "runtime/math/vector3.h"

// The callbacks of one search-and-walk; the scripts make it and set the fields they want.
class IFindPath {
 public:
  ACTION_FLOAT OnSearchFinished;  // the walking speed, units per second
  ACTION_FLOAT OnUpdate;          // the elapsed fraction of the walk, 0 to 1
  ACTION_VECTOR3 OnWayPoint;      // the route point just reached
  ACTION OnPathComplete;          // the walk has ended

  void InvokeSearchFinished(float speed) const {
    if (OnSearchFinished) OnSearchFinished(speed);
  }
  void InvokeUpdate(float fraction) const {
    if (OnUpdate) OnUpdate(fraction);
  }
  void InvokeWayPoint(const rt::Vector3& point) const {
    if (OnWayPoint) OnWayPoint(point);
  }
  void InvokePathComplete() const {
    if (OnPathComplete) OnPathComplete();
  }
};
