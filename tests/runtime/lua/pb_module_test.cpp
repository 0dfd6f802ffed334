/*
 * Checks the pb Lua module against schemas compiled by protoc: lookups, encoding and decoding,
 * options, hooks, errors and loading. The fixture writes two schemas to a temporary folder, runs
 * protoc on them, opens the module in a fresh state and loads the resulting descriptor set, so
 * protoc must be on the path. The tests then run Lua code through Eval and Run, leaning on helper
 * functions that the fixture defines in Lua. Options, hooks and loaded types last as long as the
 * state, so within one test the order of statements matters.
 */
#include "runtime/lua/pb_module.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "lua_test_util.h"
#include "runtime/lua/state.h"
#include "temp_dir.h"

namespace {

// The field numbers are part of the tests, since some of them spell out wire bytes. A key is
// number * 8 + wire type: name = 10 gives 0x52, items = 13 gives 0x6A, and best = 17 gives 138,
// written as 8A 01. Renumbering a field breaks those expectations.
const char kGameProto[] = R"(
syntax = "proto3";
package game;
enum Color { RED = 0; GREEN = 1; BLUE = 2; }
message Item { int32 id = 1; string name = 2; }
message Player {
  int32 level = 1;
  int64 gold = 2;
  uint32 flags = 3;
  uint64 big = 4;
  sint32 delta = 5;
  fixed64 stamp = 6;
  float speed = 7;
  double ratio = 8;
  bool online = 9;
  string name = 10;
  bytes blob = 11;
  Color color = 12;
  repeated Item items = 13;
  map<string, int32> scores = 14;
  map<int64, Item> by_id = 15;
  repeated sint64 numbers = 16;
  Item best = 17;
  oneof contact { string email = 18; int64 phone = 19; }
  optional int32 maybe = 20;
  repeated Color colors = 21;
  Player buddy = 22;
}
)";

// The proto2 counterpart brings what proto3 lacks: required fields, an explicit default and an
// enum without a zero value. It imports game.proto, so a field can also refer to a type of another
// file.
const char kLegacyProto[] = R"(
syntax = "proto2";
package legacy;
import "game.proto";
enum Mode { A = 1; B = 2; }
message Login {
  required string user = 1;
  optional int32 code = 2 [default = 7];
  optional Mode mode = 3;
  optional game.Item item = 4;
  repeated Check checks = 5;
}
message Check { required int32 id = 1; }
)";

// Binary mode matters because descriptor sets and encoded messages hold arbitrary bytes, which
// text mode may translate on some platforms.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class PbTest : public testing::Test {
 protected:
  void SetUp() override {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before protoc reads it.
    std::ofstream(dir_.path() / "game.proto") << kGameProto;
    std::ofstream(dir_.path() / "legacy.proto") << kLegacyProto;
    // Only legacy.proto is named on the command line; --include_imports adds game.proto to the
    // set, and without it the import could not be resolved on loading.
    const std::string command =
        "protoc --include_imports --descriptor_set_out=" + (dir_.path() / "set.pb").string() +
        " -I" + dir_.path().string() + " legacy.proto";
    // A fatal failure here ends SetUp and googletest skips the test body, so no test runs without
    // its schemas.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string set = ReadFile(dir_.path() / "set.pb");
    // The final 1 also makes the module the global pb. The call leaves the module on the stack,
    // hence the pop.
    luaL_requiref(L, "pb", rt::lua::OpenPb, 1);
    lua_pop(L, 1);
    lua_pushlstring(L, set.data(), set.size());
    lua_setglobal(L, "descriptors");
    // same compares number subtypes too, so 0 and 0.0 differ. within looks one way only, because
    // decoded tables carry defaults and oneof names the input never had. loadfailure also insists
    // on an integer position beside the message. values uses the count from table.pack, so nil
    // results show up as text instead of ending the list.
    ASSERT_EQ(Run(R"(
      function same(a, b)
        if type(a) ~= type(b) then return false end
        if type(a) == 'number' then return math.type(a) == math.type(b) and a == b end
        if type(a) ~= 'table' then return a == b end
        for k, v in pairs(a) do if not same(v, b[k]) then return false end end
        for k in pairs(b) do if a[k] == nil then return false end end
        return true
      end
      -- True when every value of a is in b (b may hold more).
      function within(a, b)
        if type(a) ~= 'table' then return same(a, b) end
        if type(b) ~= 'table' then return false end
        for k, v in pairs(a) do if not within(v, b[k]) then return false end end
        return true
      end
      -- The error a call must raise.
      function raised(f, ...)
        local ok, message = pcall(f, ...)
        if ok then return 'no error' end
        return tostring(message)
      end
      -- The message of a load that must fail.
      function loadfailure(bytes)
        local ok, position, message = pb.load(bytes)
        if ok then return 'no failure' end
        return math.type(position) == 'integer' and message or 'no position'
      end
      function values(...)
        local t = table.pack(...)
        for i = 1, t.n do t[i] = tostring(t[i]) end
        return table.concat(t, ' ', 1, t.n)
      end
      assert(pb.load(descriptors))
    )"),
              "");
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }
  // The explicit length keeps zero bytes, which a plain C string push would cut off.
  void SetBytes(const char* name, const std::string& bytes) {
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, name);
  }

  test::TempDir dir_;
  rt::lua::State L;
};

TEST_F(PbTest, TypesByName) {
  EXPECT_EQ(Eval("values(pb.type('game.Player'))"), ".game.Player Player message");
  EXPECT_EQ(Eval("values(pb.type('.game.Color'))"), ".game.Color Color enum");
  // A map field is backed by a generated entry message, here named after scores, and the module
  // reports its kind as map.
  EXPECT_EQ(Eval("values(pb.type('game.Player.ScoresEntry'))"),
            ".game.Player.ScoresEntry ScoresEntry map");
  // Counting with select tells no result at all apart from a returned nil.
  EXPECT_EQ(Eval("select('#', pb.type('game.Nothing'))"), "0");
  EXPECT_NE(Eval("raised(pb.type, {})").find("bad argument #1 to 'pb.type'"), std::string::npos);
  // Every type once, nested ones and enums included.
  EXPECT_EQ(Eval(R"((function()
      local seen = {}
      for name, basename, kind in pb.types() do seen[#seen + 1] = name .. ':' .. kind end
      table.sort(seen)
      return table.concat(seen, ' ')
    end)())"),
            ".game.Color:enum .game.Item:message .game.Player.ByIdEntry:map "
            ".game.Player.ScoresEntry:map .game.Player:message .legacy.Check:message "
            ".legacy.Login:message .legacy.Mode:enum");
}

TEST_F(PbTest, FieldsEnumsAndDefaults) {
  // The results are name, number, type, default and label, in that order; a field without an
  // explicit default has nil in the fourth place.
  EXPECT_EQ(Eval("values(pb.field('legacy.Login', 'code'))"), "code 2 int32 7 optional");
  EXPECT_EQ(Eval("values(pb.field('legacy.Login', 4))"), "item 4 .game.Item nil optional");
  EXPECT_EQ(Eval("values(pb.field('legacy.Login', 'checks'))"),
            "checks 5 .legacy.Check nil repeated");
  // Proto3 packs repeated numeric fields by default, so the label reads packed without any option
  // in the schema.
  EXPECT_EQ(Eval("values(pb.field('game.Player', 'numbers'))"), "numbers 16 sint64 nil packed");
  // A oneof member returns two more values: the name of its oneof and that oneof's index, counted
  // from 0.
  EXPECT_EQ(Eval("values(pb.field('game.Player', 'phone'))"),
            "phone 19 int64 nil optional contact 0");
  EXPECT_EQ(Eval("values(pb.field('game.Player', 'color'))"), "color 12 .game.Color nil optional");
  EXPECT_EQ(Eval("select('#', pb.field('game.Player', 'nope'))"), "0");
  EXPECT_EQ(Eval(R"((function()
      local names = {}
      for name, number in pb.fields('game.Item') do names[#names + 1] = name .. number end
      return table.concat(names, ' ')
    end)())"),
            "id1 name2");
  // Lookup works both ways, name to number and number to name. The first call isn't last in the
  // argument list, so Lua keeps just its first result.
  EXPECT_EQ(Eval("values(pb.enum('game.Color', 'BLUE'), pb.enum('game.Color', 1))"), "2 GREEN");
  EXPECT_EQ(Eval("select('#', pb.enum('game.Color', 'PINK'))"), "0");
  EXPECT_EQ(Eval("select('#', pb.enum('game.Color', 9))"), "0");
  // Proto2: the explicit defaults; proto3: every singular field outside a oneof at zero.
  EXPECT_EQ(Eval("(function() local d = pb.defaults('legacy.Login'); "
                 "return d.code == 7 and d.user == nil and d.__index == d end)()"),
            "true");
  EXPECT_EQ(Eval("(function() local d = pb.defaults('game.Player'); return d.level == 0 and "
                 "d.name == '' and d.color == 'RED' and d.email == nil and d.maybe == nil and "
                 "d.items == nil and d.best == nil end)()"),
            "true");
  // Both spellings of the name must yield the very same table, since == on tables compares
  // identity.
  EXPECT_EQ(Eval("pb.defaults('game.Item') == pb.defaults('.game.Item')"), "true");
  EXPECT_NE(Eval("raised(pb.defaults, 'game.Nope')").find("type not found"), std::string::npos);
  // Lua's backslash escapes are decimal, so \171 is the byte AB.
  EXPECT_EQ(Eval("pb.tohex('\\0\\1\\171\\255')"), "00 01 AB FF");
  EXPECT_EQ(Eval("pb.tohex('abcd', 2, 3)"), "62 63");
  EXPECT_EQ(Eval("pb.fromhex('00 01 ab FF') == '\\0\\1\\171\\255'"), "true");
  // 08 is the key of field 1 as a varint. 150 goes out seven bits at a time, low bits first: 0x16
  // with the continuation bit is 96, then 01.
  EXPECT_EQ(Eval("pb.tohex(pb.encode('game.Item', {id = 150}))"), "08 96 01");
}

TEST_F(PbTest, MessagesRoundTrip) {
  // The values sit at the edges: the 64-bit extremes, -1 standing for the largest uint64, a zero
  // byte inside blob, and a set but zero maybe, which must survive because the field has presence.
  // The floats in buddy are written 0.0 since the comparison tells 0 from 0.0.
  ASSERT_EQ(Run(R"(
    full = {
      level = 30, gold = math.maxinteger, flags = 4294967295, big = -1, delta = -5,
      stamp = math.mininteger, speed = 0.5, ratio = 0.1, online = true,
      name = 'Ann \u{1F600}', blob = '\0\255\1binary', color = 'BLUE',
      items = {{id = 1, name = 'axe'}, {id = 2, name = ''}},
      scores = {alice = 3, bob = -4},
      by_id = {[7] = {id = 7, name = 'seven'}, [-9] = {id = 0, name = 'neg'}},
      numbers = {math.mininteger, 0, math.maxinteger},
      best = {id = 9, name = 'sword'},
      email = 'a@b.c',
      maybe = 0,
      colors = {'RED', 'GREEN', 'BLUE'},
      buddy = {level = 1, gold = 0, flags = 0, big = 0, delta = 0, stamp = 0, speed = 0.0,
               ratio = 0.0, online = false, name = '', blob = '', color = 'RED'},
    }
    bytes = pb.encode('game.Player', full)
    back = pb.decode('game.Player', bytes)
  )"),
            "");
  // The decoded table holds more than was put in, such as the oneof names, so a two-way comparison
  // would fail.
  EXPECT_EQ(Eval("within(full, back)"), "true");
  // A oneof member names itself under the oneof, a proto3 optional one too.
  EXPECT_EQ(Eval("back.contact .. ' ' .. back._maybe"), "email maybe");
  // An unset message field stays nil, while an unset repeated field decodes to an empty table.
  // Filling in messages as well would never end for a type that contains itself.
  EXPECT_EQ(Eval("back.buddy.buddy"), "nil");
  EXPECT_EQ(Eval("next(back.buddy.items)"), "nil");
  // Encoded again, the decoded table gives the same values (map order on the wire may differ).
  EXPECT_EQ(Eval("within(full, pb.decode('game.Player', pb.encode('game.Player', back)))"), "true");
  // Choosing phone leaves email nil rather than an empty string, so a script can tell which member
  // was sent.
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {phone = 5})).phone"), "5");
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {phone = 5})).email"), "nil");
  // Two members given: the one declared last is written, as when set one after the other.
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {phone = 5, email = 'e'}))"
                 ".contact"),
            "phone");
  // Decoding into a table of the caller's.
  EXPECT_EQ(Eval("(function() local t = {mine = 1}; local r = pb.decode('game.Item', "
                 "pb.encode('game.Item', {id = 3}), t); return r == t and t.mine + t.id end)()"),
            "4");
  // Integers as the public module's texts.
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', "
                 "{gold = '#-12', flags = '0x10', big = '#0xFFFFFFFFFFFFFFFF'})).big"),
            "-1");
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {gold = '#-12'})).gold"),
            "-12");
}

TEST_F(PbTest, OptionsChangeDecodingAndEncoding) {
  // In Lua 2^40 is a float and // keeps it one, so this also shows that a float with a whole value
  // is accepted for an integer field.
  ASSERT_EQ(Run("bytes = pb.encode('game.Player', {gold = 2^40 // 1, big = -1, stamp = 5, "
                "level = 7, color = 'GREEN', numbers = {-2^40 // 1}})"),
            "");
  struct Case {
    const char* option;
    const char* expression;
    const char* value;
  };
  // The cases share one state and an option stays set after its case, so their order matters:
  // enum_as_name has to undo enum_as_value. big was encoded from -1 and prints as an unsigned
  // value in both text forms, while the signed numbers keep a minus sign.
  const Case cases[] = {
      {"int64_as_number", "v.gold .. ' ' .. v.big .. ' ' .. v.stamp", "1099511627776 -1 5"},
      {"int64_as_string", "v.gold .. ' ' .. v.big .. ' ' .. v.stamp .. ' ' .. v.numbers[1]",
       "#1099511627776 #18446744073709551615 5 #-1099511627776"},
      {"int64_as_hexstring", "v.gold .. ' ' .. v.big .. ' ' .. v.numbers[1]",
       "#0x10000000000 #0xFFFFFFFFFFFFFFFF #-0x10000000000"},
      {"enum_as_value", "v.color .. ' ' .. pb.defaults('game.Player', true).color", "1 0"},
      {"enum_as_name", "v.color", "GREEN"},
      {"no_default_values", "tostring(v.name) .. ' ' .. tostring(v.items) .. ' ' .. v.level",
       "nil nil 7"},
      {"use_default_metatable",
       "rawget(v, 'name') == nil and v.name == '' and getmetatable(v) == "
       "pb.defaults('game.Player')",
       "true"},
      {"auto_default_values", "v.name == '' and next(v.items) == nil", "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ASSERT_EQ(Run(std::string("pb.option('") + c.option + "')"), "");
    // The function wrapper decodes once into v, so an expression can look at several fields of one
    // result.
    EXPECT_EQ(Eval(std::string("(function() local v = pb.decode('game.Player', bytes); return ") +
                   c.expression + " end)()"),
              c.value);
  }
  // Proto2 defaults only when asked for.
  ASSERT_EQ(Run("login = pb.encode('legacy.Login', {user = 'u'})"), "");
  // The schema gives code a default of 7, but by now auto_default_values is on, and that leaves an
  // unset proto2 field nil.
  EXPECT_EQ(Eval("values(tostring(pb.decode('legacy.Login', login).code))"), "nil");
  EXPECT_EQ(Run("pb.option('use_default_values')"), "");
  EXPECT_EQ(Eval("pb.decode('legacy.Login', login).code"), "7");
  EXPECT_EQ(Run("pb.option('no_default_values'); pb.option('decode_default_array'); "
                "pb.option('decode_default_message')"),
            "");
  // The two decode_default options act on their own: checks becomes an empty table and item a
  // table without id, while scalars such as code remain nil.
  EXPECT_EQ(Eval("(function() local v = pb.decode('legacy.Login', login); return "
                 "next(v.checks) == nil and v.item.id == nil and v.code == nil end)()"),
            "true");
  // Zero values of proto3 fields are left out unless asked for.
  EXPECT_EQ(Eval("pb.tohex(pb.encode('game.Item', {id = 0, name = ''}))"), "");
  EXPECT_EQ(Run("pb.option('encode_default_values')"), "");
  // 08 00 is id with value zero; 12 00 is name, field 2 with a length, holding zero bytes.
  EXPECT_EQ(Eval("pb.tohex(pb.encode('game.Item', {id = 0, name = ''}))"), "08 00 12 00");
  // The key of field 17 takes two bytes, then comes the length 02 and the inner 08 00. name isn't
  // in the table, so it is not written even with the option on.
  EXPECT_EQ(Eval("pb.tohex(pb.encode('game.Player', {best = {id = 0}}))"), "8A 01 02 08 00");
  EXPECT_NE(Eval("raised(pb.option, 'fast_please')").find("invalid option 'fast_please'"),
            std::string::npos);
}

TEST_F(PbTest, HooksRunWhenEnabled) {
  // The bytes are made before hooks are enabled, so the encode hook doesn't touch them and the id
  // stays 1. pb.hook returns the hook that was set before, nil the first time.
  ASSERT_EQ(Run(R"(
    old = pb.hook('game.Item', function(t) t.label = t.id .. ':' .. t.name; return t end)
    pb.encode_hook('game.Item', function(t) return {id = t.id * 10, name = t.name} end)
    pb.hook('game.Color', function(name) return name:lower() end)
    bytes = pb.encode('game.Player', {items = {{id = 1, name = 'a'}}, color = 'BLUE'})
  )"),
            "");
  EXPECT_EQ(Eval("old"), "nil");
  // Registering a hook isn't enough; until the option is set, decoding ignores it.
  EXPECT_EQ(Eval("pb.decode('game.Player', bytes).items[1].label"), "nil");
  EXPECT_EQ(Run("pb.option('enable_hooks')"), "");
  EXPECT_EQ(Eval("pb.decode('game.Player', bytes).items[1].label"), "1:a");
  EXPECT_EQ(Eval("pb.decode('game.Player', bytes).color"), "blue");
  // Both hooks run here: encoding turns id 2 into 20, and the decode hook then builds the label
  // from 20.
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {items = {{id = 2, name = "
                 "'b'}}})).items[1].label"),
            "20:b");
  // An explicit nil removes the hook and returns the old one, while leaving the argument out only
  // asks for it. The next line shows that the removal worked.
  EXPECT_EQ(Eval("type(pb.hook('game.Item', nil))"), "function");
  EXPECT_EQ(Eval("pb.hook('game.Item')"), "nil");
  EXPECT_NE(Eval("raised(pb.hook, 'game.Item', 5)").find("function expected"), std::string::npos);
  EXPECT_NE(Eval("raised(pb.hook, 'game.Nope')").find("type not found"), std::string::npos);
}

TEST_F(PbTest, DecodedTablesCarryDefaultsOfFieldsWithoutPresence) {
  // No bytes at all is a valid proto3 message, so everything in the table comes from defaults.
  ASSERT_EQ(Run("v = pb.decode('game.Player', '')"), "");
  EXPECT_EQ(Eval("v.level == 0 and math.type(v.level) == 'integer'"), "true");
  EXPECT_EQ(Eval("v.name == '' and v.blob == '' and v.online == false and v.color == 'RED'"),
            "true");
  // Containers become empty tables, but fields with presence, a message or an optional scalar,
  // stay nil so that unset can be told from zero.
  EXPECT_EQ(Eval("next(v.items) == nil and next(v.scores) == nil and v.best == nil and "
                 "v.maybe == nil"),
            "true");
  EXPECT_EQ(Eval("v.email == nil and v.phone == nil and v.contact == nil"), "true");
  EXPECT_EQ(Eval("next(pb.decode('game.Player')) ~= nil"), "true");
  // Proto2 fields all have presence, so by default the unset ones stay nil, the one with a
  // declared default and the repeated one included.
  ASSERT_EQ(Run("l = pb.decode('legacy.Login', pb.encode('legacy.Login', {user = 'u'}))"), "");
  EXPECT_EQ(Eval("l.user .. tostring(l.code) .. tostring(l.mode) .. tostring(l.checks)"),
            "unilnilnil");
}

TEST_F(PbTest, EnumsByNumberOrName) {
  struct Case {
    const char* value;
    const char* decoded;
  };
  // 7 names no Color, yet proto3 enums are open: the number is kept and comes back as a number
  // instead of a name.
  const Case cases[] = {{"2", "BLUE"}, {"'GREEN'", "GREEN"}, {"0", "RED"}, {"7", "7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Eval(std::string("pb.decode('game.Player', pb.encode('game.Player', {color = ") +
                   c.value + "})).color"),
              c.decoded);
  }
  EXPECT_EQ(Eval("pb.decode('legacy.Login', pb.encode('legacy.Login', {user = 'u', mode = 2}))"
                 ".mode"),
            "B");
}

TEST_F(PbTest, BadTablesRaise) {
  struct Case {
    const char* type;
    const char* table;
    const char* message;
  };
  // Each message is searched for as a part of the error, so an entry may give just its start.
  // Paths count elements from 0, so the first Lua element is items[0]. 2^31 is one past the
  // largest int32. An unknown number is refused for the proto2 enum, while a proto3 enum field
  // accepts one.
  const Case cases[] = {
      {"game.Nothing", "{}",
       "bad argument #1 to 'pb.encode' (type 'game.Nothing' does not exists)"},
      {"game.Player", "{level = 'x'}", "field 'level': integer format error: 'x'"},
      {"game.Player", "{level = 1.5}", "field 'level': expected an integer, got number"},
      {"game.Player", "{level = 2^31 // 1}", "field 'level': integer out of range"},
      {"game.Player", "{flags = -1}", "field 'flags': integer out of range"},
      {"game.Player", "{online = 1}", "field 'online': expected a boolean, got number"},
      {"game.Player", "{items = 5}", "field 'items': expected a table, got number"},
      {"game.Player", "{items = {{id = 'x'}}}", "field 'items[0].id': integer format error"},
      {"game.Player", "{scores = {a = 'x'}}", "field 'scores': integer format error"},
      {"game.Player", "{scores = {[1] = 1}}", "field 'scores': expected a string, got number"},
      {"game.Player", "{name = '\\xff'}", "field 'name': string is not UTF-8"},
      {"game.Player", "{color = 'PURPLE'}", "can not encode unknown enum 'PURPLE' of game.Color"},
      {"legacy.Login", "{user = 'u', mode = 5}", "5 is no value of legacy.Mode"},
      {"legacy.Login", "{code = 1}", "missing required fields: user"},
      {"legacy.Login", "{user = 'u', checks = {{}}}", "missing required fields: checks[0].id"},
      {"game.Player", "'text'", "bad argument #2 to 'pb.encode' (table expected, got string)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // The table text is pasted into the Lua call as source, so a doubled backslash in C++ reaches
    // Lua as a single one.
    const std::string message =
        Eval(std::string("raised(pb.encode, '") + c.type + "', " + c.table + ")");
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
  // Nesting without end: a table holding itself, or a chain deeper than messages may go.
  EXPECT_EQ(Run("t = {}; t.buddy = t; chain = {}; local c = chain; "
                "for i = 1, 200 do c.buddy = {}; c = c.buddy end"),
            "");
  EXPECT_NE(Eval("raised(pb.encode, 'game.Player', t)").find("nesting too deep"),
            std::string::npos);
  EXPECT_NE(Eval("raised(pb.encode, 'game.Player', chain)").find("nesting too deep"),
            std::string::npos);
  // Keys that name no field are left out.
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {level = 3, bogus = 1}))"
                 ".level"),
            "3");
}

TEST_F(PbTest, BadBytesRaise) {
  ASSERT_EQ(Run("good = pb.encode('game.Player', {name = 'abc', items = {{id = 1}}})"), "");
  // The literal with 05 is split because C++ would read the a and b after it as more hex digits.
  // The zero byte needs an explicit length; as a C string it would be empty, which decodes without
  // error. In 0F the low three bits give wire type 7, which doesn't exist.
  const std::string cases[] = {
      "\xFF\xFF\xFF",  // a truncated varint key
      "\x52\x05"
      "ab",                    // name longer than the bytes left
      "\x52\x02\xFF\xFE",      // name that is not UTF-8
      std::string("\x00", 1),  // field number 0
      "\x6A\x03\x08",          // an item cut short
      "\x0F",                  // an unknown wire type
  };
  for (const std::string& bytes : cases) {
    // The raw bytes are not printable, so the trace shows them escaped.
    SCOPED_TRACE(testing::PrintToString(bytes));
    SetBytes("bad", bytes);
    EXPECT_EQ(Eval("raised(pb.decode, 'game.Player', bad)"), "the bytes are no valid game.Player");
  }
  // With the last byte gone, the final field promises more bytes than are left.
  EXPECT_NE(Eval("raised(pb.decode, 'game.Player', good:sub(1, #good - 1))"), "no error");
  // Empty input is well formed here; it fails because the required user is absent, and so it gets
  // a different message from damaged bytes.
  EXPECT_NE(Eval("raised(pb.decode, 'legacy.Login', '')").find("missing required fields: user"),
            std::string::npos);
  EXPECT_NE(Eval("raised(pb.decode, 'game.Nope', good)").find("type 'game.Nope' does not exists"),
            std::string::npos);
  EXPECT_NE(Eval("raised(pb.decode, 'game.Player', {})").find("bad argument #2 to 'pb.decode'"),
            std::string::npos);
}

TEST_F(PbTest, LoadFailuresKeepWhatWasLoaded) {
  // These sets are built through the protobuf API because protoc refuses to write a schema with a
  // missing import or an unknown type.
  google::protobuf::FileDescriptorSet broken;
  auto* file = broken.add_file();
  file->set_name("broken.proto");
  file->set_package("broken");
  // The set names a dependency that it doesn't contain and that was not loaded earlier.
  file->add_dependency("absent.proto");
  SetBytes("missing_import", broken.SerializeAsString());

  google::protobuf::FileDescriptorSet bad_type;
  auto* other = bad_type.add_file();
  other->set_name("other.proto");
  auto* message = other->add_message_type();
  message->set_name("Thing");
  auto* field = message->add_field();
  field->set_name("part");
  field->set_number(1);
  field->set_label(google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
  field->set_type(google::protobuf::FieldDescriptorProto::TYPE_MESSAGE);
  // The leading dot makes the name absolute, so it can't match a type in some enclosing scope.
  field->set_type_name(".nowhere.Part");
  SetBytes("unresolved", bad_type.SerializeAsString());

  EXPECT_NE(Eval("loadfailure('not a descriptor set \\xff')"), "no failure");
  EXPECT_NE(Eval("loadfailure(missing_import)").find("absent.proto"), std::string::npos);
  EXPECT_NE(Eval("loadfailure(unresolved)").find("nowhere.Part"), std::string::npos);
  // A failed load must not leave half of its file behind: Thing itself was fine, but its field was
  // not.
  EXPECT_EQ(Eval("select('#', pb.type('Thing'))"), "0");
  EXPECT_EQ(Eval("pb.type('game.Player')"), ".game.Player");
  // Loading the same files again is fine.
  EXPECT_EQ(Eval("values(pb.load(descriptors)) == 'true ' .. (#descriptors + 1)"), "true");

  // One type cleared: gone from every lookup, the others stay.
  EXPECT_EQ(Run("pb.clear('game.Item')"), "");
  EXPECT_EQ(Eval("select('#', pb.type('game.Item'))"), "0");
  EXPECT_NE(Eval("raised(pb.encode, 'game.Item', {})").find("does not exists"), std::string::npos);
  EXPECT_EQ(Eval("pb.type('game.Player')"), ".game.Player");

  EXPECT_EQ(Run("pb.clear()"), "");
  EXPECT_EQ(Eval("select('#', pb.type('game.Player'))"), "0");
  EXPECT_NE(Eval("raised(pb.encode, 'game.Player', {})").find("does not exists"),
            std::string::npos);
  // After a full clear the same descriptors must load again, and the types must work for encoding,
  // not just for lookup.
  EXPECT_EQ(Eval("pb.load(descriptors)"), "true");
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {level = 4})).level"), "4");
}

// A schema with every scalar type, encoded here and by protoc from the same values.
const char kWireProto[] = R"(
syntax = "proto3";
package wire;
enum Kind { KIND_ZERO = 0; KIND_ONE = 1; KIND_NEG = -1; }
message Inner { int32 a = 1; string s = 2; }
message All {
  int32 i32 = 1; int64 i64 = 2; uint32 u32 = 3; uint64 u64 = 4; sint32 s32 = 5; sint64 s64 = 6;
  fixed32 f32 = 7; fixed64 f64 = 8; sfixed32 sf32 = 9; sfixed64 sf64 = 10;
  float fl = 11; double db = 12; bool b = 13; string str = 14; bytes by = 15; Kind kind = 16;
  Inner inner = 17;
  repeated int32 packed_ints = 18;
  repeated int32 plain_ints = 19 [packed = false];
  repeated Inner inners = 20;
  map<string, Inner> named = 21;
  map<sint32, string> numbered = 22;
  oneof choice { string text = 23; Inner nested = 24; }
  repeated Kind kinds = 25;
  repeated double reals = 26;
  repeated sfixed64 stamps = 27;
}
)";

// protoc parses this text itself, so the octal escapes reach it unchanged; 303 251 is the UTF-8
// form of U+00E9. Each map has a single entry, which keeps the byte order fixed, as the order of
// map entries on the wire isn't defined.
const char kWireText[] = R"(
i32: -2147483648 i64: -9223372036854775808 u32: 4294967295 u64: 18446744073709551615
s32: -2147483648 s64: -9223372036854775808 f32: 4294967295 f64: 18446744073709551615
sf32: -2147483648 sf64: -9223372036854775808 fl: 3.40282347e+38
db: -1.7976931348623157e+308 b: true str: "h\303\251llo" by: "\000\377" kind: KIND_NEG
inner { a: 2147483647 s: "x" }
packed_ints: [1, -1, 300] plain_ints: 7 plain_ints: -7
inners { a: 1 } inners { s: "y" }
named { key: "k" value { a: 5 } }
numbered { key: -3 value: "minus" }
text: "chosen" kinds: [KIND_ONE, KIND_NEG] reals: [0.1, -0, 1e-300]
stamps: [9223372036854775807, -1]
)";

// Must stay equal to kWireText value by value. Unsigned 64-bit maxima are written as -1, which has
// the same bits, and fl spells out the largest float as a double, so that it converts exactly.
const char kWireLua[] = R"({
  i32 = -2147483648, i64 = math.mininteger, u32 = 4294967295, u64 = -1,
  s32 = -2147483648, s64 = math.mininteger, f32 = 4294967295, f64 = -1,
  sf32 = -2147483648, sf64 = math.mininteger, fl = 3.4028234663852886e38,
  db = -1.7976931348623157e308, b = true, str = 'h\u{E9}llo', by = '\0\255', kind = 'KIND_NEG',
  inner = {a = 2147483647, s = 'x'},
  packed_ints = {1, -1, 300}, plain_ints = {7, -7},
  inners = {{a = 1}, {s = 'y'}},
  named = {k = {a = 5}},
  numbered = {[-3] = 'minus'},
  text = 'chosen', kinds = {'KIND_ONE', 'KIND_NEG'}, reals = {0.1, -0.0, 1e-300},
  stamps = {math.maxinteger, -1},
})";

TEST_F(PbTest, WireBytesMatchProtoc) {
  std::ofstream(dir_.path() / "wire.proto") << kWireProto;
  std::ofstream(dir_.path() / "wire.txt") << kWireText;
  const std::string folder = dir_.path().string();
  // With --encode protoc reads text from standard input and writes bytes to standard output, so
  // the shell redirections carry the data.
  const std::string encode = "protoc -I" + folder + " --encode=wire.All " + folder +
                             "/wire.proto < " + folder + "/wire.txt > " + folder + "/wire.bin";
  ASSERT_EQ(std::system(encode.c_str()), 0) << encode;
  const std::string set_command = "protoc -I" + folder + " --descriptor_set_out=" + folder +
                                  "/wire.pb " + folder + "/wire.proto";
  ASSERT_EQ(std::system(set_command.c_str()), 0) << set_command;
  SetBytes("wire_set", ReadFile(dir_.path() / "wire.pb"));
  SetBytes("protoc_bytes", ReadFile(dir_.path() / "wire.bin"));
  ASSERT_EQ(Run(std::string("assert(pb.load(wire_set)); values_in = ") + kWireLua), "");
  // Comparing hex texts keeps a failure readable. Equality covers the order of fields and packed
  // against unpacked form, not just the values.
  EXPECT_EQ(Eval("pb.tohex(pb.encode('wire.All', values_in))"), Eval("pb.tohex(protoc_bytes)"));
  EXPECT_EQ(Eval("within(values_in, pb.decode('wire.All', protoc_bytes))"), "true");

  // And the other way: protoc reads what was encoded here as the same values.
  lua_pushstring(L, (folder + "/ours.bin").c_str());
  lua_setglobal(L, "ours_path");
  // The explicit close flushes the file; left to the garbage collector, protoc could read it
  // incomplete.
  ASSERT_EQ(Run("local f = assert(io.open(ours_path, 'wb')); "
                "f:write(pb.encode('wire.All', values_in)); f:close()"),
            "");
  const std::string decode = "protoc -I" + folder + " --decode=wire.All " + folder +
                             "/wire.proto < " + folder + "/ours.bin > " + folder + "/ours.txt";
  ASSERT_EQ(std::system(decode.c_str()), 0) << decode;
  // The decoded text is encoded again rather than compared with kWireText, since protoc lays out
  // its text differently. Equal bytes at the end mean equal values, whatever the formatting.
  const std::string reencode = "protoc -I" + folder + " --encode=wire.All " + folder +
                               "/wire.proto < " + folder + "/ours.txt > " + folder + "/again.bin";
  ASSERT_EQ(std::system(reencode.c_str()), 0) << reencode;
  EXPECT_EQ(ReadFile(dir_.path() / "again.bin"), ReadFile(dir_.path() / "wire.bin"));
}

}  // namespace
