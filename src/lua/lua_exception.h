#pragma once

#include <stdexcept>

namespace Tessary {

// A Lua error that reaches native code: a chunk that does not load or raises an error while it
// runs. what() is the error with its stack traceback.
class LuaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Tessary
