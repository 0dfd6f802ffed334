#include "lua/lua_path_nodes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <string>

#include "runtime/lua/class_info.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/stack_guard.h"
#include "scene/way_point.h"

namespace Pathfinding {

namespace {

constexpr std::uint32_t kNoRecord = UINT32_MAX;
constexpr const char* kNode = "a node (a table or a WayPoint)";
// The last steps of the way to a bad node that an error message shows.
constexpr std::size_t kPathSteps = 6;
// Links a record makes room for at once; a length from a metamethod may be anything.
constexpr std::size_t kReservedLinks = 16;

// Every copy of one call; the nodes handed out share ownership of it.
struct RecordStore {
  std::deque<LuaNodeRecord> records;  // never moves a record
};

// Walks the tables breadth first. Runs inside a protected call, so that an error raised while
// reading (by a metamethod, or for a value that is no node) unwinds to CopyLuaNodes.
class Copier {
 public:
  explicit Copier(std::initializer_list<LuaNodeArg> args) : args_(args) {}

  // The protected call: the copier as light userdata, then one value per argument. A C++
  // exception (out of memory) becomes a Lua error once its handler has ended.
  static int Run(lua_State* L) {
    std::string error;
    try {
      static_cast<Copier*>(lua_touserdata(L, 1))->Copy(L);
      return 0;
    } catch (const std::exception& e) {
      error = e.what();
    }
    lua_pushlstring(L, error.data(), error.size());
    return lua_error(L);
  }

  std::vector<NodePtr> TakeRoots() { return std::move(roots_); }

  // The message of an error that ended the copy, with the node being read when it came from
  // elsewhere (a metamethod).
  std::string ErrorText(std::string message) const {
    if (raised_ || current_ == kNoRecord) return message;
    return PathOf(current_) + ": " + message;
  }

 private:
  // Where a record was first found: an argument (parent kNoRecord, slot its place among the
  // arguments) or a slot of its parent's NextNodes.
  struct Origin {
    std::uint32_t parent;
    lua_Integer slot;
  };

  void Copy(lua_State* L) {
    // Every table copied: [table] = its record's number and [number] = the table, in record
    // order. Also keeps each alive until the copy is done.
    lua_newtable(L);
    anchor_ = lua_gettop(L);
    for (const char* key : {"Position", "Passable", "NextNodes"}) lua_pushstring(L, key);
    keys_ = anchor_ + 1;
    for (std::size_t i = 0; i < args_.size(); ++i) {
      const int index = static_cast<int>(i) + 2;
      NodePtr node = NodeAt(L, index, {kNoRecord, static_cast<lua_Integer>(i)});
      if (!node) {
        Raise(L, std::string(args_.begin()[i].name) + " is " + luaL_typename(L, index) + ", not " +
                     kNode);
      }
      // A copy is handed out owning every copy.
      const bool copied = dynamic_cast<LuaNodeRecord*>(node.get()) != nullptr;
      roots_.push_back(copied ? NodePtr(store_, node.get()) : std::move(node));
    }
    for (std::uint32_t i = 0; i < store_->records.size(); ++i) Read(L, i);
  }

  // The node for the value at index: a WayPoint as it is, a table as its record (the one it
  // already has, or a new one to be read later); null for anything else.
  NodePtr NodeAt(lua_State* L, int index, Origin origin) {
    if (lua_istable(L, index)) {
      index = lua_absindex(L, index);
      lua_pushvalue(L, index);
      std::size_t record;
      if (lua_rawget(L, anchor_) == LUA_TNUMBER) {
        record = static_cast<std::size_t>(lua_tointeger(L, -1)) - 1;
        lua_pop(L, 1);
      } else {
        lua_pop(L, 1);
        record = store_->records.size();
        const auto number = static_cast<lua_Integer>(record) + 1;
        lua_pushvalue(L, index);
        lua_pushinteger(L, number);
        lua_rawset(L, anchor_);
        lua_pushvalue(L, index);
        lua_rawseti(L, anchor_, number);
        store_->records.emplace_back();
        origins_.push_back(origin);
      }
      // Links between copies do not own: the store owns every copy.
      return NodePtr(std::shared_ptr<INode>(), &store_->records[record]);
    }
    if (rt::lua::ToObject(L, index, rt::lua::ClassOf<WayPoint>()) != nullptr) {
      return rt::lua::Stack<std::shared_ptr<WayPoint>>::Get(L, index);
    }
    return nullptr;
  }

  void Read(lua_State* L, std::uint32_t record) {
    current_ = record;
    LuaNodeRecord& copy = store_->records[record];
    lua_rawgeti(L, anchor_, static_cast<lua_Integer>(record) + 1);
    const int table = lua_gettop(L);

    lua_pushvalue(L, keys_);
    lua_gettable(L, table);
    const auto* position =
        static_cast<const rt::Vector3*>(rt::lua::ToObject(L, -1, rt::lua::ClassOf<rt::Vector3>()));
    if (position == nullptr) {
      Raise(L, Here() + "Position is " + luaL_typename(L, -1) + ", not a Vector3");
    }
    copy.SetPosition(*position);
    lua_pushvalue(L, keys_ + 1);
    lua_gettable(L, table);
    copy.SetPassable(lua_toboolean(L, -1) != 0);
    lua_pop(L, 2);

    lua_pushvalue(L, keys_ + 2);
    if (lua_gettable(L, table) != LUA_TTABLE) {
      Raise(L, Here() + "NextNodes is " + luaL_typename(L, -1) + ", not an array of nodes");
    }
    const int next = lua_gettop(L);
    const lua_Integer count = luaL_len(L, next);
    if (count > 0) copy.ReserveNeighbours(std::min<std::size_t>(count, kReservedLinks));
    for (lua_Integer slot = 1; slot <= count; ++slot) {
      lua_geti(L, next, slot);
      NodePtr node = NodeAt(L, -1, {record, slot});
      if (!node) {
        Raise(L, Here() + "NextNodes[" + std::to_string(slot) + "] is " + luaL_typename(L, -1) +
                     ", not " + kNode);
      }
      copy.AddNeighbour(std::move(node));
      lua_pop(L, 1);
    }
    lua_settop(L, table - 1);
  }

  // "startNode.NextNodes[2].NextNodes[1]": how the copy first reached the record. A long way
  // keeps its last steps: "startNode.<120 steps>.NextNodes[3]...".
  std::string PathOf(std::uint32_t record) const {
    std::vector<lua_Integer> slots;  // from the record up
    for (; origins_[record].parent != kNoRecord; record = origins_[record].parent) {
      slots.push_back(origins_[record].slot);
    }
    std::string path(args_.begin()[static_cast<std::size_t>(origins_[record].slot)].name);
    std::size_t shown = slots.size();
    if (shown > kPathSteps) {
      path += ".<" + std::to_string(shown - kPathSteps) + " steps>";
      shown = kPathSteps;
    }
    for (std::size_t i = shown; i-- > 0;) path += ".NextNodes[" + std::to_string(slots[i]) + "]";
    return path;
  }

  std::string Here() const { return PathOf(current_) + ": "; }

  [[noreturn]] void Raise(lua_State* L, const std::string& message) {
    raised_ = true;
    lua_pushlstring(L, message.data(), message.size());
    lua_error(L);
    __builtin_unreachable();
  }

  std::initializer_list<LuaNodeArg> args_;
  std::shared_ptr<RecordStore> store_ = std::make_shared<RecordStore>();
  std::vector<NodePtr> roots_;
  std::vector<Origin> origins_;
  std::uint32_t current_ = kNoRecord;  // the record being read
  bool raised_ = false;
  int anchor_ = 0;
  int keys_ = 0;  // the field names, pushed once
};

}  // namespace

rt::Result<std::vector<NodePtr>> CopyLuaNodes(lua_State* L,
                                              std::initializer_list<LuaNodeArg> nodes) {
  if (!lua_checkstack(L, static_cast<int>(nodes.size()) + 2)) {
    return rt::Status::Error("the Lua stack has no room for the path nodes");
  }
  rt::lua::StackGuard guard(L);
  std::vector<int> indexes;
  for (const LuaNodeArg& node : nodes) indexes.push_back(lua_absindex(L, node.index));
  Copier copier(nodes);
  lua_pushcfunction(L, &Copier::Run);
  lua_pushlightuserdata(L, &copier);
  for (int index : indexes) lua_pushvalue(L, index);
  if (lua_pcall(L, static_cast<int>(nodes.size()) + 1, 0, 0) != LUA_OK) {
    std::string message = lua_type(L, -1) == LUA_TSTRING
                              ? lua_tostring(L, -1)
                              : std::string("error object is a ") + luaL_typename(L, -1) + " value";
    lua_pop(L, 1);
    return rt::Status::Error(copier.ErrorText(std::move(message)));
  }
  return copier.TakeRoots();
}

}  // namespace Pathfinding
