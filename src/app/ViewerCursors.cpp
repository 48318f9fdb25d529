// Kept apart from ProgramStart.cpp: the scene layer's headers and the persistence headers there do not mix.
#include "app/ProgramStart.h"

#include "cad/scene/GLSceneViewer.h"
#include "ui/kit/Cursors.h"

namespace app {

void InstallViewerCursorResolver() {
    SetGLViewerCursorResolver(kit::cursorForId);
}

} // namespace app
