// Opening a content package and reading 1,000 small text assets from it, against reading the
// same bytes from 1,000 loose files through the same file system. Both run each iteration; the
// reported time is the package's, the counters give both and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/assets/asset_bundle.h"
#include "runtime/assets/package_writer.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/text_asset.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

// Writes the same generated scripts twice, once into a single package and once as loose files,
// then times reading each set back in full. The fixture keeps two parallel lists, asset paths for
// the package and file paths for the loose copies, filled in the same order. Each iteration takes
// three clock readings, so the package and loose spans lie back to back and share the middle one.
constexpr int kAssets = 1000;

struct Fixture {
  test::TempDir dir;
  std::string package;
  std::vector<std::string> asset_paths;
  std::vector<std::filesystem::path> loose_files;

  Fixture() {
    rt::FileSystem& fs = rt::FileSystem::Current();
    rt::PackageWriter writer("bin.x");
    for (int i = 0; i < kAssets; ++i) {
      // Fifty scripts share a folder, giving 20 folders: script 123 becomes
      // bin/module2/script123.bytes.
      const std::string relative =
          "bin/module" + std::to_string(i / 50) + "/script" + std::to_string(i) + ".bytes";
      std::string text = "-- script " + std::to_string(i) + "\nlocal M = {}\n";
      for (int line = 0; line < 6; ++line) {
        text += "function M.f" + std::to_string(line) + "(x) return x * " +
                std::to_string(i + line) + " end\n";
      }
      text += "return M\n";
      asset_paths.push_back("Assets/WendMoor/" + relative);
      writer.AddAsset({asset_paths.back(), rt::AssetType::Text, text, {}});
      const std::filesystem::path loose = dir.path() / "loose" / relative;
      std::filesystem::create_directories(loose.parent_path());
      fs.WriteFile(loose, text, false);
      loose_files.push_back(loose);
    }
    package = (dir.path() / "bin.x").string();
    // Build comes after the loop because the package must hold all the assets added there.
    fs.WriteFile(package, writer.Build().value().bytes, false);
  }
};

void BM_PackageVersusLooseFiles(benchmark::State& state) {
  // Static because the library may call this function several times while it settles on an
  // iteration count; the files are written only once.
  static Fixture fixture;
  rt::FileSystem& fs = rt::FileSystem::Current();
  double package_seconds = 0.0;
  double loose_seconds = 0.0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // Opening the package falls inside its span, so its cost is spread over the 1,000 reads.
    rt::Ref<rt::AssetBundle> bundle = rt::AssetBundle::LoadFromFile(fixture.package);
    for (const std::string& path : fixture.asset_paths) {
      bytes += bundle->LoadAsset<rt::TextAsset>(path)->bytes().size();
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (const std::filesystem::path& file : fixture.loose_files) {
      bytes += fs.ReadFile(file).value().size();
    }
    const auto t2 = std::chrono::steady_clock::now();
    // Releasing happens after the last clock reading, so neither span pays for it.
    bundle->Unload(true);
    rt::Resources::UnloadUnusedAssets();
    package_seconds += std::chrono::duration<double>(t1 - t0).count();
    loose_seconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  // Using the byte total keeps the compiler from treating the reads that feed it as dead.
  benchmark::DoNotOptimize(bytes);
  const double n = static_cast<double>(state.iterations());
  // Mean time for one pass over all the assets, not for one asset: 0.5 s over 100 iterations gives
  // 5000.
  state.counters["package_us"] = package_seconds / n * 1e6;
  state.counters["loose_us"] = loose_seconds / n * 1e6;
  // Below 1 the package is faster: 3 ms against 6 ms gives 0.5.
  state.counters["package_per_loose"] = package_seconds / loose_seconds;
}
BENCHMARK(BM_PackageVersusLooseFiles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
