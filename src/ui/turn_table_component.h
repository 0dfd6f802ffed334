#pragma once

#include <string>
#include <vector>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/ui/grid_layout_group.h"
#include "runtime/ui/rect_transform.h"

namespace Quillory {

// A horizontal roulette strip for a reward draw, on the window object. Its child "Content" (the
// strip, laid out by a grid layout group) holds every label twice, so the strip can wrap. Once
// started the strip speeds up to maxSpeed; after StopMove it slows down to minSpeed and stops
// with the winning cell centred in the window. One component plays one spin.
//
// Positions are the strip's anchored x; the grid gives the cell width c (cellSize.x) and the
// item width w = c + spacing.x, the window's rectangle its width W.
class TurnTableComponent : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> itemTemplate;
  ACTION onMaxSpeed;
  ACTION onCompleted;

  // Finds the strip "Content", the window rectangle and the strip's grid layout group; runs on
  // the first frame and may be called again. A missing piece is logged and keeps the strip
  // still.
  void Start() override;
  // Makes 2 x n cells from the template under the strip (n labels); cell i shows label i mod n
  // in its child "text_count". targetIndex is the winning label, 0 to n - 1. Without labels,
  // template or strip, or with a target out of range, logs an error and changes nothing. Cells
  // of an earlier Initialize are destroyed.
  void Initialize(const std::vector<std::string>& data, int targetIndex);
  void SetCompletedCallback(ACTION callback) { onCompleted = std::move(callback); }
  void SetMaxSpeedCallback(ACTION callback) { onMaxSpeed = std::move(callback); }
  void StartMove();
  // The first call starts the slow-down and hides every cell's "img_diamond_copy".
  void StopMove();
  rt::Ref<rt::SceneObject> GetFinalItem() const { return final_item_; }
  // The world position of the final cell's child "img_diamond"; zero before a result.
  rt::Vector3 GetFinalItemPosition() const;
  void SetMaxSpeed(float speed) { max_speed_ = speed; }
  void SetMinSpeed(float speed) { min_speed_ = speed; }
  // (w x (index + n) - strip x, 0).
  rt::Vector2 GetItemPostion(int index) const;

  float currentSpeed() const { return current_speed_; }
  bool moving() const { return move_flag_; }
  const std::vector<rt::Ref<rt::SceneObject>>& cells() const { return items_; }

 protected:
  void Update() override;

 private:
  bool Ready() const { return rtf_content_ && my_rtf_ && layout_; }
  float ItemWidth() const { return layout_->cellSize().x + layout_->spacing().x; }
  void ChangeSpeed(float deltaTime);
  // Snaps to the goal of the winning cell when the strip is within one frame of it at the
  // stopping speed; true when it arrived.
  bool Arrive(float deltaTime);
  void ShowDiamondCopies(bool shown) const;
  // Calls a copy of the callback, so the callback may replace itself.
  static void Call(const ACTION& callback);

  std::vector<std::string> data_;
  int result_index_ = 0;
  std::vector<rt::Ref<rt::SceneObject>> items_;
  rt::Ref<rt::RectTransform> rtf_content_;
  rt::Ref<rt::RectTransform> my_rtf_;
  rt::Ref<rt::GridLayoutGroup> layout_;
  float max_speed_ = 1500.0f;
  float min_speed_ = 250.0f;
  float current_speed_ = 0.0f;
  float accelerate_time_ = 1.0f;
  bool add_speed_flag_ = true;
  bool move_flag_ = false;
  bool stop_flag_ = false;
  bool min_speed_flg_ = false;
  int child_count_ = 0;
  rt::Ref<rt::SceneObject> final_item_;
};

}  // namespace Quillory
