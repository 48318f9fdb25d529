// The fatigue parts of the North-American modules: the column captions of the two fatigue tables in the
// module's units and the fatigue-check sections, which consist of their numbered headline only.
#include "foundation/GetResources.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReport_US.h"
#include "reports/NorthAmericanProfile.h"

// Supplies the fixed texts around the fatigue results. The anchor and load tables share one
// caption routine, which takes a control prefix and two symbols in the notation that Notation()
// turns into formatted text, and adds the force unit. The full and short print-outs likewise share
// one headline routine, which writes nothing unless a governing anchor or design load exists.
void TDataModulReportUSFamily::SetDynamischeCaptions(const QString& aPrefix, const char* aDelta,
                                                     const char* aMinimum) {
    const bool metric = Profile().Metric();
    const QString force = metric ? QStringLiteral(" [kN]") : QStringLiteral(" [lbs]");
    const QString captions[] = {metric ? QStringLiteral("x [mm]") : QStringLiteral("x [in]"),
                                Notation(QString::fromUtf8(aDelta)) + force,
                                Notation(QString::fromUtf8(aMinimum)) + force};
    // The index is shifted by 2, so captions 0 to 2 land in the controls ending in 2 to 4; the
    // heading ending in 1 is not touched.
    for (int i = 0; i < 3; ++i)
        SetRichText(aPrefix + QString::number(i + 2), Rich(FRTF->Right(captions[i])));
}

void TDataModulReportUSFamily::FillDynamischeBeanspruchungAnker() {
    SetDynamischeCaptions(QStringLiteral("DynamischeBeanspruchungAnker_H"), "ΔN^{a}_{ua}", "N_{E,min}");
}

void TDataModulReportUSFamily::FillDynamischeBeanspruchungLasten() {
    SetDynamischeCaptions(QStringLiteral("DynamischeBeanspruchungLasten_H"), "ΔN_{ua}", "N_{ua,min}");
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    SetVisible(QStringLiteral("DynamischeBeanspruchungLasten_H4"),
               !position || !position->Loads().FIsVereinfachterNachweis);
}

void TDataModulReportUSFamily::SetDynamischeUeberschrift(bool aShort) {
    const TGoverningChecksUS governing = GetMassgebendeNachweise();
    // Leaves before a headline number is requested, so a missing section asks for none.
    if (!governing.anchor && !governing.load) return;
    const QString headline = GetNummerierteUeberschrift(1, GetResText(1386));
    // The short print-out's headline is a label, bold in the layout.
    if (aShort)
        SetCaption(QStringLiteral("DynamischeBeanspruchungKurz_H1"), headline);
    else
        SetRichText(QStringLiteral("DynamischeBeanspruchung_H1"),
                    Rich(FRTF->Bold(EscapeRtfPlainText(headline))));
}

void TDataModulReportUSFamily::FillDynamischeBeanspruchung() {
    SetDynamischeUeberschrift(false);
}

void TDataModulReportUSFamily::FillDynamischeBeanspruchungKurz() {
    SetDynamischeUeberschrift(true);
}
