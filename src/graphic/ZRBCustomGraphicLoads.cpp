// Load arrows, sliding ranges and the load value labels of the position drawing.
#include "graphic/ZRBCustomGraphic.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/3DFace_.h"
#include "cad/entities/CADEntityList.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/DoubleList.h"
#include "graphic/DrawingTypes.h"
#include "graphic/PositionDrawingLabels.h"
#include "platform/DelphiFormat.h"
#include "platform/RuntimeErrors.h"

#include <iterator>

namespace {
// The symbol of a value label; empty where the design code defines none.
QString Symbol(positiondrawing::TSymbolFamily aFamily, TLoadType aLoadType, TLastMassWert aTyp) {
    using namespace positiondrawing;
    struct Row {
        const char16_t* europe;
        const char16_t* northAmerica;
        const char16_t* hongKong;
    };
    // The table is indexed by the value of TLastMassWert, so the rows must keep the order of the
    // enumerators. The empty lwL row only holds its place; without it the following rows would
    // move up by one.
    static const Row rows[] = {
        {u"Ng", u"ND", u""},         // lwNg
        {u"Nq", u"NL", u""},         // lwNq
        {u"Nd", u"Nu", u"Nch"},      // lwNd
        {u"Vyg", u"VyD", u""},       // lwVg
        {u"Vyq", u"VyL", u""},       // lwVq
        {u"Vyd", u"Vyu", u"Vych"},   // lwVd
        {u"", u"", u""},             // lwL (below)
        {u"Vxd", u"Vxu", u"Vxch"},   // lwVxd
        {u"Vxg", u"VxD", u""},       // lwVxg
        {u"Vxq", u"VxL", u""},       // lwVxq
        {u"ΔNEd", u"ΔNua", u"ΔNEd"}, // lwDeltaNEd
        {u"ΔNEk", u"ΔNua", u"ΔNEk"}, // lwDeltaNEk
    };
    // The cast turns a negative value into a very large one, so this single comparison rejects
    // values on both sides of the table.
    if (aFamily == sfNone || std::size_t(aTyp) >= std::size(rows)) return QString();
    if (aTyp == lwL) return aLoadType == ltNonregular ? QStringLiteral("x") : QStringLiteral("a");
    const Row& row = rows[aTyp];
    // With sfNone already excluded, any family other than Europe and North America takes the last
    // column.
    return QString::fromUtf16(aFamily == sfEurope         ? row.europe
                              : aFamily == sfNorthAmerica ? row.northAmerica
                                                          : row.hongKong);
}

// "%s = " and the number format of the value with the display unit's suffix.
QString LastMassText(const positiondrawing::TLastMassBloecke& aLabels, TLastMassWert aTyp, double aValue) {
    const bool length = aTyp == lwL;
    // Decimals follow the size of the unit: imperial lengths get three and forces none, while the
    // other modes give lengths none and forces two.
    const char* number =
        aLabels.ProductMode == pmUSA_imperial ? (length ? "%.3f " : "%.0f ") : (length ? "%.0f " : "%.2f ");
    QString suffix = length ? LengthRecord::GetUnitSuffix() : ForceRecord::GetUnitSuffix();
    // The suffix becomes part of a format pattern, where a single percent sign would be read as
    // the start of a placeholder.
    suffix.replace(QLatin1Char('%'), QStringLiteral("%%"));
    const QString pattern = QStringLiteral("%s = ") + QString::fromLatin1(number) + suffix;
    // The arguments must follow the order of the placeholders, symbol first and then value. An
    // empty symbol leaves the equals sign standing at the front.
    return platform::Format(pattern, {Symbol(aLabels.SymbolFamily, aLabels.LoadType, aTyp), aValue});
}

// DrawLastMasse starts with the maximum below the minimum, and that inverted state is what this
// detects. Equal values count as extents because texts lying in one plane have no depth along one
// axis.
bool HasExtents(const TPoint3D& aMax, const TPoint3D& aMin) {
    return aMax.x >= aMin.x && aMax.y >= aMin.y && aMax.z >= aMin.z;
}

// The filled background through four corners in document units, in the current construction.
void AddTextBackground(TCAD_Document& aDocument, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                       const TPoint3D& P4) {
    TUniversalCADObject* construction = aDocument.CurrentConstruction();
    if (!construction) return;
    construction->PrepareEntityList();
    aDocument.SetCurrentColIndex(DrawingColors::Background);
    TSolid_* solid = construction->Entities()->AddSolid(1, 1, 0, P1, P2, P3, P4, {0, 0, 1}, 0);
    if (!solid) return;
    solid->EnableLightning(false);
    solid->SetPXFlag(DrawingPXFlag);
}
} // namespace

void TBrakvikCustomGrafik::AddPfeil(const TPoint3D& P, const TPoint3D& D, std::int32_t Length,
                                    std::int32_t ColInx) {
    // FLastMaxPos is handed on here and later passed to the label builder, so the arrows have to
    // be drawn before the labels that are placed by it.
    AddLoadArrowWidening(FLastMaxPos, P, D, Length, ColInx);
}

void TBrakvikCustomGrafik::AddLastToleranz(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2,
                                           std::int32_t Color) {
    AddSlidingRange(P1, P2, dP2, Color);
}

void TBrakvikCustomGrafik::DrawMasskettenLasten() {
    OpenGroup(DrawingParts::MasskettenLasten.QName(), DrawingParts::MasskettenLasten.SortOrder);
    // Every label takes its own sort order counted up from soLastMassStart, and this limit guards
    // the range. With a MaxLasten of 100, 50 loads pass and 51 throw.
    if (2 * FLastList->Count() > MaxLasten)
        throw EAssertionFailed(QStringLiteral(
            "Es gibt zuviele Lasten. soLastMassketten_Start und soLastMassketten_End entsprechend anpassen"));
    // The list is emptied before the position is tested, so that no entries of an earlier drawing
    // remain when there is none.
    FLastMassList.clear();
    if (!FPosition) return;
    const positiondrawing::TLastMassBloecke labels = positiondrawing::LastMassBloecke(FPosition->Position());
    const std::unique_ptr<TCustomAnbauteil> builder = CreateAnbauteil();
    // Both counters are passed by reference through all blocks. lastIndex rises once per block,
    // massIndex once per label, and massIndex is never reset, which keeps the sort orders
    // distinct.
    std::int32_t lastIndex = 0;
    std::int32_t massIndex = 0;
    for (const positiondrawing::TLastMassBlock& block : labels.Bloecke)
        DrawLastMasse(labels, block, *builder, lastIndex, massIndex);
}

// Draws the labels of one block and then a background sized to them. The labels come first because
// the builder receives the extents while placing each text, and the background reads them
// afterwards.
void TBrakvikCustomGrafik::DrawLastMasse(const positiondrawing::TLastMassBloecke& aLabels,
                                         const positiondrawing::TLastMassBlock& aBlock,
                                         TCustomAnbauteil& aBuilder, std::int32_t& LastIndex,
                                         std::int32_t& MassIndex) {
    // The extents start inverted for each block, so the first text sets both limits and nothing
    // carries over from the block before.
    FLastMassMax = {-NoExtent, -NoExtent, -NoExtent};
    FLastMassMin = {NoExtent, NoExtent, NoExtent};
    const TLastWerte& v = aBlock.Werte;
    auto label = [&](TLastMassWert aTyp, double aValue) {
        DrawLastMassWert(aLabels, aBuilder, aTyp, aValue, LastIndex, MassIndex);
    };
    // Design loads give three labels, characteristic loads five with dynamic loading and six
    // without; a position adds one more. The call order fixes each label's MassIndex and with it
    // the sort order.
    if (aLabels.Bemessungslasten) {
        label(lwNd, v.Nd);
        label(lwVd, v.Vyd);
        if (aLabels.DynamischeBelastung)
            label(lwDeltaNEd, v.DeltaNEd);
        else
            label(lwVxd, v.Vxd);
    } else {
        label(lwNg, v.Ng);
        label(lwNq, v.Nq);
        label(lwVg, v.Vyg);
        label(lwVq, v.Vyq);
        if (aLabels.DynamischeBelastung) {
            label(lwDeltaNEk, v.DeltaNEk);
        } else {
            label(lwVxg, v.Vxg);
            label(lwVxq, v.Vxq);
        }
    }
    if (aBlock.MitPosition) label(lwL, aBlock.Position);

    AddConstruction(QString(), QStringLiteral("Massketten_Last%1_Hintergrund").arg(LastIndex),
                    soLastMassHintergrund, true);
    // A block whose texts the builder did not place has no extents and gets no background.
    if (HasExtents(FLastMassMax, FLastMassMin)) {
        TPoint3D p1{0, 0, 0}, p2{0, 0, 0}, p3{0, 0, 0}, p4{0, 0, 0};
        GetTextBackground(FLastMassMax, FLastMassMin, p1, p2, p3, p4);
        // The texts lie in the plane of their extents: the background goes behind them, as a dimension
        // text's does; in their plane it hides them wherever the depth test favours it.
        TPoint3D extrusion, direction;
        double angle = 0;
        GetTextOrientation(extrusion, direction, angle);
        const TPoint3D back = TextBackgroundShift(extrusion);
        AddTextBackground(*Document(), p1.Add(back), p2.Add(back), p3.Add(back), p4.Add(back));
    }
    // Raised only at the end, so that the labels and the background of a block carry the same
    // number in their names.
    ++LastIndex;
}

// Registers one label under its sort order, opens its own construction and lets the builder place
// the text. FPosition is dereferenced without a test because DrawMasskettenLasten has already
// returned if it is null.
void TBrakvikCustomGrafik::DrawLastMassWert(const positiondrawing::TLastMassBloecke& aLabels,
                                            TCustomAnbauteil& aBuilder, TLastMassWert Typ, double Value,
                                            std::int32_t LastIndex, std::int32_t& MassIndex) {
    const QString text = LastMassText(aLabels, Typ, Value);
    // The entry keeps the index from before the increment, and the construction name below must
    // use entry.MassIndex for that reason. If the first block has four labels they take 0 to 3,
    // and the second block starts at 4.
    const TLastMass entry{soLastMassStart + MassIndex, Typ, LastIndex, MassIndex};
    FLastMassList[entry.SortOrder] = entry;
    ++MassIndex;
    AddConstruction(QString(), QStringLiteral("Massketten_%1_Last%2").arg(entry.MassIndex).arg(LastIndex),
                    entry.SortOrder, true);
    const TGrafikProviders& providers = Providers();
    // Labels across the face take precedence over the chosen view. Of the three calls, only the 3D
    // one also needs the text height provider.
    if (LoadLabelsAcrossTheFace())
        aBuilder.DrawLastMassAcrossTheFace(entry, text, *FPosition, *FLastList, FLastMaxPos, FLastMassMax,
                                           FLastMassMin, providers.AddText);
    else if (FGrafikAnsicht == gr3D)
        aBuilder.DrawLastMass3D(entry, text, *FPosition, *FLastList, FLastMaxPos, providers.GetMassTextHeight,
                                FLastMassMax, FLastMassMin, providers.AddText);
    else
        aBuilder.DrawLastMass2D(entry, text, *FPosition, *FLastList, FLastMaxPos, FLastMassMax, FLastMassMin,
                                providers.AddText);
}
