#pragma once

#include <string>

namespace Halv::Threading {

// Names the calling thread. The full name is kept for CurrentThreadName(); the operating system,
// which allows 15 characters, is given the first 15.
void SetCurrentThreadName(std::string name);

// The calling thread's name as last given to SetCurrentThreadName, or the empty text.
const std::string& CurrentThreadName();

}  // namespace Halv::Threading
