// The move animation of ScrollListRenderer: a state machine over MoveStatus that flies the
// scripts' floating copy from the source row to the target row and shifts the rows between.
#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/graphic_tweens.h"
#include "runtime/tween/transform_tweens.h"
#include "ui/scroll_list_renderer.h"

namespace Quillory::UI {

// Resolves the target for the current state of the move: -1 when it lies beyond MaxIndex, so the
// row has no place to arrive at, and one less while the tail flag is set. With a limit of 6, a
// target of 6 reads as 6 before the flag is set and as 5 after it.
int ScrollListRenderer::MoveTarget() const {
  if (move_target_ > MaxIndex()) return -1;
  return move_target_ - (is_insert_to_tail_ ? 1 : 0);
}

void ScrollListRenderer::MoveItemToIndex(int index, int targetIndex,
                                         const rt::Ref<rt::SceneObject>& moveGo,
                                         ListDelegate moveCompelteCB, int maxListCount) {
  // A tail insert of an earlier move must not lower this move's target.
  is_insert_to_tail_ = false;
  move_source_ = index;
  move_target_ = targetIndex;
  if (MoveTarget() == itemCount + 1) is_insert_to_tail_ = true;
  max_list_data_index_ = maxListCount;
  move_go_ = moveGo;
  move_compelte_cb_ = std::move(moveCompelteCB);
  start_item_ = {};
  move_cell_items_.clear();
  // Has to rise before Init runs, because EnterStart hands the current number to its pause.
  ++move_serial_;
  ChangeStatus(MoveStatus::Init);
}

// Stores the status before running its entry step, since the steps call back in here: asking for
// Init normally runs Init, Prepare and Start nested and returns with the pause pending. Asking for
// the current status again does nothing.
void ScrollListRenderer::ChangeStatus(MoveStatus status) {
  if (status == move_status_) return;
  move_status_ = status;
  switch (status) {
    case MoveStatus::Init:
      EnterInit();
      break;
    case MoveStatus::Prepare:
      EnterPrepare();
      break;
    case MoveStatus::Start:
      EnterStart();
      break;
    case MoveStatus::Move:
      EnterMove();
      break;
    case MoveStatus::End:
      EnterEnd();
      break;
    case MoveStatus::Null:
      break;
  }
}

void ScrollListRenderer::EnterInit() {
  // Kept for EnterEnd, which restores the copy, the start cell and the late pass only when the two
  // differ.
  move_differs_ = MoveSource() != MoveTarget();
  if (!move_differs_) {
    ChangeStatus(MoveStatus::End);
    return;
  }
  if (!move_go_) {
    rt::Debug::LogError("ScrollListRenderer.MoveItemToIndex: no object to move");
    ChangeStatus(MoveStatus::End);
    return;
  }
  move_go_->SetActive(true);
  old_go_postion_ = move_go_->transform()->localPosition();
  rt::Ref<rt::RectTransform> copyRect = move_go_->GetComponent<rt::RectTransform>();
  // The copy's height stands for that of the rows: 100 plus a spacing of 10 makes a step of 110,
  // and a view of 300 then holds floor(300 / 110) = 2 whole rows. A step of 0 or less gives 0 rows
  // instead of a division by zero.
  item_real_height_ = (copyRect ? copyRect->rect().height : 0.0f) + spacingSize.y;
  limit_visible_item_count_ =
      item_real_height_ > 0.0f ? static_cast<int>(std::floor(ViewLength() / item_real_height_))
                               : 0;
  int source = MoveSource();
  int target = MoveTarget();
  // 1 moves the rows between down and -1 moves them up: 5 to 2, or an insert without a source,
  // gives 1; 2 to 5, or a target of -1, gives -1.
  direct_ = source == -1 || (target != -1 && target < source) ? 1 : -1;
  // The late pass stays off until EnterEnd; otherwise it could park and refill cells while the
  // tweens move them.
  enble_update_ = false;
  ChangeStatus(MoveStatus::Prepare);
}

void ScrollListRenderer::EnterPrepare() {
  UpdateRender();
  int source = MoveSource();
  ViewPortLookAtItem(source != -1 ? source : MoveTarget());
  // The jump moves only the container. This pass gives cells to the slots now in view, so that
  // EnterStart can look up the source's cell within the same call.
  UpdateRender();
  ChangeStatus(MoveStatus::Start);
}

void ScrollListRenderer::EnterStart() {
  int source = MoveSource();
  if (source != -1) {
    start_item_ = CellShowing(source);
    if (!start_item_) {
      rt::Debug::Log("初始化窗口定位有问题:" + std::to_string(source));
      return;
    }
    // During the pause the source row itself is on show, so its copy stays hidden until the
    // flight.
    if (move_go_) move_go_->SetActive(false);
  }
  StartCoroutine(AfterPause(rt::Ref<ScrollListRenderer>(this).Weak(), move_serial_));
}

rt::Routine ScrollListRenderer::AfterPause(rt::Ref<ScrollListRenderer> list, std::uint64_t move) {
  co_yield rt::WaitForSeconds{kMovePause};
  // After the wait the list may be destroyed or busy with another move, so everything is checked
  // again before going on.
  if (list && list->move_serial_ == move && list->move_status_ == MoveStatus::Start) {
    list->ChangeStatus(MoveStatus::Move);
  }
}

void ScrollListRenderer::EnterMove() {
  if (!move_go_) {
    ChangeStatus(MoveStatus::End);
    return;
  }
  const int target = MoveTarget();
  const std::uint64_t move = move_serial_;
  rt::Ref<ScrollListRenderer> self = rt::Ref<ScrollListRenderer>(this).Weak();
  if (target < 0) {
    rt::TransformTweens::LocalMove(move_go_->transform(), old_go_postion_, kMovePause)
        ->OnComplete([self, move] {
          if (self && self->move_serial_ == move) self->ShiftRows();
        });
    return;
  }
  if (is_insert_to_tail_ || itemCount == 0) {
    // With a full view the visible rows move up to free the last place; with room left the rows
    // stay and the copy goes below them.
    if (is_insert_to_tail_ && itemCount >= limit_visible_item_count_) {
      ShiftRows();
    } else {
      SlideCopyUnderList();
    }
    return;
  }
  if (!OnListRang(target, false)) {
    // A target that is not wholly in view is scrolled to first; FinishPageTurn then starts the
    // flight.
    float from = uiRectContainer ? uiRectContainer->anchoredPosition().y : 0.0f;
    StartCoroutine(PageTurn(self, move, from, LookAtY(target)));
    return;
  }
  rt::Ref<ScrollListItem> targetCell = CellShowing(target);
  if (!targetCell) return;
  move_go_->SetActive(true);
  if (start_item_) {
    start_item_->gameObject()->SetActive(false);
    move_go_->transform()->SetLocalPosition(CopyPositionOver(start_item_));
  }
  FlyCopyTo(targetCell);
}

rt::Routine ScrollListRenderer::PageTurn(rt::Ref<ScrollListRenderer> list, std::uint64_t move,
                                         float fromY, float toY) {
  float elapsed = 0.0f;
  for (;;) {
    co_yield rt::WaitForEndOfFrame{};
    if (!list || list->move_serial_ != move || !list->uiRectContainer) co_return;
    elapsed += rt::Time::deltaTime();
    // Capped at 1, so the last step lands exactly on toY. From 0 to 550, t = 0.5 eases to 0.25 and
    // puts the container at 137.5.
    float t = std::min(1.0f, elapsed / DURTRING_PAGETRUNING);
    rt::Vector2 position = list->uiRectContainer->anchoredPosition();
    position.y = fromY + (toY - fromY) * rt::EaseValue(rt::Ease::InQuad, t);
    list->uiRectContainer->SetAnchoredPosition(position);
    // With the late pass off, the scroll has to refresh the cells itself. The fill callbacks it
    // triggers may destroy the list or start another move, hence the second check.
    list->UpdateRender();
    if (!list || list->move_serial_ != move) co_return;
    if (t >= 1.0f) break;
  }
  list->FinishPageTurn();
}

void ScrollListRenderer::FinishPageTurn() {
  if (!move_go_) {
    ChangeStatus(MoveStatus::End);
    return;
  }
  // Reads the copy's state before the copy is shown: with a source, EnterStart hid the copy, so
  // the start cell is normally hidden here and the copy takes over.
  if (start_item_) start_item_->gameObject()->SetActive(move_go_->activeSelf());
  move_go_->SetActive(true);
  rt::Ref<ScrollListItem> targetCell = CellShowing(MoveTarget());
  if (targetCell) FlyCopyTo(targetCell);
}

void ScrollListRenderer::SlideCopyUnderList() {
  // Keeping the world position avoids a visible jump. The goal is then measured from this object:
  // two rows with a step of 110 give -220, one step below the second row at -110.
  move_go_->transform()->SetParent(transform(), true);
  const std::uint64_t move = move_serial_;
  rt::Ref<ScrollListRenderer> self = rt::Ref<ScrollListRenderer>(this).Weak();
  auto arrived = [self, move] {
    if (self && self->move_serial_ == move) self->ChangeStatus(MoveStatus::End);
  };
  float goal = -(item_real_height_ * static_cast<float>(itemCount));
  if (rt::Ref<rt::RectTransform> rect = move_go_->GetComponent<rt::RectTransform>()) {
    rt::GraphicTweens::AnchorPosAxis(rect, 1, goal, kMovePause)
        ->SetEase(rt::Ease::Linear)
        .OnComplete(arrived);
  } else {
    rt::TransformTweens::LocalMoveAxis(move_go_->transform(), 1, goal, kMovePause)
        ->SetEase(rt::Ease::Linear)
        .OnComplete(arrived);
  }
}

rt::Vector3 ScrollListRenderer::CopyPositionOver(const rt::Ref<ScrollListItem>& cell) const {
  rt::Ref<rt::Transform> copy = move_go_->transform();
  rt::Vector3 world = cell->transform()->TransformPoint(copy->localPosition());
  return copy->InverseTransformPoint(world);
}

// The goal is computed once, at the start, so the cell must keep its place during the flight.
void ScrollListRenderer::FlyCopyTo(const rt::Ref<ScrollListItem>& cell) {
  const std::uint64_t move = move_serial_;
  rt::Ref<ScrollListRenderer> self = rt::Ref<ScrollListRenderer>(this).Weak();
  rt::TransformTweens::LocalMove(move_go_->transform(), CopyPositionOver(cell), DURTRING_MOVEGO)
      ->OnComplete([self, move] {
        if (self && self->move_serial_ == move) self->ShiftRows();
      });
}

void ScrollListRenderer::ShiftRows() {
  const int source = MoveSource();
  const int target = MoveTarget();
  move_cell_items_.clear();
  for (const std::shared_ptr<ScrollListItemRect>& slot : in_overlaps_list_) {
    const int j = slot->index;
    // Moving 2 to 5 picks rows 3 to 5, moving 5 to 2 picks rows 2 to 4, an insert at 3 picks 3 and
    // up, and a target of -1 picks those after the source. Only slots of the last pass are looked
    // at.
    bool shifts = is_insert_to_tail_ ||
                  (direct_ == -1 ? source < j && (target == -1 || j <= target)
                                 : j >= target && (source == -1 || j < source));
    if (!shifts) continue;
    if (rt::Ref<ScrollListItem> cell = CellShowing(j)) move_cell_items_.push_back(cell);
  }
  // Without a tween there would be no completion to end the move.
  if (move_cell_items_.empty()) {
    ChangeStatus(MoveStatus::End);
    return;
  }
  // Anchored y grows upwards, so direct_ -1 with a step of 110 gives +110 and closes the gap
  // above.
  const float by = item_real_height_ * (is_insert_to_tail_ ? 1.0f : static_cast<float>(-direct_));
  const std::uint64_t move = move_serial_;
  rt::Ref<ScrollListRenderer> self = rt::Ref<ScrollListRenderer>(this).Weak();
  // The full count is set before the first tween starts; the tween that brings it to 0 ends the
  // move.
  pending_tweens_ = static_cast<int>(move_cell_items_.size());
  for (const rt::Ref<ScrollListItem>& cell : move_cell_items_) {
    rt::Ref<rt::RectTransform> rect = cell->uiRect;
    rt::GraphicTweens::AnchorPosAxis(rect, 1, rect->anchoredPosition().y + by, DURTRING_MOVECELL)
        ->OnComplete([self, move] {
          if (!self || self->move_serial_ != move) return;
          if (--self->pending_tweens_ == 0) self->ChangeStatus(MoveStatus::End);
        });
  }
}

void ScrollListRenderer::EnterEnd() {
  if (move_differs_) {
    if (move_go_) {
      move_go_->SetActive(false);
      move_go_->transform()->SetLocalPosition(old_go_postion_);
    }
    if (start_item_) start_item_->gameObject()->SetActive(true);
    enble_update_ = true;
    // The next InitList puts the container here, so a rebuild after the move keeps the scroll
    // position. A tail insert into a full view has moved the rows up one step, which is added: 220
    // becomes 330.
    if (uiRectContainer) original_position_ = uiRectContainer->anchoredPosition();
    if (is_insert_to_tail_ && itemCount >= limit_visible_item_count_) {
      original_position_.y += item_real_height_;
    }
  }
  // The callback may start another move or rebuild the list. It therefore runs from a copy, after
  // the status is back to Null, and nothing is touched once it returns.
  ListDelegate callback = move_compelte_cb_;
  move_status_ = MoveStatus::Null;
  if (callback) callback();
}

// Gives the container y that centres a 1-based row, held to the ends of the list. With 20 rows, 5
// in view and a step of 110, row 10 gives (10 - 3) * 110 = 770, which shows rows 8 to 12; rows up
// to 2 give 0, and rows from 18 give 15 * 110 = 1650.
float ScrollListRenderer::LookAtY(int dataIndex) const {
  const int limit = limit_visible_item_count_;
  if (dataIndex == -1 || dataIndex > itemCount || limit >= itemCount || dataIndex <= limit / 2) {
    return 0.0f;
  }
  if (dataIndex >= itemCount - limit / 2) {
    return item_real_height_ * static_cast<float>(itemCount - limit);
  }
  return item_real_height_ * static_cast<float>(dataIndex - (limit + 1) / 2);
}

// Jumps without animation and leaves the cells as they are, so the caller has to run UpdateRender
// afterwards.
void ScrollListRenderer::ViewPortLookAtItem(int dataIndex) {
  if (!uiRectContainer) return;
  rt::Vector2 position = uiRectContainer->anchoredPosition();
  position.y = LookAtY(dataIndex);
  uiRectContainer->SetAnchoredPosition(position);
}

}  // namespace Quillory::UI
