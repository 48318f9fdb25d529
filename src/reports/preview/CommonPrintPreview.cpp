/*
 * Shows a report as PDF pages in a form with page, zoom, save and print tools. ShowAsPDF renders
 * the report into FPdfStream and loads those bytes into FDocument, which the viewer displays and
 * Print reads its pages from; SavePDF writes the same bytes, while SaveRTF renders again from the
 * report kept in FReport. The constructor builds the controls, InitComponents sets the tags that
 * ActButtonExecute switches on, and InitEditors connects the signals. Viewer and controls update
 * each other in both directions, so PageChanged and ZoomChanged set the controls silently to keep
 * a change from coming back as a new command.
 */
#include "reports/preview/CommonPrintPreview.h"

#include "foundation/GetResources.h"
#include "foundation/Utils.h"
#include "platform/AtomicFile.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "platform/Shell.h"
#include "report/engine/ReportLayout.h"
#include "report/render/PdfOutput.h"
#include "report/render/RtfOutput.h"
#include "reports/preview/PrintTarget.h"
#include "ui/BrakvikSkin.h"
#include "ui/CommonProgressForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/LineEdits.h"

#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <map>

namespace {

// The button takes its text, icon, hint and enabled state from the action and triggers it on a
// click, so later changes need to be made on the action only. It has no parent until it is added
// to a layout.
QToolButton* actionButton(kit::Action* action, Qt::ToolButtonStyle style = Qt::ToolButtonTextOnly) {
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setToolButtonStyle(style);
    return button;
}

// The zoom track bar: 160 pixels wide where there is room, narrower in a narrow window.
class ZoomTrackBar : public QSlider {
public:
    ZoomTrackBar() : QSlider(Qt::Horizontal) {
        setMinimumWidth(40);
        setMaximumWidth(160);
    }
    // The preferred width equals the maximum, so the layout gives the full 160 pixels first and
    // goes down towards the minimum of 40 when space runs out. The height stays that of the style.
    QSize sizeHint() const override { return {160, QSlider::sizeHint().height()}; }
};

// The page buttons' glyph of the application's style, made once per style and direction: a standard icon
// reads its pictures from files each time it is asked for.
QIcon pageGlyph(QStyle::StandardPixmap aGlyph) {
    // A QPointer turns null when the style is destroyed, so a new style that happens to get the
    // same address still empties the cache. It also starts as null, which makes the first call set
    // up the cache.
    static QPointer<QStyle> cachedStyle;
    static Qt::LayoutDirection cachedDirection = Qt::LeftToRight;
    static std::map<QStyle::StandardPixmap, QIcon> icons;
    QStyle* style = QApplication::style();
    if (cachedStyle != style || cachedDirection != QGuiApplication::layoutDirection()) {
        icons.clear();
        cachedStyle = style;
        cachedDirection = QGuiApplication::layoutDirection();
    }
    auto found = icons.find(aGlyph);
    // An icon is fetched from the style only on its first request after the cache was emptied.
    if (found == icons.end()) found = icons.emplace(aGlyph, style->standardIcon(aGlyph)).first;
    return found->second;
}

QFrame* rule() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The group takes the height its vertical parent group leaves over.
void stretchInParent(kit::LayoutGroup* group) {
    // The layout holding the group may be nested, so each box layout below the parent widget is
    // asked; indexOf gives -1 where the group is not a direct item.
    for (QBoxLayout* body : group->parentWidget()->findChildren<QBoxLayout*>())
        if (body->indexOf(group) >= 0) body->setStretchFactor(group, 1);
}

// Without a screen 96 is used, so the result can still serve as a resolution.
double screenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

} // namespace

// Builds the actions, the settings column on the left and the tool row with the viewer on the
// right. Captions and hints follow in LoadResStrings, signal connections in InitEditors.
TfrmCommonPrintPreview::TfrmCommonPrintPreview(QWidget* aOwner)
    : TfrmCustom(aOwner), FDocument(new QPdfDocument(this)) {
    setObjectName(QStringLiteral("frmCommonPrintPreview"));
    alMain = new kit::ActionList(this);
    actSavePDF = alMain->add(QStringLiteral("actSavePDF"));
    actSaveRTF = alMain->add(QStringLiteral("actSaveRTF"));
    // The save actions are told apart by their tags in ActButtonExecute, those of the viewer list
    // by their address in the handler below.
    alMain->setExecuteHandler([this](kit::Action& action) { ActButtonExecute(&action); });
    alViewer = new kit::ActionList(this);
    dxPDFViewerShowPrintForm = alViewer->add(QStringLiteral("dxPDFViewerShowPrintForm"));
    actFirstPage = alViewer->add(QStringLiteral("dxPDFViewerGoToFirstPage"), 0, QStringLiteral("|<"));
    actPreviousPage = alViewer->add(QStringLiteral("dxPDFViewerGoToPrevPage"), 0, QStringLiteral("<"));
    actNextPage = alViewer->add(QStringLiteral("dxPDFViewerGoToNextPage"), 0, QStringLiteral(">"));
    actLastPage = alViewer->add(QStringLiteral("dxPDFViewerGoToLastPage"), 0, QStringLiteral(">|"));
    actZoomPageLevel = alViewer->add(QStringLiteral("dxPDFViewerZoomPageLevel"), 0, QStringLiteral("[ ]"));
    actFitWidth = alViewer->add(QStringLiteral("dxPDFViewerFitWidth"), 0, QStringLiteral("<->"));
    actActualSize = alViewer->add(QStringLiteral("dxPDFViewerActualSize"), 0, QStringLiteral("1:1"));
    // The page targets may lie outside the document, such as -1 from the first page; GotoPage
    // brings them back into range and does nothing when there are no pages.
    alViewer->setExecuteHandler([this](kit::Action& action) {
        const int count = FDocument->pageCount();
        const int current = pdfvPrintPreview->pageNavigator()->currentPage();
        if (&action == dxPDFViewerShowPrintForm)
            Print();
        else if (&action == actFirstPage)
            GotoPage(0);
        else if (&action == actPreviousPage)
            GotoPage(current - 1);
        else if (&action == actNextPage)
            GotoPage(current + 1);
        else if (&action == actLastPage)
            GotoPage(count - 1);
        else if (&action == actZoomPageLevel)
            FitZoom(true);
        else if (&action == actFitWidth)
            FitZoom(false);
        else if (&action == actActualSize) {
            // The mode has to leave fitting first, since a fitted view ignores the zoom factor.
            pdfvPrintPreview->setZoomMode(QPdfView::ZoomMode::Custom);
            pdfvPrintPreview->setZoomFactor(1.0);
            ZoomChanged(1.0); // the factor may have been 1 while fitting
        }
    });

    // Made for the hidden print tab and given its look afterwards: laid out when the tab shows it.
    lcMain->setLayOutWhenShown(true);
    // Open until endUpdate at the end of the constructor, so the whole tree of groups and items is
    // added within one update.
    lcMain->beginUpdate();
    kit::LayoutGroup* lgColumns =
        lgMain->addGroup(QStringLiteral("lgColumns"), kit::LayoutGroup::Orientation::Horizontal);
    stretchInParent(lgColumns);
    kit::LayoutGroup* lgLeft =
        lgColumns->addGroup(QStringLiteral("lgLeft"), kit::LayoutGroup::Orientation::Vertical);
    lgLeft->setMinimumWidth(180);

    lgPrint = lgLeft->addGroup(QStringLiteral("lgPrint"), kit::LayoutGroup::Orientation::Vertical);
    lblPrintHeadline = new QLabel;
    lblPrintHeadline->setObjectName(QStringLiteral("lblPrintHeadline"));
    QFont headline = lblPrintHeadline->font();
    // A headline font of 1.4 times the label's own size, 9 pt becoming 12.6 pt; the settings
    // headline uses it too.
    headline.setPointSizeF(headline.pointSizeF() * 1.4);
    lblPrintHeadline->setFont(headline);
    lgPrint->addItem(QString(), lblPrintHeadline, QStringLiteral("liPrintHeadline"))
        ->setCaptionVisible(false);
    lblPrintLine = rule();
    lgPrint->addItem(QString(), lblPrintLine, QStringLiteral("liPrintLine"))->setCaptionVisible(false);
    btnPrint = actionButton(dxPDFViewerShowPrintForm);
    btnSavePDF = actionButton(actSavePDF);
    btnSaveRTF = actionButton(actSaveRTF);
    liPrintButton1 = lgPrint->addItem(QString(), btnPrint, QStringLiteral("liPrintButton1"));
    liPrintButton2 = lgPrint->addItem(QString(), btnSavePDF, QStringLiteral("liPrintButton2"));
    liPrintButton3 = lgPrint->addItem(QString(), btnSaveRTF, QStringLiteral("liPrintButton3"));
    for (kit::LayoutItem* item : {liPrintButton1, liPrintButton2, liPrintButton3})
        item->setCaptionVisible(false);
    for (QToolButton* button : {btnPrint, btnSavePDF, btnSaveRTF}) {
        button->setMinimumSize(150, 36);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Stays hidden until UpdateVisibilities shows it.
    liPrintButton3->hide();

    lgSettings = lgLeft->addGroup(QStringLiteral("lgSettings"), kit::LayoutGroup::Orientation::Vertical);
    lgSettings->setContentsMargins(0, 14, 0, 0);
    lblSettingsHeadline = new QLabel;
    lblSettingsHeadline->setObjectName(QStringLiteral("lblSettingsHeadline"));
    lblSettingsHeadline->setFont(headline);
    lgSettings->addItem(QString(), lblSettingsHeadline, QStringLiteral("liSettingsHeadline"))
        ->setCaptionVisible(false);
    lblSettingsLine = rule();
    lgSettings->addItem(QString(), lblSettingsLine, QStringLiteral("liSettingsLine"))
        ->setCaptionVisible(false);

    lgDate = lgLeft->addGroup(QStringLiteral("lgDate"), kit::LayoutGroup::Orientation::Vertical);
    lgDate->hide();
    lgPageNumber = lgLeft->addGroup(QStringLiteral("lgPageNumber"), kit::LayoutGroup::Orientation::Vertical);
    lgPageNumber->hide();
    // Takes up the spare height, which keeps the groups above it together at the top.
    lgLeft->addStretch();

    kit::LayoutGroup* lgRight =
        lgColumns->addGroup(QStringLiteral("lgRight"), kit::LayoutGroup::Orientation::Vertical);
    lgRight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lgTools = lgRight->addGroup(QStringLiteral("lgTools"), kit::LayoutGroup::Orientation::Horizontal);
    // Narrow padding, so the whole row fits beside the settings in the smallest main window.
    lgTools->setStyleSheet(QStringLiteral("QToolButton { padding: 3px 2px; }"));
    // Adds a control at the end of the row, so the order of the calls below is the order on screen
    // from left to right.
    auto tool = [this](QWidget* control, const QString& name) {
        lgTools->addItem(QString(), control, name)->setCaptionVisible(false);
    };
    // The page buttons' glyphs come when the layout is first shown (SetPageGlyphs).
    lcMain->installEventFilter(this);
    btnFirstPage = actionButton(actFirstPage, Qt::ToolButtonIconOnly);
    btnPreviousPage = actionButton(actPreviousPage, Qt::ToolButtonIconOnly);
    btnNextPage = actionButton(actNextPage, Qt::ToolButtonIconOnly);
    btnLastPage = actionButton(actLastPage, Qt::ToolButtonIconOnly);
    lblPagePrefix = new QLabel;
    edtPage = new kit::NumericEdit;
    edtPage->setFormat(kit::NumericEdit::Format::Integer);
    edtPage->setFixedWidth(48);
    lblPageSuffix = new QLabel;
    btnZoomToPage = actionButton(actZoomPageLevel);
    btnFitWidth = actionButton(actFitWidth);
    btnActualSize = actionButton(actActualSize);
    lblZoom = new QLabel;
    // Keeps the track bar beside it from shifting when the text changes between two and three
    // digits.
    lblZoom->setMinimumWidth(48);
    tbZoom = new ZoomTrackBar;
    tool(btnFirstPage, QStringLiteral("liFirstPage"));
    tool(btnPreviousPage, QStringLiteral("liPreviousPage"));
    tool(btnNextPage, QStringLiteral("liNextPage"));
    tool(btnLastPage, QStringLiteral("liLastPage"));
    tool(lblPagePrefix, QStringLiteral("liPagePrefix"));
    tool(edtPage, QStringLiteral("liPage"));
    tool(lblPageSuffix, QStringLiteral("liPageSuffix"));
    tool(btnZoomToPage, QStringLiteral("liZoomToPage"));
    tool(btnFitWidth, QStringLiteral("liFitWidth"));
    tool(btnActualSize, QStringLiteral("liActualSize"));
    tool(lblZoom, QStringLiteral("liZoom"));
    tool(tbZoom, QStringLiteral("liZoomTrackBar"));
    lgTools->addStretch();

    pdfvPrintPreview = new QPdfView(nullptr);
    pdfvPrintPreview->setObjectName(QStringLiteral("pdfvPrintPreview"));
    pdfvPrintPreview->setPageMode(QPdfView::PageMode::MultiPage);
    pdfvPrintPreview->setDocument(FDocument);
    // A scroll area gets its mouse and resize events on its viewport, so the filter must sit there
    // and not on the viewer itself.
    pdfvPrintPreview->viewport()->installEventFilter(this);
    lgRight->addPage(pdfvPrintPreview, QStringLiteral("liViewer"));
    lcMain->endUpdate();
    SetKeyPreview(true);
}

// The order matters: the view lets go of the document before it is deleted, and the signals are
// cut so that closing it cannot call PageChanged on a form that is being taken down. Left to the
// base class, the document would be deleted only after the members of this class are gone. Its
// buffers are its children and go with it.
TfrmCommonPrintPreview::~TfrmCommonPrintPreview() {
    pdfvPrintPreview->viewport()->removeEventFilter(this);
    pdfvPrintPreview->setDocument(nullptr);
    FDocument->disconnect(this);
    delete FDocument;
}

// The progress form is made hidden and without an owner, runs as a marquee, and takes the look
// that lcMain has at this point.
void TfrmCommonPrintPreview::Init() {
    TfrmCustom::Init();
    ui::applySkin(this, ui::kBrakvikSkin);
    FFormProgress = ui::createForm<ui::TfrmCommonProgress>(nullptr);
    FFormProgress->hide();
    FFormProgress->setWindowTitle(QGuiApplication::applicationDisplayName());
    FFormProgress->SetProgressMin(0);
    FFormProgress->SetProgressMax(100);
    FFormProgress->SetProgressMarquee(true);
    FFormProgress->lcMain->setLook(lcMain->look());
    InitEditors();
}

void TfrmCommonPrintPreview::InitEditors() {
    TfrmCustom::InitEditors();
    {
        // On later activations the slider is already connected, and a changed value would switch a
        // fitted view to a custom zoom.
        const QSignalBlocker blocker(tbZoom);
        tbZoom->setRange(kMinZoom, kMaxZoom);
        tbZoom->setValue(qRound(pdfvPrintPreview->zoomFactor() * 100));
    }
    // Wired once; InitEditors runs on every activation of the print page.
    if (property("previewEventsWired").toBool()) return;
    // A dynamic property of the form serves as the flag. Without it each activation would add a
    // second set of connections and the handlers would run several times for one event.
    setProperty("previewEventsWired", true);
    // The edit counts pages from 1, the viewer from 0: an entry of 3 goes to index 2. Entries
    // beyond the last page are limited by GotoPage.
    connect(edtPage->events(), &kit::ControlEvents::changed, this,
            [this] { GotoPage(qRound(edtPage->value()) - 1); });
    connect(pdfvPrintPreview->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this](int page) { PageChanged(page); });
    // A new document can have another page size, which changes the factor of a fitted view; a
    // custom factor does not depend on it.
    connect(FDocument, &QPdfDocument::pageCountChanged, this, [this] {
        PageChanged(pdfvPrintPreview->pageNavigator()->currentPage());
        if (pdfvPrintPreview->zoomMode() != QPdfView::ZoomMode::Custom) ZoomChanged(ShownZoomFactor());
    });
    connect(pdfvPrintPreview, &QPdfView::zoomFactorChanged, this, [this](qreal zoom) { ZoomChanged(zoom); });
    // Reached only when the user moves the slider, because the code sets it with its signals
    // blocked. Moving it ends a fit mode: 80 becomes a custom factor of 0.8.
    connect(tbZoom, &QSlider::valueChanged, this, [this](int value) {
        pdfvPrintPreview->setZoomMode(QPdfView::ZoomMode::Custom);
        pdfvPrintPreview->setZoomFactor(value / 100.0);
        ZoomChanged(value / 100.0);
    });
}

void TfrmCommonPrintPreview::InitComponents() {
    TfrmCustom::InitComponents();
    // These numbers must match the cases in ActButtonExecute; an action with another tag falls
    // through to its default and does nothing there.
    actSavePDF->setTag(2);
    actSaveRTF->setTag(3);
}

void TfrmCommonPrintPreview::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    dxPDFViewerShowPrintForm->setCaption(GetResText(20000651));
    // The page buttons show icons only, so the hint is where the user can read what they do.
    actFirstPage->setHint(GetResText(1259));
    actPreviousPage->setHint(GetResText(1260));
    actNextPage->setHint(GetResText(1261));
    actLastPage->setHint(GetResText(1262));
    actFitWidth->setHint(GetResText(20000656));
    actZoomPageLevel->setHint(GetResText(20000657));
    actActualSize->setHint(GetResText(20000658));
    actSavePDF->setCaption(GetResText(20000652));
    actSaveRTF->setCaption(GetResText(20000653));
    lblPrintHeadline->setText(GetResText(20000651));
    lblSettingsHeadline->setText(GetResText(400177));
    lgDate->setCaption(GetResText(300011));
    lgPageNumber->setCaption(GetResText(20000655));
    lblPagePrefix->setText(GetResText(20000659));
    // A start value, replaced by PageChanged as soon as the page or the page count changes; the
    // zoom text below is replaced by ZoomChanged in the same way.
    lblPageSuffix->setText(GetResText(20000650) + QStringLiteral(" 0"));
    lblZoom->setText(QStringLiteral("100 %"));
}

void TfrmCommonPrintPreview::UpdateVisibilities() {
    TfrmCustom::UpdateVisibilities();
    liPrintButton3->show();
}

void TfrmCommonPrintPreview::UpdateReport() {}

// Keeps only the address of the report, which must therefore stay alive as long as SaveRTF can be
// used. The old bytes are dropped before rendering starts, so a failed render leaves nothing for
// SavePDF to write.
void TfrmCommonPrintPreview::ShowAsPDF(report::Report& aReport) {
    FReport = &aReport;
    FPdfStream.clear();
    report::render::PdfOptions options;
    options.resolution = qRound(screenPixelsPerInch());
    QByteArray pdf;
    try {
        // Rendered into a local first: the previous pages stay on view meanwhile, and an exception
        // empties the viewer before it is passed on to the caller.
        pdf = report::render::renderPdf(aReport, options);
    } catch (...) {
        ClearViewer();
        throw;
    }
    FPdfStream = pdf;
    ClearViewer();
    // The document reads from the buffer while pages are drawn, so the buffer has to live as long
    // as the document stays open. Making it a child of FDocument lets ClearViewer find it later.
    auto* buffer = new QBuffer(FDocument);
    buffer->setData(FPdfStream);
    buffer->open(QIODevice::ReadOnly);
    FDocument->load(buffer);
    pdfvPrintPreview->viewport()->setCursor(Qt::OpenHandCursor);
    PageChanged(0);
}

void TfrmCommonPrintPreview::ClearViewer() {
    // Closed before its buffers are released, because an open document still reads from them. Only
    // direct children are searched, which is where ShowAsPDF puts the buffers.
    FDocument->close();
    for (QBuffer* old : FDocument->findChildren<QBuffer*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    PageChanged(0);
}

void TfrmCommonPrintPreview::ActButtonExecute(QObject* aSender) {
    TfrmCustom::ActButtonExecute(aSender);
    auto* action = qobject_cast<kit::Action*>(aSender);
    // A sender that is not a kit action has been through the base class by now and needs nothing
    // more.
    if (!action) return;
    switch (action->tag()) {
    case 2:
        SavePDF();
        break;
    case 3:
        SaveRTF();
        break;
    default:
        break;
    }
}

QString TfrmCommonPrintPreview::GetDefaultFileName() const {
    // A project without a path yet has no name to offer, so a resource text stands in.
    if (FProjectFilePath.isEmpty()) return GetResText(400000);
    return ExtractFileNameWithoutExt(FProjectFilePath);
}

// Returns false when the dialog is cancelled or the overwrite question is not answered with Yes;
// aPath is written only on success.
bool TfrmCommonPrintPreview::AskSavePath(const QString& aExtension, const QString& aFilter,
                                         const QString& aFolder, QString& aPath) {
    platform::FileDialogRequest request;
    request.folder = aFolder;
    request.fileName = GetDefaultFileName();
    request.filter = aFilter;
    request.defaultSuffix = aExtension;
    request.confirmOverwrite = false; // asked below, once
    const std::optional<QString> chosen = platform::DialogService::instance().saveFileName(request);
    if (!chosen || chosen->isEmpty()) return false;
    const QFileInfo info(*chosen);
    const QString suffix = info.suffix();
    QString path = *chosen;
    // Replaces the last suffix by the wanted one: "hall.txt" loses four characters and becomes
    // "hall.pdf". A name such as ".pdf" has an empty base name and is kept whole, giving
    // ".pdf.pdf".
    if (!suffix.isEmpty() && !info.completeBaseName().isEmpty()) path.chop(suffix.size() + 1);
    path += QLatin1Char('.') + aExtension;
    // Tested on the final path, which can differ from the one chosen in the dialog; a check made
    // by the dialog could have asked about a different file.
    if (QFileInfo::exists(path)) {
        const QString question =
            platform::FormatOr(GetResText(20001233), QString(), {QFileInfo(path).fileName()});
        if (platform::DialogService::instance().confirm(question, platform::dbYes | platform::dbNo,
                                                        platform::dbYes) != platform::dbYes)
            return false;
    }
    aPath = path;
    return true;
}

void TfrmCommonPrintPreview::WriteAndOpen(const QString& aPath, const QByteArray& aData) {
    platform::writeFileAtomically(aPath, aData);
    // The file is opened only if it is found on disk after writing.
    if (QFileInfo::exists(aPath)) platform::Shell::instance().open(aPath);
}

// Writes the bytes on view without rendering again, so the file matches the preview. The dialog
// starts in the project's folder, or with no folder given when there is no project path. With an
// empty FPdfStream nothing is written.
void TfrmCommonPrintPreview::SavePDF() {
    QString path;
    const QString folder =
        FProjectFilePath.isEmpty() ? QString() : QFileInfo(FProjectFilePath).absolutePath();
    if (!AskSavePath(QStringLiteral("pdf"), QStringLiteral("PDF|*.pdf"), folder, path)) return;
    if (FPdfStream.isEmpty()) return;
    WriteAndOpen(path, FPdfStream);
}

void TfrmCommonPrintPreview::SaveRTF() {
    QString path;
    if (!AskSavePath(QStringLiteral("rtf"), QStringLiteral("RTF|*.rtf"), QString(), path)) return;
    if (!FReport) return;
    // RTF is made only on request, from the report as it is now and not from the PDF.
    const QByteArray rtf = report::render::renderRtf(*FReport);
    WriteAndOpen(path, rtf);
}

void TfrmCommonPrintPreview::Print() {
    const int count = FDocument->pageCount();
    if (count <= 0) return;
    // A print target set in FReportLink takes precedence over the shared instance.
    preview::PrintTarget& target = FReportLink ? *FReportLink : preview::PrintTarget::instance();
    preview::PrintJob job;
    // begin fills in the job; when it returns false nothing is printed and end is not called.
    if (!target.begin(this, count, job)) return;
    // A negative lastPage means up to the end, and a larger one is cut off: with 5 pages both -1
    // and 9 give index 4. If firstPage lies behind it the loop prints nothing, but end still
    // follows.
    const int last = qMin(job.lastPage < 0 ? count - 1 : job.lastPage, count - 1);
    for (int page = qMax(0, job.firstPage); page <= last; ++page) {
        const QSizeF points = FDocument->pagePointSize(page);
        // PDF sizes are in points of 1/72 inch: a page of 595 × 842 points at 300 dots per inch is
        // rendered as 2479 × 3508 pixels.
        const QSize pixels = (points * job.dotsPerInch / 72.0).toSize();
        target.printPage(page, FDocument->render(page, pixels));
    }
    target.end();
}

void TfrmCommonPrintPreview::GotoPage(int aPageIndex) {
    const int count = FDocument->pageCount();
    if (count <= 0) return;
    // With 5 pages an index of -1 becomes 0 and one of 5 becomes 4, which lets callers add or
    // subtract 1 without a test.
    const int page = qBound(0, aPageIndex, count - 1);
    // The empty point goes to the top of the page, and passing the current zoom on leaves it as it
    // is. The page edit follows through currentPageChanged.
    pdfvPrintPreview->pageNavigator()->jump(page, QPointF(),
                                            pdfvPrintPreview->pageNavigator()->currentZoom());
}

// Positive values move the view right and down. The scroll bars limit the values to their range,
// so scrolling past an edge just stops there.
void TfrmCommonPrintPreview::ScrollViewer(int aDx, int aDy) {
    QScrollBar* horizontal = pdfvPrintPreview->horizontalScrollBar();
    QScrollBar* vertical = pdfvPrintPreview->verticalScrollBar();
    horizontal->setValue(horizontal->value() + aDx);
    vertical->setValue(vertical->value() + aDy);
}

void TfrmCommonPrintPreview::PageChanged(int aPageIndex) {
    // Set silently, since a change signal would send the viewer to the page again. The index is
    // shown counted from 1, and an empty document shows 0.
    edtPage->setValueSilently(FDocument->pageCount() > 0 ? aPageIndex + 1 : 0);
    lblPageSuffix->setText(GetResText(20000650) + QLatin1Char(' ') + QString::number(FDocument->pageCount()));
}

void TfrmCommonPrintPreview::FitZoom(bool aWholePage) {
    // ShownZoomFactor reads the mode, so it is set first. The factor is then reported by hand,
    // because fitting emits no zoomFactorChanged.
    pdfvPrintPreview->setZoomMode(aWholePage ? QPdfView::ZoomMode::FitInView
                                             : QPdfView::ZoomMode::FitToWidth);
    ZoomChanged(ShownZoomFactor());
}

// In a fit mode the viewer draws its pages at a factor of its own and keeps its zoom factor unchanged: the
// factor shown is the one the current page is drawn at (the viewer's page size at its screen resolution,
// fitted into the viewport less the document margins, and for the whole page less the page spacing).
double TfrmCommonPrintPreview::ShownZoomFactor() const {
    const QPdfView::ZoomMode mode = pdfvPrintPreview->zoomMode();
    // With a custom zoom the stored factor is the one drawn, and without pages there is nothing to
    // fit.
    if (mode == QPdfView::ZoomMode::Custom || FDocument->pageCount() == 0)
        return pdfvPrintPreview->zoomFactor();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double resolution = (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
    // The navigator gives -1 as long as it has no current page.
    const int page = std::max(0, pdfvPrintPreview->pageNavigator()->currentPage());
    // At 96 dots per inch the resolution is 1.333, so a page of 595 × 842 points measures 793 ×
    // 1123 pixels. An empty size is caught next, as it would be a divisor below.
    const QSize pageSize = (FDocument->pagePointSize(page) * resolution).toSize();
    if (pageSize.isEmpty()) return pdfvPrintPreview->zoomFactor();
    const QMargins margins = pdfvPrintPreview->documentMargins();
    const QSize viewport = pdfvPrintPreview->viewport()->size();
    const double width = double(viewport.width() - margins.left() - margins.right()) / pageSize.width();
    if (mode == QPdfView::ZoomMode::FitToWidth) return width;
    // The smaller factor wins so that both sides fit. For a page of 793 × 1123 pixels, 793 usable
    // pixels across give 1.0 and 562 down give 0.50, so 0.50 is returned.
    return std::min(width, double(viewport.height() - pdfvPrintPreview->pageSpacing()) / pageSize.height());
}

void TfrmCommonPrintPreview::ZoomChanged(double aZoomFactor) {
    const int percent = qRound(aZoomFactor * 100);
    {
        // Without the blocker the slider would report the new value as a move by the user, and its
        // handler would turn a fit mode into a custom zoom.
        const QSignalBlocker blocker(tbZoom);
        tbZoom->setValue(percent);
    }
    // Takes the percentage itself, not the slider's value, so a factor outside the slider's range
    // is still shown as it is.
    lblZoom->setText(QString::number(percent) + QLatin1Char('%'));
}

// Asks for the pointer's position at the moment of the call, so it can be used for key events,
// which carry none.
bool TfrmCommonPrintPreview::PointerInViewer() const {
    const QWidget* viewport = pdfvPrintPreview->viewport();
    return viewport->isVisible() && viewport->rect().contains(viewport->mapFromGlobal(QCursor::pos()));
}

void TfrmCommonPrintPreview::FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) {
    TfrmCustom::FormKeyDown(Sender, Key, Shift);
    // The base class sees the key first; if it sets Key to 0, the range test ends the method here.
    // With the pointer outside the viewer the keys are left to the other controls.
    if (Key < 33 || Key > 40 || !PointerInViewer()) return;
    switch (Key) {
    case 33:
        // Going through the button keeps the keyboard in step with the mouse: a disabled button
        // ignores the click.
        btnPreviousPage->click();
        break;
    case 34:
        btnNextPage->click();
        break;
    case 35:
        btnLastPage->click();
        break;
    case 36:
        btnFirstPage->click();
        break;
    case 37:
        ScrollViewer(-kKeyScroll, 0);
        break;
    case 38:
        ScrollViewer(0, -kKeyScroll);
        break;
    case 39:
        ScrollViewer(kKeyScroll, 0);
        break;
    case 40:
        ScrollViewer(0, kKeyScroll);
        break;
    default:
        break;
    }
    // Key is a reference, so the caller sees 0 and can tell that the key has been used.
    Key = 0;
}

// The hand tool: dragging the page scrolls it.
void TfrmCommonPrintPreview::SetPageGlyphs() {
    // The usual glyphs (the hints name them); text-only "|<" and "<" look alike. Looking them up in the icon
    // theme costs more than the rest of the form, so it waits until the form is first shown.
    const std::pair<kit::Action*, QStyle::StandardPixmap> pageGlyphs[] = {
        {actFirstPage, QStyle::SP_MediaSkipBackward},
        {actPreviousPage, QStyle::SP_ArrowLeft},
        {actNextPage, QStyle::SP_ArrowRight},
        {actLastPage, QStyle::SP_MediaSkipForward}};
    // The icons are set on the actions, from which the buttons made by actionButton take them
    // over.
    for (const auto& [action, glyph] : pageGlyphs)
        action->setIcon(pageGlyph(glyph));
}

// Watches the layout control for its first show and the viewport for resizing and dragging. Events
// are still handed to the base class afterwards, so the viewer's own handling is not replaced.
bool TfrmCommonPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    // Before the layout control lays itself out for its first show.
    if (watched == lcMain && event->type() == QEvent::Show) {
        // One show is enough, so the filter takes itself off and the glyphs are set a single time.
        lcMain->removeEventFilter(this);
        SetPageGlyphs();
    }
    if (watched == pdfvPrintPreview->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            // A fitted view changes its factor with the window without a signal, so label and
            // slider are brought up to date here. The viewport already has its new size when this
            // event arrives.
            if (pdfvPrintPreview->zoomMode() != QPdfView::ZoomMode::Custom) ZoomChanged(ShownZoomFactor());
            break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The left button starts a drag; moves without it are ignored below.
                FDragging = true;
                FDragFrom = mouse->position().toPoint();
                pdfvPrintPreview->viewport()->setCursor(Qt::ClosedHandCursor);
            }
            break;
        }
        case QEvent::MouseMove:
            if (FDragging) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                // Old position minus new one, so the page follows the hand: a move from (100, 200)
                // to (90, 230) scrolls 10 to the right and 30 up.
                ScrollViewer(FDragFrom.x() - at.x(), FDragFrom.y() - at.y());
                // Each move is measured from the one before; with the starting point kept, earlier
                // distance would be added again.
                FDragFrom = at;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Releasing a button ends the drag, whichever button it is.
            FDragging = false;
            pdfvPrintPreview->viewport()->setCursor(Qt::OpenHandCursor);
            break;
        default:
            break;
        }
    }
    return TfrmCustom::eventFilter(watched, event);
}
