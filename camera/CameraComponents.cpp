/*
 * Registers this folder's one component type with the given registry.
 */
#include "camera/CameraComponents.h"

#include "camera/CamRatioAdjuster.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
    registry.Add<CCamRatioAdjuster>();
}
