// The one definition of stb_image_write in the engine: other sources include the header alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
