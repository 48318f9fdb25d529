#pragma once
// The drawing half of the project_open target, behind a header without model or entity types (the design
// model's headers and the entity headers cannot share a translation unit).
class TZRBPosition;

namespace projectopen {

// Whether the process has the GUI application the drawing needs (the corpus replay has only a core one).
bool CanDraw();
// Rebuilds the 3D drawing of the position with every dimension chain, as opening a project does.
void RebuildDrawing(const TZRBPosition& aPosition);

} // namespace projectopen
