#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/math/color.h"
#include "runtime/math/rect.h"
#include "runtime/physics/raycast_hit.h"
#include "runtime/render/gui.h"

// An on-screen window for developers: the frame rate (coloured by how good it is), the target
// frame rate, the world point under the pointer and the resource manager's state, drawn by the immediate-mode GUI each frame and
// draggable.
class FPSCounter : public rt::Behaviour {
 public:
  FPSCounter();

  rt::Rect startRC;
  bool updateColor = true;
  bool allowDrag = true;
  float frequency = 0.5f;
  int fontSize = 18;
  int nbDecimal = 1;
  float accum = 0.0f;
  int frames = 0;
  rt::Color color = rt::Color::white();
  std::string sFPS;
  // Made on the first GUI pass.
  bool hasStyle = false;
  rt::GUIStyle style;
  std::string UserData;
  // "\n{x}:{y}:{z}" of the world point under the pointer this frame, or empty.
  std::string coord;
  rt::Rect clientRc;
  rt::RaycastHit hit;

  // Green at 30 frames per second and above, yellow above 10, red otherwise (a reading that is
  // not a number included).
  static rt::Color RateColor(float fps);
  // The label's text as the next GUI pass draws it.
  std::string LabelText() const;

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::Routine FPS();
  void OnGUI();
  void DoMyWindow(int windowID);
  // Casts from the main camera through the mouse pointer when it lies in the camera's pixel
  // rectangle.
  void UpdateCoord();

  std::uint64_t gui_hook_ = 0;
};
