// The worker pool against a plain std::thread + mutex + condition-variable queue with the same
// number of threads, on two loads per iteration: 100,000 tiny items (the cost of queueing and
// taking), and 1,000 items of 100 us of work each (how well the workers are kept busy). Run with
// repetitions, pool and queue interleaved, and compare the medians:
//   bench_thread_pool_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving
#include <benchmark/benchmark.h>

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/managed_thread_pool.h"

namespace {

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

// The item's work: nothing but a counter for tiny items, or a busy wait of `busy`.
void Work(int i, std::chrono::microseconds busy) {
  if (busy.count() == 0) {
    g_sink.fetch_add(i, std::memory_order_relaxed);
    return;
  }
  const auto end = std::chrono::steady_clock::now() + busy;
  while (std::chrono::steady_clock::now() < end) {
  }
}

// range(0): items per iteration; range(1): microseconds of work per item.
void BM_ManagedThreadPool(benchmark::State& state) {
  using Halv::Threading::ManagedThreadPool;
  const int items = static_cast<int>(state.range(0));
  const std::chrono::microseconds busy(state.range(1));
  auto warm = std::make_shared<Completion>(1);
  ManagedThreadPool::QueueUserWorkItem([warm](const std::any&) { warm->Done(); });
  warm->Wait();
  for (auto _ : state) {
    auto done = std::make_shared<Completion>(items);
    for (int i = 0; i < items; ++i) {
      ManagedThreadPool::QueueUserWorkItem([done, i, busy](const std::any&) {
        Work(i, busy);
        done->Done();
      });
    }
    done->Wait();
  }
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_PlainQueuePool(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::chrono::microseconds busy(state.range(1));
  static PlainQueuePool pool(kThreads);
  for (auto _ : state) {
    auto done = std::make_shared<Completion>(items);
    for (int i = 0; i < items; ++i) {
      pool.Queue([done, i, busy] {
        Work(i, busy);
        done->Done();
      });
    }
    done->Wait();
  }
  state.SetItemsProcessed(state.iterations() * items);
}

void Loads(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"items", "us"})
      ->Args({100000, 0})
      ->Args({1000, 100})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(0.5);
}
BENCHMARK(BM_ManagedThreadPool)->Apply(Loads);
BENCHMARK(BM_PlainQueuePool)->Apply(Loads);

}  // namespace

BENCHMARK_MAIN();
