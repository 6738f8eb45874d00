// `remote_config.json` read by the file remote-config provider: any file content is loaded or
// rejected as a whole, and a rejected file leaves the parameters at their defaults.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "services/FileRemoteConfigImplementor.h"
#include "services/RemoteConfigParamBase.h"
#include "support/TempDir.h"

namespace {

using Status = CFileRemoteConfigImplementor::ELoadStatus;

// One runtime for the whole run: each load reads the file afresh.
struct Harness {
    testing_support::TempDir data;
    testing_support::TempDir assets;
    engine::Runtime runtime{
        engine::RuntimeSettings{.assets_dir = assets.Path(), .data_dir = data.Path()}};
    CFileRemoteConfigImplementor* provider = runtime.GetWorld()
                                                 .CreateObject("RemoteConfig")
                                                 ->AddComponent<CFileRemoteConfigImplementor>();
    Harness() { provider->LoadDelaySec = 0.0F; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness* harness = new Harness();
    harness->data.Write(harness->provider->FileName,
                        std::string_view(reinterpret_cast<const char*>(data), size));
    bool called = false;
    harness->provider->StartLoad([&called] { called = true; });
    // A delay of 0 reads on the next frame.
    harness->runtime.RunFrames(1);
    if (!called) {
        std::abort();
    }
    CRemoteConfigParamBase param;
    harness->provider->LoadRemoteConfigData(param);
    const bool untouched = param.CustomDimension1 == -1 && param.CustomDimension2 == -1 &&
                           param.CustomDimension3 == -1 &&
                           harness->provider->GetImplementorSpecificExperimentName().empty();
    const Status status = harness->provider->Status();
    if (status != Status::Loaded && (status != Status::Rejected || !untouched)) {
        std::abort();
    }
    return 0;
}
