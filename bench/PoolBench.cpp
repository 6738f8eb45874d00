// The object pool's hand-out and return, and lookups in the tagged cache.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"
#include "library/TaggedObjectCacher.h"

namespace {

// Times taking objects from a pool and giving them back, the same work done by plain cloning, and
// lookups in a cache of tagged objects. A benchmark makes its own BenchRuntime, skips with an
// error when the temporary folder could not be made, and then builds a pool with MakePool or a
// CachedLevel. That setup is left out of the timing except in BM_PoolFillAndUnload, where building
// and tearing down are the thing measured.
class Payload : public engine::Component {
public:
    int Value = 1;
    static void Bind(auto& b) { b.Field("Value", &Payload::Value); }
};

/// A runtime over a temporary data folder, removed afterwards.
class BenchRuntime {
public:
    BenchRuntime() {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string. If it fails, `dir_` stays empty and `runtime_` stays null.
        std::string dir = (std::filesystem::temp_directory_path() / "pompon-bench-XXXXXX").string();
        if (mkdtemp(dir.data()) != nullptr) {
            dir_ = dir;
            runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeSettings{.data_dir = dir_});
        }
    }
    ~BenchRuntime() {
        // Members are destroyed after this body has run, so without the explicit reset the runtime
        // would still be alive while its data folder is deleted.
        runtime_.reset();
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }
    // A copy would have a destructor that removes the same folder a second time.
    BenchRuntime(const BenchRuntime&) = delete;
    BenchRuntime& operator=(const BenchRuntime&) = delete;

    bool Ok() const { return runtime_ != nullptr; }
    // Dereferences `runtime_` without a check, so it may be called only after Ok() has returned
    // true.
    engine::World& World() { return runtime_->GetWorld(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

/// A pool of `count` clones of a small inactive template.
CObjectPoolingSystem* MakePool(engine::World& world, engine::SceneObject*& tmpl, int count) {
    // Handed back through the reference parameter, because callers need the template itself to ask
    // the pool for its clones.
    tmpl = world.CreateObject("Pompon");
    tmpl->AddComponent<Payload>();
    world.CreateObject("Child", tmpl);
    tmpl->SetActive(false);
    engine::SceneObject* holder = world.CreateObject("Pool");
    // The holder stays inactive until the source list is filled in, so the pool is activated with
    // its list already in place.
    holder->SetActive(false);
    auto* pool = holder->AddComponent<CObjectPoolingSystem>();
    pool->SourceObjectInfo = {{.SourceObject = tmpl, .PoolCount = count}};
    holder->SetActive(true);
    return pool;
}

// The bookkeeping alone: an inactive object out of the front and back to the end.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    BenchRuntime rt;
    if (!rt.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::SceneObject* tmpl = nullptr;
    CObjectPoolingSystem* pool = MakePool(rt.World(), tmpl, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // One object is out at a time, so even the pool of 10 is not drained however many
        // iterations run.
        engine::SceneObject* obj = pool->GetGameObjectFromPool(tmpl);
        benchmark::DoNotOptimize(obj);
        pool->ReturnObject(obj, true);
    }
}
// Two pool sizes, so the times show whether the cost of a request depends on how many objects
// wait.
BENCHMARK(BM_PoolTakeAndReturn)->Arg(10)->Arg(1000);

// As the game does it: placed and activated, later deactivated and handed back.
void BM_PoolCloneActiveAndReturn(benchmark::State& state) {
    BenchRuntime rt;
    if (!rt.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::SceneObject* tmpl = nullptr;
    CObjectPoolingSystem* pool = MakePool(rt.World(), tmpl, 10);
    const engine::Vec3 pos(1.0F, 0.0F, 2.0F);
    for (auto _ : state) {
        engine::SceneObject* obj = CGameUtil::Clone(tmpl, pool, true, pos, engine::IdentityQuat());
        benchmark::DoNotOptimize(obj);
        CGameUtil::Destroy(obj, pool, true);
    }
}
BENCHMARK(BM_PoolCloneActiveAndReturn);

// For comparison: what the pool saves, a clone made and destroyed per request.
void BM_PlainCloneAndDestroy(benchmark::State& state) {
    BenchRuntime rt;
    if (!rt.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::SceneObject* tmpl = nullptr;
    // Called for the template alone: the pool is asked for no clones and its pointer is dropped.
    MakePool(rt.World(), tmpl, 0);
    for (auto _ : state) {
        engine::SceneObject* obj = rt.World().Clone(*tmpl);
        obj->SetActive(true);
        obj->Destroy();
        // Ending the frame in the loop counts its cost together with the destroy.
        rt.World().EndFrame();
    }
}
BENCHMARK(BM_PlainCloneAndDestroy);

/// A level with `per_tag` objects under each of 5 tags, cached as objects and as components.
struct CachedLevel {
    static constexpr const char* kTags[] = {"PlayerGroup", "AIGroup", "AINeutral", "WayPoint",
                                            "Pompon"};
    CTaggedObjectCacher objects;
    CTaggedObjectCacher components;

    // Objects of the five tags are interleaved under one parent: PlayerGroup0, AIGroup0 and so on,
    // then PlayerGroup1. With `per_tag` at 50 the level has 250 children, 50 to a tag.
    CachedLevel(engine::World& world, int per_tag) {
        engine::SceneObject* level = world.CreateObject("Level");
        for (int i = 0; i < per_tag; ++i) {
            for (const char* tag : kTags) {
                engine::SceneObject* o = world.CreateObject(tag + std::to_string(i), level);
                o->SetTag(tag);
                o->AddComponent<Payload>();
            }
        }
        // Runs once the level is complete, so both caches are filled from the full set of
        // children.
        for (const char* tag : kTags) {
            objects.CacheChildGameObjectsForGivenTag(*level, tag);
            components.CacheChildComponentsForGivenTag<Payload>(*level, tag);
        }
    }
};

void BM_CacheGetAtComponent(benchmark::State& state) {
    BenchRuntime rt;
    if (!rt.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    CachedLevel level(rt.World(), 50);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.components.GetAt<Payload>("AINeutral", i));
        // Cycles through 0 to 49. The 50 has to match the count given to CachedLevel, or the index
        // would run past the cached entries or miss some.
        i = (i + 1) % 50;
    }
}
BENCHMARK(BM_CacheGetAtComponent);

void BM_CacheComponentOfObjectAt(benchmark::State& state) {
    BenchRuntime rt;
    if (!rt.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    CachedLevel level(rt.World(), 50);
    int i = 0;
    for (auto _ : state) {
        // Starts from the cached object and asks for its Payload, where the benchmark above reads
        // a cache of components directly.
        benchmark::DoNotOptimize(
            level.objects.GetComponentOfGameObjectAtForGivenTag<Payload>("WayPoint", i));
        i = (i + 1) % 50;
    }
}
BENCHMARK(BM_CacheComponentOfObjectAt);

void BM_CacheGetAllComponents(benchmark::State& state) {
    BenchRuntime rt;
    if (!rt.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    CachedLevel level(rt.World(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.components.GetAll<Payload>("AINeutral"));
    }
}
BENCHMARK(BM_CacheGetAllComponents)->Arg(50)->Arg(500);

}  // namespace

namespace {

// Building a pool: the clones of a start-up count, made at the scene's root, and the unload of
// the scene that holds them. Linear in the count.
void BM_PoolFillAndUnload(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the loop so that its destructor, and with it the unload, falls within the
        // iteration. Creating and removing the temporary folder is therefore timed too.
        BenchRuntime rt;
        if (!rt.Ok()) {
            state.SkipWithError("no temporary folder");
            return;
        }
        engine::SceneObject* tmpl = nullptr;
        benchmark::DoNotOptimize(MakePool(rt.World(), tmpl, static_cast<int>(state.range(0))));
    }
    // Gives Complexity() the N against which it fits the measured times.
    state.SetComplexityN(state.range(0));
}
// The range takes both limits and the powers of 4 between them: 1000, 1024, 4096 and 16000.
BENCHMARK(BM_PoolFillAndUnload)
    ->RangeMultiplier(4)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
