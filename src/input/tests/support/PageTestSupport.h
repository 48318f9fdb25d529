#pragma once
// Test support for the page suites: recording doubles of the drawing window and of the main window's
// drawing-request collector, and the page environment (a fresh dmZRB and current position, the scripted
// dialog service, and the change queue delivered to the pages as the main window does).
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"
#include "model/CatalogLists.h"
#include "model/GraphicWindow.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <vector>

class TZRBPosition;

namespace platform {
class ScriptedDialogService;
}

namespace input {

class TfrmCustomEingabe;

// Records every call as one line: the operation's name, then its arguments separated by blanks
// ("HighlightConstuction 521", "HighlightBauteilrand 2").
class RecordingGraphicWindow : public TGraphicWindow {
public:
    QStringList calls;
    bool visible = false;
    TConstructionClicked onConstructionClicked;

    void UpdateGraphic() override { record("UpdateGraphic"); }
    void ZoomSchiene() override { record("ZoomSchiene"); }
    void ZoomBeton() override { record("ZoomBeton"); }
    void ZoomLasten() override { record("ZoomLasten"); }
    void ZoomBracket() override { record("ZoomBracket"); }
    void ZoomBewehrungZug() override { record("ZoomBewehrungZug"); }
    void ZoomBewehrungQuer() override { record("ZoomBewehrungQuer"); }
    void HighlightConstuction(int32_t aSortOrder) override { record("HighlightConstuction", aSortOrder); }
    void UnHighlight() override { record("UnHighlight"); }
    void HighlightBauteilrand(TBauteilrand aEdge) override { record("HighlightBauteilrand", int(aEdge)); }
    void HighlightBewehrungZug() override { record("HighlightBewehrungZug"); }
    void Init() override { record("Init"); }
    void Show() override;
    void Close() override;
    bool IsVisible() const override { return visible; }
    void UpdateGraphicAndResetZoom() override { record("UpdateGraphicAndResetZoom"); }
    void HighlightLasten() override { record("HighlightLasten"); }
    void HighlightSchiene() override { record("HighlightSchiene"); }
    void DoOnMouseWheel(int32_t aWheelDelta, int32_t, int32_t, bool&) override {
        record("DoOnMouseWheel", aWheelDelta);
    }
    void SetIsErgebnisGrafik(bool aValue) override { record("SetIsErgebnisGrafik", aValue ? 1 : 0); }
    void SetOnConstructionClicked(TConstructionClicked aHandler) override;
    void SaveCAD() override { record("SaveCAD"); }
    void LoadResStrings() override { record("LoadResStrings"); }
    void NotifyChange(int32_t aLastChangedItem) override { record("NotifyChange", aLastChangedItem); }
    void UpdateVisibilities() override { record("UpdateVisibilities"); }
    void ZoomAll() override { record("ZoomAll"); }
    void FocusView() override { record("FocusView"); }
    void WidenPnl3D(int32_t aWidth) override { record("WidenPnl3D", aWidth); }

private:
    void record(const char* aName);
    void record(const char* aName, int aArgument);
};

// The main window's collector of drawing requests: a set (a value sent twice counts once), plus the order in
// which the values arrived.
class DrawingRequestRecorder {
public:
    TSetGrafikUpdateAction Handler();
    void Connect(TfrmCustomEingabe& aPage);

    std::set<TGrafikUpdateAction> pending;
    std::vector<TGrafikUpdateAction> received;
    void Clear();
};

// A fresh data module and position for one test, made current under the design code; the scripted dialog
// service is installed. Every item the change queue delivers goes to NotifyChange of every attached page
// (and to the drawing window), then UpdateVisibilities of every page runs, as the main window does.
// Destroying the environment frees the data module and restores the headless dialog service.
class PageTestEnvironment {
public:
    explicit PageTestEnvironment(TProductMode aProductMode = pmEurope,
                                 std::unique_ptr<TCatalogLists> aCatalog = nullptr);
    ~PageTestEnvironment();
    PageTestEnvironment(const PageTestEnvironment&) = delete;
    PageTestEnvironment& operator=(const PageTestEnvironment&) = delete;

    TZRBPosition& position() const { return *FPosition; }
    platform::ScriptedDialogService& dialogs() const { return *FDialogs; }
    RecordingGraphicWindow& graphic() { return FGraphic; }

    void Attach(TfrmCustomEingabe& aPage);
    void Detach(TfrmCustomEingabe& aPage);
    // Sets dmZRB's drawing window to the recording double (not set by default).
    void UseGraphicWindow();
    // Switches the current position's design code (the display units follow).
    void SetProductMode(TProductMode aProductMode);

    // The items delivered so far, in order.
    std::vector<int> delivered;

private:
    void deliver(int aItem);

    std::unique_ptr<TZRBPosition> FPosition;
    platform::ScriptedDialogService* FDialogs = nullptr;
    RecordingGraphicWindow FGraphic;
    std::vector<TfrmCustomEingabe*> FPages;
};

} // namespace input
