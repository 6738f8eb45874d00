// The item menus on a small scene: a scroll view's selection rules and its duplicate-id line,
// the showcase picture, and a tabbed view's tab buttons, shown view and callbacks.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiContentSizeFitter.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "interface/ShowcasedScrollview.h"
#include "interface/TabbedScrollView.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

// An item button at `path` (its marker and picture below it); `id` "" leaves the default.
std::string MenuItem(const std::string& path, const std::string& name, const std::string& id,
                     const std::string& colour) {
    // The marker and picture are referred to by full path, so `path` has to start at the scene
    // root.
    const std::string at = path + "/" + name;
    // `id` and `colour` are pasted in as raw JSON: "1" gives "Id": 1 followed by its comma, and ""
    // drops the field and the comma together so that the object stays valid.
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "UiRect", "fields": {"Size": [200, 100]}},
        {"type": "UiButton"}, {"type": "CMenuItemButton", "fields": {)" +
           (id.empty() ? "" : R"("Id": )" + id + ",") + R"("SelectedMarker": ")" + at +
           R"(/Marker", "UnlockedImage": ")" + at + R"(/Picture"}}],
      "children": [{"name": "Marker", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
        {"name": "Picture", "components": [{"type": "UiRect"},
          {"type": "UiImage", "fields": {"ImageColor": )" +
           colour + "}}]}]}";
}

// A showcased view named `name` under `parent` with items whose ids are given ("" = default).
std::string MenuView(const std::string& parent, const std::string& name,
                     const std::vector<std::string>& ids, const std::string& fields = "") {
    // A view at the root has no parent path, and a leading slash would change the paths built from
    // it. "Shop/Views" and "Hats" give "Shop/Views/Hats".
    const std::string at = parent.empty() ? name : parent + "/" + name;
    std::string items;
    // The index becomes the first decimal of the red channel, so item 2 is 0.2. This tells up to
    // ten items apart; index 10 would give 0.10, the same red as item 1.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Distinct colours: a showcase that shows the wrong item is seen.
        const std::string colour = "[0." + std::to_string(i) + ", 0, 0, 1]";
        // The comma goes before each item but the first, since JSON allows no trailing one.
        if (i > 0) {
            items += ",";
        }
        items += MenuItem(at + "/Content", "Item" + std::to_string(i), ids[i], colour);
    }
    // `fields` lands directly after the ShowcaseImage value, so it has to bring its own leading
    // comma, as in `, "SelectedId": 2`. The content gets a layout group but no size fitter, which
    // the fitting test relies on.
    return R"({"name": ")" + name + R"(", "components": [{"type": "UiRect"},
        {"type": "CShowcasedScrollview", "fields": {"Content": ")" +
           at + R"(/Content", "ShowcaseImage": ")" + at + R"(/Showcase")" + fields + R"(}}],
      "children": [{"name": "Showcase", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
        {"name": "Content", "components": [{"type": "UiRect"},
          {"type": "UiLayoutGroup", "fields": {"Direction": "Vertical"}}], "children": [)" +
           items + "]}]}";
}

// The id has to belong to an item of the view, as the result is dereferenced. On a failure the
// streamed id tells which lookup it was.
CMenuItemButton& ItemOf(CScrollView& view, int id) {
    CMenuItemButton* item = view.Item(id);
    EXPECT_NE(item, nullptr) << id;
    return *item;
}

TEST(ScrollViewMenuTest, ExactlyOneItemIsSelectedAndEverySelectionIsForwarded) {
    struct Case {
        const char* name;
        std::string fields;          // extra view settings
        std::vector<int> clicks;     // item ids pressed in turn (-9: select an unknown id)
        int selected;                // at the end
        std::vector<int> forwarded;  // every selection reported after load
    };
    // With three default ids the items are 0, 1 and 2. The row pressing 2, 1, 1 expects three
    // reports: pressing the item that is already selected is still forwarded, though the selection
    // doesn't change.
    const Case cases[] = {
        {"first item by default", "", {}, 0, {}},
        {"the authored selection", R"(, "SelectedId": 2)", {}, 2, {}},
        {"an authored id with no item falls back to the first", R"(, "SelectedId": 7)", {}, 0, {}},
        {"clicks select", "", {2, 1, 1}, 1, {2, 1, 1}},
        {"an unknown id changes nothing", R"(, "SelectedId": 1)", {-9}, 1, {}},
    };
    // Each row gets its own app and scene, so no selection carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        app.RegisterAllComponents();
        app.LoadScene(R"({"objects": [)" + MenuView("", "Hats", {"", "", ""}, c.fields) + "]}");
        auto* view = app.World().FindObject("Hats")->GetComponent<CShowcasedScrollview>();
        std::vector<int> forwarded;
        // Connected after the load but before the first frame. The rows without clicks expect an
        // empty list, so the starting selection must not be reported in that frame.
        view->ItemSelected.Connect(*view, [&forwarded](int id) { forwarded.push_back(id); });
        app.RunFrames(1);
        for (int id : c.clicks) {
            // An unknown id has no button to press, so it goes straight to Select(), which has to
            // refuse it.
            if (id == -9) {
                EXPECT_FALSE(view->Select(id));
            } else {
                EXPECT_TRUE(ItemOf(*view, id).Button->Press());
            }
        }
        EXPECT_EQ(view->SelectedId, c.selected);
        EXPECT_EQ(forwarded, c.forwarded);
        // Going through every item, not just the selected one, also catches an old item that kept
        // its mark.
        for (const auto& [id, item] : view->Items()) {
            EXPECT_EQ(item->IsSelected(), id == c.selected) << id;
            EXPECT_EQ(item->SelectedMarker->ActiveSelf(), id == c.selected) << id;
        }
        // The showcase has to carry the colour of the selected item's picture, for example a red
        // of 0.2 when item 2 is selected.
        const engine::Color shown = ItemOf(*view, c.selected).UnlockedImage->ImageColor;
        EXPECT_EQ(view->ShowcaseImage->ImageColor, shown);
    }
}

TEST(ScrollViewMenuTest, ADuplicateIdIsLeftOutWithTheErrorLineAndTheContentIsFitted) {
    TestApp app;
    app.RegisterAllComponents();
    // Item0 and Item1 take 0 and 1 from their places; Item2 says 1 again.
    app.LoadScene(R"({"objects": [)" + MenuView("", "Hats", {"", "", "1"}) + "]}");
    auto* view = app.World().FindObject("Hats")->GetComponent<CShowcasedScrollview>();
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Error, "Duplicate button Id: 1 , on tab: Hats"));
    EXPECT_EQ(view->Items().size(), 2U);
    // Comparing the objects shows that the first item to claim the id keeps it: Item1 stays and
    // Item2 is the one left out.
    EXPECT_EQ(&ItemOf(*view, 1).Object(), app.World().FindObject("Hats/Content/Item1"));
    // MenuView authors no fitter on the content, so the view itself has added this one.
    auto* fitter = view->Content->GetComponent<engine::UiContentSizeFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->VerticalFit, engine::UiFitMode::PreferredSize);
    app.RunFrames(1);
    // Three items of 100 px. Item2 is missing from Items() but is still a child of the content, so
    // it takes up its height.
    EXPECT_EQ(view->Content->GetComponent<engine::UiRect>()->RectSize().y, 300.0F);
}

class TabbedMenuTest : public ::testing::Test {
protected:
    TabbedMenuTest() {
        app.RegisterAllComponents();
        // The template sits outside the tab bar and is inactive, so it doesn't count as a tab. The
        // order of the views gives the tab numbers: Hats is 0 and Shoes is 1.
        app.LoadScene(R"({"objects": [{"name": "Shop", "components": [{"type": "UiRect"},
            {"type": "CTabbedScrollView", "fields": {"Container": "Shop/Views",
              "TabBar": "Shop/Tabs", "TabButtonTemplate": "Shop/TabButton"}}],
          "children": [
            {"name": "TabButton", "active": false, "components": [{"type": "UiRect",
               "fields": {"Size": [150, 60]}}, {"type": "UiButton"}, {"type": "CRoadButton"}],
             "children": [{"name": "Caption", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
            {"name": "Tabs", "components": [{"type": "UiRect", "fields": {"Size": [600, 60]}}]},
            {"name": "Views", "components": [{"type": "UiRect"}], "children": [)" +
                      MenuView("Shop/Views", "Hats", {"", ""}) + "," +
                      MenuView("Shop/Views", "Shoes", {"", "", ""}) + "]}]}]}");
        shop = app.World().FindObject("Shop")->GetComponent<CTabbedScrollView>();
        // The handlers are connected only after the load, so `tabs` and `items` hold what is
        // reported from then on.
        shop->TabSelected.Connect(*shop, [this](int tab) { tabs.push_back(tab); });
        shop->ItemSelected.Connect(*shop, [this](int tab, int id) { items.emplace_back(tab, id); });
        app.RunFrames(1);
    }
    // Which view is shown and which tab buttons take presses, as "10" / "01".
    std::string Shown() const {
        std::string s;
        for (const auto& view : shop->Views) {
            s += view->Object().ActiveSelf() ? '1' : '0';
        }
        return s;
    }
    // One digit a tab, in tab order. For a correct menu it is the opposite of Shown(), because the
    // tab on show is the one that can't be pressed.
    std::string Pressable() const {
        std::string s;
        for (const auto& tab : shop->TabButtons) {
            s += tab->IsInteractable() ? '1' : '0';
        }
        return s;
    }
    TestApp app;
    CTabbedScrollView* shop = nullptr;
    std::vector<int> tabs;
    std::vector<std::pair<int, int>> items;
};

TEST_F(TabbedMenuTest, OneTabButtonPerViewInACentredRow) {
    ASSERT_EQ(shop->TabButtons.size(), 2U);
    engine::SceneObject* row = app.World().FindObject("Shop/Tabs");
    EXPECT_EQ(row->ChildCount(), 2U);
    // The row is authored with a rectangle only, so the layout group and its settings come from
    // the tabbed view.
    auto* layout = row->GetComponent<engine::UiLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Direction, engine::UiLayoutDirection::Horizontal);
    EXPECT_EQ(layout->Spacing, 10.0F);
    EXPECT_EQ(layout->ChildAlignment, engine::UiChildAlignment::MiddleCenter);
    // The caption is taken from the name of the view's object.
    const auto* caption = row->Find("Tab1/Caption")->GetComponent<engine::UiText>();
    EXPECT_EQ(caption->Text, "Shoes");
    // 150 + 10 + 150 centred in 600: the row starts 145 px in.
    const float left = row->Find("Tab0")->GetComponent<engine::UiRect>()->CanvasRect().min.x;
    EXPECT_FLOAT_EQ(left - row->GetComponent<engine::UiRect>()->CanvasRect().min.x, 145.0F);
}

TEST_F(TabbedMenuTest, OnlyTheSelectedViewShowsAndItsTabTakesNoPress) {
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(Pressable(), "01");
    // The refused press must leave no entry in `tabs`, which is checked at the end.
    EXPECT_FALSE(shop->TabButtons[0]->Button->Press());
    EXPECT_TRUE(shop->TabButtons[1]->Button->Press());
    EXPECT_EQ(Shown(), "01");
    EXPECT_EQ(Pressable(), "10");
    EXPECT_TRUE(ItemOf(*shop->Views[1], 2).Button->Press());
    // Tabs 0 and 1 exist, so 2 is one past the end: it is refused and the selected tab stays.
    EXPECT_FALSE(shop->SelectTab(2));
    EXPECT_EQ(shop->SelectedTab, 1);
    // Enabled again: tab 0.
    shop->SetEnabled(false);
    shop->SetEnabled(true);
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(Pressable(), "01");
    // One entry for the press on tab 1 and one for the return to tab 0 on enabling. The starting
    // tab, the refused press and the unknown tab add none.
    EXPECT_EQ(tabs, (std::vector<int>{1, 0}));
    // The item is reported with its tab: item 2 of tab 1. Changing tabs reports no item.
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST(TabbedMenuSingleViewTest, OneViewMakesNoTabButtonsAndNeedsNoTabBar) {
    TestApp app;
    app.RegisterAllComponents();
    // Neither TabBar nor TabButtonTemplate is set, so the load itself shows that a single view can
    // do without them.
    app.LoadScene(R"({"objects": [{"name": "Shop", "components": [{"type": "UiRect"},
        {"type": "CTabbedScrollView", "fields": {"Container": "Shop/Views"}}],
      "children": [{"name": "Views", "components": [{"type": "UiRect"}], "children": [)" +
                  MenuView("Shop/Views", "Hats", {""}) + "]}]}]}");
    auto* shop = app.World().FindObject("Shop")->GetComponent<CTabbedScrollView>();
    EXPECT_TRUE(shop->TabButtons.empty());
    EXPECT_TRUE(shop->Views[0]->Object().ActiveSelf());
}

}  // namespace
