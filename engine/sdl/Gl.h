#pragma once

// OpenGL for the backend's own drawing: the functions the renderer uses are exported by the system's libGL, so
// they are declared here directly instead of loaded one by one. Only engine/sdl includes this.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
