// The worker pool against a plain std::thread + mutex + condition-variable queue with the same
// number of threads, each running 100,000 tiny items per iteration.
#include <benchmark/benchmark.h>

#include <any>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/managed_thread_pool.h"

namespace {

constexpr int kItems = 100000;
constexpr int kThreads = 15;

// Counts items down and wakes the waiting benchmark when the last one is done.
class Completion {
 public:
  explicit Completion(int items) : left_(items) {}

  void Done() {
    if (left_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_one();
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_; });
  }

 private:
  std::atomic<int> left_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool finished_ = false;
};

// The peer: one queue, one lock, one condition variable.
class PlainQueuePool {
 public:
  explicit PlainQueuePool(int threads) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Run(); });
  }

  ~PlainQueuePool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
  }

  void Queue(std::function<void()> item) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(item));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    while (true) {
      std::function<void()> item;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        item = std::move(queue_.front());
        queue_.pop_front();
      }
      item();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

std::atomic<long> g_sink{0};

void BM_ManagedThreadPool(benchmark::State& state) {
  using Halv::Threading::ManagedThreadPool;
  auto warm = std::make_shared<Completion>(1);
  ManagedThreadPool::QueueUserWorkItem([warm](const std::any&) { warm->Done(); });
  warm->Wait();
  for (auto _ : state) {
    auto done = std::make_shared<Completion>(kItems);
    for (int i = 0; i < kItems; ++i) {
      ManagedThreadPool::QueueUserWorkItem([done, i](const std::any&) {
        g_sink.fetch_add(i, std::memory_order_relaxed);
        done->Done();
      });
    }
    done->Wait();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ManagedThreadPool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainQueuePool(benchmark::State& state) {
  PlainQueuePool pool(kThreads);
  for (auto _ : state) {
    auto done = std::make_shared<Completion>(kItems);
    for (int i = 0; i < kItems; ++i) {
      pool.Queue([done, i] {
        g_sink.fetch_add(i, std::memory_order_relaxed);
        done->Done();
      });
    }
    done->Wait();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_PlainQueuePool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
