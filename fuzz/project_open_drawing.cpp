#include "ProjectOpenDrawing.h"

#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBGraphic3D.h"

#include <QGuiApplication>

namespace projectopen {

bool CanDraw() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void RebuildDrawing(const TZRBPosition& aPosition) {
    // Made once and kept to the end of the process, like the program's drawing window.
    static TBrakvikGrafik_3D* const drawing = [] {
        std::unique_ptr<TBrakvikGrafik_3D> made =
            createGrafik<TBrakvikGrafik_3D>(nullptr, &GraphicMaterialLibrary());
        made->SetShowMassketten({smLasten, smBeton, smRest});
        return made.release();
    }();
    drawing->SetPosition(&aPosition);
    drawing->ReBuildAll();
    drawing->SetPosition(nullptr);
}

} // namespace projectopen
