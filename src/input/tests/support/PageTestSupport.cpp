/*
 * Gives a page test its surroundings and writes down what the page does to them. The constructor
 * installs the scripted dialogs, then the data module, then the position, and hooks the change
 * queue to deliver. From there a changed item travels to the attached pages, to the drawing window
 * if one is set, and back to the pages for their visibilities. Calls and items end up in plain
 * lists that a test can compare.
 */
#include "input/tests/support/PageTestSupport.h"

#include "input/CustomEingabe.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DialogService.h"

#include <algorithm>

namespace input {

void RecordingGraphicWindow::Show() {
    visible = true;
    record("Show");
}

void RecordingGraphicWindow::Close() {
    visible = false;
    record("Close");
}

void RecordingGraphicWindow::SetOnConstructionClicked(TConstructionClicked aHandler) {
    onConstructionClicked = std::move(aHandler);
    record("SetOnConstructionClicked");
}

void RecordingGraphicWindow::record(const char* aName) {
    calls << QString::fromLatin1(aName);
}

void RecordingGraphicWindow::record(const char* aName, int aArgument) {
    calls << QStringLiteral("%1 %2").arg(QString::fromLatin1(aName)).arg(aArgument);
}

TSetGrafikUpdateAction DrawingRequestRecorder::Handler() {
    // The handler captures this, so the recorder must outlive every page it is connected to.
    return [this](TGrafikUpdateAction aAction) {
        pending.insert(aAction);
        received.push_back(aAction);
    };
}

void DrawingRequestRecorder::Connect(TfrmCustomEingabe& aPage) {
    aPage.SetOnSetGrafikUpdateAction(Handler());
}

void DrawingRequestRecorder::Clear() {
    pending.clear();
    received.clear();
}

PageTestEnvironment::PageTestEnvironment(TProductMode aProductMode, std::unique_ptr<TCatalogLists> aCatalog) {
    auto dialogs = std::make_unique<platform::ScriptedDialogService>();
    // Keep the raw pointer before the move; afterwards the local is empty and the service is owned
    // elsewhere.
    FDialogs = dialogs.get();
    platform::DialogService::install(std::move(dialogs));
    dmZRB = std::make_unique<TdmZRB>(std::move(aCatalog));
    FPosition = std::make_unique<TZRBPosition>();
    FPosition->SetProductMode(aProductMode);
    dmZRB->SetCurrentPosition(FPosition.get());
    dmZRB->SetOnChange([this](int32_t aItem) { deliver(aItem); });
}

PageTestEnvironment::~PageTestEnvironment() {
    // The data module goes first: it was given a pointer to the position and a handler that
    // captures this.
    dmZRB.reset();
    FPosition.reset();
    platform::DialogService::install(nullptr);
}

void PageTestEnvironment::Attach(TfrmCustomEingabe& aPage) {
    if (std::find(FPages.begin(), FPages.end(), &aPage) == FPages.end()) FPages.push_back(&aPage);
}

void PageTestEnvironment::Detach(TfrmCustomEingabe& aPage) {
    std::erase(FPages, &aPage);
}

void PageTestEnvironment::UseGraphicWindow() {
    dmZRB->SetFormGraphic(&FGraphic);
}

void PageTestEnvironment::SetProductMode(TProductMode aProductMode) {
    FPosition->SetProductMode(aProductMode);
    dmZRB->SetCurrentPosition(FPosition.get());
}

void PageTestEnvironment::deliver(int aItem) {
    delivered.push_back(aItem);
    const std::vector<TfrmCustomEingabe*> pages = FPages; // a page may detach while it handles the item
    // Both loops use the copy, so a page that detaches midway still gets its calls and must stay
    // alive until delivery ends.
    for (TfrmCustomEingabe* page : pages)
        page->NotifyChange(aItem);
    if (dmZRB->FormGraphic()) dmZRB->FormGraphic()->NotifyChange(aItem);
    for (TfrmCustomEingabe* page : pages)
        page->UpdateVisibilities();
}

} // namespace input
