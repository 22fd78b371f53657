#pragma once
// The OpenGL interface the renderer is written against: OpenGL 3.3 core through libepoxy on the
// desktop, OpenGL ES 3.0 (WebGL2) in the browser build. The renderer calls only what both have,
// so one code path serves both; the few differences are settled here.
//
// Shaders are written once, in the common part of GLSL 3.30 and GLSL ES 3.00 (no implicit
// int-to-float conversions, no default precision assumed). GlProgram puts shaderPrelude() in front
// of each source at compile time in place of a leading #version line: the version line, and for ES
// the precision of floats, ints and the samplers.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace wr {

inline const char* shaderPrelude() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

// The shadow map's depth format. 16 bits on the desktop (llvmpipe clears and reads half the
// bytes); SwiftShader samples a 32-bit float map about a fifth faster than a 16-bit one.
#ifdef __EMSCRIPTEN__
inline constexpr GLenum kShadowDepthFormat = GL_DEPTH_COMPONENT32F;
inline constexpr GLenum kShadowDepthType = GL_FLOAT;
#else
inline constexpr GLenum kShadowDepthFormat = GL_DEPTH_COMPONENT16;
inline constexpr GLenum kShadowDepthType = GL_UNSIGNED_SHORT;
#endif

// The depth value glClear writes (desktop GL 3.3 takes a double, OpenGL ES a float).
inline void clearDepth(float depth) {
#ifdef __EMSCRIPTEN__
    glClearDepthf(depth);
#else
    glClearDepth(static_cast<double>(depth));
#endif
}

} // namespace wr
