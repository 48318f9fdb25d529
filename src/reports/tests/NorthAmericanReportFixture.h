#pragma once
// The fill operations of the North-American modules opened up for the tests: the full check section, the
// short list and the fatigue parts, with the governing records given by the test or taken from a load
// position of North-American loads.
#include "NorthAmericanChecksFixture.h"
#include "model/Laststellung.h"
#include "report/engine/ReportLayout.h"

template <class Module> class NAReport : public NARows<Module> {
public:
    using Governing = typename Module::TGoverningChecksUS;
    using Module::FillAnkerlasten;
    using Module::FillDynamischeBeanspruchung;
    using Module::FillDynamischeBeanspruchungAnker;
    using Module::FillDynamischeBeanspruchungKurz;
    using Module::FillDynamischeBeanspruchungLasten;
    using Module::FillLasten;
    using Module::FillNachweise;
    using Module::FillNachweiseFor;
    using Module::FillNachweiseKurz;
    using Module::FillNachweiseKurzFor;

    // The level-1 headlines of the check tree.
    QStringList sections() const {
        QStringList out;
        for (const auto& r : this->FNachweis1Array)
            out << r->s1;
        return out;
    }
    // Titles and lines of the last level-2 group (the combined section's).
    std::pair<QStringList, QStringList> lastGroup() const {
        std::pair<QStringList, QStringList> out;
        if (this->FNachweis2Array.empty()) return out;
        const int group = this->FNachweis2Array.back()->Detail;
        QList<int> rows;
        for (const auto& r : this->FNachweis3Array)
            if (r->Master == group) {
                out.first << r->s1;
                rows << r->Detail;
            }
        for (const auto& r : this->FNachweis4Array)
            if (rows.contains(r->Master))
                out.second << this->plain(r->s1) + QStringLiteral(" | ") + this->plain(r->s2);
        return out;
    }
    // The short list: the group rows "text|utilisation" and the detail rows "text | formula | utilisation".
    QStringList groups() const {
        QStringList out;
        for (const auto& r : this->FNachweisKurz1Array)
            out << r->s1 + u'|' + r->Value;
        return out;
    }
    QStringList details() const {
        QStringList out;
        for (const auto& r : this->FNachweisKurz2Array)
            out << r->s1 + QStringLiteral(" | ") + this->plain(r->s2) + QStringLiteral(" | ") + r->Value;
        return out;
    }
    const TPipeArrayKurzNachweis& detailRecords() const { return this->FNachweisKurz2Array; }
    QString rich(const char* aName) const {
        return this->plain(
            this->ppReportMain().template find<report::RichTextLabel>(QLatin1String(aName)).richText);
    }
    QString caption(const char* aName) const {
        return this->ppReportMain().template find<report::Label>(QLatin1String(aName)).caption;
    }
    bool visible(const char* aName) const {
        return this->ppReportMain().template find<report::Component>(QLatin1String(aName)).visible;
    }
    double top(const char* aName) const {
        return this->ppReportMain().template find<report::Component>(QLatin1String(aName)).top;
    }
    bool bold(const char* aName) const {
        return this->ppReportMain().template find<report::Component>(QLatin1String(aName)).font.bold;
    }
    int recordCount(const char* aPipe) const { return this->Pipe(QLatin1String(aPipe)).recordCount(); }
    // The number the next level-1 headline gets.
    int nextSection() {
        return this->GetNummerierteUeberschrift(1, QStringLiteral("x")).section(u'.', 0, 0).toInt();
    }
    void setAllOK(bool aValue) { this->FAllOK = aValue; }
};
using USiReport = NAReport<TDataModulReport_USi>;
using USmReport = NAReport<TDataModulReport_USm>;
using CAReport = NAReport<TDataModulReport_CA>;

class NorthAmericanReportTest : public NorthAmericanTest {
protected:
    void SetUp() override {
        NorthAmericanTest::SetUp();
        code(pmUSA_imperial, bgPsi4000);
    }
    // A module of the code whose result reads the load position usLS.
    template <class Report> std::unique_ptr<Report> report(TProductMode aMode) {
        auto m = this->module<Report>(aMode);
        m->result().LS = &usLS;
        return m;
    }
    // The governing records of the test: the fixture's anchor and design load (either may be left out) with
    // the interaction record; MassgebendeAL/DL set as GetMassgebendeNachweise would.
    template <class Report>
    typename Report::Governing governing(Report& aReport, bool aAnchor = true, bool aLoad = true) {
        typename Report::Governing g;
        g.anchor = aAnchor ? &anchor : nullptr;
        g.load = aLoad ? &load : nullptr;
        g.interaction = interaction;
        g.interaction.AnchorID = aAnchor ? 0 : -1;
        g.interaction.LoadID = aLoad ? 0 : -1;
        aReport.result().MassgebendeAL = g.interaction.AnchorID;
        aReport.result().MassgebendeDL = g.interaction.LoadID;
        return g;
    }

    TLaststellungUS usLS;
    TInteraktionResultUS interaction;
};
