// Publishing through the event hub to a subject with 10 observers.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "library/IObserver.h"
#include "library/ObserverArgs.h"
#include "library/SOA.h"
#include "library/Subject.h"

namespace {

// Adds up what it receives, so each delivery leaves a result that can be read after the loop.
class SumObserver : public IObserver {
public:
    long long sum = 0;
    void UpdateObserver(CObserverArgs& obj) override { sum += obj.IntVal + obj.Key; }
};

constexpr int kObservers = 10;
constexpr int kKey = 3;

void BM_PublishTo10Observers(benchmark::State& state) {
    // The hub is used through static calls and so is shared by the whole process; it is reset at
    // both ends of the run.
    CSOA::Reset();
    for (int key = 1; key <= 256; ++key) {
        CSOA::AddSubject(key, std::make_shared<CSubject>());
    }
    // Sized once and not grown afterwards: observers are subscribed by reference, and a
    // reallocation would move them.
    std::vector<SumObserver> observers(kObservers);
    for (SumObserver& o : observers) {
        CSOA::Subscribe(kKey, o, true);
    }
    CObserverArgs args;
    for (auto _ : state) {
        args.IntVal = static_cast<int>(state.iterations());
        CSOA::Publish(kKey, args);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(observers[0].sum);
    // Runs before the function returns, while the subscribed observers still exist.
    CSOA::Reset();
    state.SetItemsProcessed(state.iterations() * kObservers);
}
BENCHMARK(BM_PublishTo10Observers);

void BM_NotifySubjectWith10Observers(benchmark::State& state) {
    // A local subject notified directly, without going through the hub, for comparison with the
    // run above.
    CSubject subject;
    subject.SetKey(kKey);
    std::vector<SumObserver> observers(kObservers);
    for (SumObserver& o : observers) {
        subject.Subscribe(o, false);
    }
    CObserverArgs args;
    for (auto _ : state) {
        subject.Notify(args);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(observers[0].sum);
    state.SetItemsProcessed(state.iterations() * kObservers);
}
BENCHMARK(BM_NotifySubjectWith10Observers);

}  // namespace
