#include "engine/semaphore.h"

#include <thread>

#include "engine/exceptions.h"

namespace Halv::Threading {
namespace {

// How often a taker that finds no unit gives up its processor and looks again before it sleeps:
// a unit that arrives within those few microseconds is taken without a sleep and a wake-up.
constexpr int kLooksBeforeSleeping = 16;

constexpr std::uint64_t kUnit = 1;
constexpr std::uint64_t kLooker = std::uint64_t{1} << 32;

std::uint64_t Units(std::uint64_t state) { return state & 0xFFFFFFFFu; }
std::uint64_t Lookers(std::uint64_t state) { return state >> 32; }

}  // namespace

Semaphore::Semaphore(int count) : _state(static_cast<std::uint64_t>(count < 0 ? 0 : count)) {
  if (count < 0)
    throw Tessary::ArgumentException("Semaphore must have a count of at least 0.", "count");
}

bool Semaphore::TryTake(bool looker) {
  const std::uint64_t take = kUnit + (looker ? kLooker : 0);
  std::uint64_t state = _state.load(std::memory_order_seq_cst);
  while (Units(state) > 0) {
    if (_state.compare_exchange_weak(state, state - take, std::memory_order_seq_cst)) return true;
  }
  return false;
}

bool Semaphore::StopLooking() {
  std::uint64_t state = _state.load(std::memory_order_seq_cst);
  while (Units(state) == 0) {
    if (_state.compare_exchange_weak(state, state - kLooker, std::memory_order_seq_cst))
      return true;
  }
  return false;
}

// A sleeper counts itself and looks once more under the monitor before it waits; an AddOne
// adds its unit before it reads the sleepers, so one of the two always sees the other.
void Semaphore::WaitOne() {
  _state.fetch_add(kLooker, std::memory_order_seq_cst);
  for (int look = 0;; ++look) {
    if (TryTake(true)) return;
    if (look < kLooksBeforeSleeping) {
      std::this_thread::yield();
    } else if (StopLooking()) {
      break;
    }
  }
  std::unique_lock lock(monitor_);
  sleepers_.fetch_add(1, std::memory_order_seq_cst);
  waiters_.wait(lock, [this] { return TryTake(false); });
  sleepers_.fetch_sub(1, std::memory_order_relaxed);
}

// Wakes a sleeper only for a unit beyond what the lookers will take. The monitor is taken
// before the wake-up, so a sleeper between its last look and its wait is not missed.
void Semaphore::AddOne() {
  const std::uint64_t state = _state.fetch_add(kUnit, std::memory_order_seq_cst) + kUnit;
  if (Units(state) <= Lookers(state) || sleepers_.load(std::memory_order_seq_cst) == 0) return;
  { std::lock_guard lock(monitor_); }
  waiters_.notify_one();
}

}  // namespace Halv::Threading
