/*
 * Sets up camera-space canvases, reports screen measurements, finds or creates scene objects and
 * passes links and vibration on to the device. Both canvas makers look for an object of the given
 * name first and share one builder, so repeated calls with a name reuse the canvas. Links are
 * checked against a short list of schemes before the device sees them. Lookups that fail are
 * logged and give null.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/x_debug.h"
#include "runtime/core/camera.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/screen.h"
#include "runtime/device/device_actions.h"
#include "ui/game_util.h"
#include "ui/go_util.h"
#include "ui/scene_object_extension.h"
#include "ui/scene_object_extensions.h"

namespace Quillory {
namespace {

// The schemes a game link may use: the web and the two app stores.
constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http", "https", "market",
                                                              "itms-apps"};

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Accepts a link only if it has no spaces or control characters and its scheme is on the list.
// "HTTPS" matches as "https"; an empty text or one without a colon is refused. Bytes of 0x80 and
// above pass, so UTF-8 text is allowed.
bool IsOpenable(std::string_view url) {
  bool plain = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
  std::size_t colon = url.find(':');
  if (!plain || colon == std::string_view::npos) return false;
  std::string scheme = LowerCase(url.substr(0, colon));
  return std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) !=
         kOpenableSchemes.end();
}

// Cuts at the first "?" or "#", since what follows may carry data that doesn't belong in a log:
// "a?b=1#c" becomes "a". Without either mark the whole text is kept.
std::string WithoutQuery(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

rt::Ref<rt::Canvas> NewCameraCanvas(std::string_view name, std::string_view sortingLayer) {
  auto object = rt::SceneObject::Create(std::string(name));
  auto canvas = object->AddComponent<rt::Canvas>();
  object->AddComponent<rt::CanvasScaler>();
  object->AddComponent<rt::GraphicRaycaster>();
  canvas->SetRenderMode(rt::RenderMode::ScreenSpaceCamera);
  // The camera is the main one at this moment; the canvas isn't updated here if another becomes
  // main later. SetCanvasRenderMode looks it up again.
  canvas->SetWorldCamera(rt::Camera::main());
  canvas->SetPlaneDistance(1.0f);
  canvas->SetSortingLayerName(sortingLayer);
  return canvas;
}

}  // namespace

rt::Ref<rt::SceneObject> GameUtil::CreateCanvas(std::string_view name,
                                                std::string_view sortingLayerName) {
  // An object found by name is returned as it is, whatever its sorting layer and even if it holds
  // no canvas.
  if (auto existing = rt::SceneObject::Find(name)) return existing;
  return NewCameraCanvas(name, sortingLayerName)->gameObject();
}

rt::Ref<rt::SceneObject> GameUtil::FindOrAddCanvas(std::string_view name,
                                                   std::string_view sortingLayer,
                                                   bool setScaleWithScreen) {
  if (auto existing = rt::SceneObject::Find(name)) return existing;
  auto canvas = NewCameraCanvas(name, sortingLayer);
  // The new channel is or-ed in, so those already enabled stay on.
  canvas->SetAdditionalShaderChannels(
      canvas->additionalShaderChannels() |
      static_cast<int>(rt::AdditionalCanvasShaderChannels::TexCoord1));
  auto object = canvas->gameObject();
  if (setScaleWithScreen) {
    auto scaler = object->GetComponent<rt::CanvasScaler>();
    scaler->SetUiScaleMode(rt::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    // Expand lets the canvas grow beyond 1280 x 720 but not shrink below it. A 2560 x 1080 screen
    // scales by 1.5, the smaller of 2 and 1.5, giving about 1707 x 720 units.
    scaler->SetScreenMatchMode(rt::CanvasScaler::ScreenMatchMode::Expand);
  }
  GOUtil::SetLayer(object, "UI");
  return object;
}

void GameUtil::SetCanvasRenderMode(const rt::Ref<rt::Canvas>& canvas, rt::RenderMode mode) {
  if (!canvas) return;
  canvas->SetRenderMode(mode);
  canvas->SetWorldCamera(rt::Camera::main());
}

// Estimates the area from the aspect ratio alone. On screens wider than 1.78 it trims 3.6% from
// each side: 2340 x 1080 gives x from about 84 and a width of about 2172. At 1920 x 1080 the ratio
// is just under the limit, so the full screen is returned.
rt::Rect GameUtil::GetSafeArea() {
  auto width = static_cast<float>(rt::Screen::width());
  auto height = static_cast<float>(rt::Screen::height());
  if (height > 0.0f && width / height > 1.78f) {
    return {0.036f * width, 0.0f, 0.928f * width, height};
  }
  return {0.0f, 0.0f, width, height};
}

float GameUtil::GetScreenRadio() {
  return static_cast<float>(rt::Screen::width()) / static_cast<float>(rt::Screen::height());
}

float GameUtil::GetScreenWidth() { return static_cast<float>(rt::Screen::width()); }

rt::Ref<rt::SceneObject> GameUtil::FindGOByTag(std::string_view tagName) {
  if (auto found = rt::SceneObject::FindWithTag(tagName)) return found;
  XDebug::LogError("GameUtil.FindGOByTag: no active object with the tag \"" +
                       std::string(tagName) + "\"",
                   "[com]:", true);
  return nullptr;
}

rt::Ref<rt::SceneObject> GameUtil::FindorCreateGO(const rt::Ref<rt::SceneObject>& parent,
                                                  std::string_view name) {
  if (!parent) {
    XDebug::LogError("GameUtil.FindorCreateGO: no parent for \"" + std::string(name) + "\"",
                     "[com]:", true);
    return nullptr;
  }
  // Only objects below parent count, so the same name elsewhere in the scene doesn't prevent a new
  // one.
  if (auto found = SceneObjectExtensions::FindDeep(*parent, name, false)) return found;
  auto created = rt::SceneObject::Create(std::string(name));
  SceneObjectExtension::AttachToParent(*created, parent);
  return created;
}

void GameUtil::OpenUrl(std::string_view url) {
  // Logged before the check, so refused links leave a trace too.
  rt::Debug::Log("try to open url = " + WithoutQuery(url));
  if (!IsOpenable(url)) {
    rt::Debug::LogError("GameUtil.OpenUrl: refused \"" + WithoutQuery(url) +
                        "\": only http, https and app-store links without spaces or control "
                        "characters open");
    return;
  }
  rt::DeviceActions::OpenURL(std::string(url));
}

void GameUtil::Vibrate() { rt::DeviceActions::Vibrate(); }

}  // namespace Quillory
