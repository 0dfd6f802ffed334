/*
 * Turns the safe area from pixels into anchor fractions of the screen, once at start. On a 1000 by
 * 2000 screen, an area at (0, 100) sized 1000 by 1800 gives the anchors (0, 0.05) and (1, 0.95).
 */
#include "ui/set_canvas_bounds.h"

#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/rect_transform.h"
#include "ui/game_util.h"

namespace Quillory {

void SetCanvasBounds::Start() {
  auto panel = gameObject()->GetComponent<rt::RectTransform>();
  rt::Vector2 screen(static_cast<float>(rt::Screen::width()),
                     static_cast<float>(rt::Screen::height()));
  if (!panel || screen.x <= 0.0f || screen.y <= 0.0f) return;
  rt::Rect area = GameUtil::GetSafeArea();
  panel->SetAnchorMin(area.position() / screen);
  panel->SetAnchorMax((area.position() + area.size()) / screen);
}

}  // namespace Quillory
