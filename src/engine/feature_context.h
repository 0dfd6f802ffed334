#pragma once

// Device class facts start-up records for the features that scale down on weak phones (the
// camera post effects read LegacyDevice). Main thread only.
struct FeatureContext {
  static inline int DeviceLevel = 80;
  static inline bool LegacyDevice = false;

  FeatureContext() = delete;
};
