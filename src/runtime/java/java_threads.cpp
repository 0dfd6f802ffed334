#include "runtime/java/java_threads.h"

#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/core/debug_log.h"

namespace rt::java {
namespace {

struct Threads {
  std::mutex mutex;
  std::vector<std::thread> running;
};

// Never destroyed: threads still running at exit must find it.
Threads& State() {
  static Threads* threads = new Threads();
  return *threads;
}

thread_local bool t_java_thread = false;

}  // namespace

void JavaThreads::Start(std::string name, std::function<void()> body) {
  std::thread thread([name = std::move(name), body = std::move(body)] {
    t_java_thread = true;
    try {
      body();
    } catch (const std::exception& e) {
      Debug::LogError("Exception in thread \"" + name + "\" " + e.what());
    } catch (...) {
      Debug::LogError("Exception in thread \"" + name + "\"");
    }
  });
  std::lock_guard lock(State().mutex);
  State().running.push_back(std::move(thread));
}

void JavaThreads::JoinAll() {
  while (true) {
    std::vector<std::thread> running;
    {
      std::lock_guard lock(State().mutex);
      running.swap(State().running);
    }
    if (running.empty()) return;
    for (std::thread& thread : running) thread.join();
  }
}

bool JavaThreads::OnJavaThread() { return t_java_thread; }

}  // namespace rt::java
