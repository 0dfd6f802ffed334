#pragma once

#include "runtime/core/system_object.h"

namespace Tessary {

// Base of every task of the host. Tasks live in std::shared_ptr and hand themselves to their
// callbacks (ACTION_SYSOBJECT).
class Task : public rt::SystemObject {
 public:
  // Throws InvalidOperationException("Not Implement").
  virtual void Run();
};

}  // namespace Tessary
