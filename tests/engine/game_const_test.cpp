/*
 * Checks the rules for the version-check host, the endpoint built from it, the fixed environment
 * and channel, and a flag that can be written once. The endpoint and the flag are static and carry
 * over from test to test, so the host tests first set the host they rely on.
 */
#include "engine/game_const.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_config.h"

namespace {

using Quillory::GameConst;

TEST(GameConstTest, VersionCheckHostIsASettingOfTheSecureEndpoint) {
  for (const char* host :
       {"version.example.org", "127.0.0.1:8443", "a-b.c", "localhost:1", "x.example:65535"}) {
    ASSERT_TRUE(GameConst::SetVersionCheckHost(host)) << host;
    EXPECT_EQ(GameConst::DynUpdateUrl(), "https://" + std::string(host) + "/BI/open/getVersion.do");
  }
}

TEST(GameConstTest, HostsThatWouldChangeTheUrlAreRefused) {
  ASSERT_TRUE(GameConst::SetVersionCheckHost("version.example.org"));
  // Each entry would add something beyond host and port, or breaks the rules for one of them.
  // Ports run from 1 to 65535, so 0 and 65536 fail.
  for (const char* host :
       {"", "evil.org/path", "evil.org?q", "user@evil.org", "evil.org#x", "a..b", ".a", "a.",
        "-a.org", "a-.org", "a.org:", "a.org:0", "a.org:65536", "a.org:80:81", "a.org:http",
        "a b.org", "a.org\r\nX: y", "https://a.org", "[::1]"}) {
    EXPECT_FALSE(GameConst::SetVersionCheckHost(host)) << host;
  }
  // A refused host leaves the last accepted one in force.
  EXPECT_EQ(GameConst::DynUpdateUrl(), "https://version.example.org/BI/open/getVersion.do");
}

TEST(GameConstTest, StoredEndpointReplacesTheDerivedOne) {
  // A stored address is returned whole, with no host put into it.
  GameConst::SetDynUpdateUrl("https://redirected.example/BI/open/getVersion.do");
  EXPECT_EQ(GameConst::DynUpdateUrl(), "https://redirected.example/BI/open/getVersion.do");
}

TEST(GameConstTest, EnvironmentAndChannel) {
  EXPECT_EQ(GameConst::GetEnv(), GameConst::Env::distribute);
  EXPECT_EQ(GameConst::channel, "distribute");
  // The numeric values are pinned, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(GameConst::Env::develop), 0);
  EXPECT_EQ(static_cast<int>(GameConst::Env::tag), 1);
  EXPECT_EQ(static_cast<int>(GameConst::Env::distribute), 2);
}

TEST(EngineConfigTest, PackageNamesWithContentHashIsWrittenOnce) {
  // Nothing can unset the flag again, so a test that needs it false has to run before this one.
  EXPECT_FALSE(Tessary::EngineConfig::PackagesNameWithGUID);
  Tessary::EngineConfig::PackagesNameWithGUID.SetValue(true);
  EXPECT_TRUE(Tessary::EngineConfig::PackagesNameWithGUID);
  // Even a different value is refused after the first write; it throws instead of being ignored.
  EXPECT_THROW(Tessary::EngineConfig::PackagesNameWithGUID.SetValue(false),
               Tessary::InvalidOperationException);
}

}  // namespace
