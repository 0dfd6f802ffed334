#pragma once

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/scene.h"

// The scripts' way into the unlock of a city region: a region is a scene loaded additively and
// named by its id ("12" for region 12), whose roots carry one unlock controller each and whose
// floor tiles, named "{column}x{row}", lie under a root "floors". Regions that are not loaded
// are ignored. Main thread only.
class RegionEffect : public rt::Behaviour {
 public:
  // The extra delay between two tiles of a rectangle unlock.
  static constexpr float INTERVAL = 0.03f;

  // The callback of the last UnlockRegion call.
  ACTION callback;
  // Controllers triggered and not yet reported, over every UnlockRegion call in flight.
  int groupCount = 0;

  // Triggers the controller of every active root of the region; the stored callback (replaced
  // by this call's) runs once every triggered controller has reported, after the effect pool is
  // cleared. A region that is not loaded, or one with nothing to trigger while nothing else is
  // in flight, reports at once.
  void UnlockRegion(int regionId, bool immediately, ACTION callback);
  // Starts the floor tiles x..x+width-1 by y..y+height-1, column by column and the lowest row
  // first, INTERVAL seconds apart from INTERVAL on (all at once when immediately).
  void UnlockRect(int regionId, int x, int y, int width, int height, bool immediately);
  // Activates or deactivates every root of the region.
  void SetSceneVisible(int regionId, bool visible);
  // The report of one triggered controller.
  void OnFinished();

  // The loaded scene named after the region id; an invalid scene when there is none.
  static rt::Scene RegionScene(int regionId);

 private:
  // Clears the effect pool and runs the stored callback.
  void Finish();
};
