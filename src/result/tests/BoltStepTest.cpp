// The bolt step: the switch from the channel step, which bolts are offered, the combos, the chosen bolt, the
// displays and the recalculation with its outcome; the keys of the window.
#include "OverviewFixture.h"

#include "catalog/DBScrewConnection.h"
#include "model/ParameterBracket.h"
#include "ui/ModalRunner.h"

#include <QApplication>
#include <QLabel>
#include <QStandardItem>
#include <QTest>

namespace result {
namespace {

// Bolts of the demonstration catalog (profile 40/22).
constexpr int kM12Grade88 = 124, kM12A4_50 = 125, kM12OnRequest = 127, kM16Grade46 = 128, kM16Grade88 = 129;
constexpr int kM12Stainless = 126;

// Hands out the catalog's own entry, not a copy, so a setter called on it changes what the form
// sees from then on.
TDBScrew* screw(TCatalogListsAdapter& aCatalog, int aID) {
    return aCatalog.Screws()->GetScrewByID(aID);
}

// Reads the Window role of the label's own palette, so it also works while the window is not
// shown.
QColor background(const QLabel* aLabel) {
    return aLabel->palette().color(QPalette::Window);
}
const QColor kNotOK(255, 170, 170), kOK(170, 255, 170);

// Opens the window on a position whose channel is kProfile40 and reads the outcome from three
// places: the combos, the position and the recorded calculation starts. A calculation does not end
// by itself here; a test ends it with answer().
class BoltStepTest : public OverviewTest {
protected:
    // A position on the 40/22 channel with a result for it (and one for a second candidate).
    void openOn40(TProductMode aMode = pmEN1992_4_2018,
                  const std::function<void(TZRBPosition&)>& aSetup = {}) {
        // aSetup runs after the channel type is set, so a test can rely on it or replace it.
        open(aMode, [&](TZRBPosition& p) {
            p.Channel().FTyp = kProfile40;
            if (aSetup) aSetup(p);
        });
        // The order matters: the galvanised candidate gets index 0 and the 40/22 channel index 1,
        // which is the index expected in starts.
        addResult(kGalvanised, 30);
        addResult(kProfile40, 50);
    }
    // Result type and calculation lock are set before the test calls UpdateTree, because that call
    // would otherwise start a calculation.
    void openWithOn40Global() {
        openOn40();
        form->SetErgebnisTyp(etGlobalError);
        form->SetCanCalc(false);
    }
    QStringList items(const kit::ListCombo* aCombo) const {
        QStringList texts;
        for (int i = 0; i < aCombo->count(); ++i)
            texts << aCombo->itemText(i);
        return texts;
    }
    // Asks the form directly, with settings made on the spot, so the stock rule depends on
    // aNonLagerware and not on what the form was opened with. The channel is fixed to kProfile40.
    bool selectable(int aID, bool aNonLagerware = false) const {
        TZeltorRegistry settings;
        settings.NonLagerware = aNonLagerware;
        return form->IsScrewSelectable(screw(catalog(), aID), catalog().Rails()->GetRailByGUID(kProfile40),
                                       settings);
    }
    // Picks an entry by its text and runs the form's handlers, as a user's choice would. A missing
    // text fails the test, but the ASSERT leaves only this helper: the calling test goes on with
    // the old selection.
    void choose(kit::ListCombo* aCombo, const QString& aText) {
        const int index = aCombo->findText(aText);
        ASSERT_GE(index, 0) << aText.toStdString();
        aCombo->setItemIndexNotifying(index);
    }
    // Builds the text the same way as the entries of the grade combo: execution, a blank, grade.
    // Two bolts can share one text, and then they share one entry.
    QString gradeTextOf(int aID) const {
        const TDBScrew* s = screw(catalog(), aID);
        return s->GetAusfuehrungAsString() + QLatin1Char(' ') + s->GetGueteAsString();
    }
    // Reads the position rather than the combos, so a choice that was displayed but not stored is
    // noticed.
    QString chosenBolt() const { return position->Channel().FScrew; }
};

// Started with the whole result list, the window is in the channel step. The first OK moves on and
// starts one calculation, its answer frees the button again, and the second OK ends ShowModal.
TEST_F(BoltStepTest, OkSwitchesToTheBoltStepAndCalculatesThenASecondOkCloses) {
    openOn40();
    form->UpdateTree(&position->Result().ResultList(), kProfile40);
    int calcReady = 0;
    form->OnCalcReady = [&] { ++calcReady; };
    int result = -1;
    {
        // The callback runs while ShowModal blocks, so it has to be registered before that call.
        ui::ScopedModalRunner runner([&](QWidget&) {
            form->btnOK->click();
            EXPECT_EQ(form->ErgebnisTyp(), etSchieneSchraube);
            EXPECT_TRUE(form->lgSchraubenauswahl->isVisible());
            EXPECT_EQ(starts, std::vector<int>{1}); // the channel's result only
            EXPECT_FALSE(chosenBolt().isEmpty());
            EXPECT_EQ(channelResult()->FScrewGUID, chosenBolt());
            EXPECT_TRUE(position->Result().ResultList()[0]->FScrewGUID.isEmpty());
            EXPECT_FALSE(form->btnOK->isEnabled()); // while it runs
            // The new value must be in the result before answer(0), which makes the form read it.
            // 40 differs from the 50 given in openOn40, so the "40.00 %" below cannot be the old
            // display.
            setUtilisation(*channelResult(), 40);   // the calculation's answer
            answer(0);
            EXPECT_TRUE(form->btnOK->isEnabled());
            EXPECT_EQ(calcReady, 1);
            ASSERT_EQ(form->tlResults->rootCount(), 1);
            EXPECT_EQ(form->tlResults->cellText(form->tlResults->root(0), TfrmResultOverview::tlcAuslastung),
                      QStringLiteral("40.00 %"));
            EXPECT_EQ(background(form->lblErgebnisSchieneAnzeige), kOK);
            EXPECT_TRUE(form->isVisible());
            form->btnOK->click();
        });
        result = form->ShowModal();
    }
    EXPECT_EQ(result, ui::mrOk);
    // Still one start: the second OK closed the window without calculating again.
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(BoltStepTest, SelectabilityFollowsStockFireAndTheBracketEdge) {
    openOn40();
    EXPECT_TRUE(selectable(kM12Grade88));
    EXPECT_FALSE(selectable(kM12OnRequest));
    EXPECT_TRUE(selectable(kM12OnRequest, true));
    EXPECT_FALSE(selectable(110)); // a bolt of another profile: no connection

    // First bracket bolt 20 mm from the plate edge: M16 (19.2 mm) fits, M20 (24 mm) does not.
    openOn40(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Geometry().FChannelPosition = cpGeneralBracket;
        TParameterBracket& b = p.Bracket();
        // With a width of 300 mm the second bolt at 200 mm has 100 mm to the far edge, so only the
        // first one at 20 mm decides. The needed distances are 1.2 times the diameter: 1.2 x 16 =
        // 19.2 and 1.2 x 20 = 24.
        b.Fb = XLengthRecord(300, OwnCustomUnits::lu_mm);
        b.ScrewPositions().Clear();
        b.ScrewPositions().NewItem()->Fx = XLengthRecord(20, OwnCustomUnits::lu_mm);
        b.ScrewPositions().NewItem()->Fx = XLengthRecord(200, OwnCustomUnits::lu_mm);
    });
    EXPECT_TRUE(selectable(kM16Grade88));
    // Only the diameter of the same bolt changes, so stock, profile and grade cannot be the reason
    // for the different answer.
    catalog().Screws()->GetScrewByID(kM16Grade88)->SetDurchmesser(QStringLiteral("M20"));
    EXPECT_FALSE(selectable(kM16Grade88));
}

// Without bolt positions there is no edge distance to compare; the empty list must not be taken
// for a distance of zero, which would reject every bolt.
TEST_F(BoltStepTest, ABracketWithoutBoltPositionsOffersItsBolts) {
    openOn40(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Geometry().FChannelPosition = cpGeneralBracket;
        p.Bracket().ScrewPositions().Clear();
    });
    EXPECT_TRUE(selectable(kM12Grade88));
    form->UpdateTree(channelResult());
    EXPECT_FALSE(items(form->cbxErgebnisDurchmesser).isEmpty());
}

TEST_F(BoltStepTest, TheCombosOfferTheSuitableBoltsAndPreselectThePositionsBolt) {
    openOn40(pmEN1992_4_2018,
             [this](TZRBPosition& p) { p.Channel().FScrew = screw(catalog(), kM16Grade46)->GUID(); });
    // Given a single result instead of the list, UpdateTree goes straight to the bolt step, fills
    // the combos and starts a calculation.
    form->UpdateTree(channelResult());
    EXPECT_EQ(items(form->cbxErgebnisDurchmesser),
              (QStringList{QStringLiteral("M10"), QStringLiteral("M12"), QStringLiteral("M16")}));
    EXPECT_EQ(form->cbxErgebnisDurchmesser->currentText(), QStringLiteral("M16"));
    // The entry carries the diameter as a number beside its text: "M16" holds 16.
    EXPECT_EQ(form->cbxErgebnisDurchmesser->currentData().toInt(), 16);
    EXPECT_EQ(form->cbxErgebnisGuete->currentText(), screw(catalog(), kM16Grade46)->GetAusfuehrungAsString() +
                                                         QLatin1Char(' ') +
                                                         screw(catalog(), kM16Grade46)->GetGueteAsString());
    EXPECT_EQ(chosenBolt(), screw(catalog(), kM16Grade46)->GUID());
    EXPECT_EQ(form->lblErgebnisSchraubeAnzeige->text(), screw(catalog(), kM16Grade46)->GetBezeichnungLong());
    EXPECT_EQ(form->liSchraubenauswahl42->caption(), GetResText(1063));
}

TEST_F(BoltStepTest, WithFireTheLargestDiameterIsPreselected) {
    openOn40(pmEN1992_4_2018, [this](TZRBPosition& p) {
        p.Channel().FScrew = screw(catalog(), kM12Grade88)->GUID();
        // Fire outweighs the bolt of the position: M12 is stored there, yet the last entry is
        // expected. The diameters are listed in ascending order, so the last is the largest.
        p.Loads().FFeuerwiderstandsdauer = fwdR30;
    });
    form->UpdateTree(channelResult());
    // With a single entry the first would also be the last and the check below would prove
    // nothing.
    ASSERT_GT(form->cbxErgebnisDurchmesser->count(), 1);
    EXPECT_EQ(form->cbxErgebnisDurchmesser->currentIndex(), form->cbxErgebnisDurchmesser->count() - 1);
}

TEST_F(BoltStepTest, OneLengthPerBoltAndADiameterChangeKeepsAnOfferedLength) {
    // M12 galvanised 8.8 in 40 and 60 mm (twice 40: the first in catalog order counts), M16 in 40 and 60 mm.
    TDBScrew* twin = screw(catalog(), kM12A4_50);
    // Same execution and grade as kM12Grade88 put both M12 bolts under one entry of the grade
    // combo, so only their length can tell them apart.
    twin->SetAusfuehrung(saGv);
    twin->SetGuete(sg8_8);
    TDBScrew* longM16 = screw(catalog(), kM16Grade46);
    longM16->SetGuete(sg8_8);
    openOn40();
    // Both M12 bolts are now 40 mm long: one length entry, which holds the first bolt, while the
    // position receives the second.
    twin->EN1992_4()->SetLaenge(40);
    form->UpdateTree(channelResult());
    choose(form->cbxErgebnisDurchmesser, QStringLiteral("M12"));
    choose(form->cbxErgebnisGuete, gradeTextOf(kM12Grade88));
    EXPECT_EQ(form->cbxErgebnisLaenge->count(), 1);
    // The entry's data is the address of the catalog bolt, stored as an integer.
    EXPECT_EQ(form->cbxErgebnisLaenge->currentData().value<quintptr>(),
              quintptr(screw(catalog(), kM12Grade88)));
    EXPECT_EQ(chosenBolt(), twin->GUID()); // the position takes the last match

    // Now the lengths differ: M12 has 40 (kM12Grade88) and 60 (twin), M16 has 40 (longM16) and 60
    // (kM16Grade88).
    twin->EN1992_4()->SetLaenge(60);
    longM16->EN1992_4()->SetLaenge(40);
    // The grade is the one already selected; choosing it again still notifies, and that makes the
    // form read the changed lengths.
    choose(form->cbxErgebnisGuete, gradeTextOf(kM12Grade88)); // refills the lengths
    ASSERT_EQ(form->cbxErgebnisLaenge->count(), 2);
    form->cbxErgebnisLaenge->setItemIndexNotifying(1); // 60 mm
    EXPECT_EQ(chosenBolt(), twin->GUID());
    choose(form->cbxErgebnisDurchmesser, QStringLiteral("M16"));
    EXPECT_EQ(chosenBolt(), screw(catalog(), kM16Grade88)->GUID()); // 60 mm kept, not the shortest 40
    choose(form->cbxErgebnisDurchmesser, QStringLiteral("M10"));
    EXPECT_EQ(form->cbxErgebnisLaenge->currentIndex(), 0); // 60 mm not offered: the shortest
}

TEST_F(BoltStepTest, AStainlessBoltOnAGalvanisedChannelShowsTheWarning) {
    openOn40(pmEN1992_4_2018,
             [this](TZRBPosition& p) { p.Channel().FScrew = screw(catalog(), kM12Stainless)->GUID(); });
    // The hint depends on the pair of bolt and channel, and can be refreshed without filling the
    // tree first.
    form->UpdateEdelstahlHinweis();
    // The window is not shown in this test, so isVisible() would be false in any case;
    // isVisibleTo() tells whether the label itself is hidden.
    EXPECT_TRUE(form->lblHinweis->isVisibleTo(form.get()));
    EXPECT_EQ(form->lblHinweis->text(), GetResText(1634));
    EXPECT_EQ(form->lblHinweis->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(form->lblHinweis->font().bold());

    // The bolt stays stainless and only the channel's material changes, which is enough to remove
    // the hint and its text.
    catalog().Rails()->GetRailByGUID(kProfile40)->SetMaterial(rmA4);
    form->UpdateEdelstahlHinweis();
    EXPECT_FALSE(form->lblHinweis->isVisibleTo(form.get()));
    EXPECT_TRUE(form->lblHinweis->text().isEmpty());
}

TEST_F(BoltStepTest, TheGlobalErrorStepShowsTheResultWithoutCalculatingAndOkCloses) {
    openWithOn40Global();
    form->UpdateTree(channelResult());
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(form->lgSchraubenauswahl->isVisibleTo(form.get()));
    ASSERT_EQ(form->tlResults->rootCount(), 1);
    EXPECT_TRUE(form->tlResults->isNodeExpanded(form->tlResults->root(0)));
    // Called directly, since no modal loop runs here; the outcome is read from ModalResult()
    // instead of from ShowModal.
    form->btnOKClick();
    EXPECT_EQ(form->ModalResult(), ui::mrOk);
}

TEST_F(BoltStepTest, TheBoltHintNamesRebarChannelsAndFireInRed) {
    // Both reasons hold at once, fire from the position and anchors from the channel, so the label
    // shows two texts on separate lines.
    openOn40(pmEN1992_4_2018, [](TZRBPosition& p) { p.Loads().FFeuerwiderstandsdauer = fwdR60; });
    TDBRail* rail = catalog().Rails()->GetRailByGUID(kProfile40);
    const TAnkertyp anchors = rail->GetAnkertyp();
    rail->SetAnkertyp(atRT);
    form->UpdateSchraubenHinweis();
    EXPECT_TRUE(form->liSchraubenauswahlHinweis->isVisibleTo(form.get()));
    EXPECT_EQ(form->lblSchraubenauswahlHinweis->text(),
              GetResText(20000336) + QStringLiteral("\r\n") + GetResText(20000836));
    EXPECT_EQ(form->lblSchraubenauswahlHinweis->palette().color(QPalette::WindowText), QColor(Qt::red));

    // openOn40 sets up the position anew but keeps the catalog, so the anchors are put back by
    // hand. The fire rating goes with the old position.
    rail->SetAnkertyp(anchors);
    openOn40();
    form->UpdateSchraubenHinweis();
    EXPECT_FALSE(form->liSchraubenauswahlHinweis->isVisibleTo(form.get()));
}

TEST_F(BoltStepTest, AFailedCalculationIsShownAsFailed) {
    // Pairs a calculation's return code with its detail text. In both cases the text number is
    // 1191 plus the code: 3 gives 1194, 5 gives 1196.
    struct Case {
        int32_t code;
        int detailText;
    };
    for (const Case c : {Case{3, 1194}, Case{5, 1196}}) {
        openOn40();
        form->UpdateTree(channelResult());
        ASSERT_EQ(starts.size(), 1u);
        answer(c.code);
        ASSERT_FALSE(dialogs->asked().empty());
        EXPECT_EQ(dialogs->asked().back().kind, platform::MessageKind::Error);
        EXPECT_EQ(dialogs->asked().back().text,
                  GetResText(1191) + QStringLiteral(": ") + GetResText(c.detailText));
        QStandardItem* node = form->tlResults->root(0);
        form->tlResults->selectionModel()->clear(); // the selection paints over the status
        // A dash replaces the percentage although the result still carries a utilisation from
        // openOn40.
        EXPECT_EQ(form->tlResults->cellText(node, TfrmResultOverview::tlcAuslastung), QStringLiteral("-"));
        EXPECT_EQ(form->ContentStyle(node, TfrmResultOverview::tlcHinweise), QStringLiteral("sError"));
        EXPECT_EQ(background(form->lblErgebnisSchieneAnzeige), kNotOK);
        EXPECT_EQ(background(form->lblErgebnisSchraubeAnzeige), kNotOK);
        // The list is shared by both turns; left filled, it would make the check for exactly one
        // start fail in the second.
        starts.clear();
    }
}

TEST_F(BoltStepTest, AnExceptionInTheChoiceIsShownAndTheWindowStays) {
    openOn40();
    form->UpdateTree(channelResult());
    // Ends the calculation started by UpdateTree, so that the choice below can start the next one.
    answer(0);
    // Installed only now, because UpdateTree already uses the starter. The exception passes
    // through the combo's change handler and has to end there as a message.
    form->SetCalcStarter(
        [](TZRBPosition&, int, platform::WindowHandle) -> bool { throw Exception(QStringLiteral("boom")); });
    form->cbxErgebnisLaenge->setItemIndexNotifying(0);
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_EQ(dialogs->asked().back().text, QStringLiteral("boom"));
}

TEST_F(BoltStepTest, EscCloses_EnterAndEscInACombMoveOnAndAWindowCloseIsRefused) {
    openOn40();
    form->UpdateTree(&position->Result().ResultList(), kProfile40);
    {
        ui::ScopedModalRunner runner([&](QWidget&) {
            // Key and focus checks need an active window; without it focusWidget() would not
            // report the combo.
            QApplication::setActiveWindow(form.get());
            form->close(); // the window manager's close
            EXPECT_TRUE(form->isVisible());
            QTest::keyClick(form.get(), Qt::Key_Escape);
        });
        EXPECT_EQ(form->ShowModal(), ui::mrOk);
    }
    EXPECT_TRUE(starts.empty()); // Esc never calculates

    openOn40();
    form->UpdateTree(channelResult()); // a calculation runs
    {
        ui::ScopedModalRunner runner([&](QWidget&) {
            QApplication::setActiveWindow(form.get());
            // While the calculation runs, Esc has no effect; the window can be left only after
            // answer().
            QTest::keyClick(form.get(), Qt::Key_Escape);
            EXPECT_TRUE(form->isVisible());
            answer(0);
            // Inside a combo both keys just move the focus on. They neither close the window nor
            // start a calculation, which the count after the loop confirms.
            for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
                form->cbxErgebnisDurchmesser->setFocus();
                QTest::keyClick(form->cbxErgebnisDurchmesser, Qt::Key(key));
                EXPECT_TRUE(form->isVisible()) << key;
                EXPECT_NE(QApplication::focusWidget(), form->cbxErgebnisDurchmesser) << key;
            }
            EXPECT_EQ(starts.size(), 1u);
            // The focus must be outside the combos for Return to act as OK.
            form->tlResults->setFocus();
            QTest::keyClick(form->tlResults, Qt::Key_Return); // OK from the bolt step closes
        });
        EXPECT_EQ(form->ShowModal(), ui::mrOk);
    }
}

} // namespace
} // namespace result
