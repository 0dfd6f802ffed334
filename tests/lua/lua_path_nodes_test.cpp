/*
 * Copies graphs of Lua tables into native path nodes and checks that the path search finds on them
 * what it finds on way-points. A script sets globals, CopyLuaNodes walks everything reachable from
 * the start and end values on the stack, and the tests look at the returned nodes or search on
 * them. The copy has to keep identity and cycles, own its data independently of the tables, and
 * report a wrong value as an error result that names the place. Every helper leaves the Lua stack
 * empty, which the tear-down checks.
 */
#include "lua/lua_path_nodes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "../runtime/lua/lua_test_util.h"
#include "../scene/path_test_support.h"
#include "lua/bindings.h"
#include "runtime/lua/math_types.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "scene/astar.h"
#include "scene/astar_search.h"

namespace {

using Pathfinding::Astar;
using Pathfinding::AstarSearch;
using Pathfinding::CopyLuaNodes;
using Pathfinding::INode;
using Pathfinding::NodePtr;
using namespace pathtest;

// Plain pointers in link order, so that tests compare which nodes are linked and not merely equal
// positions.
std::vector<const INode*> Members(const INode& node) {
  std::vector<const INode*> out;
  for (const NodePtr& next : node.NextNodes()) out.push_back(next.get());
  return out;
}

// Steps the search until it has nothing more to do. The result is empty when there is no route, so
// callers test it before reading points.
Route SearchOn(INode& start, INode& end) {
  AstarSearch search(Astar::ManhattanHeuristic);
  search.Init(start, end, 1.0f);
  while (search.Next()) {
  }
  return search.Route();
}

class LuaPathNodesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The scripts build their positions with Vector3, which this call provides.
    rt::lua::RegisterMathTypes(L);
    Tessary::OpenSceneBindings(L);
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  // Copies the globals named start and end.
  rt::Result<std::vector<NodePtr>> CopyGlobals(const char* start, const char* end) {
    lua_getglobal(L, start);
    lua_getglobal(L, end);
    // The start lies just below the end, hence -2 and -1. The names given here open the error
    // messages.
    rt::Result<std::vector<NodePtr>> nodes = CopyLuaNodes(L, {{-2, "startNode"}, {-1, "endNode"}});
    EXPECT_EQ(lua_gettop(L), 2) << "the copy leaves the stack as it was";
    lua_settop(L, 0);
    return nodes;
  }

  // The same graph as script tables: the global array `nodes`, with each table's NextNodes in
  // the order of the way-point's links.
  void MirrorInLua(const Graph& graph) {
    // The array stays at index 1 throughout, which the raw accesses below count on, so the stack
    // must be empty on entry.
    lua_createtable(L, static_cast<int>(graph.size()), 0);
    // All tables are made before any is filled, because links may lead to later nodes and back
    // again.
    for (std::size_t i = 0; i < graph.size(); ++i) {
      lua_newtable(L);
      lua_rawseti(L, 1, static_cast<lua_Integer>(i) + 1);
    }
    // Maps each way-point to its position in the Lua array, which counts from 1.
    std::unordered_map<const INode*, std::size_t> slot;
    for (std::size_t i = 0; i < graph.size(); ++i) slot[graph[i].get()] = i + 1;
    for (std::size_t i = 0; i < graph.size(); ++i) {
      lua_rawgeti(L, 1, static_cast<lua_Integer>(i) + 1);
      rt::lua::Stack<rt::Vector3>::Push(L, graph[i]->Position());
      lua_setfield(L, -2, "Position");
      lua_pushboolean(L, graph[i]->Passable());
      lua_setfield(L, -2, "Passable");
      lua_newtable(L);
      lua_Integer k = 0;
      for (const NodePtr& next : graph[i]->NextNodes()) {
        // Fetches the one table of that neighbour instead of making another, which keeps shared
        // nodes and cycles. A link out of the graph would make `at` throw.
        lua_rawgeti(L, 1, static_cast<lua_Integer>(slot.at(next.get())));
        lua_rawseti(L, -2, ++k);
      }
      lua_setfield(L, -2, "NextNodes");
      lua_pop(L, 1);
    }
    lua_setglobal(L, "nodes");
  }

  rt::lua::State L;
};

TEST_F(LuaPathNodesTest, TablesBecomeRecordsWithTheirIdentityAndCycles) {
  ASSERT_EQ(test::RunLua(L, R"(
    a = {Position = Vector3(0, 0, 0), Passable = true, NextNodes = {}}
    b = {Position = Vector3(1, 0, 0), Passable = true, NextNodes = {}}
    c = {Position = Vector3(2, 0.5, 0), NextNodes = {}}          -- Passable nil: false
    lone = {Position = Vector3(9, 9, 9), Passable = 1, NextNodes = {}}  -- Lua truth
    a.NextNodes = {b, c, b}     -- a repeated link counts once
    b.NextNodes = {a, c}
    c.NextNodes = {a, b, c}     -- its own neighbour
  )"),
            "");
  rt::Result<std::vector<NodePtr>> nodes = CopyGlobals("a", "c");
  ASSERT_TRUE(nodes) << nodes.error();
  // Only the start and the end are handed out; b has to be reached through the links of a.
  const INode& a = *nodes.value()[0];
  const INode& c = *nodes.value()[1];
  // The list {b, c, b} gives two neighbours, in the order of their first appearance.
  ASSERT_EQ(a.NextNodes().size(), 2u);
  const INode& b = **a.NextNodes().begin();
  EXPECT_EQ(Members(a), (std::vector<const INode*>{&b, &c}));
  EXPECT_EQ(Members(b), (std::vector<const INode*>{&a, &c}));
  EXPECT_EQ(Members(c), (std::vector<const INode*>{&a, &b, &c}));
  EXPECT_EQ(b.Position(), rt::Vector3(1, 0, 0));
  EXPECT_EQ(c.Position(), rt::Vector3(2, 0.5f, 0));
  EXPECT_TRUE(a.Passable());
  EXPECT_FALSE(c.Passable());

  // This assignment releases the first copies, so the references a, b and c must not be used from
  // here on.
  nodes = CopyGlobals("lone", "lone");
  ASSERT_TRUE(nodes) << nodes.error();
  // One table given twice becomes one node, so a search may compare start and end by address.
  EXPECT_EQ(nodes.value()[0].get(), nodes.value()[1].get());
  EXPECT_TRUE(nodes.value()[0]->Passable());
}

// The copy is a snapshot: the search reads what the tables held when it started.
TEST_F(LuaPathNodesTest, LaterChangesToTheTablesDoNotReachTheCopy) {
  ASSERT_EQ(test::RunLua(L, R"(
    a = {Position = Vector3(0, 0, 0), Passable = true, NextNodes = {}}
    b = {Position = Vector3(1, 0, 0), Passable = true, NextNodes = {a}}
    a.NextNodes = {b}
  )"),
            "");
  rt::Result<std::vector<NodePtr>> nodes = CopyGlobals("a", "b");
  ASSERT_TRUE(nodes);
  // Position, flag and link list are each changed in the script, and the checks below still find
  // the old values.
  ASSERT_EQ(test::RunLua(L, "b.Position = Vector3(5, 5, 5); b.Passable = false; a.NextNodes = {}"),
            "");
  const INode& b = *nodes.value()[1];
  EXPECT_EQ(b.Position(), rt::Vector3(1, 0, 0));
  EXPECT_TRUE(b.Passable());
  EXPECT_EQ(nodes.value()[0]->NextNodes().size(), 1u);
}

// Script objects made from a class table: the fields may come through metatables.
TEST_F(LuaPathNodesTest, FieldsAreReadThroughMetatables) {
  // Passable comes from a class table, while `computed` has no fields of its own and answers every
  // key through a function. Reading the fields raw would find neither.
  ASSERT_EQ(test::RunLua(L, R"(
    local Node = {Passable = true}
    Node.__index = Node
    local function New(x) return setmetatable({Position = Vector3(x, 0, 0), NextNodes = {}}, Node) end
    a, b = New(0), New(1)
    a.NextNodes = {b}
    local computed = setmetatable({}, {__index = function(_, key)
      if key == "Position" then return Vector3(2, 0, 0) end
      if key == "NextNodes" then return {b} end
      return true
    end})
    b.NextNodes = {computed}
  )"),
            "");
  rt::Result<std::vector<NodePtr>> nodes = CopyGlobals("a", "b");
  ASSERT_TRUE(nodes) << nodes.error();
  const INode& b = *nodes.value()[1];
  EXPECT_TRUE(b.Passable());
  ASSERT_EQ(b.NextNodes().size(), 1u);
  const INode& computed = **b.NextNodes().begin();
  EXPECT_EQ(computed.Position(), rt::Vector3(2, 0, 0));
  EXPECT_EQ(Members(computed), (std::vector<const INode*>{&b}));
}

TEST_F(LuaPathNodesTest, WayPointsAmongTheLinksAreTakenAsTheyAre) {
  // p and q are native nodes, and table b links to p, so one list holds both kinds.
  Graph graph;
  auto p = graph.Add(2, 0, 0), q = graph.Add(3, 0, 0);
  Link(p, q);
  test::SetLuaGlobal<std::shared_ptr<WayPoint>>(L, "p", p);
  test::SetLuaGlobal<std::shared_ptr<WayPoint>>(L, "q", q);
  ASSERT_EQ(test::RunLua(L, R"(
    a = {Position = Vector3(0, 0, 0), Passable = true, NextNodes = {}}
    b = {Position = Vector3(1, 0, 0), Passable = true, NextNodes = {a, p}}
    a.NextNodes = {b}
  )"),
            "");
  rt::Result<std::vector<NodePtr>> nodes = CopyGlobals("a", "q");
  ASSERT_TRUE(nodes) << nodes.error();
  // A way-point given as the end comes back as the same object, not as a copy.
  EXPECT_EQ(nodes.value()[1].get(), q.get());
  // The route runs from the copied tables at x = 0 and 1 on to the original way-points at 2 and 3.
  EXPECT_EQ(SearchOn(*nodes.value()[0], *q), (Route{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}));
}

// The same graph as way-points and as tables gives the same route, for many graphs and ends.
TEST_F(LuaPathNodesTest, TablesGiveTheRoutesOfTheSameWayPoints) {
  // The fixed seed gives the same graphs on every run, so a failing round can be repeated.
  std::mt19937 random(17);
  int routes = 0;
  for (int round = 0; round < 40; ++round) {
    Graph graph;
    // The side runs from 3 to 8.
    const int side = 3 + static_cast<int>(random() % 6);
    MakeGrid(graph, side);
    for (const auto& p : graph.points) {
      p->building = random() % 7 == 0;
      if (random() % 5 == 0) p->SetPosition(p->Position() + rt::Vector3(0, 1.25f, 0));
    }
    for (int extra = 0; extra < side; ++extra) {  // a few long one-way links
      graph[random() % graph.size()]->AddNeighbour(graph[random() % graph.size()]);
    }
    // Has to follow all changes to the graph, since the tables do not take part in later ones.
    MirrorInLua(graph);
    for (int query = 0; query < 5; ++query) {
      const std::size_t start = random() % graph.size(), end = random() % graph.size();
      // The array lies at 1, the start at 2 and the end at 3, which are the indexes passed to the
      // copy. Start and end may be the same node.
      lua_getglobal(L, "nodes");
      lua_rawgeti(L, 1, static_cast<lua_Integer>(start) + 1);
      lua_rawgeti(L, 1, static_cast<lua_Integer>(end) + 1);
      rt::Result<std::vector<NodePtr>> nodes = CopyLuaNodes(L, {{2, "startNode"}, {3, "endNode"}});
      lua_settop(L, 0);
      ASSERT_TRUE(nodes) << nodes.error();
      const Route want = SearchOn(*graph[start], *graph[end]);
      EXPECT_TRUE(SameRoute(want, SearchOn(*nodes.value()[0], *nodes.value()[1])))
          << "round " << round << ", " << start << " -> " << end;
      // Adds 1 for a route of more than two points and 0 otherwise.
      routes += want.has_value() && want->size() > 2;
    }
  }
  // Keeps the comparison meaningful: if nearly all of the 200 queries gave no route or a trivial
  // one, equal results would show little.
  EXPECT_GT(routes, 20);
}

TEST_F(LuaPathNodesTest, CopiesLiveAsLongAsAHandedOutNodeAndFormNoCycle) {
  ASSERT_EQ(test::RunLua(L, R"(
    a = {Position = Vector3(0, 0, 0), Passable = true, NextNodes = {}}
    b = {Position = Vector3(1, 0, 0), Passable = true, NextNodes = {a}}
    a.NextNodes = {b}
  )"),
            "");
  // The same table twice, so both entries share one node and `kept` holds the node that `watch`
  // observes.
  rt::Result<std::vector<NodePtr>> nodes = CopyGlobals("a", "a");
  ASSERT_TRUE(nodes);
  std::weak_ptr<INode> watch = nodes.value()[0];
  NodePtr kept = nodes.value()[1];
  // Replacing the result by an error drops its nodes, and from here only `kept` holds the copies.
  // Through it the neighbour can still be read.
  nodes = rt::Status::Error("dropped");
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ((*kept->NextNodes().begin())->Position(), rt::Vector3(1, 0, 0));
  // a and b link to each other; were those links owning ones, neither node would ever be freed.
  kept.reset();
  EXPECT_TRUE(watch.expired()) << "the two-way link between the copies kept them alive";
}

TEST_F(LuaPathNodesTest, ValuesThatAreNoNodesAreRefusedWithWhereTheyWereFound) {
  struct Case {
    const char* script;  // sets the globals s and e
    const char* error;
  };
  // Messages name the path from the start or end value to the table that was read, then the faulty
  // field. In the long chain the bad node is 20 links away: 14 are summed up and the last six
  // written out. The array claiming a huge length is refused at its first nil entry instead of
  // being walked, and errors raised in metamethods come back as error results.
  const Case cases[] = {
      {"s = nil; e = {}", "startNode is nil, not a node (a table or a WayPoint)"},
      {"s = {Position = Vector3(), NextNodes = {}}; e = 3", "endNode is number, not a node"},
      {"s = {NextNodes = {}}; e = s", "startNode: Position is nil, not a Vector3"},
      {"s = {Position = {x = 1, y = 2, z = 3}, NextNodes = {}}; e = s",
       "startNode: Position is table, not a Vector3"},
      {"s = {Position = Vector3()}; e = s", "startNode: NextNodes is nil, not an array of nodes"},
      {"s = {Position = Vector3(), NextNodes = {{Position = Vector3(), NextNodes = {'x'}}}}; e = s",
       "startNode.NextNodes[1]: NextNodes[1] is string, not a node"},
      {"local t = {Position = Vector3(), NextNodes = {}}\n"
       "s = {Position = Vector3(), NextNodes = {t, {Position = Vector3(), NextNodes = {t, 7}}}}\n"
       "e = s",
       "startNode.NextNodes[2]: NextNodes[2] is number, not a node"},
      {"e = {Position = Vector3(), NextNodes = {{Position = 5, NextNodes = {}}}}; s = {Position = "
       "Vector3(), NextNodes = {}}",
       "endNode.NextNodes[1]: Position is number, not a Vector3"},
      {"s = {Position = Vector3(), NextNodes = {}}; local t = s\n"
       "for i = 1, 20 do local n = {Position = Vector3(), NextNodes = {}}; t.NextNodes = {n}; t = "
       "n "
       "end\n"
       "t.Position = nil; e = s",
       "startNode.<14 steps>.NextNodes[1].NextNodes[1].NextNodes[1].NextNodes[1].NextNodes[1]."
       "NextNodes[1]: Position is nil"},
      {"s = {Position = Vector3(), NextNodes = setmetatable({}, {__len = function() return "
       "math.maxinteger end})}; e = s",
       "startNode: NextNodes[1] is nil, not a node"},
      {"s = setmetatable({}, {__index = function() error('no such field', 0) end}); e = s",
       "startNode: no such field"},
      {"s = {Position = Vector3(), NextNodes = setmetatable({}, {__len = function() "
       "error({}) end})}; e = s",
       "startNode: error object is a table value"},
  };
  for (const Case& c : cases) {
    // Globals outlive a row, so each script has to set both s and e.
    ASSERT_EQ(test::RunLua(L, c.script), "") << c.script;
    rt::Result<std::vector<NodePtr>> nodes = CopyGlobals("s", "e");
    ASSERT_FALSE(nodes) << c.script;
    // Compares only the beginning, so the expected texts may stop before the end of the message.
    EXPECT_EQ(nodes.error().rfind(c.error, 0), 0u) << c.script << "\n  error: " << nodes.error();
  }
}

}  // namespace
