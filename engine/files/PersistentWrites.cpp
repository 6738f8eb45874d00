#include "engine/files/PersistentWrites.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void NotePersistentWrite() {
#ifdef __EMSCRIPTEN__
    // The page (web/pompon.html) defines the hook; under node there is none.
    EM_ASM({
        if (typeof Module['pomponPersistentWrite'] == = 'function') {
            Module['pomponPersistentWrite']();
        }
    });
#endif
}

}  // namespace engine
