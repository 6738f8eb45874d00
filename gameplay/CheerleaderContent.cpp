#include "gameplay/CheerleaderContent.h"

#include "gameplay/CheerleaderMeshes.h"

namespace gameplay {

void RegisterCheerleaderContent() {
    RegisterCheerleaderMeshes();
}

}  // namespace gameplay
