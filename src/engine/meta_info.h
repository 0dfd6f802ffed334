#pragma once

#include <string>

// The device identifier under the names the scripts ask by. Every form gives the device's
// unique identifier; the arguments are accepted and ignored.
class MetaInfo {
 public:
  static std::string GetUdid(const std::string& defval);
  static std::string GetUdidv2(const std::string& defval);
  static std::string GetUdidv3(const std::string& defval);
  static std::string PeekUDID(const std::string& keyName);

  MetaInfo() = delete;
};
