// The pool helpers of CGameUtil: active state after cloning, placement, disposal, and the same
// operations in a scene without a pool.

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolTestSupport.h"
#include "library/ObjectPoolingSystem.h"

using engine::SceneObject;
using pool_test::PoolFixture;
using pool_test::PoolProbe;

namespace {

class GameUtilTest : public PoolFixture {};

TEST_F(GameUtilTest, ClonesThroughThePoolWithTheAskedActiveState) {
    SceneObject* tmpl = Template("Pompon");
    // Four objects are pooled and three are taken below, which leaves the single idle one checked
    // later.
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 4}});
    const engine::Quat turn = engine::QuatFromEulerDeg({0, 30, 0});

    SceneObject* active = CGameUtil::Clone(tmpl, pool, true);
    SceneObject* inactive = CGameUtil::CloneFromObjectPool(tmpl, pool, false);
    SceneObject* placed = CGameUtil::Clone(tmpl, pool, true, {2, 0, 8}, turn);
    for (SceneObject* obj : {active, inactive, placed}) {
        ASSERT_NE(obj, nullptr);
        // The tag marks an object that came from a pool; clones made without a pool do not carry
        // it.
        EXPECT_NE(obj->GetComponent<CPooledObjectTag>(), nullptr);
    }
    EXPECT_TRUE(active->ActiveInHierarchy());
    EXPECT_FALSE(inactive->ActiveSelf());
    EXPECT_TRUE(placed->ActiveInHierarchy());
    EXPECT_EQ(placed->GetTransform().Position(), engine::Vec3(2, 0, 8));
    EXPECT_EQ(Idle(*pool, tmpl), 1U);
    // A null template yields null and an error in the log, even with a valid pool.
    EXPECT_EQ(CGameUtil::Clone(nullptr, pool, true), nullptr);
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Error, "Null Object"));
}

TEST_F(GameUtilTest, DestroyParksOrReturnsThroughThePool) {
    SceneObject* tmpl = Template("Pompon");
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 2}});
    SceneObject* parked = CGameUtil::Clone(tmpl, pool, true);
    SceneObject* reused = CGameUtil::Clone(tmpl, pool, true);

    // Without the third argument the object is parked: it is switched off and listed in
    // DestroyedObjects, but not handed out again here. Passing true returns it to the pool for
    // reuse.
    CGameUtil::Destroy(parked, pool);
    CGameUtil::Destroy(reused, pool, true);
    EXPECT_FALSE(parked->ActiveSelf());
    EXPECT_FALSE(reused->ActiveSelf());
    ASSERT_EQ(pool->DestroyedObjects.size(), 1U);
    EXPECT_EQ(pool->DestroyedObjects[0].Get(), parked);
    // Both pooled objects had been taken, so the next clone has to be the one that was returned.
    EXPECT_EQ(CGameUtil::Clone(tmpl, pool, true), reused);

    // An explicit false parks the object just as leaving the argument out does, so the list grows
    // from 1 to 2.
    CGameUtil::Destroy(reused, pool, false);
    EXPECT_EQ(pool->DestroyedObjects.size(), 2U);
}

TEST_F(GameUtilTest, WithoutAPoolClonesArePlainAndDisposalDestroys) {
    SceneObject* tmpl = Template("Pompon");
    SceneObject* obj = CGameUtil::Clone(tmpl, nullptr, false);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Name(), "cloned Pompon");
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(obj->GetComponent<PoolProbe>()->Value, 7);
    // A plain clone has no tag, since no pool owns it.
    EXPECT_EQ(obj->GetComponent<CPooledObjectTag>(), nullptr);

    SceneObject* placed = CGameUtil::Clone(tmpl, nullptr, true, {0, 1, 0}, engine::IdentityQuat());
    EXPECT_TRUE(placed->ActiveInHierarchy());
    EXPECT_EQ(placed->GetTransform().Position(), engine::Vec3(0, 1, 0));
    EXPECT_EQ(CGameUtil::Clone(nullptr, nullptr, true), nullptr);

    // The Ref is taken while the object still exists. It turns null once the object is gone,
    // whereas the raw pointer would dangle and could not be checked.
    const engine::Ref<SceneObject> ref(placed);
    CGameUtil::Destroy(placed, nullptr);
    // Without a pool, disposal has two stages: the object is switched off at once and can still be
    // read here, and it is gone after the next frame.
    EXPECT_FALSE(placed->ActiveSelf());
    CGameUtil::Destroy(nullptr, nullptr, true);  // nothing happens
    app.RunFrames(1);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
