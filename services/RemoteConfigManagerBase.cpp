/*
 * Moves parameter values between three sets and publishes the current one when permission is
 * given. Creation binds the provider and resets the sets, the first-frame hook starts the load,
 * and the frame hook serves simulated updates and retries. Copying goes through the virtual
 * CopyFromTo, so a derived manager changes what every step here carries. A refused publish leaves
 * only a flag behind, not a saved copy of the values.
 */
#include "services/RemoteConfigManagerBase.h"

#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/SOA.h"
#include "services/RemoteConfigObserverArgs.h"

void CRemoteConfigManagerBase::OnCreated() {
    // Set before the provider is examined, so a manager without a provider can still be reached
    // through Instance.
    Instance = this;
    engine::Component* provider = RemoteConfigProvider.Get();
    if (provider == nullptr) {
        return;
    }
    // The scene reference is typed as a plain component, so the interface has to be found at run
    // time; a mismatch is reported with both object paths.
    auto* implementor = dynamic_cast<IRemoteConfigImplementor*>(provider);
    if (implementor == nullptr) {
        throw CSetupError("CRemoteConfigManagerBase on " + Object().Path() +
                          ": RemoteConfigProvider (" + std::string(provider->TypeName()) + " on " +
                          provider->Object().Path() +
                          ") does not implement IRemoteConfigImplementor");
    }
    RemoteConfigImplementorIF = implementor;
    ResetConfigParamsToDefaults();
    Object().KeepAcrossSceneLoads();
}

void CRemoteConfigManagerBase::OnBeforeFirstFrame() {
    IRemoteConfigImplementor* implementor = RemoteConfigImplementorIF.Get();
    if (!RemoteConfingEnabled || implementor == nullptr) {
        return;
    }
    // The provider may call back after this manager is gone: hold it weakly.
    implementor->StartLoad([self = engine::Ref<CRemoteConfigManagerBase>(this)] {
        // LoadRemoteData is virtual, so a derived manager's override runs here once the provider
        // calls back.
        if (CRemoteConfigManagerBase* manager = self.Get()) {
            manager->LoadRemoteData();
        }
    });
}

void CRemoteConfigManagerBase::CopyFromTo(const CRemoteConfigParamBase& /*from*/,
                                          CRemoteConfigParamBase& /*to*/) {}

void CRemoteConfigManagerBase::ResetConfigParamsToDefaults() {
    // The order matters: the second copy reads the current set, which must already hold the
    // defaults. Values placed in the simulated set are overwritten too.
    CopyFromTo(InitialRemoteConfigParam, CurrentRemoteConfigParam);
    CopyFromTo(CurrentRemoteConfigParam, SimulatedRemoteConfigParam);
}

void CRemoteConfigManagerBase::LoadRemoteData() {
    ResetConfigParamsToDefaults();
}

void CRemoteConfigManagerBase::CopySimulatedConfigParamsToRemoteConfigParam() {
    CopyFromTo(SimulatedRemoteConfigParam, CurrentRemoteConfigParam);
}

std::string CRemoteConfigManagerBase::GenerateExperimentName(
    const CRemoteConfigParamBase& /*param*/) {
    return {};
}

bool CRemoteConfigManagerBase::HandleLateRemoteDataPublish() {
    return PublishRemoteData();
}

bool CRemoteConfigManagerBase::PublishRemoteData() {
    bool published = false;
    if (CanPublishRemoteConfigData) {
        CRemoteConfigParamBase& param = GetRemoteConfigParam();
        CRemoteConfigObserverArgs args;
        // Points at the live set, not a snapshot, so observers see later changes if they keep the
        // pointer.
        args.RemoteConfigParamBase = &param;
        if (IRemoteConfigImplementor* implementor = RemoteConfigImplementorIF.Get()) {
            // Asked for the provider's sake; a derived manager's name may build on it.
            implementor->GetImplementorSpecificExperimentName();
        }
        args.ExperimentName = GenerateExperimentName(param);
        CSOA::Publish(CGameSubjects::RemoteConfigDataLoaded, args);
        published = true;
    }
    // Two refused publishes still lead to one delivery: the flag stays true until a publish
    // succeeds, which sends the values current at that moment and turns the flag off.
    EnableLateRemoteDataPublish = !published;
    return published;
}

bool CRemoteConfigManagerBase::PublishSimulatedData() {
    // The current set is overwritten even if the publish is then refused, so a later retry sends
    // the simulated values.
    CopySimulatedConfigParamsToRemoteConfigParam();
    return PublishRemoteData();
}

void CRemoteConfigManagerBase::OnFrame() {
    // Handled before the retry: when this publish succeeds it clears the pending flag, and the
    // block below does not publish a second time in the same frame.
    if (SimulateConfigDataUpdate) {
        PublishSimulatedData();
        SimulateConfigDataUpdate = false;
    }
    if (EnableLateRemoteDataPublish) {
        HandleLateRemoteDataPublish();
    }
}
