#include "gameplay/GameplayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "gameplay/CheerleaderContent.h"
#include "gameplay/StandInLevelProcessor.h"

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    gameplay::RegisterCheerleaderContent();
    registry.Add<CStandInLevelProcessor>();
}
