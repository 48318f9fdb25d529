#pragma once
// The fills of the AS 5216 and EN 1992-4 modules opened up for the tests, over the report scene of
// ReportFixture.h with a connected channel and bolt. Rows and captions read back as plain text (raised and
// lowered parts run on, line breaks as "\n").
#include "ReportFixture.h"

#include "catalog/DBScrewConnection.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "report/engine/RichText.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/DataModulReport_EN1992_4.h"

template <class Module> class FillRig : public Module {
public:
    using Module::FillAnkerlasten;
    using Module::FillAusschreibungstexte;
    using Module::FillBracketEingabe;
    using Module::FillBracketEingabeKurz;
    using Module::FillBracketLasten;
    using Module::FillDynamischeBeanspruchung;
    using Module::FillDynamischeBeanspruchungAnker;
    using Module::FillDynamischeBeanspruchungKurz;
    using Module::FillDynamischeBeanspruchungLasten;
    using Module::FillEingabedaten;
    using Module::FillGesamtergebnis;
    using Module::FillLasten;
    using Module::FillStueckliste;
    using Module::Rich;

    TCalculationResult& result() { return this->FResult; }
    TZeltorRegistry& registry() { return this->FRegistry; }
    TDBScrew*& bolt() { return this->FScrew; }
    // Channel, bolt and the governing load positions of the current position, as the print flow takes them.
    FillRig& prepare() {
        this->UpdateReport(nullptr);
        this->FResult.UpdateResults();
        return *this;
    }

    static QString plain(const QString& aRtf) { return report::RichText::fromRtf(aRtf).toPlainText(); }
    // "s1 | s2" of every row, each as plain text (a cell that is no RTF document stands as it is).
    static QStringList rows(const TPipeArray& aRows) {
        QStringList out;
        for (const auto& r : aRows)
            out << text(r->s1) + QStringLiteral(" | ") + text(r->s2);
        return out;
    }
    static QString text(const QString& aCell) { return aCell.startsWith(u'{') ? plain(aCell) : aCell; }
    // The fatigue section, headlines as "# text", rows as "symbol | formula"; the short fatigue table as
    // "label | utilisation | action sign resistance".
    QStringList fatigue() const {
        QStringList out;
        size_t row = 0;
        for (const auto& h : this->FDynamischeBeanspruchungHeadline) {
            out << QStringLiteral("# ") + h->s1;
            for (; row < this->FDynamischeBeanspruchung.size() &&
                   this->FDynamischeBeanspruchung[row]->Master == h->ID;
                 ++row)
                out << plain(this->FDynamischeBeanspruchung[row]->s1) + QStringLiteral(" | ") +
                           plain(this->FDynamischeBeanspruchung[row]->s2);
        }
        return out;
    }
    QStringList fatigueShort() const {
        QStringList out;
        for (const auto& r : this->FDynamischeBeanspruchungKurz)
            out << r->s1 + QStringLiteral(" | ") + plain(r->s2) + QStringLiteral(" | ") + plain(r->s3) +
                       QStringLiteral(" ") + r->s4 + QStringLiteral(" ") + plain(r->s5);
        return out;
    }
    const TPipeArray& stueckliste() const { return this->FStueckliste; }
    const TPipeArray& eingabe() const { return this->FEingabeArray; }
    const TPipeArray& gesamt() const { return this->FGesamtErgArray; }
    const TPipeArray& bracket() const { return this->FBracketEingabeArray; }
    // The RTF document of a rich-text component, its plain text, a label's caption, a pipeline's count.
    QString rtf(const char* aName) const {
        return this->ppReportMain().template find<report::RichTextLabel>(QLatin1String(aName)).richText;
    }
    QString rich(const char* aName) const { return plain(rtf(aName)); }
    QString caption(const char* aName) const {
        return this->ppReportMain().template find<report::Label>(QLatin1String(aName)).caption;
    }
    report::Component& component(const char* aName) const { return this->Element(QLatin1String(aName)); }
    int count(const char* aPipe) const { return this->Pipe(QLatin1String(aPipe)).recordCount(); }
    QString super(const char* aText) const { return this->FRTF->Super(QString::fromUtf8(aText)); }
    QString sub(const char* aText) const { return this->FRTF->Sub(QString::fromUtf8(aText)); }
};
using ASRig = FillRig<TDataModulReport_AS5216>;
using ENRig = FillRig<TDataModulReport_EN1992_4>;

inline LengthRecord mm(double aValue) {
    return {aValue, lu_mm};
}
inline QString utf8(const char* aText) {
    return QString::fromUtf8(aText);
}
// The check as carried out with utilisation aEta.
inline void perform(TNachweis& aRecord, double aEta) {
    aRecord.FNWGefuehrt = true;
    aRecord.FEta = aEta;
}

// A load position of the family of Base whose maximum utilisation is fixed.
template <class Base> class FixedMaximum : public Base {
public:
    double u = 0;
    double GetMaxAuslastung(bool) const override { return u; }
};
using FixedLaststellung = FixedMaximum<TLaststellungEN1992_4>;

class FamilyFillTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        auto* catalog = dynamic_cast<TCatalogListsAdapter*>(dmZRB->Catalog());
        catalog->Recreate(ckScrewConnections);
        catalog->Connections()->AddConnection(rail->ID(), screw->ID());
        rail->SetBezeichnung(QStringLiteral("ZRB 40/22"));
        screw->SetBezeichnung(QStringLiteral("HS 40/22"));
        use(pmEN1992_4_2018);
        position->FAnzahl = 1;
    }
    // Every position of the project designed to aMode.
    void use(TProductMode aMode) {
        for (int i = 0; i < project.Positions().Count(); ++i)
            project.Positions().Items(i)->Einstellungen().FBemessungsverfahren = aMode;
    }
    void at(TChannelPosition aPosition) { position->Geometry().FChannelPosition = aPosition; }
    // The input-data rows of a fresh module of aRig.
    template <class Rig> QStringList rowsOf() {
        Rig rig;
        rig.prepare();
        rig.FillEingabedaten();
        return Rig::rows(rig.eingabe());
    }
    // The rows whose label starts with aLabel.
    static QStringList labelled(const QStringList& aRows, const char* aLabel) {
        QStringList out;
        for (const QString& r : aRows)
            if (r.startsWith(QString::fromUtf8(aLabel))) out << r;
        return out;
    }
    // The bracket input of the bracket tests: a top-of-slab bracket with two bolt positions, 40 mm between
    // two rails.
    void bracket() {
        TParameterBracket& b = position->Bracket();
        b.FUe = mm(50);
        b.Fd = mm(200);
        b.Fh = mm(100);
        b.Fb = xmm(180);
        b.Fbp = mm(80);
        b.Fcp = mm(20);
        b.FN = kN(4);
        b.FVz = kN(3);
        b.FVy = kN(2);
        position->Channel().FAbstand = mm(40);
        bolts(2);
        at(cpTopOfSlabBracket);
    }
    // The bracket input of the full report and its short form in the input data, by a fresh module of aRig.
    template <class Rig> QStringList bracketRows() {
        Rig rig;
        rig.prepare();
        rig.FillBracketEingabe();
        return Rig::rows(rig.bracket());
    }
    template <class Rig> QStringList bracketRowsKurz() {
        Rig rig;
        rig.prepare();
        rig.FillBracketEingabeKurz();
        return Rig::rows(rig.eingabe());
    }
    // Setups of the input-data tests: a longitudinal design load; the tension, splitting and shear
    // reinforcement, governing in tension and in y.
    void longitudinalLoad() {
        position->Loads().FBemessungslasten = true;
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load().FVxdesign = kN(2);
    }
    void reinforcement() {
        position->ReinforcementTension().FEnabled = true;
        position->ReinforcementSplitting().FEnabled = true;
        TRegularY& y = position->ReinforcementShear().RegularY();
        y.FEnabled = true;
        y.FHasBuegel = true;
        ls1->FBewehrungMassgebendN = true;
        ls1->FBewehrungMassgebendQuerY = true;
    }
    // aCount bolt positions 150 mm apart.
    void bolts(int aCount) {
        position->Loads().SetLoadType(ltBracket);
        position->Bracket().ScrewPositions().Clear();
        for (int i = 0; i < aCount; ++i)
            position->Bracket().ScrewPositions().NewItem()->Fx = xmm(150.0 * i);
    }
};
