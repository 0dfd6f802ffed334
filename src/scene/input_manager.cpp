/*
 * Each frame one touch sample is read, pushed through a state machine and handed to the listeners
 * the resulting gesture concerns. A press waits in pressdown until release, time or movement
 * decides between click, long press and drag; a second finger skips that decision and forces a
 * drag. orgScreenPos is the anchor from which screenDelta is measured, and both the reading and
 * the state step move it, so they must run in that order. The UI test made at a gesture's start
 * stays in isUIHandled and mutes later callbacks of that gesture.
 */
#include "scene/input_manager.h"

#include <cmath>
#include <utility>

#include "runtime/core/screen.h"
#include "runtime/core/time.h"
#include "runtime/core/touch_input.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/graphic_raycaster.h"

rt::Vector2 InputManager::_tolerance;

namespace {

constexpr float kPinchFactor = 0.02f;
constexpr float kToleranceAfterAwake = 0.5f;
constexpr float kMarginFraction = 0.1f;

bool IsZero(const rt::Vector2& v) { return v.x == 0.0f && v.y == 0.0f; }

bool Finished(rt::TouchPhase phase) {
  return phase == rt::TouchPhase::Ended || phase == rt::TouchPhase::Canceled;
}

}  // namespace

InputManager::InputManager() { results.reserve(kUiResultCapacity); }

// The margins are a tenth of the screen size at this moment, 192 by 108 on a 1920 by 1080 screen,
// so a later size change needs another call.
void InputManager::Awake() {
  _tolerance = {kToleranceAfterAwake, kToleranceAfterAwake};
  _screenMarginX = kMarginFraction * static_cast<float>(rt::Screen::width());
  _screenMarginY = kMarginFraction * static_cast<float>(rt::Screen::height());
}

void InputManager::Destroy() {
  _dragBeginDelegate = nullptr;
  _dragingDeletate = nullptr;
  _dragEndDeletate = nullptr;
  _dragMarginDelegate = nullptr;
  _scaleDelegate = nullptr;
  _longPressDelegate = nullptr;
  _longPressCancelDelegate = nullptr;
  _clickDelegate = nullptr;
  _downDelegate = nullptr;
  _upDelegate = nullptr;
  _shakeDelegate = nullptr;
  PlainSingleton<InputManager>::Destroy();
}

// The dragging listener comes first, ahead of begin and end. All three are replaced together, so
// passing an empty one removes the earlier listener.
void InputManager::AddDragListener(ACTION_CUSTOMINPUT draging, ACTION_CUSTOMINPUT dragbegin,
                                   ACTION_CUSTOMINPUT dragend) {
  _dragingDeletate = std::move(draging);
  _dragBeginDelegate = std::move(dragbegin);
  _dragEndDeletate = std::move(dragend);
}

void InputManager::AddLongPressListener(ACTION_CUSTOMINPUT longpress, ACTION press_cancel) {
  _longPressDelegate = std::move(longpress);
  _longPressCancelDelegate = std::move(press_cancel);
}

void InputManager::AddUpDownListener(ACTION_CUSTOMINPUT down, ACTION_CUSTOMINPUT up) {
  _downDelegate = std::move(down);
  _upDelegate = std::move(up);
}

void InputManager::Click(const std::shared_ptr<CustomInput>& sample) {
  if (_clickDelegate) _clickDelegate(sample);
}

void InputManager::Update() {
  input->Reset(orgScreenPos);
  ReadTouches();
  input->screenDelta = input->mousePosition - orgScreenPos;
  HandleState();
  if (input->scale != 0.0f && !isUIHandled) Call(_scaleDelegate);
  CheckShake();
}

void InputManager::ReadTouches() {
  const int count = rt::TouchInput::touchCount();
  if (count > 1) {
    ReadMultiTouch();
    return;
  }
  // With no touch left the sample counts as released, so a gesture still ends if its Ended phase
  // was never seen.
  if (count == 0) {
    input->up = true;
    return;
  }
  const rt::Touch& touch = rt::TouchInput::GetTouch(0);
  if (Finished(touch.phase)) input->up = true;
  if (touch.phase == rt::TouchPhase::Began) input->down = true;
  if (touch.phase == rt::TouchPhase::Stationary) input->press = true;
  input->mousePosition = touch.position;
}

void InputManager::ReadMultiTouch() {
  const int count = rt::TouchInput::touchCount();
  rt::Vector2 sum;
  int live = 0;
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    const rt::Touch& touch = rt::TouchInput::GetTouch(i);
    if (Finished(touch.phase) || touch.phase == rt::TouchPhase::Began) changed = true;
    if (Finished(touch.phase)) continue;
    sum = sum + touch.position;
    ++live;
  }
  const rt::Vector2 average = live == 0 ? rt::Vector2() : sum / static_cast<float>(live);
  // A finger landing or lifting shifts the average without any movement. Fingers at x 100 and 300
  // average 200; a third at 500 makes it 300, and without the new anchor the drag would jump by
  // 100.
  if (changed) orgScreenPos = average;

  const rt::Touch& first = rt::TouchInput::GetTouch(0);
  const rt::Touch& second = rt::TouchInput::GetTouch(1);
  if (first.phase == rt::TouchPhase::Moved || second.phase == rt::TouchPhase::Moved) {
    const float current = (first.position - second.position).magnitude();
    const float previous = ((first.position - first.deltaPosition) -
                            (second.position - second.deltaPosition))
                               .magnitude();
    // Spreading fingers give a negative scale: a distance growing from 200 to 250 yields (200 -
    // 250) * 0.02 = -1.
    input->scale = (previous - current) * kPinchFactor;
  }
  input->mousePosition = average;
  input->press = true;

  // Runs on the first frame of the gesture only; a one-finger drag already under way goes on
  // without a second begin or UI test.
  if (state != InputState::drag) {
    state = InputState::drag;
    Call(_longPressCancelDelegate);
    // A tap on the UI earlier must not keep suppressing the two-finger gesture.
    TestUI();
    if (!isUIHandled) Call(_dragBeginDelegate);
  }
}

void InputManager::HandleState() {
  switch (state) {
    case InputState::none:
      // While idle the anchor follows the pointer, so a new press starts from its own position
      // with no movement.
      orgScreenPos = input->mousePosition;
      input->screenDelta = {};
      if (input->down) {
        input->Check();
        PressDownEntry();
      }
      return;
    case InputState::pressup:
      return;
    case InputState::pressdown:
      input->Check();
      PressDownDecision();
      return;
    case InputState::longpress:
      input->Check();
      if (input->up) {
        state = InputState::none;
        Call(_longPressCancelDelegate);
        Call(_upDelegate);
      } else if (!IsZero(input->screenDelta)) {
        state = InputState::drag;
        if (!isUIHandled) Call(_dragBeginDelegate);
      }
      return;
    case InputState::drag:
      input->Check();
      if (input->up) {
        state = InputState::none;
        DragEnd();
        Call(_upDelegate);
        return;
      }
      if (InMargin(input->mousePosition)) Call(_dragMarginDelegate);
      if (!isUIHandled) Call(_dragingDeletate);
      // Moving the anchor after the listeners have run makes each delta cover one frame: positions
      // 100, 110 and 125 give 10, then 15.
      orgScreenPos = input->mousePosition;
      return;
    case InputState::roam:
      input->Check();
      if (input->up) {
        state = InputState::none;
        DragEnd();
        return;
      }
      if (InMargin(input->mousePosition)) {
        Call(_dragMarginDelegate);
      } else {
        state = InputState::drag;
      }
      orgScreenPos = input->mousePosition;
      return;
  }
}

void InputManager::PressDownEntry() {
  if (TestUI()) return;
  state = InputState::pressdown;
  holdtime = 0.0f;
  Call(_downDelegate);
}

// Release is decided first, then IsHitGround, then hold time and movement. The anchor stays at the
// press point meanwhile, so screenDelta is the whole travel since the press.
void InputManager::PressDownDecision() {
  holdtime += rt::Time::deltaTime();
  if (input->up) {
    state = InputState::none;
    if (holdtime < _prelongPressedTime) {
      // Tested again at the release point, so a press that began off the UI but ends over it is no
      // click.
      if (!TestUI()) Call(_clickDelegate);
    } else {
      Call(_longPressCancelDelegate);
    }
    holdtime = 0.0f;
    Call(_upDelegate);
    return;
  }
  if (input->IsHitGround()) {
    if (!IsZero(input->screenDelta)) StartDrag(true);
    return;
  }
  if (holdtime > _longPressedTimeThreshold) {
    state = InputState::longpress;
    input->progress = 1.0f;
    if (!isUIHandled) Call(_longPressDelegate);
    return;
  }
  // World z is compared with the tolerance's y.
  const bool beyondTolerance = std::abs(input->worldDelta.x) > _tolerance.x ||
                               std::abs(input->worldDelta.z) > _tolerance.y;
  if (holdtime <= _prelongPressedTime) {
    if (beyondTolerance) StartDrag(false);
    return;
  }
  if (beyondTolerance) {
    input->screenDelta = {};
    StartDrag(true);
    return;
  }
  // Rises from 0 to 1 between the two thresholds: after 0.5 seconds it is (0.5 - 0.3) / (0.7 -
  // 0.3) = 0.5.
  input->progress = (holdtime - _prelongPressedTime) /
                   (_longPressedTimeThreshold - _prelongPressedTime);
  if (!isUIHandled) Call(_longPressDelegate);
}

void InputManager::StartDrag(bool cancel) {
  state = InputState::drag;
  holdtime = 0.0f;
  if (cancel) Call(_longPressCancelDelegate);
  if (!isUIHandled) Call(_dragBeginDelegate);
}

void InputManager::DragEnd() {
  if (isUIHandled) return;
  Call(_dragEndDeletate);
  Call(_longPressCancelDelegate);
}

void InputManager::CheckShake() {
  const rt::Vector3& acceleration = rt::TouchInput::acceleration();
  const rt::Vector3 delta = acceleration - pre_acc;
  // Stored on every frame, shake or not, so the test measures the change between two frames and
  // steady gravity does not count.
  pre_acc = acceleration;
  if (std::abs(delta.x) > threshold_acc || std::abs(delta.y) > threshold_acc ||
      std::abs(delta.z) > threshold_acc) {
    Call(_shakeDelegate);
  }
}

bool InputManager::TestUI() {
  // Set before the checks so that both early returns leave the flag true; only the raycast can
  // clear it.
  isUIHandled = true;
  rt::Ref<rt::EventSystem> events = rt::EventSystem::current();
  if (events && events->IsPointerOverGameObject()) return true;
  const rt::Vector2& point = input->mousePosition;
  if (point.x <= 0.0f || point.y <= 0.0f || point.x >= static_cast<float>(rt::Screen::width()) ||
      point.y >= static_cast<float>(rt::Screen::height())) {
    return true;
  }
  const rt::Vector3& pointer = rt::TouchInput::mousePosition();
  results.clear();
  for (const auto& raycaster : rt::GraphicRaycaster::Active()) {
    raycaster->Raycast({pointer.x, pointer.y}, results);
  }
  isUIHandled = !results.empty();
  results.clear();
  return isUIHandled;
}

bool InputManager::InMargin(const rt::Vector2& point) const {
  return point.x < _screenMarginX || point.y < _screenMarginY ||
         point.x > static_cast<float>(rt::Screen::width()) - _screenMarginX ||
         point.y > static_cast<float>(rt::Screen::height()) - _screenMarginY;
}
