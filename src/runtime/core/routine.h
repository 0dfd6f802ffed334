#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace rt {

struct YieldedWait;

// What a routine can wait for: `co_yield` one of these (or nullptr, or another Routine, or a
// std::shared_ptr to anything with isDone()). Waits that resume in the routine phase of a frame
// resume at the earliest in the frame after the one they were yielded in.

// Resume in the next frame (also `co_yield nullptr`).
struct WaitFrame {};
// Resume once this many seconds of scaled time have passed.
struct WaitForSeconds {
  float seconds = 0.0f;
};
// Resume once this many seconds of unscaled real time have passed.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
// Resume at the end of the frame, after rendering: the current frame's when yielded before it.
struct WaitForEndOfFrame {};
// Resume after the next fixed step.
struct WaitForFixedUpdate {};
// Resume in the first frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
};
// Resume in the first frame in which the condition no longer holds.
struct WaitWhile {
  std::function<bool()> condition;
};

// Anything an asynchronous operation can be waited on through.
template <class T>
concept Awaitable = requires(const T& operation) {
  { operation.isDone() } -> std::convertible_to<bool>;
};

// The return type of a resumable routine: a C++20 coroutine that `co_yield`s wait values.
// Behaviour::StartCoroutine runs it; its first step runs inside that call. Yielding another
// Routine runs that one in its place and resumes this one as soon as it ends. An exception
// escaping the routine (or one it waits on) is logged and ends the routine.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { Frame, Seconds, Realtime, EndOfFrame, FixedUpdate, Condition, Nested };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { return Wait(WaitKind::Frame); }
    std::suspend_always yield_value(WaitFrame) { return Wait(WaitKind::Frame); }
    std::suspend_always yield_value(WaitForSeconds wait) {
      return Wait(WaitKind::Seconds, wait.seconds);
    }
    std::suspend_always yield_value(WaitForSecondsRealtime wait) {
      return Wait(WaitKind::Realtime, wait.seconds);
    }
    std::suspend_always yield_value(WaitForEndOfFrame) { return Wait(WaitKind::EndOfFrame); }
    std::suspend_always yield_value(WaitForFixedUpdate) { return Wait(WaitKind::FixedUpdate); }
    std::suspend_always yield_value(WaitUntil wait);
    std::suspend_always yield_value(WaitWhile wait);
    std::suspend_always yield_value(Routine nested_routine);
    std::suspend_always yield_value(YieldedWait wait);
    template <Awaitable T>
    std::suspend_always yield_value(std::shared_ptr<T> operation) {
      return yield_value(WaitUntil{
          [operation = std::move(operation)] { return !operation || operation->isDone(); }});
    }

    // What the routine waits for since its last yield, read by the scheduler.
    WaitKind wait_kind = WaitKind::Frame;
    float wait_seconds = 0.0f;
    std::function<bool()> condition;
    Handle nested;
    std::exception_ptr exception;

   private:
    std::suspend_always Wait(WaitKind kind, float seconds = 0.0f) {
      wait_kind = kind;
      wait_seconds = seconds;
      condition = nullptr;
      return {};
    }
  };

  Routine(Routine&& other) noexcept : handle_(other.Release()) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over; this Routine is empty afterwards.
  Handle Release() noexcept {
    Handle handle = handle_;
    handle_ = nullptr;
    return handle;
  }

  // Runs the routine's next step here, in place of the scheduler, so that another routine can
  // drive it one step at a time. False when it has no further step (or this Routine is empty);
  // an exception the step threw is rethrown to the caller.
  bool MoveNext();
  // What the last step yielded, taken out of the routine (a nested routine it yielded moves into
  // the result), for the driving routine to `co_yield` in its place.
  YieldedWait TakeYielded();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void DestroyFrames() noexcept;

  Handle handle_;
};

// One step's wait taken out of a routine driven with MoveNext. Yielding it makes the engine wait
// exactly as it would have for the driven routine.
struct YieldedWait {
  Routine::WaitKind kind = Routine::WaitKind::Frame;
  float seconds = 0.0f;
  std::function<bool()> condition;
  std::optional<Routine> nested;
};

class RoutineState;

// A started routine, as StartCoroutine returns it, for StopCoroutine. Empty when the routine
// could not be started.
class Coroutine {
 public:
  Coroutine() = default;

  // Started, and neither ended nor stopped since.
  bool isRunning() const;

 private:
  friend class Behaviour;
  explicit Coroutine(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  std::weak_ptr<RoutineState> state_;
};

}  // namespace rt
