#include "engine/shortcut_listener.h"

#include "runtime/core/input.h"

namespace Tessary {

int ShortcutListener::Update() const {
  if (!rt::Input::GetKey(rt::KeyCode::LeftShift)) return -1;
  for (int code = static_cast<int>(rt::KeyCode::A); code <= static_cast<int>(rt::KeyCode::Y);
       ++code) {
    if (rt::Input::GetKeyDown(static_cast<rt::KeyCode>(code))) return code;
  }
  return -1;
}

}  // namespace Tessary
