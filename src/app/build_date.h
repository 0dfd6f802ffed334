#pragma once

#include <chrono>
#include <string>

#include "runtime/core/behaviour.h"

// The build's version and time. The version is the application's "major.minor.build.revision"
// with the automatic numbering: build = days since 2000-01-01, revision = seconds since that
// day's midnight / 2 (UTC, at configure time). Its scene object removes itself when started.
class BuildDate : public rt::Behaviour {
 public:
  static std::string Version();
  // 2000-01-01 00:00:00 plus the version's build days and twice its revision in seconds.
  static std::chrono::sys_seconds BuildTs();
  // BuildTs in a custom date format: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, tt;
  // text in quotes and after '\' is literal, as is any other character.
  static std::string ToString(const std::string& format);
  // The time in the same format.
  static std::string Format(std::chrono::sys_seconds time, const std::string& format);

 protected:
  void Start() override;
};
