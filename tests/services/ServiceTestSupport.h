#pragma once
// Shared pieces of the service tests: the hub's subjects and an observer of remote-config
// publishes.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "library/GameSubjects.h"
#include "library/IObserver.h"
#include "library/ObserverArgs.h"
#include "library/SOA.h"
#include "library/Subject.h"
#include "services/RemoteConfigObserverArgs.h"
#include "services/RemoteConfigParamBase.h"

namespace service_test {

/// The frame in which something happened (0 without a runtime).
inline std::int64_t CurrentFrame() {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt != nullptr ? rt->GetClock().FrameCount() : 0;
}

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
