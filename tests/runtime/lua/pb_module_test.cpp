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

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class PbTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_.path() / "game.proto") << kGameProto;
    std::ofstream(dir_.path() / "legacy.proto") << kLegacyProto;
    const std::string command =
        "protoc --include_imports --descriptor_set_out=" + (dir_.path() / "set.pb").string() +
        " -I" + dir_.path().string() + " legacy.proto";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string set = ReadFile(dir_.path() / "set.pb");
    luaL_requiref(L, "pb", rt::lua::OpenPb, 1);
    lua_pop(L, 1);
    lua_pushlstring(L, set.data(), set.size());
    lua_setglobal(L, "descriptors");
    ASSERT_EQ(Run(R"(
      function same(a, b)
        if type(a) ~= type(b) then return false end
        if type(a) == 'number' then return math.type(a) == math.type(b) and a == b end
        if type(a) ~= 'table' then return a == b end
        for k, v in pairs(a) do if not same(v, b[k]) then return false end end
        for k in pairs(b) do if a[k] == nil then return false end end
        return true
      end
      function failure(f, ...)
        local value, message = f(...)
        if value then return 'no failure' end
        return type(message) == 'string' and message or 'no message'
      end
      assert(pb.load(descriptors))
    )"),
              "");
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }
  void SetBytes(const char* name, const std::string& bytes) {
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, name);
  }

  test::TempDir dir_;
  rt::lua::State L;
};

TEST_F(PbTest, TypesByName) {
  EXPECT_EQ(Eval("table.concat({pb.type('game.Player')}, ' ')"), "game.Player message");
  EXPECT_EQ(Eval("table.concat({pb.type('.game.Color')}, ' ')"), "game.Color enum");
  EXPECT_EQ(Eval("table.concat({pb.type('game.Player.ScoresEntry')}, ' ')"),
            "game.Player.ScoresEntry map");
  EXPECT_EQ(Eval("pb.type('game.Nothing')"), "nil");
  EXPECT_EQ(Eval("pb.type(42)"), "nil");
}

TEST_F(PbTest, MessagesRoundTrip) {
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
    bytes = assert(pb.encode('game.Player', full))
    back = assert(pb.decode('game.Player', bytes))
  )"),
            "");
  EXPECT_EQ(Eval("same(full, back)"), "true");
  EXPECT_EQ(Eval("back.buddy.buddy"), "nil");
  // Encoded again, the decoded table gives the same values (map order on the wire may differ).
  EXPECT_EQ(Eval("same(full, pb.decode('game.Player', pb.encode('game.Player', back)))"), "true");
  // A oneof keeps the member that was set.
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {phone = 5})).phone"), "5");
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {phone = 5})).email"), "nil");
}

TEST_F(PbTest, DecodedTablesCarryDefaultsOfFieldsWithoutPresence) {
  ASSERT_EQ(Run("v = assert(pb.decode('game.Player', ''))"), "");
  EXPECT_EQ(Eval("v.level == 0 and math.type(v.level) == 'integer'"), "true");
  EXPECT_EQ(Eval("v.name == '' and v.blob == '' and v.online == false and v.color == 'RED'"),
            "true");
  EXPECT_EQ(Eval("v.items == nil and v.scores == nil and v.best == nil and v.maybe == nil"),
            "true");
  EXPECT_EQ(Eval("v.email == nil and v.phone == nil"), "true");
  ASSERT_EQ(Run("l = assert(pb.decode('legacy.Login', pb.encode('legacy.Login', {user = 'u'})))"),
            "");
  EXPECT_EQ(Eval("l.user .. tostring(l.code) .. tostring(l.mode)"), "unilnil");
}

TEST_F(PbTest, EnumsByNumberOrName) {
  struct Case {
    const char* value;
    const char* decoded;
  };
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

TEST_F(PbTest, BadTablesGiveNilAndMessage) {
  struct Case {
    const char* type;
    const char* table;
    const char* message;
  };
  const Case cases[] = {
      {"game.Nothing", "{}", "unknown type 'game.Nothing'"},
      {"game.Player", "{level = 'x'}", "field 'level': expected an integer, got string"},
      {"game.Player", "{level = 1.5}", "field 'level': expected an integer, got number"},
      {"game.Player", "{level = 2^31 // 1}", "field 'level': integer out of range"},
      {"game.Player", "{flags = -1}", "field 'flags': integer out of range"},
      {"game.Player", "{online = 1}", "field 'online': expected a boolean, got number"},
      {"game.Player", "{items = 5}", "field 'items': expected a table, got number"},
      {"game.Player", "{items = {{id = 'x'}}}", "field 'items.id': expected an integer"},
      {"game.Player", "{scores = {a = 'x'}}", "field 'scores': expected an integer"},
      {"game.Player", "{scores = {[1] = 1}}", "field 'scores': expected a string, got number"},
      {"game.Player", "{name = '\\xff'}", "field 'name': string is not UTF-8"},
      {"game.Player", "{color = 'PURPLE'}", "'PURPLE' is no value of game.Color"},
      {"legacy.Login", "{user = 'u', mode = 5}", "5 is no value of legacy.Mode"},
      {"legacy.Login", "{code = 1}", "missing required fields: user"},
      {"legacy.Login", "{user = 'u', checks = {{}}}", "missing required fields: checks[0].id"},
      {"game.Player", "'text'", "expected a table, got string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string message =
        Eval(std::string("failure(pb.encode, '") + c.type + "', " + c.table + ")");
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
  // Nesting without end: a table holding itself, or a chain deeper than messages may go.
  EXPECT_EQ(Run("t = {}; t.buddy = t; chain = {}; local c = chain; "
                "for i = 1, 200 do c.buddy = {}; c = c.buddy end"),
            "");
  EXPECT_NE(Eval("failure(pb.encode, 'game.Player', t)").find("nesting too deep"),
            std::string::npos);
  EXPECT_NE(Eval("failure(pb.encode, 'game.Player', chain)").find("nesting too deep"),
            std::string::npos);
  // Keys that name no field are left out.
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {level = 3, bogus = 1}))"
                 ".level"),
            "3");
}

TEST_F(PbTest, BadBytesGiveNilAndMessage) {
  ASSERT_EQ(Run("good = pb.encode('game.Player', {name = 'abc', items = {{id = 1}}})"), "");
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
    SCOPED_TRACE(testing::PrintToString(bytes));
    SetBytes("bad", bytes);
    const std::string message = Eval("failure(pb.decode, 'game.Player', bad)");
    EXPECT_NE(message, "no failure");
    EXPECT_NE(message, "no message");
  }
  EXPECT_NE(Eval("failure(pb.decode, 'game.Player', good:sub(1, #good - 1))"), "no failure");
  EXPECT_NE(Eval("failure(pb.decode, 'legacy.Login', '')").find("missing required fields: user"),
            std::string::npos);
  EXPECT_NE(Eval("failure(pb.decode, 'game.Nope', good)").find("unknown type"), std::string::npos);
  EXPECT_NE(Eval("failure(pb.decode, 'game.Player', {})").find("expected bytes"),
            std::string::npos);
}

TEST_F(PbTest, LoadFailuresKeepWhatWasLoaded) {
  google::protobuf::FileDescriptorSet broken;
  auto* file = broken.add_file();
  file->set_name("broken.proto");
  file->set_package("broken");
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
  field->set_type_name(".nowhere.Part");
  SetBytes("unresolved", bad_type.SerializeAsString());

  EXPECT_NE(Eval("failure(pb.load, 'not a descriptor set \\xff')"), "no failure");
  EXPECT_NE(Eval("failure(pb.load, missing_import)").find("absent.proto"), std::string::npos);
  EXPECT_NE(Eval("failure(pb.load, unresolved)").find("nowhere.Part"), std::string::npos);
  EXPECT_NE(Eval("failure(pb.load, 42)"), "no failure");
  EXPECT_EQ(Eval("pb.type('Thing')"), "nil");
  EXPECT_EQ(Eval("pb.type('game.Player')"), "game.Player");
  // Loading the same files again is fine.
  EXPECT_EQ(Eval("pb.load(descriptors)"), "true");

  EXPECT_EQ(Run("pb.clear()"), "");
  EXPECT_EQ(Eval("pb.type('game.Player')"), "nil");
  EXPECT_NE(Eval("failure(pb.encode, 'game.Player', {})").find("unknown type"), std::string::npos);
  EXPECT_EQ(Eval("pb.load(descriptors)"), "true");
  EXPECT_EQ(Eval("pb.decode('game.Player', pb.encode('game.Player', {level = 4})).level"), "4");
}

}  // namespace
