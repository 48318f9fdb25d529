// The settings dialog: the yield strength lists and the typed yield strength, the defaults, the logo, and OK
// with its question, the positions' yield strengths, the stored options and the change items.
#include "QStringPrinter.h"
#include "ShellTestSupport.h"
#include "StartTabTestSupport.h"
#include "shell/EingabeEinstellungen.h"
#include "shell/EingabeEinstellungenEditoren.h"

#include "foundation/GetResources.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "platform/SettingsStore.h"
#include "ui/LinkLabel.h"
#include "ui/ModalRunner.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/PushButton.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// The yield strength of the seven reinforcement parts of a position, in the unit.
std::vector<double> yieldStrengths(const TZRBPosition& aPosition, TStressUnit aUnit) {
    // The casts bring different types to their common base so that one list can hold them. Tests
    // compare whole vectors, so the order of the parts must stay the same between calls.
    const TParameterReinforcementShear& shear = aPosition.ReinforcementShear();
    std::vector<double> out;
    for (const TCustomReinforcement* part :
         {static_cast<const TCustomReinforcement*>(&aPosition.ReinforcementArea()),
          static_cast<const TCustomReinforcement*>(&shear.RegularX()),
          static_cast<const TCustomReinforcement*>(&shear.RegularY()),
          static_cast<const TCustomReinforcement*>(&shear.ZulageX()),
          static_cast<const TCustomReinforcement*>(&shear.ZulageY()),
          static_cast<const TCustomReinforcement*>(&aPosition.ReinforcementTension()),
          static_cast<const TCustomReinforcement*>(&aPosition.ReinforcementSplitting())})
        out.push_back(part->Ffyk.GetValueIn(aUnit));
    return out;
}

// Returns the shown texts in list order, so a comparison covers both content and position.
QStringList entries(const kit::ListCombo& aCombo) {
    QStringList out;
    for (int i = 0; i < aCombo.count(); ++i)
        out << aCombo.itemText(i);
    return out;
}

// Runs the dialog against a project, a scripted dialog service and a settings store that belong to
// the test. A test calls open() with a design code and optional stored values, works on the
// controls, and then compares three places: edited() for the tabs' copy, Registry() for the
// dialog's copy and store() for what was saved.
class SettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The separators are process-wide, so the old ones are kept here before they are replaced
        // and put back in TearDown.
        FSavedFormat = platform::FormatSettings::current();
        platform::FormatSettings::setCurrent({u'.', u','});
        FEnvironment = std::make_unique<LetterProjectEnvironment>();
        // Both pointers are borrowed from the environment and end with it.
        FDialogs = &FEnvironment->dialogs();
        FProject = FEnvironment->project.get();
    }
    void TearDown() override {
        // The dialog uses the project and the services of the environment, so it has to go first.
        FDialog.reset();
        FEnvironment.reset();
        platform::FormatSettings::setCurrent(FSavedFormat);
    }

    // The stored options are changed by aSeed before the project's positions (two) and the dialog are made.
    TfrmEingabeEinstellungen& open(TProductMode aMode,
                                   const std::function<void(TZeltorRegistry&)>& aSeed = {}) {
        // Seeding goes through the store, by loading, changing and saving a record, so that the
        // dialog reads the values the way it reads real ones.
        TZeltorRegistry stored;
        stored.LoadFromRegistry();
        if (aSeed) aSeed(stored);
        stored.SaveToRegistryOptions();
        // A test may call open() several times; the previous dialog is destroyed before the
        // positions it worked with are cleared.
        FDialog.reset();
        FProject->Positions().Clear();
        for (int i = 0; i < 2; ++i)
            FProject->Positions().NewPosition(aMode);
        // The current position carries the design code and must be set before the dialog is made,
        // because the yield list depends on it.
        dmZRB->SetCurrentPosition(FProject->Positions().Items(0));
        FDialog = input::createPage<TfrmEingabeEinstellungen>();
        FDialog->Init();
        // Drops the change items sent while positions and dialog were set up, so a test sees just
        // those caused by its own steps.
        items().clear();
        return *FDialog;
    }
    // Types the text into the yield combo and leaves it.
    void typeYield(const QString& aText) {
        // Setting the text alone stores nothing; the exit event is what makes the dialog read it.
        FDialog->cbStreckgrenze->setEditText(aText);
        emit FDialog->cbStreckgrenze->events()->exited();
    }
    // The copy the tabs work on. It differs from the dialog's own Registry() until the changes are
    // taken over.
    const TZeltorRegistry& edited() const { return FDialog->Editoren().Registry; }
    // The whole user store as bytes, so two equal results show that no option was written in
    // between.
    QByteArray store() const { return platform::SettingsStore::user().toJson(); }

    platform::FormatSettings FSavedFormat;
    std::unique_ptr<LetterProjectEnvironment> FEnvironment;
    platform::ScriptedDialogService* FDialogs = nullptr;
    TProject* FProject = nullptr;
    input::TPagePtr<TfrmEingabeEinstellungen> FDialog;
    // Const, yet it returns a changeable list, because the list belongs to the environment behind
    // the pointer.
    std::vector<int>& items() const { return FEnvironment->items; }
};

TEST_F(SettingsDialog, TheYieldListFollowsTheDesignCodeAndKeepsTheStoredValue) {
    struct Case {
        TProductMode mode;
        // A pointer to a member names the option under which each design code keeps its yield
        // strength, so one loop can seed them all.
        int32_t TZeltorRegistry::*field;
        int32_t stored;
        QStringList entries;
        int selected;
        // True where the entry cannot be typed over and a value has to be picked from the list.
        bool fixed;
    };
    // A stored value missing from the list is appended and selected: 50000 psi comes third after
    // 40000 and 60000, at index 2. A listed value is selected in place, such as 414 at index 1.
    // The last row has an empty list and therefore no selection.
    const Case cases[] = {
        {pmUSA_imperial,
         &TZeltorRegistry::StreckgrenzeUSi,
         50000,
         {"40000 psi", "60000 psi", "50000 psi"},
         2,
         true},
        {pmUSA_metric, &TZeltorRegistry::StreckgrenzeUSm, 414, {"276 N/mm²", "414 N/mm²"}, 1, true},
        {pmCanada, &TZeltorRegistry::StreckgrenzeCa, 400, {"400 MPa", "500 MPa"}, 0, true},
        {pmAustralia, &TZeltorRegistry::StreckgrenzeEU, 500, {"500 N/mm²"}, 0, false},
        {pmEN1992_4_2018_UK,
         &TZeltorRegistry::StreckgrenzeEU,
         500,
         {"420 N/mm²", "430 N/mm²", "440 N/mm²", "450 N/mm²", "500 N/mm²", "520 N/mm²", "550 N/mm²",
          "600 N/mm²"},
         4,
         false},
        {pmHongKong, &TZeltorRegistry::StreckgrenzeEU, 475, {}, 8, false},
        {pmEN1992_4, &TZeltorRegistry::StreckgrenzeEU, 500, {}, -1, false},
    };
    for (const Case& c : cases) {
        open(c.mode, [&](TZeltorRegistry& r) { r.*c.field = c.stored; });
        const QStringList shown = entries(*FDialog->cbStreckgrenze);
        // The eight usual entries are not repeated for this row; the check covers the appended
        // ninth one, which the row selects at index 8.
        if (c.mode == pmHongKong) {
            ASSERT_EQ(shown.size(), 9);
            EXPECT_EQ(shown.last(), "475 N/mm²");
        } else {
            EXPECT_EQ(shown, c.entries) << int(c.mode);
        }
        EXPECT_EQ(FDialog->cbStreckgrenze->currentIndex(), c.selected) << int(c.mode);
        EXPECT_EQ(FDialog->cbStreckgrenze->lineEdit()->isReadOnly(), c.fixed) << int(c.mode);
    }
    EXPECT_EQ(FDialog->pcMain->currentWidget(), FDialog->tsAllgemein);
}

TEST_F(SettingsDialog, AFixedListStoresTheChoiceWhenItChanges) {
    // No seed, so the stored yield strength is the default of 414; index 0 of this list is 276.
    open(pmUSA_metric);
    FDialog->cbStreckgrenze->setItemIndexNotifying(0);
    EXPECT_EQ(edited().StreckgrenzeUSm, 276);
    emit FDialog->cbStreckgrenze->events()->exited(); // leaving reads no text
    EXPECT_EQ(edited().StreckgrenzeUSm, 276);
    // Two copies are in play: the choice reaches the tabs' copy at once, and a cancelled dialog
    // leaves this one as it was.
    EXPECT_EQ(FDialog->Registry().StreckgrenzeUSm, 414); // the dialog's copy waits for OK
}

TEST_F(SettingsDialog, TheTypedYieldStrengthIsReadAsOneNumberRoundedAndClamped) {
    struct Case {
        const char* text;
        int32_t stored;
        int count; // entries afterwards
    };
    // A blank counts as a thousands separator when three digits follow: "4 200" is 4200, but "4
    // 20" stops after the 4. The half in 500.5 is not rounded up, whereas 500.6 gives 501. Results
    // are kept within 1 to 100000, even for numbers beyond 32 bits. Text without a number leaves
    // the stored 420 and adds no entry to the eight.
    const Case cases[] = {
        {"4 200 N/mm²", 4200, 9}, {"4 20 N/mm²", 4, 9}, {"500.5", 500, 9},     {"500.6", 501, 9},
        {"500.5", 500, 9},        {"0", 1, 9},          {"250000", 100000, 9}, {"99999999999", 100000, 9},
        {"no digits", 420, 8},    {"", 420, 8},
    };
    for (const Case& c : cases) {
        // Opened afresh for each text, since an entry appended by one case would change the count
        // of the next.
        open(pmEurope, [](TZeltorRegistry& r) { r.StreckgrenzeEU = 420; });
        typeYield(QString::fromUtf8(c.text));
        EXPECT_EQ(edited().StreckgrenzeEU, c.stored) << c.text;
        EXPECT_EQ(FDialog->cbStreckgrenze->count(), c.count) << c.text;
        const int selected = FDialog->cbStreckgrenze->currentIndex();
        ASSERT_GE(selected, 0) << c.text;
        // The number is kept as the entry's data next to its text, so the selected entry can be
        // checked without parsing "N/mm²".
        EXPECT_EQ(FDialog->cbStreckgrenze->itemData(selected).toInt(), c.stored) << c.text;
    }
    // A value that is listed already is appended once more; the first entry carrying it is selected.
    open(pmEurope, [](TZeltorRegistry& r) { r.StreckgrenzeEU = 420; });
    typeYield(QStringLiteral("430"));
    EXPECT_EQ(edited().StreckgrenzeEU, 430);
    ASSERT_EQ(FDialog->cbStreckgrenze->count(), 9);
    EXPECT_EQ(FDialog->cbStreckgrenze->itemText(8), "430 N/mm²");
    // 430 is second in the standard list, so index 1 is selected although the appended copy stands
    // at index 8.
    EXPECT_EQ(FDialog->cbStreckgrenze->currentIndex(), 1);
    // An editable list ignores a change until it is left.
    FDialog->cbStreckgrenze->setItemIndexNotifying(7);
    EXPECT_EQ(edited().StreckgrenzeEU, 430);
}

TEST_F(SettingsDialog, RestoringDefaultsResetsTheTabsCopyOfTheRecord) {
    // The seeds differ from the defaults in several fields, so that a reset can be told from a
    // value that was simply left alone.
    open(pmCanada, [](TZeltorRegistry& r) {
        r.StreckgrenzeCa = 500;
        r.StreckgrenzeUSm = 276;
        r.Betonsorten = true;
        r.HintsAnzeigen = false;
        r.NonLagerware = true;
    });
    EXPECT_TRUE(FDialog->chkBetonsorten->isChecked());
    EXPECT_TRUE(FDialog->chkLagerware->isChecked());
    FDialog->chkAuslastung105->click();
    EXPECT_TRUE(edited().Auslastung105);
    QTest::mouseClick(FDialog->lblLoadDefaults, Qt::LeftButton); // sends 1062
    EXPECT_EQ(FDialog->Registry().StreckgrenzeCa, 500);
    // Seeded with 276, so 414 shows that the dialog's own copy was reset as well, even for a
    // design code other than the open one.
    EXPECT_EQ(FDialog->Registry().StreckgrenzeUSm, 414);
    EXPECT_EQ(edited().StreckgrenzeCa, 500);
    EXPECT_FALSE(edited().Betonsorten);
    EXPECT_TRUE(edited().HintsAnzeigen);
    EXPECT_FALSE(edited().Auslastung105); // the edit since opening is discarded
    EXPECT_FALSE(edited().NonLagerware);
    EXPECT_FALSE(FDialog->chkBetonsorten->isChecked());
    // The controls must follow the record; resetting the values alone would leave the old ticks on
    // screen, and they could be read back.
    EXPECT_TRUE(FDialog->chkHintsAnzeigen->isChecked());
    EXPECT_EQ(FDialog->cbStreckgrenze->currentText(), "500 MPa");

    open(pmEurope, [](TZeltorRegistry& r) {
        r.Firma1 = QStringLiteral("Mine");
        r.Adresse2 = QStringLiteral("Street");
    });
    EXPECT_EQ(FDialog->edtFirma1->text(), "Mine");
    QTest::mouseClick(FDialog->lblVoreinstellungReport, Qt::LeftButton); // sends 1063
    // The company and address defaults come from the text table, where text number n reads "T"
    // followed by n, so they replace the seeded "Mine" and "Street".
    EXPECT_EQ(FDialog->edtFirma1->text(), "T20001187");
    EXPECT_EQ(FDialog->edtAdresse2->text(), "T20001191");
    EXPECT_EQ(edited().Firma2, "T20001188");
}

TEST_F(SettingsDialog, NoToTheQuestionStoresNothingAndChangesNoPosition) {
    open(pmEurope, [](TZeltorRegistry& r) { r.StreckgrenzeEU = 420; });
    // Taken after open(), which itself writes the seeded options into the store.
    const QByteArray before = store();
    const std::vector<double> fyk = yieldStrengths(*FProject->Positions().Items(1), su_N_mm2);
    typeYield(QStringLiteral("550"));
    FDialog->chkBetonsorten->click();
    // Queued in advance, because the question is asked and answered inside btnOKClick().
    FDialogs->answerNext(platform::dbNo);
    FDialog->btnOKClick(FDialog->btnOK);
    // No refuses the changes but not the closing: the dialog still ends with mrOk.
    EXPECT_EQ(FDialog->ModalResult(), ui::mrOk);
    ASSERT_EQ(FDialogs->asked().size(), 1u);
    EXPECT_EQ(FDialogs->asked()[0].text, "T1370");
    EXPECT_EQ(FDialogs->asked()[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(store(), before);
    // Both the typed 550 and the ticked box are dropped, and no change item is sent, so the rest
    // of the program has nothing to refresh.
    EXPECT_EQ(yieldStrengths(*FProject->Positions().Items(1), su_N_mm2), fyk);
    EXPECT_TRUE(items().empty());
}

TEST_F(SettingsDialog, YesWritesTheYieldStrengthIntoEveryPositionAndStoresTheOptions) {
    struct Case {
        TProductMode mode;
        // The place in the yield list: 6 is 550 in the European list and 0 is 40000 psi in the
        // imperial one.
        int index;
        TStressUnit unit;
        double value;
    };
    const Case cases[] = {
        {pmEN1992_4_2018, 6, su_N_mm2, 550},
        {pmUSA_imperial, 0, su_psi, 40000},
    };
    for (const Case& c : cases) {
        // New stores for each design code, so the options saved by the first round do not reach
        // the second, and the count of stored names below holds for one save.
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        // An empty company line is filled from the default text when the dialog opens, and that
        // text is what OK stores.
        open(c.mode, [](TZeltorRegistry& r) { r.Firma1.clear(); });
        EXPECT_EQ(FDialog->edtFirma1->text(), "T20001187");
        // A fixed list takes the value on this change, an editable one when it is left. Doing both
        // makes the same steps work for either design code.
        FDialog->cbStreckgrenze->setItemIndexNotifying(c.index);
        emit FDialog->cbStreckgrenze->events()->exited();
        FDialog->edtAdresse1->setText(QStringLiteral("Main street 1"));
        FDialog->edtAdresse1->setFocus(); // still focused when OK is pressed: its text is taken
        FDialog->chkHintsAnzeigen->click();
        FDialogs->answerNext(platform::dbYes);
        FDialog->btnOKClick(FDialog->btnOK);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(yieldStrengths(*FProject->Positions().Items(i), c.unit),
                      std::vector<double>(7, c.value))
                << int(c.mode);
        // The order counts as well as the content: 26 is sent before 6.
        EXPECT_EQ(items(), (std::vector<int>{26, 6}));
        EXPECT_EQ(
            platform::SettingsStore::user().valueNames(QStringLiteral("Software\\Brakvik\\Options")).size(),
            13);
        // A new record loaded from the store shows what was really written, independent of the
        // copies the dialog holds.
        TZeltorRegistry stored;
        stored.LoadFromRegistry();
        EXPECT_EQ(stored.Firma1, "T20001187");
        EXPECT_EQ(stored.Adresse1, "Main street 1");
        EXPECT_FALSE(stored.HintsAnzeigen);
        // The expected value is stored under the option of the open design code.
        EXPECT_EQ(c.mode == pmUSA_imperial ? stored.StreckgrenzeUSi : stored.StreckgrenzeEU,
                  int32_t(c.value));
    }
}

TEST_F(SettingsDialog, WithoutAYieldEntryYesKeepsThePositionsYieldStrength) {
    // This design code has an empty yield list and so no selected entry, which leaves Yes without
    // a value to write.
    open(pmEN1992_4);
    const std::vector<double> fyk = yieldStrengths(*FProject->Positions().Items(0), su_N_mm2);
    FDialogs->answerNext(platform::dbYes);
    FDialog->btnOKClick(FDialog->btnOK);
    EXPECT_EQ(yieldStrengths(*FProject->Positions().Items(0), su_N_mm2), fyk);
    // The change items are sent even though the yield strengths stay the same, since the options
    // themselves were stored.
    EXPECT_EQ(items(), (std::vector<int>{26, 6}));
}

TEST_F(SettingsDialog, TheLogoComesFromItsFileOrIsTheBuiltInOne) {
    QTemporaryDir folder;
    const QString bitmap = folder.filePath(QStringLiteral("logo.bmp"));
    // The size is chosen to be recognisable: it must appear as "(120 x 40)" in the label.
    QImage picture(120, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    const QString broken = folder.filePath(QStringLiteral("broken.bmp"));
    QFile text(broken);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    // Closing writes out the buffered text, so the dialog finds the full content when it tries to
    // read the file.
    text.close();

    // A path in an existing folder where no file is made, for the case of a stored logo that has
    // vanished.
    const QString gone = folder.filePath(QStringLiteral("gone.bmp"));
    open(pmEurope, [&](TZeltorRegistry& r) { r.Logo = gone; });
    EXPECT_FALSE(FDialog->imgLogo->pixmap().isNull()); // the built-in logo
    EXPECT_EQ(FDialog->Registry().Logo, gone);         // kept until stored again
    // The size of the built-in logo is not fixed in the test; its label is kept here to recognise
    // the logo again later.
    const QString builtIn = FDialog->lblLogo->text();
    EXPECT_TRUE(builtIn.startsWith("T20001184 (")) << builtIn.toStdString();

    FDialogs->answerNextFile(broken);
    FDialog->OpenPicture();
    // A file that exists but is no picture changes neither the label nor the stored path, which
    // still names the missing file.
    EXPECT_EQ(FDialog->lblLogo->text(), builtIn);
    EXPECT_EQ(edited().Logo, gone);
    ASSERT_EQ(FDialogs->fileRequests().size(), 1u);
    EXPECT_EQ(FDialogs->fileRequests()[0].filter, "*.bmp (*.bmp)");

    FDialogs->answerNextFile(bitmap);
    FDialog->OpenPicture();
    EXPECT_EQ(edited().Logo, bitmap);
    EXPECT_EQ(FDialog->lblLogo->text(), "T20001184 (120 x 40)");
    EXPECT_EQ(FDialog->imgLogo->toolTip(), bitmap);

    FDialog->imgButtonDeletePicture->click();
    // Deleting empties the path, and an empty path brings the built-in logo back.
    EXPECT_TRUE(edited().Logo.isEmpty());
    EXPECT_EQ(FDialog->lblLogo->text(), builtIn);

    // The same picture again, this time read from the stored path at opening instead of through
    // the file dialog.
    open(pmEurope, [&](TZeltorRegistry& r) { r.Logo = bitmap; });
    EXPECT_EQ(FDialog->lblLogo->text(), "T20001184 (120 x 40)");
    EXPECT_EQ(edited().Logo, bitmap);
}

TEST_F(SettingsDialog, BothTabsShowTheirControls) {
    open(pmEN1992_4_2018);
    EXPECT_EQ(FDialog->windowTitle(), "T1206");
    EXPECT_EQ(FDialog->pcMain->tabText(0), "T20000354");
    EXPECT_EQ(FDialog->pcMain->tabText(1), "T20001181");
    EXPECT_EQ(FDialog->chkLagerware->text(), "T1629");
    quint16 key = 13; // Enter moves on instead of pressing OK
    // The key is passed by reference, and 0 afterwards means that the form has consumed it.
    FDialog->FormKeyDown(FDialog.get(), key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(FDialog->ModalResult(), 0);
    // Set at the end of the runner, so a modal run that stopped early or did not reach it cannot
    // pass unnoticed.
    bool shown = false;
    // Installed before ShowModal(), which would otherwise wait for a user. A failed ASSERT leaves
    // just this function, not the test.
    ui::ScopedModalRunner runner([&](QWidget& aForm) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&aForm));
        QApplication::processEvents();
        EXPECT_TRUE(grabNotBlank(aForm, QStringLiteral("settings-general"), QStringLiteral("w95")));
        FDialog->pcMain->setCurrentWidget(FDialog->tsReport);
        QApplication::processEvents();
        EXPECT_TRUE(grabNotBlank(aForm, QStringLiteral("settings-print"), QStringLiteral("w95")));
        shown = true;
        // Ends the modal run; ShowModal() then returns mrCancel.
        FDialog->btnCancelClick(FDialog->btnCancel);
    });
    const QByteArray before = store();
    EXPECT_EQ(FDialog->ShowModal(), ui::mrCancel);
    EXPECT_TRUE(shown);
    // Cancel writes no option and, as the next check shows, asks no question either.
    EXPECT_EQ(store(), before);
    EXPECT_TRUE(FDialogs->asked().empty());
}

} // namespace
