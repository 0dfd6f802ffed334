#pragma once

// Helpers shared by the path-search tests: a literal reference search, graph builders and a
// frame pump for the event queue.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/math/mathf.h"
#include "runtime/math/vector3.h"
#include "scene/astar.h"
#include "scene/event_queue.h"
#include "scene/inode.h"
#include "scene/node_set.h"
#include "scene/way_point.h"

namespace pathtest {

using Pathfinding::INode;
using Pathfinding::NodePtr;
using Pathfinding::WayPoint;
using Route = std::optional<std::vector<rt::Vector3>>;

// The search exactly as the procedure is written: a plain open list scanned whole for the
// smallest f (a later node wins only when strictly smaller), linear membership tests, a map of
// records, a closed set. Used as the oracle for the heap-based search.
inline Route ReferenceSearch(INode& start, INode& end, float maxVerticalDist,
                             const Pathfinding::Astar::Heuristic& heuristic) {
  struct Record {
    INode* node;
    float cost = 0.0f;
    const Record* previous = nullptr;
    void SetPrevious(const Record* p) {
      if (p == previous) return;
      previous = p;
      cost = p == nullptr ? 0.0f
                          : p->cost + rt::Vector3::Distance(p->node->Position(), node->Position());
    }
  };
  std::unordered_map<INode*, std::unique_ptr<Record>> nodeToState;
  std::unordered_set<INode*> closed;
  std::vector<INode*> open;

  Record startRecord{&start};
  for (const NodePtr& n : start.NextNodes()) {
    if (n->Passable() && rt::Mathf::Abs(start.Position().y - n->Position().y) <= maxVerticalDist) {
      auto record = std::make_unique<Record>(Record{n.get()});
      record->SetPrevious(&startRecord);
      nodeToState[n.get()] = std::move(record);
      open.push_back(n.get());
    }
  }
  closed.insert(&start);

  for (;;) {
    if (open.empty()) return std::nullopt;
    std::size_t best = 0;
    float bestF = heuristic(*open[0], end) + nodeToState[open[0]]->cost;
    for (std::size_t i = 1; i < open.size(); ++i) {
      float f = heuristic(*open[i], end) + nodeToState[open[i]]->cost;
      if (f < bestF) {
        best = i;
        bestF = f;
      }
    }
    INode* x = open[best];
    const Record& r = *nodeToState[x];
    if (x == &end) {
      std::vector<rt::Vector3> route;
      for (const Record* s = &r; s != nullptr; s = s->previous)
        route.push_back(s->node->Position());
      std::reverse(route.begin(), route.end());
      return route;
    }
    closed.insert(x);
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    for (const NodePtr& np : x->NextNodes()) {
      INode* n = np.get();
      if (!n->Passable() || closed.count(n) != 0) continue;
      if (rt::Mathf::Abs(x->Position().y - n->Position().y) > maxVerticalDist) continue;
      auto it = nodeToState.find(n);
      if (it == nodeToState.end()) {
        auto record = std::make_unique<Record>(Record{n});
        record->SetPrevious(&r);
        it = nodeToState.emplace(n, std::move(record)).first;
      }
      if (std::find(open.begin(), open.end(), n) == open.end()) open.push_back(n);
      if (it->second->cost > r.cost + rt::Vector3::Distance(n->Position(), x->Position())) {
        it->second->SetPrevious(&r);
      }
    }
    if (open.empty()) return std::nullopt;
  }
}

// Routes compared bit for bit, so that NaN coordinates compare too.
inline bool SameRoute(const Route& a, const Route& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->size() == b->size() &&
         std::memcmp(a->data(), b->data(), a->size() * sizeof(rt::Vector3)) == 0;
}

inline std::shared_ptr<WayPoint> Point(float x, float y, float z) {
  return std::make_shared<WayPoint>(rt::Vector3(x, y, z));
}

inline void Link(const std::shared_ptr<WayPoint>& a, const std::shared_ptr<WayPoint>& b) {
  a->AddNeighbour(b);
  b->AddNeighbour(a);
}

// Points of one test graph. Two-way links make reference cycles, so the graph breaks every link
// when it goes, freeing its points.
struct Graph {
  Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;
  ~Graph() {
    for (const auto& p : points) p->SetNextNodes({});
  }

  std::shared_ptr<WayPoint> Add(float x, float y, float z) {
    points.push_back(Point(x, y, z));
    return points.back();
  }
  const std::shared_ptr<WayPoint>& operator[](std::size_t i) const { return points[i]; }
  std::size_t size() const { return points.size(); }

  std::vector<std::shared_ptr<WayPoint>> points;
};

// A side by side grid of two-way linked points with unit spacing in x and z; index x + z * side.
inline void MakeGrid(Graph& graph, int side) {
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) graph.Add(static_cast<float>(x), 0, static_cast<float>(z));
  }
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      const auto i = static_cast<std::size_t>(x + z * side);
      if (x + 1 < side) Link(graph[i], graph[i + 1]);
      if (z + 1 < side) Link(graph[i], graph[i + static_cast<std::size_t>(side)]);
    }
  }
}

// Runs frames of the queue until done() holds; false when that took implausibly long.
inline bool PumpUntil(Pathfinding::EventQueue& queue, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    queue.Run();
  }
  return true;
}

// Waits until every holder of the watched object has let it go; false when that took
// implausibly long. A token captured by a search's callbacks is let go once its thread is done.
inline bool WaitUntilExpired(const std::weak_ptr<void>& watched) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!watched.expired()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Blocks the search thread in its estimate until released; the initialisation on the calling
// thread passes freely.
class Gate {
 public:
  float Wait(std::thread::id caller) {
    if (std::this_thread::get_id() == caller) return 0.0f;
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
    return 0.0f;
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// An estimate of 0 that holds every search thread at the gate until it opens.
inline Pathfinding::Astar::Heuristic GatedHeuristic(const std::shared_ptr<Gate>& gate) {
  return [gate, caller = std::this_thread::get_id()](const INode&, const INode&) {
    return gate->Wait(caller);
  };
}

// Tells when the callbacks that captured it have been destroyed.
struct Sentinel {
  explicit Sentinel(std::promise<void>& gone) : gone(gone) {}
  ~Sentinel() { gone.set_value(); }
  std::promise<void>& gone;
};

}  // namespace pathtest
