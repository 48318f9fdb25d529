// The drawing window over a default position: its pages and their drawings, page changes, the change items,
// the delegation through dmZRB's graphic window, the wheel, the metafile and the picture export.
#include "DrawingProbe.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/GetResources.h"
#include "graphic/form/GraphicPictureExport.h"
#include "graphic/form/ZRBGraphicForm.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "platform/Exception.h"
#include "platform/Shell.h"
#include "ui/QtDialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QPicture>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kShots = QStringLiteral("/tmp/shots/w90b");

// Distinct colours of a picture (sampled), to tell a drawn picture from a blank one.
int ColourCount(const QImage& aImage) {
    QSet<QRgb> colours;
    for (int y = 0; y < aImage.height(); y += 3)
        for (int x = 0; x < aImage.width(); x += 3)
            colours.insert(aImage.pixel(x, y));
    return int(colours.size());
}

// A save dialog that answers a name and the filter entry chosen.
class PictureDialog : public platform::ScriptedDialogService {
public:
    int filterIndex = 1;
    std::optional<QString> saveFileName(const platform::FileDialogRequest& aRequest) override {
        std::optional<QString> answer = ScriptedDialogService::saveFileName(aRequest);
        if (answer && aRequest.chosenFilterIndex) *aRequest.chosenFilterIndex = filterIndex;
        return answer;
    }
};

class GraphicFormTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        dmZRB->LoadDatabases(); // holds no channel: the drawings stay empty and a click picks nothing
        QDir().mkpath(kShots);
    }
    static void TearDownTestSuite() { dmZRB.reset(); }

    void SetUp() override {
        position.InitPosition(); // the defaults of a new position: a wall with one load
        project.FFileName = QStringLiteral("/home/user/Projekte/Halle.zrb");
        dmZRB->SetProject(&project);
        dmZRB->SetCurrentPosition(&position);
        auto dialogs = std::make_unique<PictureDialog>();
        dialog = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
        auto recording = std::make_unique<platform::RecordingShell>();
        shell = recording.get();
        platform::Shell::install(std::move(recording));
        form = ui::createForm<TfrmZRBGraphic>();
        form->resize(800, 600);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
    }
    void TearDown() override {
        if (dmZRB->FormGraphic() == form.get()) dmZRB->SetFormGraphic(nullptr);
        form.reset();
        dmZRB->ForgetPosition(&position);
        dmZRB->SetProject(nullptr);
        platform::DialogService::install(nullptr);
        platform::Shell::install(nullptr);
    }

    TBrakvikCustomGrafik& current() { return *form->CurrentGraphic(); }
    probe::ViewState view() { return probe::CurrentViewState(current()); }
    void settle(int aMilliseconds = 100) {
        QApplication::processEvents();
        QTest::qWait(aMilliseconds);
    }

    TProject project;
    TZRBPosition position;
    PictureDialog* dialog = nullptr;
    platform::RecordingShell* shell = nullptr;
    std::unique_ptr<TfrmZRBGraphic> form;
};

// ---- pages

TEST_F(GraphicFormTest, ThreePagesWithTheirDrawingsAndThe3DPageActiveAtLoad) {
    ASSERT_EQ(form->pcGraphic->count(), 3);
    EXPECT_EQ(form->pcGraphic->widget(0), form->ts3D);
    EXPECT_EQ(form->pcGraphic->widget(1), form->ts2DOben);
    EXPECT_EQ(form->pcGraphic->widget(2), form->ts2DSeite);
    EXPECT_EQ(form->pcGraphic->tabText(0), "3D_");
    EXPECT_EQ(form->pcGraphic->tabText(1), "2D Vorn_");
    EXPECT_EQ(form->pcGraphic->tabText(2), "2D Seite_");
    EXPECT_EQ(form->liGraphic->control(), form->pcGraphic);
    EXPECT_EQ(form->pcGraphic->currentWidget(), form->ts3D);
    EXPECT_EQ(form->GrafikAnsicht(), gr3D);
    EXPECT_EQ(form->CurrentGraphic(), form->DrawingOf(gr3D));

    const struct {
        TGrafikAnsicht kind;
        QWidget* panel;
    } views[] = {{gr3D, form->pnl3D}, {gr2DOben, form->pnl2DVorn}, {gr2DSeite, form->pnl2DSeite}};
    for (const auto& v : views) {
        TBrakvikCustomGrafik* grafik = form->DrawingOf(v.kind);
        ASSERT_NE(grafik, nullptr);
        EXPECT_EQ(probe::Grafikansicht(*grafik), v.kind);
        ASSERT_NE(probe::ViewPanel(*grafik), nullptr);
        EXPECT_EQ(probe::ViewPanel(*grafik)->parentWidget(), v.panel);
    }
    EXPECT_EQ(form->DrawingOf(gr2DErgebnis), nullptr);

    form->LoadResStrings();
    EXPECT_EQ(form->pcGraphic->tabText(0), GetResText(1672));
    EXPECT_EQ(form->pcGraphic->tabText(1), GetResText(1670));
    EXPECT_EQ(form->pcGraphic->tabText(2), GetResText(1671));
}

TEST_F(GraphicFormTest, APageChangeRebuildsTheSideDrawingInItsStartViewAndKeepsTheChains) {
    form->UpdateGraphicAndResetZoom();
    TBrakvikCustomGrafik& side = *form->DrawingOf(gr2DSeite);
    const TShowMassketten chains{smSchiene, smBracket};
    probe::SetShowMassketten(current(), chains);
    EXPECT_TRUE(probe::RebuildPending(side)) << "the position was handed to every drawing";

    form->pcGraphic->setCurrentIndex(2);
    settle();
    EXPECT_EQ(form->CurrentGraphic(), &side);
    EXPECT_EQ(form->GrafikAnsicht(), gr2DSeite);
    EXPECT_FALSE(probe::RebuildPending(side));
    EXPECT_EQ(probe::ShowMassketten(side), chains);
    const probe::ViewState start = view();
    form->ZoomIn(0.5);
    ASSERT_FALSE(probe::SameView(view(), start));
    form->UpdateGraphicAndResetZoom();
    settle();
    EXPECT_TRUE(probe::SameStartView(view(), start))
        << "the page change left the side drawing in its start view";

    form->SetNextTabSheet();
    EXPECT_EQ(form->pcGraphic->currentIndex(), 0) << "after the last page the first";
    EXPECT_EQ(form->GrafikAnsicht(), gr3D);
    form->SetNextTabSheet();
    EXPECT_EQ(form->GrafikAnsicht(), gr2DOben);
    EXPECT_EQ(form->CurrentGraphic(), form->DrawingOf(gr2DOben));
}

TEST_F(GraphicFormTest, ChangeItem6RedrawsAtTheSameViewAndItem7ResetsIt) {
    form->UpdateGraphicAndResetZoom();
    settle(); // the perspective camera's second zoom pass
    const probe::ViewState start = view();
    const TShowMassketten chains = probe::ShowMassketten(current());
    form->ZoomIn(0.5);
    const probe::ViewState zoomed = view();
    ASSERT_FALSE(probe::SameView(zoomed, start));

    probe::SetShowMassketten(current(), TShowMassketten{smLasten});
    ASSERT_TRUE(probe::RebuildPending(current()));
    form->NotifyChange(5);
    EXPECT_TRUE(probe::RebuildPending(current())) << "other items do nothing";
    form->NotifyChange(6);
    EXPECT_FALSE(probe::RebuildPending(current()));
    EXPECT_TRUE(probe::SameView(view(), zoomed));

    probe::SetShowMassketten(current(), chains); // the drawing of the start view, stale again
    ASSERT_TRUE(probe::RebuildPending(current()));
    form->NotifyChange(7);
    settle();
    EXPECT_FALSE(probe::RebuildPending(current()));
    EXPECT_TRUE(probe::SameStartView(view(), start));
}

// ---- delegation

TEST_F(GraphicFormTest, OperationsThroughDmZRBsGraphicWindowReachTheCurrentDrawing) {
    dmZRB->SetFormGraphic(form.get());
    TGraphicWindow& window = *dmZRB->FormGraphic();
    window.UpdateGraphicAndResetZoom();
    const probe::ViewState start = view();
    window.ZoomBeton();
    EXPECT_FALSE(probe::SameView(view(), start));

    form->HighlightConstuction(506);
    const int channel = probe::SelectedCount(current());
    window.UnHighlight();
    window.HighlightSchiene();
    EXPECT_EQ(probe::SelectedCount(current()), channel) << "HighlightSchiene is 506";
    window.UnHighlight();
    window.HighlightLasten();
    EXPECT_EQ(probe::SelectedCount(current()), 0) << "505 is never selected";

    // Some part of the drawing to select.
    int selected = 0;
    for (int sortOrder : {506, 513, 401, 402, 403, 501}) {
        window.HighlightConstuction(sortOrder);
        selected = probe::SelectedCount(current());
        if (selected > 0) break;
    }
    ASSERT_GT(selected, 0);
    const probe::ViewState highlighted = view();
    window.HighlightBewehrungZug();
    form->HighlightBewehrungQuer();
    form->HighlightBewehrungFeld();
    EXPECT_EQ(probe::SelectedCount(current()), selected) << "the reinforcement highlights do nothing";
    EXPECT_TRUE(probe::SameView(view(), highlighted));
    window.UnHighlight();
    EXPECT_EQ(probe::SelectedCount(current()), 0);

    const TBauteilrand edges[] = {brC11, brC12, brC21, brC22};
    for (int i = 0; i < 4; ++i) {
        form->HighlightConstuction(501 + i);
        const int bySortOrder = probe::SelectedCount(current());
        window.UnHighlight();
        window.HighlightBauteilrand(edges[i]);
        EXPECT_EQ(probe::SelectedCount(current()), bySortOrder) << 501 + i;
        window.UnHighlight();
    }
}

TEST_F(GraphicFormTest, TheResultFlagAndTheClickHandlerGoToAllThreeDrawings) {
    int clicks = 0;
    form->SetOnConstructionClicked([&clicks](int32_t, const TLastMassList&) { ++clicks; });
    form->SetIsErgebnisGrafik(true);
    for (TGrafikAnsicht kind : {gr3D, gr2DOben, gr2DSeite}) {
        EXPECT_TRUE(probe::IsErgebnisGrafik(*form->DrawingOf(kind))) << kind;
        probe::FireConstructionClicked(*form->DrawingOf(kind));
    }
    EXPECT_EQ(clicks, 3);
    form->SetIsErgebnisGrafik(false);
    EXPECT_FALSE(probe::IsErgebnisGrafik(*form->DrawingOf(gr2DSeite)));
}

TEST_F(GraphicFormTest, AWheelStepDuringARotationDoesNothingAfterwardsItZooms) {
    form->UpdateGraphicAndResetZoom();
    settle();
    probe::MouseDown(current(), Qt::RightButton, 200, 200);
    probe::MouseMove(current(), Qt::RightButton, 240, 220);
    ASSERT_TRUE(probe::GestureRunning(current())) << "the right button orbits the 3D drawing";
    const probe::ViewState rotating = view();
    bool handled = false;
    form->DoOnMouseWheel(120, 200, 200, handled);
    EXPECT_TRUE(probe::SameView(view(), rotating));
    EXPECT_FALSE(handled);

    probe::MouseUp(current(), Qt::RightButton, 240, 220);
    ASSERT_FALSE(probe::GestureRunning(current()));
    const probe::ViewState before = view();
    handled = true;
    form->DoOnMouseWheel(120, 200, 200, handled);
    EXPECT_TRUE(handled) << "the handled flag is left as it was";
    const probe::ViewState zoomedIn = view();
    EXPECT_FALSE(probe::SameView(zoomedIn, before));
    form->DoOnMouseWheel(-120, 200, 200, handled);
    EXPECT_FALSE(probe::SameView(view(), zoomedIn));
}

TEST_F(GraphicFormTest, DrawToMetafileDrawsTheViewKindAskedAndNothingForOthers) {
    QPicture front; // a metafile's bounding rectangle is its logical size
    front.setBoundingRect(QRect(0, 0, 400, 300));
    form->DrawToMetafile(front, gr2DOben);
    EXPECT_GT(front.size(), 0u);
    EXPECT_FALSE(probe::RebuildPending(*form->DrawingOf(gr2DOben)));
    EXPECT_EQ(form->CurrentGraphic(), form->DrawingOf(gr3D)) << "the page stays";

    QPicture result;
    result.setBoundingRect(QRect(0, 0, 400, 300));
    form->DrawToMetafile(result, gr2DErgebnis);
    EXPECT_EQ(result.size(), 0u);
}

// ---- the picture export

TEST_F(GraphicFormTest, SaveCADWritesTheFormatOfTheChosenFilterEntryAndOpensIt) {
    form->UpdateGraphicAndResetZoom();
    settle(200);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        int filterIndex;
        const char* name;
        const char* format;
    } cases[] = {{1, "bild.jpg", "bmp"}, {2, "bild.png", "jpeg"}, {3, "bild.bmp", "png"}};
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::number(c.filterIndex) + QLatin1String(c.name));
        dialog->filterIndex = c.filterIndex;
        dialog->answerNextFile(path);
        form->SaveCAD();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.filterIndex;
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << c.filterIndex;
        EXPECT_GT(ColourCount(picture), 8) << "a drawn picture, filter " << c.filterIndex;
        ASSERT_FALSE(shell->calls().empty());
        EXPECT_EQ(shell->calls().back().arguments, QStringList{path});
        if (c.filterIndex == 1) picture.save(kShots + QStringLiteral("/savecad-bmp.png"));
    }
    EXPECT_EQ(shell->calls().size(), 3u);

    const QString none = folder.filePath(QStringLiteral("keins.png"));
    dialog->filterIndex = 4;
    dialog->answerNextFile(none);
    form->SaveCAD();
    EXPECT_FALSE(QFile::exists(none));
    dialog->answerNextFile(std::nullopt);
    form->SaveCAD();
    EXPECT_EQ(shell->calls().size(), 3u) << "nothing written, nothing opened";
}

// Through the program's file dialog: a name typed without extension gets the extension of the filter chosen,
// a typed extension stays, and the picture's format follows the filter either way.
TEST_F(GraphicFormTest, SaveCADNamesThePictureByTheChosenFilterUnlessAnExtensionIsTyped) {
    form->UpdateGraphicAndResetZoom();
    settle(200);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto qt = std::make_unique<ui::QtDialogService>();
    ui::QtDialogService* files = qt.get();
    platform::DialogService::install(std::move(qt));
    dialog = nullptr;
    const struct {
        const char* typed;
        int filter;
        const char* written;
        const char* format;
    } cases[] = {{"png-bild", 3, "png-bild.png", "png"},
                 {"bmp-bild", 1, "bmp-bild.bmp", "bmp"},
                 {"jpg-bild", 2, "jpg-bild.jpg", "jpeg"},
                 {"typed.jpg", 3, "typed.jpg", "png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        files->setRunner([&](QDialog& aDialog) {
            auto& box = static_cast<QFileDialog&>(aDialog);
            box.setOption(QFileDialog::DontUseNativeDialog); // the widgets a user sees, also on a desktop
            auto* types = box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setCurrentIndex(c.filter - 1);
            emit types->activated(c.filter - 1); // as the user's pick in the box
            emit types->textActivated(types->currentText());
            box.setDirectory(folder.path());
            box.selectFile(QString::fromLatin1(c.typed));
            aDialog.accept();
        });
        form->SaveCAD();
        const QString path = folder.filePath(QLatin1String(c.written));
        ASSERT_TRUE(QFile::exists(path))
            << QDir(folder.path()).entryList(QDir::Files).join(u' ').toStdString();
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        ASSERT_FALSE(shell->calls().empty());
        EXPECT_EQ(shell->calls().back().arguments, QStringList{path});
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(GraphicFormTest, SaveCADAsksWithTitleFilterSuffixAndTheProposedName) {
    position.FNumber = QStringLiteral("Halle/Wand 3");
    form->SaveCAD();
    position.FNumber.clear();
    form->SaveCAD();
    const std::vector<platform::FileDialogRequest>& asked = dialog->fileRequests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, GetResText(20000666));
    EXPECT_EQ(asked[0].filter, QLatin1String(graphic_form::kPictureFilter));
    EXPECT_EQ(asked[0].defaultSuffix, "jpg");
    EXPECT_EQ(asked[0].fileName, "Wand 3");
    EXPECT_EQ(asked[1].fileName, "Halle")
        << "the project's name without its extension when the number is empty";
    EXPECT_TRUE(shell->calls().empty());
}

TEST_F(GraphicFormTest, AFailedWriteRaisesKeepsTheOldFileAndOpensNothing) {
    form->UpdateGraphicAndResetZoom();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A folder that cannot be written: its path names a file.
    const QString blocker = folder.filePath(QStringLiteral("datei"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    dialog->filterIndex = 3;
    dialog->answerNextFile(blocker + QStringLiteral("/bild.png"));
    EXPECT_THROW(form->SaveCAD(), Exception);

    // A write that fails after the temporary file was made.
    const QString existing = folder.filePath(QStringLiteral("alt.png"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    platform::atomicfile_testing::setInterruptionHook(
        [](const QString&) { throw Exception(QStringLiteral("disk full")); });
    dialog->answerNextFile(existing);
    EXPECT_THROW(form->SaveCAD(), Exception);
    platform::atomicfile_testing::setInterruptionHook(nullptr);
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("alt.png"), QStringLiteral("datei")}))
        << "no temporary file is left";
    EXPECT_TRUE(shell->calls().empty());
}

// ---- pictures

TEST_F(GraphicFormTest, EachPageShowsItsDrawing) {
    form->UpdateGraphicAndResetZoom();
    const char* names[] = {"page-3d", "page-front", "page-side"};
    for (int page = 0; page < 3; ++page) {
        form->pcGraphic->setCurrentIndex(page);
        settle(300);
        const QImage shot = form->grab().toImage();
        shot.save(kShots + QStringLiteral("/%1.png").arg(QLatin1String(names[page])));
        EXPECT_GT(ColourCount(shot), 8) << names[page];
    }
}

} // namespace
