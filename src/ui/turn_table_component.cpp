/*
 * Runs a prize strip that speeds up, loops, brakes and stops with a chosen cell centred in the
 * window. Start finds the parts and must come before Initialize, which fills the strip; StartMove
 * then lets Update advance it each frame. ChangeSpeed handles speeding up and, after StopMove,
 * braking; at minimum speed Arrive takes over and looks for the target. Flags carry the phase from
 * one method to the next, and callbacks may change them in the middle of a frame.
 */
#include "ui/turn_table_component.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/core/time.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {
namespace {

void SetChildActive(const rt::Ref<rt::SceneObject>& cell, std::string_view child, bool active) {
  if (!cell) return;
  if (rt::Ref<rt::Transform> found = cell->transform()->Find(child))
    found->gameObject()->SetActive(active);
}

}  // namespace

void TurnTableComponent::Start() {
  rt::Ref<rt::Transform> content = transform()->Find("Content");
  rtf_content_ = content ? rt::Ref<rt::RectTransform>(dynamic_cast<rt::RectTransform*>(content.get()))
                         : nullptr;
  my_rtf_ = rt::Ref<rt::RectTransform>(dynamic_cast<rt::RectTransform*>(transform().get()));
  layout_ = rtf_content_ ? rtf_content_->gameObject()->GetComponent<rt::GridLayoutGroup>() : nullptr;
  if (!Ready())
    rt::Debug::LogError("TurnTableComponent: " + gameObject()->name() +
                        " needs a UI rectangle with a child \"Content\" laid out by a grid");
}

void TurnTableComponent::Initialize(const std::vector<std::string>& data, int targetIndex) {
  const int count = static_cast<int>(data.size());
  // The checks come before any cell is destroyed, so a rejected call leaves the current strip as
  // it was.
  if (count == 0 || targetIndex < 0 || targetIndex >= count) {
    rt::Debug::LogError("TurnTableComponent.Initialize: target " + std::to_string(targetIndex) +
                        " is not one of the " + std::to_string(count) + " labels");
    return;
  }
  if (!itemTemplate || !rtf_content_) {
    rt::Debug::LogError("TurnTableComponent.Initialize: no item template or strip");
    return;
  }
  for (const rt::Ref<rt::SceneObject>& old : items_) {
    if (old) rt::Object::Destroy(old);
  }
  items_.clear();
  data_ = data;
  result_index_ = targetIndex;
  child_count_ = count;
  // The labels are laid out twice so that the strip can jump back one round unnoticed: 3 labels
  // fill cells 0 to 5 as 0, 1, 2, 0, 1, 2.
  for (int i = 0; i < 2 * count; ++i) {
    rt::Ref<rt::SceneObject> cell = rt::Object::Instantiate(itemTemplate, rtf_content_);
    if (rt::Ref<rt::Transform> label = cell->transform()->Find("text_count")) {
      if (auto text = label->gameObject()->GetComponent<rt::Text>()) text->SetText(data_[i % count]);
    }
    items_.push_back(cell);
  }
}

void TurnTableComponent::StartMove() { move_flag_ = true; }

void TurnTableComponent::StopMove() {
  // Repeated calls do nothing, so braking is not started again once it has finished.
  if (stop_flag_) return;
  stop_flag_ = true;
  add_speed_flag_ = true;
  ShowDiamondCopies(false);
}

rt::Vector3 TurnTableComponent::GetFinalItemPosition() const {
  if (!final_item_) return rt::Vector3::zero();
  rt::Ref<rt::Transform> diamond = final_item_->transform()->Find("img_diamond");
  return diamond ? diamond->position() : rt::Vector3::zero();
}

rt::Vector2 TurnTableComponent::GetItemPostion(int index) const {
  if (!Ready()) return rt::Vector2::zero();
  // The cell meant is the one in the second copy: with cells 100 wide, 3 labels, index 1 and the
  // strip at 50, x is 400 - 50 = 350.
  return {ItemWidth() * static_cast<float>(index + child_count_) - rtf_content_->anchoredPosition().x,
          0.0f};
}

void TurnTableComponent::Update() {
  if (!move_flag_ || !Ready() || child_count_ == 0) return;
  const float deltaTime = rt::Time::deltaTime();
  if (add_speed_flag_) {
    ChangeSpeed(deltaTime);
    // A callback may have rebuilt, stopped or destroyed the strip.
    if (!move_flag_ || !Ready() || child_count_ == 0) return;
  }
  current_speed_ = std::clamp(current_speed_, 0.0f, max_speed_);
  const rt::Vector2 at = rtf_content_->anchoredPosition();
  float newX = at.x + current_speed_ * deltaTime;
  const float windowWidth = my_rtf_->rect().width;
  // At the strip's end one round is taken off: with 3 labels, cells 100 wide, a strip of 600 and a
  // window of 200, a newX of 400 becomes 100, where the same labels show.
  if (windowWidth >= rtf_content_->rect().width - newX) {
    newX -= ItemWidth() * static_cast<float>(child_count_);
    rtf_content_->SetAnchoredPosition({newX - windowWidth, 0.0f});
  }
  // Arrive has set the final position itself, so the step below must not overwrite it.
  if (min_speed_flg_ && Arrive(deltaTime)) return;
  rtf_content_->SetAnchoredPosition({newX, at.y});
}

void TurnTableComponent::ChangeSpeed(float deltaTime) {
  if (!stop_flag_) {
    // Going from 0 to full speed takes accelerate_time_ seconds: with a maximum of 1000, 2 seconds
    // and a frame of 0.02, each frame adds 10.
    current_speed_ += max_speed_ * deltaTime / accelerate_time_;
    if (current_speed_ >= max_speed_) {
      current_speed_ = max_speed_;
      // The flag is cleared before the callback because a StopMove called from there sets it again
      // to start braking.
      add_speed_flag_ = false;
      ShowDiamondCopies(true);
      Call(onMaxSpeed);
    }
    return;
  }
  if (current_speed_ > min_speed_) {
    current_speed_ -= (max_speed_ - min_speed_) * deltaTime / accelerate_time_;
    current_speed_ = std::max(current_speed_, min_speed_);
  }
  if (current_speed_ <= min_speed_) {
    add_speed_flag_ = false;
    min_speed_flg_ = true;
  }
}

bool TurnTableComponent::Arrive(float deltaTime) {
  const float itemWidth = ItemWidth();
  const float windowWidth = my_rtf_->rect().width;
  // This position centres the target cell. With cells 100 wide, no gaps, a window of 300 and index
  // 2, goal is 200 + 50 - 150 = 100; with 3 labels the second copy's goal is 400.
  const float goal = itemWidth * static_cast<float>(result_index_) + layout_->cellSize().x / 2.0f -
                     windowWidth / 2.0f;
  const float secondGoal = goal + itemWidth * static_cast<float>(child_count_);
  // The tolerance is one frame's travel at minimum speed, on either side of the goal.
  const float tolerance = min_speed_ * deltaTime;
  const rt::Vector2 at = rtf_content_->anchoredPosition();
  int cell = -1;
  float snapTo = 0.0f;
  if (std::fabs(at.x - goal) <= tolerance) {
    cell = result_index_;
    snapTo = goal;
  } else if (std::fabs(at.x - secondGoal) <= tolerance) {
    cell = result_index_ + child_count_;
    snapTo = secondGoal;
  }
  if (cell < 0) return false;
  rtf_content_->SetAnchoredPosition({snapTo, at.y});
  final_item_ = items_[static_cast<std::size_t>(cell)];
  // The final cell and the flag are set before the callback, which can then read the cell's
  // position or call StartMove.
  move_flag_ = false;
  Call(onCompleted);
  return true;
}

void TurnTableComponent::ShowDiamondCopies(bool shown) const {
  // Switching a child can run handlers that rebuild items_, so the loop goes over a copy.
  const std::vector<rt::Ref<rt::SceneObject>> cells = items_;
  for (const rt::Ref<rt::SceneObject>& cell : cells) SetChildActive(cell, "img_diamond_copy", shown);
}

void TurnTableComponent::Call(const ACTION& callback) {
  if (!callback) return;
  // The copy keeps the function alive if the callback replaces its own member while it runs.
  const ACTION copy = callback;
  copy();
}

}  // namespace Quillory
