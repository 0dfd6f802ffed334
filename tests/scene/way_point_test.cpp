/*
 * Checks when a way point can be passed and how its links to other points are added, ordered and
 * broken. Links are one-way unless made with Link, and each one shares ownership of the point it
 * leads to, so two linked points keep each other alive. The later tests watch points through weak
 * pointers to see that breaking links frees them at the right moment.
 */
#include "scene/way_point.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "path_test_support.h"
#include "scene/node_set.h"

namespace {

using Pathfinding::INode;
using Pathfinding::NodeSet;
using namespace pathtest;

// Gives the members in the set's own order as plain pointers, so that one comparison covers both
// identity and order. The pointers hold nothing alive.
std::vector<const INode*> Members(const NodeSet& set) {
  std::vector<const INode*> out;
  for (const auto& node : set) out.push_back(node.get());
  return out;
}

TEST(WayPointTest, StartsPassableAndUnlinked) {
  WayPoint p(rt::Vector3(1, 2, 3));
  EXPECT_TRUE(p.Passable());
  EXPECT_TRUE(p.NextNodes().empty());
  p.building = true;
  EXPECT_FALSE(p.Passable());
  // Cleared again so that rect alone is what blocks the point next.
  p.building = false;
  p.rect = true;
  EXPECT_FALSE(p.Passable());
  p.visited = true;
  p.SetWeight(3);
  EXPECT_EQ(p.Weight(), 3.0f);
}

TEST(WayPointTest, NeighboursKeepTheOrderTheyWereAddedIn) {
  Graph g;
  auto p = g.Add(0, 0, 0), a = g.Add(1, 0, 0), b = g.Add(2, 0, 0), c = g.Add(3, 0, 0);
  p->AddNeighbour(b);
  p->AddNeighbour(a);
  // A repeated add leaves b in its first place, and the null one below is ignored.
  p->AddNeighbour(b);  // already there
  p->AddNeighbour(nullptr);
  p->AddNeighbour(c);
  EXPECT_EQ(Members(p->NextNodes()), (std::vector<const INode*>{b.get(), a.get(), c.get()}));
  EXPECT_TRUE(a->NextNodes().empty()) << "links are one-way";
  p->BreakNeighbour(*a);
  EXPECT_EQ(Members(p->NextNodes()), (std::vector<const INode*>{b.get(), c.get()}));
  // A point that was removed comes back at the end, not in its old place.
  p->AddNeighbour(a);
  EXPECT_EQ(Members(p->NextNodes()), (std::vector<const INode*>{b.get(), c.get(), a.get()}));
}

TEST(WayPointTest, BreakNeighbourRemovesBothDirectionsOfATwoWayLink) {
  Graph g;
  auto a = g.Add(0, 0, 0), b = g.Add(1, 0, 0), c = g.Add(2, 0, 0);
  Link(a, b);
  a->AddNeighbour(c);
  a->BreakNeighbour(*b);
  EXPECT_FALSE(a->NextNodes().Contains(b.get()));
  EXPECT_FALSE(b->NextNodes().Contains(a.get()));

  // Gives c a link of its own, which must survive when a drops its link to c.
  c->AddNeighbour(b);
  a->BreakNeighbour(*c);  // one-way: only a's link goes
  EXPECT_TRUE(a->NextNodes().empty());
  EXPECT_TRUE(c->NextNodes().Contains(b.get()));
  b->BreakNeighbour(*c);  // not linked: nothing happens
  EXPECT_TRUE(c->NextNodes().Contains(b.get()));
}

TEST(WayPointTest, ClearNeighboursLeavesNoLinkToOrFromThePoint) {
  Graph g;
  auto hub = g.Add(0, 0, 0), a = g.Add(1, 0, 0), b = g.Add(2, 0, 0), c = g.Add(3, 0, 0);
  Link(hub, a);
  Link(hub, b);
  Link(hub, c);
  // Each break changes the links being cleared, so with three neighbours a skipped one would show
  // in the check of all pairs below.
  hub->ClearNeighbours();
  for (const auto& p : g.points) {
    for (const auto& q : g.points) {
      EXPECT_FALSE(p->NextNodes().Contains(q.get())) << p->ToString() << " -> " << q->ToString();
    }
  }
}

TEST(WayPointTest, BreakingTheLastLinkToAPointKeepsItAliveUntilDone) {
  auto a = Point(0, 0, 0);
  std::weak_ptr<WayPoint> watch;
  {
    auto b = Point(1, 0, 0);
    Link(a, b);
    watch = b;
  }
  ASSERT_FALSE(watch.expired());  // held only by a's link
  // The locked pointer is a temporary that ends with this line, so b is a plain pointer and a's
  // link is still the only owner.
  INode* b = watch.lock().get();
  a->BreakNeighbour(*b);  // b drops its link back to a while a's link is being removed
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(a->NextNodes().empty());
}

// Two-way links hold each other: the owner of a graph frees it by breaking the links.
TEST(WayPointTest, AGraphIsFreedOnceItsOwnerClearsTheLinks) {
  std::vector<std::weak_ptr<WayPoint>> watch;
  {
    std::vector<std::shared_ptr<WayPoint>> owner;
    for (int i = 0; i < 4; ++i) owner.push_back(Point(static_cast<float>(i), 0, 0));
    for (int i = 0; i < 4; ++i) {
      // The remainder closes the ring: point 3 is linked to point 0.
      Link(owner[static_cast<std::size_t>(i)], owner[static_cast<std::size_t>((i + 1) % 4)]);
    }
    for (const auto& p : owner) watch.push_back(p);
  }
  for (const auto& w : watch) ASSERT_FALSE(w.expired()) << "held by the ring of links";
  // What the owner does as it lets the graph go.
  for (const auto& w : watch) {
    // Locking keeps the point alive while its own links go. It gives null for a point already
    // freed: clearing point 2 removes the last link to point 3, so nothing is left to clear for
    // that one.
    if (auto p = w.lock()) p->ClearNeighbours();
  }
  for (const auto& w : watch) EXPECT_TRUE(w.expired());
}

// The height is left out and numbers are written short: 0.1f gives 0.1 and 100 has no decimals.
TEST(WayPointTest, ToStringShowsXAndZ) {
  EXPECT_EQ(WayPoint(rt::Vector3(1.5f, 7, -3)).ToString(), "(1.5,-3)");
  EXPECT_EQ(WayPoint(rt::Vector3(0.1f, 0, 100)).ToString(), "(0.1,100)");
}

}  // namespace
