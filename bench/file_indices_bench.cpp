// File indices: reading a 100,000-record index against a raw line scan of the same bytes; the
// start-up index load (the shipped and a local index of 100,000 records each) with its peak
// memory; merging 500 records into such an index, compacting and, beside it, appending as the
// index was once written; and the local index and the start-up after 100 updates of 500
// records in both forms. Peak memory is measured in a child process (this program again) as
// the growth of its peak resident size over a child that only sets up.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "../tests/resources/update_environment.h"
#include "resources/file_indices.h"
#include "resources/index_file_io.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/file_system.h"
#include "runtime/io/safe_write.h"
#include "temp_dir.h"

extern char** environ;

namespace {

constexpr int kRecords = 100000;
constexpr int kUpdates = 100;
constexpr int kRecordsPerUpdate = 500;
constexpr const char* kChildLoad = "WENDMOOR_BENCH_INDEX_LOAD";  // "idle" or "<shipped>\t<local>"
constexpr const char* kChildPeak = "WENDMOOR_BENCH_INDEX_PEAK";  // file the child's peak goes to

// A realistic record: a path-like package name, a hash, an MD5, a size, five assets and two
// dependencies. `revision` changes the hash, as an update does.
std::string RecordLine(int i, int revision) {
  std::string line = "ui/panels/group" + std::to_string(i % 97) + "/panel" + std::to_string(i) +
                     ".x\t5f2b9c0e1d7a4b3c" + std::to_string(i) + "r" + std::to_string(revision) +
                     "\t9E107D9D372BB6826BD81D3542A419D6\t" + std::to_string(1000 + i) + "\t";
  for (int a = 0; a < 5; ++a) {
    if (a) line += ';';
    line += "assets/wendmoor/ui/panel" + std::to_string(i) + "/sprite_" + std::to_string(a) + ".png";
  }
  line += "\tshared/common.x;shared/fonts" + std::to_string(i % 7) + ".x";
  return line;
}

std::string IndexOf(int revision) {
  std::string text = "\xEF\xBB\xBF";
  for (int i = 0; i < kRecords; ++i) text += RecordLine(i, revision) + "\n";
  return text;
}

const std::string& IndexText() {
  static const std::string text = IndexOf(0);
  return text;
}

// Files that outlive single benchmarks.
test::TempDir& Scratch() {
  static test::TempDir dir;
  return dir;
}

std::string WriteScratch(const std::string& name, const std::string& text) {
  const std::string path = (Scratch().path() / name).string();
  if (!rt::FileSystem::Current().Exists(path)) {
    (void)rt::FileSystem::Current().WriteFile(path, text, false);
  }
  return path;
}

std::uint64_t FileSize(const std::string& path) { return std::filesystem::file_size(path); }

// ---- The start-up road over chosen index files ----

test::UpdateEnvironment& Environment() {
  static test::UpdateEnvironment* environment = [] {
    rt::Debug::SetConsoleEnabled(false);
    auto* made = new test::UpdateEnvironment();
    made->SetUp();
    return made;
  }();
  return *environment;
}

void Link(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::filesystem::create_directories(link.parent_path());
  std::filesystem::remove(link);
  std::filesystem::create_symlink(target, link);
}

// Points the shipped and the local index of the environment at the files; the local content
// version is valid.
void UseIndices(const std::string& shipped, const std::string& local) {
  Environment();
  using test::EngineEnvironment;
  Link(shipped, EngineEnvironment::StreamingFolder() / "Version/FileIndex.bytes");
  std::filesystem::create_directories(EngineEnvironment::StreamingFolder() / "Version");
  std::ofstream(EngineEnvironment::StreamingFolder() / "Version/Version.bytes") << "7.1.0\n";
  Link(local, EngineEnvironment::DataFolder() / "Version/FileIndex.bytes");
  std::ofstream(EngineEnvironment::DataFolder() / "Version/Version.bytes") << "7.1.5\n";
}

std::shared_ptr<Tessary::ResBundleIndices> LoadIndices() { return test::PlayStartUp("").indices; }

// One timed start-up load over the files; the live indices of the load before are let go
// beforehand, untimed, as a real start has none.
std::shared_ptr<Tessary::ResBundleIndices> TimedLoad(benchmark::State& state,
                                                     const std::string& shipped,
                                                     const std::string& local) {
  state.PauseTiming();
  const std::string empty = WriteScratch("empty.bytes", "");
  UseIndices(empty, empty);
  (void)LoadIndices();
  UseIndices(shipped, local);
  state.ResumeTiming();
  return LoadIndices();
}

// The peak resident size of this process (since its program started), in bytes.
double PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
  }
  return 0;
}

// Peak resident growth, in bytes, of a child that loads the indices over one that only sets up.
// The child reports its own peak: one taken by the parent would count the memory the child
// had before its program started.
double PeakLoadBytes(const std::string& shipped, const std::string& local) {
  const std::string out = (Scratch().path() / "peak.txt").string();
  const auto peakOf = [&out](const std::string& what) {
    const std::string load = std::string(kChildLoad) + "=" + what;
    const std::string peak = std::string(kChildPeak) + "=" + out;
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(const_cast<char*>(load.c_str()));
    envp.push_back(const_cast<char*>(peak.c_str()));
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    double bytes = 0;
    std::ifstream(out) >> bytes;
    return bytes;
  };
  return peakOf(shipped + "\t" + local) - peakOf("idle");
}

int LoadInChild(const std::string& what) {
  if (what == "idle") {
    UseIndices(WriteScratch("empty.bytes", ""), WriteScratch("empty.bytes", ""));
  } else {
    const std::size_t tab = what.find('\t');
    UseIndices(what.substr(0, tab), what.substr(tab + 1));
  }
  const bool loaded = LoadIndices() != nullptr;
  std::ofstream(std::getenv(kChildPeak)) << PeakResidentBytes();
  Environment().TearDown();
  return loaded ? 0 : 1;
}

// ---- Parsing ----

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
  const std::string path = WriteScratch("shipped.bytes", IndexText());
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
  const std::string path = WriteScratch("shipped.bytes", IndexText());
  for (auto _ : state) benchmark::DoNotOptimize(Tessary::ReadFileIndicesFile(path));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(IndexText().size()));
}
BENCHMARK(BM_ReadIndexFile)->Unit(benchmark::kMillisecond);

// ---- Start-up ----

// The live indices from the shipped and a local index of 100,000 records each (every record
// updated), as start-up builds them: wall time, and the peak memory against the files' size.
void BM_StartUpIndexLoad(benchmark::State& state) {
  const std::string shipped = WriteScratch("shipped.bytes", IndexText());
  const std::string local = WriteScratch("local.bytes", IndexOf(1));
  for (auto _ : state) benchmark::DoNotOptimize(TimedLoad(state, shipped, local));
  const double files = static_cast<double>(FileSize(shipped) + FileSize(local));
  const double peak = PeakLoadBytes(shipped, local);
  state.counters["files_MB"] = files / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_file_byte"] = peak / files;
}
BENCHMARK(BM_StartUpIndexLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// One 100,000-record index alone, as the local index of a content set shipped with none.
void BM_StartUpOneIndexLoad(benchmark::State& state) {
  const std::string shipped = WriteScratch("empty.bytes", "");
  const std::string local = WriteScratch("local.bytes", IndexOf(1));
  for (auto _ : state) benchmark::DoNotOptimize(TimedLoad(state, shipped, local));
  const double file = static_cast<double>(FileSize(local));
  const double peak = PeakLoadBytes(shipped, local);
  state.counters["file_MB"] = file / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_file_byte"] = peak / file;
}
BENCHMARK(BM_StartUpOneIndexLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- Writing ----

Tessary::FileIndices Update(std::mt19937& random, int revision) {
  Tessary::FileIndices update;
  std::uniform_int_distribution<int> anyRecord(0, kRecords - 1);
  for (int i = 0; i < kRecordsPerUpdate; ++i) update.AddLine(RecordLine(anyRecord(random), revision));
  return update;
}

// Merging 500 records into a 100,000-record index (read, compact, write, flush, swap), as a
// content update's merge does; argument 0 appends instead, as the index was once written.
void BM_MergeIntoIndex(benchmark::State& state) {
  const bool appending = state.range(0) == 0;
  test::TempDir dir;
  const std::string path = (dir.path() / "FileIndex.bytes").string();
  std::mt19937 random(5);
  const Tessary::FileIndices added = Update(random, 1);
  for (auto _ : state) {
    state.PauseTiming();
    (void)rt::FileSystem::Current().WriteFile(path, IndexText(), false);
    state.ResumeTiming();
    if (appending) {
      benchmark::DoNotOptimize(rt::SafeAppendFile(path, added.ToText(false)).ok());
    } else {
      benchmark::DoNotOptimize(Tessary::MergeIntoFileIndices(path, &added).success);
    }
  }
  state.SetLabel(appending ? "appending" : "compacting");
}
BENCHMARK(BM_MergeIntoIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The local index after 100 updates of 500 records each (names drawn from the shipped index's
// 100,000), in the appending form (argument 0: every update's records are kept in the updated
// file, and each merge appends all of them) and the compacting one (1); timed: the start-up
// index load over it.
std::string LocalAfterUpdates(bool appending) {
  const std::string local =
      (Scratch().path() / (appending ? "after-appending.bytes" : "after-compacting.bytes")).string();
  if (rt::FileSystem::Current().Exists(local)) return local;
  const std::string updated = (Scratch().path() / "updated.bytes").string();
  std::filesystem::remove(updated);
  std::mt19937 random(11);
  std::string updatedText;
  std::ofstream appended;
  if (appending) appended.open(local, std::ios::binary | std::ios::trunc);
  for (int k = 1; k <= kUpdates; ++k) {
    const Tessary::FileIndices update = Update(random, k);
    if (appending) {
      updatedText += update.ToText(updatedText.empty());
      Tessary::FileIndices records;
      records.Load(updatedText);
      appended << records.ToText(k == 1);
    } else {
      (void)Tessary::MergeIntoFileIndices(updated, &update);
      (void)Tessary::MergeIntoFileIndices(local, Tessary::ReadFileIndicesFile(updated).get());
    }
  }
  return local;
}

void BM_StartUpAfterUpdates(benchmark::State& state) {
  const bool appending = state.range(0) == 0;
  const std::string shipped = WriteScratch("shipped.bytes", IndexText());
  const std::string local = LocalAfterUpdates(appending);
  std::size_t records = 0;
  for (auto _ : state) {
    auto indices = TimedLoad(state, shipped, local);
    records = indices ? static_cast<std::size_t>(indices->BundleCount()) : 0;
    benchmark::DoNotOptimize(indices);
  }
  const auto lines = Tessary::ReadFileIndicesFile(local);
  state.counters["local_MB"] = static_cast<double>(FileSize(local)) / 1e6;
  state.counters["local_records"] = lines ? static_cast<double>(lines->FileList().size()) : 0;
  state.counters["live_packages"] = static_cast<double>(records);
  state.counters["peak_MB"] = PeakLoadBytes(shipped, local) / 1e6;
  state.SetLabel(appending ? "appending" : "compacting");
}
BENCHMARK(BM_StartUpAfterUpdates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (const char* what = std::getenv(kChildLoad)) return LoadInChild(what);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Environment().TearDown();
  return 0;
}
