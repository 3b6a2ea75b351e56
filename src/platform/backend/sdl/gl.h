// OpenGL entry points: the system library exports every core function, so they are called directly
// once a context is current (no loader). Only what both GL 3.3 core and GLES 3.0 have is used.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
