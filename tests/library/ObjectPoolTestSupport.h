#pragma once
// Shared set-up of the pool tests: a template file, a pool built from entries, a probe component.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "library/ObjectPoolingSystem.h"
#include "support/TestApp.h"

namespace pool_test {

/// A setting to see that clones copy their template's components.
class PoolProbe : public engine::Component {
    SCENE_COMPONENT(PoolProbe)
public:
    int Value = 0;
    static void Bind(auto& b) { b.Field("Value", &PoolProbe::Value); }
};

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app.Rt().Registry().Add<CObjectPoolingSystem>();
        app.Rt().Registry().Add<CPooledObjectTag>();
        app.Rt().Registry().Add<PoolProbe>();
    }

    /// The template `templates/<name>.json`: one root carrying a `PoolProbe` of value 7.
    engine::SceneObject* Template(const std::string& name) {
        app.WriteAsset("templates/" + name + ".json",
                       R"({"objects": [{"name": ")" + name +
                           R"(", "position": [1, 2, 3], "components": [
                           {"type": "PoolProbe", "fields": {"Value": 7}}]}]})");
        return app.World().GetTemplate(name);
    }

    /// A pool configured with `entries`, created (and so initialised) at once.
    CObjectPoolingSystem* MakePool(const std::vector<CSourceObjectInfo>& entries,
                                   bool init_on_create = true) {
        engine::SceneObject* holder = app.World().CreateObject("Pool");
        holder->SetActive(false);  // configure before the creation hook runs
        auto* pool = holder->AddComponent<CObjectPoolingSystem>();
        pool->SourceObjectInfo = entries;
        pool->InitOnCreate = init_on_create;
        holder->SetActive(true);
        return pool;
    }

    static std::size_t Idle(const CObjectPoolingSystem& pool, const engine::SceneObject* tmpl) {
        auto it = pool.ObjectsPool.find(tmpl->InstanceId());
        return it == pool.ObjectsPool.end() ? 0 : it->second.size();
    }

    testing_support::TestApp app;
};

}  // namespace pool_test
