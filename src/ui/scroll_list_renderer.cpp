/*
 * Lays the data items out as slots and, each late frame, hands a small pool of cells to the slots
 * inside the viewport window. InitList and AddItem extend index_list_, make cells up to the pool
 * limit and let OnRestList rebuild the slots and the container size. UpdateRender then moves the
 * window with the container, parks cells whose slot has left it and fills free cells for slots
 * that have entered. Slots and index_list_ run in the same order, so a change to the indices must
 * be followed by OnRestList before the next pass.
 */
#include "ui/scroll_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine_system.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/math/mathf.h"
#include "runtime/tween/graphic_tweens.h"
#include "runtime/tween/transform_tweens.h"

namespace Quillory::UI {
namespace {

// A null cell or one without a RectTransform counts as size zero, which leaves the spacing alone
// as its step.
rt::Vector2 SizeOf(const rt::Ref<ScrollListItem>& cell) {
  if (!cell) return {};
  rt::Ref<rt::RectTransform> rect = cell->gameObject()->GetComponent<rt::RectTransform>();
  if (!rect) return {};
  return {rect->rect().width, rect->rect().height};
}

// Moves the container linearly to target, one step at the end of each frame.
rt::Routine MoveContainer(rt::Ref<rt::RectTransform> container, rt::Vector2 from,
                          rt::Vector2 target, float duration) {
  float elapsed = 0.0f;
  for (;;) {
    co_yield rt::WaitForEndOfFrame{};
    if (!container) co_return;
    // Tested before the division, so a duration of 0 jumps to the target at the end of the first
    // frame.
    if (elapsed >= duration) {
      container->SetAnchoredPosition(target);
      co_return;
    }
    container->SetAnchoredPosition(rt::Vector2::Lerp(from, target, elapsed / duration));
    elapsed += rt::Time::deltaTime();
  }
}

}  // namespace

// Both Awake and InitList call this, in either order; the flag makes later calls do nothing. An
// existing child "List" keeps its anchors, while one made here hangs from the top-left corner.
void ScrollListRenderer::SetUp() {
  if (set_up_) return;
  set_up_ = true;
  scrollUIRect = gameObject()->GetOrAddComponent<rt::RectTransform>();
  if (rt::Ref<rt::Transform> list = transform()->Find("List")) {
    uiRectContainer = list->gameObject()->GetOrAddComponent<rt::RectTransform>();
  } else {
    rt::Ref<rt::SceneObject> made = rt::SceneObject::Create("List");
    uiRectContainer = made->AddComponent<rt::RectTransform>();
    uiRectContainer->SetParent(scrollUIRect, false);
    uiRectContainer->SetAnchorMin({0.0f, 1.0f});
    uiRectContainer->SetAnchorMax({0.0f, 1.0f});
    uiRectContainer->SetPivot({0.0f, 1.0f});
    uiRectContainer->SetAnchoredPosition(rt::Vector2::zero());
  }
  original_position_ = uiRectContainer->anchoredPosition();
  // Without a ScrollRect, IsVertical is false and the list is laid out across.
  scrollRect = gameObject()->GetComponent<rt::ScrollRect>();
  if (scrollRect) scrollRect->SetContent(uiRectContainer);
}

void ScrollListRenderer::InitList(int count, ListReturnDelegate createCallback,
                                  ListTwoDelegate updateInfoCallback,
                                  ListOneDelegate removeCallback, int targetIndex,
                                  float moveDuration) {
  SetUp();
  itemCount = count;
  // Destroy drops the make and fill callbacks, so the new ones can be stored only after it.
  Destroy();
  if (uiRectContainer) uiRectContainer->SetAnchoredPosition(original_position_);
  create_item_callback_ = std::move(createCallback);
  update_info_callback_ = std::move(updateInfoCallback);
  remove_callback_ = std::move(removeCallback);
  if (count <= 0) return;
  index_list_.reserve(static_cast<std::size_t>(count));
  for (int index = 1; index <= count; ++index) index_list_.push_back(index);
  // Read after Destroy has raised it. If a create callback rebuilds the list, the number differs
  // and this outer call stops instead of laying out the newer list.
  const std::uint64_t generation = generation_;
  OnShowListItem(count, 0);
  if (generation != generation_) return;
  OnRestList();
  enble_update_ = true;
  // Indices start at 1 here, so the default target of 0 has no order and the list does not scroll.
  if (OrderOf(targetIndex) >= 0) MoveTargetItemByIndex(targetIndex, moveDuration);
}

void ScrollListRenderer::AddItem(int addCount) {
  if (!enble_update_) rt::Debug::Log("Need to initialize the scroll list first!");
  if (addCount <= 0) return;
  int next = index_list_.empty() ? 0 : index_list_.back() + 1;
  for (int i = 0; i < addCount; ++i) index_list_.push_back(next + i);
  const std::uint64_t generation = generation_;
  // Starts after the existing cells: with 4 cells and a limit of 4, ten more items add slots but
  // no cells.
  OnShowListItem(static_cast<int>(index_list_.size()), static_cast<int>(item_list_.size()));
  if (generation != generation_) return;
  OnRestList();
  ClearCellSlots();
}

void ScrollListRenderer::RemoveItem(int index) {
  int order = OrderOf(index);
  if (order < 0) return;
  rt::Debug::Log(" Remove scrollRect list item, the index = " + std::to_string(index));
  // Compared before the erase. With one cell per item, the removed item's cell is surplus and is
  // destroyed if it is on show; with fewer cells than items the pool is left whole for reuse.
  bool oneCellPerSlot = index_list_.size() == item_list_.size();
  index_list_.erase(index_list_.begin() + order);
  if (oneCellPerSlot) {
    auto shown = std::find_if(item_list_.begin(), item_list_.end(), [index](const auto& cell) {
      return cell && cell->ItemRect() && cell->ItemRect()->index == index;
    });
    if (shown != item_list_.end()) {
      rt::Ref<ScrollListItem> cell = *shown;
      item_list_.erase(shown);
      cell->Destroy();
    }
  }
  OnRestList();
  ClearCellSlots();
  if (remove_callback_) {
    // Copied and called last, because the callback may rebuild the list and replace the member
    // while it runs.
    ListOneDelegate callback = remove_callback_;
    callback(index);
  }
}

void ScrollListRenderer::OnRestList() {
  OnUpdateRendererList();
  OnUpdateContainerSize();
}

// Makes cells until the pool limit, which starts at 1 and rises inside the loop once a cell's size
// is known. A view of 300 and a step of 110 give ceil(300 / 110) = 3 lines plus a spare, so with
// one cell per line the limit becomes 4 and the loop goes on to a fourth cell. The limit is never
// lowered, even when the list is rebuilt.
void ScrollListRenderer::OnShowListItem(int count, int startIndex) {
  const std::uint64_t generation = generation_;
  for (int order = startIndex; order < count && order < renderer_item_max_num_ &&
                               order < static_cast<int>(index_list_.size());
       ++order) {
    if (!create_item_callback_ || !uiRectContainer) return;
    // The copy stays valid if the callback clears or replaces the member during the call.
    ListReturnDelegate make = create_item_callback_;
    int dataIndex = index_list_[static_cast<std::size_t>(order)];
    rt::Ref<rt::SceneObject> made = make(dataIndex);
    if (generation != generation_) return;
    if (!made) {
      rt::Debug::LogError("ScrollListRenderer: the create callback made no cell for item " +
                          std::to_string(dataIndex));
      return;
    }
    rt::Ref<ScrollListItem> cell = made->GetOrAddComponent<ScrollListItem>();
    cell->uiRect = made->GetOrAddComponent<rt::RectTransform>();
    cell->Init(dataIndex, uiRectContainer, gameObject()->layer(), update_info_callback_);
    UpdateChildTransformPosition(cell, order);
    item_list_.push_back(cell);
    rt::Vector2 size = SizeOf(cell);
    float step = IsVertical() ? size.y + spacingSize.y : size.x + spacingSize.x;
    int lines = 1;
    if (step > 0.0f) {
      lines = rt::Mathf::CeilToInt(ViewLength() / step);
    } else {
      rt::Debug::LogError(
          "ScrollListRenderer: cell size plus spacing is 0 along the scroll axis; counted as "
          "one line");
    }
    renderer_item_max_num_ = std::max(renderer_item_max_num_, Across() * (lines + 1));
    // The last cell made sets the size of slots whose order has no cell yet.
    item_default_delta_ = size;
  }
}

float ScrollListRenderer::ViewLength() const {
  if (!scrollUIRect) return 0.0f;
  rt::Rect view = scrollUIRect->rect();
  return IsVertical() ? view.height : view.width;
}

void ScrollListRenderer::UpdateChildTransformPosition(const rt::Ref<ScrollListItem>& item,
                                                      int order) const {
  if (!item || !item->uiRect) return;
  rt::Vector2 size = SizeOf(item);
  float w = size.x + spacingSize.x;
  float h = size.y + spacingSize.y;
  int line = order / Across();
  int place = order % Across();
  item->uiRect->SetAnchoredPosition(
      IsVertical() ? rt::Vector2(w * static_cast<float>(place), -h * static_cast<float>(line))
                   : rt::Vector2(w * static_cast<float>(line), -h * static_cast<float>(place)));
}

// Rewrites the slot objects in place, so a cell that still points to one sees its new index and
// rectangle. After the indices change, ClearCellSlots has to cut these links.
void ScrollListRenderer::OnUpdateRendererList() {
  const std::size_t count = index_list_.size();
  renderer_rect_dic_.resize(count);
  rt::Vector2 viewPosition = scrollUIRect ? scrollUIRect->anchoredPosition() : rt::Vector2();
  const bool vertical = IsVertical();
  uniform_slots_ = true;
  float firstStep = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    rt::Vector2 cell = i < item_list_.size() && item_list_[i] ? SizeOf(item_list_[i])
                                                              : item_default_delta_;
    float w = cell.x + spacingSize.x;
    float h = cell.y + spacingSize.y;
    float line = static_cast<float>(static_cast<int>(i) / Across());
    float place = static_cast<float>(static_cast<int>(i) % Across());
    std::shared_ptr<ScrollListItemRect>& slot = renderer_rect_dic_[i];
    if (!slot) slot = std::make_shared<ScrollListItemRect>();
    if (vertical) {
      slot->Init(viewPosition.x + w * place, -h * line - item_default_delta_.y, w, h,
                 index_list_[i], static_cast<int>(i));
    } else {
      slot->Init(-w * line - item_default_delta_.x, viewPosition.y + h * place, w, h,
                 index_list_[i], static_cast<int>(i));
    }
    float step = vertical ? h : w;
    if (i == 0) firstStep = step;
    if (step != firstStep) uniform_slots_ = false;
  }
}

// Adds up the first slot of each line: five slots, two per line and 110 high, count slots 0, 2 and
// 4 for a length of 330. It reads the slots, so it must follow OnUpdateRendererList. The window
// gets its size here; UpdateRender moves it along the scroll axis.
void ScrollListRenderer::OnUpdateContainerSize() {
  if (!uiRectContainer) return;
  const bool vertical = IsVertical();
  const std::size_t across = static_cast<std::size_t>(Across());
  float cross = 0.0f;
  float along = 0.0f;
  for (std::size_t i = 0; i < renderer_rect_dic_.size(); ++i) {
    const rt::Rect& rect = renderer_rect_dic_[i]->rect;
    cross = std::max(cross, vertical ? rect.width : rect.height);
    if (i % across == 0) along += vertical ? rect.height : rect.width;
  }
  cross *= static_cast<float>(across);
  rt::Vector2 size = vertical ? rt::Vector2(cross, along) : rt::Vector2(along, cross);
  uiRectContainer->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal, size.x);
  uiRectContainer->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Vertical, size.y);
  rt::Vector2 viewPosition = scrollUIRect ? scrollUIRect->anchoredPosition() : rt::Vector2();
  float view = ViewLength();
  mask_rect_ = vertical ? rt::Rect(viewPosition.x, viewPosition.y, size.x, view)
                        : rt::Rect(viewPosition.x, viewPosition.y, view, size.y);
}

std::pair<int, int> ScrollListRenderer::CandidateOrders() const {
  const int count = static_cast<int>(renderer_rect_dic_.size());
  // An inclusive range with its end before its start, so the caller's loop runs zero times.
  if (count == 0) return {0, -1};
  const bool vertical = IsVertical();
  const rt::Rect& first = renderer_rect_dic_[0]->rect;
  float step = vertical ? first.height : first.width;
  if (!uniform_slots_ || step <= 0.0f) return {0, count - 1};
  // Line L spans [-step * L - d, -step * L - d + step] along the axis; the window [w, w + V].
  float d = vertical ? item_default_delta_.y : item_default_delta_.x;
  float w = vertical ? mask_rect_.y : mask_rect_.x;
  float view = vertical ? mask_rect_.height : mask_rect_.width;
  float low = std::floor((-d - w - view) / step) - 1.0f;
  float high = std::ceil((step - d - w) / step) + 1.0f;
  const int across = Across();
  const int lines = (count + across - 1) / across;
  // Clamped while still a float, because converting a value outside the int range is undefined.
  int firstLine = static_cast<int>(std::clamp(low, 0.0f, static_cast<float>(lines - 1)));
  int lastLine = static_cast<int>(std::clamp(high, 0.0f, static_cast<float>(lines - 1)));
  return {firstLine * across, std::min(count - 1, (lastLine + 1) * across - 1)};
}

int ScrollListRenderer::OrderOf(int dataIndex) const {
  auto found = std::find(index_list_.begin(), index_list_.end(), dataIndex);
  return found == index_list_.end() ? -1 : static_cast<int>(found - index_list_.begin());
}

rt::Ref<ScrollListItem> ScrollListRenderer::CellShowing(int dataIndex) const {
  for (const rt::Ref<ScrollListItem>& cell : item_list_) {
    if (cell && cell->ItemRect() && cell->ItemRect()->index == dataIndex) return cell;
  }
  return {};
}

// Makes the next pass assign and fill the cells anew. If item 3 of 1 to 5 is removed, the slot of
// order 2 now says 4; a cell still linked to it would pass for item 4 while showing the content of
// 3.
void ScrollListRenderer::ClearCellSlots() {
  for (const rt::Ref<ScrollListItem>& cell : item_list_) {
    if (cell) cell->SetItemRect(nullptr);
  }
}

void ScrollListRenderer::LateUpdate() {
  if (enble_update_) UpdateRender();
}

void ScrollListRenderer::UpdateRender() {
  if (!uiRectContainer) return;
  rt::Vector2 container = uiRectContainer->anchoredPosition();
  float view = ViewLength();
  if (IsVertical()) {
    // The window lies below the container's top edge: a view of 300 scrolled by 220 covers -520 to
    // -220. Scrolling a horizontal list makes x negative and moves the window the same way.
    mask_rect_.y = -view - container.y;
  } else {
    mask_rect_.x = container.x - view;
  }
  in_overlaps_list_.clear();
  auto [first, last] = CandidateOrders();
  for (int order = first; order <= last; ++order) {
    const std::shared_ptr<ScrollListItemRect>& slot =
        renderer_rect_dic_[static_cast<std::size_t>(order)];
    if (slot->Overlaps(mask_rect_)) in_overlaps_list_.push_back(slot);
  }
  auto visible = [this](const std::shared_ptr<ScrollListItemRect>& slot) {
    return slot && std::find(in_overlaps_list_.begin(), in_overlaps_list_.end(), slot) !=
                       in_overlaps_list_.end();
  };
  // Parking comes before filling, so cells released in this pass can serve the slots that have
  // just come into view.
  for (const rt::Ref<ScrollListItem>& cell : item_list_) {
    if (!cell || visible(cell->ItemRect())) continue;
    cell->SetItemRect(nullptr);
    if (cell->Dirty()) cell->SetDirty(false);
  }
  const std::uint64_t generation = generation_;
  // The fill callback may clear or rebuild in_overlaps_list_, so the loop walks a copy that also
  // keeps the slots alive.
  const std::vector<std::shared_ptr<ScrollListItemRect>> shownSlots = in_overlaps_list_;
  for (const std::shared_ptr<ScrollListItemRect>& slot : shownSlots) {
    // An item that already has a cell is left alone, so the fill callback runs only when a cell
    // takes on a slot.
    if (CellShowing(slot->index)) continue;
    auto free = std::find_if(item_list_.begin(), item_list_.end(),
                             [](const auto& cell) { return cell && !cell->ItemRect(); });
    if (free == item_list_.end()) {
      rt::Debug::LogError("The number of initialized render items is too small");
      continue;
    }
    rt::Ref<ScrollListItem> cell = *free;
    cell->SetItemRect(slot);
    if (!cell->Dirty()) {
      ++fill_calls_;
      cell->UpdateInfo(slot->index);
      if (generation != generation_) return;
    }
    // Placed after the fill, so a size changed by the callback counts towards the position.
    UpdateChildTransformPosition(cell, slot->order);
  }
  for (const rt::Ref<ScrollListItem>& cell : item_list_) {
    if (cell) cell->tempIndex = cell->ItemRect() ? cell->ItemRect()->index : -1;
  }
}

bool ScrollListRenderer::OnListRang(int index, bool inCludeSelf) const {
  if (!IsVertical() || !uiRectContainer) return false;
  auto slot = std::find_if(in_overlaps_list_.begin(), in_overlaps_list_.end(),
                           [index](const auto& shown) { return shown->index == index; });
  if (slot == in_overlaps_list_.end()) return false;
  float top = -(*slot)->rect.yMax();
  float bottom = -(*slot)->rect.y;
  float offset = uiRectContainer->anchoredPosition().y;
  float view = ViewLength();
  if (inCludeSelf) return bottom > offset && top < offset + view;
  return top > offset && bottom < offset + view;
}

// Needs slots laid out for the current indices, as it reads the slot by order. The offset is the
// item's step times its line, exact when the lines before it share that step.
void ScrollListRenderer::MoveTargetItemByIndex(int index, float duration) {
  int order = OrderOf(index);
  if (order < 0 || !uiRectContainer) return;
  const bool vertical = IsVertical();
  const rt::Rect& slot = renderer_rect_dic_[static_cast<std::size_t>(order)]->rect;
  float step = vertical ? slot.height : slot.width;
  rt::Rect content = uiRectContainer->rect();
  float hidden = std::max(0.0f, (vertical ? content.height : content.width) - ViewLength());
  // Order 9 at a step of 110 asks for 990, but content of 1100 in a view of 300 can scroll only
  // 800, so it stops there. Content shorter than the view gives 0.
  float offset = std::clamp(step * static_cast<float>(order / Across()), 0.0f, hidden);
  rt::Vector2 target = uiRectContainer->anchoredPosition();
  if (vertical) {
    target.y = offset;
  } else {
    target.x = -offset;
  }
  StartContainerMove(target, duration);
}

// The host can differ between calls, depending on whether the engine and its Delay exist, so
// StartContainerMove remembers the one it used.
rt::Ref<rt::Behaviour> ScrollListRenderer::RoutineHost() {
  Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance();
  rt::Ref<rt::Behaviour> host = engine ? engine->Delay() : rt::Ref<rt::Behaviour>();
  return host ? host : rt::Ref<rt::Behaviour>(this).Weak();
}

void ScrollListRenderer::StartContainerMove(const rt::Vector2& target, float duration) {
  // Stops the earlier scroll on the host that started it; two running routines would both write
  // the container's position.
  if (scroll_host_ && scroll_routine_.isRunning()) scroll_host_->StopCoroutine(scroll_routine_);
  scroll_host_ = RoutineHost().Weak();
  scroll_routine_ = scroll_host_->StartCoroutine(MoveContainer(
      uiRectContainer.Weak(), uiRectContainer->anchoredPosition(), target, duration));
}

// Leaves the slots' container, its position, itemCount and the remove callback in place; InitList
// relies on the stored count surviving this call.
void ScrollListRenderer::Destroy() {
  enble_update_ = false;
  index_list_.clear();
  std::vector<rt::Ref<ScrollListItem>> cells;
  // The cells are moved out first, so code that runs while a cell is destroyed finds an empty pool
  // rather than one being walked.
  cells.swap(item_list_);
  for (const rt::Ref<ScrollListItem>& cell : cells) {
    if (cell) cell->Destroy();
  }
  renderer_rect_dic_.clear();
  in_overlaps_list_.clear();
  create_item_callback_ = nullptr;
  update_info_callback_ = nullptr;
  // Tells an InitList, AddItem or UpdateRender that is waiting for a callback to return that its
  // list is gone.
  ++generation_;
}

void ScrollListRenderer::OnDestroy() { Destroy(); }

}  // namespace Quillory::UI
