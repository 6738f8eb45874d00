/*
 * Derives the light's direction from its transform on each call, caching nothing.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/scene/Transform.h"

namespace engine {

Vec3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

}  // namespace engine
