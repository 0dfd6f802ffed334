/*
 * Shows a long run of data pages with a few page objects laid side by side in a scroll view.
 * InitList sizes the view and has Reload create the objects; after that LateUpdate, while
 * isRolling is set, moves objects between the two ends and reports the centred one. A drag sets
 * isRolling until its snap ends, and a removal until its slides end. cur_page_index_ is the data
 * page at the front of pageList, so the list must stay in on-screen order. Script callbacks can
 * re-enter the pager, and generation_ tells the creation code when the pages were dropped
 * meanwhile.
 */
#include "ui/grid_page_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/tween/transform_tweens.h"

namespace Quillory::UI {
namespace {

// The number is the slot at creation. An object keeps its name when it moves to the other end, so
// the name does not tell which data page it shows.
std::string PageName(int i) { return "page" + std::to_string(i); }

}  // namespace

// May be called again on a live pager: the old pages go first, and if the scroll view or "List" is
// absent it stops there, with no pages and no callbacks.
void GridPageView::InitList(int itemCount, float itemSizeW, float itemSizeH,
                            GridPageReturnDelegate createCallback,
                            GridPageTwoDelegate updateInfoCallback, GridPageTwoDelegate onSelCbk,
                            GridPageOneDelegate delCbk, int targetIndex, bool fullScreen,
                            bool /*horizontal*/) {
  scrollUIRect = gameObject()->GetOrAddComponent<rt::RectTransform>();
  rt::Ref<rt::Transform> list = transform()->Find("List");
  contentRectTf = list ? list->gameObject()->GetOrAddComponent<rt::RectTransform>()
                       : rt::Ref<rt::RectTransform>();
  scrollRect = gameObject()->GetComponent<rt::ScrollRect>();
  // Must run before the new callbacks are stored, because it clears all four. An omitted onSelCbk
  // or delCbk therefore ends up empty instead of lingering from an earlier call.
  Destroy();
  if (!contentRectTf || !scrollRect) {
    rt::Debug::LogError("GridPageView.InitList: " + gameObject()->name() +
                        " needs a scroll view and a child \"List\"");
    return;
  }
  create_item_callback_ = std::move(createCallback);
  update_info_callback_ = std::move(updateInfoCallback);
  if (onSelCbk) on_select_callback_ = std::move(onSelCbk);
  if (delCbk) on_delete_callback_ = std::move(delCbk);
  _pageCount = std::max(0, itemCount);
  isHorizontal = true;

  if (fullScreen) {
    rt::Ref<rt::SceneObject> canvas = rt::SceneObject::Find("Canvas");
    rt::Ref<rt::RectTransform> canvasRect =
        canvas ? canvas->GetComponent<rt::RectTransform>() : rt::Ref<rt::RectTransform>();
    if (canvasRect) {
      pageSize = rt::Vector2(canvasRect->rect().width, canvasRect->rect().height);
    } else {
      rt::Debug::LogError("GridPageView.InitList: no \"Canvas\" to size a full-screen page by");
      pageSize = rt::Vector2(scrollUIRect->rect().width, scrollUIRect->rect().height);
    }
  } else {
    pageSize = rt::Vector2(itemSizeW + spacingSize.x, itemSizeH + spacingSize.y);
  }
  const float width = PageWidth();
  if (itemSizeW != -1.0f) {
    // Page objects that fit one page width, plus one to scroll in.
    float step = itemSizeW + spacingSize.x;
    // A 300 wide page with 100 wide items and no spacing fits three, so four objects are made, or
    // two if there are only two data pages. A step of zero or less counts as one, which avoids
    // dividing by zero.
    int fit = step > 0.0f ? static_cast<int>(std::floor(width / step)) : 1;
    showPageCount = std::min(fit + 1, _pageCount);
    itemWidth = itemSizeW;
  } else {
    showPageCount = std::min(2, _pageCount);
    itemWidth = width;
  }
  itemHeight = itemSizeH == -1.0f ? pageSize.y : itemSizeH;

  scrollUIRect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal, pageSize.x);
  scrollUIRect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Vertical, pageSize.y);
  scrollRect->SetHorizontal(true);
  scrollRect->SetVertical(false);
  contentRectTf->SetLocalPosition(rt::Vector3::zero());
  contentRectTf->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal,
                                           width * static_cast<float>(_pageCount));
  contentRectTf->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Vertical, pageSize.y);
  firstPagePos = rt::Vector2::zero();

  // Relies on the pageSize and _pageCount set above, and leaves the cur_page_index_ and
  // firstPagePos that Reload starts from.
  rollPosByPage(targetIndex - 1);
  dragSelectIndex = cur_page_index_;
  // A callback run by Reload may call Destroy or InitList; both change generation_, and this call
  // must then leave the pages alone.
  const std::uint64_t generation = generation_;
  Reload();
  if (generation == generation_) CentringCheck();
}

void GridPageView::rollPosByPage(int page) {
  if (scrollRect) scrollRect->StopMovement();
  // With no data pages the inner bound is -1, and the outer max still yields 0.
  cur_page_index_ = std::max(0, std::min(page, _pageCount - 1));
  firstPagePos.x = PageWidth() * static_cast<float>(cur_page_index_);
  // The content moves left to reveal later pages: index 2 at width 300 puts it at -600, while the
  // first page object sits at +600 inside it.
  SetContentX(-PageWidth() * static_cast<float>(cur_page_index_));
}

void GridPageView::SetContentX(float x) {
  if (!contentRectTf) return;
  rt::Vector3 local = contentRectTf->localPosition();
  local.x = x;
  contentRectTf->SetLocalPosition(local);
}

void GridPageView::Reload() {
  if (!contentRectTf) return;
  // A slide or snap left from the previous pages would otherwise go on moving the content under
  // the new ones.
  rt::Tweens::Kill(contentRectTf.get());
  const float width = PageWidth();
  const int n = showPageCount;
  // Near the end there are not enough data pages after the current one to fill every object, so
  // the window starts earlier. With 5 pages, 2 objects and index 4, back is 1: the objects show
  // pages 4 and 5, and the content stays where page 5 is in view.
  if (cur_page_index_ > 0 && cur_page_index_ + n > _pageCount) {
    int back = cur_page_index_ + n - _pageCount;
    cur_page_index_ -= back;
    if (cur_page_index_ < 0) {
      cur_page_index_ = 0;
      firstPagePos = rt::Vector2::zero();
    } else if (n == _pageCount) {
      firstPagePos = rt::Vector2::zero();
    } else {
      firstPagePos.x -= width * static_cast<float>(back);
    }
  }
  const std::uint64_t generation = generation_;
  for (int i = 0; i < n; ++i) {
    if (!create_item_callback_) return;
    // Called through a copy, since the script may call Destroy, which empties the member while the
    // function is still running.
    GridPageReturnDelegate make = create_item_callback_;
    const std::string name = PageName(i);
    rt::Ref<rt::SceneObject> page = make(name);
    if (generation != generation_) return;
    if (!page) {
      rt::Debug::LogError("GridPageView: the create callback made no page for " + name);
      continue;
    }
    rt::Ref<rt::RectTransform> rect = page->GetOrAddComponent<rt::RectTransform>();
    rect->SetParent(contentRectTf, false);
    rect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal, itemWidth);
    rect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Vertical, itemHeight);
    rect->SetPivot(scrollUIRect->pivot());
    rect->SetLocalScale(rt::Vector3::one());
    page->SetName(name);
    pageList.push_back(page);
    if (update_info_callback_) {
      GridPageTwoDelegate fill = update_info_callback_;
      fill(name, cur_page_index_ + i + 1);
      if (generation != generation_) return;
    }
  }
  // Limits in viewport space for Recycle and CentringCheck. With width 300 and two objects, left
  // is -300 and right is 300.
  left = -width;
  right = width * static_cast<float>(n - 1);
  top = pageSize.y;
  bottom = -pageSize.y * static_cast<float>(n - 1);
  for (std::size_t i = 0; i < pageList.size(); ++i) {
    if (!pageList[i]) continue;
    pageList[i]->transform()->SetLocalPosition(
        {firstPagePos.x + width * static_cast<float>(i), 0.0f, 0.0f});
  }
}

void GridPageView::Destroy() {
  std::vector<rt::Ref<rt::SceneObject>> pages;
  // The list is emptied before the objects are destroyed, so pageList never holds a page that is
  // on its way out.
  pages.swap(pageList);
  for (const rt::Ref<rt::SceneObject>& page : pages) {
    if (page) rt::Object::Destroy(page);
  }
  create_item_callback_ = nullptr;
  update_info_callback_ = nullptr;
  on_select_callback_ = nullptr;
  on_delete_callback_ = nullptr;
  lastDragSelectIndex = -1;
  ++generation_;
}

void GridPageView::OnBeginDrag(rt::PointerEventData& /*eventData*/) { isRolling = true; }

void GridPageView::OnEndDrag(rt::PointerEventData& /*eventData*/) {
  if (!contentRectTf) return;
  const float width = PageWidth();
  const int s = dragSelectIndex;
  const float x = contentRectTf->localPosition().x;
  // The content x at which page s is exactly in view.
  const float g = -width * static_cast<float>(s);
  if (scrollRect) scrollRect->StopMovement();
  if (x == g || width <= 0.0f) {
    // Already on a whole page: nothing to snap, and the roll is over.
    isRolling = false;
    return;
  }
  float goal = g;
  // Past half a page the snap goes to the nearest page, otherwise back to s. From s = 0 at width
  // 100, x = -160 rounds to f = 2 and the goal is -200.01; the clamp keeps it from passing the
  // last page.
  if (x < g && x < g - width / 2.0f) {
    int f = static_cast<int>(std::nearbyint(std::fabs(x - g) / width));
    dragSelectIndex = std::min(s + f, _pageCount - 1);
    f = dragSelectIndex - s;
    goal = g - width * static_cast<float>(f) - 0.01f;
  } else if (x > g && x > g + width / 2.0f) {
    // The mirror case: from s = 3 at width 100, x = -120 gives f = 2, index 1 and a goal of
    // -99.99. When f exceeds s, the move is cut to s pages and ends at the first.
    int f = static_cast<int>(std::nearbyint(std::fabs(x - g) / width));
    dragSelectIndex = std::max(0, s - f);
    goal = g + width * static_cast<float>(s - f < 0 ? s : f) + 0.01f;
  }
  // Weak, because the tween may finish after the pager is gone.
  rt::Ref<GridPageView> self = rt::Ref<GridPageView>(this).Weak();
  rt::TransformTweens::LocalMoveAxis(contentRectTf, 0, goal, kSnapDuration)
      ->OnUpdate(HoldScrollView())
      .OnComplete([self] {
        if (self) self->isRolling = false;
      });
}

ACTION GridPageView::HoldScrollView() const {
  rt::Ref<rt::ScrollRect> view = scrollRect.Weak();
  return [view] {
    if (view) view->StopMovement();
  };
}

// Goes through the world position, so the result includes the content's scroll offset as well as
// the page's own place in the list.
float GridPageView::ViewX(const rt::Ref<rt::SceneObject>& page) const {
  return scrollUIRect->InverseTransformPoint(page->transform()->position()).x;
}

void GridPageView::LateUpdate() {
  if (!isRolling || !scrollUIRect) return;
  Recycle();
  // Reads pageList afresh, so it just finds no page if a callback in Recycle destroyed them.
  CentringCheck();
}

void GridPageView::Recycle() {
  const float width = PageWidth();
  const int n = showPageCount;
  for (std::size_t i = 0; i < pageList.size(); ++i) {
    // A copy of the reference, which keeps the page at hand after its entry is erased below.
    rt::Ref<rt::SceneObject> page = pageList[i];
    if (!page) continue;
    float x = ViewX(page);
    const int old = cur_page_index_;
    // The page is more than a full width out on the left and there are data pages beyond the
    // window. Without the second test, objects would be moved past the last data page.
    if (x < left && old < _pageCount - n && pageList.back()) {
      rt::Vector3 local = page->transform()->localPosition();
      pageList.erase(pageList.begin() + static_cast<std::ptrdiff_t>(i));
      float lastX = pageList.empty() ? local.x : pageList.back()->transform()->localPosition().x;
      page->transform()->SetLocalPosition({lastX + width, local.y, 0.0f});
      pageList.push_back(page);
      cur_page_index_ = old + 1;
      if (update_info_callback_) {
        GridPageTwoDelegate fill = update_info_callback_;
        // The window showed pages old + 1 to old + n, so the moved object takes the next one: with
        // old = 0 and n = 2, page 3.
        fill(page->name(), old + n + 1);
      }
      return;
    }
    if (x > right && old > 0 && pageList.front()) {
      rt::Vector3 local = page->transform()->localPosition();
      pageList.erase(pageList.begin() + static_cast<std::ptrdiff_t>(i));
      float firstX =
          pageList.empty() ? local.x : pageList.front()->transform()->localPosition().x;
      page->transform()->SetLocalPosition({firstX - width, local.y, 0.0f});
      pageList.insert(pageList.begin(), page);
      cur_page_index_ = old - 1;
      if (update_info_callback_) {
        GridPageTwoDelegate fill = update_info_callback_;
        // The new front has 0-based index old - 1, which is old when counted from 1.
        fill(page->name(), old);
      }
      return;
    }
  }
}

// Picks the first object whose x is no less than half a page left of the viewport's origin. At
// width 100, objects at -60 and 40 give the second one.
void GridPageView::CentringCheck() {
  if (!scrollUIRect) return;
  const float half = PageWidth() / 2.0f;
  for (std::size_t i = 0; i < pageList.size(); ++i) {
    const rt::Ref<rt::SceneObject>& page = pageList[i];
    if (!page) continue;
    float x = ViewX(page) - half;
    if (x < left || x > right) continue;
    const int position = static_cast<int>(i);
    if (position != lastDragSelectIndex) {
      // Stored before the call, so a nested check from the script does not report the same
      // position again.
      lastDragSelectIndex = position;
      if (on_select_callback_) {
        GridPageTwoDelegate select = on_select_callback_;
        select(page->name(), position + 1);
      }
    }
    // Ends the loop even when nothing was reported, as the callback may have changed pageList.
    return;
  }
}

void GridPageView::RemoveItem(const std::string& itemName) {
  auto found = std::find_if(pageList.begin(), pageList.end(), [&itemName](const auto& page) {
    return page && page->name() == itemName;
  });
  if (found == pageList.end()) return;
  const int i = static_cast<int>(found - pageList.begin());
  const int s = lastDragSelectIndex;
  // Has to be taken before _pageCount is lowered.
  const bool wasLast = i + 1 == _pageCount;
  rt::Ref<rt::SceneObject> page = *found;
  pageList.erase(found);
  rt::Object::Destroy(page);
  _pageCount -= 1;
  const float width = PageWidth();
  // The content ends at the last data page, so no empty page is left to scroll onto.
  if (contentRectTf) {
    contentRectTf->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal,
                                             width * static_cast<float>(std::max(0, _pageCount)));
  }
  // The next page may come to rest at this same position; forgetting it makes CentringCheck report
  // that page too.
  if (i == s) lastDragSelectIndex = -1;
  // The content slides when the centred page loses its place: either it was removed at the very
  // end, or a page before it went and it moves up by one.
  const bool slideContent = (i == s && wasLast) || (i != s && i < s);
  const bool slidePages = !(i == s && wasLast) && !(i >= s && wasLast);
  rt::Ref<GridPageView> self = rt::Ref<GridPageView>(this).Weak();
  pending_slides_ = 0;
  if (slidePages) {
    for (std::size_t at = static_cast<std::size_t>(i); at < pageList.size(); ++at) {
      if (!pageList[at]) continue;
      ++pending_slides_;
      rt::TransformTweens::LocalMoveAxis(pageList[at]->transform(), 0,
                                         firstPagePos.x + width * static_cast<float>(at),
                                         kSlideDuration)
          ->OnUpdate(HoldScrollView())
          .OnComplete([self] {
            if (self) self->SlideDone();
          });
    }
  }
  if (slideContent && contentRectTf) {
    // Aims one page before k. With width 300, centred position 2 and a removal at 0, k is 2 and
    // the content goes to -300, where the page now at position 1 lies.
    int k = lastDragSelectIndex > 0 ? lastDragSelectIndex : i;
    ++pending_slides_;
    rt::TransformTweens::LocalMoveAxis(contentRectTf, 0, width - width * static_cast<float>(k),
                                       kSlideDuration)
        ->OnUpdate(HoldScrollView())
        .OnComplete([self] {
          if (self) self->SlideDone();
        });
  }
  // Keeps LateUpdate recycling and checking the centre until SlideDone has counted the last slide.
  if (pending_slides_ > 0) isRolling = true;
  if (on_delete_callback_) {
    // Comes last, so the script may rebuild the pager from here without any later step touching
    // the new pages.
    GridPageOneDelegate removed = on_delete_callback_;
    removed(itemName);
  }
}

void GridPageView::SlideDone() {
  if (--pending_slides_ > 0) return;
  // Checked once more at the final positions, because LateUpdate stops checking when isRolling is
  // cleared.
  CentringCheck();
  isRolling = false;
}

}  // namespace Quillory::UI
