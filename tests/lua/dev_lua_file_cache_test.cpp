/*
 * Checks how a DevLuaFileCache turns module names into `.lua` files of one script folder. Creating
 * a cache is enough to make it the loader behind `require`, so tests reach it both directly
 * through LoadFileContent and through the shared Lua state. That state is destroyed before and
 * after each test, because modules it has already loaded would otherwise be answered without
 * asking the cache.
 */
#include "lua/dev_lua_file_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "lua/lua_exception.h"
#include "lua_host_test_util.h"
#include "runtime/io/faulty_file_system.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

using Tessary::DevLuaFileCache;
using Tessary::LuaScriptMgr;

class DevLuaFileCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    LuaScriptMgr::Instance().Destroy();
    scripts = dir.path() / "LuaScript";
    Write(scripts / "a/b/c.lua", "return 'abc'");
    // A byte order mark and a CRLF ending, written in binary mode, let a test show that the
    // content comes back byte for byte.
    Write(scripts / "bom.lua", "\xEF\xBB\xBFreturn 1\r\n");
    // A real file one level above the script folder, so a name that got out of the folder would
    // find something.
    Write(dir.path() / "outside.lua", "return 'escaped'");
    // A folder with a `.lua` name: the path exists but is not a file to read.
    std::filesystem::create_directories(scripts / "folder.lua");
  }
  void TearDown() override { LuaScriptMgr::Instance().Destroy(); }

  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The module name is pasted between single quotes, so it must not contain one. A failing
  // `require` throws before `result` is read.
  static std::string Require(const std::string& module) {
    LuaScriptMgr::Instance().DoString("result = require '" + module + "'", "test");
    return test::EvalLua(LuaScriptMgr::Instance().LuaEnv(), "result");
  }

  test::TempDir dir;
  std::filesystem::path scripts;
};

TEST_F(DevLuaFileCacheTest, ModulesAreTheLuaFilesOfTheScriptFolder) {
  DevLuaFileCache cache(scripts.string());
  EXPECT_EQ(Require("a.b.c"), "abc");
  EXPECT_EQ(cache.LoadFileContent("a/b/c"), "return 'abc'");
  EXPECT_EQ(cache.LoadFileContent("bom"), "\xEF\xBB\xBFreturn 1\r\n");
}

TEST_F(DevLuaFileCacheTest, MissingFilesAndNamesOutsideTheFolderGiveNothing) {
  // The link lies inside the folder but leads to a file outside it, so checking the name alone
  // would not be enough to refuse it.
  std::filesystem::create_symlink(dir.path() / "outside.lua", scripts / "link.lua");
  DevLuaFileCache cache(scripts.string());
  // "a//b/c" and "a\b\c" are refused although a/b/c.lua exists: a name has to be in its plain
  // form. "a/b" names a folder with no a/b.lua beside it.
  for (const char* name : {"missing", "a/b", "folder", "../outside", "a/../../outside",
                           "/etc/hostname", "a\\b\\c", "", "link", "a//b/c"})
    EXPECT_EQ(cache.LoadFileContent(name), std::nullopt) << name;
  EXPECT_THROW(Require("..outside"), Tessary::LuaException);
}

// A file that exists but cannot be read must not pass for a missing one, so the error is thrown
// and not turned into `nullopt`.
TEST_F(DevLuaFileCacheTest, AReadErrorOfAnExistingFileIsRaised) {
  DevLuaFileCache cache(scripts.string());
  rt::FaultyFileSystem faulty(rt::FileSystem::Current(), rt::FaultyFileSystem::Counting::All);
  // Installed after the cache is built, so the counted operations are those of the lookups.
  rt::FileSystem::SetCurrent(&faulty);
  faulty.FailAt(2);
  EXPECT_THROW(cache.LoadFileContent("a/b/c"), std::runtime_error);
  // The fault is armed again for the second lookup, which goes through `require`.
  faulty.FailAt(2);
  try {
    Require("a.b.c");
    ADD_FAILURE() << "require succeeded";
  } catch (const Tessary::LuaException& e) {
    EXPECT_NE(std::string(e.what()).find("injected fault"), std::string::npos) << e.what();
  }
  // `faulty` is a local object, so the shared pointer to it has to be dropped before it goes out
  // of scope.
  rt::FileSystem::SetCurrent(nullptr);
}

TEST_F(DevLuaFileCacheTest, TheLastCacheCreatedIsTheLoaderWhileItLives) {
  Write(dir.path() / "other/a/b/c.lua", "return 'other'");
  DevLuaFileCache first(scripts.string());
  {
    DevLuaFileCache second((dir.path() / "other").string());
    EXPECT_EQ(Require("a.b.c"), "other");
  }
  // Without this, `require` would return the stored "other" and ask no loader.
  LuaScriptMgr::Instance().DoString("package.loaded['a.b.c'] = nil", "test");
  // The first cache is still alive and its folder has the module, yet it does not become the
  // loader again once the second is gone.
  EXPECT_THROW(Require("a.b.c"), Tessary::LuaException);
}

}  // namespace
