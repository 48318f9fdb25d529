#pragma once
// TfrmCommonPrintPreview: a rendered report shown as PDF, paged, zoomed, printed and saved as PDF or RTF.
// The derived form chooses and prepares the report (UpdateReport) and hands it to ShowAsPDF.
#include "ui/CustomForm.h"

#include <QByteArray>

#include <memory>

class QFrame;
class QLabel;
class QPdfDocument;
class QPdfView;
class QSlider;
class QToolButton;

namespace kit {
class Action;
class ActionList;
class NumericEdit;
} // namespace kit
namespace report {
class Report;
}
namespace ui {
class TfrmCommonProgress;
}
namespace preview {
class PrintTarget;
}

class TfrmCommonPrintPreview : public ui::TfrmCustom {
public:
    // The viewer's zoom range in percent (the track bar's range).
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 800;
    // What the arrow keys scroll, in pixels.
    static constexpr int kKeyScroll = 50;

    explicit TfrmCommonPrintPreview(QWidget* aOwner = nullptr);
    ~TfrmCommonPrintPreview() override;

    void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) override;
    void InitComponents() override;
    void InitEditors() override;
    void Init() override;
    void LoadResStrings() override;
    void UpdateVisibilities() override;
    virtual void UpdateReport();

    // Renders the report to PDF and shows it; a failed rendering empties the viewer and raises.
    void ShowAsPDF(report::Report& aReport);
    // By the action's tag: 2 Save PDF, 3 Save RTF.
    void ActButtonExecute(QObject* aSender) override;

    const QString& ProjectFilePath() const { return FProjectFilePath; }
    void SetProjectFilePath(const QString& aPath) { FProjectFilePath = aPath; }
    ui::TfrmCommonProgress* FormProgress() const { return FFormProgress.get(); }
    // The PDF last shown (what Save PDF writes) and the report last shown.
    const QByteArray& PdfStream() const { return FPdfStream; }
    report::Report* Report() const { return FReport; }
    // Where Print prints; null (the default) is the process-wide target.
    void SetPrintTarget(preview::PrintTarget* aTarget) { FReportLink = aTarget; }
    QPdfDocument* Document() const { return FDocument; }

    kit::LayoutGroup* lgPrint;
    QLabel* lblPrintHeadline;
    QFrame* lblPrintLine;
    QToolButton* btnPrint;
    QToolButton* btnSavePDF;
    QToolButton* btnSaveRTF;
    kit::LayoutItem* liPrintButton1;
    kit::LayoutItem* liPrintButton2;
    kit::LayoutItem* liPrintButton3;
    kit::LayoutGroup* lgSettings;
    QLabel* lblSettingsHeadline;
    QFrame* lblSettingsLine;
    kit::LayoutGroup* lgDate;
    kit::LayoutGroup* lgPageNumber;
    kit::LayoutGroup* lgTools;
    QToolButton* btnFirstPage;
    QToolButton* btnPreviousPage;
    QToolButton* btnNextPage;
    QToolButton* btnLastPage;
    QLabel* lblPagePrefix;
    kit::NumericEdit* edtPage;
    QLabel* lblPageSuffix;
    QToolButton* btnZoomToPage;
    QToolButton* btnFitWidth;
    QToolButton* btnActualSize;
    QLabel* lblZoom;
    QSlider* tbZoom;
    QPdfView* pdfvPrintPreview;

    kit::ActionList* alMain;
    kit::Action* actSavePDF;
    kit::Action* actSaveRTF;
    kit::ActionList* alViewer;
    kit::Action* dxPDFViewerShowPrintForm;
    kit::Action* actFirstPage;
    kit::Action* actPreviousPage;
    kit::Action* actNextPage;
    kit::Action* actLastPage;
    kit::Action* actZoomPageLevel;
    kit::Action* actFitWidth;
    kit::Action* actActualSize;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPageGlyphs();
    void SavePDF();
    void SaveRTF();
    QString GetDefaultFileName() const;
    // The save dialog and the replace question; false when the user backs out.
    bool AskSavePath(const QString& aExtension, const QString& aFilter, const QString& aFolder,
                     QString& aPath);
    void WriteAndOpen(const QString& aPath, const QByteArray& aData);
    void Print();
    void GotoPage(int aPageIndex);
    void ScrollViewer(int aDx, int aDy);
    void PageChanged(int aPageIndex);
    void ZoomChanged(double aZoomFactor);
    // Fits the whole page or its width into the viewer.
    void FitZoom(bool aWholePage);
    double ShownZoomFactor() const;
    void ClearViewer();
    bool PointerInViewer() const;

    report::Report* FReport = nullptr;
    QString FProjectFilePath;
    std::unique_ptr<ui::TfrmCommonProgress> FFormProgress;
    QByteArray FPdfStream;
    preview::PrintTarget* FReportLink = nullptr;

    QPdfDocument* FDocument;
    QPoint FDragFrom;
    bool FDragging = false;
};
