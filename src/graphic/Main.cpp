/*
 * Creates, configures and frees the CAD document of one drawing. Both Change methods go through
 * PrepareDocument, which keeps a document that already exists, so a second call starts a new
 * drawing in the same one. The parent is watched through a QPointer and looked up again at each
 * use, as the panel may be destroyed before the host.
 */
#include "graphic/Main.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"

#include <QWidget>

#include <mutex>

namespace {
// Held while a host frees its document.
std::mutex& DocumentFreeLock() {
    static std::mutex lock;
    return lock;
}
} // namespace

TCADMainForm::TCADMainForm(QWidget* aParentPanel) : FParentPanel(aParentPanel), FHasParent(aParentPanel) {}

TCADMainForm::~TCADMainForm() {
    FreeDocument();
}

// The static mutex is common to all hosts, so their documents are freed one at a time, and the
// guard lasts until the document's destructor has finished. The mutex is not recursive: nothing
// that destructor runs may free another host on the same thread.
void TCADMainForm::FreeDocument() {
    std::lock_guard<std::mutex> guard(DocumentFreeLock());
    FDocument.reset();
}

QWidget* TCADMainForm::ParentPanel() const {
    return qobject_cast<QWidget*>(FParentPanel.data());
}

bool TCADMainForm::IsShown() const {
    const TCAD_View* view = FDocument ? FDocument->CurrentView() : nullptr;
    return view && view->IsShown();
}

void TCADMainForm::PrepareDocument(bool ScrollsVisible_, int BtnVisible_) {
    if (!FDocument) FDocument = std::make_unique<TCAD_Document>();
    // The host handles none of the engine's messages.
    FDocument->Mainhandle = [](std::uint32_t, std::intptr_t, std::intptr_t) {};
    // A parent that has gone leaves the view off screen rather than on a freed widget.
    FDocument->Initialize(FHasParent ? ParentPanel() : nullptr);
    // Comes after Initialize; the code below dereferences CurrentView() unchecked and so relies on
    // a view existing by now.
    FDocument->New(true);
    TCAD_View& view = *FDocument->CurrentView();
    if (QWidget* panel = view.Panel()) {
        panel->setObjectName(ViewPanelName);
        panel->setWindowTitle(Caption);
    }
    view.SetVisibleZoomButtons(BtnVisible_);
    view.SetScrollsVisible(ScrollsVisible_);
}

void TCADMainForm::ChangeToPlanvex(bool ScrollsVisible_, int BtnVisible_) {
    PrepareDocument(ScrollsVisible_, BtnVisible_);
    FDocument->CurrentView()->SetClientAreaColor(0xFFFFFF);
}

void TCADMainForm::ChangeToDrawing(bool) {
    PrepareDocument(true, 29);
}

void TCADMainForm::FormClose(const void* Sender, TCloseAction& Action) {
    if (OnFormClose) OnFormClose(Sender, Action);
}
