/*
 * Passes one start-up call on to the registration of motions, then meshes, then the rig.
 */
#include "gameplay/CheerleaderContent.h"

#include "gameplay/CheerleaderMeshes.h"
#include "gameplay/CheerleaderMotions.h"
#include "gameplay/CheerleaderRig.h"

namespace gameplay {

void RegisterCheerleaderContent() {
    RegisterCheerleaderMotions();
    RegisterCheerleaderMeshes();
    RegisterCheerleaderRig();
}

}  // namespace gameplay
