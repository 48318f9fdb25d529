#pragma once
// The render context handed down every render call (`rci`) and its GL state cache `GLStates`.
// The cache writes through: every set issues its GL call, so direct GL calls and glPushAttrib/glPopAttrib
// of the drawing code can never leave it stale.
#include "cad/scene/GLVectorTypes.h"
#include "foundation/EnumNames.h"

class TGLSceneBuffer;

#define FASTRION_TGLState_VALUES(X) X(stAlphaTest) X(stBlend) X(stCullFace) X(stDepthTest) X(stLighting)
FASTRION_ENUM(TGLState, uint8_t, "GLRenderContext", FASTRION_TGLState_VALUES)
#define FASTRION_TCullFaceMode_VALUES(X) X(cmFront) X(cmBack) X(cmFrontAndBack)
FASTRION_ENUM(TCullFaceMode, uint8_t, "GLRenderContext", FASTRION_TCullFaceMode_VALUES)
#define FASTRION_TPolygonMode_VALUES(X) X(pmFill) X(pmLines) X(pmPoints)
FASTRION_ENUM(TPolygonMode, uint8_t, "GLRenderContext", FASTRION_TPolygonMode_VALUES)
#define FASTRION_TDrawState_VALUES(X) X(dsRendering) X(dsPicking) X(dsPrinting)
FASTRION_ENUM(TDrawState, uint8_t, "GLRenderContext", FASTRION_TDrawState_VALUES)

class TGLStateCache {
public:
    void Enable(TGLState state);
    void Disable(TGLState state);
    void SetDepthWriteMask(bool enabled);
    // glMaterialfv of the four colours and glMaterialf of the shininess (clamped to 0..128) for the face.
    void SetGLMaterialColors(TCullFaceMode face, const TVector4f& emission, const TVector4f& ambient,
                             const TVector4f& diffuse, const TVector4f& specular, float shininess);
};

struct TRenderContextInfo {
    TGLStateCache GLStates;
    TDrawState drawState = dsRendering;
    bool ignoreMaterials = false;
    bool ignoreBlendingRequests = false;
    bool proxySubObject = false;
    TVector4f cameraPosition{0, 0, 0, 1};
    TVector4f cameraDirection{0, 0, -1, 0};
    int viewPortWidth = 0;
    int viewPortHeight = 0;
    TGLSceneBuffer* buffer = nullptr;
    // The frame rasterises nothing (a picture's preparing frame): geometry may be left unsubmitted as long
    // as every other call is made and the current normal, colour and texture coordinate end as drawn.
    bool rasterisesNothing = false;
    // The frame is captured in GL feedback mode: text items draw each glyph from its polygons, since the
    // software driver can fail calling their display lists in that mode.
    bool glyphsWithoutLists = false;
};
