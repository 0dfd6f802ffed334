/*
 * Exposes path nodes, the A* search, path configurations and curve helpers to Lua. Arrays cross
 * through PointArray, NumberArray and NodeArray, whose Stack specialisations check each element
 * and raise an error that names the first bad one. SearchPath is a raw Lua function: it copies the
 * start and end nodes, wraps the callbacks, starts the search and returns at once, and the route
 * arrives later through a callback. OpenSceneBindings registers the four groups in turn.
 */
#include "lua/bindings.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua_type_lists.h"
#include "lua/lua_path_nodes.h"
#include "runtime/core/actions.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/native_call.h"
#include "runtime/lua/stack_guard.h"
#include "runtime/math/vector3.h"
#include "scene/astar.h"
#include "scene/bezier_util.h"
#include "scene/catmull_rom.h"
#include "scene/inode.h"
#include "scene/node_set.h"
#include "scene/path_config.h"
#include "scene/way_point.h"

namespace Tessary {
namespace {

// A Lua array of Vector3 values (points of a spline or a curve).
struct PointArray {
  std::vector<rt::Vector3> points;
};
// A Lua array of numbers.
struct NumberArray {
  std::vector<float> values;
};
// A node set as Lua sees it: an array of nodes in the set's order.
struct NodeArray {
  Pathfinding::NodeSet nodes;
};

}  // namespace
}  // namespace Tessary

namespace rt::lua {

// Reads only: without a Push, a PointArray can be a parameter but not a result. Score looks at no
// more than the table itself, so it rates a table of numbers as highly as one of points; the
// elements are checked in Get.
template <>
struct Stack<Tessary::PointArray> {
  static int Score(lua_State* L, int index) {
    return lua_istable(L, index) ? kExactMatch : kNoMatch;
  }
  static Tessary::PointArray Get(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TTABLE);
    Tessary::PointArray array;
    // The raw length ignores __len, and for a table with gaps it may be any border. A gap inside
    // the counted range is met as nil and raises the error below.
    const lua_Unsigned count = lua_rawlen(L, index);
    for (lua_Unsigned i = 1; i <= count; ++i) {
      lua_rawgeti(L, index, static_cast<lua_Integer>(i));
      const void* point = ToObject(L, -1, ClassOf<Vector3>());
      if (point == nullptr) {
        // Does not return, so the null pointer is never dereferenced below. The index in the
        // message counts from 1 as in the script, and the cast is there because %d expects an int.
        luaL_error(L, "element %d is %s, not a Vector3", static_cast<int>(i), luaL_typename(L, -1));
      }
      // Copies the vector while the element is still on the stack, so the result does not depend
      // on the Lua object after the pop.
      array.points.push_back(*static_cast<const Vector3*>(point));
      lua_pop(L, 1);
    }
    return array;
  }
};

template <>
struct Stack<Tessary::NumberArray> {
  static int Score(lua_State* L, int index) {
    return lua_istable(L, index) ? kExactMatch : kNoMatch;
  }
  static Tessary::NumberArray Get(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TTABLE);
    Tessary::NumberArray array;
    const lua_Unsigned count = lua_rawlen(L, index);
    for (lua_Unsigned i = 1; i <= count; ++i) {
      // lua_rawgeti returns the type of the value it pushed. Testing that type refuses a string
      // such as "3", which lua_tonumber alone would have converted.
      if (lua_rawgeti(L, index, static_cast<lua_Integer>(i)) != LUA_TNUMBER) {
        luaL_error(L, "element %d is %s, not a number", static_cast<int>(i), luaL_typename(L, -1));
      }
      // Values are narrowed to float, so large or finely graded numbers are rounded: 16777217
      // becomes 16777216.
      array.values.push_back(static_cast<float>(lua_tonumber(L, -1)));
      lua_pop(L, 1);
    }
    return array;
  }
};

// Works in both directions, but not evenly: Push accepts whatever nodes the set holds, while Get
// refuses elements that are not native INode objects.
template <>
struct Stack<Tessary::NodeArray> {
  // Way-points as WayPoint, any other native node as INode.
  static void Push(lua_State* L, const Tessary::NodeArray& array) {
    lua_createtable(L, static_cast<int>(array.nodes.size()), 0);
    lua_Integer slot = 0;
    for (const Pathfinding::NodePtr& node : array.nodes) {
      // The class chosen here decides what a script can do with the element: pushed as WayPoint it
      // has setters and the neighbour methods, pushed as INode it has little more than getters.
      if (auto point = std::dynamic_pointer_cast<Pathfinding::WayPoint>(node)) {
        Stack<std::shared_ptr<Pathfinding::WayPoint>>::Push(L, point);
      } else {
        Stack<Pathfinding::NodePtr>::Push(L, node);
      }
      // The set is walked without an index, so the slot is counted by hand; it is raised before
      // use, which puts the first node at index 1.
      lua_rawseti(L, -2, ++slot);
    }
  }
  static int Score(lua_State* L, int index) {
    return lua_istable(L, index) ? kExactMatch : kNoMatch;
  }
  // Native nodes only: a way-point graph is read by search threads, where no table can be.
  static Tessary::NodeArray Get(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TTABLE);
    Tessary::NodeArray array;
    const lua_Unsigned count = lua_rawlen(L, index);
    for (lua_Unsigned i = 1; i <= count; ++i) {
      lua_rawgeti(L, index, static_cast<lua_Integer>(i));
      // Tested before the conversion below, so that a wrong element is reported with its position
      // in the array.
      if (ToObject(L, -1, ClassOf<Pathfinding::INode>()) == nullptr) {
        luaL_error(L, "NextNodes[%d] is %s, not a WayPoint", static_cast<int>(i),
                   luaL_typename(L, -1));
      }
      array.nodes.Add(Stack<Pathfinding::NodePtr>::Get(L, -1));
      lua_pop(L, 1);
    }
    return array;
  }
};

}  // namespace rt::lua

namespace Tessary {
namespace {

using Pathfinding::INode;
using Pathfinding::NodePtr;
using Pathfinding::WayPoint;
using rt::Vector3;
using rt::lua::Class;

void RegisterNodes(lua_State* L) {
  // The properties have no setters at this level. NextNodes builds a new table on each read, so
  // adding to that table does not link any nodes.
  Class<INode>("Pathfinding.INode")
      .Property("Position", [](const INode& node) { return node.Position(); })
      .Property("NextNodes", [](const INode& node) { return NodeArray{node.NextNodes()}; })
      .Property("Passable", [](const INode& node) { return node.Passable(); })
      .Method("BreakNeighbour", [](INode& self, INode& node) { self.BreakNeighbour(node); })
      .Register(L);
  // Binds Position and NextNodes again, this time with setters. Assigning NextNodes = {a, b}
  // replaces the whole set of links through SetNextNodes; to change a single link, scripts use
  // AddNeighbour or BreakNeighbour. The array comes by value so that its set can be moved in.
  // ToString and __tostring give the same text.
  Class<WayPoint>("Pathfinding.WayPoint")
      .Base<INode>()
      .Property("Position", &WayPoint::Position, &WayPoint::SetPosition)
      .Property(
          "NextNodes", [](const WayPoint& point) { return NodeArray{point.NextNodes()}; },
          [](WayPoint& point, NodeArray array) { point.SetNextNodes(std::move(array.nodes)); })
      .Property("Weight", &WayPoint::Weight, &WayPoint::SetWeight)
      .Field("visited", &WayPoint::visited)
      .Field("building", &WayPoint::building)
      .Field("rect", &WayPoint::rect)
      .Property("Passable", &WayPoint::Passable)
      // A table cannot be linked: a way-point links native nodes only, which read no script.
      .Method("AddNeighbour", [](WayPoint& self, NodePtr node) { self.AddNeighbour(node); })
      .Method("BreakNeighbour", [](WayPoint& self, INode& node) { self.BreakNeighbour(node); })
      .Method("ClearNeighbours", &WayPoint::ClearNeighbours)
      .Method("ToString", &WayPoint::ToString)
      .Meta("__tostring", [](const WayPoint& point) { return point.ToString(); })
      .Register(L);
}

// Pathfinding.Astar.SearchPath(startNode, endNode, maxVerticalDistance, successCallback,
// failureCallback): searches with the Manhattan estimate on a thread of its own; in a later
// frame EventProcessor calls successCallback with the route (a Vector3List, start first) or
// failureCallback (when given). A node is a WayPoint or a script table with Position,
// NextNodes and Passable, copied here with every table reachable from it. Raises an error for a
// nil node and for a value that is no node.
int SearchPath(lua_State* L) {
  rt::lua::StackGuard guard(L);
  using Pathfinding::Astar;
  using RouteDelegate = std::function<void(LuaType::Vector3List)>;
  // The third argument is required: nil raises an error here, before callbacks or nodes are read.
  // Like other luaL_checknumber arguments, it may also be a string that converts to a number.
  const auto maxVerticalDistance = static_cast<float>(luaL_checknumber(L, 3));
  RouteDelegate success;
  // An absent callback leaves the delegate empty, which is tested further down before it is
  // wrapped.
  if (!lua_isnoneornil(L, 4)) success = rt::lua::Stack<RouteDelegate>::Get(L, 4);
  ACTION failure;
  if (!lua_isnoneornil(L, 5)) failure = rt::lua::Stack<ACTION>::Get(L, 5);
  // A nil node stays null, for the search to refuse.
  const bool hasStart = !lua_isnoneornil(L, 1), hasEnd = !lua_isnoneornil(L, 2);
  // Copying runs inside CallNative, and a failure comes back in the Result, to be raised as a Lua
  // error just below. With both nodes given, one call copies both; without a start nothing is
  // copied, not even a given end node.
  rt::Result<std::vector<NodePtr>> copied = rt::lua::CallNative(L, [&] {
    return hasStart && hasEnd ? Pathfinding::CopyLuaNodes(L, {{1, "startNode"}, {2, "endNode"}})
           : hasStart         ? Pathfinding::CopyLuaNodes(L, {{1, "startNode"}})
                              : std::vector<NodePtr>();
  });
  if (!copied) rt::lua::RaiseError(L, copied.error());
  std::vector<NodePtr> nodes = std::move(copied).value();
  // Pads the vector with null pointers so that both slots exist for the search: a start alone
  // becomes {start, null}, and no start becomes {null, null}.
  nodes.resize(2);
  Astar::SuccessCallback onRoute;
  if (success) {
    // Made only when there is a success callback, so onRoute stays empty otherwise. The delegate
    // is moved into the lambda because the local one is gone by the time the route arrives.
    onRoute = [success = std::move(success)](std::vector<Vector3> route) {
      // The delegate takes the list type known to scripts, so the points are copied into one in
      // the same order.
      success(LuaType::Vector3List(route.begin(), route.end()));
    };
  }
  // Nodes and callbacks are moved in, not referred to, because this function returns and its
  // locals end before the callbacks are called in a later frame.
  rt::lua::CallNative(L, [&] {
    Astar(Astar::ManhattanHeuristic)
        .SearchPath(std::move(nodes[0]), std::move(nodes[1]), maxVerticalDistance,
                    std::move(onRoute), std::move(failure));
  });
  // Leaves no results for the caller; a script gets the route only through its callback.
  return 0;
}

void RegisterSearch(lua_State* L) {
  // Bound raw because the function reads its own arguments from the stack: they may be nil, left
  // out, or script tables in place of native nodes.
  Class<Pathfinding::Astar>("Pathfinding.Astar").RawStatic("SearchPath", &SearchPath).Register(L);
}

void RegisterPathConfigs(lua_State* L) {
  using Quillory::BasicPathConfig;
  using Quillory::CrowPathConfig;
  using FlyType = CrowPathConfig::FlyType;
  // Runs ahead of the two classes below, which take their properties from the registry.
  Quillory::RegisterPathTypes();
  Class<BasicPathConfig>("Quillory.BasicPathConfig")
      .Static("Deserialize",
              [](const std::string& content) { return BasicPathConfig::Deserialize(content); })
      .PropertiesFromRegistry()
      .Register(L);
  // Deserialize is bound again here so that a call on this class runs CrowPathConfig's own
  // function and not the one of the base. The FlyType numbers are cast from the C++ enum, so they
  // follow it if its values change; a new entry still has to be added by hand.
  Class<CrowPathConfig>("Quillory.CrowPathConfig")
      .Base<BasicPathConfig>()
      .Static("Deserialize",
              [](const std::string& content) { return CrowPathConfig::Deserialize(content); })
      .PropertiesFromRegistry()
      .Enum("FlyType", {{"LongDistance", lua_Integer(FlyType::LongDistance)},
                        {"ShortDistance", lua_Integer(FlyType::ShortDistance)},
                        {"BigJump", lua_Integer(FlyType::BigJump)},
                        {"LittleJump", lua_Integer(FlyType::LittleJump)},
                        {"TerrifiedFly", lua_Integer(FlyType::TerrifiedFly)}})
      .Register(L);
}

void RegisterCurves(lua_State* L) {
  using Quillory::BezierUtil;
  using Quillory::CatmullRom;
  using Point = CatmullRom::CatmullRomPoint;
  Class<Point>("Quillory.CatmullRom.CatmullRomPoint")
      .Field("position", &Point::position)
      .Field("tangent", &Point::tangent)
      .Field("normal", &Point::normal)
      .Register(L);
  // The array wrappers check and convert the script tables, and the lambda then passes on the
  // plain vectors inside them. They last until the call returns.
  Class<CatmullRom>("Quillory.CatmullRom")
      .Static("CreateFromConfig",
              [](const PointArray& controlPoints, const NumberArray& controlPointProgress,
                 float totalDistance) {
                return CatmullRom::CreateFromConfig(controlPoints.points,
                                                    controlPointProgress.values, totalDistance);
              })
      .Method("GetPoint", &CatmullRom::GetPoint)
      .Property("TotalDistance", &CatmullRom::TotalDistance)
      .Register(L);
  // The GetBezierPoint functions are static, but BezierTangent3 is a member, so a script needs an
  // object to call it; the bound constructor provides one.
  Class<BezierUtil>("Quillory.BezierUtil")
      .Constructor<>()
      .Static("GetBezierPoint",
              [](const PointArray& points, int n, float t) {
                return BezierUtil::GetBezierPoint(points.points, n, t);
              })
      .Static("GetBezierPoint2", &BezierUtil::GetBezierPoint2)
      .Static("GetBezierPoint3", &BezierUtil::GetBezierPoint3)
      .Method("BezierTangent3", &BezierUtil::BezierTangent3)
      .Register(L);
}

}  // namespace

// Nodes come first, with INode ahead of the WayPoint class that names it as its base, then the
// search that works on them, the configurations and the curves.
void OpenSceneBindings(lua_State* L) {
  RegisterNodes(L);
  RegisterSearch(L);
  RegisterPathConfigs(L);
  RegisterCurves(L);
}

}  // namespace Tessary
