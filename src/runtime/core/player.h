#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/behaviour_registry.h"
#include "runtime/core/routine_scheduler.h"

namespace rt {

class Object;
class SceneManager;

// Where a frame hook runs within a frame. A frame runs: scene loads and unloads, Input hooks,
// Start of new behaviours, the fixed steps due (each: FixedUpdate, FixedUpdate hooks, routines
// waiting for the fixed step), Update, Update hooks, routines, Animation hooks, LateUpdate,
// LateUpdate hooks, Render hooks, routines waiting for the end of the frame, EndOfFrame hooks,
// then the destroys requested during the frame.
enum class FramePhase { Input, FixedUpdate, Update, Animation, LateUpdate, Render, EndOfFrame };

// The frame loop and the world it runs: scenes, behaviours, routines and the clock. One player
// runs at a time, on the main thread; engine objects need one. Tests call Step with chosen frame
// times; the executable calls Run.
class Player {
 public:
  // Throws std::logic_error while another player runs.
  Player();
  // Destroys every object without callbacks.
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The running player, or nullptr.
  static Player* Current();

  // Runs one frame of unscaledDeltaTime seconds (negative counts as 0). Does nothing once the
  // player has quit. Throws std::logic_error when called from inside a frame.
  void Step(float unscaledDeltaTime);
  // Runs frames in real time at the frame rate (see frameInterval) until maxFrames frames
  // have run (no limit when negative) or the player quits. Returns the frames run.
  long Run(long maxFrames);

  // Ends the application after the current frame (at once outside a frame): OnApplicationQuit
  // to every active and enabled behaviour, then every object is destroyed with OnDisable and
  // OnDestroy.
  void Quit();
  bool isQuitting() const { return quitting_; }

  // Frames per second Run aims at; -1 (the default) means the platform's 60.
  int targetFrameRate() const { return target_frame_rate_; }
  void SetTargetFrameRate(int framesPerSecond) { target_frame_rate_ = framesPerSecond; }
  // Display refreshes per frame (of a 60 Hz display); above 0 it overrides targetFrameRate.
  int vSyncCount() const { return vsync_count_; }
  void SetVSyncCount(int count) { vsync_count_ = count < 0 ? 0 : count; }
  // Seconds per frame that Run aims at.
  double frameInterval() const;

  // Tells every active and enabled behaviour that the application was paused or resumed, or
  // gained or lost focus.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);

  // Adds fn to run each frame in the phase, after hooks of a lower order and after hooks of
  // the same order added earlier. Returns an id for RemoveFrameHook. Exceptions from hooks are
  // logged.
  std::uint64_t AddFrameHook(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveFrameHook(std::uint64_t id);

 private:
  friend class Object;
  friend class Behaviour;
  friend class SceneManager;
  friend class SceneObject;
  friend class Component;

  struct Hook {
    std::uint64_t id;
    int order;
    std::function<void()> fn;
    bool removed = false;
  };
  static constexpr std::size_t kPhaseCount = 7;

  void AdvanceTime(float unscaled_delta);
  void RunHooks(FramePhase phase);
  void RunFixedSteps();
  void ProcessDestroys();
  void FinishQuit();

  void QueueDestroy(std::shared_ptr<Object> object);
  // Keeps a destroyed object in memory until the end of the frame, so code that is still
  // running on it stays safe.
  void Bury(std::shared_ptr<Object> object);

  std::unique_ptr<SceneManager> scenes_;
  BehaviourRegistry behaviours_;
  RoutineScheduler routines_;
  std::vector<std::shared_ptr<Object>> destroy_queue_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::array<std::vector<std::shared_ptr<Hook>>, kPhaseCount> hooks_;
  std::uint64_t next_hook_id_ = 1;
  double fixed_accumulator_ = 0.0;
  int target_frame_rate_ = -1;
  int vsync_count_ = 0;
  bool in_frame_ = false;
  bool quit_requested_ = false;
  bool quitting_ = false;
};

}  // namespace rt
