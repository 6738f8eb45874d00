/*
 * Fills a component registry by calling one registration function per layer. The game's own four
 * types go last, so they are added after the framework types they build on, and a name that an
 * earlier layer has already taken stays with that layer.
 */
#include "game/GameComponents.h"

#include "camera/CameraComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "game/ProductSpecificApp.h"
#include "game/ProductSpecificGamePlayUI.h"
#include "game/ProductSpecificLevelManager.h"
#include "game/ProductSpecificSceneManager.h"
#include "gameplay/GameplayComponents.h"
#include "interface/InterfaceComponents.h"
#include "library/LibraryComponents.h"
#include "services/ServicesComponents.h"

namespace game {

// Can be called alone for the game's types; `RegisterAllComponents` uses it as its last step.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Add<CProductSpecificApp>();
    registry.Add<CProductSpecificLevelManager>();
    registry.Add<CProductSpecificSceneManager>();
    registry.Add<CProductSpecificGamePlayUI>();
}

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    RegisterLibraryComponents(registry);
    RegisterServicesComponents(registry);
    RegisterCameraComponents(registry);
    RegisterFrameworkComponents(registry);
    RegisterInterfaceComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterGameComponents(registry);
}

}  // namespace game
