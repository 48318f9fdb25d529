#pragma once
// The check builders of the AS 5216 and EN 1992-4 modules opened up for the tests; their rows read back as
// "title|verdict" and their lines as "symbol | formula" of plain text (raised and lowered parts run on).
#include "ReportFixture.h"
#include "report/engine/RichText.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/DataModulReport_EN1992_4.h"

template <class Module> class CheckRows : public Module {
public:
    using Module::NachweisAnkerN;
    using Module::NachweisAnkerVx;
    using Module::NachweisAnkerVy;
    using Module::NachweisBetonausbruchN;
    using Module::NachweisBiegungQEVy;
    using Module::NachweisLippeN;
    using Module::NachweisLippeVx;
    using Module::NachweisLippeVy;
    using Module::NachweisRebarTailN;
    using Module::NachweisSchienenbiegung;
    using Module::NachweisVerbindungN;
    using Module::NachweisVerbindungVx;
    using Module::NachweisVerbindungVy;
    using Module::Rich;

    CheckRows() { this->FAllOK = true; }
    void setRail(TDBRail* aRail) { this->FRail = aRail; }
    bool allOK() const { return this->FAllOK; }
    QString notationRich(const char* aText) const {
        return this->Rich(this->Notation(QString::fromUtf8(aText)));
    }
    // Title and verdict of every row of level 3.
    QStringList rows() const {
        QStringList out;
        for (const auto& r : this->FNachweis3Array)
            out << r->s1 + u'|' + r->s2;
        return out;
    }
    // "symbol | formula" of every line of level 4 as plain text.
    QStringList lines() const {
        QStringList out;
        for (const auto& r : this->FNachweis4Array)
            out << plain(r->s1) + QStringLiteral(" | ") + plain(r->s2);
        return out;
    }
    // The level-2 headlines, the level-3 rows ("title|verdict") and their lines ("  symbol | formula") in
    // order.
    QStringList tree() const {
        QStringList out;
        size_t headline = 0, line = 0;
        const auto& headlines = this->FNachweis2Array;
        for (const auto& r : this->FNachweis3Array) {
            for (; headline < headlines.size() && headlines[headline]->Detail <= r->Master; ++headline)
                out << QStringLiteral("# ") + headlines[headline]->s1;
            out << r->s1 + u'|' + r->s2;
            for (; line < this->FNachweis4Array.size() && this->FNachweis4Array[line]->Master == r->Detail;
                 ++line)
                out << QStringLiteral("  ") + plain(this->FNachweis4Array[line]->s1) + QStringLiteral(" | ") +
                           plain(this->FNachweis4Array[line]->s2);
        }
        for (; headline < headlines.size(); ++headline)
            out << QStringLiteral("# ") + headlines[headline]->s1;
        return out;
    }
    const TPipeArray& level3() const { return this->FNachweis3Array; }
    const TPipeArray& level4() const { return this->FNachweis4Array; }
    static QString plain(const QString& aRtf) { return report::RichText::fromRtf(aRtf).toPlainText(); }
};

class AS : public CheckRows<TDataModulReport_AS5216> {
public:
    using TDataModulReport_AS5216::NachweiseBetonQuer;
    using TDataModulReport_AS5216::NachweiseKantenbewehrung;
    using TDataModulReport_AS5216::NachweisHerausziehen;
    using TDataModulReport_AS5216::NachweisKantenbruchParallel;
    using TDataModulReport_AS5216::NachweisKantenbruchQEV;
    using TDataModulReport_AS5216::NachweisKantenbruchRebarTails;
    using TDataModulReport_AS5216::NachweisKantenbruchSenkrecht;
    using TDataModulReport_AS5216::NachweisPryoutX;
    using TDataModulReport_AS5216::NachweisPryoutY;
    using TDataModulReport_AS5216::NachweisRandbewehrungStahlVx;
    using TDataModulReport_AS5216::NachweisRandbewehrungStahlVy;
    using TDataModulReport_AS5216::NachweisRandbewehrungVerbundVx;
    using TDataModulReport_AS5216::NachweisRandbewehrungVerbundVy;
    using TDataModulReport_AS5216::NachweisSchraubeN;
    using TDataModulReport_AS5216::NachweisSchraubeV;
    using TDataModulReport_AS5216::NachweisSchraubeVHebelarm;
    using TDataModulReport_AS5216::NachweisSpaltenN;
    using TDataModulReport_AS5216::NachweisVerankerungN;
    using TDataModulReport_AS5216::NachweisVerankerungV;
    using TDataModulReport_AS5216::NachweisVerankerungVy;
    using TDataModulReport_AS5216::NachweisZusatzbewehrungN;
    using TDataModulReport_AS5216::NachweisZusatzbewehrungV;
    using TDataModulReport_AS5216::NachweisZusatzbewehrungVx;
};
class EN : public CheckRows<TDataModulReport_EN1992_4> {
public:
    using TDataModulReport_EN1992_4::NachweiseBetonQuer;
    using TDataModulReport_EN1992_4::NachweiseKantenbewehrung;
    using TDataModulReport_EN1992_4::NachweisKantenbruchParallel;
    using TDataModulReport_EN1992_4::NachweisKantenbruchQEV;
    using TDataModulReport_EN1992_4::NachweisKantenbruchRebarTails;
    using TDataModulReport_EN1992_4::NachweisKantenbruchSenkrecht;
};

// The titles of rows read back as "title|verdict".
inline QStringList titles(const QStringList& aRows) {
    QStringList out;
    for (const QString& r : aRows)
        out << r.section(u'|', 0, 0);
    return out;
}

// Expected lines as typed: "·" (U+00B7) stands for the report's middle dot U+0387; "²" reads "2" in the
// plain text, as the cell raises it.
inline QStringList Lines(std::initializer_list<const char*> aLines) {
    QStringList out;
    for (const char* l : aLines)
        out << QString::fromUtf8(l).replace(QChar(0x00B7), QChar(0x0387)).replace(QChar(0x00B2), u'2');
    return out;
}
