#pragma once

// What the application shell knows of an advertising bridge: it starts the SDK.
class AdsDelegate {
 public:
  virtual ~AdsDelegate() = default;
  virtual void InitSDK() = 0;
};
