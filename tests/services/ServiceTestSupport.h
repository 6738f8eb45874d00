#pragma once
// Shared pieces of the service tests: the hub's subjects, an observer of remote-config
// publishes and a level context of the test's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "library/GameSubjects.h"
#include "library/IObserver.h"
#include "library/ObserverArgs.h"
#include "library/SOA.h"
#include "library/Subject.h"
#include "services/IAnalyticsLevelContext.h"
#include "services/RemoteConfigObserverArgs.h"
#include "services/RemoteConfigParamBase.h"

namespace service_test {

/// The frame in which something happened (0 without a runtime).
inline std::int64_t CurrentFrame() {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt != nullptr ? rt->GetClock().FrameCount() : 0;
}

/// A level context with fixed answers, as another game's framework would install. It is the
/// installed one while it lives; the one installed before comes back afterwards.
class FixedLevelContext : public IAnalyticsLevelContext {
public:
    std::optional<int> level;
    std::optional<int> real_level;
    std::optional<int> stage;
    int score = 0;
    float time_since_level_load_sec = 0.0F;
    std::optional<std::string> special_level_name;

    FixedLevelContext() : previous_(Installed()) { Install(this); }
    ~FixedLevelContext() override { Install(previous_); }
    FixedLevelContext(const FixedLevelContext&) = delete;
    FixedLevelContext& operator=(const FixedLevelContext&) = delete;

    std::optional<int> GetLevel() const override { return level; }
    std::optional<int> GetRealLevel() const override { return real_level; }
    std::optional<int> GetStage() const override { return stage; }
    int GetScore() const override { return score; }
    float GetTimeSinceLevelLoadSec() const override { return time_since_level_load_sec; }
    std::optional<std::string> GetSpecialLevelName() const override { return special_level_name; }

private:
    const IAnalyticsLevelContext* previous_;
};

/// Records every remote-config publish: its frame, its name and the parameters it carried.
class RemoteConfigObserver : public IObserver {
public:
    struct Received {
        std::int64_t frame = 0;
        std::string experiment_name;
        const CRemoteConfigParamBase* param = nullptr;  // the published set (may dangle later)
        CRemoteConfigParamBase values;                  // its values at the delivery
    };
    std::vector<Received> received;

    void UpdateObserver(CObserverArgs& obj) override {
        auto* args = dynamic_cast<CRemoteConfigObserverArgs*>(&obj);
        ASSERT_NE(args, nullptr) << "record of the wrong type for key " << obj.Key;
        ASSERT_NE(args->RemoteConfigParamBase, nullptr);
        received.push_back({CurrentFrame(), args->ExperimentName, args->RemoteConfigParamBase,
                            *args->RemoteConfigParamBase});
    }
};

/// The hub with the two subjects the services use; empty again after each test.
class ServiceHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSOA::Reset();
        CSOA::AddSubject(CGameSubjects::RemoteConfigDataLoaded, std::make_shared<CSubject>());
        CSOA::AddSubject(CGameSubjects::ResetAllNonvolatileData, std::make_shared<CSubject>());
    }
    void TearDown() override { CSOA::Reset(); }
};

}  // namespace service_test
