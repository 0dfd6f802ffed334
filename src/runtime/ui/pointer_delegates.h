#pragma once

#include <functional>
#include <memory>

#include "runtime/ui/event_data.h"

// The callback shapes of the pointer behaviours: the scripts hand in Lua functions of these.
using ACTION_POINTER_EVENTDATA = std::function<void(const std::shared_ptr<rt::PointerEventData>&)>;
using PointerEventDelegate = ACTION_POINTER_EVENTDATA;
using VoidDelegate = std::function<void()>;
