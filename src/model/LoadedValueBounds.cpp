/*
 * Checks the values of a project header or a position and throws EProjectFileError at the first
 * one that is out of bounds. CheckPosition walks through the records of a position in a fixed
 * order; each helper gets the record together with a Where, which knows the position and record
 * name and builds both the message and the structured fault. The permitted channel length comes
 * from a function installed from outside, and without one that range is not checked. Nothing is
 * corrected or clamped here: a value passes unchanged or ends the check.
 */
#include "model/LoadedValueBounds.h"

#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterRevit.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"

#include <algorithm>
#include <cmath>

namespace loadbounds {
namespace {

// One slot shared by the whole program. As a local static it is created on first use, so
// installing a range does not depend on the initialisation order of other source files.
TChannelLengthRange& installedRange() {
    static TChannelLengthRange range;
    return range;
}

QString number(double aValue) {
    return QString::number(aValue, 'g', 15);
}

// Names the field of one record of one position in the messages.
class Where {
public:
    // The position is a zero-based index. An empty record name stands for fields of the position
    // itself.
    Where(int aPosition, const char* aRecord) : FPosition(aPosition), FRecord(QLatin1String(aRecord)) {}

    // Callers fill in the kind and the limits; position and field are added here. Index 2, record
    // FChannel and field FLaenge give "Position 3: FChannel.FLaenge" followed by the reason.
    [[noreturn]] void fail(const char* aField, const QString& aWhat, TProjectFileFault aFault) const {
        aFault.Position = FPosition + 1;
        aFault.Field = QLatin1String(aField);
        if (!FRecord.isEmpty()) aFault.Field.prepend(FRecord + u'.');
        // Must be built before the throw, which moves aFault away.
        QString message = QStringLiteral("Position %1: %2 %3").arg(aFault.Position).arg(aFault.Field, aWhat);
        throw EProjectFileError(std::move(message), std::move(aFault));
    }
    // The length is counted in UTF-16 units, as QString does; a text of exactly kMaxTextLength
    // passes.
    void text(const QString& aText, const char* aField) const {
        if (aText.size() > kMaxTextLength)
            fail(aField, QStringLiteral("is longer than %1 characters").arg(kMaxTextLength),
                 {.Kind = TProjectFileFault::TKind::TooLong, .Limit = kMaxTextLength});
    }
    // A quantity whose value drives a size: finite as stored and in the display unit.
    template <class Record> void finite(const Record& aValue, const char* aField) const {
        // Both forms are tested because a finite stored number could still overflow when
        // converted.
        if (!std::isfinite(aValue.FValue) || !std::isfinite(aValue.GetValue())) notFinite(aField);
    }
    void finite(double aValue, const char* aField) const {
        if (!std::isfinite(aValue)) notFinite(aField);
    }
    void within(double aValue, double aMin, double aMax, const char* aField) const {
        // Written as a negated condition so that NaN fails too: comparisons with NaN are false,
        // and testing for below or above the limits would let it through. Both limits are allowed
        // values.
        if (!(aValue >= aMin && aValue <= aMax))
            fail(aField, QStringLiteral("= %1 is outside %2..%3").arg(aValue).arg(aMin).arg(aMax),
                 {.Kind = TProjectFileFault::TKind::OutOfRange,
                  .Value = number(aValue),
                  .Min = number(aMin),
                  .Max = number(aMax)});
    }
    void atLeast(double aValue, double aMin, const char* aField) const {
        // Rejects NaN in the same way, but positive infinity passes, so a field that must be
        // finite needs finite() as well.
        if (!(aValue >= aMin))
            fail(aField, QStringLiteral("= %1 is below %2").arg(aValue).arg(aMin),
                 {.Kind = TProjectFileFault::TKind::BelowMinimum,
                  .Value = number(aValue),
                  .Min = number(aMin)});
    }
    // A finite length that is not negative, in the position's display unit.
    template <class Record> void notNegative(const Record& aValue, const char* aField) const {
        // Goes first so that infinity is refused and NaN is reported as not finite, not as below
        // the minimum.
        finite(aValue, aField);
        atLeast(aValue.GetValue(), 0, aField);
    }
    void count(qsizetype aCount, qsizetype aMax, const char* aField) const {
        if (aCount > aMax)
            fail(
                aField, QStringLiteral("holds %1 items, more than %2").arg(aCount).arg(aMax),
                {.Kind = TProjectFileFault::TKind::TooMany, .Value = QString::number(aCount), .Limit = aMax});
    }

private:
    [[noreturn]] void notFinite(const char* aField) const {
        fail(aField, QStringLiteral("is not a finite number"), {.Kind = TProjectFileFault::TKind::NotFinite});
    }

    int FPosition;
    QString FRecord;
};

void checkSettings(const TParameterEinstellungen& s, const Where& w) {
    w.finite(s.FUserhef, "FUserhef");
    w.finite(s.FEStahlDurchEBeton, "FEStahlDurchEBeton");
}

void checkChannel(const TParameterChannel& c, TProductMode aMode, const Where& w) {
    w.text(c.FTyp, "FTyp");
    w.text(c.FScrew, "FScrew");
    w.finite(c.FLaenge, "FLaenge");
    w.finite(c.FAbstand, "FAbstand");
    // The length range is skipped when no function is installed and also when the function has no
    // range for this product mode.
    if (const TChannelLengthRange& range = installedRange()) {
        if (const std::optional<TLengthRange> r = range(aMode)) {
            // The range is compared in inches for pmUSA_imperial and in millimetres otherwise,
            // whatever unit the length is displayed in.
            const auto unit = aMode == pmUSA_imperial ? OwnCustomUnits::lu_in : OwnCustomUnits::lu_mm;
            // Typed lengths are clamped to the range and may come back through a unit conversion.
            const double slack = 1e-9 * std::max(std::abs(r->min), std::abs(r->max));
            // The slack follows the larger limit and applies at both ends. For a range of 100 to
            // 6000 it is 0.000006, so 6000.000001 passes and 6000.00001 does not.
            w.within(c.FLaenge.GetValueIn(unit), r->min - slack, r->max + slack, "FLaenge");
        }
    }
    // The anchor count is checked only when the user has set it.
    if (c.FUserAnkeranzahl) w.within(c.FAnkeranzahl, kMinUserAnchors, kMaxUserAnchors, "FAnkeranzahl");
}

// FAbstand and FAlphaM may be negative and need only be finite; the other lengths must be 0 or
// more.
void checkGeometry(const TParameterGeometry& g, const Where& w) {
    w.finite(g.FAbstand, "FAbstand");
    w.notNegative(g.FBetondeckung, "FBetondeckung");
    w.notNegative(g.FC2_2Schiene, "FC2_2Schiene");
    w.notNegative(g.FC2_1Schiene, "FC2_1Schiene");
    w.notNegative(g.FC1_2Schiene, "FC1_2Schiene");
    w.notNegative(g.FC1_1Schiene, "FC1_1Schiene");
    w.notNegative(g.FAnbauteildicke, "FAnbauteildicke");
    w.finite(g.FAlphaM, "FAlphaM");
    w.notNegative(g.FBetonDicke, "FBetonDicke");
}

void checkLoads(const TParameterChannelLoad& l, const Where& w) {
    const TLoadList* list = l.LoadList();
    if (!list) return;
    // Comes before the loop, so an overlong list is refused without walking through it.
    w.count(list->FItems.size(), kMaxDrawnItems, "FLoads");
    for (const auto& load : list->FItems)
        if (load) w.finite(load->Fx, "FLoads.Fx");
    // The kinds of load list add different fields. The casts are independent tests, so a list that
    // matches more than one of these types gets the checks of each.
    if (const auto* pair = dynamic_cast<const TLoadPair*>(list))
        w.finite(pair->FDistanceLoads, "FDistanceLoads");
    if (const auto* row = dynamic_cast<const TLoadRegular*>(list))
        w.within(row->FNumberOfLoads, 0, kMaxRegularLoads, "FNumberOfLoads");
    if (const auto* nonRegular = dynamic_cast<const TLoadNonRegular*>(list))
        w.finite(nonRegular->FToleranz, "FToleranz");
    if (const auto* bracket = dynamic_cast<const TLoadBracket*>(list))
        w.finite(bracket->FToleranz, "FToleranz");
}

void checkBar(const TCustomReinforcement& r, const Where& w) {
    w.finite(r.Fds, "Fds");
}

// Takes the index instead of a Where because the bars lie in several sub-records, each reported
// under its own path, such as FReinforcementShear.FRegularX.Fdsl.
void checkReinforcement(const TZRBPosition& p, int aIndex) {
    const Where area(aIndex, "FReinforcementArea");
    checkBar(p.ReinforcementArea(), area);
    area.finite(p.ReinforcementArea().Fs, "Fs");
    checkBar(p.ReinforcementSplitting(), Where(aIndex, "FReinforcementSplitting"));
    checkBar(p.ReinforcementTension(), Where(aIndex, "FReinforcementTension"));
    const TParameterReinforcementShear& shear = p.ReinforcementShear();
    checkBar(shear.ZulageX(), Where(aIndex, "FReinforcementShear.FZulageX"));
    checkBar(shear.ZulageY(), Where(aIndex, "FReinforcementShear.FZulageY"));
    const Where x(aIndex, "FReinforcementShear.FRegularX");
    checkBar(shear.RegularX(), x);
    x.finite(shear.RegularX().Fdsl, "Fdsl");
    x.finite(shear.RegularX().Fa, "Fa");
    const Where y(aIndex, "FReinforcementShear.FRegularY");
    checkBar(shear.RegularY(), y);
    y.finite(shear.RegularY().Fdsl, "Fdsl");
    y.finite(shear.RegularY().Fa, "Fa");
}

void checkBracket(const TParameterBracket& b, const Where& w) {
    w.finite(b.Fb, "Fb");
    w.finite(b.Fd, "Fd");
    w.finite(b.Fh, "Fh");
    w.finite(b.FUe, "FUe");
    w.finite(b.Fx1, "Fx1");
    w.finite(b.Fy1, "Fy1");
    w.finite(b.Fz1, "Fz1");
    w.finite(b.FPhase, "FPhase");
    w.finite(b.FstartX, "FstartX");
    w.finite(b.Fa, "Fa");
    w.finite(b.Fbp, "Fbp");
    w.finite(b.Fcp, "Fcp");
    w.finite(b.Fhp, "Fhp");
    w.finite(b.FDM, "FDM");
    // As with the loads, the number of screw positions is limited before they are visited. A
    // faulty bolt is reported by the field name without its index.
    w.count(b.ScrewPositions().FItems.size(), kMaxDrawnItems, "FBracketScrewPositionList");
    for (const auto& bolt : b.ScrewPositions().FItems)
        if (bolt) w.finite(bolt->Fx, "FBracketScrewPositionList.Fx");
}

void checkRevit(const TParameterRevit& r, const Where& w) {
    w.text(r.FFilePath, "FFilePath");
    w.text(r.FRevitVersion, "FRevitVersion");
    w.text(r.FElementGuid, "FElementGuid");
    w.text(r.FElementName, "FElementName");
    w.text(r.FFamilyName, "FFamilyName");
    w.text(r.FHost, "FHost");
    w.text(r.FScheduleLevel, "FScheduleLevel");
}

} // namespace

// Replaces the earlier range. It has to be installed before CheckPosition runs to have an effect;
// an empty function switches the length check off.
void InstallChannelLengthRange(TChannelLengthRange aRange) {
    installedRange() = std::move(aRange);
}

// The counterpart of Where::text for texts that belong to no position: the message starts with the
// field name and the fault's position is left at its default.
void CheckText(const QString& aText, const QString& aField) {
    if (aText.size() > kMaxTextLength)
        throw EProjectFileError(
            QStringLiteral("%1 is longer than %2 characters").arg(aField).arg(kMaxTextLength),
            {.Kind = TProjectFileFault::TKind::TooLong, .Field = aField, .Limit = kMaxTextLength});
}

void CheckProjectHeader(const TProject& aProject) {
    CheckText(aProject.FBauteil, QStringLiteral("FBauteil"));
    CheckText(aProject.FBauvorhaben, QStringLiteral("FBauvorhaben"));
    CheckText(aProject.FProjektnummer, QStringLiteral("FProjektnummer"));
    CheckText(aProject.FAnschrift, QStringLiteral("FAnschrift"));
    CheckText(aProject.FBearbeiter, QStringLiteral("FBearbeiter"));
}

// aIndex is zero-based; the messages count from 1. Only the first fault is reported, so a position
// with several needs a new check after each correction.
void CheckPosition(const TZRBPosition& aPosition, int aIndex) {
    const Where position(aIndex, ""); // the position's own fields
    position.text(aPosition.FNumber, "FNumber");
    position.atLeast(aPosition.FAnzahl, kMinQuantity, "FAnzahl");
    checkSettings(aPosition.Einstellungen(), Where(aIndex, "FEinstellungen"));
    // The product mode goes along because it decides both the length range and the unit it is
    // compared in.
    checkChannel(aPosition.Channel(), aPosition.ProductMode(), Where(aIndex, "FChannel"));
    checkGeometry(aPosition.Geometry(), Where(aIndex, "FGeometry"));
    checkLoads(aPosition.Loads(), Where(aIndex, "FChannelLoad"));
    checkReinforcement(aPosition, aIndex);
    checkBracket(aPosition.Bracket(), Where(aIndex, "FBracket"));
    checkRevit(aPosition.Revit(), Where(aIndex, "FRevitData"));
}

} // namespace loadbounds
