/*
 * Packs rectangles into a fixed area by cutting it alternately into rows and columns. A column
 * stacks rows along y, a row lines up columns along x, and each Insert tries the existing cells
 * before cutting a new one from the free rest. The recursion ends at a cell of exactly the
 * requested size, which is marked used. GreedyPacker adds the margin and checks ranges before
 * entering the tree, and Remove walks the same tree to free a cell.
 */
#include "ui/greedy_packer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "runtime/core/debug_log.h"

namespace {

constexpr rt::RectInt kNothing(-1, -1, -1, -1);

bool FitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

// Shared edges count as inside. The sums are 64-bit because a position plus a size can exceed int.
bool Rectangle::Contains(const rt::RectInt& rect) const {
  const rt::RectInt& p = position_;
  return rect.x >= p.x && rect.y >= p.y &&
         std::int64_t{rect.x} + rect.width <= std::int64_t{p.x} + p.width &&
         std::int64_t{rect.y} + rect.height <= std::int64_t{p.y} + p.height;
}

// The special members are defined here, where Row is complete too, since columns hold rows and
// rows hold columns.
Column::Column(const rt::RectInt& position) : Rectangle(position) {}
Column::~Column() = default;
Column::Column(Column&&) noexcept = default;
Column& Column::operator=(Column&&) noexcept = default;

Rectangle* Column::Insert(int w, int h) {
  if (used_ || position_.width < w) return nullptr;
  // Only a cell that was never split can be taken whole. Insert and Remove never clear split_, so
  // a divided cell stays divided.
  if (!split_) {
    if (position_.width == w && position_.height == h) {
      used_ = true;
      return this;
    }
    split_ = true;
  }
  // Rows are sorted by height, so the lowest row that can take the rectangle wins, which leaves
  // taller rows for taller requests.
  for (Row& row : rows_) {
    if (Rectangle* node = row.Insert(w, h)) return node;
  }
  const int available = heightAvailable();
  if (available < h) return nullptr;

  // Cut directly above the rows so far; the list stays ordered by height, a new row going
  // after the rows of its own height.
  Row row(rt::RectInt(position_.x, position_.y + position_.height - available, position_.width, h));
  rowsHeight_ += h;
  // List order is not position order: after rows of height 10 and 30, one of height 20 is listed
  // between them but lies at offset 40.
  auto at = std::upper_bound(rows_.begin(), rows_.end(), h, [](int height, const Row& other) {
    return height < other.position().height;
  });
  // In a 100x100 column, 40x20 first cuts a 100x20 row, which then cuts a 40x20 column that fits
  // exactly.
  return rows_.insert(at, std::move(row))->Insert(w, h);
}

bool Column::Remove(const rt::RectInt& rect) {
  if (!Contains(rect)) return false;
  if (used_ && position_ == rect) {
    // The cell keeps its place and size, so rowsHeight_ does not shrink; a later Insert can reuse
    // or divide it.
    used_ = false;
    return true;
  }
  for (Row& row : rows_) {
    if (row.Remove(rect)) return true;
  }
  return false;
}

Row::Row(const rt::RectInt& position) : Rectangle(position) {}
Row::~Row() = default;
Row::Row(Row&&) noexcept = default;
Row& Row::operator=(Row&&) noexcept = default;

Rectangle* Row::Insert(int w, int h) {
  if (used_ || position_.height < h) return nullptr;
  if (!split_) {
    if (position_.width == w && position_.height == h) {
      used_ = true;
      return this;
    }
    split_ = true;
  }
  for (Column& column : columns_) {
    if (Rectangle* node = column.Insert(w, h)) return node;
  }
  const int available = widthAvailable();
  if (available < w) return nullptr;

  // The new column takes the row's full height; if h is smaller, its own Insert cuts a row of
  // height h from it.
  columns_.emplace_back(
      rt::RectInt(position_.x + position_.width - available, position_.y, w, position_.height));
  columnsWidth_ += w;
  return columns_.back().Insert(w, h);
}

bool Row::Remove(const rt::RectInt& rect) {
  if (!Contains(rect)) return false;
  if (used_ && position_ == rect) {
    used_ = false;
    return true;
  }
  for (Column& column : columns_) {
    if (column.Remove(rect)) return true;
  }
  return false;
}

GreedyPacker::GreedyPacker(int w, int h, int margin)
    : root_(rt::RectInt(0, 0, w > 0 && h > 0 ? w : 0, w > 0 && h > 0 ? h : 0)), margin_(margin) {
  if (w <= 0 || h <= 0) {
    rt::Debug::LogError("GreedyPacker: refused the area " + SizeText(w, h) +
                        ": width and height must be above 0; nothing will fit");
  }
}

rt::RectInt GreedyPacker::Insert(int w, int h) {
  if (w <= 0 || h <= 0) {
    rt::Debug::LogError("GreedyPacker: refused to insert " + SizeText(w, h) +
                        ": width and height must be above 0");
    return kNothing;
  }
  // With margin 2, 10x10 asks for a 14x14 cell, and the rectangle returned is that whole cell. A
  // negative margin can bring a side to 0 or below, which is refused.
  const std::int64_t outerW = std::int64_t{w} + 2 * std::int64_t{margin_};
  const std::int64_t outerH = std::int64_t{h} + 2 * std::int64_t{margin_};
  if (outerW <= 0 || outerH <= 0 || !FitsInt(outerW) || !FitsInt(outerH)) {
    rt::Debug::LogError("GreedyPacker: refused to insert " + SizeText(w, h) + ": with the margin " +
                        std::to_string(margin_) + " on every side it is out of range");
    return kNothing;
  }
  const Rectangle* node = root_.Insert(static_cast<int>(outerW), static_cast<int>(outerH));
  return node != nullptr ? node->position() : kNothing;
}

bool GreedyPacker::Remove(const rt::RectInt& pos) {
  const std::int64_t m = margin_;
  const std::int64_t x = std::int64_t{pos.x} - m;
  const std::int64_t y = std::int64_t{pos.y} - m;
  const std::int64_t w = std::int64_t{pos.width} + 2 * m;
  const std::int64_t h = std::int64_t{pos.height} + 2 * m;
  // A rectangle beyond the integer range was never handed out.
  if (!FitsInt(x) || !FitsInt(y) || !FitsInt(w) || !FitsInt(h)) return false;
  // With margin 2, (2, 2, 10, 10) frees the cell (0, 0, 14, 14). Only an exact match with a used
  // cell succeeds, so removing it twice returns false.
  return root_.Remove(rt::RectInt(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                  static_cast<int>(h)));
}
