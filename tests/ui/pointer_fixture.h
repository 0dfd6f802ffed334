/*
 * Gives the pointer tests a known screen, an event system and a canvas, with helpers that build
 * images, attach recorders and click. The constructor creates the event system and the default
 * canvas; tests then add graphics under it and call the event system, and the recorders append to
 * the one log that the tests compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"

namespace test {

// Writes every event it receives as "object:kind" into a shared log.
class EventRecorder : public rt::Behaviour,
                      public rt::IPointerEnterHandler,
                      public rt::IPointerExitHandler,
                      public rt::IPointerDownHandler,
                      public rt::IPointerUpHandler,
                      public rt::IPointerClickHandler,
                      public rt::IBeginDragHandler,
                      public rt::IDragHandler,
                      public rt::IEndDragHandler,
                      public rt::IDropHandler,
                      public rt::IScrollHandler {
 public:
  std::vector<std::string>* log = nullptr;

  void OnPointerEnter(rt::PointerEventData&) override { Write("enter"); }
  void OnPointerExit(rt::PointerEventData&) override { Write("exit"); }
  void OnPointerDown(rt::PointerEventData&) override { Write("down"); }
  void OnPointerUp(rt::PointerEventData&) override { Write("up"); }
  void OnPointerClick(rt::PointerEventData&) override { Write("click"); }
  void OnBeginDrag(rt::PointerEventData&) override { Write("begin"); }
  void OnDrag(rt::PointerEventData&) override { Write("drag"); }
  void OnEndDrag(rt::PointerEventData&) override { Write("end"); }
  void OnDrop(rt::PointerEventData&) override { Write("drop"); }
  void OnScroll(rt::PointerEventData&) override { Write("scroll"); }

 private:
  void Write(const char* kind) {
    // Without a log the event is dropped, so a recorder added without Record does no harm.
    if (log) log->push_back(gameObject()->name() + ":" + kind);
  }
};

// A 1280 x 720 screen with an event system and one overlay canvas that receives pointer events.
class PointerTest : public testing::Test {
 protected:
  PointerTest() {
    // Comes before the canvas is made, so that screen points in the tests refer to a known size.
    rt::Screen::SetSize(1280, 720);
    events = rt::SceneObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
    canvas = MakeCanvas("Canvas");
  }

  rt::Ref<rt::Canvas> MakeCanvas(const std::string& name, const std::string& layer = "Default",
                                 int order = 0) {
    auto object = rt::SceneObject::Create(name);
    auto made = object->AddComponent<rt::Canvas>();
    made->SetSortingLayerName(layer);
    made->SetSortingOrder(order);
    // The raycaster is what lets pointers hit graphics on this canvas; with it disabled, a raycast
    // finds none of them.
    object->AddComponent<rt::GraphicRaycaster>();
    return made;
  }

  // An image of that size centred at the screen point, under the parent (the canvas by default).
  template <class G = rt::Image>
  rt::Ref<G> MakeGraphic(const std::string& name, rt::Vector2 centre, rt::Vector2 size,
                         rt::Ref<rt::Transform> parent = nullptr) {
    auto object = rt::SceneObject::Create(name);
    auto rect = object->AddComponent<rt::RectTransform>();
    // The parent comes first and the position last. The position is a world one, so (300, 300)
    // means the same screen point however deep the graphic is nested.
    rect->SetParent(parent ? parent : canvas->transform(), false);
    rect->SetSizeDelta(size);
    rect->SetPosition({centre.x, centre.y, 0});
    return object->AddComponent<G>();
  }

  rt::Ref<EventRecorder> Record(const rt::Ref<rt::Component>& on) {
    auto recorder = on->gameObject()->AddComponent<EventRecorder>();
    // The recorder keeps a bare pointer to the fixture's log, so it must not receive events once
    // the fixture is gone.
    recorder->log = &log;
    return recorder;
  }

  void Click(rt::Vector2 at, int pointer = 0) {
    // Both calls use the same point and no frame passes between them, so no drag can start.
    events->Press(pointer, at);
    events->Release(pointer, at);
  }

  // Declared first, so it is constructed before the handles below and destroyed after them.
  rt::Player player;
  rt::Ref<rt::EventSystem> events;
  rt::Ref<rt::Canvas> canvas;
  std::vector<std::string> log;
};

}  // namespace test
