#pragma once

#include <cstddef>
#include <initializer_list>
#include <lua.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/status.h"
#include "runtime/math/vector3.h"
#include "scene/inode.h"
#include "scene/node_record.h"

namespace Pathfinding {

// A node copied from a script table: its position, passability and links as they were when it
// was copied.
using LuaNodeRecord = NodeRecord;

// A node argument on the Lua stack and its name for error messages ("startNode").
struct LuaNodeArg {
  int index;
  std::string_view name;
};

// Main thread. Copies the script nodes at the given stack positions, and every table node
// reachable from them, into plain records that a search can read off the main thread: the
// interpreter is never touched again. A node is a table with the fields Position (a Vector3),
// NextNodes (an array of nodes, in link order) and Passable (read as Lua truth: nil is false),
// read as any Lua code would (metatables apply); or a WayPoint, taken as it is. Each table is
// copied once, however many links lead to it, so identity and cycles carry over. Returns one
// node per argument, in order; each keeps every copy alive (links between copies do not own,
// so the copies form no reference cycle). On a value that is no node, or an error raised by a
// metamethod, returns an error naming where it was found
// ("startNode.NextNodes[2]: Position is a number, not a Vector3"), with the stack as it was.
rt::Result<std::vector<NodePtr>> CopyLuaNodes(lua_State* L,
                                              std::initializer_list<LuaNodeArg> nodes);

}  // namespace Pathfinding
