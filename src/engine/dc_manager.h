#pragma once

#include <map>
#include <string>

#include "engine/plain_singleton.h"

// Where the scripts' HTTP client reports its failures. The reports go nowhere: the event
// pipeline they were meant for is not wired to any service.
class DcManager : public PlainSingleton<DcManager> {
 public:
  using Parameters = std::map<std::string, std::string>;

  void Log(const std::string& eventname, const Parameters& parameters);
};
