// The fatigue parts of the North-American modules, and full and short reports of the three codes rendered
// to PDF.
#include "NorthAmericanReportFixture.h"
#include "PdfText.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "report/render/PdfOutput.h"

#include <QRegularExpression>

namespace {

// Checks the fatigue tables and section headlines of the North-American report modules, then
// renders whole reports to PDF and searches the extracted text. The cases of the first fixture
// call single Fill methods on a module made by report<>() and read captions, visibility and
// section numbers back by name. The PDF fixture further down prepares the shared position,
// channel, bolt and candidate for one code and lets a new module build the complete report. Fills
// read that shared state when they run, so a change made between two fills shows up in the second
// one.
class NorthAmericanFatigueTest : public NorthAmericanReportTest {
protected:
    // One anchor and one design load in the load position of the module's result.
    void governingLoads() {
        // The cast is unchecked, so the mode passed here must be one for which the list creates a
        // TAnchorLoadUS.
        auto* a = static_cast<TAnchorLoadUS*>(usLS.Ankerlasten().NewAnchorload(pmUSA_imperial, atR, false));
        a->FZugAnker->FNWGefuehrt = true;
        a->FZugAnker->FEta = 40;
        usLS.Bemessungslasten().NewDesignload(pmUSA_imperial, false);
    }
};

TEST_F(NorthAmericanFatigueTest, CaptionsInTheUnitsOfTheCode) {
    auto usi = report<USiReport>(pmUSA_imperial);
    usi->FillDynamischeBeanspruchungAnker();
    usi->FillDynamischeBeanspruchungLasten();
    EXPECT_EQ(usi->rich("DynamischeBeanspruchungAnker_H2"), QStringLiteral("x [in]"));
    EXPECT_EQ(usi->rich("DynamischeBeanspruchungAnker_H3"), QStringLiteral("ΔNaua [lbs]"));
    EXPECT_EQ(usi->rich("DynamischeBeanspruchungAnker_H4"), QStringLiteral("NE,min [lbs]"));
    EXPECT_EQ(usi->rich("DynamischeBeanspruchungLasten_H2"), QStringLiteral("x [in]"));
    EXPECT_EQ(usi->rich("DynamischeBeanspruchungLasten_H3"), QStringLiteral("ΔNua [lbs]"));
    EXPECT_EQ(usi->rich("DynamischeBeanspruchungLasten_H4"), QStringLiteral("Nua,min [lbs]"));
    // Counterpart of the hidden column at the end of this test: it shows that the column does
    // appear while the simplified check is off.
    EXPECT_TRUE(usi->visible("DynamischeBeanspruchungLasten_H4"));
    auto usm = report<USmReport>(pmUSA_metric);
    usm->FillDynamischeBeanspruchungAnker();
    usm->FillDynamischeBeanspruchungLasten();
    EXPECT_EQ(usm->rich("DynamischeBeanspruchungAnker_H2"), QStringLiteral("x [mm]"));
    EXPECT_EQ(usm->rich("DynamischeBeanspruchungAnker_H4"), QStringLiteral("NE,min [kN]"));
    EXPECT_EQ(usm->rich("DynamischeBeanspruchungLasten_H3"), QStringLiteral("ΔNua [kN]"));
    auto ca = report<CAReport>(pmCanada);
    ca->FillDynamischeBeanspruchungLasten();
    EXPECT_EQ(ca->rich("DynamischeBeanspruchungLasten_H2"), QStringLiteral("x [mm]"));
    // The simplified check shows no minimum-load column.
    position->Loads().FIsVereinfachterNachweis = true;
    // The same module is filled again, so the fill has to set the column's visibility from the
    // position each time and not keep that of the previous run.
    ca->FillDynamischeBeanspruchungLasten();
    EXPECT_FALSE(ca->visible("DynamischeBeanspruchungLasten_H4"));
}

TEST_F(NorthAmericanFatigueTest, CheckSectionsAreTheirHeadlineOnly) {
    auto m = report<USiReport>(pmUSA_imperial);
    // Without governing records: no headline and no number used.
    m->FillDynamischeBeanspruchung();
    m->FillDynamischeBeanspruchungKurz();
    EXPECT_TRUE(m->rich("DynamischeBeanspruchung_H1").isEmpty());
    EXPECT_TRUE(m->caption("DynamischeBeanspruchungKurz_H1").isEmpty());
    // nextSection() hands out a number itself. Getting 1 proves that the two empty fills took
    // none, and as 1 is now spent, the next headlines are 2 and 3.
    EXPECT_EQ(m->nextSection(), 1);
    // The records are added after the module was created, so the fills below must look up the
    // governing ones when they run.
    governingLoads();
    m->FillDynamischeBeanspruchung();
    EXPECT_EQ(m->rich("DynamischeBeanspruchung_H1"), QStringLiteral("2. «1386»"));
    m->FillDynamischeBeanspruchungKurz();
    EXPECT_EQ(m->caption("DynamischeBeanspruchungKurz_H1"), QStringLiteral("3. «1386»"));
    // Each list holds a single record, so the governing index can only be 0.
    EXPECT_EQ(m->result().MassgebendeAL, 0);
    EXPECT_EQ(m->result().MassgebendeDL, 0);
    EXPECT_EQ(m->recordCount("plDynamischeBeanspruchung"), 0);
}

// ---- end to end

class NorthAmericanPdfTest : public NorthAmericanTest {
protected:
    // The fixture's position as a position of the code, its result one North-American load position with
    // an anchor and a design load under tension and shear.
    void usPosition(TProductMode aMode) {
        // The concrete grade has to suit the unit system: a psi grade for imperial, bgC20_25 for
        // both metric and Canada.
        code(aMode, aMode == pmUSA_imperial ? bgPsi4000 : bgC20_25);
        rail->SetProductMode(aMode);
        screw->SetProductMode(aMode);
        // The test of the three codes calls this once per code on one fixture; without clearing,
        // load positions of the earlier codes would stay in the list.
        candidate->FLaststellungList->Clear();
        auto* ls = dynamic_cast<TLaststellungUS*>(
            candidate->FLaststellungList->NewLaststellung(aMode, bvCEN, false, 100));
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(ls);
        auto* a = static_cast<TAnchorLoadUS*>(ls->Ankerlasten().NewAnchorload(aMode, atR, false));
        a->FZugAnker->FNWGefuehrt = true;
        a->FZugAnker->FEta = 40;
        // These two values agree with the utilisation set above: 1000 / 2500 = 40 %. It is the
        // highest of the four set here (40, 30, 20, 10) and the one the short report is expected
        // to print as "40.00 %".
        a->FZugAnker->FNuaa = 1000;
        a->FZugAnker->FNsa_phi = 2500;
        a->FQuerXAnker->FNWGefuehrt = true;
        a->FQuerXAnker->FEta = 30;
        auto* d = static_cast<TDesignLoadUS*>(ls->Bemessungslasten().NewDesignload(aMode, false));
        d->FZugSchraube->FNWGefuehrt = true;
        d->FZugSchraube->FEta = 20;
        d->FQuerXAufbiegungSchiene->FNWGefuehrt = true;
        d->FQuerXAufbiegungSchiene->FEta = 10;
    }

public:
    // Public because the lambdas of the case table call it through a NorthAmericanPdfTest
    // reference, which protected access from the derived test class does not cover.
    template <class Module> QString pdf(TReportType aType) {
        Module m;
        m.UpdateReport(nullptr);
        m.SetReportType(aType);
        return pdfToText(report::render::renderPdf(m.ppReportMain()));
    }
};

TEST_F(NorthAmericanPdfTest, FullAndShortReportsOfTheThreeCodes) {
    struct Case {
        const char* name;
        TProductMode mode;
        // The module type is a template argument of pdf(), so each case wraps its own
        // instantiation to let one loop run all the codes.
        std::function<QString(NorthAmericanPdfTest&, TReportType)> render;
        const char* tension;
        const char* shear;
        const char* combined;
    };
    const Case cases[] = {
        {"USi", pmUSA_imperial,
         [](auto& t, TReportType r) { return t.template pdf<TDataModulReport_USi>(r); },
         "«1677» («20000471»)", "«1678» («20000472»)", "«1680» («20000473»)"},
        {"USm", pmUSA_metric, [](auto& t, TReportType r) { return t.template pdf<TDataModulReport_USm>(r); },
         "«1677» («20000471»)", "«1678» («20000472»)", "«1680» («20000473»)"},
        {"CA", pmCanada, [](auto& t, TReportType r) { return t.template pdf<TDataModulReport_CA>(r); },
         "«1677» («20000266»)", "«1678» («20000267»)", "«1680»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        usPosition(c.mode);
        const QString full = c.render(*this, rtLang);
        ASSERT_FALSE(full.isEmpty());
        // The input data, the overall result and the summary close around the check sections.
        for (const char* text : {c.tension, c.shear, c.combined, "«1337» («1333»)", "«1330»", "«1331»",
                                 "«20000201»:", "«1441»: ", "«20014450»"})
            EXPECT_TRUE(full.contains(QString::fromUtf8(text))) << text << "\n" << full.toStdString();
        const QString brief = c.render(*this, rtKurz);
        for (const char* text : {"«1439»", "«1220»", "«1333»", "40.00 %", "«20000201»:", "«1441»: "})
            EXPECT_TRUE(brief.contains(QString::fromUtf8(text))) << text << "\n" << brief.toStdString();
        // The tension caption is required in the full report above, so its absence here proves
        // that the report type changes the content.
        EXPECT_FALSE(brief.contains(QString::fromUtf8(c.tension)));
        // Comparing two bools checks both directions: the text must be there for imperial and must
        // be missing for the other two codes.
        EXPECT_EQ(full.contains(QString::fromUtf8("«1686»")), c.mode == pmUSA_imperial);
    }
}

// Under fatigue loading both reports number their sections without a gap: the fatigue section of the short
// report prints its numbered headline, though it has no rows, as the full report's does.
TEST_F(NorthAmericanPdfTest, TheFatigueHeadlineKeepsTheSectionNumbersContiguous) {
    usPosition(pmUSA_metric);
    position->Loads().FDynamischeBelastung = true;
    // Captures the number and the caption key of a headline: "3. «1386»" gives 3 and 1386. The
    // leading start or whitespace keeps digits at the end of a longer word from matching.
    static const QRegularExpression numbered(QStringLiteral("(?:^|\\s)(\\d+)\\. «(\\d+)»"));
    for (const TReportType type : {rtLang, rtKurz}) {
        SCOPED_TRACE(type == rtLang ? "full" : "short");
        const QString text = pdf<TDataModulReport_USm>(type);
        QList<int> numbers;
        // Stays 0 if no headline carries 1386, which the last check then reports.
        int fatigue = 0;
        for (auto it = numbered.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            numbers << m.captured(1).toInt();
            if (m.captured(2) == QStringLiteral("1386")) fatigue = numbers.back();
        }
        // With only one number found, the last check would compare 0 with 0 and pass without any
        // fatigue section.
        ASSERT_GE(numbers.size(), 4) << text.toStdString();
        // Matches come in text order, so a gap, a repeat or a swap fails: 1, 2, 4 breaks at i = 2,
        // where 3 is expected.
        for (int i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], i + 1) << text.toStdString();
        // The fatigue section follows the checks and precedes the summary.
        EXPECT_EQ(fatigue, numbers.size() - 1) << text.toStdString();
    }
}

} // namespace
