/*
 * Gives the system a shortened copy of the thread's name and keeps the full one per thread.
 */
#include "engine/thread_name.h"

#include <pthread.h>

#include <utility>

namespace Halv::Threading {
namespace {

constexpr std::size_t kSystemNameLimit = 15;

std::string& Name() {
  thread_local std::string name;
  return name;
}

}  // namespace

void SetCurrentThreadName(std::string name) {
  // On Linux a longer name is refused with an error, not shortened, so it is cut first.
  pthread_setname_np(pthread_self(), name.substr(0, kSystemNameLimit).c_str());
  Name() = std::move(name);
}

const std::string& CurrentThreadName() { return Name(); }

}  // namespace Halv::Threading
