// The SDK bridges' hand-over from Java threads to the frames: 15 threads post 1,000,000 results
// in total while the main thread drains once per frame until every result has run. The bridges'
// locked list, drained by swapping it under its lock, against moodycamel's lock-free
// ConcurrentQueue carrying the same closures, dequeued in bulk at each frame.
#include <benchmark/benchmark.h>

#include <concurrentqueue/concurrentqueue.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk_action_list.h"

namespace {

constexpr int kThreads = 15;
constexpr int kTotal = 1000000;
constexpr int kPerThread = kTotal / kThreads;
constexpr int kDelivered = kPerThread * kThreads;

using Action = std::function<void(const std::string&)>;

// Runs `post` on kThreads threads and `frame` on this one until `delivered` reaches the total.
template <class Post, class Frame>
void Run(benchmark::State& state, Post post, Frame frame, const std::int64_t& delivered) {
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back([&post, t] { post(t); });
  std::int64_t frames = 0;
  while (delivered < kDelivered) {
    frame();
    ++frames;
  }
  for (std::thread& thread : threads) thread.join();
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_SdkActionList(benchmark::State& state) {
  for (auto _ : state) {
    SdkActionList list;
    std::int64_t delivered = 0;
    const std::string time = "0.016";
    Run(
        state,
        [&](int) {
          for (int i = 0; i < kPerThread; ++i)
            list.Add([&delivered](const std::string&) { ++delivered; });
        },
        [&] { list.Drain(time, [](const std::exception_ptr&) {}); }, delivered);
  }
  state.SetItemsProcessed(state.iterations() * kDelivered);
}

void BM_ConcurrentQueue(benchmark::State& state) {
  for (auto _ : state) {
    moodycamel::ConcurrentQueue<Action> queue;
    std::int64_t delivered = 0;
    const std::string time = "0.016";
    std::vector<Action> batch(4096);
    Run(
        state,
        [&](int) {
          moodycamel::ProducerToken token(queue);
          for (int i = 0; i < kPerThread; ++i)
            queue.enqueue(token, [&delivered](const std::string&) { ++delivered; });
        },
        [&] {
          // A frame runs what was queued when it began, as the swapped list does.
          std::size_t budget = queue.size_approx();
          std::size_t taken;
          while (budget > 0 &&
                 (taken = queue.try_dequeue_bulk(batch.begin(), std::min(budget, batch.size()))) > 0) {
            budget -= taken;
            for (std::size_t i = 0; i < taken; ++i) {
              try {
                batch[i](time);
              } catch (...) {
              }
              batch[i] = nullptr;
            }
          }
        },
        delivered);
  }
  state.SetItemsProcessed(state.iterations() * kDelivered);
}

BENCHMARK(BM_SdkActionList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConcurrentQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
