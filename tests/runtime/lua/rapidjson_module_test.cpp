#include "runtime/lua/rapidjson_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lua_test_util.h"
#include "runtime/io/app_paths.h"
#include "runtime/lua/state.h"
#include "temp_dir.h"

namespace {

class RapidJsonTest : public testing::Test {
 protected:
  void SetUp() override {
    luaL_requiref(L, "rapidjson", rt::lua::OpenRapidJson, 1);
    lua_pop(L, 1);
    ASSERT_EQ(Run(R"(
      json = rapidjson
      function same(a, b)
        if type(a) ~= type(b) then return false end
        if type(a) == 'number' then return math.type(a) == math.type(b) and a == b end
        if type(a) ~= 'table' then return a == b end
        for k, v in pairs(a) do if not same(v, b[k]) then return false end end
        for k in pairs(b) do if a[k] == nil then return false end end
        return true
      end
      -- "ok" when decode(encode(v)) gives v back.
      function roundtrip(v, options)
        local text, err = json.encode(v, options)
        if not text then return 'encode: ' .. err end
        local back, err2 = json.decode(text)
        if back == nil then return 'decode: ' .. err2 end
        return same(v, back) and 'ok' or ('changed: ' .. text)
      end
      -- The error of a call that must give nil and a message.
      function failure(f, ...)
        local value, message = f(...)
        if value ~= nil then return 'no failure' end
        return type(message) == 'string' and message or 'no message'
      end
    )"),
              "");
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::lua::State L;
};

TEST_F(RapidJsonTest, ValuesRoundTrip) {
  const char* values[] = {
      "{a = 1, b = -2, c = 1.5, d = 'text', e = true, f = false}",
      "{1, 2, 3, {4, {5, {6}}}, {x = {y = {z = 'deep'}}}}",
      "{math.maxinteger, math.mininteger, 0.1, -0.0, 1e300, 2^53, 1.0}",
      "{'caf\\u{E9}', '\\u{1F600}', 'tab\\tquote\"back\\\\slash\\n', '\\0nul', ''}",
      "{items = {{id = 1, tags = {'a', 'b'}}, {id = 2, tags = json.array()}}, meta = "
      "json.object()}",
      "{json.null, 1, json.null}",
      "{['1'] = 'one', ['2'] = 'two', name = 'mixed'}",
      "json.array()",
      "json.object()",
      "'just text'",
      "42",
      "json.null",
  };
  for (const char* value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Eval(std::string("roundtrip(") + value + ")"), "ok");
    EXPECT_EQ(Eval(std::string("roundtrip(") + value + ", {pretty = true, sort_keys = true})"),
              "ok");
  }
}

TEST_F(RapidJsonTest, DecodesNumbersStringsAndNull) {
  struct Case {
    const char* json;
    const char* check;  // Lua expression over v, true when right
  };
  const Case cases[] = {
      {"7", "math.type(v) == 'integer' and v == 7"},
      {"-7", "math.type(v) == 'integer' and v == -7"},
      {"1.5", "math.type(v) == 'float' and v == 1.5"},
      {"1e2", "math.type(v) == 'float' and v == 100"},
      {"2.0", "math.type(v) == 'float' and v == 2"},
      {"9223372036854775807", "v == math.maxinteger"},
      {"-9223372036854775808", "v == math.mininteger"},
      {"18446744073709551615", "math.type(v) == 'float' and v == 2^64"},
      {R"("caf\u00e9")", "v == 'caf\\u{E9}'"},
      {R"("\ud83d\ude00")", "v == '\\u{1F600}'"},
      {"\"\xF0\x9F\x98\x80\"", "v == '\\u{1F600}'"},
      {R"("a\u0000b")", "v == 'a\\0b' and #v == 3"},
      {R"("\"\\\/\b\f\n\r\t")", "v == '\"\\\\/\\b\\f\\n\\r\\t'"},
      {"null", "v == json.null"},
      {"[1, null, 3]", "#v == 3 and v[2] == json.null"},
      {R"({"a": {"b": [true, false]}})", "v.a.b[1] == true and v.a.b[2] == false"},
      {R"({"k": 1, "k": 2})", "v.k == 2"},
      {" \t\r\n[ ] ", "next(v) == nil and json.encode(v) == '[]'"},
      {"{}", "next(v) == nil and json.encode(v) == '{}'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    lua_pushstring(L, c.json);
    lua_setglobal(L, "input");
    EXPECT_EQ(Eval("(function() local v = json.decode(input); return " + std::string(c.check) +
                   " end)()"),
              "true");
  }
}

TEST_F(RapidJsonTest, MalformedInputGivesNilAndMessage) {
  const std::string cases[] = {
      "",
      "{",
      "[1,]",
      R"({"a"})",
      R"({"a":1,})",
      "01",
      "nul",
      "NaN",
      "[1] [2]",
      R"("\ud800")",
      R"("\udc00")",
      R"("\ud800\u0041")",
      "\"\xFF\"",
      "\"\xED\xA0\x80\"",
      "\"\xC0\xAF\"",
      std::string("[1]\0[2]", 7),
      std::string("\"a\0b\"", 5),
      R"("\x")",
      "\"unterminated",
      std::string(2000, '[') + std::string(2000, ']'),
  };
  for (const std::string& input : cases) {
    SCOPED_TRACE(input.substr(0, 40));
    lua_pushlstring(L, input.data(), input.size());
    lua_setglobal(L, "input");
    const std::string message = Eval("failure(json.decode, input)");
    EXPECT_NE(message, "no failure");
    EXPECT_NE(message, "no message");
    EXPECT_EQ(message.find("<error"), std::string::npos) << message;
  }
  EXPECT_NE(Eval("failure(json.decode, '[\"\\\\udc00\"]')").find("surrogate"), std::string::npos);
  EXPECT_NE(Eval("failure(json.decode, '{')").find("at offset 1"), std::string::npos);
  EXPECT_EQ(Eval("failure(json.decode, {})"), "expected a JSON text, got table");
  // Just inside the nesting limit still decodes.
  const int depth = rt::lua::kMaxJsonDepth;
  lua_pushstring(L, (std::string(depth, '[') + std::string(depth, ']')).c_str());
  lua_setglobal(L, "input");
  EXPECT_EQ(Eval("type(json.decode(input))"), "table");
}

TEST_F(RapidJsonTest, EncodesWithOptions) {
  ASSERT_EQ(Run("v = {b = 1, a = {2, 3.5, 'x'}, c = {[10] = true, [2] = false}, d = json.array()}"),
            "");
  EXPECT_EQ(Eval("json.encode(v, {sort_keys = true})"),
            R"({"a":[2,3.5,"x"],"b":1,"c":{"10":true,"2":false},"d":[]})");
  EXPECT_EQ(Eval("json.encode(v, {sort_keys = true, pretty = true})"),
            "{\n"
            "    \"a\": [\n"
            "        2,\n"
            "        3.5,\n"
            "        \"x\"\n"
            "    ],\n"
            "    \"b\": 1,\n"
            "    \"c\": {\n"
            "        \"10\": true,\n"
            "        \"2\": false\n"
            "    },\n"
            "    \"d\": []\n"
            "}");
  EXPECT_EQ(Eval("json.encode({0.1, 1.0, -0.5, 1e21, 2^63})"),
            "[0.1,1.0,-0.5,1e21,9223372036854776000.0]");
  EXPECT_EQ(Eval("json.encode({1, nil, 3})"), R"({"1":1,"3":3})");
  EXPECT_EQ(Eval("json.encode({1, 2, x = 3}, {sort_keys = true})"), R"({"1":1,"2":2,"x":3})");
  EXPECT_EQ(Eval("json.encode({[1.5] = 'a'})"), R"({"1.5":"a"})");
  EXPECT_EQ(Eval("json.encode({})"), "{}");
  EXPECT_EQ(Eval("json.encode('\\u{E9}\\n\\0')"), R"("é\n\u0000")");
  // A table reached twice without a cycle is written twice.
  EXPECT_EQ(Eval("(function() local s = {1}; return json.encode({s, s}) end)()"), "[[1],[1]]");
}

TEST_F(RapidJsonTest, UnencodableValuesGiveNilAndMessage) {
  struct Case {
    const char* setup;
    const char* message;
  };
  const Case cases[] = {
      {"v = {}; v.self = v", "contains itself"},
      {"v = {{}}; v[1][1] = v", "contains itself"},
      {"v = {}; local t = v; for i = 1, 1000 do t[1] = {}; t = t[1] end", "nesting too deep"},
      {"v = {f = print}", "cannot encode a function"},
      {"v = {0/0}", "non-finite"},
      {"v = {math.huge}", "non-finite"},
      {"v = '\\xff'", "not UTF-8"},
      {"v = '\\xed\\xa0\\x80'", "not UTF-8"},
      {"v = {[true] = 1}", "table key of type boolean"},
      {"v = {co = coroutine.create(print)}", "cannot encode a thread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    ASSERT_EQ(Run(c.setup), "");
    const std::string message = Eval("failure(json.encode, v, {sort_keys = false})");
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(Eval("failure(json.encode, v, {sort_keys = true, pretty = true})").find(c.message),
              std::string::npos);
  }
  // Just inside the limit still encodes.
  EXPECT_EQ(Run("v = {}; local t = v; for i = 1, 999 do t[1] = {}; t = t[1] end"), "");
  EXPECT_EQ(Eval("type(json.encode(v))"), "string");
}

class RapidJsonFileTest : public RapidJsonTest {
 protected:
  void SetUp() override {
    RapidJsonTest::SetUp();
    saved_ = rt::AppPaths::Current();
    rt::AppPaths paths = saved_;
    paths.persistent_data_folder = dir_.path();
    rt::AppPaths::SetCurrent(paths);
  }
  void TearDown() override {
    rt::AppPaths::SetCurrent(saved_);
    RapidJsonTest::TearDown();
  }

  test::TempDir dir_;
  rt::AppPaths saved_;
};

TEST_F(RapidJsonFileTest, DumpAndLoadUnderThePersistentFolder) {
  ASSERT_EQ(Run("v = {level = 3, name = 'Ann', items = {1, 2}, empty = json.array()}"), "");
  EXPECT_EQ(Eval("json.dump(v, 'saves/slot1.json')"), "true");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "saves" / "slot1.json"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "saves" / "slot1.json.tmp"));
  EXPECT_EQ(Eval("same(v, json.load('saves/slot1.json'))"), "true");
  // Written again: replaced whole.
  EXPECT_EQ(Eval("json.dump({1}, 'saves/slot1.json')"), "true");
  EXPECT_EQ(Eval("json.encode(json.load('saves/slot1.json'))"), "[1]");
}

TEST_F(RapidJsonFileTest, BadPathsAndFilesGiveNilAndMessage) {
  const char* paths[] = {"'../outside.json'", "'/etc/passwd'", "'a\\\\b.json'", "''",
                         "'a/../../b.json'",  "'c:x.json'",    "'a//b.json'",   "42"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    EXPECT_NE(Eval(std::string("failure(json.dump, {1}, ") + path + ")"), "no failure");
    EXPECT_NE(Eval(std::string("failure(json.load, ") + path + ")"), "no failure");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "outside.json"));
  EXPECT_NE(Eval("failure(json.load, 'missing.json')"), "no failure");
  std::ofstream(dir_.path() / "broken.json") << "{\"a\":";
  EXPECT_NE(Eval("failure(json.load, 'broken.json')").find("at offset"), std::string::npos);
  EXPECT_NE(Eval("failure(json.dump, {f = print}, 'f.json')"), "no failure");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "f.json"));
}

}  // namespace
