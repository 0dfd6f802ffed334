// The worker pool against a plain std::thread + mutex + condition-variable queue with the same
// number of threads, on two loads per iteration: 100,000 tiny items (the cost of queueing and
// taking), and 1,000 items of 100 us of work each (how well the workers are kept busy). Run with
// repetitions, pool and queue interleaved, and compare the medians:
//   bench_thread_pool_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving
// On a machine shared with other work, the paired benchmark is the steadier comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// One batch of `items` items through the worker pool, queued and waited for.
void PoolBatch(int items, std::chrono::microseconds busy) {
  using Halv::Threading::ManagedThreadPool;
  auto done = std::make_shared<Completion>(items);
  for (int i = 0; i < items; ++i) {
    ManagedThreadPool::QueueUserWorkItem([done, i, busy](const std::any&) {
      Work(i, busy);
      done->Done();
    });
  }
  done->Wait();
}

PlainQueuePool& ThePlainQueue() {
  static PlainQueuePool pool(kThreads);
  return pool;
}

// The same batch through the plain queue.
void PlainQueueBatch(int items, std::chrono::microseconds busy) {
  auto done = std::make_shared<Completion>(items);
  for (int i = 0; i < items; ++i) {
    ThePlainQueue().Queue([done, i, busy] {
      Work(i, busy);
      done->Done();
    });
  }
  done->Wait();
}

// range(0): items per iteration; range(1): microseconds of work per item.
void BM_ManagedThreadPool(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::chrono::microseconds busy(state.range(1));
  PoolBatch(1, busy);
  for (auto _ : state) PoolBatch(items, busy);
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_PlainQueuePool(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::chrono::microseconds busy(state.range(1));
  for (auto _ : state) PlainQueueBatch(items, busy);
  state.SetItemsProcessed(state.iterations() * items);
}

double Seconds(void (*batch)(int, std::chrono::microseconds), int items,
               std::chrono::microseconds busy) {
  const auto start = std::chrono::steady_clock::now();
  batch(items, busy);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Pairs: each iteration runs one batch on each, in turns pool first and queue first, so that both
// see the same moment of a loaded machine. The counters are medians over the pairs: the times and
// the ratio pool/queue ("pool_per_queue", below 1 is the pool faster) with its quartiles.
void BM_PoolAgainstPlainQueueInPairs(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::chrono::microseconds busy(state.range(1));
  PoolBatch(1, busy);
  PlainQueueBatch(1, busy);
  std::vector<double> pool;
  std::vector<double> queue;
  std::vector<double> ratio;
  for (auto _ : state) {
    const bool poolFirst = pool.size() % 2 == 0;
    const double first = Seconds(poolFirst ? PoolBatch : PlainQueueBatch, items, busy);
    const double second = Seconds(poolFirst ? PlainQueueBatch : PoolBatch, items, busy);
    pool.push_back(poolFirst ? first : second);
    queue.push_back(poolFirst ? second : first);
    ratio.push_back(pool.back() / queue.back());
  }
  std::vector<double> sorted = ratio;
  std::sort(sorted.begin(), sorted.end());
  state.counters["pool_ms"] = Median(pool) * 1e3;
  state.counters["queue_ms"] = Median(queue) * 1e3;
  state.counters["pool_per_queue"] = Median(ratio);
  state.counters["q1"] = sorted[sorted.size() / 4];
  state.counters["q3"] = sorted[sorted.size() * 3 / 4];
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
BENCHMARK(BM_PoolAgainstPlainQueueInPairs)
    ->ArgNames({"items", "us"})
    ->Args({100000, 0})
    ->Iterations(41)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PoolAgainstPlainQueueInPairs)
    ->ArgNames({"items", "us"})
    ->Args({1000, 100})
    ->Iterations(201)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
