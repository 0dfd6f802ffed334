#pragma once

#include <string>

#include "runtime/core/behaviour.h"

namespace SG {

// Tags a pooled object for the scripts' pools; nothing native reads it.
class PoolObject : public rt::Behaviour {
 public:
  std::string poolName;
  bool isPooled = false;
};

}  // namespace SG
