#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_rect.h"
#include "ui/list_delegates.h"
#include "ui/scroll_list_item.h"
#include "ui/scroll_list_item_rect.h"

namespace Quillory::UI {

// Turns the scroll view on its object into a virtual list of 1-based data items: one slot per
// item in the child container "List", and only as many cells as one viewport shows plus one line.
// Each late frame the visible slots are handed to cells, the cells of slots that scrolled out are
// parked and refilled through the scripts' fill callback. The list runs down (vertical scroll
// view) or across; `multipleCount` cells share a line. It also scrolls to an item and plays a
// move animation in which a floating copy flies from one row to another while the rows between
// shift by one.
//
// Callbacks into the scripts may destroy or rebuild the list: no cell is used after one returns
// unless the list is still the one that called it.
class ScrollListRenderer : public rt::Behaviour {
 public:
  enum class MoveStatus { Null = 0, Init = 1, Prepare = 2, Start = 3, Move = 4, End = 5 };

  static constexpr float DURTRING_MOVEGO = 1.0f;
  static constexpr float DURTRING_MOVECELL = 0.5f;
  static constexpr float DURTRING_PAGETRUNING = 1.0f;
  // The pause before a move and the copy's flights that have no target cell.
  static constexpr float kMovePause = 1.0f;

  rt::Vector2 spacingSize;
  // Cells per line across the scroll axis; below 1 counts as 1.
  int multipleCount = 1;
  rt::Ref<rt::ScrollRect> scrollRect;
  rt::Ref<rt::RectTransform> scrollUIRect;
  rt::Ref<rt::RectTransform> uiRectContainer;
  int itemCount = 0;

  // Stores the count, clears the list, puts the container back and stores the callbacks; with a
  // count above 0 makes data indices 1..count, the cells and the slots and switches the pass
  // on, then scrolls to targetIndex when it is a data index.
  virtual void InitList(int count, ListReturnDelegate createCallback,
                        ListTwoDelegate updateInfoCallback, ListOneDelegate removeCallback,
                        int targetIndex = 0, float moveDuration = 0.0f);
  // Appends addCount data indices after the last one (from 0 on an empty list).
  virtual void AddItem(int addCount);
  // Drops a data index; nothing when it is not one of the list.
  virtual void RemoveItem(int index);
  // Vertical lists: whether the slot of a data index shown in the last pass lies in the
  // viewport, in part (includeSelf) or whole.
  bool OnListRang(int index, bool inCludeSelf) const;
  void UpdateChildTransformPosition(const rt::Ref<ScrollListItem>& item, int order) const;
  // Scrolls so that the item's line is in view, clamped to the content, over duration seconds.
  virtual void MoveTargetItemByIndex(int index, float duration);
  // Plays the move animation of the item at index to targetIndex (one past the last item
  // inserts at the tail) with the scripts' floating copy.
  void MoveItemToIndex(int index, int targetIndex, const rt::Ref<rt::SceneObject>& moveGo,
                       ListDelegate moveCompelteCB, int maxListCount);
  // Switches the pass off, drops the data and every cell and the make and fill callbacks.
  virtual void Destroy();

  const std::vector<int>& indexList() const { return index_list_; }
  const std::vector<rt::Ref<ScrollListItem>>& itemList() const { return item_list_; }
  const std::vector<std::shared_ptr<ScrollListItemRect>>& inOverlapsList() const {
    return in_overlaps_list_;
  }
  int rendererItemMaxNum() const { return renderer_item_max_num_; }
  bool enbleUpdate() const { return enble_update_; }
  MoveStatus moveStatus() const { return move_status_; }
  bool isInsertToTail() const { return is_insert_to_tail_; }
  // How many times the pass called the fill callback since the list was made.
  std::uint64_t fillCalls() const { return fill_calls_; }
  // The visible pass, as each late frame runs it.
  void UpdateRender();

 protected:
  void Awake() override { SetUp(); }
  void LateUpdate() override;
  void OnDestroy() override;

  virtual void OnRestList();
  virtual void OnShowListItem(int count, int startIndex);

 private:
  void SetUp();
  bool IsVertical() const { return scrollRect && scrollRect->vertical(); }
  int Across() const { return multipleCount < 1 ? 1 : multipleCount; }
  float ViewLength() const;
  void OnUpdateRendererList();
  void OnUpdateContainerSize();
  // The slot orders the window may overlap: all of them unless the slots are evenly spaced.
  std::pair<int, int> CandidateOrders() const;
  int OrderOf(int dataIndex) const;
  rt::Ref<ScrollListItem> CellShowing(int dataIndex) const;
  void ClearCellSlots();
  void StartContainerMove(const rt::Vector2& target, float duration);
  rt::Ref<rt::Behaviour> RoutineHost();

  // The move animation.
  int MaxIndex() const { return max_list_data_index_ != 0 ? max_list_data_index_ : itemCount + 1; }
  int MoveSource() const { return move_source_ > MaxIndex() ? -1 : move_source_; }
  int MoveTarget() const;
  void ChangeStatus(MoveStatus status);
  void EnterInit();
  void EnterPrepare();
  void EnterStart();
  void EnterMove();
  void EnterEnd();
  void FlyCopyTo(const rt::Ref<ScrollListItem>& cell);
  void ShiftRows();
  void ViewPortLookAtItem(int dataIndex);
  float LookAtY(int dataIndex) const;
  rt::Vector3 CopyPositionOver(const rt::Ref<ScrollListItem>& cell) const;
  void SlideCopyUnderList();
  void FinishPageTurn();
  static rt::Routine PageTurn(rt::Ref<ScrollListRenderer> list, std::uint64_t move, float fromY,
                              float toY);
  static rt::Routine AfterPause(rt::Ref<ScrollListRenderer> list, std::uint64_t move);

  std::vector<int> index_list_;
  std::vector<rt::Ref<ScrollListItem>> item_list_;
  // Slot order to slot; slots are reused across layouts.
  std::vector<std::shared_ptr<ScrollListItemRect>> renderer_rect_dic_;
  std::vector<std::shared_ptr<ScrollListItemRect>> in_overlaps_list_;
  rt::Rect mask_rect_;
  rt::Vector2 item_default_delta_;
  int renderer_item_max_num_ = 1;
  bool enble_update_ = false;
  rt::Vector2 original_position_;
  bool set_up_ = false;
  // Whether every slot has the same step along the scroll axis.
  bool uniform_slots_ = true;
  // Changes whenever the list is cleared, so a pass that called the scripts knows it is stale.
  std::uint64_t generation_ = 0;
  std::uint64_t fill_calls_ = 0;
  ListReturnDelegate create_item_callback_;
  ListTwoDelegate update_info_callback_;
  ListOneDelegate remove_callback_;
  rt::Ref<rt::Behaviour> scroll_host_;
  rt::Coroutine scroll_routine_;

  MoveStatus move_status_ = MoveStatus::Null;
  rt::Ref<rt::SceneObject> move_go_;
  ListDelegate move_compelte_cb_;
  int direct_ = 1;
  rt::Vector3 old_go_postion_;
  rt::Ref<ScrollListItem> start_item_;
  int limit_visible_item_count_ = 0;
  float item_real_height_ = 0.0f;
  int max_list_data_index_ = 0;
  int move_source_ = -1;
  int move_target_ = -1;
  bool is_insert_to_tail_ = false;
  std::vector<rt::Ref<ScrollListItem>> move_cell_items_;
  // Counts moves, so a pause or tween of an earlier move does nothing.
  std::uint64_t move_serial_ = 0;
  int pending_tweens_ = 0;
  // Whether the current move has a source different from its target.
  bool move_differs_ = false;
};

}  // namespace Quillory::UI
