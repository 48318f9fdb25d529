/*
 * Translates the scene layer's states, faces and material values into OpenGL calls on the current
 * context. Nothing is remembered between calls, so a set reaches the driver even when the value is
 * unchanged.
 */
#include "cad/scene/GLRenderContext.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

GLenum glCapability(TGLState state) {
    switch (state) {
    case stAlphaTest:
        return GL_ALPHA_TEST;
    case stBlend:
        return GL_BLEND;
    case stCullFace:
        return GL_CULL_FACE;
    case stDepthTest:
        return GL_DEPTH_TEST;
    case stLighting:
        return GL_LIGHTING;
    }
    // Reached only with a value outside the enumeration, since each enumerator returns above.
    return GL_DEPTH_TEST;
}

GLenum glFace(TCullFaceMode face) {
    switch (face) {
    case cmFront:
        return GL_FRONT;
    case cmBack:
        return GL_BACK;
    case cmFrontAndBack:
        return GL_FRONT_AND_BACK;
    }
    return GL_FRONT;
}

} // namespace

void TGLStateCache::Enable(TGLState state) {
    glEnable(glCapability(state));
}

void TGLStateCache::Disable(TGLState state) {
    glDisable(glCapability(state));
}

void TGLStateCache::SetDepthWriteMask(bool enabled) {
    glDepthMask(enabled ? GL_TRUE : GL_FALSE);
}

void TGLStateCache::SetGLMaterialColors(TCullFaceMode face, const TVector4f& emission,
                                        const TVector4f& ambient, const TVector4f& diffuse,
                                        const TVector4f& specular, float shininess) {
    const GLenum f = glFace(face);
    glMaterialfv(f, GL_EMISSION, emission.data());
    glMaterialfv(f, GL_AMBIENT, ambient.data());
    glMaterialfv(f, GL_DIFFUSE, diffuse.data());
    glMaterialfv(f, GL_SPECULAR, specular.data());
    // OpenGL rejects a shininess outside 0 to 128 with an error and keeps the old value, so 200 is
    // sent as 128.
    glMaterialf(f, GL_SHININESS, std::clamp(shininess, 0.0f, 128.0f));
}
