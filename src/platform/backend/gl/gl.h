// OpenGL entry points for the renderer. Only what GL 3.3 core, GLES 3.0 and WebGL 2 share is used.
// A platform whose GL comes another way (a loader, the browser's GLES 3 header) names its own header
// with HX_GL_API_HEADER; that header declares the gl* functions and GL_* constants and nothing else
// here changes. Without it: the desktop system library, which exports every core function, called
// directly once a context is current (no loader).
#pragma once

#ifdef HX_GL_API_HEADER
#include HX_GL_API_HEADER
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
