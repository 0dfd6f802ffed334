#include "engine/version.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <latch>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Tessary::Version;

TEST(VersionTest, FromStringAcceptsOnlyThreeNonNegativeIntegers) {
  for (const char* text : {"", "1.2", "1.2.3.4", "1.-2.3", "a.b.c", "1..2", "1.2.", ".1.2",
                           "1.2.3x", "1.2.2147483648", "1 .2.3 4"}) {
    EXPECT_EQ(Version::FromString(text), nullptr) << '"' << text << '"';
  }
  auto padded = Version::FromString(" 1.2.3 ");
  ASSERT_NE(padded, nullptr);
  EXPECT_EQ(padded->ToString(), "1.2.3");
  auto with_line_feed = Version::FromString("7.1.0\n");
  ASSERT_NE(with_line_feed, nullptr);
  EXPECT_EQ(with_line_feed->ToString(), "7.1.0");
  auto signed_parts = Version::FromString("+1.-0.2");
  ASSERT_NE(signed_parts, nullptr);
  EXPECT_EQ(signed_parts->ToString(), "1.0.2");
}

TEST(VersionTest, IsVersionReportsTheNumbers) {
  int major = -1, mid = -1, min = -1;
  EXPECT_TRUE(Version::IsVersion("10.20.30", major, mid, min));
  EXPECT_EQ(major, 10);
  EXPECT_EQ(mid, 20);
  EXPECT_EQ(min, 30);
  EXPECT_FALSE(Version::IsVersion("4.5.x", major, mid, min));
  EXPECT_EQ(major, 0);
  EXPECT_EQ(mid, 0);
  EXPECT_EQ(min, 0);
}

TEST(VersionTest, OneInstancePerExactText) {
  auto first = Version::FromString("3.4.5");
  EXPECT_EQ(Version::FromString("3.4.5"), first);
  // Same numbers, other text: another instance.
  auto other = Version::FromString("3.4.05");
  EXPECT_NE(other, first);
  EXPECT_EQ(other->ToString(), "3.4.5");
}

TEST(VersionTest, AVersionNobodyHoldsLeavesNothingBehind) {
  std::weak_ptr<const Version> dropped = Version::FromString(" 8.7.6");
  EXPECT_TRUE(dropped.expired());
  std::weak_ptr<const Version> empty = Version::FromString("0.0.0");
  EXPECT_FALSE(empty.expired());

  auto held = Version::FromString("8.7.06");
  std::weak_ptr<const Version> watched = held;
  EXPECT_EQ(Version::FromString("8.7.06"), held);
  held.reset();
  EXPECT_TRUE(watched.expired());
  auto again = Version::FromString("8.7.06");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ToString(), "8.7.6");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// An index of many spellings of one version, read and dropped: the heap is back where it was.
TEST(VersionTest, ManySpellingsReadAndDroppedFreeTheirMemory) {
  constexpr int kSpellings = 100000;
  std::vector<std::string> texts;
  for (int i = 0; i < kSpellings; ++i) {
    auto pad = [i](int at) { return static_cast<std::size_t>(i / at % 10); };
    texts.push_back(std::string(pad(1), ' ') + std::string(pad(10), '0') + "1." +
                    std::string(pad(100), ' ') + std::string(pad(1000), '0') + "2." +
                    std::string(pad(10000), '0') + "3");
  }
  const std::size_t before = mallinfo2().uordblks;
  {
    std::vector<std::shared_ptr<const Version>> index;
    index.reserve(kSpellings);
    for (const std::string& text : texts) index.push_back(Version::FromString(text));
    EXPECT_EQ(index.back()->ToString(), "1.2.3");
  }
  const std::size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, before + (64u << 10)) << "bytes before " << before << ", after " << after;
}
#endif

// Threads making and dropping the same texts always share the instance alive at the time.
TEST(VersionTest, ConcurrentMakingAndDroppingKeepsOneLiveInstancePerText) {
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int i = 0; i < 3000; ++i) {
        const std::string text = "5.6." + std::to_string((i + t) % 5);
        auto first = Version::FromString(text);
        auto second = Version::FromString(text);
        if (first != second || first->MinVersion() != (i + t) % 5) ++mismatches;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

TEST(VersionTest, EmptyIsTheInstanceOfZeroZeroZero) {
  EXPECT_EQ(Version::FromString("0.0.0"), Version::Empty());
  EXPECT_EQ(Version::Empty()->ToString(), "0.0.0");
  EXPECT_TRUE(Version::IsNullOrEmpty(nullptr));
  EXPECT_TRUE(Version::IsNullOrEmpty(Version::Empty()));

  auto zeros = Version::FromString("0.00.0");
  ASSERT_NE(zeros, nullptr);
  EXPECT_NE(zeros, Version::Empty());
  EXPECT_FALSE(Version::IsNullOrEmpty(zeros));
  EXPECT_FALSE(*zeros < *Version::Empty());
  EXPECT_FALSE(*zeros > *Version::Empty());
  EXPECT_FALSE(Version::IsNullOrEmpty(std::make_shared<const Version>(0, 0, 0)));
}

TEST(VersionTest, OrderingIsFieldByField) {
  auto v = [](int a, int b, int c) { return Version(a, b, c); };
  EXPECT_TRUE(v(1, 10, 0) > v(1, 9, 5));
  EXPECT_TRUE(v(2, 0, 0) > v(1, 99, 99));
  EXPECT_TRUE(v(1, 2, 3) >= v(1, 2, 3));
  EXPECT_FALSE(v(1, 2, 3) < v(1, 2, 3));
  EXPECT_FALSE(v(1, 2, 3) > v(1, 2, 3));
  EXPECT_TRUE(v(1, 2, 3) < v(1, 2, 4));
  EXPECT_TRUE(v(0, 9, 9) < v(1, 0, 0));
  EXPECT_FALSE(v(1, 2, 3) >= v(1, 3, 0));
  EXPECT_EQ(Version::ToString(7, 0, 12), "7.0.12");
}

TEST(VersionTest, DecideCurrentLocalVersionPrefersTheUpdateUnlessShippedIsGreater) {
  auto shipped = std::make_shared<const Version>(1, 2, 3);
  auto same = std::make_shared<const Version>(1, 2, 3);
  auto newer = std::make_shared<const Version>(1, 2, 4);
  EXPECT_EQ(Version::DecideCurrentLocalVersion(shipped, same), same);
  EXPECT_EQ(Version::DecideCurrentLocalVersion(shipped, newer), newer);
  EXPECT_EQ(Version::DecideCurrentLocalVersion(newer, shipped), newer);
  EXPECT_THROW(Version::DecideCurrentLocalVersion(nullptr, shipped), std::invalid_argument);
}

TEST(VersionTest, ConcurrentFirstCreationGivesOneInstance) {
  constexpr int kThreads = 16;
  constexpr int kTexts = 50;
  std::vector<std::vector<std::shared_ptr<const Version>>> seen(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int i = 0; i < kTexts; ++i)
        seen[t].push_back(Version::FromString("9." + std::to_string(i) + ".77"));
    });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < kTexts; ++i) {
    std::set<const Version*> distinct;
    for (int t = 0; t < kThreads; ++t) distinct.insert(seen[t][i].get());
    EXPECT_EQ(distinct.size(), 1u) << "text 9." << i << ".77";
    EXPECT_EQ(Version::FromString("9." + std::to_string(i) + ".77").get(), *distinct.begin());
  }
}

}  // namespace
