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
  GUIStyle& window() { return styles_[2]; }

 private:
  std::vector<GUIStyle> styles_;
};

// One label drawn in a window: its text, the style it was drawn with and the GUI colour then.
struct GuiLabelRecord {
  std::string text;
  GUIStyle style;
  Color color;
};

// One button drawn in a window: its text and whether it could be pressed.
struct GuiButtonRecord {
  std::string text;
  bool enabled = true;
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
  // The text each text field showed, in drawing order.
  std::vector<std::string> textFields;
  std::vector<GuiButtonRecord> buttons;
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
  // Whether the controls drawn next can be used (true at first); a disabled button is never
  // pressed.
  static bool enabled();
  static void SetEnabled(bool enabled);

  // Draws window id at rect: runs func for its content and returns the window's rectangle
  // after this frame's input (moved by a pending drag when func called DragWindow).
  static Rect Window(int id, const Rect& rect, const WindowFunction& func, const std::string& text,
                     const GUIStyle& style);
  // Inside a window's function: the whole window can be dragged.
  static void DragWindow();

  // Test hook: the pointer drags window id by delta pixels, seen by its next Window call.
  static void SimulateDrag(int id, const Vector2& delta);
  // Test hook: the user types text over the first text field of window id, seen by its next
  // Window call.
  static void SimulateTyping(int id, std::string text);
  // Test hook: the user presses the button with that text in window id, seen by its next Window
  // call.
  static void SimulateClick(int id, std::string button);
  // The windows drawn in the current frame, in drawing order.
  static const std::vector<GuiWindowRecord>& windows();
  // Forgets the recorded windows, pending drags, colour and skin.
  static void Reset();

  GUI() = delete;

 private:
  friend class GUILayout;
  static void AddLabel(const std::string& text, const GUIStyle& style);
  static std::string AddTextField(const std::string& text);
  static bool AddButton(const std::string& text);
};

// Automatic layout inside a window: groups, labels, text fields and buttons.
class GUILayout {
 public:
  static void BeginVertical();
  static void EndVertical();
  static void BeginHorizontal();
  static void EndHorizontal();
  static void Label(const std::string& text, const GUIStyle& style);
  // Shows text; returns what the user typed over it this pass, else text.
  static std::string TextField(const std::string& text);
  // True when the user pressed it this pass and it is enabled.
  static bool Button(const std::string& text);

  GUILayout() = delete;
};

}  // namespace rt
