// The version-check host from the environment, before anything sets the endpoint.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/game_const.h"
#include "runtime/core/debug_log.h"

namespace {

using Quillory::GameConst;

// The cases share one process, so the URL must be worked out from the variable on each call for as
// long as no endpoint has been set.
TEST(GameConstEnvironmentTest, HostComesFromTheEnvironmentWhenValid) {
  struct Case {
    const char* value;
    const char* url;
    bool warns;
  };
  // An empty value counts as unset and gives the default host silently. A value with a path or
  // query in it also gives the default, but with one warning.
  for (const Case& c : {
           Case{nullptr, "https://version.wendmoor.invalid/BI/open/getVersion.do", false},
           Case{"", "https://version.wendmoor.invalid/BI/open/getVersion.do", false},
           Case{"updates.example.net:8443",
                "https://updates.example.net:8443/BI/open/getVersion.do", false},
           Case{"evil.example/x?", "https://version.wendmoor.invalid/BI/open/getVersion.do", true},
       }) {
    if (c.value) {
      setenv(GameConst::kVersionCheckHostVariable, c.value, 1);
    } else {
      unsetenv(GameConst::kVersionCheckHostVariable);
    }
    // Made anew for each case, so the count covers that case's call alone.
    rt::LogCapture log;
    EXPECT_EQ(GameConst::DynUpdateUrl(), c.url) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(log.Count(rt::LogType::Warning), c.warns ? 1u : 0u);
  }
  unsetenv(GameConst::kVersionCheckHostVariable);
}

}  // namespace
