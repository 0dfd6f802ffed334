#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"
#include "runtime/text/text_generation_settings.h"

namespace rt {

// How the immediate-mode GUI draws a kind of element.
struct GUIStyle {
  std::string name;
  int fontSize = 0;
  Color textColor = Color::black();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

// The styles by name: "label", "box", "window" and "button".
class GUISkin {
 public:
  GUISkin();
  // The style of that name, or none.
  const GUIStyle* FindStyle(std::string_view name) const;
  GUIStyle& label() { return styles_[0]; }
  GUIStyle& box() { return styles_[1]; }

 private:
  std::vector<GUIStyle> styles_;
};

// One label drawn in a window: its text, the style it was drawn with and the GUI colour then.
struct GuiLabelRecord {
  std::string text;
  GUIStyle style;
  Color color;
};

// One window drawn this frame, with the rectangle Window returned.
struct GuiWindowRecord {
  int id = 0;
  Rect rect;
  std::string title;
  std::string styleName;
  Color color;
  bool draggable = false;
  std::vector<GuiLabelRecord> labels;
};

// The immediate-mode GUI of developer overlays. Nothing reaches a screen: each frame's windows
// and labels are recorded, so what an overlay shows can be read back. Main thread only.
class GUI {
 public:
  using WindowFunction = std::function<void(int id)>;

  // The tint of what is drawn next (white at first).
  static Color color();
  static void SetColor(const Color& color);
  static GUISkin& skin();

  // Draws window id at rect: runs func for its content and returns the window's rectangle
  // after this frame's input (moved by a pending drag when func called DragWindow).
  static Rect Window(int id, const Rect& rect, const WindowFunction& func, const std::string& text,
                     const GUIStyle& style);
  // Inside a window's function: the whole window can be dragged.
  static void DragWindow();

  // Test hook: the pointer drags window id by delta pixels, seen by its next Window call.
  static void SimulateDrag(int id, const Vector2& delta);
  // The windows drawn in the current frame, in drawing order.
  static const std::vector<GuiWindowRecord>& windows();
  // Forgets the recorded windows, pending drags, colour and skin.
  static void Reset();

  GUI() = delete;

 private:
  friend class GUILayout;
  static void AddLabel(const std::string& text, const GUIStyle& style);
};

// Automatic layout inside a window: groups and labels.
class GUILayout {
 public:
  static void BeginVertical();
  static void EndVertical();
  static void Label(const std::string& text, const GUIStyle& style);

  GUILayout() = delete;
};

}  // namespace rt
