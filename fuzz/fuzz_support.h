#pragma once

// What every harness shares: the libFuzzer entry point's signature and a quiet engine log.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/core/debug_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Call at the top of each harness: keeps the log of refused inputs off the terminal.
inline void Quiet() {
  static const bool silenced = [] {
    rt::Debug::SetConsoleEnabled(false);
    return true;
  }();
  (void)silenced;
}

// Stops the run on a broken property, the way a sanitizer stops it on a fault.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
