/*
 * Registers the rect, camera, screen, canvas and graphic types so scripts can use them, with
 * RegisterUiRuntime as the single entry point. Each class is one builder chain that ends in
 * Register. Bases go in before the classes that derive from them, which matters most for Graphic
 * and its three derived types. Where PropertiesFromRegistry is used, the Property lines next to it
 * add accessors that go through C++ getters and setters.
 */
#include "lua/ui_bindings.h"
#include "runtime/core/camera.h"
#include "runtime/core/screen.h"
#include "runtime/lua/class_binder.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_components.h"

namespace Tessary {
namespace {

using rt::lua::Class;
using Vec3 = const rt::Vector3&;

void RegisterRect(lua_State* L) {
  using R = rt::Rect;
  // Scripts can create a Rect empty or from four numbers. The position and size are bound as data
  // members, whereas xMin to center have a getter and no setter, so a script moves an edge by
  // changing x, y, width or height.
  Class<R>("Rect")
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field("x", &R::x)
      .Field("y", &R::y)
      .Field("width", &R::width)
      .Field("height", &R::height)
      .Property("xMin", &R::xMin)
      .Property("yMin", &R::yMin)
      .Property("xMax", &R::xMax)
      .Property("yMax", &R::yMax)
      .Property("center", &R::center)
      .Method("Contains", [](const R& r, const rt::Vector2& p) { return r.Contains(p); })
      .Register(L);
}

void RegisterCamera(lua_State* L) {
  using C = rt::Camera;
  // Of the bound accessors, aspect has a setter, while pixelWidth, pixelHeight and the static main
  // have getters alone. The conversion lambdas fix the signature at one Vector3, so a script
  // cannot pass further arguments to them.
  Class<C>("Camera")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .Property("aspect", &C::aspect, &C::SetAspect)
      .Property("pixelWidth", &C::pixelWidth)
      .Property("pixelHeight", &C::pixelHeight)
      .StaticProperty("main", &C::main)
      .Method("WorldToScreenPoint", [](const C& c, Vec3 p) { return c.WorldToScreenPoint(p); })
      .Method("ScreenToWorldPoint", [](const C& c, Vec3 p) { return c.ScreenToWorldPoint(p); })
      .Method("WorldToViewportPoint",
              [](const C& c, Vec3 p) { return c.WorldToViewportPoint(p); })
      .Method("ViewportToWorldPoint",
              [](const C& c, Vec3 p) { return c.ViewportToWorldPoint(p); })
      .Method("ScreenToViewportPoint",
              [](const C& c, Vec3 p) { return c.ScreenToViewportPoint(p); })
      .Method("ViewportToScreenPoint",
              [](const C& c, Vec3 p) { return c.ViewportToScreenPoint(p); })
      .Method("ResetAspect", &C::ResetAspect)
      .Register(L);
  // Only static properties are bound, with no constructor, so scripts read Screen.width and
  // Screen.height from the class itself.
  Class<rt::Screen>("Screen")
      .StaticProperty("width", &rt::Screen::width)
      .StaticProperty("height", &rt::Screen::height)
      .Register(L);
}

void RegisterCanvases(lua_State* L) {
  using C = rt::Canvas;
  using S = rt::CanvasScaler;
  // Enum values are cast from the C++ enumerators, so the numbers scripts see follow any
  // renumbering there. The lists are written by hand, though: a new RenderMode stays unknown to
  // scripts until it gets an entry here.
  Class<C>("Canvas")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .Property("renderMode", &C::renderMode, &C::SetRenderMode)
      .Property("worldCamera", &C::worldCamera, &C::SetWorldCamera)
      .Property("additionalShaderChannels", &C::additionalShaderChannels,
                &C::SetAdditionalShaderChannels)
      .Property("isRootCanvas", &C::isRootCanvas)
      .Property("rootCanvas", &C::rootCanvas)
      .Enum("RenderMode",
            {{"ScreenSpaceOverlay", lua_Integer(rt::RenderMode::ScreenSpaceOverlay)},
             {"ScreenSpaceCamera", lua_Integer(rt::RenderMode::ScreenSpaceCamera)},
             {"WorldSpace", lua_Integer(rt::RenderMode::WorldSpace)}})
      .Register(L);
  Class<S>("CanvasScaler")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .Property("uiScaleMode", &S::uiScaleMode, &S::SetUiScaleMode)
      .Property("screenMatchMode", &S::screenMatchMode, &S::SetScreenMatchMode)
      .Enum("ScaleMode",
            {{"ConstantPixelSize", lua_Integer(S::ScaleMode::ConstantPixelSize)},
             {"ScaleWithScreenSize", lua_Integer(S::ScaleMode::ScaleWithScreenSize)}})
      .Enum("ScreenMatchMode",
            {{"MatchWidthOrHeight", lua_Integer(S::ScreenMatchMode::MatchWidthOrHeight)},
             {"Expand", lua_Integer(S::ScreenMatchMode::Expand)},
             {"Shrink", lua_Integer(S::ScreenMatchMode::Shrink)}})
      .Register(L);
  // Everything beyond Behaviour's members comes from the registry, so there is no accessor to
  // maintain on this line.
  Class<rt::CanvasGroup>("CanvasGroup").Base<rt::Behaviour>().PropertiesFromRegistry().Register(L);
  Class<rt::GraphicRaycaster>("GraphicRaycaster").Base<rt::Behaviour>().Register(L);
}

void RegisterGraphics(lua_State* L) {
  using G = rt::Graphic;
  // Must be registered ahead of Text, Image and RawImage, which name it as their base. They get
  // color and raycastTarget from here and do not repeat them.
  Class<G>("Graphic")
      .Base<rt::Behaviour>()
      .Property("color", &G::color, &G::SetColor)
      .Property("raycastTarget", &G::raycastTarget, &G::SetRaycastTarget)
      .Register(L);
  Class<rt::Text>("Text")
      .Base<G>()
      .PropertiesFromRegistry()
      .Property("font", &rt::Text::font, &rt::Text::SetFont)
      .Property("fontStyle", &rt::Text::fontStyle, &rt::Text::SetFontStyle)
      .Register(L);
  Class<rt::Image>("Image").Base<G>().PropertiesFromRegistry().Register(L);
  Class<rt::RawImage>("RawImage").Base<G>().PropertiesFromRegistry().Register(L);
}

}  // namespace

// No helper uses a base class registered by one of the others, so the order that has to be kept is
// the one inside RegisterGraphics.
void RegisterUiRuntime(lua_State* L) {
  RegisterRect(L);
  RegisterCamera(L);
  RegisterCanvases(L);
  RegisterGraphics(L);
}

}  // namespace Tessary
