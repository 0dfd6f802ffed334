/*
 * Exercises way-points, path searches, path configurations and curves from Lua. Way-points made in
 * C++ are shared with scripts by pointer, while searches also accept graphs built from plain Lua
 * tables. A search runs on another thread and its result reaches the Lua callback during a later
 * player step, so tests start searches, step frames until a condition holds, and then read the
 * results. Expected routes come from a separate reference search in the path test support.
 */
#include "lua/bindings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "../runtime/lua/lua_test_util.h"
#include "../scene/path_test_support.h"
#include "lua/bindings.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/lua/maintenance.h"
#include "runtime/lua/math_types.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "scene/event_processor.h"

namespace {

using namespace pathtest;

// Opens just the math, container and scene bindings on a bare Lua state. Each test starts with an
// empty graph and must leave the Lua stack empty.
class SceneBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::lua::RegisterMathTypes(L);
    Tessary::OpenContainerBindings(L);
    Tessary::OpenSceneBindings(L);
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Run(const std::string& code) { return test::RunLua(L, code); }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }

  // Shares ownership with the graph: script and C++ see one way-point, so a write on either side
  // is visible on the other.
  void SetGlobal(const char* name, const std::shared_ptr<WayPoint>& point) {
    test::SetLuaGlobal<std::shared_ptr<WayPoint>>(L, name, point);
  }

  // Runs frames until the Lua expression is true; false when that took implausibly long.
  bool StepUntil(const std::string& condition) {
    // Searches take real time, so the limit is on the wall clock and not on frames. The sleep
    // gives the search threads time, and the step delivers finished results. A condition that
    // raises an error never equals "true" and runs into the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Eval(condition) != "true") {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      player.Step(1.0f / 60);
    }
    return true;
  }

  // Destruction runs bottom up: the graph goes first, then the Lua state with its way-point
  // references, then the player.
  rt::Player player;
  rt::lua::State L;
  Graph graph;
};

TEST_F(SceneBindingsTest, WayPointMembers) {
  SetGlobal("a", graph.Add(1.5f, 0, -3));
  SetGlobal("b", graph.Add(2, 0, 0));
  SetGlobal("c", graph.Add(3, 0, 0));
  // The text form leaves out y and prints whole numbers without a fraction: (1.5, 0, -3) becomes
  // (1.5,-3).
  EXPECT_EQ(Eval("a"), "(1.5,-3)");
  EXPECT_EQ(Eval("a:ToString()"), "(1.5,-3)");
  // Breaking or clearing links on a also empties the lists of b and c, so both ends are updated.
  // Assigning {a, c, a} keeps two entries in first-seen order, dropping the repeat. Passable is
  // derived: setting either building or rect turns it off.
  EXPECT_EQ(Run(R"(
    a:AddNeighbour(b); b:AddNeighbour(a); a:AddNeighbour(c); c:AddNeighbour(a)
    assert(#a.NextNodes == 2 and a.NextNodes[1] == b and a.NextNodes[2] == c)
    a:BreakNeighbour(b)
    assert(#a.NextNodes == 1 and #b.NextNodes == 0)
    a:ClearNeighbours()
    assert(#a.NextNodes == 0 and #c.NextNodes == 0)
    b.NextNodes = {a, c, a}
    assert(#b.NextNodes == 2 and b.NextNodes[2] == c)
    b.NextNodes = {}
    assert(a.Passable)
    a.building = true; assert(not a.Passable and a.building)
    a.building = false; a.rect = true; assert(not a.Passable)
    a.visited = true; a.Weight = 2.5
    assert(a.visited and a.Weight == 2.5)
    a.Position = Vector3(4, 5, 6)
    assert(a.Position == Vector3(4, 5, 6))
  )"),
            "");
  EXPECT_EQ(graph[0]->Position(), rt::Vector3(4, 5, 6));
  EXPECT_NE(Run("a.Passable = true").find("read-only"), std::string::npos);
  EXPECT_NE(Run("a:AddNeighbour({Position = Vector3(), NextNodes = {}})"), "");
  // The first element is valid and the second is not. The whole assignment must fail, so the check
  // below finds the list still empty instead of holding b.
  EXPECT_NE(Run("a.NextNodes = {b, {}}").find("NextNodes[2] is table, not a WayPoint"),
            std::string::npos);
  EXPECT_TRUE(graph[0]->NextNodes().empty());
}

// A script graph of tables and the same graph of way-points give the same route, delivered by
// the processor in a later frame.
TEST_F(SceneBindingsTest, SearchPathOnTablesAndOnWayPoints) {
  // Builds a 4 x 4 grid row by row. Node i links to i + 1 unless it ends a row, and to i + 4
  // unless it is in the last row: node 4 gets no right link, node 13 no lower one. Nodes 6 and 7
  // are blocked. The walled node has no neighbours, so its search must end in the failure
  // callback.
  ASSERT_EQ(Run(R"(
    local function node(x, z) return {Position = Vector3(x, 0, z), Passable = true, NextNodes = {}} end
    local function link(p, q) table.insert(p.NextNodes, q); table.insert(q.NextNodes, p) end
    tables = {}
    for z = 0, 3 do for x = 0, 3 do tables[#tables + 1] = node(x, z) end end
    for i, p in ipairs(tables) do
      if (i - 1) % 4 < 3 then link(p, tables[i + 1]) end
      if i + 4 <= #tables then link(p, tables[i + 4]) end
    end
    tables[6].Passable = false; tables[7].Passable = false
    results = {}
    local function keep(name)
      return function(route)
        local text = {}
        for i = 0, route:GetItemCount() - 1 do
          local p = route:GetItem(i); text[#text + 1] = p.x .. ',' .. p.z
        end
        results[name] = table.concat(text, ' ')
      end
    end
    Pathfinding.Astar.SearchPath(tables[1], tables[16], 1, keep('tables'), function() results.tables = 'none' end)
    Pathfinding.Astar.SearchPath(tables[1], tables[16], 1, keep('tables, no failure callback'))
    walled = node(9, 9)
    Pathfinding.Astar.SearchPath(tables[1], walled, 1, keep('walled'), function() results.walled = 'none' end)
    keepWayPoints = keep('way-points')
  )"),
            "");
  EXPECT_EQ(Eval("results.tables"), "nil") << "delivered before a frame ran";

  MakeGrid(graph, 4);
  // Lua tables count from 1 and the graph from 0, so these are the same two cells as nodes 6 and 7
  // above, blocked here through the two flags that clear Passable.
  graph[5]->building = true;
  graph[6]->rect = true;
  SetGlobal("first", graph[0]);
  SetGlobal("last", graph[15]);
  ASSERT_EQ(Run("Pathfinding.Astar.SearchPath(first, last, 1, keepWayPoints)"), "");
  // Waits for all four results, since searches may finish in any order.
  ASSERT_TRUE(
      StepUntil("results.tables ~= nil and results['way-points'] ~= nil and "
                "results.walled ~= nil and results['tables, no failure callback'] ~= nil"));
  EXPECT_EQ(Eval("results.tables"), Eval("results['way-points']"));
  EXPECT_EQ(Eval("results.tables"), Eval("results['tables, no failure callback']"));
  // The reference uses the same endpoints and the same value 1 as the scripts; otherwise the
  // routes could differ.
  const Route want =
      ReferenceSearch(*graph[0], *graph[15], 1, Pathfinding::Astar::ManhattanHeuristic);
  ASSERT_TRUE(want);
  std::string text;
  for (const rt::Vector3& p : *want) {
    char point[32];
    // One decimal matches how Lua prints these whole-number floats, such as 1.0,0.0. A grid with
    // finer coordinates would need another format.
    std::snprintf(point, sizeof point, "%s%.1f,%.1f", text.empty() ? "" : " ", p.x, p.z);
    text += point;
  }
  EXPECT_EQ(Eval("results.tables"), text);
  EXPECT_EQ(Eval("results.walled"), "none");
}

TEST_F(SceneBindingsTest, SearchPathRaisesForMissingOrMalformedNodes) {
  SetGlobal("a", graph.Add(0, 0, 0));
  EXPECT_NE(Run("Pathfinding.Astar.SearchPath(nil, a, 1, print)")
                .find("Value cannot be null. (Parameter 'startNode')"),
            std::string::npos);
  EXPECT_NE(Run("Pathfinding.Astar.SearchPath(a, nil, 1, print)")
                .find("Value cannot be null. (Parameter 'endNode')"),
            std::string::npos);
  // The first neighbour of t is t itself, so reading the graph must cope with cycles. The fault
  // sits one level deeper, and the message has to give the path to it: entry 2 of the start node,
  // then entry 1 of that node.
  const std::string error = Run(R"(
    local t = {Position = Vector3(), Passable = true, NextNodes = {}}
    t.NextNodes = {t, {Position = Vector3(), NextNodes = {false}}}
    Pathfinding.Astar.SearchPath(t, a, 1, print)
  )");
  EXPECT_NE(error.find("startNode.NextNodes[2]: NextNodes[1] is boolean, not a node"),
            std::string::npos)
      << error;
  EXPECT_NE(Run("Pathfinding.Astar.SearchPath(a, a, 1, 'not a function')"), "");
}

// The processor goes with its scene while searches run: no callback runs, and the references to
// the Lua callbacks, dropped on the search threads, are released at the next maintenance tick.
TEST_F(SceneBindingsTest, CallbacksOfADroppedResultAreReleased) {
  // A 30 x 30 grid gives 900 nodes, hence the last index 899, and makes the searches long enough
  // to have a chance of still running when the processor is destroyed.
  MakeGrid(graph, 30);
  SetGlobal("first", graph[0]);
  SetGlobal("last", graph[899]);
  const int before = test::RegistryFunctions(L);
  ASSERT_EQ(Run(R"(
    called = 0
    for i = 1, 8 do
      Pathfinding.Astar.SearchPath(first, last, 1, function() called = called + 1 end,
                                   function() called = called + 1 end)
    end
  )"),
            "");
  // Eight searches with two callbacks each hold 16 registry references until their results are
  // dropped.
  EXPECT_EQ(test::RegistryFunctions(L), before + 16);
  // Immediate destruction takes the processor away before another frame can deliver a result, so
  // neither callback may run.
  rt::Object::DestroyImmediate(Pathfinding::EventProcessor::Instance()->gameObject());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The count falls in two stages: a search thread drops its result, then a tick on this thread
  // frees the registry entries. The loop repeats both until the count is back or time runs out.
  while (test::RegistryFunctions(L) > before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    player.Step(1.0f / 60);
    rt::lua::Maintenance::Tick(L);
  }
  EXPECT_EQ(test::RegistryFunctions(L), before);
  EXPECT_EQ(Eval("called"), "0");
}

// Many searches at once over one script graph: each search reads only its own copy, never the
// interpreter (ThreadSanitizer watches this test).
TEST_F(SceneBindingsTest, ConcurrentSearchesOverTables) {
  // The 12 x 12 grid has uneven heights and blocked cells. Start and end come from the loop index:
  // for i = 2, (2 * 7) % 144 + 1 picks node 15 and (2 * 31) % 144 + 1 picks node 63. Either
  // callback raises done, and the success callback also raises found.
  ASSERT_EQ(Run(R"(
    local side = 12
    nodes = {}
    for z = 0, side - 1 do for x = 0, side - 1 do
      nodes[#nodes + 1] = {Position = Vector3(x, (x * z) % 3 == 0 and 1.5 or 0, z),
                           Passable = (x + 2 * z) % 7 ~= 0, NextNodes = {}}
    end end
    for i, p in ipairs(nodes) do
      if (i - 1) % side < side - 1 then table.insert(p.NextNodes, nodes[i + 1]); table.insert(nodes[i + 1].NextNodes, p) end
      if i + side <= #nodes then table.insert(p.NextNodes, nodes[i + side]); table.insert(nodes[i + side].NextNodes, p) end
    end
    done, found = 0, 0
    for i = 1, 40 do
      local s, e = nodes[(i * 7) % #nodes + 1], nodes[(i * 31) % #nodes + 1]
      Pathfinding.Astar.SearchPath(s, e, 1, function(route) done = done + 1; found = found + 1 end,
                                   function() done = done + 1 end)
    end
  )"),
            "");
  ASSERT_TRUE(StepUntil("done == 40"));
  // Some searches must succeed and some must fail, so that both kinds of result are delivered
  // under load.
  EXPECT_NE(Eval("found"), "0");
  EXPECT_NE(Eval("found"), "40");
}

TEST_F(SceneBindingsTest, PathConfigsAndCurves) {
  // The capture has to exist before the script runs, because the failed parses in it are counted
  // below.
  rt::LogCapture log;
  // The crow text drops the closing brace and appends a field, while LockX shows that the two
  // config types have different defaults. For the five-point curve at 0.5 the weights are 1, 4, 6,
  // 4, 1 over 16, so x is (4 * 16 + 16) / 16 = 5, y is (6 * 16 + 16) / 16 = 7 and z is 5.
  EXPECT_EQ(Run(R"(
    text = '{"WayPoints": [{"x": 0, "y": 0, "z": 0}, {"x": 10, "y": 0, "z": 0}],' ..
                 ' "WayPointProgress": [0, 1], "TotalDistance": 10, "Id": "lane"}'
    local walk = Quillory.BasicPathConfig.Deserialize(text)
    assert(walk.Id == "lane" and walk.LockX == true and walk.TotalDistance == 10)
    assert(#walk.WayPoints == 2 and walk.WayPoints[2] == Vector3(10, 0, 0))
    walk.Speed = 2; assert(walk.Speed == 2)
    local spline = Quillory.CatmullRom.CreateFromConfig(walk.WayPoints, walk.WayPointProgress,
                                                        walk.TotalDistance)
    assert(spline.TotalDistance == 10)
    local point = spline:GetPoint(0.5)
    assert(point.position == Vector3(5, 0, 0) and point.tangent == Vector3(1, 0, 0))
    assert(point.normal == Vector3(0, 0, 0.5))

    local crow = Quillory.CrowPathConfig.Deserialize(text:sub(1, -2) .. ', "TheFlyType": 2}')
    assert(crow.LockX == false and crow.MaxAngle == 45)
    assert(crow.TheFlyType == Quillory.CrowPathConfig.FlyType.BigJump)
    crow.TheFlyType = Quillory.CrowPathConfig.FlyType.TerrifiedFly
    assert(crow.TheFlyType == 4)
    assert(Quillory.BasicPathConfig.Deserialize('{"WayPoints": 3}') == nil)
    assert(Quillory.CrowPathConfig.Deserialize('not json') == nil)

    local B = Quillory.BezierUtil
    local p = {Vector3(0, 0, 0), Vector3(16, 0, 0), Vector3(0, 16, 0), Vector3(0, 0, 16), Vector3(16, 16, 16)}
    assert(B.GetBezierPoint(p, 4, 0.5) == Vector3(5, 7, 5))
    assert(B.GetBezierPoint(p, 2, 0.25) == B.GetBezierPoint2(p[1], p[2], p[3], 0.25))
    assert(B.GetBezierPoint3(p[1], p[2], p[3], p[4], 1) == p[4])
    assert(B():BezierTangent3(p[1], p[2], p[2], p[2], 0) == Vector3(1, 0, 0))
  )"),
            "");
  // Each of the two bad texts returns nil to the script and logs one error instead of raising.
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
  // Works because text was left global by the script above. Unlike a bad parse, an enum number
  // outside the defined values raises.
  EXPECT_NE(Run("Quillory.CrowPathConfig.Deserialize(text).TheFlyType = 9")
                .find("9 is not a value of Quillory.CrowPathConfig.FlyType"),
            std::string::npos);
  // One point with no progress value cannot form a curve, so the call must raise.
  EXPECT_NE(Run("Quillory.CatmullRom.CreateFromConfig({Vector3()}, {}, 1)"), "");
  EXPECT_NE(Run("Quillory.CatmullRom.CreateFromConfig({1}, {0}, 1)")
                .find("element 1 is number, not a Vector3"),
            std::string::npos);
}

}  // namespace
