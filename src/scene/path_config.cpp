/*
 * Turns JSON text into path configurations and refuses those that could not drive a walk. Both
 * Deserialize functions go through Read, which registers the types, parses the record, runs the
 * Check overload for its type and returns either a shared configuration or null with a logged
 * reason. Speed is not judged here; NpcPathMove tests it when a walk starts.
 */
#include "scene/path_config.h"

#include <charconv>
#include <cstddef>
#include <mutex>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/core/status.h"
#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"

namespace Quillory {

namespace {

// The last point's progress must reach the end of the path, give or take rounding.
constexpr float kLastProgress = 0.999f;

// Gives the shortest text that reads back as the same float, so messages show 0.1 rather than
// 0.100000. The 32 characters hold any float in this form.
std::string Text(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string At(const char* field, std::size_t index) {
  return std::string(field) + "[" + std::to_string(index) + "]";
}

// NaN fails both comparisons and so ends up in the error as well.
rt::Status CheckFraction(const std::string& field, float value) {
  if (value >= 0.0f && value <= 1.0f) return rt::Status::Ok();
  return rt::Status::Error(field + ": " + Text(value) + " is outside 0..1");
}

// What the spline made from the configuration needs.
rt::Status Check(const BasicPathConfig& config) {
  const std::vector<rt::Vector3>& points = config.WayPoints;
  const std::vector<float>& progress = config.WayPointProgress;
  if (points.size() < 2) {
    return rt::Status::Error("WayPoints: a path needs at least 2 points, found " +
                             std::to_string(points.size()));
  }
  // Surplus progress values are allowed, but the loop below holds them to the same range and order
  // as the others.
  if (progress.size() < points.size()) {
    return rt::Status::Error("WayPointProgress: " + std::to_string(progress.size()) +
                             " values for " + std::to_string(points.size()) + " points");
  }
  for (std::size_t i = 0; i < progress.size(); ++i) {
    rt::Status status = CheckFraction(At("WayPointProgress", i), progress[i]);
    if (!status) return status;
    // Equal neighbours are refused too: 0, 0.5, 0.5 fails at index 2, since two points at one
    // fraction would leave a segment of zero width.
    if (i > 0 && !(progress[i] > progress[i - 1])) {
      return rt::Status::Error(At("WayPointProgress", i) + ": " + Text(progress[i]) +
                               " is not above the value before it, " + Text(progress[i - 1]));
    }
  }
  // Indexed by the number of points, not of progress values. With 3 points and the values 0, 0.5,
  // 0.9995, 1, the one tested is 0.9995, which passes.
  const std::size_t last = points.size() - 1;
  if (progress[last] < kLastProgress) {
    return rt::Status::Error(At("WayPointProgress", last) + ": the last point lies at " +
                             Text(progress[last]) + ", before the end of the path");
  }
  // Zero is accepted; NpcPathMove then finishes such a path in its first step.
  if (config.TotalDistance < 0.0f) {
    return rt::Status::Error("TotalDistance: " + Text(config.TotalDistance) + " is negative");
  }
  return rt::Status::Ok();
}

rt::Status Check(const CrowPathConfig& config) {
  // The cast selects the overload for the base class; without it this function would call itself
  // without end.
  rt::Status status = Check(static_cast<const BasicPathConfig&>(config));
  if (!status) return status;
  status = CheckFraction("Takeoff", config.Takeoff);
  if (!status) return status;
  return CheckFraction("Landing", config.Landing);
}

// Shared by both configuration types. Config decides at compile time which record is parsed and
// which Check runs; reader is just the prefix of the log message.
template <class Config>
std::shared_ptr<Config> Read(std::string_view content, const char* reader) {
  // Comes before the parse because the record is read through the registered properties. Repeated
  // calls cost little, as the registration runs once.
  RegisterPathTypes();
  rt::Result<Config> read = rt::ReadRecordFromText<Config>(content);
  const rt::Status status = read ? Check(read.value()) : read.status();
  if (!status) {
    rt::Debug::LogError(std::string(reader) + ": " + status.message());
    return nullptr;
  }
  return std::make_shared<Config>(std::move(read).value());
}

}  // namespace

std::shared_ptr<BasicPathConfig> BasicPathConfig::Deserialize(std::string_view content) {
  return Read<BasicPathConfig>(content, "BasicPathConfig.Deserialize");
}

std::shared_ptr<CrowPathConfig> CrowPathConfig::Deserialize(std::string_view content) {
  return Read<CrowPathConfig>(content, "CrowPathConfig.Deserialize");
}

// Concurrent callers wait in call_once until the first has finished, so each returns with the
// types registered.
void RegisterPathTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    using FlyType = CrowPathConfig::FlyType;
    rt::TypeRegistry::RegisterEnum<FlyType>("Quillory.CrowPathConfig.FlyType")
        .Value("LongDistance", FlyType::LongDistance)
        .Value("ShortDistance", FlyType::ShortDistance)
        .Value("BigJump", FlyType::BigJump)
        .Value("LittleJump", FlyType::LittleJump)
        .Value("TerrifiedFly", FlyType::TerrifiedFly);
    // The property strings are the JSON keys. If one is changed, existing texts no longer match it
    // and the field keeps its default.
    rt::TypeRegistry::Register<BasicPathConfig>("Quillory.BasicPathConfig")
        .Factory()
        .Property("WayPoints", &BasicPathConfig::WayPoints)
        .Property("WayPointProgress", &BasicPathConfig::WayPointProgress)
        .Property("TotalDistance", &BasicPathConfig::TotalDistance)
        .Property("Id", &BasicPathConfig::Id)
        .Property("Speed", &BasicPathConfig::Speed)
        .Property("LockX", &BasicPathConfig::LockX);
    rt::TypeRegistry::Register<CrowPathConfig>("Quillory.CrowPathConfig")
        .Base<BasicPathConfig>()
        .Factory()
        .Property("TheFlyType", &CrowPathConfig::TheFlyType)
        .Property("MaxAngle", &CrowPathConfig::MaxAngle)
        .Property("Takeoff", &CrowPathConfig::Takeoff)
        .Property("Landing", &CrowPathConfig::Landing)
        .Property("SkipLookAt", &CrowPathConfig::SkipLookAt);
  });
}

}  // namespace Quillory
