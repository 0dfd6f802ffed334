#pragma once

#include <string>

// The callback interfaces the attribution bridge defines for its users.

// Told of every attribution change, on the SDK's Java thread.
class QvOnattributeChangedListener {
 public:
  virtual ~QvOnattributeChangedListener() = default;
  virtual void onAttributionChanged(const std::string& jsonAttr) = 0;
};

// Told of the SDK's HTTP responses, on the SDK's Java thread.
class QvHttpCallback {
 public:
  virtual ~QvHttpCallback() = default;
  virtual void onReponse(int code, const std::string& request, const std::string& response) = 0;
};

// Told of purchase verification results, on the main thread.
class QvPayVerifyCallback {
 public:
  virtual ~QvPayVerifyCallback() = default;
  virtual void onSuccess() = 0;
  virtual void onValidateInAppFailure(const std::string& error) = 0;
};
