#pragma once
// OpenGL ES 3.0, for the files of this folder only: nothing outside engine/render/gl sees GL.
#include <GLES3/gl3.h>
