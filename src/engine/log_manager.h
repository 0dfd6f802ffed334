#pragma once

#include <string>

namespace Tessary {

// A log-file manager whose operations do nothing. The start-up behaviour calls Init("") when it
// is created and Close() when it is destroyed.
class LogManager {
 public:
  // Made on first use; never destroyed, so it can be reached at any time until the process ends.
  static LogManager& Instance();

  virtual ~LogManager() = default;

  virtual void Init(const std::string& outPath);
  virtual void Close();

  bool logToConsole = true;
};

}  // namespace Tessary
