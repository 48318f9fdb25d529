#pragma once
// TfrmZRBGraphic: the drawing window beside the input pages. Three drawings of the current position (3D,
// front, side) on the three pages of pcGraphic; the drawing of the active page is the current one, and every
// zoom, highlight, redraw and the picture export act on it (nothing while there is none). The pages, dmZRB
// and the main window reach it as TGraphicWindow.
#include "foundation/CommonTypeDefs.h"
#include "model/GraphicWindow.h"
#include "ui/CustomForm.h"

#include <memory>

class QImage;
class QPicture;
class QTabWidget;
class TBrakvikCustomGrafik;
class TBrakvikGrafik_3D;
class TBrakvikGrafik_2D_Oben;
class TBrakvikGrafik_2D_Seite;

class TfrmZRBGraphic : public ui::TfrmCustom, public TGraphicWindow {
public:
    explicit TfrmZRBGraphic(QWidget* aOwner = nullptr);
    ~TfrmZRBGraphic() override;

    QTabWidget* pcGraphic;
    QWidget* ts3D;
    QWidget* ts2DOben;
    QWidget* ts2DSeite;
    QWidget* pnl3D;
    QWidget* pnl2DVorn;
    QWidget* pnl2DSeite;
    kit::LayoutItem* liGraphic;

    // ---- the hooks of the base form
    // The base form's and the graphic window's Init (nothing of its own).
    void Init() override;
    void LoadResStrings() override;
    // Item 6 redraws the current drawing, item 7 also resets its view.
    void NotifyChange(int32_t aLastChangedItem) override;
    void UpdateVisibilities() override;

    // ---- redraw and pages
    void UpdateGraphic() override;
    void UpdateGraphicAndResetZoom() override;
    // The next page; after the last the first.
    void SetNextTabSheet();
    // Rebuilds that view kind's drawing in its start view and draws it into the picture; other kinds
    // leave the picture as it is.
    void DrawToMetafile(QPicture& aMetafile, TGrafikAnsicht aAnsicht);
    TBrakvikCustomGrafik* CurrentGraphic() const { return FCurrentGrafik; }
    TGrafikAnsicht GrafikAnsicht() const { return FGrafikAnsicht; }
    // The drawing of the view kind gr3D, gr2DOben or gr2DSeite; none for any other.
    TBrakvikCustomGrafik* DrawingOf(TGrafikAnsicht aAnsicht) const;

    // ---- zooms and highlights of the current drawing
    void ZoomIn(double aFaktor);
    void ZoomOut(double aFaktor);
    void ZoomBeton() override;
    void ZoomSchiene() override;
    void ZoomBewehrungZug() override;
    void ZoomBewehrungQuer() override;
    void ZoomLasten() override;
    void ZoomBracket() override;
    void ZoomAndHighlightLast(int32_t aLastIndex);
    void HighlightConstuction(int32_t aSortOrder) override;
    void HighlightBauteilrand(TBauteilrand aEdge) override;
    void HighlightLasten() override;
    void HighlightSchiene() override;
    void HighlightBewehrungZug() override;
    void HighlightBewehrungQuer();
    void HighlightBewehrungFeld();
    void UnHighlight() override;
    void ZoomAll() override;

    // ---- the main window
    void Show() override;
    void Close() override;
    bool IsVisible() const override;
    // Ignored while a pan or rotation of the current drawing runs; otherwise one step zooms by 0.1.
    void DoOnMouseWheel(int32_t aWheelDelta, int32_t aMouseX, int32_t aMouseY, bool& aHandled) override;
    void SetIsErgebnisGrafik(bool aValue) override;
    void SetOnConstructionClicked(TConstructionClicked aHandler) override;
    void FocusView() override;
    void WidenPnl3D(int32_t aWidth) override;

    // Save dialog, then the current drawing as rendered written as BMP, JPEG or PNG by the chosen filter
    // and opened. A failed write raises; the file is then not opened.
    void SaveCAD() override;

    // The page control's change event.
    void pcGraphicChange(QObject* aSender);

private:
    void SetGrafikAnsicht(TGrafikAnsicht aAnsicht, bool aUpdate);
    void RebuildGrafik(TBrakvikCustomGrafik* aGrafik);
    void RebuildGrafikAndResetZoom(TBrakvikCustomGrafik* aGrafik);
    // The current drawing's frame as shown, at the view's size; false without a current drawing.
    bool CopyGrafikToBitmap(QImage& aBitmap) const;

    std::unique_ptr<TBrakvikGrafik_3D> FGrafik3D;
    std::unique_ptr<TBrakvikGrafik_2D_Oben> FGrafikOben;
    std::unique_ptr<TBrakvikGrafik_2D_Seite> FGrafikSeite;
    TBrakvikCustomGrafik* FCurrentGrafik = nullptr;
    TGrafikAnsicht FGrafikAnsicht = gr3D;
};
