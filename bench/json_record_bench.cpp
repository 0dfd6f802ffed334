// Reading a path-configuration-like record through the type registry, beside the same record
// read by hand from the same RapidJSON document (the peer), and writing it back.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "runtime/math/vector3.h"
#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"

namespace {

// Times four paths between one flat record and JSON: filling it through registered properties,
// filling it with a hand-written reader, reading it straight from text, and writing it out.
// MakePath builds the sample record and PathText writes it with the same registry the readers use,
// so both fill benchmarks start from identical input. The benchmark argument, 16 or 1000, is the
// number of points and sets the length of both arrays.
struct Path {
  std::vector<rt::Vector3> points;
  std::vector<float> progress;
  float distance = 0.0f;
  std::string id;
  float speed = 0.0f;
  bool lockX = true;
};

const rt::TypeRegistry& Types() {
  // Built on the first call and never deleted, so the pointer that Reading and Writing put in
  // their options stays valid until the program ends.
  static rt::TypeRegistry* types = [] {
    auto* registry = new rt::TypeRegistry();
    // ReadByHand looks up these same property names as literals, so a name changed here must be
    // changed there too.
    registry->Add<Path>("Bench.Path")
        .Property("points", &Path::points)
        .Property("progress", &Path::progress)
        .Property("distance", &Path::distance)
        .Property("id", &Path::id)
        .Property("speed", &Path::speed)
        .Property("lockX", &Path::lockX);
    return registry;
  }();
  return *types;
}

Path MakePath(int points) {
  Path path;
  for (int i = 0; i < points; ++i) {
    path.points.push_back({i * 0.5f, 1.25f, i * -0.75f});
    // Progress rises evenly from 0 to 1, which needs at least 2 points: with 16, each step is 1/15
    // and index 15 gives 15/15 = 1.
    path.progress.push_back(static_cast<float>(i) / static_cast<float>(points - 1));
  }
  path.distance = 123.5f;
  path.id = "harbour-walk";
  path.speed = 1.5f;
  return path;
}

rt::JsonReadOptions Reading() {
  rt::JsonReadOptions options;
  options.registry = &Types();
  return options;
}

rt::JsonWriteOptions Writing() {
  rt::JsonWriteOptions options;
  options.registry = &Types();
  return options;
}

std::string PathText(int points) { return rt::WriteRecord(MakePath(points), Writing()).value(); }

// GetDouble also accepts a JSON integer, so a whole value written without a fraction still reads.
float Number(const rapidjson::Value& json) { return static_cast<float>(json.GetDouble()); }

// What a reader written for this one record would do: no checks beyond the member look-ups.
Path ReadByHand(const rapidjson::Value& json) {
  Path path;
  // RapidJSON's const operator[] asserts that the member exists, so the document must hold each
  // name used here.
  for (const rapidjson::Value& point : json["points"].GetArray()) {
    path.points.push_back({Number(point["x"]), Number(point["y"]), Number(point["z"])});
  }
  for (const rapidjson::Value& value : json["progress"].GetArray()) {
    path.progress.push_back(Number(value));
  }
  path.distance = Number(json["distance"]);
  path.id = json["id"].GetString();
  path.speed = Number(json["speed"]);
  path.lockX = json["lockX"].GetBool();
  return path;
}

void BM_FillFromDocument(benchmark::State& state) {
  const std::string text = PathText(static_cast<int>(state.range(0)));
  // Parsed once before the loop, so the timing covers filling and destroying the record but no
  // parsing.
  const rapidjson::Document document = rt::ParseJson(text).value();
  for (auto _ : state) {
    rt::Result<Path> path = rt::ReadRecord<Path>(document, Reading());
    benchmark::DoNotOptimize(path);
  }
  // Items are points, which makes the two sizes comparable: 10 iterations at 1000 count as 10,000
  // items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillFromDocument)->Arg(16)->Arg(1000);

void BM_HandReadFromDocument(benchmark::State& state) {
  const std::string text = PathText(static_cast<int>(state.range(0)));
  const rapidjson::Document document = rt::ParseJson(text).value();
  for (auto _ : state) {
    Path path = ReadByHand(document);
    benchmark::DoNotOptimize(path);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandReadFromDocument)->Arg(16)->Arg(1000);

void BM_ReadFromText(benchmark::State& state) {
  const std::string text = PathText(static_cast<int>(state.range(0)));
  // Parsing is inside the loop here, so throughput is given in bytes of text.
  for (auto _ : state) {
    rt::Result<Path> path = rt::ReadRecordFromText<Path>(text, Reading());
    benchmark::DoNotOptimize(path);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadFromText)->Arg(16)->Arg(1000);

void BM_Write(benchmark::State& state) {
  const Path path = MakePath(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rt::Result<std::string> text = rt::WriteRecord(path, Writing());
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Write)->Arg(16)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
