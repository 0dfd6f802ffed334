#include "ui/greedy_packer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/math/rect_int.h"

namespace {

using rt::RectInt;

const RectInt kNothing(-1, -1, -1, -1);

std::string Text(const RectInt& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         ", " + std::to_string(r.height) + ")";
}

std::vector<RectInt> RowPositions(const Column& column) {
  std::vector<RectInt> out;
  if (column.rows() == nullptr) return out;
  for (const Row& row : *column.rows()) out.push_back(row.position());
  return out;
}

struct Step {
  enum Kind { kInsert, kRemove } kind;
  RectInt arg;  // insert: width and height; remove: the inner rectangle
  RectInt expected;
  bool removed = true;
};

// Runs the steps on one packer, reporting the first step that differs.
void RunSteps(GreedyPacker& packer, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.kind == Step::kInsert) {
      RectInt got = packer.Insert(step.arg.width, step.arg.height);
      EXPECT_EQ(got, step.expected) << "step " << i << ": Insert(" << step.arg.width << ", "
                                    << step.arg.height << ") gave " << Text(got);
    } else {
      EXPECT_EQ(packer.Remove(step.arg), step.removed)
          << "step " << i << ": Remove" << Text(step.arg);
    }
  }
}

Step Insert(int w, int h, RectInt expected) { return {Step::kInsert, {0, 0, w, h}, expected}; }
Step Remove(RectInt inner, bool removed) { return {Step::kRemove, inner, {}, removed}; }

TEST(GreedyPackerTest, CutsRowsAndColumnsAndReusesFreedNodes) {
  GreedyPacker packer(64, 64, 2);
  RunSteps(packer, {
                       Insert(4, 2, {0, 0, 8, 6}),
                       Insert(4, 2, {8, 0, 8, 6}),
                       Insert(4, 10, {0, 6, 8, 14}),
                       Remove({2, 2, 4, 2}, true),
                       Remove({2, 2, 4, 2}, false),  // already free
                       Insert(4, 2, {0, 0, 8, 6}),
                       // Smaller than the freed-and-retaken node: a new column in the low row.
                       Insert(2, 2, {16, 0, 6, 6}),
                       // Too wide for every row's rest and too high for the root's rest.
                       Insert(56, 41, kNothing),
                       Insert(60, 40, {0, 20, 64, 44}),
                       Insert(1, 1, {22, 0, 5, 5}),
                   });
  EXPECT_EQ(RowPositions(packer.root()),
            (std::vector<RectInt>{{0, 0, 64, 6}, {0, 6, 64, 14}, {0, 20, 64, 44}}));
  const Row& low = packer.root().rows()->front();
  ASSERT_NE(low.columns(), nullptr);
  EXPECT_EQ(low.columns()->front().position(), RectInt(0, 0, 8, 6));
  EXPECT_EQ(low.widthAvailable(), 64 - 8 - 8 - 6 - 5);
  EXPECT_EQ(packer.root().heightAvailable(), 0);
}

TEST(GreedyPackerTest, TriesLowerRowsFirstWhereverTheyLie) {
  GreedyPacker packer(64, 64, 0);
  RunSteps(packer, {
                       Insert(10, 20, {0, 0, 10, 20}),
                       Insert(60, 5, {0, 20, 60, 5}),  // too wide for the first row's rest
                       // Fits both rows; the lower one, cut later but sorted first, takes it.
                       Insert(4, 5, {60, 20, 4, 5}),
                       Insert(4, 5, {10, 0, 4, 5}),
                   });
  EXPECT_EQ(RowPositions(packer.root()), (std::vector<RectInt>{{0, 20, 64, 5}, {0, 0, 64, 20}}));
}

TEST(GreedyPackerTest, ExactFitTakesTheRootWholeUntilRemoved) {
  GreedyPacker packer(16, 16, 2);
  RunSteps(packer, {
                       Insert(12, 12, {0, 0, 16, 16}),
                       Insert(1, 1, kNothing),
                       Remove({0, 0, 16, 16}, false),  // the outer rectangle is not what is removed
                       Remove({2, 2, 12, 12}, true),
                       Insert(1, 1, {0, 0, 5, 5}),  // the freed root is split by a smaller request
                       Insert(12, 12, kNothing),
                   });
  EXPECT_FALSE(packer.root().used());
  EXPECT_EQ(RowPositions(packer.root()), (std::vector<RectInt>{{0, 0, 16, 5}}));
}

TEST(GreedyPackerTest, FreedNodeIsTakenWholeByAnExactFitOnly) {
  GreedyPacker packer(32, 32, 1);
  RunSteps(packer, {
                       Insert(6, 6, {0, 0, 8, 8}),
                       Insert(6, 6, {8, 0, 8, 8}),
                       Remove({1, 1, 6, 6}, true),
                       // Taller than the freed node's row: not there, a new row above.
                       Insert(6, 7, {0, 8, 8, 9}),
                       Insert(6, 6, {0, 0, 8, 8}),
                       Remove({9, 1, 6, 6}, true),
                       Remove({9, 1, 6, 5}, false),  // not a rectangle that was handed out
                       Remove({100, 100, 1, 1}, false),
                       Remove({9, 1, 6, 6}, false),
                   });
}

TEST(GreedyPackerTest, RefusesBadSizesWithALogLine) {
  struct Case {
    int margin, w, h;
  };
  const Case cases[] = {
      {2, 0, 4},       {2, 4, 0},           {2, -1, 4}, {0, 4, INT_MIN},
      {2, INT_MAX, 1}, {2, 1, INT_MAX - 3}, {-3, 4, 4},  // the margin eats the whole size
  };
  for (const Case& c : cases) {
    GreedyPacker packer(64, 64, c.margin);
    rt::LogCapture log;
    EXPECT_EQ(packer.Insert(c.w, c.h), kNothing) << c.w << "x" << c.h << " margin " << c.margin;
    EXPECT_EQ(log.Count(rt::LogType::Error), 1u) << c.w << "x" << c.h << " margin " << c.margin;
    EXPECT_EQ(packer.root().rows(), nullptr) << "the tree was touched";
  }

  // In range but too big: an ordinary miss, not an error.
  GreedyPacker packer(64, 64, 2);
  rt::LogCapture log;
  EXPECT_EQ(packer.Insert(INT_MAX - 4, 1), kNothing);
  EXPECT_EQ(packer.Remove({INT_MIN, INT_MIN, INT_MAX, INT_MAX}), false);
  EXPECT_EQ(packer.Remove({INT_MAX, INT_MAX, INT_MAX, INT_MAX}), false);
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
}

TEST(GreedyPackerTest, RefusesAnEmptyAreaWithALogLine) {
  for (auto [w, h] : {std::pair{0, 64}, std::pair{64, -1}}) {
    rt::LogCapture log;
    GreedyPacker packer(w, h, 0);
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "GreedyPacker"));
    EXPECT_EQ(packer.Insert(1, 1), kNothing);
    EXPECT_EQ(packer.root().position(), RectInt(0, 0, 0, 0));
  }
}

// Every handed-out rectangle has the padded size, lies inside the area and overlaps no other
// live one, through a long mix of inserts and removes.
TEST(GreedyPackerTest, LiveRectanglesStayInsideAndApart) {
  std::mt19937 random(12);
  const int side = 256;
  const int margin = 2;
  GreedyPacker packer(side, side, margin);
  std::vector<RectInt> live;  // outer rectangles
  for (int i = 0; i < 3000; ++i) {
    if (!live.empty() && random() % 3 == 0) {
      std::size_t k = random() % live.size();
      const RectInt& o = live[k];
      ASSERT_TRUE(
          packer.Remove({o.x + margin, o.y + margin, o.width - 2 * margin, o.height - 2 * margin}));
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    const int w = 1 + static_cast<int>(random() % 40);
    const int h = 1 + static_cast<int>(random() % 40);
    const RectInt r = packer.Insert(w, h);
    if (r == kNothing) continue;
    ASSERT_EQ(r.width, w + 2 * margin);
    ASSERT_EQ(r.height, h + 2 * margin);
    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= side && r.yMax() <= side) << Text(r);
    for (const RectInt& o : live) {
      const bool apart = r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y;
      ASSERT_TRUE(apart) << Text(r) << " overlaps " << Text(o);
    }
    live.push_back(r);
  }
}

}  // namespace
