/*
 * Drives the JSON module from Lua: decoding, encoding, its error reports, and dumping and loading
 * files. The fixture loads the module and defines Lua helper functions as globals, which the tests
 * then call by evaluating short expressions and comparing the resulting text. Decode problems come
 * back as nil and a message, while encode problems are raised, so the helpers failure and raised
 * check the two conventions separately. The file tests reuse the same fixture with the persistent
 * folder pointed at a temporary directory.
 */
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
    // The last argument makes the module a global, and luaL_requiref also leaves a copy on the
    // stack, which the pop removes to satisfy the empty-stack check in TearDown.
    luaL_requiref(L, "rapidjson", rt::lua::OpenRapidJson, 1);
    lua_pop(L, 1);
    ASSERT_EQ(Run(R"(
      json = rapidjson
      -- Numbers compare by value: an integral float comes back as an integer.
      function same(a, b)
        if type(a) ~= type(b) then return false end
        if type(a) == 'number' then return a == b end
        if type(a) ~= 'table' then return a == b end
        for k, v in pairs(a) do if not same(v, b[k]) then return false end end
        for k in pairs(b) do if a[k] == nil then return false end end
        return true
      end
      -- "ok" when decode(encode(v)) gives v back.
      function roundtrip(v, options)
        local ok, text = pcall(json.encode, v, options)
        if not ok then return 'encode: ' .. text end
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
      -- The error a call must raise.
      function raised(f, ...)
        local ok, message = pcall(f, ...)
        if ok then return 'no error' end
        return tostring(message)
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
  // The comparison is by value and ignores metatables: 2^53 may return as an integer and -0.0 as
  // 0. Keys must keep their type, which is why the mixed table uses the strings '1' and '2';
  // integer keys in an object would come back as strings and count as changed. json.null is a real
  // value, so it holds its place in a list where nil would leave a hole.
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
  // A fraction or exponent makes the result a float even when it is whole, so 1e2 is the float
  // 100. Whole numbers stay integers while they fit in 64 signed bits: 18446744073709551615 is
  // 2^64 - 1, doesn't fit, and rounds to the float 2^64. Likewise 9007199254740993 (2^53 + 1) is
  // exact as an integer, but with .0 it lies halfway between two doubles and goes to the even one,
  // 2^53. Dividing 1 by the result of -1e-400 shows that the sign of zero survives.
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
      // Decimal edge cases, range edges and spellings of zero read as the nearest double.
      {"1e-30", "v == 1e-30"},
      {"0.1", "v == 0.1"},
      {"1.7976931348623157e308", "v == 1.7976931348623157e308"},
      {"4.9406564584124654e-324", "v == 4.9406564584124654e-324 and v > 0"},
      {"2.4703282292062327e-324", "v == 0"},
      {"-1e-400", "v == 0 and 1 / v < 0"},
      {"9007199254740993", "math.type(v) == 'integer' and v == 9007199254740993"},
      {"9007199254740993.0", "v == 9007199254740992.0"},
      {"18446744073709551616", "v == 2^64"},
      {"123456789012345678901234567890e-30", "v == 0.12345678901234568"},
      {"[0, -0, 0.0, 0e59, 0e38, 0.0000000000000000000000000, -0.0e-400, 0E+308]",
       "#v == 8 and v[1] == 0 and v[2] == 0 and v[3] == 0 and v[4] == 0 and v[5] == 0 and "
       "v[6] == 0 and v[7] == 0 and v[8] == 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The text goes in as a global rather than being pasted into the Lua source, so its quotes and
    // backslashes need no second escaping. lua_pushstring stops at a zero byte, which is fine here
    // because the zero character is spelled as an escape.
    lua_pushstring(L, c.json);
    lua_setglobal(L, "input");
    EXPECT_EQ(Eval("(function() local v = json.decode(input); return " + std::string(c.check) +
                   " end)()"),
              "true");
  }
}

TEST_F(RapidJsonTest, MalformedInputGivesNilAndMessage) {
  // The explicit lengths 7 and 5 keep the embedded zero bytes, which a plain literal would cut
  // off. The byte sequences cover a byte that can't occur in UTF-8, a surrogate written as three
  // bytes and an overlong slash. The last case must fail for its depth alone, since its brackets
  // match.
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
    // Pushed with its length, so that the text after a zero byte reaches the decoder; otherwise
    // "[1]\0[2]" would arrive as the valid "[1]".
    lua_pushlstring(L, input.data(), input.size());
    lua_setglobal(L, "input");
    const std::string message = Eval("failure(json.decode, input)");
    EXPECT_NE(message, "no failure");
    EXPECT_NE(message, "no message");
    // The helper failure has no pcall of its own, so bad text has to be reported through return
    // values and not by raising.
    EXPECT_EQ(message.find("<error"), std::string::npos) << message;
  }
  EXPECT_EQ(Eval("failure(json.decode, '[\"\\\\udc00\"]')"),
            "The surrogate pair in string is invalid. (9)");
  // The number in parentheses counts bytes from zero. The lone brace fails at 1, the end of the
  // text, and in '[1,]' the closing bracket is at 3.
  EXPECT_EQ(Eval("failure(json.decode, '{')"), "Missing a name for object member. (1)");
  EXPECT_EQ(Eval("failure(json.decode, '[1,]')"), "Invalid value. (3)");
  // A quote, then a lead byte at the very end of the text.
  EXPECT_EQ(Eval("failure(json.decode, '\"\\xe1')"), "Invalid encoding in string. (1)");
  // A byte-order mark is no JSON to decode (load skips it).
  EXPECT_EQ(Eval("failure(json.decode, '\\xEF\\xBB\\xBF[1]')"), "Invalid value. (0)");
  EXPECT_NE(Eval("raised(json.decode, {})").find("bad argument #1 to '"), std::string::npos);
  EXPECT_NE(Eval("raised(json.decode)").find("bad argument #1"), std::string::npos);
  // Lua turns a number argument into text where a string is expected, so 42 is decoded as the
  // document "42"; a table or a missing argument raises instead.
  EXPECT_EQ(Eval("json.decode(42)"), "42");
  // Just inside the nesting limit still decodes.
  const int depth = rt::lua::kMaxJsonDepth;
  lua_pushstring(L, (std::string(depth, '[') + std::string(depth, ']')).c_str());
  lua_setglobal(L, "input");
  EXPECT_EQ(Eval("type(json.decode(input))"), "table");
}

TEST_F(RapidJsonTest, EncodesWithOptions) {
  // Keys are sorted as text, not as numbers, so "10" comes before "2".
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
  struct Case {
    const char* value;
    const char* json;
  };
  // 2^63 is one past the largest integer, so it is written from the float, while -2^63 still fits.
  // The hole in {1, nil, 3} makes it an object with the keys "1" and "3", so the 3 doesn't move to
  // another position. An array marker overrides the contents: only the list part is written and x
  // is dropped. Decoded empty containers carry a marker too, which is how [] and {} stay distinct.
  const Case cases[] = {
      // Integral floats in the integer range are written as integers.
      {"{0.1, 1.0, -0.5, -0.0, 2^53, -2^63}",
       "[0.1,1,-0.5,0,9007199254740992,-9223372036854775808]"},
      {"{2^63, 1e21, 1e300, 5e-324, 1e-30}", "[9223372036854775808,1e+21,1e+300,5e-324,1e-30]"},
      {"{1, nil, 3}", R"({"1":1,"3":3})"},
      {"{[1.5] = 'a'}", R"({"1.5":"a"})"},
      {"{}", "{}"},
      {"json.array()", "[]"},
      {"json.object({1, 2})", R"({"1":1,"2":2})"},
      {"setmetatable({}, {__jsontype = 'array'})", "[]"},
      {"setmetatable({}, {__jsontype = 'object'})", "{}"},
      {"setmetatable({1, 2, x = 3}, {__jsontype = 'array'})", "[1,2]"},
      {"json.decode('[]')", "[]"},
      {"json.decode('{}')", "{}"},
      {"'\\u{E9}\\n\\0'", R"("é\n\u0000")"},
      {"json.null", "null"},
      {"true", "true"},
      {"123", "123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Eval(std::string("json.encode(") + c.value + ")"), c.json);
  }
  EXPECT_EQ(
      Eval("json.encode({a = {}, b = {{}}}, {empty_table_as_array = true, sort_keys = true})"),
      R"({"a":[],"b":[[]]})");
  // An explicit object marker wins over the option, which decides only for unmarked empty tables.
  EXPECT_EQ(Eval("json.encode(json.object(), {empty_table_as_array = true})"), "{}");
  // A table reached twice without a cycle is written twice.
  EXPECT_EQ(Eval("(function() local s = {1}; return json.encode({s, s}) end)()"), "[[1],[1]]");
  EXPECT_NE(Eval("raised(json.encode, {}, 'pretty')").find("(table expected, got string)"),
            std::string::npos);
}

TEST_F(RapidJsonTest, ObjectAndArrayMarkTheTableTheyAreGiven) {
  EXPECT_EQ(Eval("(function() local t = {}; return json.array(t) == t end)()"), "true");
  EXPECT_EQ(Eval("getmetatable(json.array()).__jsontype"), "array");
  EXPECT_EQ(Eval("getmetatable(json.object()).__jsontype"), "object");
  // Tables made by json.array and by decode share one metatable, so a change to it would affect
  // them all.
  EXPECT_EQ(Eval("getmetatable(json.array()) == getmetatable(json.decode('[1]'))"), "true");
  EXPECT_EQ(Eval("getmetatable(json.object()) == debug.getregistry()['json.object']"), "true");
  // A table with a metatable of its own keeps it, with the marker added.
  ASSERT_EQ(Run("meta = {__index = function() return 'x' end}; t = setmetatable({}, meta)"), "");
  EXPECT_EQ(Eval("json.array(t) == t and getmetatable(t) == meta and meta.__jsontype"), "array");
  EXPECT_EQ(Eval("json.encode(t)"), "[]");
  EXPECT_EQ(Eval("json.object(t) and json.encode(t)"), "{}");
  EXPECT_NE(Eval("raised(json.object, 42)").find("optional table excepted"), std::string::npos);
  EXPECT_EQ(Eval("json._NAME"), "rapidjson");
  EXPECT_EQ(Eval("type(json._VERSION)"), "string");
}

TEST_F(RapidJsonTest, UnencodableValuesRaise) {
  struct Case {
    const char* setup;
    const char* message;
  };
  // The loop hangs 128 tables below v, which makes 129 levels, one more than the default limit.
  // The second case closes its cycle through a child, so comparing a table with its direct parent
  // only would not catch it.
  const Case cases[] = {
      {"v = {}; v.self = v", "cannot encode a table that contains itself"},
      {"v = {{}}; v[1][1] = v", "cannot encode a table that contains itself"},
      {"v = {}; local t = v; for i = 1, 128 do t[1] = {}; t = t[1] end", "nested too depth"},
      {"v = {f = print}", "unsupported value type : function"},
      {"v = {co = coroutine.create(print)}", "unsupported value type : thread"},
      {"v = io.stdout", "unsupported value type : userdata"},
      {"v = {0/0}", "error while encode double value."},
      {"v = {math.huge}", "error while encode double value."},
      {"v = '\\xff'", "cannot encode a string that is not UTF-8"},
      {"v = '\\xed\\xa0\\x80'", "cannot encode a string that is not UTF-8"},
      {"v = {['k\\xe1'] = 1}", "cannot encode a string that is not UTF-8"},
      {"v = {[true] = 1}", "cannot encode a table key of type boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    ASSERT_EQ(Run(c.setup), "");
    EXPECT_EQ(Eval("raised(json.encode, v)"), c.message);
    // Repeated with sorting and indentation, so that the options can't change which error is
    // raised.
    EXPECT_EQ(Eval("raised(json.encode, v, {sort_keys = true, pretty = true})"), c.message);
  }
  // 128 levels are the default limit; max_depth moves it.
  EXPECT_EQ(Run("v = {}; local t = v; for i = 1, 127 do t[1] = {}; t = t[1] end"), "");
  EXPECT_EQ(Eval("type(json.encode(v))"), "string");
  EXPECT_EQ(Eval("raised(json.encode, v, {max_depth = 127})"), "nested too depth");
  EXPECT_EQ(Run("v = {}; local t = v; for i = 1, 999 do t[1] = {}; t = t[1] end"), "");
  EXPECT_EQ(Eval("type(json.encode(v, {max_depth = 1000}))"), "string");
}

TEST_F(RapidJsonTest, NumbersRoundTripExactly) {
  // Random bit patterns, every finite one encoded and decoded back.
  EXPECT_EQ(Eval(R"((function()
      local state = 88172645463325252
      local function next64()
        state = state ~ (state << 13); state = state ~ (state >> 7); state = state ~ (state << 17)
        return state
      end
      local count = 0
      for i = 1, 100000 do
        local x = string.unpack('<d', string.pack('<i8', next64()))
        if x == x and x ~= math.huge and x ~= -math.huge then
          local back = json.decode(json.encode(x))
          if back ~= x then return string.format('%.17g came back as %.17g', x, back) end
          count = count + 1
        end
      end
      -- Ordinary values in [0, 1000) and saved-game-like arrays too.
      for i = 1, 20000 do
        local x = (next64() >> 11) / 2^53 * 1000
        if json.decode(json.encode({x}))[1] ~= x then return 'changed ' .. x end
      end
      return count > 99000
    end)())"),
            "true");
  // Beyond the double range is refused, not read as infinity.
  EXPECT_EQ(Eval("failure(json.decode, '2e308')"), "Number too big to be stored in double. (0)");
  // The digits look harmless, but the value is about 8e310, above the largest double of about
  // 1.8e308. The offset 1 is where the number starts, after the bracket.
  EXPECT_EQ(Eval("failure(json.decode, '[80028010001e300]')"),
            "Number too big to be stored in double. (1)");
  EXPECT_EQ(Eval("failure(json.decode, '[-1e309]')"), "Number too big to be stored in double. (1)");
}

class RapidJsonFileTest : public RapidJsonTest {
 protected:
  void SetUp() override {
    RapidJsonTest::SetUp();
    saved_ = rt::AppPaths::Current();
    // Starts from a copy of the current paths, so only the persistent folder differs. TearDown
    // puts the saved paths back while the temporary directory still exists, since members are
    // destroyed after it.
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
  ASSERT_EQ(Run("v = {level = 3, name = 'Ann', items = {1, 2}, empty = json.array(), x = 0.1}"),
            "");
  // The test doesn't create the saves folder, so dump has to. The check for a leftover .tmp file
  // shows that nothing but the finished file remains.
  EXPECT_EQ(Eval("json.dump(v, 'saves/slot1.json')"), "true");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "saves" / "slot1.json"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "saves" / "slot1.json.tmp"));
  EXPECT_EQ(Eval("same(v, json.load('saves/slot1.json'))"), "true");
  // Written again: replaced whole, with the options.
  EXPECT_EQ(Eval("json.dump({a = {}}, 'saves/slot1.json', {empty_table_as_array = true})"), "true");
  // The second encode gets no options, so the [] comes from the marker that load put on the empty
  // table.
  EXPECT_EQ(Eval("json.encode(json.load('saves/slot1.json'))"), R"({"a":[]})");
  // A byte-order mark before the text is skipped.
  std::ofstream(dir_.path() / "bom.json") << "\xEF\xBB\xBF{\"k\": [1]}";
  EXPECT_EQ(Eval("json.load('bom.json').k[1]"), "1");
}

TEST_F(RapidJsonFileTest, BadPathsAndFilesRaise) {
  // Covers parent steps, an absolute path, a backslash, an empty name, a drive-like colon and an
  // empty segment. All are refused with the same error as a file that doesn't exist.
  const char* paths[] = {"'../outside.json'", "'/etc/passwd'", "'a\\\\b.json'", "''",
                         "'a/../../b.json'",  "'c:x.json'",    "'a//b.json'",   "'missing.json'"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    EXPECT_NE(Eval(std::string("raised(json.load, ") + path + ")").find("error while open file"),
              std::string::npos);
    // The name missing.json is valid, so only loading it fails; a dump would create the file.
    if (std::string(path) != "'missing.json'") {
      EXPECT_NE(
          Eval(std::string("raised(json.dump, {1}, ") + path + ")").find("error while open file"),
          std::string::npos);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "outside.json"));
  EXPECT_NE(Eval("raised(json.dump, {1}, {})").find("(string expected, got table)"),
            std::string::npos);
  EXPECT_NE(Eval("raised(json.dump, {1}, 'f.json', 1)").find("bad argument #3"), std::string::npos);
  std::ofstream(dir_.path() / "broken.json") << "{\"a\":";
  // A file that can't be opened raises, but one with bad contents gives nil and a message like
  // decode. The text is five bytes long, so offset 5 is its end.
  EXPECT_EQ(Eval("failure(json.load, 'broken.json')"), "Invalid value. (5)");
  EXPECT_EQ(Eval("raised(json.dump, {f = print}, 'f.json')"), "unsupported value type : function");
  // A value that can't be encoded leaves no file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "f.json"));
}

}  // namespace
