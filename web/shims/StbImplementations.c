/* The browser build's copy of the stb implementations that Debian's libstb.so carries on the
   desktop: PNG writing (screenshots), image loading (tests), TrueType glyphs (interface
   text) and Ogg Vorbis decoding (music). */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_vorbis.h>
