/*
 * Runs an application folder from the command line: the options become process-wide settings, the
 * services are installed, the scenes are registered, and the player then runs the first scene for
 * the asked number of frames. The settings and services come before the scene because its launcher
 * reads the platform and the update address while it starts up. Exit status 2 marks a usage error,
 * 1 a folder or scene that cannot be used, and 0 a completed run or --help.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/composition.h"
#include "app/launcher.h"
#include "app/loading_view_console.h"
#include "engine/game_const.h"
#include "resources/content_url.h"
#include "runtime/assets/scene_file.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/device/device_info.h"
#include "runtime/io/app_paths.h"
#include "runtime/java/java_threads.h"

namespace {

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: wendmoor-host [--app DIR] [--data DIR] [--platform NAME] [--project DIR]\n"
      "                     [--version-url URL] [--allow-loopback-http] [--deeplink ARGS]\n"
      "                     [--scene NAME] [--fps N] [--frames N] [--screen WxH]\n"
      "Runs the game of an application folder (default: the bundled demo) from its first\n"
      "scene: start-up, content update, indices, packages, then the scripts, for N frames\n"
      "(default 300; -1 runs until the scripts quit).\n"
      "  --data DIR            persistent data folder (default: the user's data folder)\n"
      "  --platform NAME       android (default), ios, windows, editor or other\n"
      "  --project DIR         the project folder develop mode (editor) reads\n"
      "  --version-url URL     the version-check endpoint\n"
      "  --allow-loopback-http lets the content update use http on 127.0.0.1\n"
      "  --deeplink ARGS       deep-link arguments handed to the launcher\n"
      "  --scene NAME          the first scene (default: the first file of <app>/Scenes)\n"
      "  --fps N               target frame rate before the launcher sets its own\n"
      "  --screen WxH          the screen size in pixels (default 1280x720)\n",
      to);
}

// An empty optional leaves the choice to other code: the default data folder, the update address
// already in GameConst, or the first scene by name.
struct Options {
  std::filesystem::path app = WENDMOOR_DEMO_APP_FOLDER;
  std::optional<std::filesystem::path> data;
  rt::RuntimePlatform platform = rt::RuntimePlatform::Android;
  std::optional<std::filesystem::path> project;
  std::optional<std::string> versionUrl;
  bool allowLoopbackHttp = false;
  std::optional<std::string> deeplink;
  std::optional<std::string> scene;
  long frames = 300;
  int fps = 60;
  int screenWidth = 1280;
  int screenHeight = 720;
};

// The whole text must be a number: "12x" stops at the x and "" has no digits, so both give
// nothing. strtol clamps a number too large for long to the largest long, which the callers with
// an upper limit then refuse.
std::optional<long> Number(const char* text, long minimum) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < minimum) return std::nullopt;
  return value;
}

// The match is exact and case-sensitive: "ios" is found, "iOS" is not.
std::optional<rt::RuntimePlatform> PlatformNamed(const std::string& name) {
  static const std::map<std::string, rt::RuntimePlatform> kPlatforms = {
      {"android", rt::RuntimePlatform::Android},
      {"ios", rt::RuntimePlatform::IOS},
      {"windows", rt::RuntimePlatform::WindowsPlayer},
      {"editor", rt::RuntimePlatform::Editor},
      {"other", rt::RuntimePlatform::Other}};
  auto found = kPlatforms.find(name);
  if (found == kPlatforms.end()) return std::nullopt;
  return found->second;
}

// Parses the command line; exits with 2 on a usage error.
Options Parse(int argc, char** argv) {
  Options options;
  // Ends the process, so the code after a failed check may use the optional values that the check
  // has proved present.
  const auto fail = [](const std::string& why) {
    std::fprintf(stderr, "wendmoor-host: %s\n", why.c_str());
    PrintUsage(stderr);
    std::exit(2);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--help") {
      PrintUsage(stdout);
      std::exit(0);
    } else if (arg == "--allow-loopback-http") {
      // Options without a value are tested before has_value; after it, one in last place would be
      // refused.
      options.allowLoopbackHttp = true;
    } else if (!has_value) {
      // An unknown option in last place also ends up here, hence the wording for both cases.
      fail("unknown option or missing value: " + arg);
    } else if (arg == "--app") {
      options.app = argv[++i];
    } else if (arg == "--data") {
      options.data = argv[++i];
    } else if (arg == "--platform") {
      auto platform = PlatformNamed(argv[++i]);
      if (!platform) fail(std::string("unknown platform: ") + argv[i]);
      options.platform = *platform;
    } else if (arg == "--project") {
      options.project = argv[++i];
    } else if (arg == "--version-url") {
      options.versionUrl = argv[++i];
    } else if (arg == "--deeplink") {
      options.deeplink = argv[++i];
    } else if (arg == "--scene") {
      options.scene = argv[++i];
    } else if (arg == "--frames") {
      auto frames = Number(argv[++i], -1);
      if (!frames) fail("--frames needs a number of at least -1");
      options.frames = *frames;
    } else if (arg == "--fps") {
      auto fps = Number(argv[++i], 1);
      if (!fps || *fps > 1000) fail("--fps needs a number from 1 to 1000");
      options.fps = static_cast<int>(*fps);
    } else if (arg == "--screen") {
      const std::string size = argv[++i];
      const std::size_t x = size.find('x');
      // For "1280x720" x is 4, giving "1280" and "720". Without an x, substr takes the whole text
      // as the width and the missing height causes the refusal; "1280x720x2" fails because "720x2"
      // is not a number.
      auto width = Number(size.substr(0, x).c_str(), 1);
      auto height = x == std::string::npos ? std::nullopt : Number(size.substr(x + 1).c_str(), 1);
      if (!width || !height || *width > 16384 || *height > 16384)
        fail("--screen needs WxH, each from 1 to 16384");
      options.screenWidth = static_cast<int>(*width);
      options.screenHeight = static_cast<int>(*height);
    } else {
      fail("unknown option: " + arg);
    }
  }
  return options;
}

// Registers every scene file of <app>/Scenes in name order; the names, or why there are none.
std::vector<std::string> RegisterScenes(const std::filesystem::path& app) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error code a missing folder gives an empty loop instead of an exception, and main
  // then reports that there are no scenes.
  for (const auto& entry : std::filesystem::directory_iterator(app / "Scenes", error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry);
  }
  // Directory order is unspecified; sorting makes the default first scene the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<std::string> names;
  for (const auto& file : files) {
    rt::Result<int> registered = rt::SceneFile::RegisterFile(file);
    // One file that cannot be registered ends the process, even when another scene was asked for.
    if (!registered) {
      std::fprintf(stderr, "wendmoor-host: %s: %s\n", file.c_str(), registered.error().c_str());
      std::exit(1);
    }
    // Login.json is listed as "Login", the form --scene is compared with.
    names.push_back(file.stem().string());
  }
  return names;
}

// Hands the deep link to the launcher once it exists (the Android side calls it by name).
void DeliverDeeplink(const std::string& deeplink) {
  if (auto launcher = rt::Object::FindObjectOfType<Quillory::Launcher>()) {
    launcher->OnDeeplink(deeplink);
    return;
  }
  rt::Debug::LogWarning("wendmoor-host: no launcher to take the deep link");
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  std::error_code error;
  // Resolved before --project changes the working folder, so that a relative --app, like a
  // relative --data below, refers to the folder the program was started in.
  const std::filesystem::path app = std::filesystem::absolute(options.app, error);
  if (error || !std::filesystem::is_directory(app)) {
    std::fprintf(stderr, "wendmoor-host: no application folder at %s\n", options.app.c_str());
    return 1;
  }
  rt::AppPaths::SetCurrent({app, options.data ? std::filesystem::absolute(*options.data)
                                              : rt::AppPaths::DefaultPersistentDataFolder()});
  if (options.project) {
    std::filesystem::current_path(*options.project, error);
    if (error) {
      std::fprintf(stderr, "wendmoor-host: cannot enter the project folder %s\n",
                   options.project->c_str());
      return 1;
    }
  }
  // Starts from the current settings, so that fields without an option keep their values.
  rt::DeviceSettings device = rt::DeviceInfo::Settings();
  device.platform = options.platform;
  device.screen_width = options.screenWidth;
  device.screen_height = options.screenHeight;
  rt::Screen::SetSize(options.screenWidth, options.screenHeight);
  rt::DeviceInfo::SetSettings(device);
  if (options.versionUrl) Quillory::GameConst::SetDynUpdateUrl(*options.versionUrl);
  Tessary::ContentUrl::SetAllowLoopbackHttp(options.allowLoopbackHttp);
  Quillory::InstallManagerFactory();
  Quillory::RegisterHostTypes();
  Quillory::InstallSdkStandIns();
  Quillory::InstallUiServices();

  rt::Player player;
  Quillory::InstallTweenUpdates(player);
  Quillory::InstallAnimatorUpdates(player);
  Quillory::InstallRenderPasses(player);
  player.SetTargetFrameRate(options.fps);
  const std::vector<std::string> scenes = RegisterScenes(app);
  if (scenes.empty()) {
    std::fprintf(stderr, "wendmoor-host: no scene files in %s\n", (app / "Scenes").c_str());
    return 1;
  }
  const std::string first = options.scene.value_or(scenes.front());
  if (std::find(scenes.begin(), scenes.end(), first) == scenes.end()) {
    std::fprintf(stderr, "wendmoor-host: no scene named %s\n", first.c_str());
    return 1;
  }

  // Declared after the player and so destroyed before it, which its destructor needs to remove the
  // frame hook.
  Quillory::LoadingViewConsole progress(player, stdout);
  rt::SceneManager::LoadScene(first);
  long ran = 0;
  // The launcher is looked up among live objects, so one frame runs first to bring the scene up.
  // With --frames 0 the link is not delivered.
  if (options.deeplink && options.frames != 0) {
    ran = player.Run(1);
    DeliverDeeplink(*options.deeplink);
  }
  // With 300 frames and a deep link, 1 has run and 299 are left; without a link all 300 are asked
  // for here. A negative count is passed on as -1, whatever has already run.
  ran += player.Run(options.frames < 0 ? -1 : options.frames - ran);
  rt::Debug::Log("wendmoor-host: ran " + std::to_string(ran) + " frames");
  player.Quit();
  // Waits for the Java threads after Quit, before main returns and static objects are destroyed.
  rt::java::JavaThreads::JoinAll();
  return 0;
}
