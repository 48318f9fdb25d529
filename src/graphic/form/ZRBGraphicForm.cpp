#include "graphic/form/ZRBGraphicForm.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "cad/scene/GLSceneViewer.h"
#include "foundation/GetResources.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBGraphic2D.h"
#include "graphic/ZRBGraphic3D.h"
#include "graphic/form/GraphicPictureExport.h"
#include "model/ZRBDataModule.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kItemRedraw = 6;
constexpr int kItemRedrawAndReset = 7;
constexpr double kWheelFaktor = 0.1;
// The view kinds of the three pages.
constexpr TGrafikAnsicht kFormViews[] = {gr3D, gr2DOben, gr2DSeite};

// A page of pcGraphic holding one panel that fills it.
QWidget* AddPage(QTabWidget& aPages, const char* aPageName, const char* aCaption, const char* aPanelName,
                 QWidget*& aPanel) {
    auto* page = new QWidget(&aPages);
    page->setObjectName(QLatin1String(aPageName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    aPanel = new QWidget(page);
    aPanel->setObjectName(QLatin1String(aPanelName));
    layout->addWidget(aPanel);
    aPages.addTab(page, QString::fromUtf8(aCaption));
    return page;
}

} // namespace

TfrmZRBGraphic::TfrmZRBGraphic(QWidget* aOwner) : ui::TfrmCustom(aOwner) {
    setObjectName(QStringLiteral("frmZRBGraphic"));
    setWindowTitle(QStringLiteral("frmZRBGraphic"));
    pcGraphic = new QTabWidget(this);
    pcGraphic->setObjectName(QStringLiteral("pcGraphic"));
    pcGraphic->setDocumentMode(true);
    ts3D = AddPage(*pcGraphic, "ts3D", "3D_", "pnl3D", pnl3D);
    ts2DOben = AddPage(*pcGraphic, "ts2DOben", "2D Vorn_", "pnl2DVorn", pnl2DVorn);
    ts2DSeite = AddPage(*pcGraphic, "ts2DSeite", "2D Seite_", "pnl2DSeite", pnl2DSeite);
    pcGraphic->setCurrentWidget(ts3D);
    lcMain->setLook(kit::layoutLook(kit::lfGraphic));
    liGraphic = lgMain->addPage(pcGraphic, QStringLiteral("liGraphic"));

    const TGLMaterialLibrary* materials = &GraphicMaterialLibrary();
    FGrafik3D = createGrafik<TBrakvikGrafik_3D>(pnl3D, materials);
    FGrafikOben = createGrafik<TBrakvikGrafik_2D_Oben>(pnl2DVorn, materials);
    FGrafikSeite = createGrafik<TBrakvikGrafik_2D_Seite>(pnl2DSeite, materials);
    FGrafik3D->SetGrafikansicht(gr3D);
    FGrafikOben->SetGrafikansicht(gr2DOben);
    FGrafikSeite->SetGrafikansicht(gr2DSeite);
    FCurrentGrafik = nullptr;
    SetGrafikAnsicht(gr3D, false);
    connect(pcGraphic, &QTabWidget::currentChanged, this, [this](int) { pcGraphicChange(pcGraphic); });
}

TfrmZRBGraphic::~TfrmZRBGraphic() {
    disconnect(pcGraphic, nullptr, this, nullptr);
    FCurrentGrafik = nullptr;
    FGrafik3D.reset();
    FGrafikOben.reset();
    FGrafikSeite.reset();
}

void TfrmZRBGraphic::Init() {
    ui::TfrmCustom::Init();
}

void TfrmZRBGraphic::LoadResStrings() {
    ui::TfrmCustom::LoadResStrings();
    pcGraphic->setTabText(pcGraphic->indexOf(ts2DOben), GetResText(1670));
    pcGraphic->setTabText(pcGraphic->indexOf(ts2DSeite), GetResText(1671));
    pcGraphic->setTabText(pcGraphic->indexOf(ts3D), GetResText(1672));
}

void TfrmZRBGraphic::NotifyChange(int32_t aLastChangedItem) {
    ui::TfrmCustom::NotifyChange(aLastChangedItem);
    if (aLastChangedItem == kItemRedraw)
        UpdateGraphic();
    else if (aLastChangedItem == kItemRedrawAndReset)
        UpdateGraphicAndResetZoom();
}

void TfrmZRBGraphic::UpdateVisibilities() {
    ui::TfrmCustom::UpdateVisibilities();
    lcMain->beginUpdate();
    lcMain->endUpdate();
}

// ---- redraw and pages

void TfrmZRBGraphic::UpdateGraphic() {
    RebuildGrafik(FCurrentGrafik);
}

void TfrmZRBGraphic::UpdateGraphicAndResetZoom() {
    RebuildGrafikAndResetZoom(FCurrentGrafik);
}

void TfrmZRBGraphic::SetNextTabSheet() {
    const int count = pcGraphic->count();
    if (count > 0) pcGraphic->setCurrentIndex((pcGraphic->currentIndex() + 1) % count);
}

TBrakvikCustomGrafik* TfrmZRBGraphic::DrawingOf(TGrafikAnsicht aAnsicht) const {
    switch (aAnsicht) {
    case gr3D:
        return FGrafik3D.get();
    case gr2DOben:
        return FGrafikOben.get();
    case gr2DSeite:
        return FGrafikSeite.get();
    default:
        return nullptr;
    }
}

void TfrmZRBGraphic::DrawToMetafile(QPicture& aMetafile, TGrafikAnsicht aAnsicht) {
    TBrakvikCustomGrafik* grafik = DrawingOf(aAnsicht);
    if (!grafik) return;
    RebuildGrafikAndResetZoom(grafik);
    grafik->DrawToMetafile(aMetafile);
}

void TfrmZRBGraphic::pcGraphicChange(QObject*) {
    switch (pcGraphic->currentIndex()) {
    case 1:
        SetGrafikAnsicht(gr2DOben, true);
        break;
    case 2:
        SetGrafikAnsicht(gr2DSeite, true);
        break;
    default:
        SetGrafikAnsicht(gr3D, true);
        break;
    }
}

void TfrmZRBGraphic::SetGrafikAnsicht(TGrafikAnsicht aAnsicht, bool aUpdate) {
    for (TGrafikAnsicht kind : kFormViews)
        DrawingOf(kind)->SetOnCurrentStateChanged(nullptr);
    const bool hadCurrent = FCurrentGrafik != nullptr;
    TShowMassketten showMassketten;
    if (hadCurrent) showMassketten = FCurrentGrafik->ShowMassketten();
    QWidget* const pages[] = {ts3D, nullptr, ts2DOben, ts2DSeite};
    QWidget* page = nullptr;
    if (TBrakvikCustomGrafik* grafik = DrawingOf(aAnsicht)) {
        page = pages[aAnsicht];
        FCurrentGrafik = grafik;
    }
    if (page && pcGraphic->currentWidget() != page) {
        // Selecting the page here is part of this step, not a page change of its own.
        const QSignalBlocker blocker(pcGraphic);
        pcGraphic->setCurrentWidget(page);
    }
    if (hadCurrent && FCurrentGrafik) FCurrentGrafik->SetShowMassketten(showMassketten);
    if (aUpdate) UpdateGraphicAndResetZoom();
    FGrafikAnsicht = aAnsicht;
}

void TfrmZRBGraphic::RebuildGrafik(TBrakvikCustomGrafik* aGrafik) {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    for (TGrafikAnsicht kind : kFormViews)
        DrawingOf(kind)->SetPosition(position);
    if (!aGrafik) return;
    aGrafik->Document()->Zoom->Zoom_Cancel();
    aGrafik->ReBuildAll();
    aGrafik->ZoomOut(0);
}

void TfrmZRBGraphic::RebuildGrafikAndResetZoom(TBrakvikCustomGrafik* aGrafik) {
    RebuildGrafik(aGrafik);
    if (aGrafik) aGrafik->DoRotateOrigin(this);
}

// ---- zooms and highlights

void TfrmZRBGraphic::ZoomIn(double aFaktor) {
    if (FCurrentGrafik) FCurrentGrafik->ZoomIn(aFaktor);
}

void TfrmZRBGraphic::ZoomOut(double aFaktor) {
    if (FCurrentGrafik) FCurrentGrafik->ZoomOut(aFaktor);
}

void TfrmZRBGraphic::ZoomBeton() {
    if (FCurrentGrafik) FCurrentGrafik->ZoomBeton();
}

void TfrmZRBGraphic::ZoomSchiene() {
    if (FCurrentGrafik) FCurrentGrafik->ZoomSchiene();
}

void TfrmZRBGraphic::ZoomBewehrungZug() {
    if (FCurrentGrafik) FCurrentGrafik->ZoomBewehrungZug();
}

void TfrmZRBGraphic::ZoomBewehrungQuer() {
    if (FCurrentGrafik) FCurrentGrafik->ZoomBewehrungQuer();
}

void TfrmZRBGraphic::ZoomLasten() {
    if (FCurrentGrafik) FCurrentGrafik->ZoomLasten();
}

void TfrmZRBGraphic::ZoomBracket() {
    if (FCurrentGrafik) FCurrentGrafik->ZoomBracket();
}

void TfrmZRBGraphic::ZoomAndHighlightLast(int32_t aLastIndex) {
    if (FCurrentGrafik) FCurrentGrafik->ZoomAndHighlightLast(aLastIndex);
}

void TfrmZRBGraphic::HighlightConstuction(int32_t aSortOrder) {
    if (FCurrentGrafik) FCurrentGrafik->HighlightConstuction(aSortOrder);
}

void TfrmZRBGraphic::HighlightBauteilrand(TBauteilrand aEdge) {
    switch (aEdge) {
    case brC11:
        HighlightConstuction(501);
        break;
    case brC12:
        HighlightConstuction(502);
        break;
    case brC21:
        HighlightConstuction(503);
        break;
    case brC22:
        HighlightConstuction(504);
        break;
    }
}

void TfrmZRBGraphic::HighlightLasten() {
    HighlightConstuction(505);
}

void TfrmZRBGraphic::HighlightSchiene() {
    HighlightConstuction(506);
}

void TfrmZRBGraphic::HighlightBewehrungZug() {}

void TfrmZRBGraphic::HighlightBewehrungQuer() {}

void TfrmZRBGraphic::HighlightBewehrungFeld() {}

void TfrmZRBGraphic::UnHighlight() {
    if (FCurrentGrafik) FCurrentGrafik->UnSelect(true);
}

void TfrmZRBGraphic::ZoomAll() {
    if (FCurrentGrafik) FCurrentGrafik->ZoomAll();
}

// ---- the main window

void TfrmZRBGraphic::Show() {
    show();
}

void TfrmZRBGraphic::Close() {
    hide();
}

bool TfrmZRBGraphic::IsVisible() const {
    return isVisible();
}

void TfrmZRBGraphic::DoOnMouseWheel(int32_t aWheelDelta, int32_t, int32_t, bool&) {
    if (FCurrentGrafik && FCurrentGrafik->Document()->Zoom->MouseInteraction().CurrentState() != csNone)
        return;
    if (!DrawingOf(FGrafikAnsicht)) return;
    if (aWheelDelta > 0)
        ZoomIn(kWheelFaktor);
    else
        ZoomOut(kWheelFaktor);
}

void TfrmZRBGraphic::SetIsErgebnisGrafik(bool aValue) {
    for (TGrafikAnsicht kind : kFormViews)
        DrawingOf(kind)->SetIsErgebnisGrafik(aValue);
}

void TfrmZRBGraphic::SetOnConstructionClicked(TConstructionClicked aHandler) {
    for (TGrafikAnsicht kind : kFormViews)
        DrawingOf(kind)->SetOnConstructionClicked(aHandler);
}

void TfrmZRBGraphic::FocusView() {
    if (!FCurrentGrafik) return;
    const TCAD_View& view = *FCurrentGrafik->Document()->CurrentView();
    QWidget* target = view.ClientAreaGL();
    if (!target) target = view.Panel();
    if (target) target->setFocus();
}

void TfrmZRBGraphic::WidenPnl3D(int32_t aWidth) {
    if (FCurrentGrafik) pnl3D->resize(pnl3D->width() + aWidth, pnl3D->height());
}

// ---- the picture export

bool TfrmZRBGraphic::CopyGrafikToBitmap(QImage& aBitmap) const {
    if (!FCurrentGrafik) return false;
    TCAD_View& view = *FCurrentGrafik->Document()->CurrentView();
    const QImage snapshot = view.CreateSnapShotBitmap();
    const QSize size = view.IsShown() && view.Panel() ? view.Panel()->size() : snapshot.size();
    aBitmap = QImage(size, QImage::Format_RGB32);
    aBitmap.fill(Qt::white);
    QPainter painter(&aBitmap);
    painter.drawImage(0, 0, snapshot);
    return true;
}

void TfrmZRBGraphic::SaveCAD() {
    platform::FileDialogRequest request;
    request.caption = GetResText(20000666);
    request.filter = QLatin1String(graphic_form::kPictureFilter);
    request.defaultSuffix = QStringLiteral("jpg");
    request.fileName = graphic_form::ProposedPictureFileName();
    int filterIndex = request.filterIndex;
    request.chosenFilterIndex = &filterIndex;
    const std::optional<QString> fileName = platform::DialogService::instance().saveFileName(request);
    if (!fileName) return;
    QImage bitmap;
    if (!CopyGrafikToBitmap(bitmap)) return;
    const std::optional<QByteArray> bytes = graphic_form::EncodePicture(bitmap, filterIndex);
    if (!bytes) return;
    platform::writeFileAtomically(*fileName, *bytes);
    if (QFileInfo::exists(*fileName)) platform::Shell::instance().open(*fileName);
}
