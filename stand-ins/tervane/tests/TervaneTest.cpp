// The stand-in calculation library: the codes of its contract, the candidates it fills, and a default
// EN 1992-4:2018 position calculated through the calculation thread and the built Tervane.so.
#include "TervaneFixture.h"

#include "calculation/CalcThread.h"
#include "catalog/CatalogFiles.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/DynamicLibrary.h"
#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"
#include "platform/SysStringQt.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

// Stands for a channel or a bolt in the lookups below that must fail, and for the marked candidate
// that must not be looked up.
const QString kUnknownGUID = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// R_d = R_k / γ and utilisation = 100 · E / R_d for a performed check.
void expectIdentities(const TNachweis& check, double effect, double rk, double rd, double gamma,
                      const char* what) {
    SCOPED_TRACE(what);
    // An ASSERT here leaves only this helper, so the caller goes on with its next check. A check
    // that was not performed stops before its numbers are compared.
    ASSERT_TRUE(check.FNWGefuehrt);
    EXPECT_GT(gamma, 0);
    // The tolerance is relative for values above 1 and 1e-9 absolute below, so large resistances
    // do not fail on rounding.
    EXPECT_NEAR(rd, rk / gamma, 1e-9 * std::max(1.0, rk));
    // Guards the division in the next step.
    ASSERT_GT(rd, 0);
    // The utilisation is in percent and ignores the sign of the effect: an effect of -3 against a
    // resistance of 12 must give 25.
    EXPECT_NEAR(check.FEta, 100 * std::fabs(effect) / rd, 1e-9 * std::max(1.0, check.FEta));
}

TEST_F(TervaneTest, DefaultPositionThroughTheCalculationThreadAndTheBuiltLibrary) {
    // Without the catalog files LoadCatalog reads nothing and the list stays empty, so the test
    // stops at the next line instead of passing with no candidates.
    const QStringList rails = calculableRails();
    ASSERT_FALSE(rails.isEmpty());
    for (const QString& guid : rails)
        addCandidate(guid);
    // A channel that is calculable, so only the error value set next can keep it from being
    // calculated. It is added last, which puts it at index rails.size() after the calculation.
    TParameterResult& marked = addCandidate(rails.first());
    marked.FErrorValue = 8;

    const std::optional<intptr_t> code = calculateThroughThread();
    // No value means that the thread did not start or that no message came within 60 seconds; a
    // failed calculation would arrive as a code instead.
    ASSERT_TRUE(code);
    ASSERT_EQ(*code, CalcCodeDone);

    const auto& results = FPosition.Result().ResultList();
    // The marked candidate must stay in the list too, hence one more than the calculable channels.
    ASSERT_EQ(results.Count(), rails.size() + 1);
    for (int i = 0; i < rails.size(); ++i) {
        SCOPED_TRACE(rails[i].toStdString());
        const TParameterResult& r = *results[i];
        EXPECT_FALSE(r.FScrewGUID.isEmpty());
        EXPECT_GE(r.FAnkeranzahl, 2);
        const double maximum = r.GetMaxAuslastung(true, pmEN1992_4_2018);
        EXPECT_TRUE(std::isfinite(maximum));
        EXPECT_GT(maximum, 0);
        ASSERT_EQ(r.LaststellungsList().Count(), 1);
        const TCustomLaststellung& ls = *r.LaststellungsList()[0];
        ASSERT_GE(ls.Bemessungslasten().Count(), 1);
        ASSERT_EQ(ls.Ankerlasten().Count(), r.FAnkeranzahl);
        // A cast to a reference throws if the load is of another design code's type, so a wrong
        // type fails the test rather than being skipped.
        const auto& design = dynamic_cast<const TCustomDesignLoadEN1992_4&>(*ls.Bemessungslasten()[0]);
        const auto& lips = *design.FZugProfilschenkel;
        expectIdentities(lips, lips.FNEd_cb, lips.FNrks_l, lips.FNRds_l, lips.FGammaMsl, "lips");
        const auto& bolt = *design.FZugSchraube;
        expectIdentities(bolt, bolt.FNEd_cb, bolt.FNrks, bolt.FNRds, bolt.FGammaMs, "bolt");
        EXPECT_FALSE(design.FZugBiegungSchiene->FNWGefuehrt);
        double anchorSum = 0;
        for (int a = 0; a < ls.Ankerlasten().Count(); ++a) {
            const auto& anchor = dynamic_cast<const TCustomAnchorLoadEN1992_4&>(*ls.Ankerlasten()[a]);
            const auto& steel = *anchor.FZugAnker;
            expectIdentities(steel, steel.FNEda, steel.FNrks_a, steel.FNRds_a, steel.FGammaMs, "anchor");
            const auto& conn = *anchor.FZugAnkerSchiene;
            expectIdentities(conn, conn.FNEda, conn.FNRks_c, conn.FNRds_c, conn.FGammaMsc, "connection");
            const auto& pull = *anchor.FZugHerausziehen;
            expectIdentities(pull, pull.FNEda, pull.FNrkp, pull.FNrdp, pull.FGammaMp, "pull-out");
            const auto& cone = *anchor.FZugBetonausbruch;
            expectIdentities(cone, cone.FNEda, cone.FNrkc, cone.FNRdc, cone.FGammamc, "cone");
            const auto& edge = *anchor.FQuerBetonkantenbruch1_1;
            expectIdentities(edge, edge.FVEda, edge.FVrkc, edge.FVRdc, edge.FGammaMc, "edge");
            const auto& pry = *anchor.FQuerYPryout;
            expectIdentities(pry, pry.FVeday, pry.FVrkcp, pry.FVRdcp, pry.FGammaMc, "pry-out");
            EXPECT_FALSE(anchor.FZugSpalten->FNWGefuehrt);
            anchorSum += steel.FNEda;
        }
        // 6 kN is the default tension that InitPosition gives the single load in SetUp.
        EXPECT_NEAR(anchorSum, 6.0, 1e-9); // the triangular distribution hands on the whole load
    }
    const TParameterResult& back = *results[rails.size()];
    EXPECT_EQ(back.FErrorValue, 8);
    EXPECT_TRUE(back.FScrewGUID.isEmpty());
    EXPECT_EQ(back.LaststellungsList().Count(), 0);
}

TEST_F(TervaneTest, ForIndexNOnlyCandidateNIsCalculated) {
    const QStringList rails = calculableRails();
    ASSERT_FALSE(rails.isEmpty());
    // Three equal candidates, so a difference between their results can only come from the index.
    for (int i = 0; i < 3; ++i)
        addCandidate(rails.first());
    // Index 1 picks the middle one, which shows that neither the candidate before it nor the one
    // after it is touched; the default of -1 calculates them all.
    ASSERT_EQ(calculateDirectly(1), tervane::CodeDone);
    const auto& results = FPosition.Result().ResultList();
    EXPECT_EQ(results[0]->LaststellungsList().Count(), 0);
    EXPECT_EQ(results[1]->LaststellungsList().Count(), 1);
    EXPECT_EQ(results[2]->LaststellungsList().Count(), 0);
}

TEST_F(TervaneTest, CatalogEntriesNotFound) {
    const QStringList rails = calculableRails();
    ASSERT_FALSE(rails.isEmpty());
    struct Case {
        const char* what;
        std::function<void(TZRBPosition&)> change;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"channel", [&](TZRBPosition& p) { p.Result().ResultList()[0]->FRailGUID = kUnknownGUID; },
         tervane::CodeRailNotFound},
        {"bolt", [&](TZRBPosition& p) { p.Channel().FScrew = kUnknownGUID; }, tervane::CodeScrewNotFound},
        {"length",
         [&](TZRBPosition& p) { p.Channel().FLaenge = XLengthRecord(333.5, OwnCustomUnits::lu_mm); },
         tervane::CodeRailLengthNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TZRBPosition position;
        // Each case changes its own copy, so the changes do not add up and FPosition still has no
        // candidate after the loop.
        position.Assign(FPosition);
        position.Result().ResultList().NewResult()->FRailGUID = rails.first();
        c.change(position);
        QString answer;
        EXPECT_EQ(tervane::calculate(position.ToJSON(), -1, answer), c.code);
    }
    // A candidate marked non-calculable is not looked up at all.
    addCandidate(kUnknownGUID).FErrorValue = 8;
    // FPosition holds only the marked candidate here, with the same GUID that gave
    // CodeRailNotFound in the first case.
    EXPECT_EQ(calculateDirectly(), tervane::CodeDone);
}

TEST_F(TervaneTest, MissingCatalogFilesGiveOneTwoThree) {
    // Source folder and candidate are both taken before the machine root is changed; afterwards
    // the data folder would be looked for below the temporary root.
    const QDir source(platform::KnownFolders::dataFolder());
    addCandidate(calculableRails().value(0));
    struct Case {
        const char* missing;
        int32_t code;
    };
    for (const Case& c : {Case{CatalogFiles::RailsFile, 1}, Case{CatalogFiles::ScrewsFile, 2},
                          Case{CatalogFiles::RailsLengthFile, 3}}) {
        SCOPED_TRACE(c.missing);
        // A new directory for each pass, removed at its end, so no file of an earlier pass can
        // stand in for the missing one.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString data = root.filePath(QStringLiteral("common-files/Brakvik/Data"));
        ASSERT_TRUE(QDir().mkpath(data));
        // The screw connection file is copied in every pass, so exactly one of the four files is
        // absent.
        for (const char* file : {CatalogFiles::RailsFile, CatalogFiles::ScrewsFile,
                                 CatalogFiles::RailsLengthFile, CatalogFiles::ScrewConnectFile})
            if (QLatin1String(file) != QLatin1String(c.missing)) {
                ASSERT_TRUE(
                    QFile::copy(source.filePath(QLatin1String(file)), data + u'/' + QLatin1String(file)));
            }
        qputenv("FASTRION_MACHINE_ROOT", root.path().toUtf8());
        QString answer;
        EXPECT_EQ(tervane::calculate(FPosition.ToJSON(), -1, answer), c.code);
        EXPECT_FALSE(
            QFileInfo::exists(data + u'/' + QLatin1String(c.missing))); // never written by the library
        // The ASSERTs of the loop all come before the root is changed, so an early return cannot
        // skip this; TearDown restores it as well.
        qputenv("FASTRION_MACHINE_ROOT", FMachineRoot);
    }
}

TEST_F(TervaneTest, TheExportRefusesBadDocumentsWithoutCrashing) {
    auto library =
        platform::DynamicLibrary::load(platform::KnownFolders::dllFolder() + QStringLiteral("/Tervane.so"));
    ASSERT_TRUE(library);
    auto calc = library->function<TCalcExport>("calc");
    ASSERT_TRUE(calc);
    // The mangled name of tervane::calculate, which the other tests call directly. It encodes the
    // parameter types, so it must follow a change of the signature or the check would look for a
    // name that no longer exists.
    EXPECT_EQ(library->symbol("_ZN7tervane9calculateERK7QStringiRS0_"), nullptr); // only "calc" is exported
    // Empty text, text that is not JSON, and valid JSON whose top level is an array instead of an
    // object.
    for (const QString& text : {QString(), QStringLiteral("not json"), QStringLiteral("[1, 2]")}) {
        SCOPED_TRACE(text.toStdString());
        SysChar* input = toSysString(text);
        // Starts as null so that the release below never gets an uninitialised pointer if the call
        // sets no answer.
        SysChar* output = nullptr;
        EXPECT_NE(calc(input, &output, -1, 1), 0);
        // The caller releases both strings, the answer even after a refused call.
        SysFreeString(output);
        SysFreeString(input);
    }
}

} // namespace
