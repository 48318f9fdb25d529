// The input data and the anchor-load headline of the AS 5216 module.
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/ProjectRows.h"

void TDataModulReport_AS5216::FillAnkerlasten() {
    FillAnkerlastenCaptions(Profile(), 20016670);
}

// Settles the approval and method texts first, so that AddBemessungZeilen gets the final pair, and
// then adds the rows in report order. The three conditions are not exclusive: they run in sequence
// and a later one overwrites an earlier one. A current position must exist, as it is dereferenced
// at once.
void TDataModulReport_AS5216::FillEingabedaten() {
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    AddKanalZeile();
    AddSchraubeZeile();

    const int32_t basis = DesignBasisId(20016671, 20016672, 20016673);
    QString approval = ApprovalReference();
    QString method;
    // FRail may be null, so it is tested before its properties are read; IsZweiSchienen() counts
    // even without a rail.
    if ((FRail && (FRail->GetIsGeeignetFuerRebarTails() || FRail->GetAnkertyp() == atRT)) ||
        IsZweiSchienen()) {
        approval.clear();
        method = Herstellerverfahren();
    }
    // Must follow the block above, because it also empties a method set there: a rebar-tail
    // channel that meets this condition too ends with both texts empty.
    if (IsKurzeAnkerOhneZulassung()) {
        approval.clear();
        method.clear();
    }
    // Has the last word: if the two conditions above also held, the method emptied just before is
    // set again and the approval stays empty.
    if (IsQEVPosition(position.Geometry().FChannelPosition)) {
        approval.clear();
        method = Herstellerverfahren();
    }
    AddBemessungZeilen(basis, approval, method);
    AddVerankerungZeilen(FRail ? FRail->CEN() : nullptr);
    AddMontageZeilen();
    AddBetonZeile(QStringLiteral("c"));
    AddBewehrungZeilen(true);
    AddSchubbewehrungZeilen();
    AddBrandZeile();
}

// Supplementary and edge reinforcement, each along and across the channel, and a row when none is present;
// at the QEV brackets the QEV note instead of the four rows.
void TDataModulReport_AS5216::AddSchubbewehrungZeilen() {
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    const TProductMode mode = position.ProductMode();
    // May be null. The rows are then still written from the parameters, but without anchorage
    // lengths.
    const TCustomLaststellung* ls = FResult.LS;
    const QString br = FRTF->LineBreak();
    const QString fsy = u'f' + FRTF->Sub(QStringLiteral("sy"));
    const QString sy = QStringLiteral(" = %s, %s, ");
    if (IsQEVPosition(position.Geometry().FChannelPosition)) {
        AddEingabedaten(GetResText(1312), QEVHinweis());
    } else {
        // Adds a row in either case: the text preset here stays when the reinforcement is not
        // enabled. Otherwise the value is joined from strength, bond range, bar count and
        // diameter, so a count of 2 gives "2" followed by the bar word.
        auto zulage = [&](const TCustomZulage& aZulage, const QString& aAxis, bool aGoverns,
                          const LengthRecord& aLength, const LengthRecord& aFull, const QString& aBefore) {
            QString value = RichResText(1318);
            if (aZulage.FEnabled) {
                value = fsy +
                        FillPattern(sy, {ReportValueText(aZulage.Ffyk),
                                         EscapeRtfPlainText(aZulage.VerbundbereichAsString())}) +
                        FillPattern(QStringLiteral("%d %s %s"),
                                    {int(aZulage.FAnzahlProBolzen), StabWort(aZulage), RichResText(1317)}) +
                        FillPattern(QStringLiteral(", ø = %s "), {ReportValueText(aZulage.Getds(mode))});
                // aBefore closes the bar data ahead of the line break, so it appears just when a
                // length follows.
                if (aGoverns) value += aBefore + br + Verankerungslaenge(aLength, &aFull);
            }
            AddEingabedaten(GetResText(1113) + aAxis + u':', value);
        };
        // Reinforcement failing HasEnabledAndRegular() gets a fixed text and leaves early. The
        // spacing arrives as finished text from the caller.
        auto regular = [&](const TCustomRegular& aRegular, const QString& aAxis, const QString& aSpacing,
                           bool aGoverns, const LengthRecord& aLength, const LengthRecord& aFull) {
            const QString label = GetResText(20017062) + aAxis;
            if (!aRegular.HasEnabledAndRegular()) {
                AddEingabedaten(label + u':', RichResText(1422));
                return;
            }
            QString value = fsy +
                            FillPattern(sy, {ReportValueText(aRegular.Ffyk),
                                             EscapeRtfPlainText(aRegular.VerbundbereichAsString())}) +
                            FillPattern(QStringLiteral("%s: a = %s"), {StabWort(aRegular), aSpacing}) +
                            FillPattern(QStringLiteral(", ø = %s "), {ReportValueText(aRegular.Getds(mode))});
            // Both arms end with a line break, and a governing direction adds another, so the
            // anchorage length stands after two breaks.
            if (aRegular.FHasRandstab)
                value += FillPattern(QStringLiteral("%s: ø = %s, "),
                                     {RichResText(1315), ReportValueText(aRegular.Getdsl(mode))}) +
                         br;
            else
                value += RichResText(1316) + QStringLiteral(", ") + br;
            if (aGoverns) value += br + Verankerungslaenge(aLength, &aFull);
            AddEingabedaten(label, value);
        };
        // Testing ls here also covers the empty length records below: without ls both flags are
        // false and the lengths are not printed.
        const bool querX = ls && ls->FBewehrungMassgebendQuerX;
        const bool querY = ls && ls->FBewehrungMassgebendQuerY;
        const LengthRecord none;
        // One flag per direction serves both kinds of reinforcement, so querX switches the lengths
        // of the supplementary and the edge rows in x together.
        zulage(shear.ZulageX(), QStringLiteral(" X"), querX, ls ? ls->Flb_Quer_ZulageX : none,
               ls ? ls->FLsytb_Quer_ZulageX : none, QStringLiteral(", "));
        zulage(shear.ZulageY(), QStringLiteral(" Y"), querY, ls ? ls->Flb_Quer_ZulageY : none,
               ls ? ls->FLsytb_Quer_ZulageY : none, QString());
        regular(shear.RegularX(), QStringLiteral(" X"), ReportValueText(shear.RegularX().Fa), querX,
                ls ? ls->Flb_Quer_RegularX : none, ls ? ls->FLsytb_Quer_RegularX : none);
        regular(shear.RegularY(), QStringLiteral(" Y"), ReportValueText(shear.RegularY().Fa), querY,
                ls ? ls->Flb_Quer_RegularY : none, ls ? ls->FLsytb_Quer_RegularY : none);
    }
    // Stands outside the branch above and therefore also runs at the QEV brackets. It looks at
    // FEnabled alone, so one enabled entry of the four is enough to suppress the row, even if its
    // own row shows the fixed text.
    if (!shear.RegularY().FEnabled && !shear.ZulageY().FEnabled && !shear.RegularX().FEnabled &&
        !shear.ZulageX().FEnabled)
        AddEingabedaten(GetResText(1113), RichResText(1313));
}
