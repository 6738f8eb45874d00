#include "engine/app/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraAim.h"
#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Add<Camera>();
    registry.Add<CameraRig>();
    registry.Add<VirtualCamera>();
    registry.Add<CameraFollow>();
    registry.Add<CameraFraming>();
    registry.Add<CameraAim>();
    registry.Add<CameraNoise>();
    RegisterUiComponents(registry);
    registry.Add<UiButton>();
    registry.Add<AudioSource>();
    registry.Add<ParticleBurst>();
    registry.Add<ParticleSystem>();
    registry.Add<MeshRenderer>();
    registry.Add<FigureRenderer>();
    registry.Add<DirectionalLight>();
    registry.Add<RenderSettings>();
}

}  // namespace engine
