#pragma once

#include <map>
#include <string>

#include "engine/plain_singleton.h"
#include "runtime/core/behaviour.h"

// Where the scripts' HTTP client reports its failures. The reports go nowhere: the event
// pipeline they were meant for is not wired to any service.
class DcManager : public PlainSingleton<DcManager> {
 public:
  using Parameters = std::map<std::string, std::string>;

  // The shell's analytics and messaging bridge, set by the shell when it attaches one.
  rt::Ref<rt::Behaviour> firebaseDelegate;

  void Log(const std::string& eventname, const Parameters& parameters);
};
