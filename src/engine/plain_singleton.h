#pragma once

#include <atomic>
#include <mutex>
#include <vector>

// Gives a plain class T (with a public default constructor) one shared instance, made on first
// use: `class ConfigManager : public PlainSingleton<ConfigManager>`. Each T has its own instance
// and its own lock.
//
// Instances are never deleted. Instance() hands out references without locking, so a thread may
// still use an instance that Destroy() has just forgotten; forgotten instances are therefore kept
// alive, and the memory returns to the system when the process ends. Destroy() is rare (a
// restart), so what is kept stays small.
template <typename T>
class PlainSingleton {
 public:
  // The instance, made with T's default constructor when there is none. Safe from any thread:
  // the constructor runs once however many threads ask at once. When it throws, the exception
  // reaches the caller and nothing is stored, so the next call tries again.
  static T& Instance() {
    T* current = instance.load(std::memory_order_acquire);
    if (current != nullptr) return *current;
    std::lock_guard lock(lockObj);
    current = instance.load(std::memory_order_relaxed);
    if (current == nullptr) {
      current = new T();
      instance.store(current, std::memory_order_release);
    }
    return *current;
  }

  // Forgets the instance: the next Instance() makes a new one. The old object is not otherwise
  // touched and stays valid for whoever holds it.
  virtual void Destroy() {
    std::lock_guard lock(lockObj);
    T* current = instance.exchange(nullptr, std::memory_order_acq_rel);
    if (current != nullptr) Forgotten().push_back(current);
  }

  PlainSingleton(const PlainSingleton&) = delete;
  PlainSingleton& operator=(const PlainSingleton&) = delete;

 protected:
  PlainSingleton() = default;
  virtual ~PlainSingleton() = default;

 private:
  // Guarded by lockObj; never destroyed, so forgotten instances stay reachable to the end.
  static std::vector<T*>& Forgotten() {
    static auto* forgotten = new std::vector<T*>();
    return *forgotten;
  }

  static inline std::atomic<T*> instance{nullptr};
  static inline std::mutex lockObj;
};
