/*
 * Turns a pair of GLSL sources into a linked program, with 0 as the failure value at every step.
 * BuildProgram compiles both stages through Compile, links them and frees whatever was made before
 * a failure. A GL context must be current.
 */
#include "engine/sdl/GlProgram.h"

#include <fmt/format.h>

namespace eng::sdl {

namespace {

GLuint Compile(GLenum type, const std::string& source, const char* what, std::string& error)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    // Longer logs are cut to fit, with the terminating zero included.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = fmt::format("a {} {} shader does not build: {}", what, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                        log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint BuildProgram(const char* glslVersion, const char* vertexSource, const char* fragmentSource, const char* what,
                    std::string& error)
{
    // GLSL wants #version ahead of all other code, so it is joined in front of the source before
    // compiling.
    const GLuint vs = Compile(GL_VERTEX_SHADER, std::string(glslVersion) + vertexSource, what, error);
    if (vs == 0) {
        return 0;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, std::string(glslVersion) + fragmentSource, what, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so neither outcome of the link has to release them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        return program;
    }
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = fmt::format("the {} shaders do not link: {}", what, log);
    glDeleteProgram(program);
    return 0;
}

}  // namespace eng::sdl
