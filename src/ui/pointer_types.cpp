/*
 * Enters the UI behaviours in the type registry and the component adders. One call_once guards the
 * whole list, so repeated or concurrent calls register it a single time and return once it is
 * complete.
 */
#include "ui/pointer_types.h"

#include <mutex>

#include "engine/event_trigger_for_lua.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "ui/button_component.h"
#include "ui/guide_mask_component.h"
#include "ui/hole.h"
#include "ui/image_mask_holes.h"
#include "ui/input_character_limit.h"
#include "ui/set_color_group.h"
#include "ui/ui_check_mask.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_gray.h"
#include "ui/ui_input_checker.h"
#include "ui/ui_long_press.h"

namespace {

// The name goes to the registry alone, while the adders take just the type. Going through this
// helper keeps a new behaviour from landing in one table and not the other.
template <class T>
void RegisterBehaviour(const char* name) {
  rt::TypeRegistry::Register<T>(name);
  rt::ComponentAdders::Register<T>();
}

}  // namespace

void RegisterPointerTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A name carries the namespace where the type has one: "Quillory.ButtonComponent", but plain
    // "UIGray" for a global class.
    RegisterBehaviour<Quillory::UIEventListener>("Quillory.UIEventListener");
    RegisterBehaviour<UILongPress>("UILongPress");
    RegisterBehaviour<UIInputChecker>("UIInputChecker");
    RegisterBehaviour<InputCharacterLimit>("InputCharacterLimit");
    RegisterBehaviour<ImageMaskHoles>("ImageMaskHoles");
    RegisterBehaviour<Quillory::GuideMaskComponent>("Quillory.GuideMaskComponent");
    RegisterBehaviour<Quillory::UICheckMask>("Quillory.UICheckMask");
    RegisterBehaviour<EmptyImage>("EmptyImage");
    RegisterBehaviour<Hole>("Hole");
    RegisterBehaviour<HoleImage>("HoleImage");
    RegisterBehaviour<Quillory::ButtonComponent>("Quillory.ButtonComponent");
    RegisterBehaviour<UIGray>("UIGray");
    RegisterBehaviour<Quillory::ChestGraySetter>("Quillory.ChestGraySetter");
    RegisterBehaviour<SetColorGroup>("SetColorGroup");
    RegisterBehaviour<EventTriggerForLua>("EventTriggerForLua");
  });
}
