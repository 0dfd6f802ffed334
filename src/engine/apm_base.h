#pragma once

// The performance-monitoring switch a deep link turns on. Main thread only.
struct ApmBase {
  static inline bool Enabled = false;

  ApmBase() = delete;
};
