/*
 * Reads the language on each enabling and applies it to both lists, skipping empty slots; a later
 * change shows at the next enabling.
 */
#include "ui/auto_localize_scene_objects.h"

#include "engine/logic_context.h"

namespace Quillory {

void AutoLocalizeSceneObjects::OnEnable() {
  const bool chinese = LogicContext::Instance().Language() == "zh";
  for (const rt::Ref<rt::SceneObject>& object : zhs) {
    if (object) object->SetActive(chinese);
  }
  for (const rt::Ref<rt::SceneObject>& object : others) {
    if (object) object->SetActive(!chinese);
  }
}

}  // namespace Quillory
