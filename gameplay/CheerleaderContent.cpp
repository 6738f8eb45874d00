#include "gameplay/CheerleaderContent.h"

#include "gameplay/CheerleaderMeshes.h"
#include "gameplay/CheerleaderRig.h"

namespace gameplay {

void RegisterCheerleaderContent() {
    RegisterCheerleaderMeshes();
    RegisterCheerleaderRig();
}

}  // namespace gameplay
