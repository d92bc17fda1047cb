/*
 * Builds GL programs from shader text that leaves out its #version line. buildProgram() compiles
 * both stages through compile(), links them and releases the shader objects, so the caller owns
 * just the returned program.
 */
#include "engine/render/gl/GlShader.h"

#include <vector>

namespace sb::render::gl {
namespace {

#ifdef __EMSCRIPTEN__
// GLSL ES gives fragment shaders no default float precision, so one is set here for all sources.
constexpr const char* kPrelude = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kPrelude = "#version 330 core\n";
#endif

// Returns 0 with the driver's log in err on failure, after deleting the shader.
[[nodiscard]] GLuint compile(GLenum type, const char* label, const char* source, std::string& err) {
    const GLuint shader = glCreateShader(type);
    // GL joins the strings in order; #version has to come first.
    const char* parts[] = {kPrelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zero byte, so an empty log still reads as a string.
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        err = std::string("shader '") + label + "' (" +
              (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              ") failed to compile: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const char* label, const char* vertexSource, const char* fragmentSource,
                    std::string& err) {
    const GLuint vs = compile(GL_VERTEX_SHADER, label, vertexSource, err);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, label, fragmentSource, err);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(program, len, nullptr, log.data());
        err = std::string("shader '") + label + "' failed to link: " + log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace sb::render::gl
