/*
 * Pins how a ReversionControl behaves with default, set and missing parts, chiefly through the
 * text it builds: language, resolution and version, parted by tabs.
 */
#include "engine/reversion_control.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tessary::ReversionControl;

// A record whose language and resolution are chosen, as derived records do.
class Record : public ReversionControl {
 public:
  // Assigns the inherited members directly, so a test can also put null in them.
  Record(std::shared_ptr<const Tessary::Language> language,
         std::shared_ptr<const Tessary::Resolution> resolution) {
    m_Language = std::move(language);
    m_Resolution = std::move(resolution);
  }
};

TEST(ReversionControlTest, DefaultsAreInvariantAutofitAndEmpty) {
  ReversionControl record;
  EXPECT_EQ(record.Language(), Tessary::Language::Invariant());
  EXPECT_EQ(record.Resolution(), Tessary::Resolution::Autofit());
  EXPECT_EQ(record.Version(), Tessary::Version::Empty());
  EXPECT_EQ(record.ToString(), "Invariant\t1920.1080\t0.0.0");
}

TEST(ReversionControlTest, SettingNoVersionIsIgnored) {
  ReversionControl record;
  auto version = Tessary::Version::FromString("7.1.3");
  record.SetVersion(version);
  EXPECT_EQ(record.Version(), version);
  // A null version leaves the earlier one, 7.1.3, in place instead of clearing it.
  record.SetVersion(nullptr);
  EXPECT_EQ(record.Version(), version);
  EXPECT_EQ(record.ToString(), "Invariant\t1920.1080\t7.1.3");
}

TEST(ReversionControlTest, TextOfChosenAndMissingMembers) {
  Record chosen(Tessary::Language::FromString("ja_JP"),
                Tessary::Resolution::FromString("720.1280"));
  // Given as 720.1280, the resolution is written 1280.720, with the larger number first.
  EXPECT_EQ(chosen.ToString(), "ja_JP\t1280.720\t0.0.0");
  Record missing(nullptr, nullptr);
  // Null members do not break the text: they are written as the invariant language and 1920.1080.
  EXPECT_EQ(missing.ToString(), "Invariant\t1920.1080\t0.0.0");
}

}  // namespace
