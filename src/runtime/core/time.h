#pragma once

namespace rt {

// The frame clock, advanced by the player once per frame. Main thread only, except where a
// member says otherwise. Scaled values
// follow timeScale; unscaled ones follow the player's real (or test-given) frame times.
class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

  // Scaled seconds of this frame (the fixed step inside fixed steps).
  static float deltaTime();
  static float unscaledDeltaTime();
  // deltaTime smoothed over recent frames.
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  // Values below 0.0001 s are raised to it.
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  // Negative scales log an error and are ignored.
  static void SetTimeScale(float scale);
  // The longest frame deltaTime counts; longer frames are cut to it. Negative values count as 0.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  // Frames begun since the player started; 0 before the first.
  static int frameCount();
  // Scaled seconds since the player started, at the start of this frame.
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  // Unscaled seconds since the player started, at the start of this frame.
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  // Scaled seconds since the last single scene load, as of the start of this frame. Safe from
  // any thread (crash reports read it on the thread that reports).
  static float timeSinceLevelLoad();

 private:
  friend class Player;
  friend class SceneManager;

  struct Values {
    double delta = 0.0;
    double unscaled_delta = 0.0;
    double smooth_delta = 0.0;
    double fixed_delta = kDefaultFixedDeltaTime;
    double time_scale = 1.0;
    double maximum_delta = kDefaultMaximumDeltaTime;
    int frame_count = 0;
    double time = 0.0;
    double unscaled_time = 0.0;
    double level_load_time = 0.0;
    bool in_fixed_step = false;
  };

  static Values& values();
  static void Reset();
  // Makes the current timeSinceLevelLoad visible to every thread; called whenever time or the
  // level-load time changes.
  static void PublishTimeSinceLevelLoad();
};

}  // namespace rt
