/*
 * Completes an operation once: the final state is set before listeners run, so they see it, and a
 * repeated or nested Complete returns at once.
 */
#include "runtime/core/async_operation.h"

#include "runtime/core/guarded_call.h"

namespace rt {

void AsyncOperation::Complete() {
  if (done_) {
    return;
  }
  done_ = true;
  progress_ = 1.0f;
  GuardedCall([this] { completed_.Invoke(*this); });
}

}  // namespace rt
