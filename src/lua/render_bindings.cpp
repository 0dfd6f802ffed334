/*
 * Exposes materials, renderers, sprites, atlas helpers and the rendering functions of GameUtil to
 * Lua. OpenRenderBindings calls four register functions, each covering one group of classes.
 * Sprite vectors do not cross as they are: ToObjectList and ToSprites convert between them and the
 * UObjectList that scripts hold, and SpriteLists does the same job for a database's lists. These
 * conversions copy, so a script that edits a list it has read must assign it back to change the
 * component.
 */
#include <string>
#include <vector>

#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "runtime/assets/material.h"
#include "runtime/lua/class_binder.h"
#include "runtime/render/mesh_filter.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_texture.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/trail_renderer.h"
#include "runtime/ui/ui_components.h"
#include "ui/dynamic_atlas_util.h"
#include "ui/game_util.h"
#include "ui/pool_object.h"
#include "ui/raw_image_agent.h"
#include "ui/sprite_collection.h"
#include "ui/sprite_database.h"
#include "ui/sprite_renderer_auto_size.h"

namespace Tessary {
namespace {

using Quillory::GameUtil;
using rt::lua::Class;
using Name = const std::string&;
using LuaType::ItemList;
using LuaType::UObjectList;

// A script's list of sprites as the lists the scripts hold (Tessary.LuaType.UObjectList).
UObjectList ToObjectList(const std::vector<rt::Ref<rt::Sprite>>& sprites) {
  UObjectList list;
  // Each sprite is passed on as an Object Ref, because the script list has a single element type.
  // Order and count stay the same, and an empty vector gives an empty list.
  for (const rt::Ref<rt::Sprite>& sprite : sprites) list.AddItem(rt::Ref<rt::Object>(sprite));
  return list;
}

// The sprites of a script's list; what is not a sprite is dropped.
std::vector<rt::Ref<rt::Sprite>> ToSprites(const UObjectList& list) {
  std::vector<rt::Ref<rt::Sprite>> sprites;
  for (const rt::Ref<rt::Object>& item : list) {
    sprites.emplace_back(dynamic_cast<rt::Sprite*>(item.get()));
  }
  return sprites;
}

// The lists of a sprite database, read and written whole.
class SpriteLists : public ItemList<Quillory::UI::SpriteList> {
 public:
  // Takes the list by value and moves it in, so a caller that passes a named list keeps its own
  // copy unchanged.
  void AddItem(Quillory::UI::SpriteList list) { push_back(std::move(list)); }
};

void RegisterRenderState(lua_State* L) {
  using M = rt::Material;
  Class<M>("Material")
      .Property("shader", &M::shader, &M::SetShader)
      .Method("HasProperty", &M::HasProperty)
      .Method("SetFloat", &M::SetFloat)
      .Method("SetInt", &M::SetInt)
      .Method("GetInt", &M::GetInt)
      .Method("SetColor", &M::SetColor)
      .Method("SetVector", &M::SetVector)
      .Method("GetVector", &M::GetVector)
      .Method("SetTexture", &M::SetTexture)
      .Method("GetTexture", &M::GetTexture)
      .Register(L);
  Class<rt::Shader>("Shader")
      .Base<rt::Object>()
      .Static("Find", [](Name name) { return rt::Shader::Find(name); })
      .Register(L);
  Class<rt::RenderTexture>("RenderTexture")
      .Base<rt::Texture>()
      .Property("depth", &rt::RenderTexture::depth)
      .Register(L);
  // The numbers are literals here and are not taken from a C++ enum, so a change to the values
  // that maskInteraction uses has to be repeated in this table.
  rt::lua::RegisterEnum(L, "SpriteMaskInteraction",
                        {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}});

  using R = rt::Renderer;
  // Adds the shared renderer members to a binder of any class, hence the generic parameter. The
  // explicit reference return type matters: without it the lambda would return by value, and the
  // calls chained after it would not act on the caller's binder. The layer id has a getter only;
  // scripts choose the layer through sortingLayerName.
  auto renderer_members = [](auto& cls) -> auto& {
    return cls.Property("sharedMaterial", &R::sharedMaterial, &R::SetSharedMaterial)
        .Property(
            "material", [](R& r) { return r.material(); }, &R::SetMaterial)
        .Property("sortingLayerName", &R::sortingLayerName,
                  [](R& r, Name name) { r.SetSortingLayerName(name); })
        .Property("sortingLayerID", &R::sortingLayerID)
        .Property("sortingOrder", &R::sortingOrder, &R::SetSortingOrder);
  };
  // The binders passed to the lambda are named variables because its auto& parameter cannot bind
  // to a temporary. Renderer is registered before the classes that name it as their base.
  Class<R> renderer("Renderer");
  renderer_members(renderer).Register(L);
  Class<rt::SpriteRenderer> sprite("SpriteRenderer");
  renderer_members(sprite.Base<R>())
      .Property("maskInteraction", &rt::SpriteRenderer::maskInteraction,
                &rt::SpriteRenderer::SetMaskInteraction)
      .Register(L);
  Class<rt::TrailRenderer> trail("TrailRenderer");
  renderer_members(trail.Base<R>()).Register(L);
  Class<rt::MeshRenderer> mesh("MeshRenderer");
  renderer_members(mesh.Base<R>()).Register(L);
  Class<rt::SkinnedMeshRenderer> skinned("SkinnedMeshRenderer");
  renderer_members(skinned.Base<R>()).Register(L);
  Class<rt::MeshFilter>("MeshFilter").Base<rt::Component>().Register(L);
}

void RegisterAtlas(lua_State* L) {
  // Binds static functions only; scripts call them on the class and need no object.
  Class<DynamicAtlasUtil>("DynamicAtlasUtil")
      .Static("PackTexture", &DynamicAtlasUtil::PackTexture)
      .Static("ChangeComponent", &DynamicAtlasUtil::ChangeComponent)
      .Static("RestoreComponent", &DynamicAtlasUtil::RestoreComponent)
      .Register(L);
  Class<RawImageAgent>("RawImageAgent").Base<rt::Behaviour>().Register(L);
  Class<rt::RawImage>("RawImage")
      .Property("texture", &rt::RawImage::texture, &rt::RawImage::SetTexture)
      .Register(L);
}

void RegisterSprites(lua_State* L) {
  using C = SpriteCollection;
  // GetSprite accepts a number or a name. The number is passed on unchanged, with no shift between
  // Lua's counting from 1 and the counting of the C++ method. Reading sprites builds a new list,
  // and writing it replaces the whole vector.
  Class<C>("SpriteCollection")
      .Base<rt::Behaviour>()
      .Method("GetSprite", [](const C& c, int index) { return c.GetSprite(index); })
      .Method("GetSprite", [](const C& c, Name name) { return c.GetSprite(name); })
      .Property(
          "sprites", [](const C& c) { return ToObjectList(c.sprites); },
          [](C& c, const UObjectList& list) { c.sprites = ToSprites(list); })
      .Field("collectionName", &C::collectionName)
      .Field("folderName", &C::folderName)
      .Field("texture", &C::texture)
      .Register(L);
  using Quillory::UI::SpriteList;
  // The default constructor lets scripts build a list of their own, fill its sprites and add it to
  // a SpriteLists.
  Class<SpriteList>("Quillory.UI.SpriteList")
      .Constructor<>()
      .Property(
          "sprites", [](const SpriteList& s) { return ToObjectList(s.sprites); },
          [](SpriteList& s, const UObjectList& list) { s.sprites = ToSprites(list); })
      .Register(L);
  // Scripts can create this container, append with AddItem and read back by index. To change a
  // database they assign the filled container to its spriteList.
  Class<SpriteLists>("Quillory.UI.SpriteLists")
      .Constructor<>()
      .Method("AddItem", &SpriteLists::AddItem)
      .Method("GetItem", [](const SpriteLists& l, int i) { return l.GetItem(i); })
      .Method("GetItemCount", &SpriteLists::GetItemCount)
      .Register(L);
  using D = Quillory::UI::SpriteDatabase;
  Class<D>("Quillory.UI.SpriteDatabase")
      .Base<rt::Behaviour>()
      .Property(
          "spriteList",
          [](const D& d) {
            // Fills a new container with copies, so AddItem on the result does not touch the
            // database. The setter goes the other way and replaces the full content: with three
            // lists stored, assigning a container of one leaves one.
            SpriteLists lists;
            for (const SpriteList& list : d.spriteList) lists.AddItem(list);
            return lists;
          },
          [](D& d, const SpriteLists& lists) { d.spriteList.assign(lists.begin(), lists.end()); })
      .Register(L);
  using A = SpriteRendererAutoSize;
  Class<A>("SpriteRendererAutoSize")
      .Base<rt::Behaviour>()
      .Method("SetSprite", &A::SetSprite)
      .Field("ExpectSize", &A::ExpectSize)
      .Register(L);
  Class<SG::PoolObject>("SG.PoolObject")
      .Base<rt::Behaviour>()
      .Field("poolName", &SG::PoolObject::poolName)
      .Field("isPooled", &SG::PoolObject::isPooled)
      .Register(L);
}

void RegisterGameUtilRender(lua_State* L) {
  // The lambdas for SetShader and UpdateMaterialShader return nothing to the script, while DoFloat
  // passes its result back.
  Class<GameUtil>("Quillory.GameUtil")
      .Static("SetShader",
              [](const rt::Ref<rt::Material>& mat, Name name) { GameUtil::SetShader(mat, name); })
      .Static("UpdateMaterialShader",
              [](const rt::Ref<rt::SceneObject>& go, Name name) {
                GameUtil::UpdateMaterialShader(go, name);
              })
      .Static("SetParticleSystemVisible", &GameUtil::SetParticleSystemVisible)
      .Static("SetAllChildrenSpriteMaskInteraction", &GameUtil::SetAllChildrenSpriteMaskInteraction)
      .Static("ResetCullMode", &GameUtil::ResetCullMode)
      .Static("CreateUIRenderTexture", &GameUtil::CreateUIRenderTexture)
      .Static("RecycleUIRenderTexture", &GameUtil::RecycleUIRenderTexture)
      .Static("DoFloat",
              [](const rt::Ref<rt::SceneObject>& go, Name property, float end, float duration) {
                return GameUtil::DoFloat(go, property, end, duration);
              })
      .Register(L);
}

}  // namespace

// The groups are installed one after the other; within the first, Renderer precedes the sprite,
// trail and mesh renderers built on it.
void OpenRenderBindings(lua_State* L) {
  RegisterRenderState(L);
  RegisterAtlas(L);
  RegisterSprites(L);
  RegisterGameUtilRender(L);
}

}  // namespace Tessary
