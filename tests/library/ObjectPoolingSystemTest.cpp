// The object pool: building from a scene file, hand-out order, refills, fresh clones and their
// messages, taking back, disposal, entries destroyed elsewhere, and the debug-log switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "library/ObjectPoolTestSupport.h"
#include "library/ObjectPoolingSystem.h"

using engine::LogLevel;
using engine::SceneObject;
using pool_test::PoolFixture;
using pool_test::PoolProbe;

namespace {

// The fixture gives each test a fresh app and world, so pools and captured log lines do not carry
// over between tests.
class ObjectPoolTest : public PoolFixture {
protected:
    /// Takes `n` objects and returns them in hand-out order.
    std::vector<SceneObject*> Take(CObjectPoolingSystem& pool, SceneObject* tmpl, int n) {
        std::vector<SceneObject*> out;
        for (int i = 0; i < n; ++i) {
            // The loop does not stop when the list runs dry, so later entries may come from a
            // refill or be fresh clones without a tag.
            out.push_back(pool.GetGameObjectFromPool(tmpl));
        }
        return out;
    }
};

TEST_F(ObjectPoolTest, SceneFileBuildsPoolsOfInactiveTaggedClonesAtTheRoot) {
    // Both template files are written before the scene loads, since the scene's entries refer to
    // them by name.
    SceneObject* pompon = Template("Pompon");
    Template("Coin");
    app.LoadScene(R"({"objects": [{"name": "Pool", "components": [
      {"type": "CObjectPoolingSystem", "fields": {"SourceObjectInfo": [
        {"SourceObject": {"template": "Pompon"}, "PoolCount": 3, "Repool": false,
         "RepoolCount": 4},
        {"SourceObject": {"template": "Coin"}}]}}]}]})");
    CObjectPoolingSystem* pool = CObjectPoolingSystem::Instance.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(&pool->Object(), app.World().FindObject("Pool"));

    // Both maps are keyed by the template's instance id: ObjectSource holds the settings and
    // ObjectsPool the idle clones.
    const SPoolInfo& info = pool->ObjectSource.at(pompon->InstanceId());
    EXPECT_EQ(info.SourceObject.Get(), pompon);
    EXPECT_EQ(info.InitialPoolCount, 3);
    EXPECT_FALSE(info.IsRepool);
    EXPECT_EQ(info.RepoolCount, 4);
    EXPECT_EQ(pool->ObjectSource.size(), 2U);
    EXPECT_EQ(Idle(*pool, app.World().GetTemplate("Coin")), 10U);  // entry defaults

    ASSERT_EQ(Idle(*pool, pompon), 3U);
    for (const auto& ref : pool->ObjectsPool.at(pompon->InstanceId())) {
        SceneObject* clone = ref.Get();
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->Name(), "cloned Pompon");
        EXPECT_FALSE(clone->ActiveSelf());
        EXPECT_EQ(clone->Parent(), nullptr);
        EXPECT_EQ(&clone->GetScene(), &app.World().CurrentScene());
        // The component's own default is 0, so 7 shows that the field was copied from the
        // template.
        EXPECT_EQ(clone->GetComponent<PoolProbe>()->Value, 7);
        ASSERT_NE(clone->GetComponent<CObjectPoolingSystem::CPooledObjectTag>(), nullptr);
        // The tag records which template a clone came from. Clones without one are refused on
        // return.
        EXPECT_EQ(clone->GetComponent<CPooledObjectTag>()->SourceObject.Get(), pompon);
    }
    EXPECT_TRUE(pool->DestroyedObjects.empty());
}

TEST_F(ObjectPoolTest, ThirdRequestOfAPoolOfTwoIsServedFromARefillOfTen) {
    SceneObject* tmpl = Template("Pompon");
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 2}});
    // Copied up front because each hand-out removes its entry from the live list.
    const std::vector<engine::Ref<SceneObject>> start_up(
        pool->ObjectsPool.at(tmpl->InstanceId()).begin(),
        pool->ObjectsPool.at(tmpl->InstanceId()).end());

    // The first two requests empty the list in order. The third triggers a refill of the default
    // ten and takes one of them, which leaves nine.
    const std::vector<SceneObject*> taken = Take(*pool, tmpl, 3);
    EXPECT_EQ(taken[0], start_up[0].Get());
    EXPECT_EQ(taken[1], start_up[1].Get());
    ASSERT_NE(taken[2], nullptr);
    EXPECT_NE(taken[2]->GetComponent<CPooledObjectTag>(), nullptr);  // from the refill
    EXPECT_FALSE(taken[2]->ActiveSelf());                            // handed out inactive
    EXPECT_EQ(Idle(*pool, tmpl), 9U);
    EXPECT_FALSE(app.Logs().Contains("No Cached object"));
}

// One way of asking for an object that the pool cannot supply, with the error expected for it; a
// null message means that nothing may be logged.
struct FallbackCase {
    const char* what;
    bool configured;  // the template has an (empty, non-refilling) pool
    bool placed;      // the positioned hand-out
    const char* message;
};

TEST_F(ObjectPoolTest, RequestsThePoolCannotServeGetAFreshUntaggedClone) {
    // Only the plain request without a pool is silent. The placed request without a pool logs a
    // text with no colon, unlike the empty-pool message.
    const FallbackCase cases[] = {
        {"empty pool", true, false, "No Cached object: Pompon"},
        {"empty pool, placed", true, true, "No Cached object: Pompon"},
        {"no pool", false, false, nullptr},
        {"no pool, placed", false, true, "No Cached objectPompon"},
    };
    SceneObject* tmpl = Template("Pompon");
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared by all the cases, so it is emptied to make the count of one below
        // refer to this case alone.
        app.Logs().Clear();
        CObjectPoolingSystem* pool =
            MakePool(c.configured ? std::vector<CSourceObjectInfo>{{.SourceObject = tmpl,
                                                                    .PoolCount = 2,
                                                                    .Repool = false}}
                                  : std::vector<CSourceObjectInfo>{});
        // Draining both clones with refilling off leaves the next request nothing to take.
        if (c.configured) {
            Take(*pool, tmpl, 2);
        }
        const engine::Vec3 pos(5, 0, -2);
        const engine::Quat turn = engine::QuatFromEulerDeg({0, 90, 0});
        SceneObject* fresh = c.placed ? pool->GetGameObjectFromPool(tmpl, pos, turn)
                                      : pool->GetGameObjectFromPool(tmpl);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->Name(), "cloned Pompon");
        EXPECT_EQ(fresh->GetComponent<CPooledObjectTag>(), nullptr);
        EXPECT_EQ(fresh->GetComponent<PoolProbe>()->Value, 7);
        // An unplaced clone keeps the position from the template file, (1, 2, 3).
        EXPECT_EQ(fresh->GetTransform().Position(), c.placed ? pos : engine::Vec3(1, 2, 3));
        EXPECT_EQ(Idle(*pool, tmpl), 0U);
        if (c.message != nullptr) {
            EXPECT_TRUE(app.Logs().Has(LogLevel::Error, c.message));
            EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
        } else {
            EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
        }
        // Without a tag the clone is refused, so a fallback object never joins the pool later.
        EXPECT_FALSE(pool->ReturnObjectToPool(fresh));
    }
}

TEST_F(ObjectPoolTest, NoneTemplateWritesNullObjectAndGetsNothing) {
    CObjectPoolingSystem* pool = MakePool({});
    EXPECT_EQ(pool->GetGameObjectFromPool(nullptr), nullptr);
    EXPECT_EQ(pool->GetGameObjectFromPool(nullptr, {}, engine::IdentityQuat()), nullptr);
    // Each of the two overloads reports the null template once.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2);
    EXPECT_TRUE(app.Logs().Has(LogLevel::Error, "Null Object"));
}

TEST_F(ObjectPoolTest, PlacedHandOutMovesThePooledObject) {
    SceneObject* tmpl = Template("Pompon");
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 1}});
    const engine::Quat turn = engine::QuatFromEulerDeg({0, 45, 0});
    SceneObject* obj = pool->GetGameObjectFromPool(tmpl, {4, 0, 4}, turn);
    ASSERT_NE(obj->GetComponent<CPooledObjectTag>(), nullptr);
    // Placing works on a clone that is still inactive, so the caller can activate it when it is
    // already in position.
    EXPECT_EQ(obj->GetTransform().Position(), engine::Vec3(4, 0, 4));
    EXPECT_NEAR(obj->GetTransform().EulerAngles().y, 45.0F, 1e-3F);
    EXPECT_FALSE(obj->ActiveSelf());
}

TEST_F(ObjectPoolTest, ReturnedObjectComesBackAfterEveryObjectIdleBeforeIt) {
    SceneObject* tmpl = Template("Pompon");
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 3}});
    SceneObject* first = pool->GetGameObjectFromPool(tmpl);
    // Activated first, so that the check after the return proves the pool switched it off.
    first->SetActive(true);
    pool->ReturnObject(first, true);
    EXPECT_FALSE(first->ActiveSelf());

    // Two clones were still idle and the returned one went behind them, so it comes out third.
    // Taking from the front and returning to the back puts off reuse for as long as possible.
    const std::vector<SceneObject*> next = Take(*pool, tmpl, 3);
    EXPECT_NE(next[0], first);
    EXPECT_NE(next[1], first);
    EXPECT_EQ(next[2], first);
    EXPECT_EQ(Idle(*pool, tmpl), 0U);
}

TEST_F(ObjectPoolTest, AnObjectHandedBackTwiceIsListedOnce) {
    SceneObject* tmpl = Template("Pompon");
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 2}});
    SceneObject* obj = pool->GetGameObjectFromPool(tmpl);
    EXPECT_TRUE(pool->ReturnObjectToPool(obj));
    // True means that the object is in the pool afterwards, not that this call added it. A second
    // entry would let two callers receive the same object.
    EXPECT_TRUE(pool->ReturnObjectToPool(obj));
    EXPECT_EQ(Idle(*pool, tmpl), 2U);
    // An idle start-up clone handed back is not listed again either.
    SceneObject* idle = pool->ObjectsPool.at(tmpl->InstanceId()).front().Get();
    EXPECT_TRUE(pool->ReturnObjectToPool(idle));
    EXPECT_EQ(Idle(*pool, tmpl), 2U);
}

TEST_F(ObjectPoolTest, ObjectsThePoolCannotTakeBackStayInactiveOutsideEveryList) {
    SceneObject* tmpl = Template("Pompon");
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 1}});
    CObjectPoolingSystem* other = MakePool({});

    SceneObject* plain = app.World().CreateObject("Plain");
    // ReturnObject switches the object off even when no list can take it.
    pool->ReturnObject(plain, true);
    EXPECT_FALSE(plain->ActiveSelf());
    EXPECT_FALSE(pool->ReturnObjectToPool(plain));

    // Tagged, but the other pool has no list for its template.
    SceneObject* pooled = pool->GetGameObjectFromPool(tmpl);
    pooled->SetActive(true);
    // ReturnObjectToPool leaves a refused object as it was, still active. ReturnObject, called
    // next on the same object, deactivates it all the same. Code that relies on a rejected object
    // disappearing needs the second one.
    EXPECT_FALSE(other->ReturnObjectToPool(pooled));
    EXPECT_TRUE(pooled->ActiveSelf());
    other->ReturnObject(pooled, true);
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_TRUE(other->ObjectsPool.empty());
    // The clone did not slip back into its original pool either: that list still lacks the one it
    // gave out.
    EXPECT_EQ(Idle(*pool, tmpl), 0U);

    pool->ReturnObject(nullptr, true);  // nothing happens
    EXPECT_FALSE(pool->ReturnObjectToPool(nullptr));
}

TEST_F(ObjectPoolTest, DisposedObjectsAreParkedNeverHandedOutAndDestroyedOnRequest) {
    SceneObject* tmpl = Template("Pompon");
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 3}});
    SceneObject* used = pool->GetGameObjectFromPool(tmpl);
    used->SetActive(true);
    // With false the object is parked in DestroyedObjects instead of going back on its list.
    pool->ReturnObject(used, false);
    EXPECT_FALSE(used->ActiveSelf());
    // Parking an idle object takes it off its list.
    SceneObject* idle = pool->ObjectsPool.at(tmpl->InstanceId()).back().Get();
    pool->ReturnObject(idle, false);
    ASSERT_EQ(pool->DestroyedObjects.size(), 2U);
    EXPECT_EQ(pool->DestroyedObjects[0].Get(), used);
    EXPECT_EQ(pool->DestroyedObjects[1].Get(), idle);
    // Of three clones, one was handed out and one was parked from the idle list, leaving one. The
    // twelve requests below therefore use that one and then need two refills of ten.
    ASSERT_EQ(Idle(*pool, tmpl), 1U);

    // Whatever is handed out from now on (refills included) is neither parked object.
    for (SceneObject* obj : Take(*pool, tmpl, 12)) {
        EXPECT_NE(obj, used);
        EXPECT_NE(obj, idle);
    }

    // Refs are taken because they read as null once their object is gone, whereas the raw pointers
    // would dangle after the frame.
    const engine::Ref<SceneObject> used_ref(used);
    const engine::Ref<SceneObject> idle_ref(idle);
    pool->DestroyAllReturnedObjects();
    // The parking list empties at once, although the objects themselves live until the frame ends.
    EXPECT_TRUE(pool->DestroyedObjects.empty());
    EXPECT_NE(used_ref.Get(), nullptr);  // destruction waits for the end of the frame
    app.RunFrames(1);
    EXPECT_EQ(used_ref.Get(), nullptr);
    EXPECT_EQ(idle_ref.Get(), nullptr);
}

TEST_F(ObjectPoolTest, IdleObjectsDestroyedElsewhereAreSkipped) {
    SceneObject* tmpl = Template("Pompon");
    CObjectPoolingSystem* pool =
        MakePool({{.SourceObject = tmpl, .PoolCount = 3, .RepoolCount = 2}});
    // Held by reference, so the later checks see the list as the pool changes it.
    const auto& list = pool->ObjectsPool.at(tmpl->InstanceId());
    // Fetched before anything is destroyed, since it is the only clone expected to survive.
    SceneObject* c = list[2].Get();
    list[0].Get()->Destroy();
    app.RunFrames(1);          // the first is gone
    list[1].Get()->Destroy();  // the second is being destroyed this frame
    EXPECT_EQ(pool->GetGameObjectFromPool(tmpl), c);
    // The two dead entries were dropped on the way to the living third. Finding that one was
    // enough, so no refill took place.
    EXPECT_TRUE(list.empty());

    // Every idle object dead: the request refills instead of failing.
    ASSERT_TRUE(pool->Repool(tmpl, 2));
    for (const auto& ref : list) {
        ref.Get()->Destroy();
    }
    app.RunFrames(1);
    SceneObject* next = pool->GetGameObjectFromPool(tmpl);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetComponent<CPooledObjectTag>(), nullptr);
    // The refill made the two clones set by RepoolCount, and one of them was handed out.
    EXPECT_EQ(Idle(*pool, tmpl), 1U);
    EXPECT_FALSE(app.Logs().Contains("No Cached object"));
}

TEST_F(ObjectPoolTest, CreatePoolRepoolAndRefillPool) {
    SceneObject* tmpl = Template("Pompon");
    SceneObject* coin = Template("Coin");
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 3}});

    // An existing list is left alone: the count stays at 3 rather than growing to 8.
    EXPECT_FALSE(pool->CreatePool(tmpl, 5));
    EXPECT_EQ(Idle(*pool, tmpl), 3U);
    EXPECT_FALSE(pool->CreatePool(nullptr, 5));
    // A pool without configuration: counted out once, never refilled.
    EXPECT_TRUE(pool->CreatePool(coin, 1, true, 10));
    EXPECT_EQ(Idle(*pool, coin), 1U);
    // Repool needs settings in ObjectSource, and CreatePool adds none for this template.
    EXPECT_FALSE(pool->Repool(coin, 2));
    // Takes the only clone, so the next request falls back to a fresh one without a tag.
    pool->GetGameObjectFromPool(coin);
    EXPECT_EQ(pool->GetGameObjectFromPool(coin)->GetComponent<CPooledObjectTag>(), nullptr);
    EXPECT_TRUE(app.Logs().Has(LogLevel::Error, "No Cached object: Coin"));
    EXPECT_FALSE(pool->Repool(nullptr, 2));

    // Repool adds to the list whatever the configured count is: 3 + 4 = 7.
    EXPECT_TRUE(pool->Repool(tmpl, 4));
    EXPECT_EQ(Idle(*pool, tmpl), 7U);
    // Leaves one idle clone, which is then destroyed, so the list holds a single dead entry and no
    // living object.
    Take(*pool, tmpl, 6);
    pool->ObjectsPool.at(tmpl->InstanceId()).front().Get()->Destroy();
    app.RunFrames(1);
    // RefillPool tops up to the configured 3, counting only living clones. Counting the dead entry
    // would have made just two.
    pool->RefillPool();  // the dead entry does not count
    EXPECT_EQ(Idle(*pool, tmpl), 3U);
    for (const auto& ref : pool->ObjectsPool.at(tmpl->InstanceId())) {
        EXPECT_NE(ref.Get(), nullptr);
    }
    // Topping up is safe to repeat: at the configured count it adds nothing.
    pool->RefillPool();  // full already
    EXPECT_EQ(Idle(*pool, tmpl), 3U);
    EXPECT_EQ(Idle(*pool, coin), 0U);  // not configured, not topped up
}

TEST_F(ObjectPoolTest, CountsAboveTheLimitAreReportedAndMadeAtTheLimit) {
    const int limit = CObjectPoolingSystem::kMaxCount;
    SceneObject* tmpl = Template("Pompon");
    // The largest count allowed fills, in time linear in the count; a larger one is cut to it.
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 200000}});
    EXPECT_EQ(Idle(*pool, tmpl), static_cast<std::size_t>(limit));
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(
        app.Logs().Contains("Object pool 'Pool': 200000 clones of 'Pompon' asked for, "
                            "more than the limit of " +
                            std::to_string(limit)));
    // The limit applies to each request, not to the length of the list, so a second oversized
    // request adds another full batch. The call still returns true, and the log is the only sign
    // that the count was cut.
    EXPECT_TRUE(pool->Repool(tmpl, 2000000000));
    EXPECT_EQ(Idle(*pool, tmpl), 2U * static_cast<std::size_t>(limit));
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2);
    // The scene holding them goes in one piece.
    app.LoadScene(R"({"objects": [{"name": "Next"}]})");
    // The pool's holder and its clones were roots of the old scene; only the new scene's single
    // root is left.
    EXPECT_EQ(app.World().CurrentScene().Roots().size(), 1U);
}

TEST_F(ObjectPoolTest, DuplicateAndEmptyEntriesGetOnePoolAndAReport) {
    SceneObject* tmpl = Template("Pompon");
    // The first entry for a template wins, so the pool has 2 clones, not 5 or 7. The null entry is
    // skipped without a message, which is why just one error is expected.
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = nullptr, .PoolCount = 4},
                                           {.SourceObject = tmpl, .PoolCount = 2},
                                           {.SourceObject = tmpl, .PoolCount = 5}});
    EXPECT_EQ(pool->ObjectSource.size(), 1U);
    EXPECT_EQ(pool->ObjectSource.at(tmpl->InstanceId()).InitialPoolCount, 2);
    EXPECT_EQ(Idle(*pool, tmpl), 2U);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Has(LogLevel::Error,
                               "Multiple Object Pool Entry, Only one entry is enough Pompon"));
}

TEST_F(ObjectPoolTest, ASceneObjectServesAsTemplate) {
    SceneObject* tmpl = app.World().CreateObject("Effect");
    tmpl->AddComponent<PoolProbe>()->Value = 3;
    // The source is an ordinary object of the world, not one loaded from a template file. It has
    // an instance id like any other, so the pool can key its list by it.
    tmpl->SetActive(false);
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = tmpl, .PoolCount = 1}});
    SceneObject* obj = pool->GetGameObjectFromPool(tmpl);
    EXPECT_EQ(obj->Name(), "cloned Effect");
    EXPECT_EQ(obj->GetComponent<PoolProbe>()->Value, 3);
    // The return succeeds because the clone was tagged with the scene object as its source.
    EXPECT_TRUE(pool->ReturnObjectToPool(obj));
}

TEST_F(ObjectPoolTest, CreationSwitchesDebugLogWritingOffButMessagesAreStillCaptured) {
    EXPECT_TRUE(engine::Log::IsWriting());  // every runtime starts with writing on
    // With InitOnCreate off no clones are made, yet creation still sets Instance and turns log
    // writing off.
    CObjectPoolingSystem* pool = MakePool({{.SourceObject = Template("Pompon")}}, false);
    EXPECT_FALSE(engine::Log::IsWriting());
    EXPECT_EQ(CObjectPoolingSystem::Instance.Get(), pool);
    EXPECT_TRUE(pool->ObjectsPool.empty());  // InitOnCreate off
    engine::Log::Message("after the pool");
    // Capture does not depend on writing, which is what lets the other tests check messages after
    // creating a pool.
    EXPECT_TRUE(app.Logs().Has(LogLevel::Message, "after the pool"));

    pool->Object().Destroy();
    app.RunFrames(1);
    // Instance reads as null once its object is gone, so callers must check it before use.
    EXPECT_EQ(CObjectPoolingSystem::Instance.Get(), nullptr);
    EXPECT_FALSE(engine::Log::IsWriting());  // for the rest of the run
}

}  // namespace
