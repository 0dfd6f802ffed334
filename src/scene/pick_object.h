#pragma once

#include <string>

#include "runtime/core/behaviour.h"

// Data the scripts put on a pickable scene object and read back when it is picked.
class PickObject : public rt::Behaviour {
 public:
  int intData = 0;
  std::string strData;
  std::string strData2;
};
