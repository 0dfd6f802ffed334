/*
 * Records windows and their controls instead of drawing them, and feeds them simulated input.
 * Window makes a record current, runs the caller's function, during which labels, text fields and
 * buttons add themselves to that record, then applies a pending drag and stores the record for the
 * frame. Simulated input waits by window id until that window is next drawn. All of this lives in
 * one shared state, so Reset affects every user of the GUI.
 */
#include "runtime/render/gui.h"

#include <map>
#include <string>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/core/time.h"

namespace rt {
namespace {

struct GuiState {
  Color color = Color::white();
  GUISkin skin;
  int frame = -1;
  std::vector<GuiWindowRecord> windows;
  std::map<int, Vector2> drags;
  std::map<int, std::string> typing;
  std::map<int, std::string> clicks;
  bool enabled = true;
  // The window whose function is running, null outside one. It points at a local variable of
  // Window, so it must not outlive that call.
  GuiWindowRecord* current = nullptr;
  // Open groups, vertical and horizontal counted together.
  int groups = 0;
};

GuiState& State() {
  static GuiState state;
  return state;
}

// The record of the current frame, emptied when a new frame draws.
std::vector<GuiWindowRecord>& FrameWindows() {
  GuiState& state = State();
  // Reading the windows comes through here too, so the first read in a new frame already empties
  // the previous frame's list.
  if (state.frame != Time::frameCount()) {
    state.frame = Time::frameCount();
    state.windows.clear();
  }
  return state.windows;
}

}  // namespace

// label(), box() and window() pick styles by position, so the first three entries must keep this
// order.
GUISkin::GUISkin()
    : styles_{{"label", 0, Color(0.9f, 0.9f, 0.9f, 1.0f), TextAnchor::UpperLeft},
              {"box", 0, Color(0.9f, 0.9f, 0.9f, 1.0f), TextAnchor::UpperCenter},
              {"window", 0, Color(0.9f, 0.9f, 0.9f, 1.0f), TextAnchor::UpperCenter},
              {"button", 0, Color(0.9f, 0.9f, 0.9f, 1.0f), TextAnchor::MiddleCenter}} {}

const GUIStyle* GUISkin::FindStyle(std::string_view name) const {
  for (const GUIStyle& style : styles_) {
    if (style.name == name) return &style;
  }
  return nullptr;
}

Color GUI::color() { return State().color; }

void GUI::SetColor(const Color& color) { State().color = color; }

GUISkin& GUI::skin() { return State().skin; }

Rect GUI::Window(int id, const Rect& rect, const WindowFunction& func, const std::string& text,
                 const GUIStyle& style) {
  GuiState& state = State();
  GuiWindowRecord record{id, rect, text, style.name, state.color, false, {}, {}, {}};
  // Remembering the outer window lets a window be drawn inside another's function; later controls
  // then go to the outer one again. The inner window finishes first and is recorded first.
  GuiWindowRecord* outer = state.current;
  state.current = &record;
  if (func) func(id);
  state.current = outer;
  auto drag = state.drags.find(id);
  if (drag != state.drags.end()) {
    // The drag is used up even if the window didn't allow dragging. With rect.x = 10 and a drag of
    // 5 across, a draggable window returns x = 15.
    if (record.draggable) {
      record.rect.x += drag->second.x;
      record.rect.y += drag->second.y;
    }
    state.drags.erase(drag);
  }
  // Input that no control took is dropped here, so it can't reach a control in a later frame.
  state.typing.erase(id);
  state.clicks.erase(id);
  // Copied out first, because the record is moved from on the next line.
  const Rect result = record.rect;
  FrameWindows().push_back(std::move(record));
  return result;
}

void GUI::DragWindow() {
  if (GuiWindowRecord* window = State().current) window->draggable = true;
}

bool GUI::enabled() { return State().enabled; }

void GUI::SetEnabled(bool enabled) { State().enabled = enabled; }

// Drags made before the next Window call add up, whereas a later typing or click replaces the
// earlier one.
void GUI::SimulateDrag(int id, const Vector2& delta) { State().drags[id] += delta; }

void GUI::SimulateTyping(int id, std::string text) { State().typing[id] = std::move(text); }

void GUI::SimulateClick(int id, std::string button) { State().clicks[id] = std::move(button); }

const std::vector<GuiWindowRecord>& GUI::windows() { return FrameWindows(); }

void GUI::Reset() { State() = GuiState(); }

void GUI::AddLabel(const std::string& text, const GUIStyle& style) {
  GuiState& state = State();
  if (!state.current) {
    Debug::LogError("GUILayout.Label is only drawn inside a window");
    return;
  }
  state.current->labels.push_back({text, style, state.color});
}

std::string GUI::AddTextField(const std::string& text) {
  GuiState& state = State();
  if (!state.current) {
    Debug::LogError("GUILayout.TextField is only drawn inside a window");
    return text;
  }
  state.current->textFields.push_back(text);
  auto typed = state.typing.find(state.current->id);
  // While disabled, the field leaves the typed text pending, so a later enabled field in the same
  // window can still take it.
  if (typed == state.typing.end() || !state.enabled) return text;
  std::string result = std::move(typed->second);
  state.typing.erase(typed);
  return result;
}

bool GUI::AddButton(const std::string& text) {
  GuiState& state = State();
  if (!state.current) {
    Debug::LogError("GUILayout.Button is only drawn inside a window");
    return false;
  }
  state.current->buttons.push_back({text, state.enabled});
  auto click = state.clicks.find(state.current->id);
  // A click is matched by text and erased once taken, so of two buttons with the same text only
  // the first drawn is pressed.
  if (click == state.clicks.end() || click->second != text) return false;
  // A press on a disabled button is used up without effect.
  state.clicks.erase(click);
  return state.enabled;
}

namespace {

void EndGroup(const char* what) {
  GuiState& state = State();
  // An end without a begin is reported and not counted, so the count never drops below zero.
  if (state.groups == 0) {
    Debug::LogError(std::string("GUILayout.End") + what + " without Begin" + what);
    return;
  }
  --state.groups;
}

}  // namespace

void GUILayout::BeginVertical() { ++State().groups; }

void GUILayout::EndVertical() { EndGroup("Vertical"); }

void GUILayout::BeginHorizontal() { ++State().groups; }

void GUILayout::EndHorizontal() { EndGroup("Horizontal"); }

void GUILayout::Label(const std::string& text, const GUIStyle& style) {
  GUI::AddLabel(text, style);
}

std::string GUILayout::TextField(const std::string& text) { return GUI::AddTextField(text); }

bool GUILayout::Button(const std::string& text) { return GUI::AddButton(text); }

}  // namespace rt
