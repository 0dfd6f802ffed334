#pragma once

#include <string>
#include <string_view>

namespace Tessary {

// Addresses of the content server, built from the version service's reply and the records of
// a downloaded index: the base is checked before it is used, and every name joined to it is
// escaped part by part.
class ContentUrl {
 public:
  // Whether an http base on a loopback host (127.0.0.1, localhost, ::1) is accepted. Off by
  // default; loopback tests and the demo turn it on. Any thread.
  static bool AllowLoopbackHttp();
  static void SetAllowLoopbackHttp(bool allow);

  // True for an absolute https URL with a host and neither user information, query nor
  // fragment, written in visible ASCII only; also for such an http URL on a loopback host
  // while AllowLoopbackHttp holds.
  static bool IsContentHost(std::string_view url);

  // One path segment: letters, digits and "-._~" as they are, every other byte as %XX.
  static std::string EscapeSegment(std::string_view segment);
  // base joined (FileUtil::PathCombine) with the "/"-separated name, each part escaped.
  static std::string Join(std::string_view base, std::string_view name);

  ContentUrl() = delete;
};

}  // namespace Tessary
