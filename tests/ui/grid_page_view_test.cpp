#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "list_fixture.h"
#include "ui/grid_page_view.h"

namespace {

using Quillory::UI::GridPageView;

// A pager whose viewport and content "List" hang from their left edge, as the pages do.
class GridPageViewTest : public test::ListTest {
 protected:
  GridPageViewTest() {
    auto object = rt::SceneObject::Create("Pager");
    auto rect = object->AddComponent<rt::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->SetPivot({0, 0.5f});
    object->AddComponent<rt::Image>();
    scroll = object->AddComponent<rt::ScrollRect>();
    auto listObject = rt::SceneObject::Create("List");
    content = listObject->AddComponent<rt::RectTransform>();
    content->SetParent(rect, false);
    content->SetPivot({0, 0.5f});
    scroll->SetContent(content);
    pager = object->AddComponent<GridPageView>();
  }

  // Pages 200 x 300 wide, so the viewport spans screen x 640..840.
  void Init(int pages, int target = 1) {
    pager->InitList(
        pages, 200, 300,
        [](const std::string& key) {
          auto page = rt::SceneObject::Create(key);
          page->AddComponent<rt::RectTransform>();
          return page;
        },
        [this](const std::string& key, int index) { fills.emplace_back(key, index); },
        [this](const std::string& key, int index) { selected.emplace_back(key, index); },
        [this](const std::string& key) { deleted.push_back(key); }, target, false);
  }

  // Drags the content by dx canvas units and releases it.
  void Swipe(float dx) {
    events->Press(0, {740, 360});
    float start = dx < 0 ? 720 : 760;
    events->Move(0, {start, 360});
    Frames(1);
    events->Move(0, {start + dx, 360});
    Frames(1);
    events->Release(0, {start + dx, 360});
  }

  float ContentX() const { return content->localPosition().x; }

  rt::Ref<rt::RectTransform> content;
  rt::Ref<GridPageView> pager;
  std::vector<std::pair<std::string, int>> fills;
  std::vector<std::pair<std::string, int>> selected;
  std::vector<std::string> deleted;
};

using Pairs = std::vector<std::pair<std::string, int>>;

TEST_F(GridPageViewTest, MakesPageObjectsForTheWidthAndShowsTheTarget) {
  Init(1);
  EXPECT_EQ(pager->pageList.size(), 1u);
  Init(10);
  EXPECT_EQ(pager->showPageCount, 2);
  EXPECT_EQ(fills, (Pairs{{"page0", 1}, {"page0", 1}, {"page1", 2}}));
  EXPECT_EQ(pager->pageList[0]->name(), "page0");
  EXPECT_FLOAT_EQ(content->rect().width, 2000.0f);

  // Spacing is part of the page, so a 710 + 10 page still takes two objects.
  pager->spacingSize = {10, 0};
  pager->InitList(
      10, 710, 300, [](const std::string& key) { return rt::SceneObject::Create(key); }, nullptr,
      nullptr, nullptr, 1, false);
  EXPECT_EQ(pager->showPageCount, 2);
  pager->spacingSize = {0, 0};
  pager->InitList(
      10, -1, 300, [](const std::string& key) { return rt::SceneObject::Create(key); }, nullptr,
      nullptr, nullptr, 1, true);
  EXPECT_EQ(pager->showPageCount, 2);
  EXPECT_FLOAT_EQ(pager->itemWidth, 1280.0f);

  fills.clear();
  selected.clear();
  Init(10, 12);
  EXPECT_EQ(pager->CurPageIndex(), 8);
  EXPECT_FLOAT_EQ(ContentX(), -1800.0f);
  EXPECT_EQ(fills, (Pairs{{"page0", 9}, {"page1", 10}}));
  EXPECT_EQ(selected, (Pairs{{"page1", 2}}));
}

TEST_F(GridPageViewTest, SwipesSnapToWholePages) {
  struct Case {
    int pages;
    float drag;
    int page;
  };
  for (const Case& c : {Case{10, -80, 0}, Case{10, -320, 2}, Case{10, 60, 0}, Case{3, -1000, 2}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag);
    Init(c.pages);
    Swipe(c.drag);
    EXPECT_TRUE(pager->isRolling);
    Frames(6);
    EXPECT_EQ(pager->dragSelectIndex, c.page);
    EXPECT_NEAR(ContentX(), -200.0f * static_cast<float>(c.page), 0.02f);
    EXPECT_FALSE(pager->isRolling);
  }
}

TEST_F(GridPageViewTest, RecyclesOnePageObjectPerFrameWithinTheDataAndReportsTheCentredOne) {
  Init(10);
  selected.clear();
  fills.clear();
  pager->isRolling = true;
  content->SetLocalPosition({-1000, 0, 0});
  Frames(1);
  EXPECT_EQ(pager->CurPageIndex(), 1);
  Frames(1);
  EXPECT_EQ(pager->CurPageIndex(), 2);
  Frames(10);
  EXPECT_EQ(pager->CurPageIndex(), 4);
  EXPECT_EQ(fills, (Pairs{{"page0", 3}, {"page1", 4}, {"page0", 5}, {"page1", 6}}));
  EXPECT_EQ(selected.back(), (std::pair<std::string, int>{"page1", 2}));

  content->SetLocalPosition({-5000, 0, 0});
  Frames(20);
  EXPECT_EQ(pager->CurPageIndex(), 8);
  content->SetLocalPosition({0, 0, 0});
  Frames(20);
  EXPECT_EQ(pager->CurPageIndex(), 0);
}

TEST_F(GridPageViewTest, ADragEndingOnAWholePageEndsTheRoll) {
  Init(10);
  rt::PointerEventData data;
  pager->OnBeginDrag(data);
  EXPECT_TRUE(pager->isRolling);
  pager->OnEndDrag(data);
  EXPECT_FALSE(pager->isRolling);
}

TEST_F(GridPageViewTest, RemovingTheShownLastPageSlidesBackAndShrinksTheContent) {
  Init(2, 2);
  EXPECT_EQ(pager->lastDragSelectIndex, 1);
  pager->RemoveItem("page7");
  EXPECT_TRUE(deleted.empty());

  selected.clear();
  pager->RemoveItem("page1");
  EXPECT_EQ(deleted, (std::vector<std::string>{"page1"}));
  EXPECT_EQ(pager->_pageCount, 1);
  EXPECT_FLOAT_EQ(content->rect().width, 200.0f);
  EXPECT_TRUE(pager->isRolling);
  Frames(5);
  EXPECT_FLOAT_EQ(ContentX(), 0.0f);
  EXPECT_FALSE(pager->isRolling);
  EXPECT_EQ(selected, (Pairs{{"page0", 1}}));
}

}  // namespace
