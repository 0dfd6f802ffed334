#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/date_time_text.h"
#include "runtime/core/object.h"

namespace Bridge {

// The scripts' compact access to device and network facts, dates, object tests, application
// control, the configuration switches and parameters, the device id and the start-up arguments.
// Main thread only.
class Core {
 public:
  // Empty until the application delivers a deep link, then its whole argument text.
  static const std::string& StartupArgs();
  static void SetStartupArgs(std::string value);

  // 0 when the network is not reachable, 1 through a local-area network, 2 through the
  // carrier's data network.
  static int GetNetworkReachability();
  static std::string DeviceModel();
  // The operating system's name and version.
  static std::string SystemVersion();

  // The local time now, "yyyy-MM-dd_HH-mm-ss".
  static std::string GetDateString();
  // The date and time of the text, read with the invariant culture's rules (see
  // Tessary::ParseInvariantDateTime); the smallest date and time when it does not parse.
  static Tessary::LocalDateTime GetDate(std::string_view dateStr);

  // True when the processor runs at 2000 MHz or less, or the system memory is below 3072 MB,
  // or the graphics memory below 2048 MB.
  static bool IsLowLevelDevice();
  // 80, always.
  static int DeviceLevel();

  // True when the object is missing or destroyed.
  static bool IsNull(const rt::Ref<rt::Object>& obj);
  // Whether the live object is a UI image, respectively a UI raw image (or a subclass of one),
  // as the tests set with SetImageTests say; false before they are set.
  static bool IsImage(const rt::Ref<rt::Object>& obj);
  static bool IsRawImage(const rt::Ref<rt::Object>& obj);
  // Set once at start by the layer that owns the UI types.
  using ObjectTest = std::function<bool(const rt::Object&)>;
  static void SetImageTests(ObjectTest isImage, ObjectTest isRawImage);

  // Unloads unused assets, then collects garbage: runs what SetCollector was given.
  static void GC();
  // Set once at start by the layers that own the assets and the interpreter.
  static void SetCollector(std::function<void()> collect);

  // Quits the running player after its current frame.
  static void QuitApplication();
  // Destroys a live object once `delay` seconds of scaled time have passed (at the end of the
  // current frame for 0 or less); a missing object is ignored.
  static void Destroy(const rt::Ref<rt::Object>& obj, float delay);
  // Sets the target frame rate to 60, whatever the argument.
  static void SetTargetFrameRate(bool highSpeed);
  // The name of the layer with that number; empty for an unnamed one.
  static std::string LayerToName(int nLayer);
  static void SetTimeScale(float fScale);

  // The configuration parameter, or the empty text.
  static std::string GetConfigParam(std::string_view key);
  // The configuration switch, false when absent.
  static bool IsOpen(std::string_view key);
  // Not IsOpen: an absent switch counts as disabled.
  static bool IsDisable(std::string_view key);

  // The device's unique identifier; the arguments are ignored.
  static std::string GetUDID(std::string_view defval);
  static std::string GetUDIDV2(std::string_view defval);
  static std::string GetUDIDV3(std::string_view defval);
  static std::string PeekUDID(std::string_view keyName);

  Core() = delete;
};

}  // namespace Bridge
