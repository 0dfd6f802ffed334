#pragma once

#include "runtime/math/rect_int.h"

// Hands out rectangles of requested sizes inside a fixed area and takes them back.
class IBinaryPacker {
 public:
  virtual ~IBinaryPacker() = default;

  // The rectangle handed out, or (-1, -1, -1, -1) when nothing fits.
  virtual rt::RectInt Insert(int w, int h) = 0;
  // Takes back a rectangle handed out earlier; true when one was freed.
  virtual bool Remove(const rt::RectInt& pos) = 0;
};
