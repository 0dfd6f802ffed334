#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/plain_singleton.h"
#include "runtime/core/actions.h"
#include "runtime/ui/event_data.h"
#include "scene/custom_input.h"

// Listeners share the sample: the scripts may keep it past the call.
using ACTION_CUSTOMINPUT = std::function<void(const std::shared_ptr<CustomInput>&)>;

// Turns the touches and the pointer into the city's gestures: press down and release, click,
// long press with progress, drag begin / dragging / drag end, roaming in the screen margin,
// two-finger pinch and shake. The scripts make it, call Awake once and Update every frame, and
// set the listeners; a listener not set is skipped. Presses that land on the UI start no
// gesture. Main thread only.
class InputManager : public PlainSingleton<InputManager> {
 public:
  enum class InputState { pressdown = 0, pressup = 1, drag = 2, longpress = 3, roam = 4, none = 5 };

  static constexpr float _prelongPressedTime = 0.3f;
  static constexpr float _longPressedTimeThreshold = 0.7f;
  static constexpr int kUiResultCapacity = 25;

  InputManager();

  // The drag tolerance and the roam margins; call once the screen size is known.
  void Awake();
  // One frame of recognition.
  void Update();
  // Drops every listener and forgets this recogniser: the next Instance() is a new one.
  void Destroy() override;

  void SetCamera(const rt::Ref<rt::Camera>& camera) { input->SetCamera(camera); }
  void AddDragListener(ACTION_CUSTOMINPUT draging, ACTION_CUSTOMINPUT dragbegin,
                       ACTION_CUSTOMINPUT dragend);
  void AddClickListener(ACTION_CUSTOMINPUT click) { _clickDelegate = std::move(click); }
  void AddRoamListener(ACTION_CUSTOMINPUT roaming) { _dragMarginDelegate = std::move(roaming); }
  void AddLongPressListener(ACTION_CUSTOMINPUT longpress, ACTION press_cancel);
  void AddScaleListener(ACTION_CUSTOMINPUT scale) { _scaleDelegate = std::move(scale); }
  void AddNoEventListener() {}
  void AddUpDownListener(ACTION_CUSTOMINPUT down, ACTION_CUSTOMINPUT up);
  void AddShakeListener(ACTION shake) { _shakeDelegate = std::move(shake); }
  void SetShakeThreshold(float value) { threshold_acc = value; }
  bool IsUIHandled() const { return isUIHandled; }
  // Tells the click listener about a click made elsewhere (a UI pass-through): no UI test, no
  // pick.
  void Click(const std::shared_ptr<CustomInput>& sample);

  // The drag tolerance on world x and z, shared by every recogniser.
  static rt::Vector2 _tolerance;

  InputState state = InputState::none;
  rt::Vector2 orgScreenPos;
  float holdtime = 0.0f;
  rt::Vector3 pre_acc;
  float threshold_acc = 2.5f;
  float _screenMarginX = 0.0f;
  float _screenMarginY = 0.0f;
  std::shared_ptr<CustomInput> input = std::make_shared<CustomInput>();

 private:
  void ReadTouches();
  void ReadMultiTouch();
  void HandleState();
  void PressDownEntry();
  void PressDownDecision();
  void StartDrag(bool cancel);
  void DragEnd();
  void CheckShake();
  // Whether the press is on the UI; also kept in isUIHandled.
  bool TestUI();
  bool InMargin(const rt::Vector2& point) const;

  void Call(const ACTION_CUSTOMINPUT& listener) {
    if (listener) listener(input);
  }
  static void Call(const ACTION& listener) {
    if (listener) listener();
  }

  ACTION_CUSTOMINPUT _dragBeginDelegate;
  ACTION_CUSTOMINPUT _dragingDeletate;
  ACTION_CUSTOMINPUT _dragEndDeletate;
  ACTION_CUSTOMINPUT _dragMarginDelegate;
  ACTION_CUSTOMINPUT _scaleDelegate;
  ACTION_CUSTOMINPUT _longPressDelegate;
  ACTION _longPressCancelDelegate;
  ACTION_CUSTOMINPUT _clickDelegate;
  ACTION_CUSTOMINPUT _downDelegate;
  ACTION_CUSTOMINPUT _upDelegate;
  ACTION _shakeDelegate;

  std::vector<rt::RaycastResult> results;
  bool isUIHandled = false;
};
