#pragma once

namespace Tessary {

// The keyboard shortcuts of develop mode: left Shift with a letter key.
class ShortcutListener {
 public:
  // -1 unless left Shift is held; otherwise the key code of the first of the letter keys a to y
  // (97 to 121, in that order; z is not one) that went down this frame, or -1.
  int Update() const;
};

}  // namespace Tessary
