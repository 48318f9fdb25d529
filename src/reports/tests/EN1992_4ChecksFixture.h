#pragma once
// The EN 1992-4 check builders opened up for the tests, over the report scene of ReportFixture.h: the rows
// they append read back as plain text ("title | verdict" and "symbol | formula").
#include "ReportFixture.h"

#include "model/ParameterMaterial.h"
#include "report/engine/RichText.h"
#include "reports/DataModulReport_EN1992_4.h"

// Expected text as typed: "·" (U+00B7) stands for the report's middle dot U+0387.
inline QString u8(const char* t) {
    return QString::fromUtf8(t).replace(QChar(0x00B7), QChar(0x0387));
}

class ENChecksReport : public TDataModulReport_EN1992_4 {
public:
    using TDataModulReport_EN1992_4::NachweiseKantenbewehrung;
    using TDataModulReport_EN1992_4::NachweisHerausziehen;
    using TDataModulReport_EN1992_4::NachweisPryoutX;
    using TDataModulReport_EN1992_4::NachweisPryoutY;
    using TDataModulReport_EN1992_4::NachweisSchraubeN;
    using TDataModulReport_EN1992_4::NachweisSchraubeV;
    using TDataModulReport_EN1992_4::NachweisSchraubeVHebelarm;
    using TDataModulReport_EN1992_4::NachweisSpaltenN;
    using TDataModulReport_EN1992_4::NachweisVerankerungN;
    using TDataModulReport_EN1992_4::NachweisVerankerungV;
    using TDataModulReport_EN1992_4::NachweisZusatzbewehrungN;
    using TDataModulReport_EN1992_4::NachweisZusatzbewehrungV;
    using TDataModulReportBase::Notation;
    using TDataModulReportBase::Rich;

    TZeltorRegistry& registry() { return FRegistry; }
    bool& allOK() { return FAllOK; }
    TDBRail*& channel() { return FRail; }
    const TPipeArray& level2() const { return FNachweis2Array; }
    const TPipeArray& level4() const { return FNachweis4Array; }

    // Every check row and formula line appended so far, in order: "title | verdict" for a check row,
    // "  symbol | formula" (plain text) for a formula line.
    QStringList rows() const {
        QStringList out;
        size_t line = 0;
        for (const auto& check : FNachweis3Array) {
            out << check->s1 + QStringLiteral(" | ") + check->s2;
            for (; line < FNachweis4Array.size() && FNachweis4Array[line]->Master == check->Detail; ++line)
                out << QStringLiteral("  ") + plain(FNachweis4Array[line]->s1) + QStringLiteral(" | ") +
                           plain(FNachweis4Array[line]->s2);
        }
        return out;
    }
    static QString plain(const QString& aRich) { return report::RichText::fromRtf(aRich).toPlainText(); }
};

class ENChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        m = std::make_unique<ENChecksReport>();
        m->allOK() = true;
    }
    void fire(TFeuerwiderstandsdauer aValue) { position->Loads().FFeuerwiderstandsdauer = aValue; }
    // A lightweight concrete of 1800 kg/m³ (λ = 1800 / 1200 - 0.8333 = 0.67), or a normal-weight one.
    void lightweight(bool aLightweight = true) {
        position->Material().FBetonguete = aLightweight ? bgLC25_28 : bgC25_30;
        position->Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
    }
    // A fresh module for one more run in the same test.
    ENChecksReport& fresh() {
        m = std::make_unique<ENChecksReport>();
        m->allOK() = true;
        return *m;
    }
    // The rich symbol cell of a notation, as a builder writes it.
    QString cell(const char* aNotation) const { return m->Rich(m->Notation(QString::fromUtf8(aNotation))); }

    std::unique_ptr<ENChecksReport> m;
};
