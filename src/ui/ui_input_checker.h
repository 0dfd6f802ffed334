#pragma once

#include <memory>
#include <vector>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/ui/rect_transform.h"

// Calls back when a press of the primary pointer starts inside a registered UI rectangle (and
// outside its ignored one). One checker for the whole run, kept across scene loads.
class UIInputChecker : public rt::Behaviour {
 public:
  struct Item {
    int id = 0;
    rt::Ref<rt::RectTransform> tran;
    rt::Ref<rt::RectTransform> ignore;
    rt::Ref<rt::Camera> camera;
    ACTION callback;
  };

  // The checker; made on a new object "UIInputChecker" when there is none.
  static rt::Ref<UIInputChecker> Instance();

  // Appends a check with the id maxId, then counts maxId up; returns the id.
  int RegisterCheck(const rt::Ref<rt::RectTransform>& rect, const rt::Ref<rt::Camera>& camera,
                    ACTION callback, const rt::Ref<rt::RectTransform>& ignore);
  // Removes every check with that id.
  void UnregisterCheck(int id);
  std::size_t checkCount() const { return list_rect_.size(); }

  int maxId = 0;

 protected:
  void Awake() override;
  // In the frame the primary pointer goes down, visits the checks in order. The checks are
  // taken first: one registered by a callback waits for the next press, and one unregistered
  // by a callback is not visited.
  void Update() override;

 private:
  struct Entry {
    Item item;
    bool removed = false;
  };

  std::vector<std::shared_ptr<Entry>> list_rect_;
};
