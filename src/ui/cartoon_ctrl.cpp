/*
 * Steps through the cut-scene with _idx, which counts the animations already started. Play starts
 * the next one through State, which also hooks the completion callback; the first looping one
 * builds the camera, canvas, texture and dissolve. From then on Update redraws the texture each
 * frame, and an existing _camera is the sign that there is something to draw or tear down.
 */
#include "ui/cartoon_ctrl.h"

#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/camera_rendering.h"
#include "runtime/ui/graphic_raycaster.h"
#include "ui/effect_extension.h"
#include "ui/object_extensions.h"
#include "ui/scene_object_extension.h"

namespace Quillory {

void CartoonCtrl::Awake() {
  _graphic = gameObject()->GetComponent<rt::SkeletonGraphic>();
  State();
}

std::shared_ptr<rt::AnimationState> CartoonCtrl::State() {
  if (_graphic && _graphic->sharedState() != _state) _state = _graphic->sharedState();
  completion_.Listen(_state, [this] {
    // The callback is moved out and the field cleared before the call, so a callback that calls
    // Play can store a new one without it being wiped afterwards.
    ACTION callback = std::move(onFinished);
    onFinished = nullptr;
    if (callback) callback();
  });
  return _state;
}

// Meant for after Play has raised _idx: with three animations, 1 means the first was just started
// and 3 the last.
bool CartoonCtrl::IsLoop() const { return _idx == 1 || _idx == Count(); }

void CartoonCtrl::Play(ACTION finished) {
  // With _idx at 2 and the dissolve still present, the call skips this branch and only reverts the
  // dissolve; finished is then dropped. Once _effect is empty, the next call starts the last
  // animation.
  if (_idx < Count() - 1 || !_effect) {
    const auto state = State();
    if (_idx >= Count() || !state) return;
    // Tested before the increment, so the looping ones are 0 and 2 here, where IsLoop sees 1 and
    // 3.
    state->SetAnimation(0, _anims[static_cast<std::size_t>(_idx)], _idx == 0 || _idx == Count() - 1);
    ++_idx;
    // Replaces a callback that is still waiting, without calling it.
    onFinished = std::move(finished);
    if (!_rt && IsLoop()) SetUpRenderPath();
    return;
  }
  if (!_effect->IsInAnimation()) _effect->Revert();
}

void CartoonCtrl::SetUpRenderPath() {
  const int width = static_cast<int>(_rc.width);
  const int height = static_cast<int>(_rc.height);
  if (!rt::RenderTexture::IsValidSize(width, height, 0)) {
    rt::Debug::LogError("CartoonCtrl: no render texture of " + std::to_string(width) + "x" +
                        std::to_string(height));
    return;
  }
  _rt = rt::Ref<rt::RenderTexture>(std::make_shared<rt::RenderTexture>(width, height, 0));

  auto cameraObject = rt::SceneObject::Create(CameraName);
  _camera = cameraObject->AddComponent<rt::Camera>();
  _camera->SetOrthographic(true);
  _camera->SetBackgroundColor(rt::Color::black());
  _camera->SetDepth(-10.0f);
  rt::CameraRendering::SetTargetTexture(*_camera, _rt);
  _camera->SetCullingMask(CullingMask);

  const int layer = rt::LayerMask::NameToLayer(LayerName);
  auto canvasObject = rt::SceneObject::Create(CanvasName);
  _canvas = canvasObject->AddComponent<rt::Canvas>();
  auto scaler = canvasObject->AddComponent<rt::CanvasScaler>();
  canvasObject->AddComponent<rt::GraphicRaycaster>();
  if (layer >= 0) canvasObject->SetLayer(layer);
  _canvas->SetRenderMode(rt::RenderMode::ScreenSpaceCamera);
  _canvas->SetWorldCamera(_camera);
  _canvas->SetPlaneDistance(1.0f);
  _canvas->SetSortingLayerName(SortingLayerName);
  scaler->SetUiScaleMode(rt::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(rt::Vector2(1280.0f, 720.0f));

  if (auto parent = ObjectExtensions::GetParent(rt::Ref<rt::Object>(gameObject()))) {
    SceneObjectExtension::SetParentAlign(*parent->gameObject(), canvasObject, false);
  }
  if (layer >= 0) gameObject()->SetLayer(layer);

  // Draws once now so that the texture already has a picture when the dissolve starts, ahead of
  // the next Update.
  rt::CameraRendering::Render(*_camera);
  _effect = Tessary::EffectExtension::AddDissolveWipe(_rt);
}

void CartoonCtrl::Update() {
  if (_camera) rt::CameraRendering::Render(*_camera);
}

void CartoonCtrl::OnDestroy() {
  if (!_camera) return;
  rt::Object::Destroy(rt::Ref<rt::Object>(_camera->gameObject()));
  if (_canvas) rt::Object::Destroy(rt::Ref<rt::Object>(_canvas->gameObject()));
  Tessary::EffectExtension::RemoveDissolveWipe();
}

}  // namespace Quillory
