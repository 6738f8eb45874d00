#pragma once
// Observers and a fixture for the event hub tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "library/IObserver.h"
#include "library/ObserverArgs.h"
#include "library/SOA.h"

namespace hub_test {

/// Appends its name to a shared journal on every publish, remembers the keys it saw, and runs
/// an optional action (to change subscriptions or raise an error during a delivery).
class NamedObserver : public IObserver {
public:
    NamedObserver(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    std::vector<int> keys;
    std::vector<const CObserverArgs*> records;
    std::function<void(CObserverArgs&)> action;

    void UpdateObserver(CObserverArgs& obj) override {
        journal_.push_back(name_);
        keys.push_back(obj.Key);
        records.push_back(&obj);
        if (action) {
            action(obj);
        }
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

/// A component observer; counts what it receives in a counter that outlives it.
class ObserverComponent : public engine::Component, public IObserver {
    SCENE_COMPONENT(ObserverComponent)
public:
    int* received = nullptr;
    void UpdateObserver(CObserverArgs& /*obj*/) override {
        if (received != nullptr) {
            ++*received;
        }
    }
};

/// The hub is process-wide: every test starts and ends with it empty.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override { CSOA::Reset(); }
    void TearDown() override { CSOA::Reset(); }
    std::vector<std::string> journal;
};

}  // namespace hub_test
