#pragma once

#include <memory>

#include "runtime/core/event.h"
#include "runtime/core/system_object.h"

namespace Tessary {

// A task's finish event: its listeners (ACTION_SYSOBJECT) receive the task itself.
using TaskEvent = rt::Event<const std::shared_ptr<rt::SystemObject>&>;

}  // namespace Tessary
