#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/core/screen.h"
#include "runtime/math/rect.h"
#include "runtime/render/render_texture.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "runtime/ui/canvas.h"
#include "ui/dissolve_wipe.h"
#include "ui/skeleton_completion_listener.h"

namespace Quillory {

// A three-part cut-scene on a UI skeleton, drawn into a render texture by a camera of its own
// and shown by dissolving the screen into that texture. The scripts call Play four times:
// "idle_1" (looping) with the dissolve in, "idle_1to2", the dissolve back to the city, and
// once the dissolve has gone "idle_2" (looping); later calls are ignored.
class CartoonCtrl : public rt::Behaviour {
 public:
  static constexpr const char* CameraName = "CameraRT";
  static constexpr const char* CanvasName = "CanvasRT";
  static constexpr const char* LayerName = "RT";
  static constexpr int CullingMask = 256;
  static constexpr const char* SortingLayerName = "SCENE_BG";

  void Play(ACTION finished);
  // The animation just played loops: the first or the last.
  bool IsLoop() const;

  rt::Ref<rt::SkeletonGraphic> _graphic;
  std::shared_ptr<rt::AnimationState> _state;
  // Cleared, then called, at the next completion.
  ACTION onFinished;
  rt::Ref<rt::Camera> _camera;
  rt::Ref<rt::Canvas> _canvas;
  rt::Ref<rt::RenderTexture> _rt;
  rt::Rect _rc{0.0f, 0.0f, static_cast<float>(rt::Screen::width()),
               static_cast<float>(rt::Screen::height())};
  int _idx = 0;
  std::vector<std::string> _anims{"idle_1", "idle_1to2", "idle_2"};
  rt::Ref<XEffect::tools::DissolveWipe> _effect;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The graphic's animation state, listened to; it changes when the graphic is initialized
  // again.
  std::shared_ptr<rt::AnimationState> State();
  void SetUpRenderPath();
  int Count() const { return static_cast<int>(_anims.size()); }

  SkeletonCompletionListener completion_;
};

}  // namespace Quillory
