// The stand-in drawing window: an empty white panel until the drawing form is registered.
#include "shell/FastriMain.h"

#include <QPalette>
#include <QWidget>

namespace shell {

namespace {

// Is both the widget and the drawing interface, so callers can use it like a real drawing window.
// Only showing, hiding and the visibility query have an effect.
class TStandInGraphicWindow : public QWidget, public TGraphicWindow {
public:
    explicit TStandInGraphicWindow(QWidget* aParent) : QWidget(aParent) {
        setObjectName(QStringLiteral("frmGraphicStandIn"));
        // A plain QWidget does not paint its palette background by itself; without this the white
        // set below would not be filled in.
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
    }

    void UpdateGraphic() override {}
    void ZoomSchiene() override {}
    void ZoomBeton() override {}
    void ZoomLasten() override {}
    void ZoomBracket() override {}
    void ZoomBewehrungZug() override {}
    void ZoomBewehrungQuer() override {}
    void HighlightConstuction(int32_t) override {}
    void UnHighlight() override {}
    void HighlightBauteilrand(TBauteilrand) override {}
    void HighlightBewehrungZug() override {}
    void Init() override {}
    void Show() override { show(); }
    void Close() override { hide(); }
    // Qt also answers false while a parent is hidden, even after Show.
    bool IsVisible() const override { return isVisible(); }
    void UpdateGraphicAndResetZoom() override {}
    void HighlightLasten() override {}
    void HighlightSchiene() override {}
    // Leaves the caller's bool as it was.
    void DoOnMouseWheel(int32_t, int32_t, int32_t, bool&) override {}
    void SetIsErgebnisGrafik(bool) override {}
    // The handler is dropped, so no click is ever reported.
    void SetOnConstructionClicked(TConstructionClicked) override {}
    void SaveCAD() override {}
    void LoadResStrings() override {}
    void NotifyChange(int32_t) override {}
    void UpdateVisibilities() override {}
    void ZoomAll() override {}
    void FocusView() override {}
    void WidenPnl3D(int32_t) override {}
};

} // namespace

TGraphicWindowParts CreateStandInGraphicWindow(QWidget* aParent) {
    auto* window = new TStandInGraphicWindow(aParent);
    // Both members refer to one object: the first owns it, the second is valid only as long as the
    // first. The owner must be released before aParent is destroyed, since Qt parents delete their
    // children.
    return {std::unique_ptr<QWidget>(window), window};
}

} // namespace shell
