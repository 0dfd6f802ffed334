/*
 * Registers the localization components with the type registry under their scene-file names, then
 * with the component adders. All of it runs inside one call_once, after the UI and paragraph types
 * have been registered.
 */
#include "ui/localization_types.h"

#include <mutex>

#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "runtime/ui/ui_components.h"
#include "ui/auto_localize_scene_objects.h"
#include "ui/auto_localize_ugui_image.h"
#include "ui/auto_localize_ugui_text.h"
#include "ui/localization_text.h"
#include "ui/paragraph_list.h"
#include "ui/type_writer.h"

namespace Quillory {

void RegisterLocalizationTypes() {
  // Concurrent callers wait until the first has finished. If the registration throws, the flag
  // stays unset and the next call starts again from the top.
  static std::once_flag once;
  std::call_once(once, [] {
    rt::RegisterUiTypes();
    RegisterParagraphTypes();
    using rt::TypeRegistry;
    // The type and property strings are what scene files refer to, so renaming one breaks existing
    // files. A new field needs its own Property line here.
    TypeRegistry::Register<LocalizationText>("Quillory.LocalizationText")
        .Base<rt::Text>()
        .Property("keyString", &LocalizationText::keyString);
    TypeRegistry::Register<AutoLocalizeUGUIText>("Quillory.AutoLocalizeUGUIText")
        .Property("key", &AutoLocalizeUGUIText::key);
    TypeRegistry::Register<AutoLocalizeUGUIImage>("Quillory.AutoLocalizeUGUIImage")
        .Property("zhSprite", &AutoLocalizeUGUIImage::zhSprite)
        .Property("otherSprite", &AutoLocalizeUGUIImage::otherSprite)
        .Property("setNativeSize", &AutoLocalizeUGUIImage::setNativeSize);
    TypeRegistry::Register<AutoLocalizeSceneObjects>("Quillory.AutoLocalizeSceneObjects")
        .Property("zhs", &AutoLocalizeSceneObjects::zhs)
        .Property("others", &AutoLocalizeSceneObjects::others);
    TypeRegistry::Register<TypeWriter>("Quillory.TypeWriter")
        .Property("maxCharPerFrame", &TypeWriter::maxCharPerFrame);
    // Each type registered above has its adder here; a new component needs both entries.
    rt::ComponentAdders::Register<LocalizationText>();
    rt::ComponentAdders::Register<AutoLocalizeUGUIText>();
    rt::ComponentAdders::Register<AutoLocalizeUGUIImage>();
    rt::ComponentAdders::Register<AutoLocalizeSceneObjects>();
    rt::ComponentAdders::Register<TypeWriter>();
  });
}

}  // namespace Quillory
