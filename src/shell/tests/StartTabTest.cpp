// The Start tab: the channel position gallery, the design code submenu, the edges, the seismic toggle, the
// document submenus, the Revit entry, and the tab merged into the main window.
#include "MainWindowTestSupport.h"
#include "QStringPrinter.h"
#include "ShellTestSupport.h"
#include "StartTabTestSupport.h"
#include "input/tests/support/PageTestSupport.h"
#include "shell/EingabeEinstellungen.h"
#include "shell/FastriMain.h"
#include "shell/RevitTransfer.h"
#include "shell/ZRBStartForm.h"

#include "calculation/CatalogListsAdapter.h"
#include "foundation/GetResources.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Control.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/PushButton.h"
#include "ui/kit/Ribbon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Answers the Revit questions as scripted and records the export dialogs.
class RevitDouble : public IRevitExchange {
public:
    // No transfer object is needed here: the tests look at whether the entry is enabled, at the
    // add-in question and at the dialog counter.
    std::unique_ptr<IRevitTransfer> NewTransfer() override { return nullptr; }
    void SendEvent(int32_t) override {}
    bool IsRevitInstalled() override { return revit; }
    bool IsAddinInstalled() override { return addin; }
    bool IsPluginInstalled() override { return plugin; }
    // The outcome is stored in addin, so a successful install makes the next IsAddinInstalled()
    // true and the question is not asked again, while a failed one leaves it due on the next
    // click.
    bool InstallAddin() override {
        ++installs;
        addin = installSucceeds;
        return installSucceeds;
    }
    void ShowExportDialog(QWidget*) override { ++dialogs; }

    // The defaults describe a machine with Revit and the plugin but without the add-in: the entry
    // is enabled and the first click has to ask.
    bool revit = true, addin = false, plugin = true, installSucceeds = true;
    int installs = 0, dialogs = 0;
};

// The environment, the recording shell, and a machine root of the test's own for the document folders.
class StartTab : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment comes first because its constructor points the machine root at the
        // letter language and loads the texts from there. The root saved on the next line is
        // therefore the letter machine's, and the environment's own destructor restores the one
        // from before the test.
        FEnvironment = std::make_unique<LetterProjectEnvironment>();
        FSavedRoot = qgetenv("FASTRION_MACHINE_ROOT");
        qputenv("FASTRION_MACHINE_ROOT", FMachine.path().toLocal8Bit());
        FDialogs = &FEnvironment->dialogs();
        auto shell = std::make_unique<platform::RecordingShell>();
        // The raw pointer is taken before ownership moves to the platform; it is valid until
        // TearDown installs a null shell.
        FShell = shell.get();
        platform::Shell::install(std::move(shell));
        FProject = FEnvironment->project.get();
    }
    void TearDown() override {
        // The form goes before the environment, which destroys dmZRB and the project that the form
        // works on.
        FForm.reset();
        platform::Shell::install(nullptr);
        qputenv("FASTRION_MACHINE_ROOT", FSavedRoot);
        FEnvironment.reset();
    }

    // Builds a position of the given code, makes it current and opens the tab on it. A test that
    // calls this twice resets FForm first; otherwise the new form would be built while the old one
    // still exists, since the assignment destroys the old form last.
    TfrmZRBStart& create(TProductMode aMode, TChannelPosition aPosition = cpWand) {
        TZRBPosition* position = FProject->Positions().NewPosition(aMode);
        position->Geometry().FChannelPosition = aPosition;
        // A bracket position needs the bracket load type; NewPosition knows nothing of the channel
        // position that was set after it.
        if (position->Geometry().IsKonsole()) position->Loads().SetLoadType(ltBracket);
        dmZRB->SetCurrentPosition(position);
        FForm = ui::createForm<TfrmZRBStart>();
        // The lambda reads FRevit at the time of the call, so a test can put the double in place
        // after the form exists. Until then the exchange is null.
        FForm->SetRevitExchange([this] { return FRevit.get(); });
        FForm->Init();
        FForm->LoadResStrings();
        FForm->UpdateVisibilities();
        // Items recorded while the form was set up are dropped, so a test compares just those its
        // own steps cause.
        items().clear();
        return *FForm;
    }
    // Dereferences the current position, so create() must have run. It reads dmZRB again on each
    // call and thus follows a change of the current position.
    TZRBPosition& position() const { return *dmZRB->CurrentPosition(); }
    // Gallery items carry the channel position as their tag, which is why the enum value works as
    // the search key.
    kit::GalleryItem* galleryItem(TChannelPosition aPosition) const {
        return FForm->rgiLasteinleitung->findByTag(aPosition);
    }
    // Gives -1 when nothing is selected, so a lost selection shows up as a failed comparison and
    // not as a null access.
    int selectedPosition() const {
        const kit::GalleryItem* item = FForm->rgiLasteinleitung->selectedItem();
        return item ? item->tag : -1;
    }
    // The buttons of the design code submenu and its EN 1992-4 branch, depth first.
    std::vector<kit::BarButton*> designButtons() const {
        std::vector<kit::BarButton*> out;
        // A std::function and not a plain auto lambda, because the walk calls itself by name for
        // nested submenus. The else below belongs to the inner if, so an item is either descended
        // into or tested as a button.
        const std::function<void(kit::BarSubItem&)> walk = [&](kit::BarSubItem& aMenu) {
            for (kit::BarItem* item : aMenu.items())
                if (auto* sub = qobject_cast<kit::BarSubItem*>(item))
                    walk(*sub);
                else if (auto* b = qobject_cast<kit::BarButton*>(item))
                    out.push_back(b);
        };
        walk(*FForm->bsiDesignMethod);
        return out;
    }
    // Returns null when no button carries the mode; callers that click the result directly rely on
    // the mode being in the menu.
    kit::BarButton* designButton(TProductMode aMode) const {
        for (kit::BarButton* b : designButtons())
            if (b->tag() == aMode) return b;
        return nullptr;
    }
    // Creates an empty file together with its folders below the test's machine root. The document
    // test calls it before create(), so the folders are filled when the form reads them. A failed
    // ASSERT leaves just this helper, and the calling test goes on.
    void makeFile(const QString& aRelative) const {
        const QString path = FMachine.filePath(QStringLiteral("common-files/Brakvik/") + aRelative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir FMachine;
    QByteArray FSavedRoot;
    platform::ScriptedDialogService* FDialogs = nullptr;
    platform::RecordingShell* FShell = nullptr;
    std::unique_ptr<LetterProjectEnvironment> FEnvironment;
    TProject* FProject = nullptr;
    // Declared before FForm, so that it is destroyed after the form whose exchange lambda refers
    // to it.
    std::unique_ptr<RevitDouble> FRevit;
    std::unique_ptr<TfrmZRBStart> FForm;
    // A reference to the environment's list, not a copy: clearing it here clears what dmZRB's
    // change callback appends to.
    std::vector<int>& items() const { return FEnvironment->items; }
};

TEST_F(StartTab, TheGalleryOffersTheChannelPositionsOfTheProductLine) {
    // The position starts with a QEV bracket, which the Europe product line does not offer, so
    // opening the form has to change the model and not merely the gallery.
    create(pmEurope, cpGeneralBracket_QEV);
    // Without the QEV line the QEV bracket becomes the plain one and its two entries are missing.
    EXPECT_EQ(position().Geometry().FChannelPosition, cpGeneralBracket);
    const kit::GalleryGroup* group = FForm->rgiLasteinleitung->group(QStringLiteral("rggLasteinleitung"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->caption, "T1475");
    std::vector<int> tags;
    for (const auto& item : group->items())
        tags.push_back(item->tag);
    // Compares the order as well as the content, since the entries are shown in this sequence.
    EXPECT_EQ(tags, (std::vector<int>{cpWand, cpTopOfSlabBracket, cpFrontFaceBracket, cpGeneralBracket,
                                      cpTwoRailsBracket}));
    EXPECT_EQ(selectedPosition(), cpGeneralBracket);
    // The gallery's own caption follows the selected position (T1474 for the general bracket,
    // T1471 for cpWand in the next test), while the group caption above is a separate text.
    EXPECT_EQ(FForm->rgiLasteinleitung->caption(), "T1474");
    EXPECT_EQ(FForm->rgiLasteinleitung->imageIndex(), 14);

    FForm.reset();
    create(pmEN1992_4_2018, cpGeneralBracket_QEV);
    EXPECT_EQ(position().Geometry().FChannelPosition, cpGeneralBracket_QEV);
    // Seven entries are the five from above plus the two QEV brackets.
    EXPECT_EQ(FForm->rgiLasteinleitung->group(QStringLiteral("rggLasteinleitung"))->items().size(), 7u);
    EXPECT_EQ(FForm->rgiLasteinleitung->caption(), "T20007797");
}

TEST_F(StartTab, ChoosingTheChannelPositionAsksAndNoKeepsTheOldOne) {
    create(pmEN1992_4_2018, cpWand);
    // Clicking the entry that is already selected must neither ask nor queue an item.
    FForm->rgiLasteinleitung->clickItem(galleryItem(cpWand));
    EXPECT_TRUE(FDialogs->asked().empty());
    EXPECT_TRUE(items().empty());

    // The answer has to be scripted before the click, because the question is asked and answered
    // inside clickItem.
    FDialogs->answerNext(platform::dbNo);
    FForm->rgiLasteinleitung->clickItem(galleryItem(cpFrontFaceBracket));
    ASSERT_EQ(FDialogs->asked().size(), 1u);
    EXPECT_EQ(FDialogs->asked()[0].text, "T1729");
    EXPECT_EQ(position().Geometry().FChannelPosition, cpWand);
    // The click may already have moved the gallery's selection, so after No both the selection and
    // the caption must show the old position again.
    EXPECT_EQ(selectedPosition(), cpWand);
    EXPECT_EQ(FForm->rgiLasteinleitung->caption(), "T1471");
    EXPECT_TRUE(items().empty());
}

TEST_F(StartTab, YesSetsThePositionItsLoadTypeAndQueuesTheChannelPositionThenTheDrawing) {
    // slottedKept tells whether the slotted layout survives the change, shearDisabled whether the
    // shear reinforcement is switched off by it.
    struct Case {
        TChannelPosition from, to;
        TLoadType loadType;
        bool slottedKept, shearDisabled;
    };
    // Brackets get the bracket load type and leaving them gives a single load. The slotted layout
    // survives for the two-rails bracket alone among these rows, and the QEV bracket is the one
    // that switches the shear reinforcement off.
    const Case cases[] = {
        {cpWand, cpTopOfSlabBracket, ltBracket, false, false},
        {cpTopOfSlabBracket, cpWand, ltSingle, false, false},
        {cpWand, cpTwoRailsBracket, ltBracket, true, false},
        {cpWand, cpTopOfSlabBracket_QEV, ltBracket, false, true},
    };
    for (const Case& c : cases) {
        FForm.reset();
        create(pmEN1992_4_2018, c.from);
        // A layout other than lltnone is set first, so that clearing it can be seen; the same
        // holds for the four reinforcement parts enabled below.
        position().Bracket().FLayoutSlotted = llt4a;
        TParameterReinforcementShear& shear = position().ReinforcementShear();
        // The casts to the common base give the braced list a single element type, without which
        // the loop would not compile.
        for (TCustomReinforcement* part : {static_cast<TCustomReinforcement*>(&shear.RegularX()),
                                           static_cast<TCustomReinforcement*>(&shear.RegularY()),
                                           static_cast<TCustomReinforcement*>(&shear.ZulageX()),
                                           static_cast<TCustomReinforcement*>(&shear.ZulageY())})
            part->FEnabled = true;
        FDialogs->answerNext(platform::dbYes);
        FForm->rgiLasteinleitung->clickItem(galleryItem(c.to));
        EXPECT_EQ(position().Geometry().FChannelPosition, c.to);
        EXPECT_EQ(position().Loads().LoadType(), c.loadType) << int(c.to);
        EXPECT_EQ(position().Bracket().FLayoutSlotted != lltnone, c.slottedKept) << int(c.to);
        EXPECT_EQ(shear.ZulageY().FEnabled, !c.shearDisabled) << int(c.to);
        EXPECT_EQ(shear.RegularX().FEnabled, !c.shearDisabled) << int(c.to);
        // The order counts: 2001 for the channel position has to be queued before 7 for the
        // drawing.
        EXPECT_EQ(items(), (std::vector<int>{2001, 7})) << int(c.to);
        EXPECT_EQ(selectedPosition(), c.to);
    }
}

TEST_F(StartTab, TheDesignCodeSubmenuMarksTheCurrentCode) {
    struct Case {
        TProductMode mode;
        const char* caption; // null: no button is down
        int image;
    };
    // For pmEN1992_4 no button is down and the submenu shows its general text T400203; its image
    // value of -1 is never compared, because the loop continues before that check.
    const Case cases[] = {
        {pmEN1992_4, nullptr, -1},
        {pmEN1992_4_2018_CH, "T20001201/ T20001217", 33},
        {pmEN1992_4_2018, "T20001201 T20001219", 25},
        {pmEurope, "T20000785", 25},
        {pmUSA_metric, "T1666", 26},
        {pmAustralia, "T20001153", 28},
    };
    for (const Case& c : cases) {
        FForm.reset();
        create(c.mode);
        int down = 0;
        // Counting the pressed buttons, and not just looking at the expected one, catches a second
        // button left down.
        for (kit::BarButton* b : designButtons())
            down += b->isDown() ? 1 : 0;
        // Seven top entries, one of them the branch with four buttons: 6 + 4 = 10.
        EXPECT_EQ(designButtons().size(), 10u);
        if (!c.caption) {
            EXPECT_EQ(down, 0);
            EXPECT_EQ(FForm->bsiDesignMethod->caption(), "T400203");
            continue;
        }
        EXPECT_EQ(down, 1) << int(c.mode);
        ASSERT_TRUE(designButton(c.mode));
        EXPECT_TRUE(designButton(c.mode)->isDown());
        EXPECT_EQ(FForm->bsiDesignMethod->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(FForm->bsiDesignMethod->imageIndex(), c.image);
    }
    // The 2018 codes live in the EN 1992-4 branch.
    const std::vector<kit::BarItem*> top = FForm->bsiDesignMethod->items();
    ASSERT_EQ(top.size(), 7u);
    auto* branch = qobject_cast<kit::BarSubItem*>(top[1]);
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->caption(), "T20001201");
    EXPECT_EQ(branch->items().size(), 4u);
}

TEST_F(StartTab, ChoosingADesignCodeAsksThenSetsItAndQueuesTheDesignCodeItem) {
    // Replaces dmZRB by one with real catalog lists, so that Exists() can show whether they were
    // loaded. This must come before create(), which sets the current position on the dmZRB in
    // place at that time.
    FEnvironment->UseCatalog(std::make_unique<TCatalogListsAdapter>());
    create(pmEN1992_4_2018);
    // Choosing the code that is already set asks nothing, and the button must stay down although
    // it was clicked.
    designButton(pmEN1992_4_2018)->click();
    EXPECT_TRUE(FDialogs->asked().empty());
    EXPECT_TRUE(designButton(pmEN1992_4_2018)->isDown());

    FDialogs->answerNext(platform::dbNo);
    designButton(pmUSA_imperial)->click();
    // After No the catalog must not have been loaded either; Exists() turning true further down is
    // what shows the reload after Yes.
    EXPECT_FALSE(dmZRB->Catalog()->Exists(ckRails));
    EXPECT_EQ(position().ProductMode(), pmEN1992_4_2018);
    EXPECT_FALSE(designButton(pmUSA_imperial)->isDown());
    EXPECT_TRUE(designButton(pmEN1992_4_2018)->isDown());
    EXPECT_TRUE(items().empty());

    FDialogs->answerNext(platform::dbYes);
    designButton(pmEN1992_4_2018_CH)->click();
    // Two questions in all: one for the refused change and one for the accepted one, none for the
    // click on the current code.
    ASSERT_EQ(FDialogs->asked().size(), 2u);
    EXPECT_EQ(FDialogs->asked()[1].text, "T1737");
    EXPECT_EQ(position().ProductMode(), pmEN1992_4_2018_CH);
    // The previous code is kept beside the new one.
    EXPECT_EQ(position().FProductModeOld, pmEN1992_4_2018);
    EXPECT_TRUE(dmZRB->Catalog()->Exists(ckRails)); // reloaded (empty: the test's machine has no catalog)
    EXPECT_EQ(items(), (std::vector<int>{2}));
    EXPECT_TRUE(designButton(pmEN1992_4_2018_CH)->isDown());
    EXPECT_EQ(FForm->bsiDesignMethod->caption(), "T20001201/ T20001217");
}

TEST_F(StartTab, EdgeButtonsToggleTheEdgesAndFollowTheBracketLine) {
    create(pmEN1992_4_2018, cpWand);
    EXPECT_FALSE(FForm->actEdgeAll->isEnabled());
    FForm->actEdgeAll->trigger(); // disabled: nothing
    // Calls the handler directly, past the disabled action: with no edge set it must still do
    // nothing and queue nothing.
    FForm->ActButtonExecute(FForm->actEdgeAll);
    EXPECT_TRUE(items().empty());

    FForm->btnEdgeXNegative->click();
    // The model changes with the click; the pressed state and the enabling of the all-edges action
    // are checked after this refresh.
    FForm->UpdateVisibilities();
    EXPECT_TRUE(position().Geometry().FHasC2_1);
    EXPECT_TRUE(FForm->btnEdgeXNegative->isDown());
    EXPECT_TRUE(FForm->actEdgeAll->isEnabled());
    // Pressed twice, the edge is set and removed again. Together with the click on
    // btnEdgeXNegative that makes three items, although one edge remains.
    FForm->btnEdgeYNegative->click();
    FForm->btnEdgeYNegative->click();
    EXPECT_FALSE(position().Geometry().FHasC1_1);
    EXPECT_EQ(items(), (std::vector<int>{3, 3, 3}));
    items().clear();
    // One edge is still set at this point, so the button clears the edges and queues a single item
    // for it.
    FForm->btnEdgeAll->click();
    EXPECT_FALSE(position().Geometry().HasEdge());
    EXPECT_EQ(items(), (std::vector<int>{3}));

    FForm.reset();
    create(pmEN1992_4_2018, cpTopOfSlabBracket_QEV);
    // Set in the model without a click, so btnEdgeX can be down at the end only if the refresh
    // reads the state from the geometry.
    position().Geometry().FHasC2_2 = true;
    FForm->UpdateVisibilities();
    // For this bracket the negative Y edge and the all-edges action are closed, while the other
    // three directions remain available.
    EXPECT_FALSE(FForm->actEdgeYNegative->isEnabled());
    EXPECT_FALSE(FForm->actEdgeAll->isEnabled());
    EXPECT_TRUE(FForm->actEdgeY->isEnabled());
    EXPECT_TRUE(FForm->actEdgeXNegative->isEnabled());
    EXPECT_TRUE(FForm->actEdgeX->isEnabled());
    EXPECT_TRUE(FForm->btnEdgeX->isDown());
}

TEST_F(StartTab, TheSeismicToggleIsOfferedForNorthAmericaOnly) {
    create(pmEurope);
    // A seismic category left over in a European position has to be reset by the refresh, as the
    // hidden toggle gives the user no way to remove it.
    position().Loads().FSeismicKategorieType = seikCDEF;
    position().Loads().FSeismicType = seiOptionB;
    FForm->UpdateVisibilities();
    EXPECT_FALSE(FForm->actCalcCategory->isVisible());
    EXPECT_EQ(position().Loads().FSeismicKategorieType, seikAB);
    EXPECT_EQ(position().Loads().FSeismicType, seiNone);

    FForm.reset();
    create(pmUSA_imperial);
    position().Loads().FSeismicKategorieType = seikAB;
    FForm->UpdateVisibilities();
    EXPECT_TRUE(FForm->actCalcCategory->isVisible());
    // The toggle switches category and option together: CDEF with option B, then back to AB with
    // none.
    FForm->btnCalcCategory->click();
    EXPECT_EQ(position().Loads().FSeismicKategorieType, seikCDEF);
    EXPECT_EQ(position().Loads().FSeismicType, seiOptionB);
    // The action's check mark is read after InitEditors, which brings the editors in line with the
    // model.
    FForm->InitEditors();
    EXPECT_TRUE(FForm->actCalcCategory->isChecked());
    FForm->btnCalcCategory->click();
    EXPECT_EQ(position().Loads().FSeismicKategorieType, seikAB);
    EXPECT_EQ(position().Loads().FSeismicType, seiNone);
    FForm->InitEditors();
    EXPECT_FALSE(FForm->actCalcCategory->isChecked());
    // One item per click; the two InitEditors calls in between found nothing to correct and added
    // none.
    EXPECT_EQ(items(), (std::vector<int>{28, 28}));

    // A QEV bracket leaves the category at AB without an option and says so.
    position().Geometry().FChannelPosition = cpTopOfSlabBracket_QEV;
    position().Loads().FSeismicKategorieType = seikCDEF;
    position().Loads().FSeismicType = seiOptionB;
    items().clear();
    // This time InitEditors itself changes the loads, so it has to queue 28 as a click would.
    FForm->InitEditors();
    EXPECT_EQ(position().Loads().FSeismicKategorieType, seikAB);
    EXPECT_EQ(position().Loads().FSeismicType, seiNone);
    EXPECT_EQ(items(), (std::vector<int>{28}));
}

TEST_F(StartTab, TheLongitudinalTensionMethodDemotesAQEVBracket) {
    create(pmEN1992_4_2018, cpGeneralBracket_QEV);
    // The flag is written straight into the model, so the form learns of it through the
    // NotifyChange call that follows.
    position().Laengszug().FIsTR17080 = true;
    FForm->NotifyChange(11001);
    EXPECT_EQ(position().Geometry().FChannelPosition, cpGeneralBracket);
    EXPECT_EQ(items(), (std::vector<int>{8}));
    // The gallery shrinks from seven to five entries, as the QEV brackets are no longer offered
    // while this method is set.
    EXPECT_EQ(FForm->rgiLasteinleitung->group(QStringLiteral("rggLasteinleitung"))->items().size(), 5u);
}

TEST_F(StartTab, DocumentSubmenusListTheFoldersAndFilesByName) {
    // The names mix upper and lower case on purpose. A case-sensitive sort would put Alte before
    // aktuelle, a case-sensitive filter would lose Alpha.PDF, and notes.txt must not appear at
    // all.
    makeFile(QStringLiteral("PDF/zeta.pdf"));
    makeFile(QStringLiteral("PDF/Alpha.PDF"));
    makeFile(QStringLiteral("PDF/notes.txt"));
    makeFile(QStringLiteral("PDF/Alte DOKUMENTE/old.pdf"));
    makeFile(QStringLiteral("PDF/aktuelle dokumente/Neu/new.pdf"));
    create(pmEN1992_4_2018);
    const QString pdf = FMachine.filePath(QStringLiteral("common-files/Brakvik/PDF"));

    std::vector<kit::BarItem*> top = FForm->bsiShowPdfDocuments->items();
    // Two folders and two PDF files, the folders first and both groups sorted by name.
    ASSERT_EQ(top.size(), 4u);
    // The word for documents in a folder name is replaced by text 1673 whatever its case; the rest
    // of the name stays as on disk.
    EXPECT_EQ(top[0]->caption(), "aktuelle T1673");
    EXPECT_EQ(top[1]->caption(), "Alte T1673");
    EXPECT_EQ(top[2]->caption(), "Alpha.PDF");
    EXPECT_EQ(top[3]->caption(), "zeta.pdf");
    EXPECT_EQ(top[0]->imageIndex(), 15);
    EXPECT_EQ(top[2]->imageIndex(), 7);
    // The hint of a file entry is the folder that holds it, not the file's own path.
    EXPECT_EQ(top[3]->hint(), pdf);
    const auto* current = qobject_cast<kit::BarSubItem*>(top[0]);
    ASSERT_TRUE(current);
    ASSERT_EQ(current->items().size(), 1u);
    const auto* neu = qobject_cast<kit::BarSubItem*>(current->items()[0]);
    ASSERT_TRUE(neu);
    ASSERT_EQ(neu->items().size(), 1u);
    // The nested entry shows that folders are followed further down and that the hint uses the
    // real folder name, not the translated caption.
    EXPECT_EQ(neu->items()[0]->hint(), pdf + QStringLiteral("/aktuelle dokumente/Neu"));
    EXPECT_TRUE(FForm->bsiShowCadDocuments->items().empty()); // no CAD folder

    // A new language text replaces the old one in the folder captions.
    FForm->LoadResStrings();
    EXPECT_EQ(FForm->bsiShowPdfDocuments->items()[1]->caption(), "Alte T1673");

    // The pointers in top date from before the text reload, so these clicks depend on
    // LoadResStrings changing the captions in place and not rebuilding the items.
    static_cast<kit::BarButton*>(top[3])->click();
    ASSERT_EQ(FShell->calls().size(), 1u);
    EXPECT_EQ(FShell->calls()[0].arguments, QStringList{pdf + QStringLiteral("/zeta.pdf")});
    // From here on the shell reports failure. The click then makes two calls, first the file and
    // then its folder as a fallback, which takes the total from one to three.
    FShell->result = false;
    static_cast<kit::BarButton*>(top[2])->click();
    ASSERT_EQ(FShell->calls().size(), 3u);
    EXPECT_EQ(FShell->calls()[1].arguments, QStringList{pdf + QStringLiteral("/Alpha.PDF")});
    EXPECT_EQ(FShell->calls()[2].arguments, QStringList{pdf});
}

TEST_F(StartTab, TheRevitEntryAsksTheExchangeAndInstallsTheAddinFirst) {
    create(pmEN1992_4_2018);
    // FRevit is still null here, so the entry has to cope with having no exchange at all.
    EXPECT_FALSE(FForm->actExportToRevit->isEnabled());
    EXPECT_EQ(FForm->actExportToRevit->hint(), "T20011495");

    FRevit = std::make_unique<RevitDouble>();
    FForm->UpdateVisibilities();
    EXPECT_TRUE(FForm->actExportToRevit->isEnabled());
    FDialogs->answerNext(platform::dbNo);
    FForm->btnExportToRevit->click();
    EXPECT_EQ(FRevit->installs, 0);
    EXPECT_EQ(FRevit->dialogs, 0);
    // Yes is answered but the install fails: the attempt is counted and the export dialog must
    // stay closed.
    FRevit->installSucceeds = false;
    FDialogs->answerNext(platform::dbYes);
    FForm->btnExportToRevit->click();
    EXPECT_EQ(FRevit->installs, 1);
    EXPECT_EQ(FRevit->dialogs, 0);
    FRevit->installSucceeds = true;
    FDialogs->answerNext(platform::dbYes);
    FForm->btnExportToRevit->click();
    EXPECT_EQ(FRevit->dialogs, 1);
    FForm->btnExportToRevit->click(); // installed now: no question
    EXPECT_EQ(FRevit->dialogs, 2);
    // Four clicks but three questions: refused, failed and successful install; the fourth click
    // found the add-in present.
    EXPECT_EQ(FDialogs->asked().size(), 3u);
    EXPECT_EQ(FDialogs->asked()[0].text, "T20012186");

    // The add-in is still installed, so the missing plugin alone is enough to disable the entry.
    FRevit->plugin = false;
    FForm->UpdateVisibilities();
    EXPECT_FALSE(FForm->actExportToRevit->isEnabled());
}

TEST_F(StartTab, TheCommandsReachTheirTargets) {
    create(pmEN1992_4_2018);
    FForm->btnCalculate->click();
    EXPECT_EQ(items(), (std::vector<int>{13}));
    EXPECT_EQ(FForm->btnCalculate->keyTip(), "CA");

    input::RecordingGraphicWindow drawing;
    // drawing is a local object, so it is taken out of dmZRB again right after the click and no
    // pointer to it stays behind.
    dmZRB->SetFormGraphic(&drawing);
    FForm->btnSaveCAD->click();
    dmZRB->SetFormGraphic(nullptr);
    EXPECT_EQ(drawing.calls, QStringList{"SaveCAD"});

    QString shown;
    {
        // While the runner is in scope, the callback receives the dialog in place of a blocking
        // modal loop, and it has to close the dialog itself.
        ui::ScopedModalRunner runner([&](QWidget& aForm) {
            shown = aForm.objectName();
            auto& dialog = dynamic_cast<TfrmEingabeEinstellungen&>(aForm);
            EXPECT_EQ(dialog.windowTitle(), "T1206");
            dialog.btnCancelClick(dialog.btnCancel);
        });
        FForm->btn1->click();
    }
    EXPECT_EQ(shown, "frmEingabeEinstellungen");
    // Cancelling the settings adds no item: the 13 is still the one from btnCalculate.
    EXPECT_EQ(items(), (std::vector<int>{13}));
}

// Answers the privacy consent with yes, so the window does not depend on a stored consent.
class StartTabMainForm : public TFastriMainForm {
public:
    bool PrivacyConsentGiven() override { return true; }
};

TEST(StartTabMerged, TheMainWindowShowsTheStartTabsFiveGroups) {
    MainWindowEnvironment environment(pmUSA_imperial);
    auto form = std::make_unique<StartTabMainForm>();
    form->Create(QStringList{});
    ASSERT_EQ(form->rtStart->groupCount(), 5);
    QStringList captions;
    for (int i = 0; i < form->rtStart->groupCount(); ++i)
        captions << form->rtStart->group(i)->toolbar()->caption();
    QStringList expected;
    // The ids stand in the order of the groups. The expected captions go through GetResText, so
    // the test holds for whichever language is loaded.
    for (int32_t text : {400008, 1093, 20000672, 400177, 20000673})
        expected << GetResText(text);
    EXPECT_EQ(captions, expected);
    // A second text reload merges again without doubling the groups.
    form->LoadResStrings();
    EXPECT_EQ(form->rtStart->groupCount(), 5);
    form->resize(1280, 900);
    form->show();
    // The window must be on screen before it is grabbed, or the picture could be blank.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(*form, QStringLiteral("start-tab-main-window"), QStringLiteral("w95")));
    // The gallery's drop-down with the channel positions.
    auto* start = dynamic_cast<TfrmZRBStart*>(form->FFormStart.get());
    ASSERT_TRUE(start);
    QMenu* gallery = nullptr;
    // The ribbon makes its own tool buttons for the merged items, so the gallery's button is found
    // by its menu and caption and not through the form.
    for (QToolButton* button : form->rbMain->findChildren<QToolButton*>())
        if (button->menu() && button->text() == start->rgiLasteinleitung->caption()) gallery = button->menu();
    ASSERT_TRUE(gallery);
    // popup() returns at once, unlike exec(), so the test can go on to inspect the open menu.
    gallery->popup(form->mapToGlobal(QPoint(150, 200)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gallery));
    EXPECT_EQ(gallery->actions().size(), 8); // the header and the seven positions
    EXPECT_TRUE(grabNotBlank(*gallery, QStringLiteral("start-tab-gallery"), QStringLiteral("w95")));
    gallery->hide();
    form->Destroy();
}

// The settings dialog, opened from the Start tab's button in the main window's ribbon, opens centred on the
// main window (not at the screen's corner).
TEST(StartTabMerged, TheSettingsDialogOpensCentredOnTheMainWindow) {
    MainWindowEnvironment environment(pmEN1992_4_2018);
    auto form = std::make_unique<StartTabMainForm>();
    form->Create(QStringList{});
    // An off-centre place on the screen, so that a dialog centred on the screen or left at its
    // corner would not pass by chance.
    form->setGeometry(170, 130, 1100, 820);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Registers the window the dialog is centred on; it is taken back before the form is
    // destroyed.
    kit::setMainWindow(form.get());
    QApplication::processEvents();
    auto* start = dynamic_cast<TfrmZRBStart*>(form->FFormStart.get());
    ASSERT_TRUE(start);
    QToolButton* settings = nullptr;
    // Hidden buttons are skipped because the test clicks with the mouse, which needs a button that
    // is really shown.
    for (QToolButton* button : form->rbMain->findChildren<QToolButton*>())
        if (button->isVisible() && button->text() == start->btn1->caption()) settings = button;
    ASSERT_TRUE(settings);
    QRect opened;
    {
        ui::ScopedModalRunner runner([&](QWidget& aForm) {
            auto& dialog = dynamic_cast<TfrmEingabeEinstellungen&>(aForm);
            // Pending events are handled first, so that the geometry is read after the dialog has
            // been placed.
            QApplication::processEvents();
            opened = dialog.frameGeometry();
            EXPECT_TRUE(
                grabNotBlank(dialog, QStringLiteral("settings-dialog-centred"), QStringLiteral("faults")));
            QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(settings, Qt::LeftButton);
    }
    // A default QRect is invalid, so this fails if the callback never ran.
    ASSERT_TRUE(opened.isValid()) << "the dialog opened";
    const QPoint offset = opened.center() - form->frameGeometry().center();
    // QRect::center() rounds to whole pixels, which can cost one pixel per axis, hence up to 2 in
    // the sum.
    EXPECT_LE(offset.manhattanLength(), 2) << opened.x() << "," << opened.y();
    EXPECT_TRUE(form->frameGeometry().contains(opened));
    kit::setMainWindow(nullptr);
    form->Destroy();
}

} // namespace
