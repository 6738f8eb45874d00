/*
 * Fills a component registry with the engine's built-in types: cameras, UI, audio, effects,
 * animation, physics, rendering and navigation. The Runtime constructor calls it on its own
 * registry before it builds the world that is given a pointer to that registry. An application
 * adds its types to the same registry afterwards, through Runtime::Registry() and before Start, so
 * the engine's types come first.
 */
#include "engine/app/EngineComponents.h"

#include "engine/anim/Animator.h"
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
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiContentSizeFitter.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Add<Camera>();
    registry.Add<CameraRig>();
    registry.Add<VirtualCamera>();
    registry.Add<CameraFollow>();
    registry.Add<CameraFraming>();
    registry.Add<CameraAim>();
    registry.Add<CameraNoise>();
    // The UI side registers a group of types through its own function, while UiButton and
    // UiContentSizeFitter are added here one by one.
    RegisterUiComponents(registry);
    registry.Add<UiButton>();
    registry.Add<UiContentSizeFitter>();
    registry.Add<AudioSource>();
    registry.Add<ParticleBurst>();
    registry.Add<Animator>();
    registry.Add<BoxCollider>();
    registry.Add<RigidBody>();
    registry.Add<ParticleSystem>();
    registry.Add<MeshRenderer>();
    registry.Add<FigureRenderer>();
    registry.Add<DirectionalLight>();
    registry.Add<RenderSettings>();
    registry.Add<NavGeometry>();
    registry.Add<NavAgent>();
}

}  // namespace engine
