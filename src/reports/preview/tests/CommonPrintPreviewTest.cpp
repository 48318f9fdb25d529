/*
 * Drives the preview form through its widgets and actions and checks what the viewer, the labels
 * and the disk show afterwards. The fixture builds a fresh form for each test and replaces the
 * dialog service and the shell with recorders, so a test queues its dialog answers first, triggers
 * an action and then reads back what was asked and opened. A report that fills three pages, and
 * can be told to fail, feeds the form. Expected texts are resource numbers, not wording.
 */
#include "reports/preview/CommonPrintPreview.h"

#include "foundation/GetResources.h"
#include "platform/DialogService.h"
#include "platform/Exception.h"
#include "platform/Shell.h"
#include "report/engine/ReportLayout.h"
#include "report/engine/RichText.h"
#include "report/render/Renderer.h"
#include "reports/preview/PrintTarget.h"
#include "ui/CommonProgressForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/LineEdits.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

// Gives the text the tests expect for a resource: id(400000) is «400000». Comparing numbers keeps
// the tests independent of the translations.
QString id(int number) {
    return QStringLiteral("«%1»").arg(number);
}

// Three pages of rows; the fill flow counts its runs and throws while `fail` is set.
struct ThreePageReport {
    report::Report report;
    int fills = 0;
    bool fail = false;
    QString deviceDuringFill;

    // The handlers capture this object and its pipeline by reference, so it must stay where it was
    // built and not be copied or moved.
    ThreePageReport() {
        report::Pipeline& rows = report.addPipeline(QStringLiteral("rows"), {QStringLiteral("T")});
        // The record index makes the row texts differ, which lets the RTF test check their order.
        rows.onGetFieldValue = [&rows](const QString&) -> QVariant {
            return QStringLiteral("Row %1").arg(rows.recordIndex());
        };
        report::SubReport& sub = report.body().detail(10).addSubReport(QStringLiteral("rows"), 0, 0, 168, 10);
        sub.pipeline = &rows;
        sub.detail(10).addDataText(QStringLiteral("T"), &rows, QStringLiteral("T"), 0, 0, 100, 8);
        report.onBeforePrint = [this, &rows] {
            ++fills;
            // Noted during the fill because the form puts the device type back afterwards: it is
            // PDF here and Screen once ShowAsPDF has returned.
            deviceDuringFill = report.deviceType;
            if (fail) throw Exception(QStringLiteral("fill failed"));
            // Sixty details of height 10 add up to 600, which spreads over three pages. The page
            // counts and page indexes throughout the tests depend on both numbers.
            rows.setRecordCount(60);
        };
    }
};

// Accepts or refuses a job without a dialog and keeps the page indexes and images it is handed.
// Copying a QImage shares its data, so the kept images stay valid after the caller drops its own.
class RecordingPrintTarget : public preview::PrintTarget {
public:
    bool accept = true;
    std::vector<int> pages;
    std::vector<QImage> images;
    bool ended = false;
    bool begin(QWidget*, int pageCount, preview::PrintJob& job) override {
        job.firstPage = 0;
        job.lastPage = pageCount - 1;
        job.dotsPerInch = 36;
        // The job is filled in even when refused, so a form that ignored the return value would
        // print three pages and be noticed.
        return accept;
    }
    void printPage(int pageIndex, const QImage& page) override {
        pages.push_back(pageIndex);
        images.push_back(page);
    }
    void end() override { ended = true; }
};

class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("FASTRION_MACHINE_ROOT", FASTRION_PREVIEW_FAKE_MACHINE);
        GlobalResources = std::make_unique<TGetResources>(lsDE_DE);
        auto dialogs = std::make_unique<platform::ScriptedDialogService>();
        // The raw pointer is taken before the service is moved away, and is good until TearDown
        // installs another one.
        this->dialogs = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
        auto shell = std::make_unique<platform::RecordingShell>();
        this->shell = shell.get();
        platform::Shell::install(std::move(shell));
        form = ui::createForm<TfrmCommonPrintPreview>();
        form->Init();
        form->LoadResStrings();
        form->UpdateVisibilities();
        form->resize(1100, 800);
        // A child widget reports isVisible only while its window is shown, so the visibility
        // checks need the form on screen. Its size also decides the fitted zoom and the scroll
        // ranges.
        form->show();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        // The form goes first, while the services and resources it was set up with still exist.
        form.reset();
        platform::Shell::install(nullptr);
        platform::DialogService::install(nullptr);
        GlobalResources.reset();
    }

    // The document is there as ShowAsPDF returns, with no event loop in between.
    void show() { form->ShowAsPDF(fixture.report); }
    int currentPage() const { return form->pdfvPrintPreview->pageNavigator()->currentPage(); }
    QString file(const QString& name) const { return folder.filePath(name); }
    static QByteArray read(const QString& path) {
        QFile f(path);
        // A file that is missing or cannot be opened reads as empty, so comparisons should be
        // against content that is not.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Moves the real cursor, either to the middle of the viewer or to a point 5 pixels inside the
    // form's top left corner, which lies off the viewer.
    void pointerInViewer(bool inside) {
        QWidget* viewport = form->pdfvPrintPreview->viewport();
        QCursor::setPos(inside ? viewport->mapToGlobal(viewport->rect().center())
                               : form->mapToGlobal(QPoint(5, 5)));
    }

    // The form keeps a pointer to this report, so the report must outlive it. TearDown destroys
    // the form before the members go.
    ThreePageReport fixture;
    platform::ScriptedDialogService* dialogs = nullptr;
    platform::RecordingShell* shell = nullptr;
    std::unique_ptr<TfrmCommonPrintPreview> form;
    QTemporaryDir folder;
};

TEST_F(PrintPreviewTest, ShowsTheRenderedReportAndFollowsThePages) {
    show();
    ASSERT_EQ(form->Document()->pageCount(), 3);
    EXPECT_EQ(form->lblPageSuffix->text(), id(20000650) + " 3");
    // The edit counts pages from 1 and the viewer from 0, so viewer page 2 reads as 3 in the edit.
    EXPECT_EQ(form->edtPage->value(), 1);
    EXPECT_EQ(fixture.deviceDuringFill, "PDF");
    EXPECT_EQ(fixture.report.deviceType, "Screen");
    EXPECT_TRUE(form->PdfStream().startsWith("%PDF-1.4"));
    EXPECT_EQ(form->Report(), &fixture.report);
    EXPECT_EQ(form->pdfvPrintPreview->viewport()->cursor().shape(), Qt::OpenHandCursor) << "the hand tool";

    // The viewer's page moves the edit, which does not move the viewer back.
    form->btnLastPage->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(currentPage(), 2);
    EXPECT_EQ(form->edtPage->value(), 3);
    form->btnPreviousPage->click();
    EXPECT_EQ(currentPage(), 1);
    EXPECT_EQ(form->edtPage->value(), 2);

    // A typed page moves the viewer; one beyond the last goes to the last.
    for (auto [typed, page] : {std::pair{"1", 0}, std::pair{"3", 2}, std::pair{"9", 2}}) {
        form->edtPage->setFocus();
        form->edtPage->setText(typed);
        form->edtPage->commit();
        EXPECT_EQ(currentPage(), page) << typed;
    }
}

TEST_F(PrintPreviewTest, AFailedRenderingEmptiesTheViewerAndReachesTheCaller) {
    // A good rendering comes first so that there is something to empty; on a fresh form, zero
    // pages would prove nothing.
    show();
    ASSERT_EQ(form->Document()->pageCount(), 3);
    fixture.fail = true;
    EXPECT_THROW(form->ShowAsPDF(fixture.report), Exception);
    // The device type has to be restored on the exception path too, or later renderings of this
    // report would still run as PDF.
    EXPECT_EQ(fixture.report.deviceType, "Screen");
    EXPECT_EQ(form->Document()->pageCount(), 0);
    EXPECT_TRUE(form->PdfStream().isEmpty());
    EXPECT_EQ(form->lblPageSuffix->text(), id(20000650) + " 0");
    EXPECT_TRUE(dialogs->asked().empty());

    // Save PDF then writes nothing and opens nothing.
    dialogs->answerNextFile(file("after-failure.pdf"));
    form->actSavePDF->execute();
    EXPECT_FALSE(QFile::exists(file("after-failure.pdf")));
    EXPECT_TRUE(shell->calls().empty());
}

TEST_F(PrintPreviewTest, SavePdfWritesTheShownBytesUnderTheForcedExtension) {
    // The project path supplies both proposals: its base name without .tqm becomes the file name,
    // and its folder the starting folder.
    form->SetProjectFilePath(folder.filePath("Hall 7.tqm"));
    show();
    dialogs->answerNextFile(file("x.txt"));
    form->actSavePDF->execute();
    ASSERT_EQ(dialogs->fileRequests().size(), 1u);
    const platform::FileDialogRequest& request = dialogs->fileRequests()[0];
    EXPECT_EQ(request.fileName, "Hall 7");
    EXPECT_EQ(request.filter, "PDF|*.pdf");
    EXPECT_EQ(request.defaultSuffix, "pdf");
    EXPECT_EQ(QDir(request.folder), QDir(folder.path()));
    EXPECT_FALSE(QFile::exists(file("x.txt")));
    // The answer x.txt ends up as x.pdf, so the extension is replaced and not appended.
    EXPECT_EQ(read(file("x.pdf")), form->PdfStream());
    ASSERT_EQ(shell->calls().size(), 1u);
    EXPECT_EQ(shell->calls()[0].arguments, QStringList{file("x.pdf")});
    EXPECT_TRUE(dialogs->asked().empty()) << "no question for a new file";
}

TEST_F(PrintPreviewTest, AnExistingFileIsReplacedOnlyOnYes) {
    show();
    struct Case {
        platform::DialogButton answer;
        bool replaced;
    };
    for (const Case& c :
         {Case{platform::dbNo, false}, Case{platform::dbCancel, false}, Case{platform::dbYes, true}}) {
        // Opening for writing truncates, so each round starts from the same old content whatever
        // the round before did.
        QFile old(file("x.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The recorders keep adding up over the loop, so each round compares against the counts it
        // started with.
        const size_t asked = dialogs->asked().size();
        const size_t opened = shell->calls().size();
        dialogs->answerNextFile(file("x.txt"));
        dialogs->answerNext(c.answer);
        form->actSavePDF->execute();
        ASSERT_EQ(dialogs->asked().size(), asked + 1);
        // The question names x.pdf although x.txt was chosen: the check for an existing file must
        // come after the extension is changed, or x.pdf would be overwritten without asking.
        EXPECT_EQ(dialogs->asked().back().text, id(20001233) + " x.pdf?");
        EXPECT_EQ(dialogs->asked().back().buttons, platform::dbYes | platform::dbNo);
        EXPECT_FALSE(dialogs->fileRequests().back().confirmOverwrite) << "the file dialog does not ask too";
        EXPECT_EQ(read(file("x.pdf")), c.replaced ? form->PdfStream() : QByteArray("old")) << c.answer;
        EXPECT_EQ(shell->calls().size(), opened + (c.replaced ? 1 : 0));
    }
}

TEST_F(PrintPreviewTest, AnUnsavedProjectProposesTheNewProjectName) {
    show();
    // No answer is queued here, which the scripted service treats as backing out. The request is
    // still recorded, so its proposal can be checked.
    form->actSavePDF->execute(); // cancelled
    ASSERT_EQ(dialogs->fileRequests().size(), 1u);
    EXPECT_EQ(dialogs->fileRequests()[0].fileName, id(400000));
    EXPECT_TRUE(shell->calls().empty());
}

TEST_F(PrintPreviewTest, AWriteThatFailsRaisesAndLeavesNothing) {
    show();
    // A folder that cannot be written: read-only for a user, a plain file in its place for everyone.
    QDir(folder.path()).mkdir("locked");
    const QString locked = file("locked");
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0555), 0);
    QFile plain(file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QStringList targets{file("plain") + "/x.pdf"};
    // Root ignores permission bits and could write into the read-only folder, so that target is
    // left out for it. A path below a plain file fails for root as well.
    if (geteuid() != 0) targets << locked + "/x.pdf";
    for (const QString& target : targets) {
        dialogs->answerNextFile(target);
        EXPECT_THROW(form->actSavePDF->execute(), Exception) << target.toStdString();
    }
    // Hidden entries are listed too, so a temporary file left behind under a dotted name would be
    // caught.
    EXPECT_TRUE(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"locked", "plain"}));
    EXPECT_TRUE(shell->calls().empty());
    chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST_F(PrintPreviewTest, SaveRtfRendersAgainAndReadsBackToTheSameTexts) {
    form->SetProjectFilePath(folder.filePath("Hall 7.tqm"));
    show();
    // Showing fills the report once. Saving RTF cannot start from the PDF bytes, so it fills the
    // report again and the count goes to 2.
    ASSERT_EQ(fixture.fills, 1);
    dialogs->answerNextFile(file("report"));
    form->actSaveRTF->execute();
    EXPECT_EQ(fixture.fills, 2);
    ASSERT_EQ(dialogs->fileRequests().size(), 1u);
    // Unlike Save PDF, Save RTF proposes no folder even though a project path is set.
    EXPECT_TRUE(dialogs->fileRequests()[0].folder.isEmpty());
    EXPECT_EQ(dialogs->fileRequests()[0].filter, "RTF|*.rtf");
    EXPECT_EQ(dialogs->fileRequests()[0].fileName, "Hall 7");
    ASSERT_EQ(shell->calls().size(), 1u);
    EXPECT_EQ(shell->calls()[0].arguments, QStringList{file("report.rtf")});

    const QString text =
        report::RichText::fromRtf(QString::fromLatin1(read(file("report.rtf")))).toPlainText();
    // This renders the report once more, so the fill counts have to be checked before it.
    const report::render::DisplayList list = report::render::renderDisplayList(fixture.report);
    qsizetype at = 0;
    for (const auto& page : list.pages)
        for (const auto& run : page.texts) {
            // The search resumes at the last hit, so the texts must appear in the RTF in the order
            // in which the pages show them.
            at = text.indexOf(run.text, at);
            ASSERT_GE(at, 0) << run.text.toStdString();
        }
}

TEST_F(PrintPreviewTest, NavigationKeysActOnlyWithThePointerInTheViewer) {
    show();
    struct Case {
        int key;
        bool inside;
        int page;   // expected page, from page 2 (index 1)
        int dx, dy; // expected scroll
        bool cleared;
    };
    const Case cases[] = {
        {Qt::Key_PageDown, false, 1, 0, 0, false}, {Qt::Key_PageDown, true, 2, 0, 0, true},
        {Qt::Key_PageUp, true, 0, 0, 0, true},     {Qt::Key_Home, true, 0, 0, 0, true},
        {Qt::Key_End, true, 2, 0, 0, true},        {Qt::Key_Left, true, 1, -50, 0, true},
        {Qt::Key_Right, true, 1, 50, 0, true},     {Qt::Key_Up, true, 1, 0, -50, true},
        {Qt::Key_Down, true, 1, 0, 50, true},      {Qt::Key_A, true, 1, 0, 0, false},
        {Qt::Key_Left, false, 1, 0, 0, false},
    };
    // At three times the size the page is larger than the viewer, which gives the scroll bars room
    // to move.
    form->pdfvPrintPreview->setZoomFactor(3.0);
    QCoreApplication::processEvents();
    for (const Case& c : cases) {
        // First page and then next page brings the viewer to index 1, wherever the previous case
        // left it.
        form->btnFirstPage->click();
        form->btnNextPage->click();
        QScrollBar* h = form->pdfvPrintPreview->horizontalScrollBar();
        QScrollBar* v = form->pdfvPrintPreview->verticalScrollBar();
        // Both bars start away from their ends, since a step of -50 from 0 would be clamped and
        // show nothing.
        h->setValue(200);
        v->setValue(v->value() + 200);
        const int x = h->value(), y = v->value();
        const int page = currentPage();
        ASSERT_EQ(page, 1);
        pointerInViewer(c.inside);
        // FormKeyDown takes Windows virtual key codes. 33 to 40 are Page Up, Page Down, End, Home,
        // Left, Up, Right and Down, in the order of the list: Left has index 4 and becomes 37.
        quint16 key = quint16(c.key == Qt::Key_A ? 'A'
                                                 : 33 + QList<int>{Qt::Key_PageUp, Qt::Key_PageDown,
                                                                   Qt::Key_End, Qt::Key_Home, Qt::Key_Left,
                                                                   Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}
                                                            .indexOf(c.key));
        // The key is passed by reference and set to 0 once handled, so the pressed value is kept
        // for the cases that must leave it alone.
        const quint16 pressed = key;
        form->FormKeyDown(form.get(), key, Qt::NoModifier);
        EXPECT_EQ(key, c.cleared ? 0 : pressed) << c.key;
        // Cases that scroll compare the bars and not the page, so their page column is not read.
        if (c.dx == 0 && c.dy == 0) {
            EXPECT_EQ(currentPage(), c.page) << c.key;
        } else {
            EXPECT_EQ(h->value() - x, c.dx) << c.key;
            EXPECT_EQ(v->value() - y, c.dy) << c.key;
        }
    }
}

TEST_F(PrintPreviewTest, ZoomFollowsTheViewerWithoutFeedingBack) {
    show();
    // The text before the first zoom change has a space before the percent sign; those set by a
    // change have none.
    EXPECT_EQ(form->lblZoom->text(), "100 %");
    EXPECT_EQ(form->tbZoom->minimum(), TfrmCommonPrintPreview::kMinZoom);
    EXPECT_EQ(form->tbZoom->maximum(), TfrmCommonPrintPreview::kMaxZoom);
    int sliderMoves = 0;
    QObject::connect(form->tbZoom, &QSlider::valueChanged, [&] { ++sliderMoves; });
    int zooms = 0;
    QObject::connect(form->pdfvPrintPreview, &QPdfView::zoomFactorChanged, [&] { ++zooms; });
    form->pdfvPrintPreview->setZoomFactor(1.5);
    EXPECT_EQ(form->tbZoom->value(), 150);
    EXPECT_EQ(form->lblZoom->text(), "150%");
    // The slider stands at 150 without having signalled a change. If it did signal, it would set
    // the viewer's zoom again from a whole percentage and could round off the factor.
    EXPECT_EQ(sliderMoves, 0);
    EXPECT_EQ(zooms, 1);

    // The opposite direction: moving the slider to 75 sets the viewer's factor to 0.75.
    form->tbZoom->setValue(75);
    EXPECT_DOUBLE_EQ(form->pdfvPrintPreview->zoomFactor(), 0.75);
    EXPECT_EQ(form->lblZoom->text(), "75%");
}

// Fitting the page or its width shows the factor the page is drawn at, and follows a resize of the viewer.
TEST_F(PrintPreviewTest, FittingShowsTheZoomThePageIsDrawnAt) {
    show();
    QApplication::processEvents();
    const auto shown = [&] { return form->lblZoom->text(); };
    const auto percentOf = [](const QString& aText) { return QString(aText).remove(u'%').toInt(); };
    form->actZoomPageLevel->execute();
    const int page = percentOf(shown());
    EXPECT_EQ(form->tbZoom->value(), page);
    form->actFitWidth->execute();
    const int width = percentOf(shown());
    EXPECT_EQ(form->tbZoom->value(), width);
    EXPECT_GT(width, page) << "a portrait page fits its width at a larger factor than the whole page";
    // The label starts at 100, so that value would not show that fitting had done anything.
    EXPECT_NE(page, 100) << shown().toStdString();

    const int viewerWidth = form->pdfvPrintPreview->viewport()->width();
    // Only the viewer is widened, not the form. The zoom must follow by itself, with no action
    // executed again.
    form->pdfvPrintPreview->resize(form->pdfvPrintPreview->width() + 200, form->pdfvPrintPreview->height());
    QApplication::processEvents();
    // Makes sure the layout has not undone the resize, as the comparison below would then mean
    // nothing.
    ASSERT_GT(form->pdfvPrintPreview->viewport()->width(), viewerWidth);
    EXPECT_GT(percentOf(shown()), width) << "a wider viewer fits the width at a larger factor";

    // Actual size has to leave the fitting mode, so the label returns to exactly 100%.
    form->actActualSize->execute();
    EXPECT_EQ(shown(), QStringLiteral("100%"));
}

TEST_F(PrintPreviewTest, ActionsByTagAndTheVisibleRtfButton) {
    EXPECT_TRUE(form->liPrintButton3->isVisible());
    EXPECT_TRUE(form->btnSaveRTF->isVisible());
    EXPECT_FALSE(form->lgDate->isVisible());
    EXPECT_FALSE(form->lgPageNumber->isVisible());
    EXPECT_EQ(form->btnSavePDF->text(), id(20000652));
    EXPECT_EQ(form->lblPagePrefix->text(), id(20000659));
    show();
    // These actions belong to a list of the test's own, so the tag alone can decide what happens.
    kit::ActionList list;
    for (auto [tag, dialogsShown] :
         {std::pair{2, 1u}, std::pair{3, 2u}, std::pair{4, 2u}, std::pair{0, 2u}}) {
        kit::Action* action = list.add(QStringLiteral("a%1").arg(tag), tag);
        // The expected number is a running total: tag 2 opens the first dialog, tag 3 the second,
        // and tags 4 and 0 leave it at two. With no answers queued, nothing is saved.
        form->ActButtonExecute(action);
        EXPECT_EQ(dialogs->fileRequests().size(), dialogsShown) << tag;
    }
    EXPECT_EQ(dialogs->fileRequests()[0].defaultSuffix, "pdf");
    EXPECT_EQ(dialogs->fileRequests()[1].defaultSuffix, "rtf");
}

TEST_F(PrintPreviewTest, InitPreparesAHiddenMarqueeProgressWithoutOwner) {
    ui::TfrmCommonProgress* progress = form->FormProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    // The window has no Qt parent to delete it; the form owns it through a unique_ptr.
    EXPECT_EQ(progress->parentWidget(), nullptr);
    EXPECT_EQ(progress->windowTitle(), QGuiApplication::applicationDisplayName());
    EXPECT_EQ(progress->ProgressMin(), 0);
    EXPECT_EQ(progress->ProgressMax(), 100);
    EXPECT_EQ(form->actSavePDF->tag(), 2);
    EXPECT_EQ(form->actSaveRTF->tag(), 3);
}

TEST_F(PrintPreviewTest, DraggingThePageScrollsIt) {
    show();
    form->pdfvPrintPreview->setZoomFactor(3.0);
    QCoreApplication::processEvents();
    QWidget* viewport = form->pdfvPrintPreview->viewport();
    QScrollBar* v = form->pdfvPrintPreview->verticalScrollBar();
    v->setValue(300);
    // Sends the event straight to the viewport, without the window system. The last argument lists
    // the buttons still held after the event, hence none for a release.
    auto mouse = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    mouse(QEvent::MouseButtonPress, {100, 200}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {100, 120}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {100, 120}, Qt::NoButton);
    // The pointer went up 80 pixels, from 200 to 120, and the page follows it, so the bar moves
    // from 300 to 380.
    EXPECT_EQ(v->value(), 380);
    // Another 100 pixels up would give 480 if the release had not ended the drag.
    mouse(QEvent::MouseMove, {100, 20}, Qt::NoButton);
    EXPECT_EQ(v->value(), 380) << "no drag after the release";
}

TEST_F(PrintPreviewTest, PrintHandsEveryPageToThePrintTarget) {
    RecordingPrintTarget target;
    // The form stores only the pointer, so the target must stay alive for as long as the form may
    // print.
    form->SetPrintTarget(&target);
    show();
    form->btnPrint->click();
    EXPECT_EQ(target.pages, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(target.ended);
    ASSERT_EQ(target.images.size(), 3u);
    // A4 is about 8.27 by 11.69 inches; times 36 that is 297.6 by 420.9, rounded to 298 by 421.
    EXPECT_EQ(target.images[0].size(), QSize(298, 421)) << "A4 at 36 dpi";

    RecordingPrintTarget refusing;
    refusing.accept = false;
    form->SetPrintTarget(&refusing);
    form->btnPrint->click();
    EXPECT_TRUE(refusing.pages.empty());
}

TEST_F(PrintPreviewTest, RendersTheThreePageReport) {
    show();
    form->actFitWidth->execute();
    QCoreApplication::processEvents();
    const QImage image = form->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The corner pixel is the reference. The loops sample every seventh pixel both ways and stop
    // at the first different one, so only a picture that looks uniform at those points fails.
    const QRgb first = image.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 7)
        for (int x = 0; x < image.width() && !varied; x += 7)
            varied = image.pixel(x, y) != first;
    EXPECT_TRUE(varied);
    QDir().mkpath("/tmp/shots/i93");
    // The picture is saved for looking at; a failed save does not fail the test.
    image.save("/tmp/shots/i93/print-preview.png");
}

} // namespace
