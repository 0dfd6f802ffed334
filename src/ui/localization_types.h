#pragma once

namespace Quillory {

// Makes the localizing components and the typewriter nameable and addable in scene files and
// templates ("Quillory.LocalizationText", "Quillory.AutoLocalizeUGUIText",
// "Quillory.AutoLocalizeUGUIImage", "Quillory.AutoLocalizeSceneObjects", "Quillory.TypeWriter"),
// with their fields. Safe to call more than once.
void RegisterLocalizationTypes();

}  // namespace Quillory
