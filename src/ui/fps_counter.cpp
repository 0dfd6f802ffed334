#include "ui/fps_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/composite_format.h"
#include "engine/engine_system.h"
#include "resources/base_resource_manager.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/screen.h"
#include "runtime/core/time.h"
#include "runtime/physics/physics.h"
#include "runtime/ui/event_system.h"

FPSCounter::FPSCounter()
    : startRC(static_cast<float>(rt::Screen::width() / 2), 0.0f, 136.0f, 48.0f) {}

void FPSCounter::Start() {
  clientRc = rt::Rect((static_cast<float>(rt::Screen::width()) - startRC.width) * 0.5f, 0.0f,
                      startRC.width, startRC.height);
  StartCoroutine(FPS());
}

void FPSCounter::OnEnable() {
  if (rt::Player* player = rt::Player::Current()) {
    rt::Ref<FPSCounter> self = rt::Ref<FPSCounter>(this).Weak();
    gui_hook_ = player->AddFrameHook(rt::FramePhase::Render, [self] {
      if (FPSCounter* counter = self.get()) counter->OnGUI();
    });
  }
}

void FPSCounter::OnDisable() {
  if (rt::Player* player = rt::Player::Current(); player && gui_hook_) {
    player->RemoveFrameHook(gui_hook_);
  }
  gui_hook_ = 0;
}

void FPSCounter::Update() {
  // A frame of no time has no rate; counting it would make the reading infinite.
  const float frame_time = rt::Time::deltaTime();
  if (frame_time > 0.0f) {
    accum += rt::Time::timeScale() / frame_time;
    ++frames;
  }
  coord.clear();
  UpdateCoord();
}

void FPSCounter::UpdateCoord() {
  rt::Ref<rt::Camera> camera = rt::Camera::main();
  rt::Ref<rt::EventSystem> events = rt::EventSystem::current();
  if (!camera || !events) return;
  auto pointer = events->GetPointerEventData(rt::EventSystem::kMousePointerId);
  if (!pointer || !camera->pixelRect().Contains(pointer->position)) return;
  const rt::Vector3 screen(pointer->position.x, pointer->position.y, 0.0f);
  // A miss leaves the empty hit, shown as the origin.
  hit = {};
  rt::Physics::Raycast(camera->ScreenPointToRay(screen), &hit);
  coord = Tessary::FormatComposite("\n{0:N1}:{1:N1}:{2:N1}",
                                   {hit.point.x, hit.point.y, hit.point.z});
}

rt::Routine FPSCounter::FPS() {
  for (;;) {
    const float fps = accum / static_cast<float>(frames);
    const int decimals = std::clamp(nbDecimal, 0, 10);
    sFPS = Tessary::FormatComposite("{0:F" + std::to_string(decimals) + "}", {fps});
    color = RateColor(fps);
    accum = 0.0f;
    frames = 0;
    co_yield rt::WaitForSeconds{frequency};
  }
}

rt::Color FPSCounter::RateColor(float fps) {
  if (fps >= 30.0f) return rt::Color::green();
  if (fps > 10.0f) return rt::Color::yellow();
  return rt::Color::red();
}

std::string FPSCounter::LabelText() const {
  std::string info;
  if (Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance()) {
    if (const auto& manager = engine->ResourceManager()) info = manager->GetInfo();
  }
  const rt::Player* player = rt::Player::Current();
  const int target = player ? player->targetFrameRate() : -1;
  return UserData + " " + sFPS + "/" + std::to_string(target) + coord + " " + info;
}

void FPSCounter::OnGUI() {
  if (!hasStyle) {
    style = rt::GUI::skin().label();
    style.fontSize = fontSize;
    style.textColor = rt::Color::white();
    style.alignment = rt::TextAnchor::MiddleCenter;
    hasStyle = true;
  }
  rt::GUI::SetColor(updateColor ? color : rt::Color::white());
  clientRc = rt::GUI::Window(
      0, clientRc, [this](int id) { DoMyWindow(id); }, "", rt::GUI::skin().box());
}

void FPSCounter::DoMyWindow(int /*windowID*/) {
  rt::GUILayout::BeginVertical();
  rt::GUILayout::Label(LabelText(), style);
  rt::GUILayout::EndVertical();
  if (allowDrag) rt::GUI::DragWindow();
}
