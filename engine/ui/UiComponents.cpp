/*
 * Adds the UI component types to a registry in one call. A new widget type needs its include and
 * its own Add line here, since nothing is discovered by itself.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace engine {

// The registry is only borrowed for the call; each Add names its type at compile time, so the full
// class definitions must be included.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<UiRect>();
    registry.Add<UiText>();
    registry.Add<UiImage>();
    registry.Add<UiSlider>();
    registry.Add<UiCanvasGroup>();
    registry.Add<UiMaterial>();
    registry.Add<UiClipPlayer>();
    registry.Add<UiLayoutGroup>();
    registry.Add<UiToggle>();
    registry.Add<TouchJoystick>();
    registry.Add<UiParticleEmitter>();
}

}  // namespace engine
