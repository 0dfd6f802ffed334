/*
 * Checks that the key-value storage and the user context give the same data to Lua and to C++.
 * Each test redirects the application paths to its own temporary directory before it touches the
 * storage, so that it starts with nothing stored. Values are written on one side and read on the
 * other.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/local_storage.h"
#include "engine/logic_context.h"
#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/device/player_prefs.h"
#include "runtime/io/app_paths.h"
#include "runtime/lua/state.h"
#include "temp_dir.h"

namespace {

class StorageBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The paths are global to the process, so the old ones are kept for TearDown.
    saved_paths = rt::AppPaths::Current();
    rt::AppPaths::SetCurrent({dir.path() / "app", dir.path() / "data"});
    Tessary::OpenBindings(L);
  }
  void TearDown() override {
    EXPECT_EQ(lua_gettop(L), 0);
    // Close the preferences before the paths are restored and the temporary directory goes away,
    // so that an open store does not carry over into the next test.
    rt::PlayerPrefs::Close();
    rt::AppPaths::SetCurrent(saved_paths);
  }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  test::TempDir dir;
  rt::AppPaths saved_paths;
  rt::lua::State L;
};

TEST_F(StorageBindingsTest, LocalStorageByKey) {
  ASSERT_EQ(Run("local S = Tessary.LocalStorage\n"
                "S.SetString(S.StorageKey.kUserName, 'Bo')\n"
                "S.SetInt(S.StorageKey.kSession, 4)"),
            "");
  using Key = Tessary::LocalStorage::StorageKey;
  EXPECT_EQ(Tessary::LocalStorage::GetString(Key::kUserName, ""), "Bo");
  EXPECT_EQ(Eval("Tessary.LocalStorage.GetInt(Tessary.LocalStorage.StorageKey.kSession, 0)"), "4");
  // Nothing was stored under this key, so the caller's default comes back.
  EXPECT_EQ(Eval("Tessary.LocalStorage.GetString(Tessary.LocalStorage.StorageKey.kUID, 'none')"),
            "none");
  // Enum values reach Lua as plain numbers.
  EXPECT_EQ(Eval("Tessary.LocalStorage.StorageKey.kAPM"), "7");
}

TEST_F(StorageBindingsTest, TheUserContextReadsAndWritesThrough) {
  ASSERT_EQ(Run("ctx = LogicContext.Instance; ctx:Init(); ctx.UserName = 'Ada'; ctx.UID = 'u-1'"),
            "");
  EXPECT_EQ(LogicContext::Instance().UserName(), "Ada");
  // Session is 1 after Init on an empty store. Scripts can read it, but assigning it raises the
  // error checked below.
  EXPECT_EQ(Eval("ctx.UID .. ' ' .. ctx.Session"), "u-1 1");
  EXPECT_EQ(Eval("LogicContext.Instance == ctx"), "true");
  EXPECT_NE(Run("ctx.Session = 3").find("read-only"), std::string::npos);
  EXPECT_EQ(Eval("type(ctx:GetDefaultLanguage())"), "string");
}

}  // namespace
