#include "runtime/render/gui.h"

#include <map>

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
  GuiWindowRecord* current = nullptr;
  int groups = 0;
};

GuiState& State() {
  static GuiState state;
  return state;
}

// The record of the current frame, emptied when a new frame draws.
std::vector<GuiWindowRecord>& FrameWindows() {
  GuiState& state = State();
  if (state.frame != Time::frameCount()) {
    state.frame = Time::frameCount();
    state.windows.clear();
  }
  return state.windows;
}

}  // namespace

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
  GuiWindowRecord record{id, rect, text, style.name, state.color, false, {}};
  GuiWindowRecord* outer = state.current;
  state.current = &record;
  if (func) func(id);
  state.current = outer;
  auto drag = state.drags.find(id);
  if (drag != state.drags.end()) {
    if (record.draggable) {
      record.rect.x += drag->second.x;
      record.rect.y += drag->second.y;
    }
    state.drags.erase(drag);
  }
  const Rect result = record.rect;
  FrameWindows().push_back(std::move(record));
  return result;
}

void GUI::DragWindow() {
  if (GuiWindowRecord* window = State().current) window->draggable = true;
}

void GUI::SimulateDrag(int id, const Vector2& delta) { State().drags[id] += delta; }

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

void GUILayout::BeginVertical() { ++State().groups; }

void GUILayout::EndVertical() {
  GuiState& state = State();
  if (state.groups == 0) {
    Debug::LogError("GUILayout.EndVertical without BeginVertical");
    return;
  }
  --state.groups;
}

void GUILayout::Label(const std::string& text, const GUIStyle& style) {
  GUI::AddLabel(text, style);
}

}  // namespace rt
