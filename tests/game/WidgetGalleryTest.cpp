// The widget gallery in assets/: it holds one of every menu widget, each made and working
// after its first frames (a widget left out or broken there is not seen by anyone).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneObject.h"
#include "game/GameComponents.h"
#include "interface/TabbedScrollView.h"
#include "support/TestApp.h"

namespace {

// Loads the gallery scene from the assets folder, lets it run for a few frames and gathers the
// type names of the components in its object tree. The walk goes from an object down through its
// children and adds to one shared set, so a call for each root covers the scene. The test then
// looks up each listed widget in that set and checks the state of the tabbed view. The components
// are registered and the scene list is set before the scene is loaded.
void CollectTypes(const engine::SceneObject& o, std::set<std::string>& out) {
    for (const auto& c : o.Components()) {
        out.emplace(c->TypeName());
    }
    for (const engine::SceneObject* child : o.Children()) {
        CollectTypes(*child, out);
    }
}

TEST(WidgetGalleryTest, HoldsEveryWidgetAndItsTabsAreMade) {
    testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
    game::RegisterAllComponents(app.Rt().Registry());
    // As `--scene` starts it: the scene list, then the gallery first (no start-up scene, whose
    // scene manager would load the first level).
    std::string error;
    std::optional<engine::SceneList> list = engine::SceneList::Read(
        std::filesystem::path(ENGINE_DEFAULT_ASSETS_DIR) / "scenes.json", error);
    ASSERT_TRUE(list.has_value()) << error;
    // The index is looked up while the list is still held here, because the world takes the list
    // over below. A negative index means that the list has no scene of that name.
    const int gallery = list->IndexOf("WidgetGallery");
    ASSERT_GE(gallery, 0);
    app.World().SetSceneList(std::move(*list));
    const engine::LoadResult r = app.World().LoadSceneNow(gallery);
    ASSERT_TRUE(r.ok) << r.error;
    // The tab buttons counted at the end are looked at after these frames, not straight after
    // loading.
    app.RunFrames(5);
    std::set<std::string> types;
    for (const engine::SceneObject* root : app.World().CurrentScene().Roots()) {
        CollectTypes(*root, types);
    }
    // This list is kept by hand: a new widget is not checked until its name is added here and the
    // widget is placed in the scene. The names must match what TypeName returns.
    const std::vector<std::string> widgets = {"CSlideInButton",
                                              "CStagedProgressUI",
                                              "CStagedUIItem",
                                              "CStarRatingUI",
                                              "CRoadButton",
                                              "CMenuItemButton",
                                              "CShowcasedScrollview",
                                              "CTabbedScrollView",
                                              "CHealthBarUI",
                                              "CHealthUI",
                                              "CHealthVersusPanelController",
                                              "CTextFitter",
                                              "CSquareAspectFit",
                                              "CUIScaler",
                                              "CUIParticleScaler",
                                              "CVerticalLayoutManager",
                                              "CGridLayoutContentFit",
                                              "CManuelUIGrid",
                                              "CObjectButtonAttacher",
                                              "CObjectGUI",
                                              "CButtonAddListenerInstance",
                                              "CEnableDisableTogether",
                                              "CTextValueChanger"};
    for (const std::string& widget : widgets) {
        // A set holds a name once, so the count is 0 or 1 and tells whether the widget is present,
        // not how often.
        EXPECT_EQ(types.count(widget), 1U) << widget;
    }
    // The scene must keep an object Shop under Canvas with this component on it, since it is
    // looked up by that path.
    const auto* shop = app.World().FindObject("Canvas/Shop")->GetComponent<CTabbedScrollView>();
    // Being present does not show that the view works, so its result is checked as well: two tab
    // buttons, with the first one, index 0, selected.
    EXPECT_EQ(shop->TabButtons.size(), 2U);
    EXPECT_EQ(shop->SelectedTab, 0);
}

}  // namespace
