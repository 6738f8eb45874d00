#pragma once
// The remotely tunable parameters of the application. A game derives its own parameter set from
// this one and copies its added fields in its manager's `CopyFromTo`.

#include <cstdint>

class CRemoteConfigParamBase {
public:
    virtual ~CRemoteConfigParamBase() = default;
    CRemoteConfigParamBase() = default;
    CRemoteConfigParamBase(const CRemoteConfigParamBase&) = default;
    CRemoteConfigParamBase& operator=(const CRemoteConfigParamBase&) = default;

    /// Analytics custom dimensions of the player's experiment group; -1 means none.
    std::int32_t CustomDimension1 = -1;
    std::int32_t CustomDimension2 = -1;
    std::int32_t CustomDimension3 = -1;

    /// The fields, for scene files and debug dumps.
    static void Bind(auto& b) {
        b.Field("CustomDimension1", &CRemoteConfigParamBase::CustomDimension1)
            .Field("CustomDimension2", &CRemoteConfigParamBase::CustomDimension2)
            .Field("CustomDimension3", &CRemoteConfigParamBase::CustomDimension3);
    }
};
