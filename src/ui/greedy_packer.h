#pragma once

#include <vector>

#include "runtime/math/rect_int.h"
#include "ui/binary_packer.h"

class Row;

// A node of the packer's tree: a rectangle that is either handed out whole (used) or cut into
// children. Nodes are never merged or removed.
class Rectangle {
 public:
  explicit Rectangle(const rt::RectInt& position) : position_(position) {}
  virtual ~Rectangle() = default;
  Rectangle(Rectangle&&) noexcept = default;
  Rectangle& operator=(Rectangle&&) noexcept = default;

  const rt::RectInt& position() const { return position_; }
  bool used() const { return used_; }

  // The node that takes a w by h request, or null.
  virtual Rectangle* Insert(int w, int h) = 0;
  // Frees the used node whose rectangle is rect; true when one was freed.
  virtual bool Remove(const rt::RectInt& rect) = 0;

  // rect lies inside this node.
  bool Contains(const rt::RectInt& rect) const;

 protected:
  rt::RectInt position_;
  bool used_ = false;
};

// A node that stacks rows from its bottom upward; the rows are tried shortest first.
class Column final : public Rectangle {
 public:
  explicit Column(const rt::RectInt& position);
  ~Column() override;
  Column(Column&&) noexcept;
  Column& operator=(Column&&) noexcept;

  // The rows cut so far, or null before the column was first split.
  const std::vector<Row>* rows() const { return split_ ? &rows_ : nullptr; }
  // 0 when used, otherwise the height not yet given to rows.
  int heightAvailable() const { return used_ ? 0 : position_.height - rowsHeight_; }

  Rectangle* Insert(int w, int h) override;
  bool Remove(const rt::RectInt& rect) override;

 private:
  bool split_ = false;
  std::vector<Row> rows_;
  int rowsHeight_ = 0;
};

// A node that places columns from its left rightward, in the order they were cut.
class Row final : public Rectangle {
 public:
  explicit Row(const rt::RectInt& position);
  ~Row() override;
  Row(Row&&) noexcept;
  Row& operator=(Row&&) noexcept;

  // The columns cut so far, or null before the row was first split.
  const std::vector<Column>* columns() const { return split_ ? &columns_ : nullptr; }
  // 0 when used, otherwise the width not yet given to columns.
  int widthAvailable() const { return used_ ? 0 : position_.width - columnsWidth_; }

  Rectangle* Insert(int w, int h) override;
  bool Remove(const rt::RectInt& rect) override;

 private:
  bool split_ = false;
  std::vector<Column> columns_;
  int columnsWidth_ = 0;
};

// Packs rectangles greedily into a fixed area, with a margin on every side of each: a request
// goes to the first node of the tree that takes it, and when none does a new row or column is
// cut from the space left over.
class GreedyPacker final : public IBinaryPacker {
 public:
  // An area that is not at least 1 by 1 is refused with a logged error; nothing fits then.
  GreedyPacker(int w, int h, int margin);

  // The outer rectangle handed out, w + 2 * margin by h + 2 * margin, or (-1, -1, -1, -1) when
  // nothing fits. A size below 1, or one that the margins take beyond the integer range, is
  // refused with a logged error.
  rt::RectInt Insert(int w, int h) override;
  // Takes back the rectangle whose inner part (the outer rectangle shrunk by the margin) is pos.
  bool Remove(const rt::RectInt& pos) override;

  const Column& root() const { return root_; }
  int margin() const { return margin_; }

 private:
  Column root_;
  int margin_;
};
