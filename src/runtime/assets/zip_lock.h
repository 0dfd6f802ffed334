#pragma once

#include <mutex>

namespace rt {

// Held around all work on zip archives. libzip converts each entry's time through the C
// library's local-time functions, whose shared time-zone state the C library locks in a way the
// thread checker cannot see; holding this lock keeps archives handled on several threads
// visibly ordered.
std::unique_lock<std::mutex> LockZipWork();

}  // namespace rt
