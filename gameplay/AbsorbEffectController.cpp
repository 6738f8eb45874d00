#include "gameplay/AbsorbEffectController.h"

void CAbsorbEffectController::SetParticleColors(const engine::Color& /*color*/) {}
