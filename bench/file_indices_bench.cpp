// Reading a 100,000-record index against a raw line scan of the same bytes, and the safe
// append of such an index.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "resources/file_indices.h"
#include "resources/index_file_io.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

constexpr int kRecords = 100000;

// Realistic records: a path-like package name, a hash, an MD5, a size, five assets and two
// dependencies.
const std::string& IndexText() {
  static const std::string text = [] {
    Tessary::FileIndices indices;
    for (int i = 0; i < kRecords; ++i) {
      std::string name = "ui/panels/group" + std::to_string(i % 97) + "/panel" + std::to_string(i) + ".x";
      std::string line = name + "\t5f2b9c0e1d7a4b3c" + std::to_string(i) +
                         "\t9E107D9D372BB6826BD81D3542A419D6\t" + std::to_string(1000 + i) + "\t";
      for (int a = 0; a < 5; ++a) {
        if (a) line += ';';
        line += "assets/wendmoor/ui/panel" + std::to_string(i) + "/sprite_" + std::to_string(a) + ".png";
      }
      line += "\tshared/common.x;shared/fonts" + std::to_string(i % 7) + ".x";
      indices.AddLine(line);
    }
    return indices.ToText(true);
  }();
  return text;
}

void BM_ParseIndex(benchmark::State& state) {
  const std::string& text = IndexText();
  for (auto _ : state) {
    Tessary::FileIndices indices;
    indices.Load(text);
    benchmark::DoNotOptimize(indices.FileList().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseIndex)->Unit(benchmark::kMillisecond);

// The peer of the read: read the same file and split it on line feeds.
void BM_RawLineScan(benchmark::State& state) {
  test::TempDir dir;
  const std::string path = (dir.path() / "FileIndex.bytes").string();
  (void)rt::FileSystem::Current().WriteFile(path, IndexText(), false);
  for (auto _ : state) {
    std::string text = rt::FileSystem::Current().ReadFile(path).value();
    std::size_t lines = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
      std::size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      benchmark::DoNotOptimize(line.data());
      ++lines;
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(IndexText().size()));
}
BENCHMARK(BM_RawLineScan)->Unit(benchmark::kMillisecond);

// Reading the file from disk and parsing, as the read task does.
void BM_ReadIndexFile(benchmark::State& state) {
  test::TempDir dir;
  const std::string path = (dir.path() / "FileIndex.bytes").string();
  (void)rt::FileSystem::Current().WriteFile(path, IndexText(), false);
  for (auto _ : state) benchmark::DoNotOptimize(Tessary::ReadFileIndicesFile(path));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(IndexText().size()));
}
BENCHMARK(BM_ReadIndexFile)->Unit(benchmark::kMillisecond);

// Appending 500 records to a 100,000-record index (copy, append, flush, swap), as a content
// update's merge does.
void BM_AppendToIndex(benchmark::State& state) {
  test::TempDir dir;
  const std::string path = (dir.path() / "FileIndex.bytes").string();
  Tessary::FileIndices added;
  for (int i = 0; i < 500; ++i) added.AddLine("new" + std::to_string(i) + ".x\th\tM\t1\ta;b\t");
  for (auto _ : state) {
    state.PauseTiming();
    (void)rt::FileSystem::Current().WriteFile(path, IndexText(), false);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Tessary::AppendFileIndices(path, &added).success);
  }
}
BENCHMARK(BM_AppendToIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
