#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // The framework and game components register here as they arrive.
    (void)registry;
}

}  // namespace game
