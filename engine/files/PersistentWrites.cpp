#include "engine/files/PersistentWrites.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void NotePersistentWrite() {
#ifdef __EMSCRIPTEN__
    // The page (web/pompon.html) defines the hook; under node there is none.
    // clang-format off
    EM_ASM({
        if (Module['pomponPersistentWrite']) Module['pomponPersistentWrite']();
    });
    // clang-format on
#endif
}

}  // namespace engine
