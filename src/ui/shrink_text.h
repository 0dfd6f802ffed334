#pragma once

#include "runtime/ui/ui_components.h"

// A UI text that, with best fit on, is drawn at the largest size from its best-fit maximum down
// to its minimum at which every character (code point) of its text is visible; at the minimum
// when none is.
class ShrinkText : public rt::Text {
 public:
  // Stored for the content; not read here.
  int VisibleLines() const { return visible_lines_; }
  void SetVisibleLines(int lines) { visible_lines_ = lines; }

 protected:
  void OnPopulateMesh(rt::VertexHelper& vh) override;

 private:
  int visible_lines_ = 0;
};
