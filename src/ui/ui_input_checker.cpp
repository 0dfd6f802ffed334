/*
 * Turns a press of the primary pointer into callbacks for the rectangles it lands in. Update reads
 * the press position once per press and tests it against the registered entries in the order they
 * were added. Entries are held through shared pointers, so removing one during that walk is seen
 * by the walk itself.
 */
#include "ui/ui_input_checker.h"

#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform_utility.h"

namespace {

rt::Ref<UIInputChecker>& TheInstance() {
  static rt::Ref<UIInputChecker> instance;
  return instance;
}

}  // namespace

rt::Ref<UIInputChecker> UIInputChecker::Instance() {
  rt::Ref<UIInputChecker>& instance = TheInstance();
  // An empty reference leads to a new object, so the checker is made on first use and again if the
  // reference has gone empty.
  if (!instance) {
    instance = rt::SceneObject::Create("UIInputChecker")->AddComponent<UIInputChecker>().Weak();
  }
  return instance;
}

void UIInputChecker::Awake() { rt::Object::DontDestroyOnLoad(gameObject()); }

int UIInputChecker::RegisterCheck(const rt::Ref<rt::RectTransform>& rect,
                                  const rt::Ref<rt::Camera>& camera, ACTION callback,
                                  const rt::Ref<rt::RectTransform>& ignore) {
  auto entry = std::make_shared<Entry>();
  // The id is taken before maxId counts up: with maxId 0 the check gets 0 and maxId becomes 1.
  entry->item = Item{maxId, rect, ignore, camera, std::move(callback)};
  list_rect_.push_back(std::move(entry));
  int id = maxId++;
  rt::Debug::LogWarning("+++add input checker , cur count = " + std::to_string(list_rect_.size()));
  return id;
}

void UIInputChecker::UnregisterCheck(int id) {
  std::erase_if(list_rect_, [id](const std::shared_ptr<Entry>& entry) {
    if (entry->item.id != id) return false;
    // Update may be walking a copy of the list that shares this entry; erasing it here would not
    // reach that copy, but the flag does.
    entry->removed = true;
    return true;
  });
  rt::Debug::LogWarning("---remote input checker , cur count = " +
                        std::to_string(list_rect_.size()));
}

void UIInputChecker::Update() {
  rt::Ref<rt::EventSystem> events = rt::EventSystem::current();
  if (!events || !events->primaryPointerWentDown() || list_rect_.empty()) return;
  const rt::Vector2 position = events->primaryPointerDownPosition();
  // Callbacks may add or erase checks, which would invalidate iterators into list_rect_, so the
  // walk goes over a copy.
  const std::vector<std::shared_ptr<Entry>> snapshot = list_rect_;
  for (const std::shared_ptr<Entry>& entry : snapshot) {
    if (entry->removed) continue;
    const Item& item = entry->item;
    const rt::Camera* camera = item.camera.get();
    // The ignored rectangle wins where both contain the point, and it skips this check alone:
    // later ones are still tested.
    if (item.ignore &&
        rt::RectTransformUtility::RectangleContainsScreenPoint(*item.ignore, position, camera)) {
      continue;
    }
    if (item.tran &&
        rt::RectTransformUtility::RectangleContainsScreenPoint(*item.tran, position, camera)) {
      ACTION callback = item.callback;
      if (callback) callback();
    }
  }
}
