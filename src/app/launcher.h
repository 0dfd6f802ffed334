#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/engine_system.h"
#include "resources/loading_view.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/system_object.h"

namespace Quillory {

// Drives start-up from an empty process to the running scripts, on the first scene: builds the
// engine system, clears content left by an earlier application version, initialises the
// application shell, reads the version files, runs the content update with its loading view
// (devices only), loads the file indices, registers the text and script caches over their
// packages, loads those packages and starts the shell. Every step is a callback on the main
// thread; nothing blocks the frame loop. Its scene object lives for the whole process and its
// behaviour runs every resumable task of the host.
class Launcher : public rt::Behaviour {
 public:
  // The built-in application version.
  static constexpr const char* kAppVersion = "7.1.0";

  // The deep-link arguments of the Android side: kept as the scripts' start-up arguments;
  // "apm=true" turns performance monitoring on.
  void OnDeeplink(const std::string& deeplink);
  // Loads the file indices, then registers the caches and loads their packages.
  void ReadyToStartGame();
  // Starts the application shell, which starts the scripts.
  void StartGame();

  const std::shared_ptr<Tessary::EngineSystem>& Engine() const { return m_EngineSystem; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnVersions(const std::shared_ptr<rt::SystemObject>& sender, bool initConfig);
  void OnUpdateFinished(bool success);
  void OnIndices();

  std::shared_ptr<Tessary::EngineSystem> m_EngineSystem;
  std::optional<LoadingView> viewHandler;
};

}  // namespace Quillory
