// Reports of positions calculated by the stand-in calculation, rendered to PDF: the full report shows its
// numbered sections, the check titles and the memo; the short report its list of governing checks.
#include "CalculatedPosition.h"
#include "PdfText.h"
#include "TervaneCalculation.h"
#include "report/render/PdfOutput.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/DataModulReport_EU.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

class CalculatedReportPdfTest : public ::testing::Test {
protected:
    // The default position of aMode with one design load (N and V_y in kN), calculated for its channel by the
    // stand-in against the build's catalog; then the language library of the tests.
    void calculate(TProductMode aMode, double aN = 6, double aVy = 3) {
        position = &calculatedposition::NewDesignLoadPosition(FASTRION_REPORTS_CALCULATION_MACHINE, project,
                                                              aMode, aN, aVy);
        QString answer;
        ASSERT_EQ(tervane::calculate(position->ToJSON(), -1, answer), tervane::CodeDone);
        ASSERT_TRUE(position->FromJSON(answer));
        ASSERT_NE(position->FindChannelResult(), nullptr);
        calculatedposition::InstallTestLanguage(FASTRION_REPORTS_FAKE_MACHINE);
    }
    template <class Module> QString pdf(TReportType aType) {
        Module m;
        m.UpdateReport(nullptr);
        m.SetReportType(aType);
        return pdfToText(report::render::renderPdf(m.ppReportMain()));
    }
    // The number of the section headline aText ("«id»") in aPdf, 0 when it is missing.
    static int sectionOf(const QString& aPdf, const char* aText) {
        const QRegularExpression line(QStringLiteral("(?m)^(\\d+)\\. ") +
                                      QRegularExpression::escape(QString::fromUtf8(aText)));
        const QRegularExpressionMatch match = line.match(aPdf);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    TProject project;
    calculatedposition::CalculationState state;
    TZRBPosition* position = nullptr;
};

void expectAll(const QString& aText, std::initializer_list<const char*> aParts) {
    for (const char* part : aParts)
        EXPECT_TRUE(aText.contains(QString::fromUtf8(part))) << part << "\n" << aText.toStdString();
}

} // namespace

TEST_F(CalculatedReportPdfTest, AS5216FullAndShortReports) {
    calculate(pmAustralia);
    const QString full = pdf<TDataModulReport_AS5216>(rtLang);
    ASSERT_FALSE(full.isEmpty());
    // Tension, shear and combined sections with their check titles, then the summary memo.
    expectAll(full, {"«20016676»", "«20016675»", "«20016674»", "«1330»", "«1331»", "«1337» («1333»)",
                     "«1343» («1333»)", "«1355»", "«1356»"});
    EXPECT_GT(sectionOf(full, "«20016675»"), sectionOf(full, "«20016676»"));
    const QString brief = pdf<TDataModulReport_AS5216>(rtKurz);
    expectAll(brief, {"«1439»", "«1333»", "«1220»", "«1223»", "«1355»"});
    EXPECT_FALSE(brief.contains(QStringLiteral("«20016676»")));
}

TEST_F(CalculatedReportPdfTest, EN1992_4FullAndShortReports) {
    calculate(pmEN1992_4_2018);
    const QString full = pdf<TDataModulReport_EN1992_4>(rtLang);
    ASSERT_FALSE(full.isEmpty());
    expectAll(full, {"«20000789»", "«20000791»", "«20000793»", "«1330»", "«1331»", "«1337» («1333»)",
                     "«1343» («1333»)", "«1355»", "«1356»"});
    // The statement's sections continue the numbering of the input data and the load tables.
    const int input = sectionOf(full, "«1304»"), tension = sectionOf(full, "«20000789»");
    EXPECT_GT(input, 0);
    EXPECT_GT(tension, input);
    EXPECT_EQ(sectionOf(full, "«20000791»"), tension + 1);
    EXPECT_EQ(sectionOf(full, "«20000793»"), tension + 2);
    const QString brief = pdf<TDataModulReport_EN1992_4>(rtKurz);
    expectAll(brief, {"«1439»", "«1333»", "«1220»", "«1223»", "«1355»"});
    EXPECT_FALSE(brief.contains(QStringLiteral("«20000789»")));
}

TEST_F(CalculatedReportPdfTest, TheDanishTenderTextOfEN1992_4_2018NamesItsAnchorCount) {
    calculate(pmEN1992_4_2018);
    qputenv("FASTRION_MACHINE_ROOT", FASTRION_REPORTS_CALCULATION_MACHINE);
    GlobalResources = std::make_unique<TGetResources>(lsDA);
    const QString tender = pdf<TDataModulReport_EN1992_4>(rtAuschreibungstexte).simplified();
    // The count fills the text's last "%s"; a refused fill would leave the values one per line.
    EXPECT_TRUE(tender.contains(QRegularExpression(QStringLiteral("med \\d+ ankre"))))
        << tender.toStdString();
}

TEST_F(CalculatedReportPdfTest, EuropeanAndHongKongReportsPrintTheirInputTablesAndResult) {
    struct Case {
        TProductMode mode;
        const char* method;
        std::function<QString(TReportType)> report;
    };
    const Case cases[] = {
        {pmEurope, "«1675», «20000191»", [this](TReportType t) { return pdf<TDataModulReport_EU>(t); }},
        {pmHongKong, "«20000617», «20000191»", [this](TReportType t) { return pdf<TDataModulReport_HK>(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        calculate(c.mode);
        const QString full = c.report(rtLang);
        ASSERT_FALSE(full.isEmpty());
        expectAll(full, {c.method, "«1324»", "«1219»", "«1441»: «300002»", "fck,cube = "});
        EXPECT_FALSE(full.contains(QStringLiteral("«20000200»")));
        EXPECT_EQ(full.contains(QStringLiteral("«20000619»")), c.mode == pmHongKong);
        EXPECT_GT(sectionOf(full, "«1324»"), sectionOf(full, "«1304»"));
        const QString brief = c.report(rtKurz);
        expectAll(brief, {c.method, "«1441»: «300002»"});
        EXPECT_FALSE(brief.contains(QStringLiteral("«1324»")));
        TearDown();
        SetUp();
    }
}

TEST_F(CalculatedReportPdfTest, NationalVariantsPrintTheEuropeanReportWithTheirDesignBasis) {
    struct Case {
        TProductMode mode;
        const char* basis;
        std::function<QString(TReportType)> national;
    };
    const Case cases[] = {
        {pmEN1992_4_2018_D, "«20001203»",
         [this](TReportType t) { return pdf<TDataModulReport_EN1992_4_D>(t); }},
        {pmEN1992_4_2018_CH, "«20001223»",
         [this](TReportType t) { return pdf<TDataModulReport_EN1992_4_CH>(t); }},
        {pmEN1992_4_2018_UK, "«20001226»",
         [this](TReportType t) { return pdf<TDataModulReport_EN1992_4_UK>(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basis);
        calculate(c.mode);
        const QString full = c.national(rtLang);
        ASSERT_FALSE(full.isEmpty());
        expectAll(full, {c.basis, "«20000789»", "«1355»"});
        EXPECT_FALSE(full.contains(QStringLiteral("«20001220»")));
        // Every other table as the EN 1992-4 module prints it for the same position.
        QString european = pdf<TDataModulReport_EN1992_4>(rtLang);
        european.replace(QStringLiteral("«20001220»"), QString::fromUtf8(c.basis));
        EXPECT_EQ(full, european);
        TearDown();
        SetUp();
    }
}

TEST_F(CalculatedReportPdfTest, EuropeanAndHongKongFullAndShortReports) {
    calculate(pmEurope);
    const QString full = pdf<TDataModulReport_EU>(rtLang);
    ASSERT_FALSE(full.isEmpty());
    expectAll(full, {"«1327»", "«1328»", "«1329»", "«1330»", "«1331»", "«1337» («1333»)", "«1343» («1333»)",
                     "«1355»", "«1356»", "«20001174»", "«20001175»"});
    const int tension = sectionOf(full, "«1327»");
    EXPECT_GT(tension, 0);
    EXPECT_EQ(sectionOf(full, "«1328»"), tension + 1);
    EXPECT_EQ(sectionOf(full, "«1329»"), tension + 2);
    EXPECT_FALSE(full.contains(QStringLiteral("«20000620»")));
    const QString brief = pdf<TDataModulReport_EU>(rtKurz);
    expectAll(brief, {"«1439»", "«1333»", "«1220»", "«1223»", "«1355»", "«20001174»"});
    EXPECT_FALSE(brief.contains(QStringLiteral("«1327»")));
    TearDown();
    SetUp();

    calculate(pmHongKong);
    const QString hongKong = pdf<TDataModulReport_HK>(rtLang);
    ASSERT_FALSE(hongKong.isEmpty());
    // The check lines carry the index "ch"; the memo ends with the global safety factor.
    expectAll(hongKong,
              {"«1327»", "«1328»", "«1329»", "«1337» («1333»)", "Nach", "«1355»", "«1356»", "«20000620»"});
    EXPECT_FALSE(hongKong.contains(QStringLiteral("NaEd")));
    const QString hongKongBrief = pdf<TDataModulReport_HK>(rtKurz);
    expectAll(hongKongBrief, {"«1439»", "«1220»", "Nach", "«20000620»"});
}
