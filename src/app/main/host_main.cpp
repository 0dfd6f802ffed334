#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/player.h"
#include "runtime/scene_manager.h"

namespace {

void PrintUsage() { std::puts("usage: wendmoor-host [--frames N]"); }

}  // namespace

int main(int argc, char** argv) {
  long frames = 60;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || frames < 0) {
        std::fprintf(stderr, "wendmoor-host: --frames needs a non-negative number\n");
        return 2;
      }
    } else if (arg == "--help") {
      PrintUsage();
      return 0;
    } else {
      PrintUsage();
      return 2;
    }
  }
  rt::Player player;
  rt::SceneManager::AddScene("Empty", [](rt::Scene) {});
  rt::SceneManager::LoadScene("Empty");
  const long ran = player.Run(frames);
  rt::Debug::Log("wendmoor-host: ran " + std::to_string(ran) + " frames");
  return 0;
}
