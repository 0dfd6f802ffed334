/*
 * Checks that buildings are drawn from back to front. The fixture places box colliders under a
 * tilted camera, runs BuildingSort::Sort on a list of them and turns the two parallel result
 * vectors into a map from id to order. The other tests feed BuildingSorter pairs of rear and front
 * ids directly, with no scene, to reach cycles, a very long chain and the log output. Without a
 * cycle, a building's order is one more than the highest order behind it, starting from 1.
 */
#include "scene/building_sort.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "scene/building_sorter.h"

namespace {

using rt::Vector3;

// Buildings of 2 x 2 x 2 under the city camera, which looks along (-1, -1, 1): a building at
// smaller x or larger z stands behind.
class BuildingSortTest : public ::testing::Test {
 protected:
  BuildingSortTest() {
    auto camObject = rt::SceneObject::Create("camera");
    camObject->transform()->SetRotation(rt::Quaternion::LookRotation({-1.0f, -1.0f, 1.0f}));
    cam = camObject->AddComponent<rt::Camera>();
  }
  // Each box reaches 1 unit from its centre, so buildings placed 3 apart leave a gap of 1. An
  // unlisted one has a collider in the scene but no id in all.
  rt::Ref<rt::BoxCollider> Building(int uid, const Vector3& position, bool listed = true) {
    auto go = rt::SceneObject::Create("b" + std::to_string(uid));
    go->transform()->SetPosition(position);
    auto box = go->AddComponent<rt::BoxCollider>();
    box->SetSize({2.0f, 2.0f, 2.0f});
    if (listed) all.Set(box, uid);
    return box;
  }
  // Sorts the buildings given, in that order, and gives each id's order.
  std::map<int, int> Sort(const std::vector<rt::Ref<rt::BoxCollider>>& buildings) {
    ColliderList list;
    for (const auto& b : buildings) list.Add(b);
    BuildingSort::Sort(cam, list, all, uids, orders);
    EXPECT_EQ(uids.size(), orders.size());
    std::map<int, int> byUid;
    for (std::size_t i = 0; i < uids.size(); ++i) byUid[uids[i]] = orders[i];
    // Equal orders may stand side by side, but a lower one may not follow a higher, so uids can be
    // read as the drawing sequence.
    for (std::size_t i = 1; i < orders.size(); ++i) EXPECT_LE(orders[i - 1], orders[i]);
    return byUid;
  }

  rt::Player player;
  rt::LogCapture log;
  rt::Ref<rt::Camera> cam;
  ColliderDictionary all;
  // The stale 99 would show up in the results if Sort appended to its outputs instead of replacing
  // them.
  std::vector<int> uids{99};
  std::vector<int> orders{99};
};

TEST_F(BuildingSortTest, LayoutsGiveEveryBuildingAnOrderAfterThoseBehindIt) {
  auto a = Building(1, {3.0f, 0.0f, 0.0f});
  auto b = Building(2, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(Sort({a, b}), (std::map<int, int>{{1, 2}, {2, 1}}));
  EXPECT_EQ(uids, (std::vector<int>{2, 1})) << "B behind A draws first";

  auto c = Building(3, {6.0f, 0.0f, 0.0f});
  EXPECT_EQ(Sort({c, a, b}), (std::map<int, int>{{1, 2}, {2, 1}, {3, 3}})) << "a row";
  EXPECT_EQ(Sort({a, c, b}), (std::map<int, int>{{1, 2}, {2, 1}, {3, 3}}));

  auto d = Building(4, {0.0f, 0.0f, 3.0f});
  EXPECT_EQ(Sort({a, b, d}), (std::map<int, int>{{1, 3}, {2, 2}, {3, 4}, {4, 1}}))
      << "an L: d behind b along z, b behind a along x; c, met in front of a, joins";
}

TEST_F(BuildingSortTest, LoneBuildingsGetOrderOneAndStrangersAreSkipped) {
  auto far1 = Building(1, {0.0f, 0.0f, 0.0f});
  auto far2 = Building(2, {40.0f, 0.0f, 0.0f});
  auto stranger = Building(3, {-3.0f, 0.0f, 0.0f}, /*listed=*/false);
  // The 38 units between the two leave neither behind the other, so both get 1. The stranger
  // stands behind far1 but has no id, so it costs one warning and does not raise far1's order.
  EXPECT_EQ(Sort({far1, far2}), (std::map<int, int>{{1, 1}, {2, 1}}));
  EXPECT_EQ(log.Count(rt::LogType::Warning), 1u);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Hit collider is not found"));
}

TEST(BuildingSorterTest, CyclesAndSelfEdgesStillEndWithEveryBuildingOrdered) {
  BuildingSorter sorter;
  sorter.AddBuildingBackFront(1, 2);  // 1 behind 2
  sorter.AddBuildingBackFront(2, 3);
  sorter.AddBuildingBackFront(3, 1);  // closes the ring
  sorter.AddBuildingBackFront(4, 4);
  sorter.AddBuildingBackFront(3, 5);
  sorter.AddBuildingBackFront(3, 5);
  const auto sorted = sorter.GetSortedBuildings();
  ASSERT_EQ(sorted.size(), 5u);
  std::map<int, const BuildingOrder*> byUid;
  for (const BuildingOrder* b : sorted) byUid[b->uid] = b;
  EXPECT_EQ(byUid[4]->order, 1);
  EXPECT_TRUE(byUid[4]->rearBuildings().empty()) << "a building is never behind itself";
  EXPECT_EQ(byUid[5]->rearBuildings().size(), 1u) << "once per id";
  EXPECT_GT(byUid[5]->order, byUid[3]->order);
  // Visiting 1 first reaches 3, then 2, which takes 1, still being ordered, at its order so far.
  EXPECT_EQ(byUid[2]->order, 2);
  EXPECT_EQ(byUid[3]->order, 3);
  EXPECT_EQ(byUid[1]->order, 4);
}

TEST(BuildingSorterTest, ALongChainIsWalkedWithoutDeepRecursion) {
  BuildingSorter sorter;
  constexpr int kLength = 200000;
  // The last pair is 1 behind 2, so 199999 pairs make 200000 buildings. The order of the front one
  // depends on all the rest, and a recursive walk could need a stack frame for each.
  for (int i = kLength; i > 1; --i) sorter.AddBuildingBackFront(i - 1, i);
  const auto sorted = sorter.GetSortedBuildings();
  ASSERT_EQ(sorted.size(), static_cast<std::size_t>(kLength));
  EXPECT_EQ(sorted.front()->uid, 1);
  EXPECT_EQ(sorted.back()->order, kLength);
}

TEST(BuildingSorterTest, TheHundredthToHundredAndEighthRearVisitsAreLogged) {
  rt::LogCapture log;
  BuildingSorter sorter;
  for (int rear = 1; rear <= 110; ++rear) sorter.AddBuildingBackFront(rear, 1000);
  sorter.GetOrAddBuilding(1000)->Visite();
  const auto lines = log.Messages(rt::LogType::Log);
  // Visits 100 to 108 inclusive make nine lines, and the first already lists the rear ids up to
  // 110.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].substr(0, 13), "1000has 1,2,3");
  EXPECT_EQ(lines[0].substr(lines[0].size() - 8), "109,110,");
  // The rear buildings all have order 1, so their number does not raise the result above 2.
  EXPECT_EQ(sorter.GetOrAddBuilding(1000)->order, 2);
}

}  // namespace
