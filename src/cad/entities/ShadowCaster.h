#pragma once
// What a shadow plane needs of the drawing object whose parts cast its shadow; the drawing tree's objects
// implement it.
struct TRenderContextInfo;
struct TParentDrawStates;

class TShadowCaster {
public:
    virtual ~TShadowCaster() = default;
    // Renders the child objects, when there are any.
    virtual void RenderChildObjects(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) = 0;
    // Renders the object's own entities in the layer draw style, when there are any.
    virtual void RenderOwnEntities(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) = 0;
};
