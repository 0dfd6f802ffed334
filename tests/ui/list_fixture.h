#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pointer_fixture.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/scroll_rect.h"
#include "ui/scroll_list_renderer.h"

namespace test {

// A scroll view of the given size centred on the screen, scrolling along one axis, with an image
// for the pointer to hit; the lists' cells record what the scripts' callbacks were told.
class ListTest : public PointerTest {
 protected:
  static constexpr float kFrame = 0.1f;

  ListTest() { rt::Tweens::Attach(player); }

  rt::Ref<rt::SceneObject> MakeView(rt::Vector2 size, bool vertical) {
    auto object = rt::SceneObject::Create("Scroll");
    auto rect = object->AddComponent<rt::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->SetSizeDelta(size);
    object->AddComponent<rt::Image>();
    scroll = object->AddComponent<rt::ScrollRect>();
    scroll->SetHorizontal(!vertical);
    scroll->SetVertical(vertical);
    return object;
  }

  rt::Ref<Quillory::UI::ScrollListRenderer> MakeList(rt::Vector2 viewSize = {400, 500},
                                                     bool vertical = true) {
    list = MakeView(viewSize, vertical)->AddComponent<Quillory::UI::ScrollListRenderer>();
    return list;
  }

  Quillory::UI::ListReturnDelegate Maker(rt::Vector2 cellSize = {400, 100}) {
    return [this, cellSize](int key) {
      auto cell = rt::SceneObject::Create("cell" + std::to_string(key));
      cell->AddComponent<rt::RectTransform>()->SetSizeDelta(cellSize);
      made.push_back(key);
      return cell;
    };
  }

  Quillory::UI::ListTwoDelegate Filler() {
    return [this](int key, int index) {
      ++fills;
      shown[key] = index;
    };
  }

  void InitList(int count, rt::Vector2 cellSize = {400, 100}) {
    list->InitList(count, Maker(cellSize), Filler(), [this](int index) { removed.push_back(index); });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) player.Step(kFrame);
  }

  // The data index each cell was last filled with, keyed by the index its slot holds now; cells
  // without a slot must be parked out of sight.
  std::map<int, int> ShownBySlot() {
    std::map<int, int> result;
    for (const auto& cell : list->itemList()) {
      if (cell->tempIndex == -1) {
        EXPECT_FLOAT_EQ(cell->transform()->position().x, 1000000.0f);
        continue;
      }
      result[cell->tempIndex] = shown[cell->key];
    }
    return result;
  }

  // Data indices 1..n of a vertical list of 100-high cells whose lines overlap the viewport
  // [offset, offset + view] strictly.
  static std::map<int, int> ExpectedVisible(float offset, float view, int count) {
    std::map<int, int> result;
    for (int line = 0; line < count; ++line) {
      float top = 100.0f * static_cast<float>(line);
      if (top < offset + view && top + 100.0f > offset) result[line + 1] = line + 1;
    }
    return result;
  }

  rt::Ref<rt::ScrollRect> scroll;
  rt::Ref<Quillory::UI::ScrollListRenderer> list;
  std::vector<int> made;
  std::map<int, int> shown;
  std::vector<int> removed;
  int fills = 0;
};

}  // namespace test
