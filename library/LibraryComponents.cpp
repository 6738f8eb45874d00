/*
 * Registers the pool, the tag it puts on its clones, and `CSimpleOutline` in one call at
 * startup-time setup.
 */
#include "library/LibraryComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "library/ObjectPoolingSystem.h"
#include "library/PooledObjectTag.h"
#include "library/SimpleOutline.h"

void RegisterLibraryComponents(engine::ComponentRegistry& registry) {
    registry.Add<CObjectPoolingSystem>();
    registry.Add<CPooledObjectTag>();
    registry.Add<CSimpleOutline>();
}
