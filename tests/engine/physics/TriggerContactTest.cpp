// Trigger contacts: once when an overlap begins, both objects' components, which pairs report,
// disabled and inactive colliders, turned boxes, and handlers that change the scene.

#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestApp.h"

using engine::BoxCollider;
using engine::SceneObject;
using engine::Vec3;
using physics_test::BoxDesc;
using physics_test::ContactLog;
using physics_test::Heard;
using physics_test::MakeBody;
using physics_test::MakeBox;
using testing_support::TestApp;
using Strings = std::vector<std::string>;

namespace {

class TriggerContactTest : public ::testing::Test {
protected:
    void SetUp() override { Heard().clear(); }
    engine::World& W() { return app.World(); }
    /// A static trigger zone of size 2 at the origin, with a log.
    SceneObject* MakeZone(const BoxDesc& desc = {.size = {2, 2, 2}, .trigger = true}) {
        SceneObject* zone = MakeBox(W(), "Zone", desc);
        zone->AddComponent<ContactLog>();
        return zone;
    }
    /// A kinematic box with a log, moved by hand.
    SceneObject* MakeMover(const std::string& name, Vec3 at) {
        SceneObject* o = &MakeBody(W(), name, {.position = at}, /*kinematic=*/true)->Object();
        o->AddComponent<ContactLog>();
        return o;
    }
    static void MoveTo(SceneObject* o, Vec3 at) { o->GetTransform().SetPosition(at); }
    TestApp app;  // one physics step per frame
};

TEST_F(TriggerContactTest, FiresOnceWhenOverlapBeginsAndAgainAfterSeparation) {
    SceneObject* zone = MakeZone();
    zone->AddComponent<ContactLog>()->Label = "second";
    SceneObject* box = MakeMover("Box", {-5, 0, 0});
    app.RunFrames(3);
    EXPECT_TRUE(Heard().empty());

    MoveTo(box, {0.5F, 0, 0});
    app.RunFrames(1);  // heard in the step the overlap began
    const Strings once = {"Zone.log:Box/BoxCollider", "Zone.second:Box/BoxCollider",
                          "Box.log:Zone/BoxCollider"};
    EXPECT_EQ(Heard(), once);
    MoveTo(box, {-0.5F, 0.2F, 0});  // still overlapping
    app.RunFrames(5);
    EXPECT_EQ(Heard(), once);

    MoveTo(box, {5, 0, 0});
    app.RunFrames(2);
    MoveTo(box, {0, 0, 0});
    app.RunFrames(2);
    EXPECT_EQ(Heard().size(), 6U);
    // Touching faces are not an overlap.
    MoveTo(box, {5, 0, 0});
    app.RunFrames(1);
    MoveTo(box, {1.5F, 0, 0});
    app.RunFrames(2);
    EXPECT_EQ(Heard().size(), 6U);
}

TEST_F(TriggerContactTest, ReportsOnlyPairsWithATriggerAndABody) {
    struct Side {
        bool trigger;
        bool body;
        bool kinematic = true;
    };
    struct Case {
        const char* what;
        Side a;
        Side b;
        bool reports;
    };
    const Case cases[] = {
        {"trigger zone, kinematic box", {true, false}, {false, true}, true},
        {"trigger zone, falling box", {true, false}, {false, true, false}, true},
        {"trigger on a body, static box", {true, true}, {false, false}, true},
        {"two triggers, one on a body", {true, false}, {true, true}, true},
        {"trigger zone, static box", {true, false}, {false, false}, false},
        {"two static triggers", {true, false}, {true, false}, false},
        {"two solid bodies", {false, true}, {false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heard().clear();
        SceneObject* made[2] = {};
        const Side sides[2] = {c.a, c.b};
        for (int i = 0; i < 2; ++i) {
            const BoxDesc desc{.position = {0.3F * i, 0, 0}, .trigger = sides[i].trigger};
            made[i] = sides[i].body
                          ? &MakeBody(W(), i == 0 ? "A" : "B", desc, sides[i].kinematic)->Object()
                          : MakeBox(W(), i == 0 ? "A" : "B", desc);
            made[i]->AddComponent<ContactLog>();
        }
        app.RunFrames(1);
        EXPECT_EQ(Heard().size(), c.reports ? 2U : 0U);
        made[0]->Destroy();
        made[1]->Destroy();
        app.RunFrames(1);
    }

    // Two colliders of one object never report each other.
    Heard().clear();
    SceneObject* both = &MakeBody(W(), "Both", {.trigger = true})->Object();
    both->AddComponent<BoxCollider>();
    both->AddComponent<ContactLog>();
    app.RunFrames(2);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(TriggerContactTest, DisabledOrInactiveCollidersTakeNoPartAndReportAgainWhenBack) {
    MakeZone();
    SceneObject* box = MakeMover("Box", {0, 0, 0});
    auto* collider = box->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    app.RunFrames(3);
    EXPECT_TRUE(Heard().empty());

    collider->SetEnabled(true);
    app.RunFrames(2);
    EXPECT_EQ(Heard().size(), 2U);
    // Switched off and on while overlapping: the pair was forgotten, so it begins again.
    collider->SetEnabled(false);
    app.RunFrames(1);
    collider->SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(Heard().size(), 4U);
    box->SetActive(false);
    app.RunFrames(2);
    EXPECT_EQ(Heard().size(), 4U);
    box->SetActive(true);
    app.RunFrames(1);
    EXPECT_EQ(Heard().size(), 6U);
    // A disabled component hears nothing, its enabled neighbours do.
    box->GetComponent<ContactLog>()->SetEnabled(false);
    MoveTo(box, {5, 0, 0});
    app.RunFrames(1);
    MoveTo(box, {0, 0, 0});
    app.RunFrames(1);
    EXPECT_EQ(Heard().size(), 7U);
    EXPECT_EQ(Heard().back(), "Zone.log:Box/BoxCollider");
}

TEST_F(TriggerContactTest, TurnedAndScaledTriggerUsesItsOwnFootprint) {
    // Size 2 scaled to 6 x 6, turned 45 degrees: axis-aligned bounds reach 4.24 from the centre.
    MakeZone({.size = {2, 2, 2}, .trigger = true, .yaw_deg = 45, .scale = {3, 1, 3}});
    SceneObject* box = MakeMover("Box", {3.4F, 0, 3.4F});
    app.RunFrames(2);
    EXPECT_TRUE(Heard().empty());
    MoveTo(box, {2.5F, 0, 2.5F});
    app.RunFrames(1);
    EXPECT_EQ(Heard().size(), 2U);
}

TEST_F(TriggerContactTest, HandlersMayDestroyDeactivateAndAddDuringDelivery) {
    SceneObject* zone = MakeZone();
    int added = 0;
    zone->GetComponent<ContactLog>()->on_contact = [&](ContactLog& self, engine::Component& other) {
        if (other.Object().Name() == "Doomed") {
            other.Object().Destroy();
        } else if (other.Object().Name() == "Adder") {
            // A new trigger right where the adder is: its contact begins in the next step.
            MakeBox(self.GetWorld(), "Added", {.position = {0, 0, 0}, .trigger = true})
                ->AddComponent<ContactLog>();
            ++added;
        } else if (other.Object().Name() == "Closer") {
            self.Object().SetActive(false);
        }
    };
    MakeMover("Doomed", {0, 0, 0});
    MakeMover("Adder", {0, 0, 0});
    MakeMover("Closer", {0, 0, 0});
    MakeMover("Late", {0, 0, 0});
    app.RunFrames(1);
    // The doomed box's own log is skipped; the zone went inactive before the late box's turn.
    EXPECT_EQ(Heard(), (Strings{"Zone.log:Doomed/BoxCollider", "Zone.log:Adder/BoxCollider",
                                "Adder.log:Zone/BoxCollider", "Zone.log:Closer/BoxCollider",
                                "Closer.log:Zone/BoxCollider"}));
    EXPECT_EQ(W().FindObject("Doomed"), nullptr);
    EXPECT_EQ(added, 1);

    Heard().clear();
    app.RunFrames(1);
    // The added trigger meets the three boxes still standing there; each pair is delivered to
    // the earlier registered collider's object first.
    EXPECT_EQ(Heard(), (Strings{"Adder.log:Added/BoxCollider", "Added.log:Adder/BoxCollider",
                                "Closer.log:Added/BoxCollider", "Added.log:Closer/BoxCollider",
                                "Late.log:Added/BoxCollider", "Added.log:Late/BoxCollider"}));
    EXPECT_EQ(app.Rt().Physics().ColliderCount(), 4U);  // Adder, Closer, Late, Added
}

}  // namespace
