// Ray casts and box casts over 10,000 box colliders laid out like a city (a 100 x 100 grid of
// buildings of varied heights on a 10-unit pitch): our queries, a brute-force scan of the same
// boxes, and the collision world's own closest-hit queries without our rules (masks, triggers,
// enabled flags, the start-inside rule), in the same run. Reported per query.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "checked_main.h"
#include "city_blocks.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_world.h"

namespace {

constexpr int kGrid = 100;
constexpr int kRays = 10000;
constexpr int kBoxCasts = 1000;
// With kGrid this makes the city 1,000 units wide, the span over which ray and cast origins are
// scattered.
constexpr float kPitch = 10.0f;

// Scene and query set shared by all six benchmarks. The draws come from one generator in a fixed
// sequence (blocks, then rays, then casts), so an extra draw early on changes every query after
// it.
struct City {
  City() {
    bench::BenchRandom next;
    // Stores each box's bounds by value for the brute-force scans. They are a snapshot: a collider
    // moved later would no longer match its entry here.
    bench::BuildCityBlocks(kGrid, kPitch, next,
                           [this](const auto& box) { boxes.push_back(box->bounds()); });
    const float span = kPitch * kGrid;
    for (int i = 0; i < kRays; ++i) {
      // Down-slanted rays from a camera height over the city, as picking casts them.
      const rt::Vector3 origin(span * next(), 60.0f, span * next());
      // The y part is fixed at -1 before normalizing, so the vector can never have zero length.
      // Unit length matters because hit distances are later compared in world units.
      const rt::Vector3 direction =
          rt::Vector3(next() - 0.5f, -1.0f, next() - 0.5f).normalized();
      rays.push_back({origin, direction});
    }
    for (int i = 0; i < kBoxCasts; ++i) {
      const rt::Vector3 origin(span * next(), 1.0f, span * next());
      const rt::Vector3 direction = rt::Vector3(next() - 0.5f, 0.0f, next() - 0.5f).normalized();
      casts.push_back({origin, direction});
    }
    // Runs after the last box is placed and before any query. The benchmarks do not sync again, so
    // colliders added later would need their own call.
    rt::Physics::SyncTransforms();
  }

  // Declared first, so the player exists before the constructor body creates any scene object.
  rt::Player player;
  std::vector<rt::Bounds> boxes;
  std::vector<rt::Ray> rays;
  // A box cast is kept as a ray too: the origin is the centre of the moving box, while its size
  // and reach come from kCastHalf and kCastDistance.
  std::vector<rt::Ray> casts;
};

// Built on the first call, which each benchmark makes before its timed loop. The object is
// deliberately never deleted, so no player or collider is torn down during static destruction.
City& TheCity() {
  static City* city = new City();
  return *city;
}

// Half sizes, so the cast box is a unit cube; centred at height 1 it spans 0.5 to 1.5.
const rt::Vector3 kCastHalf(0.5f, 0.5f, 0.5f);
constexpr float kCastDistance = 5.0f;

// Turns the time of one iteration into time per query: the library multiplies the count by the
// iterations, divides by the elapsed time and inverts. An iteration of 10,000 rays taking 5 ms
// shows as 500 ns.
void PerQuery(benchmark::State& state, int queries) {
  state.counters["per_query"] = benchmark::Counter(
      queries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Entry distance of a ray into an axis-aligned box, or infinity.
float SlabDistance(const rt::Ray& ray, const rt::Bounds& box) {
  // Starting at 0 rather than minus infinity rejects boxes behind the origin, whose exit is
  // negative, and gives 0 for a ray that starts inside a box.
  float enter = 0.0f;
  float exit = std::numeric_limits<float>::infinity();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const rt::Vector3 lo = box.min();
  const rt::Vector3 hi = box.max();
  const float l[3] = {lo.x, lo.y, lo.z};
  const float h[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // A zero direction component divides to infinities. Between the two faces they are of opposite
    // sign and set no limit; outside they share a sign, and the result is infinity, a miss. The
    // level box casts, with y = 0, depend on this.
    float t1 = (l[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    // Going in the negative direction the far face gives the smaller t: from 10 towards a slab
    // 2..4 with d = -1, t1 = 8 and t2 = 6, so they trade places.
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
  }
  return enter <= exit ? enter : std::numeric_limits<float>::infinity();
}

// Reference count for the brute-force check, taken after its timed loop so it adds nothing to the
// measurement.
int CountOurRayHits() {
  int hits = 0;
  rt::RaycastHit hit;
  for (const rt::Ray& ray : TheCity().rays) hits += rt::Physics::Raycast(ray, &hit) ? 1 : 0;
  return hits;
}

void BM_RaycastOurs(benchmark::State& state) {
  City& city = TheCity();
  rt::RaycastHit hit;
  for (auto _ : state) {
    for (const rt::Ray& ray : city.rays) {
      benchmark::DoNotOptimize(rt::Physics::Raycast(ray, &hit));
    }
  }
  PerQuery(state, kRays);
}

void BM_RaycastBruteForce(benchmark::State& state) {
  City& city = TheCity();
  int hits = 0;
  for (auto _ : state) {
    // Reset per iteration so that the value left after the loop is the count of a single pass,
    // which is what CountOurRayHits returns.
    hits = 0;
    for (const rt::Ray& ray : city.rays) {
      float best = std::numeric_limits<float>::infinity();
      for (const rt::Bounds& box : city.boxes) best = std::min(best, SlabDistance(ray, box));
      hits += std::isfinite(best) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  // Compares totals only, not which box each ray met.
  if (hits != CountOurRayHits()) bench::Fail(state, "the scan and our casts disagree");
  PerQuery(state, kRays);
}

// The distance means something only when hit is true; on a miss the fraction stays at 1 and the
// distance reads 1000.
struct BulletRay {
  bool hit;
  float distance;
};

BulletRay BulletRaycast(btCollisionWorld* world, const rt::Ray& ray) {
  // The world tests a segment, so the ray needs an end point. As the direction has unit length,
  // fraction times kLength is the distance: 0.06 gives 60 units.
  constexpr float kLength = 1000.0f;
  const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
  const btVector3 to =
      from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * kLength;
  btCollisionWorld::ClosestRayResultCallback callback(from, to);
  world->rayTest(from, to, callback);
  return {callback.hasHit(), callback.m_closestHitFraction * kLength};
}

// Every ray we hit, the collision world hits no further away. Its convex cast also reports rays
// grazing a box within a few hundredths of a unit (a nearer box or none for ours, exact).
std::string CompareWithBullet(btCollisionWorld* world) {
  int extra = 0;
  for (const rt::Ray& ray : TheCity().rays) {
    rt::RaycastHit hit;
    const bool ours = rt::Physics::Raycast(ray, &hit);
    const BulletRay bare = BulletRaycast(world, ray);
    // Allows 0.05 units of difference: for our hit at 40.00 a bare hit at 40.04 passes and one at
    // 40.06 is an error.
    if (ours && (!bare.hit || bare.distance > hit.distance + 0.05f)) {
      return "a hit the collision world does not see";
    }
    // The order of the test matters: hit.distance is read only when our cast reported a hit and
    // filled it in.
    const bool grazed = bare.hit && (!ours || bare.distance < hit.distance - 0.05f);
    extra += grazed ? 1 : 0;
  }
  // Integer form of the 1 % limit: 100 grazing rays out of 10,000 still pass, 101 do not.
  return extra * 100 > kRays ? "more than 1 % grazing hits" : "";
}

void BM_RaycastBulletBare(benchmark::State& state) {
  City& city = TheCity();
  btCollisionWorld* world = rt::PhysicsWorld::Get().bulletWorld();
  for (auto _ : state) {
    for (const rt::Ray& ray : city.rays) benchmark::DoNotOptimize(BulletRaycast(world, ray));
  }
  if (const std::string error = CompareWithBullet(world); !error.empty()) {
    bench::Fail(state, error);
  }
  PerQuery(state, kRays);
}

void BM_BoxCastOurs(benchmark::State& state) {
  City& city = TheCity();
  rt::RaycastHit hit;
  for (auto _ : state) {
    for (const rt::Ray& cast : city.casts) {
      benchmark::DoNotOptimize(rt::Physics::BoxCast(cast.origin, kCastHalf, cast.direction, &hit,
                                                    rt::Quaternion::identity(), kCastDistance));
    }
  }
  PerQuery(state, kBoxCasts);
}

void BM_BoxCastBruteForce(benchmark::State& state) {
  City& city = TheCity();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const rt::Ray& cast : city.casts) {
      float best = std::numeric_limits<float>::infinity();
      // Taken by value on purpose, as the next step enlarges the box and city.boxes is shared with
      // the ray scan.
      for (rt::Bounds box : city.boxes) {
        // A box swept against a box: a ray against the box grown by the cast's half size.
        box.extents += kCastHalf;
        // SlabDistance would give 0 here and count a hit, so a box the cast already overlaps at
        // its start is left out.
        if (box.Contains(cast.origin)) continue;
        best = std::min(best, SlabDistance(cast, box));
      }
      // The reach is applied only now, to the nearest entry; an infinite best fails the comparison
      // and counts as no hit.
      hits += best <= kCastDistance ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  PerQuery(state, kBoxCasts);
}

void BM_BoxCastBulletBare(benchmark::State& state) {
  City& city = TheCity();
  btCollisionWorld* world = rt::PhysicsWorld::Get().bulletWorld();
  // btBoxShape takes half extents, the same convention as kCastHalf. One shape serves every sweep,
  // so its construction is not timed.
  btBoxShape shape(btVector3(kCastHalf.x, kCastHalf.y, kCastHalf.z));
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const rt::Ray& cast : city.casts) {
      const btVector3 from(cast.origin.x, cast.origin.y, cast.origin.z);
      const btVector3 to =
          from + btVector3(cast.direction.x, cast.direction.y, cast.direction.z) * kCastDistance;
      btCollisionWorld::ClosestConvexResultCallback callback(from, to);
      world->convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), callback);
      hits += callback.hasHit() ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  PerQuery(state, kBoxCasts);
}

BENCHMARK(BM_RaycastOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastBulletBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastBruteForce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxCastOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxCastBulletBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxCastBruteForce)->Unit(benchmark::kMillisecond);

}  // namespace

CHECKED_BENCHMARK_MAIN();
