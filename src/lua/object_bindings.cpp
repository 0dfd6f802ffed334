/*
 * Exposes the engine's objects, scene hierarchy, components and assets to Lua scripts as classes.
 * OpenObjectBindings registers the native UI, render and physics types, then runs the Register
 * functions from the root class outwards. They describe each class in a chain on a Class value
 * (base, properties, methods) and end with Register, which takes the interpreter. The larger
 * classes also pass through an extension function before that last step.
 */
#include "lua/bindings.h"
#include "lua/ui_bindings.h"
#include "runtime/assets/font.h"
#include "runtime/assets/material.h"
#include "runtime/assets/prefab.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/assets/sprite.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/component_type_arg.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/render_types.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/trail_renderer.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"

namespace Tessary {
namespace {

using rt::lua::Class;
using Type = const rt::ComponentType&;

// The class is a named variable rather than one chain so that AddObjectExtensions can add to the
// same description before Register ends it; the component, scene object and transform bindings
// follow the same order.
void RegisterObject(lua_State* L) {
  Class<rt::Object> cls("Object");
  cls.Property("name", &rt::Object::name, &rt::Object::SetName)
      .Method("GetInstanceID", &rt::Object::GetInstanceID);
  AddObjectExtensions(cls);
  cls.Register(L);
}

// gameObject and transform have a getter and no setter here. GetComponent searches the scene
// object that owns the component, so it can return a sibling component, and it passes the type
// argument on as a filter.
void RegisterComponent(lua_State* L) {
  Class<rt::Component> cls("Component");
  cls.Base<rt::Object>()
      .Property("gameObject", &rt::Component::gameObject)
      .Property("transform", &rt::Component::transform)
      .Method("GetComponent",
              [](rt::Component& c, Type t) { return c.gameObject()->GetComponent(t.Filter()); });
  AddComponentExtensions(cls);
  cls.Register(L);
}

// Properties given one accessor are for reading: a script changes activeSelf through SetActive,
// while layer and tag also take assignments. A component type argument serves two purposes: AddTo
// creates the component on the object, and Filter selects among those already there.
// GetComponentInChildren is bound twice, with and without the inactive flag; the shorter form
// leaves that choice to the C++ method.
void RegisterSceneObject(lua_State* L) {
  using O = rt::SceneObject&;
  Class<rt::SceneObject> cls("SceneObject");
  cls.Base<rt::Object>()
      .Property("activeSelf", &rt::SceneObject::activeSelf)
      .Property("activeInHierarchy", &rt::SceneObject::activeInHierarchy)
      .Property("layer", &rt::SceneObject::layer, &rt::SceneObject::SetLayer)
      .Property("tag", &rt::SceneObject::tag, &rt::SceneObject::SetTag)
      .Property("transform", &rt::SceneObject::transform)
      .Method("SetActive", &rt::SceneObject::SetActive)
      .Method("CompareTag", &rt::SceneObject::CompareTag)
      .Method("AddComponent", [](O o, Type t) { return t.AddTo(o); })
      .Method("GetComponent", [](O o, Type t) { return o.GetComponent(t.Filter()); })
      .Method("GetComponentInChildren",
              [](O o, Type t) { return o.GetComponentInChildren(t.Filter()); })
      .Method(
          "GetComponentInChildren",
          [](O o, Type t, bool inactive) { return o.GetComponentInChildren(t.Filter(), inactive); })
      .Method("GetComponentInParent",
              [](O o, Type t) { return o.GetComponentInParent(t.Filter()); })
      .Static("Find", &rt::SceneObject::Find);
  AddSceneObjectExtensions(cls);
  cls.Register(L);
}

// Local and world values are separate properties with their own setters, but lossyScale,
// childCount and the direction vectors have getters alone. Assigning parent calls SetParent with
// the new parent as its single argument. RectTransform comes last because it names Transform as
// its base.
void RegisterTransforms(lua_State* L) {
  using Tr = rt::Transform;
  Class<Tr> cls("Transform");
  cls.Base<rt::Component>()
      .Property("localPosition", &Tr::localPosition, &Tr::SetLocalPosition)
      .Property("position", &Tr::position, &Tr::SetPosition)
      .Property("localRotation", &Tr::localRotation, &Tr::SetLocalRotation)
      .Property("rotation", &Tr::rotation, &Tr::SetRotation)
      .Property("localEulerAngles", &Tr::localEulerAngles, &Tr::SetLocalEulerAngles)
      .Property("eulerAngles", &Tr::eulerAngles, &Tr::SetEulerAngles)
      .Property("localScale", &Tr::localScale, &Tr::SetLocalScale)
      .Property("lossyScale", &Tr::lossyScale)
      .Property("parent", &Tr::parent,
                [](Tr& t, const rt::Ref<Tr>& parent) { t.SetParent(parent); })
      .Property("childCount", &Tr::childCount)
      .Property("up", &Tr::up)
      .Property("right", &Tr::right)
      .Property("forward", &Tr::forward)
      .Method("GetChild", &Tr::GetChild)
      .Method("Find", &Tr::Find)
      .Method("GetSiblingIndex", &Tr::GetSiblingIndex)
      .Method("SetSiblingIndex", &Tr::SetSiblingIndex)
      .Method("TransformPoint", &Tr::TransformPoint)
      .Method("InverseTransformPoint", &Tr::InverseTransformPoint);
  AddTransformExtensions(cls);
  cls.Register(L);
  Class<rt::RectTransform>("RectTransform").Base<Tr>().PropertiesFromRegistry().Register(L);
}

// Behaviour precedes Button, and Renderer precedes the sprite and trail renderers, so each base is
// registered before the classes that name it.
void RegisterComponents(lua_State* L) {
  Class<rt::Behaviour>("Behaviour")
      .Base<rt::Component>()
      .Property("enabled", &rt::Behaviour::enabled, &rt::Behaviour::SetEnabled)
      .Register(L);
  RegisterUiRuntime(L);
  Class<rt::Button>("Button").Base<rt::Behaviour>().Method("Press", &rt::Button::Press).Register(L);
  // Renderer derives from Component, not Behaviour, so it needs an enabled property of its own.
  Class<rt::Renderer>("Renderer")
      .Base<rt::Component>()
      .Property("enabled", &rt::Renderer::enabled, &rt::Renderer::SetEnabled)
      .Property("isVisible", &rt::Renderer::isVisible)
      .Register(L);
  Class<rt::SpriteRenderer>("SpriteRenderer")
      .Base<rt::Renderer>()
      .Property("sprite", &rt::SpriteRenderer::sprite, &rt::SpriteRenderer::SetSprite)
      .Property("color", &rt::SpriteRenderer::color, &rt::SpriteRenderer::SetColor)
      .Register(L);
  Class<rt::TrailRenderer>("TrailRenderer")
      .Base<rt::Renderer>()
      .Property("positionCount", &rt::TrailRenderer::positionCount)
      .Method("Clear", &rt::TrailRenderer::Clear)
      .Register(L);
  // startColor and rateOverTime sit in the main and emission parts of the native system; the
  // lambdas flatten them into properties of the particle system itself, with no setter.
  Class<rt::ParticleSystem>("ParticleSystem")
      .Base<rt::Component>()
      .Property("isPlaying", &rt::ParticleSystem::isPlaying)
      .Property("startColor", [](const rt::ParticleSystem& p) { return p.main().startColor; })
      .Property("rateOverTime",
                [](const rt::ParticleSystem& p) { return p.emission().rateOverTime; })
      .Method("Play", &rt::ParticleSystem::Play)
      .Method("Stop", &rt::ParticleSystem::Stop)
      .Register(L);
  Class<rt::BoxCollider2D>("BoxCollider2D")
      .Base<rt::Component>()
      .PropertiesFromRegistry()
      .Register(L);
}

// Sprite, Texture2D, Font, RuntimeAnimatorController and Prefab add no members here: registering
// them gives each its own class under its base. Texture must stay ahead of Texture2D, which builds
// on it.
void RegisterAssets(lua_State* L) {
  Class<rt::Material>("Material")
      .Base<rt::Object>()
      .Method("GetFloat", &rt::Material::GetFloat)
      .Method("GetColor", &rt::Material::GetColor)
      .Register(L);
  Class<rt::Sprite>("Sprite").Base<rt::Object>().Register(L);
  Class<rt::Texture>("Texture")
      .Base<rt::Object>()
      .Property("width", &rt::Texture::width)
      .Property("height", &rt::Texture::height)
      .Register(L);
  Class<rt::Texture2D>("Texture2D").Base<rt::Texture>().Register(L);
  Class<rt::Font>("Font").Base<rt::Object>().Register(L);
  Class<rt::RuntimeAnimatorController>("RuntimeAnimatorController").Base<rt::Object>().Register(L);
  Class<rt::Prefab>("Prefab").Base<rt::Object>().Register(L);
}

}  // namespace

// A new class belongs after the one it names as its base.
void OpenObjectBindings(lua_State* L) {
  // The native types are registered before any class is bound, since RectTransform and
  // BoxCollider2D list no properties here and draw them from the registry.
  rt::RegisterUiTypes();
  rt::RegisterRenderTypes();
  rt::RegisterPhysicsTypes();
  RegisterObject(L);
  RegisterComponent(L);
  RegisterSceneObject(L);
  RegisterTransforms(L);
  RegisterComponents(L);
  RegisterAssets(L);
}

}  // namespace Tessary
