/*
 * Checks which base URLs pass as content hosts and how names are escaped when joined to a base.
 * The permission for loopback http is a static switch, so each URL is tried with it off and then
 * on, and the fixture turns it off after each test to keep it from reaching the next one. The
 * joining checks cover separators, reserved characters and names that already look escaped.
 */
#include "resources/content_url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tessary::ContentUrl;

class ContentUrlTest : public ::testing::Test {
 protected:
  void TearDown() override { ContentUrl::SetAllowLoopbackHttp(false); }
};

TEST_F(ContentUrlTest, AcceptsOnlyPlainHttpsBasesAndLoopbackHttpWhenAllowed) {
  struct Case {
    const char* url;
    bool accepted;          // loopback http not allowed
    bool acceptedLoopback;  // loopback http allowed
  };
  const Case cases[] = {
      {"https://cdn.example.com", true, true},
      {"https://cdn.example.com/base/path", true, true},
      {"https://cdn.example.com:8443/x/", true, true},
      {"HTTPS://cdn.example.com", true, true},
      {"https://127.0.0.1:9/x", true, true},
      {"http://cdn.example.com", false, false},
      {"http://127.0.0.1:8080", false, true},
      {"http://localhost:1/base", false, true},
      {"http://[::1]:5/", false, true},
      {"http://127.0.0.2", false, false},
      {"http://10.0.0.1", false, false},
      {"http://127.0.0.1.evil.example", false, false},
      {"ftp://cdn.example.com", false, false},
      {"file:///etc", false, false},
      {"https://user:pw@cdn.example.com", false, false},
      {"https://user@cdn.example.com", false, false},
      {"https://cdn.example.com/x?y=1", false, false},
      {"https://cdn.example.com/#top", false, false},
      {"https:cdn.example.com", false, false},
      {"https:/cdn.example.com", false, false},
      {"//cdn.example.com", false, false},
      {"cdn.example.com", false, false},
      {"https://cdn.example.com/a b", false, false},
      {"https://cdn.example.com/\n", false, false},
      {"https://cdn.example.com/\xC3\xA9", false, false},
      {"https://", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ContentUrl::SetAllowLoopbackHttp(false);
    EXPECT_EQ(ContentUrl::IsContentHost(c.url), c.accepted);
    ContentUrl::SetAllowLoopbackHttp(true);
    EXPECT_EQ(ContentUrl::IsContentHost(c.url), c.acceptedLoopback);
  }
}

TEST_F(ContentUrlTest, EscapesEveryPartOfAJoinedName) {
  EXPECT_EQ(ContentUrl::EscapeSegment("Android_7.1.12_ab34.bytes"), "Android_7.1.12_ab34.bytes");
  // A slash within one segment is data and becomes %2F, whereas Join below keeps the slash in
  // "ui/a b?.x" as a separator and escapes the parts around it.
  EXPECT_EQ(ContentUrl::EscapeSegment("a b/c%?#"), "a%20b%2Fc%25%3F%23");
  // Escaping works on bytes: the two UTF-8 bytes of one letter give two escapes, and the tilde
  // stays.
  EXPECT_EQ(ContentUrl::EscapeSegment("\xC3\xA9~"), "%C3%A9~");
  EXPECT_EQ(ContentUrl::Join("https://h/Android_7.1.12", "bin.ab12.x"),
            "https://h/Android_7.1.12/bin.ab12.x");
  EXPECT_EQ(ContentUrl::Join("https://h/base", "ui/a b?.x"), "https://h/base/ui/a%20b%3F.x");
  // The percent sign is itself escaped, so decoding once gives back the literal name "..%2F" and
  // not a step up the path.
  EXPECT_EQ(ContentUrl::Join("https://h", "..%2F"), "https://h/..%252F");
}

}  // namespace
