#pragma once

#include "engine/sdl/Gl.h"

#include <string>

namespace eng::sdl {

/// Builds and links a shader program from a vertex and a fragment source, each given without its #version line
/// (`glslVersion` is put in front). Returns 0 with `error` set, naming `what` ("world overlay", ...), when a shader
/// does not build or the program does not link; nothing is left allocated then.
GLuint BuildProgram(const char* glslVersion, const char* vertexSource, const char* fragmentSource, const char* what,
                    std::string& error);

}  // namespace eng::sdl
