/* stb_vorbis's decoder, for builds where Debian's libstb is not linked (the header carries
   the implementation unless STB_VORBIS_HEADER_ONLY is defined). */
#include <stb_vorbis.h>
