#pragma once

#include <epoxy/gl.h>

#include <string>

namespace sb::render::gl {

// Compiles and links a vertex + fragment pair. The sources carry no #version line: the right
// one for desktop GL 3.3 core or WebGL 2 is put in front here. Returns 0 and fills err on
// failure, naming the shader (label) and giving the driver's log.
[[nodiscard]] GLuint buildProgram(const char* label, const char* vertexSource,
                                  const char* fragmentSource, std::string& err);

}  // namespace sb::render::gl
