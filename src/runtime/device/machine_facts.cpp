/*
 * Fills a DeviceFacts from Linux sources: text files under /proc and /sys, plus uname,
 * gethostname, sysconf and the locale. ReadMachineFacts() calls the helpers in turn, and a source
 * that is unreadable or does not parse becomes a fallback such as 0 or empty text, not an error.
 * ReadMachineReachability() can also be called alone, to refresh the network state without the
 * rest.
 */
#include "runtime/device/machine_facts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "runtime/io/real_file_system.h"

namespace rt {
namespace {

// The result is a view into `text`, so it must not outlive the caller's buffer.
std::string_view Trim(std::string_view text) {
  const char* space = " \t\r\n";
  std::size_t start = text.find_first_not_of(space);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(space) - start + 1);
}

// The trimmed text of a small system file; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path) {
  RealFileSystem fs;
  auto text = fs.ReadFile(path);
  return text ? std::string(Trim(text.value())) : std::string();
}

// Reads the leading digits and ignores what follows them; text with no number, or one too large
// for long long, gives 0.
long long ParseInteger(std::string_view text) {
  text = Trim(text);
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

// The value after "name:" on the first line that starts with name.
std::string_view FieldValue(std::string_view text, std::string_view name) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    std::size_t colon = line.find(':');
    // The padding before the colon is trimmed but the name must match whole: "cpu MHz\t\t: 2400.5"
    // gives "2400.5" for "cpu MHz", while a line named "cpu MHz max" is passed over.
    if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == name) {
      return Trim(line.substr(colon + 1));
    }
    start = end + 1;
  }
  return {};
}

int ToMb(long long bytes) { return static_cast<int>(bytes / (1024 * 1024)); }

int ProcessorFrequencyMhz() {
  // cpufreq reports kHz, so 3600000 becomes 3600 MHz. Without that file, the current speed in
  // /proc/cpuinfo is used.
  long long khz = ParseInteger(ReadText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
  if (khz > 0) return static_cast<int>(khz / 1000);
  return ParseCpuInfoMhz(ReadText("/proc/cpuinfo"));
}

int GraphicsMemoryMb() {
  RealFileSystem fs;
  auto cards = fs.ListFolder("/sys/class/drm");
  if (!cards) return 0;
  long long best = 0;
  for (const auto& card : cards.value()) {
    std::filesystem::path file =
        std::filesystem::path("/sys/class/drm") / card.name / "device" / "mem_info_vram_total";
    // Takes the largest card, not the sum. Entries without this file, such as connectors, read as
    // 0 and change nothing.
    best = std::max(best, ParseInteger(ReadText(file)));
  }
  return ToMb(best);
}

std::string DeviceModel(const utsname& machine) {
  std::string product = ReadText("/sys/devices/virtual/dmi/id/product_name");
  // Without a DMI product name the model is the hardware name from uname, such as "x86_64".
  return product.empty() ? std::string(machine.machine) : product;
}

std::string HostName() {
  char name[256] = {};
  // The zeroed buffer and the byte held back keep the name terminated whatever gethostname writes.
  if (gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

bool IsMobileDataInterface(std::string_view name) {
  return name.starts_with("wwan") || name.starts_with("rmnet") || name.starts_with("ccmni");
}

}  // namespace

int ParseMemTotalMb(std::string_view meminfo) {
  std::string_view value = FieldValue(meminfo, "MemTotal");
  // The unit is cut off before parsing: "16384000 kB" gives 16384000 / 1024 = 16000.
  return static_cast<int>(ParseInteger(value.substr(0, value.find(' '))) / 1024);
}

int ParseCpuInfoMhz(std::string_view cpuinfo) {
  std::string_view value = FieldValue(cpuinfo, "cpu MHz");
  double mhz = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), mhz);
  return error == std::errc() ? static_cast<int>(std::lround(mhz)) : 0;
}

NetworkReachability ReadMachineReachability() {
  RealFileSystem fs;
  auto interfaces = fs.ListFolder("/sys/class/net");
  if (!interfaces) return NetworkReachability::NotReachable;
  bool carrier = false;
  for (const auto& entry : interfaces.value()) {
    if (entry.name == "lo") continue;
    if (ReadText(std::filesystem::path("/sys/class/net") / entry.name / "operstate") != "up") {
      continue;
    }
    // An interface that is up and not mobile settles the answer at once. A mobile one is only
    // noted, because a later entry may still win: wwan0 and eth0 both up give the local network.
    if (!IsMobileDataInterface(entry.name))
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                 : NetworkReachability::NotReachable;
}

DeviceFacts ReadMachineFacts() {
  DeviceFacts facts;
  utsname machine{};
  if (uname(&machine) == 0) {
    facts.device_model = DeviceModel(machine);
    facts.operating_system = std::string(machine.sysname) + " " + machine.release;
  }
  facts.device_name = HostName();
  facts.engine_version = kEngineVersion;
  facts.processor_frequency_mhz = ProcessorFrequencyMhz();
  long processors = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf returns -1 on failure, which becomes one processor.
  facts.processor_count = processors > 0 ? static_cast<int>(processors) : 1;
  facts.system_memory_mb = ParseMemTotalMb(ReadText("/proc/meminfo"));
  facts.graphics_memory_mb = GraphicsMemoryMb();
  facts.device_type = DeviceType::Desktop;
  facts.reachability = ReadMachineReachability();
  facts.system_language = SystemLanguageFromEnvironment();
  facts.platform = RuntimePlatform::Other;
  return facts;
}

}  // namespace rt
