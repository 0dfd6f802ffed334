#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "ui/effect_extension.h"

namespace Tessary {
namespace {

using LuaType::StringList;
using LuaType::UObjectList;
using Go = const rt::Ref<rt::SceneObject>&;
using Name = const std::string&;
using Materials = std::vector<rt::Ref<rt::Material>>;

UObjectList ToObjectList(const Materials& materials) {
  UObjectList list;
  for (const auto& material : materials) list.AddItem(rt::Ref<rt::Object>(material));
  return list;
}

// The materials of a script's list; what is not a material is dropped.
Materials ToMaterials(const UObjectList& list) {
  Materials materials;
  for (const auto& item : list) {
    if (auto* material = dynamic_cast<rt::Material*>(item.get())) materials.emplace_back(material);
  }
  return materials;
}

}  // namespace

// The facade's character-material and mesh-fade members, added to the facade's table. The
// material list of the shader swap comes back as a second result (nil with the first).
void OpenEffectExtensionMaterialsBindings(lua_State* L) {
  using E = EffectExtension;
  rt::lua::Class<E>("Tessary.EffectExtension")
      .Static("SetMaterialShaderForCharacter",
              [](Go go, Name shaderName, int renderQueue,
                 std::optional<UObjectList>& mat) -> std::optional<StringList> {
                std::optional<Materials> materials;
                auto oldNames =
                    E::SetMaterialShaderForCharacter(go, shaderName, renderQueue, materials);
                if (materials) mat = ToObjectList(*materials);
                if (!oldNames) return std::nullopt;
                return StringList(oldNames->begin(), oldNames->end());
              })
      .Static("SetMaterialShaderForCharacter",
              [](Go go, const StringList& shaderNames, int renderQueue) {
                E::SetMaterialShaderForCharacter(go, shaderNames, renderQueue);
              })
      .Static("SetShaderParams",
              [](const UObjectList& mats, Name paramName, const rt::Color& value) {
                E::SetShaderParams(ToMaterials(mats), paramName, value);
              })
      .Static("SetShaderParams",
              [](const rt::Ref<rt::Material>& mat, Name paramName, float value) {
                E::SetShaderParams(mat, paramName, value);
              })
      .Static("FbxFadeIn", &E::FbxFadeIn)
      .Static("FbxFadeOut", &E::FbxFadeOut)
      .Register(L);
}

}  // namespace Tessary
