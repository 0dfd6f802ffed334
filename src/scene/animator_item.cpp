/*
 * Marks the item fired before calling onTrigger, so a nested call reaches only callback.
 */
#include "scene/animator_item.h"

void AnimatorItem::Trigger() {
  if (!triggered) {
    triggered = true;
    if (onTrigger) onTrigger(render, controller, trigger, 0.0f, callback);
    return;
  }
  if (callback) callback(render);
}
