/* The browser build's stand-in for libepoxy: the renderer's OpenGL 3.3 core calls are all in
   OpenGL ES 3.0, which WebGL 2 provides, so its GLES 3 header serves them directly. Only
   web/Web.cmake puts this folder on the include path. */
#pragma once
#include <GLES3/gl3.h>
