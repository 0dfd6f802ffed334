/*
 * Turns JSON text into walking and crow path records and checks what comes out: the fields read,
 * the defaults kept, the texts refused and the range edges accepted. Config supplies a valid
 * three-point path, to which a test adds members or gives another progress list. A refusal shows
 * as a null record together with one error line, caught by an rt::LogCapture that lives for a
 * single call. The last test leaves parsing aside, registering the types from several threads and
 * writing a record back to JSON.
 */
#include "scene/path_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/math/vector3.h"
#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"
#include "scene/catmull_rom.h"

namespace {

using Quillory::BasicPathConfig;
using Quillory::CrowPathConfig;
using FlyType = CrowPathConfig::FlyType;

// A three-point path with the given progress list and further members.
std::string Config(const std::string& more, const std::string& progress = "[0, 0.5, 1]") {
  // The extra members are pasted in as raw JSON text, so they must come without a leading comma. A
  // comma is put before them when there are some, because a trailing one would make the object
  // invalid: with "Speed": true the text ends in [0, 0.5, 1], "Speed": true}.
  return R"({"WayPoints": [{"x": 0, "y": 0, "z": 0}, {"x": 4, "y": 1, "z": 0},
                           {"x": 8, "y": 0, "z": 2}], "WayPointProgress": )" +
         progress + (more.empty() ? "" : ", " + more) + "}";
}

TEST(PathConfigTest, ReadsEveryFieldOfAWalkingPath) {
  // LockX is given as false because a walking record starts with true, so a key that was skipped
  // would show. The key "Unknown" matches no field and must not make the read fail.
  std::shared_ptr<BasicPathConfig> config = BasicPathConfig::Deserialize(
      Config(R"("TotalDistance": 9.5, "Id": "market", "Speed": 2, "LockX": false,
                "Unknown": [1, 2])"));
  ASSERT_NE(config, nullptr);
  // Stops the test on a wrong count, since the next lines index into the points.
  ASSERT_EQ(config->WayPoints.size(), 3u);
  EXPECT_EQ(config->WayPoints[1], rt::Vector3(4, 1, 0));
  EXPECT_EQ(config->WayPoints[2], rt::Vector3(8, 0, 2));
  EXPECT_EQ(config->WayPointProgress, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(config->TotalDistance, 9.5f);
  EXPECT_EQ(config->Id, "market");
  EXPECT_EQ(config->Speed, 2.0f);
  EXPECT_FALSE(config->LockX);

  // What was read makes a spline.
  Quillory::CatmullRom spline(config->WayPoints, config->WayPointProgress, config->TotalDistance);
  // Progress 0.5 belongs to the second way point, so the curve has to pass through its x of 4
  // there.
  EXPECT_NEAR(spline.GetPoint(0.5f).position.x, 4.0f, 1e-5f);
}

TEST(PathConfigTest, ReadsEveryFieldOfACrowPath) {
  // The values differ from the crow defaults of 45, 0.05, 0.95 and false, so a key that was not
  // read cannot pass unnoticed.
  std::shared_ptr<CrowPathConfig> config = CrowPathConfig::Deserialize(
      Config(R"("TheFlyType": 3, "MaxAngle": 30, "Takeoff": 0.1, "Landing": 0.8,
                "SkipLookAt": true, "Speed": 1.5)"));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->TheFlyType, FlyType::LittleJump);
  EXPECT_EQ(config->MaxAngle, 30.0f);
  EXPECT_EQ(config->Takeoff, 0.1f);
  EXPECT_EQ(config->Landing, 0.8f);
  EXPECT_TRUE(config->SkipLookAt);
  EXPECT_EQ(config->Speed, 1.5f);
  EXPECT_EQ(config->WayPoints.size(), 3u);
}

TEST(PathConfigTest, MissingKeysKeepTheDefaultsOfEachRecord) {
  std::shared_ptr<BasicPathConfig> walk = BasicPathConfig::Deserialize(Config(""));
  ASSERT_NE(walk, nullptr);
  EXPECT_TRUE(walk->LockX);
  EXPECT_EQ(walk->TotalDistance, 0.0f);
  EXPECT_EQ(walk->Speed, 0.0f);
  EXPECT_EQ(walk->Id, "");

  std::shared_ptr<CrowPathConfig> crow = CrowPathConfig::Deserialize(Config(""));
  ASSERT_NE(crow, nullptr);
  // The two records disagree on this default: walking starts with LockX on, the crow with it off.
  EXPECT_FALSE(crow->LockX);
  EXPECT_EQ(crow->TheFlyType, FlyType::LongDistance);
  EXPECT_EQ(crow->MaxAngle, 45.0f);
  EXPECT_EQ(crow->Takeoff, 0.05f);
  EXPECT_EQ(crow->Landing, 0.95f);
  EXPECT_FALSE(crow->SkipLookAt);
}

// Texts that are no configuration: no record, one error line that says why, and nothing thrown.
TEST(PathConfigTest, RefusedTextsLogWhyAndGiveNoConfiguration) {
  struct Case {
    std::string text;
    std::string reason;  // part of the logged line
  };
  // The texts go from broken syntax over a wrong root and wrong member types to paths that parse
  // but break a rule. 1e300 is a valid JSON number yet far above the largest float, about 3.4e38.
  // Four progress values for three points are no fault in themselves; [0, 0.6, 0.5, 1] is refused
  // because 0.5 follows 0.6.
  const Case walking[] = {
      {"", "JSON parse error at offset 0"},
      {"{\"WayPoints\": [", "JSON parse error"},
      {"{\"Id\": \"a\"} trailing", "JSON parse error"},
      {"[1, 2, 3]", "expected an object"},
      {"null", "expected an object"},
      {"\"WayPoints\"", "expected an object"},
      {std::string(200, '[') + std::string(200, ']'), "nesting deeper than"},
      {"{\"WayPoints\": 7}", "WayPoints: expected an array"},
      {"{\"WayPoints\": [[0, 0, 0]]}", "WayPoints[0]: expected an object"},
      {"{\"WayPoints\": [{\"x\": \"1\"}]}", "WayPoints[0].x"},
      {Config("\"TotalDistance\": \"far\""), "TotalDistance: expected a number"},
      {Config("\"TotalDistance\": 1e300"), "TotalDistance: 1e+300 is out of range for float"},
      {Config("\"Speed\": true"), "Speed: expected a number"},
      {Config("\"Id\": 12"), "Id: expected a string"},
      {Config("\"LockX\": 1"), "LockX: expected a bool"},
      {Config("", "[0, \"half\", 1]"), "WayPointProgress[1]"},
      {"{\"WayPoints\": [], \"WayPointProgress\": []}", "WayPoints: a path needs at least 2"},
      {"{}", "WayPoints: a path needs at least 2 points, found 0"},
      {"{\"WayPoints\": [{\"x\": 1}], \"WayPointProgress\": [1]}", "found 1"},
      {Config("", "[0, 1]"), "WayPointProgress: 2 values for 3 points"},
      {Config("", "[0, 0.5, 1.5]"), "WayPointProgress[2]: 1.5 is outside 0..1"},
      {Config("", "[-0.1, 0.5, 1]"), "WayPointProgress[0]: -0.1 is outside"},
      {Config("", "[0, 0.5, 0.5]"), "WayPointProgress[2]: 0.5 is not above"},
      {Config("", "[0, 0.6, 0.5, 1]"), "WayPointProgress[2]: 0.5 is not above"},
      {Config("", "[0, 0.5, 0.99]"), "WayPointProgress[2]: the last point lies at 0.99"},
      {Config("\"TotalDistance\": -3"), "TotalDistance: -3 is negative"},
  };
  for (const Case& c : walking) {
    // A new capture for each text keeps the count below to the lines of this one call.
    rt::LogCapture log;
    EXPECT_EQ(BasicPathConfig::Deserialize(c.text), nullptr) << c.text;
    // Must end the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(log.Count(rt::LogType::Error), 1u) << c.text;
    const std::string line = log.Messages(rt::LogType::Error).front();
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(line.rfind("BasicPathConfig.Deserialize: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << c.text << "\n  logged: " << line;
  }

  // The last entry breaks a rule of the way points rather than of the flight, and its line must
  // still begin with the crow's prefix.
  const Case flying[] = {
      {Config("\"TheFlyType\": 5"), "TheFlyType: 5 is not a value of Quillory.CrowPathConfig"},
      {Config("\"TheFlyType\": -1"), "TheFlyType: -1 is not a value"},
      {Config("\"TheFlyType\": 1.5"), "TheFlyType"},
      {Config("\"TheFlyType\": [2]"), "TheFlyType"},
      {Config("\"MaxAngle\": {}"), "MaxAngle: expected a number"},
      {Config("\"SkipLookAt\": \"yes\""), "SkipLookAt: expected a bool"},
      {Config("\"Takeoff\": -0.5"), "Takeoff: -0.5 is outside 0..1"},
      {Config("\"Landing\": 2"), "Landing: 2 is outside 0..1"},
      {Config("", "[0, 0.2, 0.1]"), "WayPointProgress[2]"},
  };
  for (const Case& c : flying) {
    rt::LogCapture log;
    EXPECT_EQ(CrowPathConfig::Deserialize(c.text), nullptr) << c.text;
    ASSERT_EQ(log.Count(rt::LogType::Error), 1u) << c.text;
    const std::string line = log.Messages(rt::LogType::Error).front();
    EXPECT_EQ(line.rfind("CrowPathConfig.Deserialize: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << c.text << "\n  logged: " << line;
  }
}

TEST(PathConfigTest, AcceptsTheEdgesOfTheRanges) {
  struct Case {
    std::string progress;
    std::string more;
  };
  // The end of the path may fall a little short of 1: 0.999 passes where 0.99 is refused above.
  // Surplus progress values are accepted, while too few are not. Takeoff and Landing are each held
  // to 0..1 but not compared with each other, so 1 and 0 in reverse order pass.
  const Case cases[] = {
      {"[0, 0.5, 0.999]", ""},
      {"[0, 0.5, 0.9995, 1]", ""},  // more values than points
      {"[0, 0.5, 1]", R"("TotalDistance": 0, "Takeoff": 0, "Landing": 1)"},
      {"[0, 0.5, 1]", R"("Takeoff": 1, "Landing": 0)"},
  };
  for (const Case& c : cases) {
    rt::LogCapture log;
    EXPECT_NE(CrowPathConfig::Deserialize(Config(c.more, c.progress)), nullptr)
        << c.progress << " " << c.more;
    EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
  }
}

TEST(PathConfigTest, FlyTypeReadsItsNameToo) {
  std::shared_ptr<CrowPathConfig> config =
      CrowPathConfig::Deserialize(Config(R"("TheFlyType": "TerrifiedFly")"));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->TheFlyType, FlyType::TerrifiedFly);
}

TEST(PathConfigTest, TypesAreRegisteredOnceFromAnyThread) {
  std::vector<std::thread> threads;
  // Four threads race to register the types, and the call after the joins repeats it once more.
  // The joins also make sure that registration is over before the registry is read.
  for (int i = 0; i < 4; ++i) threads.emplace_back(Quillory::RegisterPathTypes);
  for (std::thread& t : threads) t.join();
  Quillory::RegisterPathTypes();
  const rt::TypeRegistry& registry = rt::TypeRegistry::Global();
  const rt::TypeInfo* crow = registry.Find("Quillory.CrowPathConfig");
  ASSERT_NE(crow, nullptr);
  // Compares addresses, so the base must be the very entry that the registry finds by name.
  EXPECT_EQ(crow->base(), registry.Find("Quillory.BasicPathConfig"));
  EXPECT_NE(registry.FindEnum("Quillory.CrowPathConfig.FlyType"), nullptr);

  // Written back as the engine's JSON writer gives it, the fly type as its number.
  CrowPathConfig config;
  config.TheFlyType = FlyType::BigJump;
  rt::Result<std::string> text = rt::WriteRecord(config);
  ASSERT_TRUE(text) << text.error();
  EXPECT_NE(text->find("\"TheFlyType\":2"), std::string::npos) << text.value();
  // LockX was never set here, so the crow's own default is written out too.
  EXPECT_NE(text->find("\"LockX\":false"), std::string::npos) << text.value();
}

}  // namespace
