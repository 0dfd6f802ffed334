#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/math/vector2.h"
#include "runtime/ui/event_handlers.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_rect.h"
#include "ui/list_delegates.h"

namespace Quillory::UI {

// A horizontal pager over the scroll view on its object: one page fills the viewport, a few page
// objects ("page0", "page1", ...) under the content "List" move from one end to the other as the
// user swipes, a swipe snaps to whole pages, and the scripts are told which page object shows
// which data page (1-based) and which one is centred. Page and list positions are 0-based inside.
//
// Callbacks into the scripts may destroy or rebuild the pages: no page object is used after one
// returns unless the pager is still the one that called it.
class GridPageView : public rt::Behaviour, public rt::IBeginDragHandler, public rt::IEndDragHandler {
 public:
  static constexpr float kSnapDuration = 0.4f;
  static constexpr float kSlideDuration = 0.3f;

  rt::Vector2 spacingSize;
  rt::Ref<rt::RectTransform> scrollUIRect;
  rt::Ref<rt::RectTransform> contentRectTf;
  rt::Ref<rt::ScrollRect> scrollRect;
  bool isHorizontal = true;
  int _pageCount = 0;
  rt::Vector2 pageSize;
  float itemWidth = 0.0f;
  float itemHeight = 0.0f;
  int showPageCount = 2;
  std::vector<rt::Ref<rt::SceneObject>> pageList;
  rt::Vector2 firstPagePos;
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  int dragSelectIndex = 0;
  int lastDragSelectIndex = -1;
  bool isRolling = false;

  // Builds the pages for itemCount data pages and shows targetIndex (1-based, clamped). Each page
  // is the full "Canvas" size, or the item size plus spacing; itemSizeW -1 makes two page
  // objects as wide as the page.
  virtual void InitList(int itemCount, float itemSizeW, float itemSizeH,
                        GridPageReturnDelegate createCallback,
                        GridPageTwoDelegate updateInfoCallback,
                        GridPageTwoDelegate onSelCbk = nullptr, GridPageOneDelegate delCbk = nullptr,
                        int targetIndex = 1, bool fullScreen = true, bool horizontal = true);
  // Stops the scroll view and shows the data page (0-based, clamped) at the first page object.
  void rollPosByPage(int page);
  // Destroys every page object and drops the callbacks.
  void Destroy();
  void OnBeginDrag(rt::PointerEventData& eventData) override;
  // Snaps to whole pages.
  void OnEndDrag(rt::PointerEventData& eventData) override;
  // Removes the page object of that name and slides the rest into its place.
  void RemoveItem(const std::string& itemName);

  int CurPageIndex() const { return cur_page_index_; }
  void SetCurPageIndex(int index) { cur_page_index_ = index; }

 protected:
  void LateUpdate() override;

 private:
  float PageWidth() const { return pageSize.x; }
  void Reload();
  // Moves at most one page object from one end to the other.
  void Recycle();
  void CentringCheck();
  // The page object's x in the viewport's local space.
  float ViewX(const rt::Ref<rt::SceneObject>& page) const;
  void SetContentX(float x);
  // Stops the scroll view's own glide and spring-back while a snap or slide moves the content,
  // so the content ends on the page the tween aims at.
  ACTION HoldScrollView() const;
  // Counts one of the removal's slides down; the last ends the roll.
  void SlideDone();

  int cur_page_index_ = 0;
  GridPageReturnDelegate create_item_callback_;
  GridPageTwoDelegate update_info_callback_;
  GridPageTwoDelegate on_select_callback_;
  GridPageOneDelegate on_delete_callback_;
  // Changes whenever the pages are destroyed, so a caller of the scripts knows it is stale.
  std::uint64_t generation_ = 0;
  int pending_slides_ = 0;
};

}  // namespace Quillory::UI
