// Designations: the short and long channel texts and the bolt texts.
#include "calculation/PreCalculation.h"

#include "calculation/CatalogDataOfCode.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "platform/DelphiFormat.h"
#include "platform/DelphiRound.h"

using namespace precalc;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The catalog designation with the rebar-tail or edge-reinforced prefix.
QString railDesignation(const TDBRail& aRail, bool aRebarTail, TChannelPosition aChannelPosition) {
    // The rebar tail is tested first, so it wins over the edge-reinforced prefix when both apply.
    QString name = aRail.Bezeichnung();
    QString replacement;
    if (aRebarTail)
        replacement = QStringLiteral("ZRB-RT ");
    else if (aRail.GetIsQEVSchiene() && IsQEVPosition(aChannelPosition))
        replacement = QStringLiteral("ZRB-EC ");
    if (!replacement.isEmpty()) {
        // The four characters searched for include the blank, and the replacements end in a blank
        // too, so the rest of the designation keeps its spacing. Only the first match is replaced;
        // a designation without it stays unchanged.
        const qsizetype at = name.indexOf(QLatin1String("ZRB "), 0, Qt::CaseInsensitive);
        if (at >= 0) name.replace(at, 4, replacement);
    }
    return name;
}

// Outside the American modes only short anchors are marked. Within them the atS anchor type is
// decided first and hides the KV mark, then US and KV can combine. The leading blank belongs to
// the suffix because the formats put it directly behind the designation.
QString markerSuffix(const TDBRail& aRail, TProductMode aProductMode, bool aKurzeAnker) {
    if (!IsAmericaMode(aProductMode)) return aKurzeAnker ? QStringLiteral(" KV") : QString();
    const bool rebarTails = aRail.GetIsGeeignetFuerRebarTails();
    if (aRail.GetAnkertyp() == atS) return rebarTails ? QStringLiteral(" US S") : QStringLiteral(" S");
    if (rebarTails) return aKurzeAnker ? QStringLiteral(" US KV") : QStringLiteral(" US");
    return aKurzeAnker ? QStringLiteral(" KV") : QString();
}

// Whole millimetres, at least four digits; US imperial lengths count 25 mm to the inch.
QString lengthPart(double aLaenge, TProductMode aProductMode) {
    // An imperial length of 10 becomes 10 * 25 = 250 and is written as 0250. This factor serves
    // the designation only; the long text prints the inches themselves.
    const double millimetres = aProductMode == pmUSA_imperial ? aLaenge * 25 : aLaenge;
    return QString::number(platform::Round(millimetres)).rightJustified(4, u'0');
}

QString lowerText(int32_t aID) {
    return GetResText(aID).toLower();
}

} // namespace

// Collects the parts of the designation under one-letter names and picks a format by product mode
// and by whether the rebar tail has a step. The result is empty without a rail, for pmEN1992_4,
// and when the rail has no data for the design code.
QString TPreCalculation::GetRailNameShort(double aLaenge, int32_t aAnkeranzahl, TProductMode aProductMode,
                                          bool aRebarTail, double aC1_1, const TUserHefInfo& aUserHefInfo,
                                          TChannelPosition aChannelPosition) {
    const TDBRail* rail = aUserHefInfo.Rail;
    if (!rail || aProductMode == pmEN1992_4 || !railData(aProductMode, rail).any()) return QString();
    const bool kurzeAnker = IsKurzeAnker(rail, aProductMode, aUserHefInfo);
    const QString N = railDesignation(*rail, aRebarTail, aChannelPosition);
    const QString K = markerSuffix(*rail, aProductMode, kurzeAnker);
    const QString L = lengthPart(aLaenge, aProductMode);
    // The depth is part of the name only for short anchors and brings its own hyphen, so an empty
    // H leaves no gap in the format.
    const QString H = kurzeAnker ? platform::Format(QStringLiteral("-%s"),
                                                    {GetProfilHefAsString2(aProductMode, aUserHefInfo)})
                                 : QString();
    const QString F = rail->GetAusfuehrungAsString();
    // Short anchors and QEV positions carry no CE/ICE name. C is used only by the formats without
    // a step outside the American modes.
    const QString C = kurzeAnker || IsQEVPosition(aChannelPosition) ? QString() : rail->GetCEICEName();
    const int A = aAnkeranzahl;

    bool withStep = false;
    // R and withStep keep these defaults for rails without rebar tails, which then take the
    // formats further down.
    int R = 0;
    if (rail->GetIsGeeignetFuerRebarTails()) {
        const TCa1Info info = rail->GetRebarTailCa1(aC1_1);
        // Only these three result types put the count R into the name; with another type the rail
        // is named as if it had no step.
        withStep = info.Typ == tca1_min || info.Typ == tca1_max || info.Typ == tca1_Staffel;
        R = info.Anzahl;
    }
    // A single digit gets a leading zero from the format: R = 4 with A = 3 gives -04-3A-, R = 12
    // gives -12-3A-.
    const bool oneDigit = R >= 1 && R <= 9;

    // Hong Kong has its own formats because the depth H is left out of them, with or without a
    // step.
    if (aProductMode == pmHongKong) {
        if (withStep)
            return platform::Format(oneDigit ? QStringLiteral("%s%s-%s-0%d-%dA-%s")
                                             : QStringLiteral("%s%s-%s-%d-%dA-%s"),
                                    {N, K, L, R, A, F});
        return platform::Format(QStringLiteral("%s%s-%s-%dA-%s %s"), {N, K, L, A, F, C});
    }
    // Must come before the American test, as a stepped rebar tail is named alike in American and
    // other modes.
    if (withStep)
        return platform::Format(oneDigit ? QStringLiteral("%s%s-%s-0%d%s-%dA-%s")
                                         : QStringLiteral("%s%s-%s-%d%s-%dA-%s"),
                                {N, K, L, R, H, A, F});
    if (IsAmericaMode(aProductMode))
        return platform::Format(QStringLiteral("%s%s-%s%s-%dA-%s"), {N, K, L, H, A, F});
    return platform::Format(QStringLiteral("%s%s-%s%s-%dA-%s %s"), {N, K, L, H, A, F, C});
}

namespace {

// The short designation of the position's channel (aUserHefInfo.Rail, set) with aAnkeranzahl anchors.
QString railNameShort(const TPreCalcPosition& aPosition, int32_t aAnkeranzahl,
                      const TUserHefInfo& aUserHefInfo) {
    // The rebar-tail flag is taken from the rail itself, so prefix and step always refer to the
    // same rail. The rail pointer is followed unchecked; both callers return early when it is
    // null.
    return TPreCalculation::GetRailNameShort(
        aPosition.Channel->FLaenge.GetValue(), aAnkeranzahl, aPosition.ProductMode(),
        aUserHefInfo.Rail->GetIsGeeignetFuerRebarTails(), aPosition.Geometry->FC1_1Schiene.GetValue(),
        aUserHefInfo, aPosition.Geometry->FChannelPosition);
}

} // namespace

// Works out the anchor count from the length list instead of taking it from the caller, and leaves
// the channel's stored count untouched, unlike GetRailNameLong.
QString TPreCalculation::GetRailNameShort(const TDBRailsLengthlist* aRailsLengthList,
                                          const TPreCalcPosition& aPosition,
                                          const TUserHefInfo& aUserHefInfo) {
    const TDBRail* rail = aUserHefInfo.Rail;
    if (!rail) return QString();
    return railNameShort(aPosition, GetAnkerAnzahl(rail, aRailsLengthList, aPosition), aUserHefInfo);
}

namespace {

// Describes which text resource to load and which arguments its placeholders expect. The two flags
// must match the text behind the id, since they select the argument list.
struct TenderTemplate {
    int32_t id = 0; // 0: no text
    bool withDepth = false;
    bool countAsText = false; // the anchor count fills a "%s"
};

// R stands for a rail suited to rebar tails, U for a user-defined depth, T for anchor type atS and
// Z for a designation containing "0+". Z counts only in the US and Canadian modes. Rows with true
// expect the depth as second value.
TenderTemplate tenderTemplate(TProductMode aProductMode, bool R, bool U, bool T, bool Z) {
    const bool UT = U || T;
    switch (aProductMode) {
    case pmEurope:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK:
        if (R) return UT ? TenderTemplate{20000491, true} : TenderTemplate{20000460, false};
        if (UT) return {20000485, true};
        if (aProductMode == pmEurope) return {20000832, false};
        // Among these European modes pmEurope has its own text; the 2018 modes share one that
        // takes the anchor count as a string.
        return {1684, false, true};
    case pmAustralia:
        if (R) return UT ? TenderTemplate{20001170, true} : TenderTemplate{20001171, false};
        return UT ? TenderTemplate{20001172, true} : TenderTemplate{20001169, false};
    case pmUSA_imperial:
    case pmUSA_metric:
        if (R) return UT || Z ? TenderTemplate{20000492, true} : TenderTemplate{20000462, false};
        return UT || Z ? TenderTemplate{20000486, true} : TenderTemplate{1685, false};
    case pmCanada:
        if (R) return UT || Z ? TenderTemplate{20000492, true} : TenderTemplate{20000462, false};
        // Without rebar tails Canada uses one text whatever U, T and Z say, so a special depth is
        // not mentioned there.
        return {20000270, false};
    case pmHongKong:
        if (R) return {20000460, false};
        return UT ? TenderTemplate{20000485, true} : TenderTemplate{20000622, false};
    default:
        // Id 0 makes the caller return an empty text; pmEN1992_4 ends up here.
        return {};
    }
}

} // namespace

// Builds the tender text from the short name, optional depth, material, length and anchor count.
// Besides returning the text it stores the count in the channel.
QString TPreCalculation::GetRailNameLong(const TDBRailsLengthlist* aRailsLengthList,
                                         const TPreCalcPosition& aPosition,
                                         const TUserHefInfo& aUserHefInfo) {
    const TDBRail* rail = aUserHefInfo.Rail;
    if (!rail) return QString();
    TParameterChannel& channel = *aPosition.Channel;
    const TProductMode mode = aPosition.ProductMode();
    // The position is const but its channel is reached through a pointer, so this write changes
    // the caller's data. It happens before the template is chosen, hence also when the returned
    // text is empty.
    channel.FAnkeranzahl = GetAnkerAnzahl(rail, aRailsLengthList, aPosition);

    const TenderTemplate tpl =
        tenderTemplate(mode, rail->GetIsGeeignetFuerRebarTails(), IsNutzerdefiniertHef(mode, aUserHefInfo),
                       rail->GetAnkertyp() == atS, rail->Bezeichnung().contains(QLatin1String("0+")));
    if (tpl.id == 0) return QString();

    const QString S = railNameShort(aPosition, channel.FAnkeranzahl, aUserHefInfo);
    // Materials other than rmst and rmA4 leave M empty; its placeholder is still filled, so the
    // later values do not shift.
    QString M;
    if (channel.FRailMaterial == rmst)
        M = lowerText(1264);
    else if (channel.FRailMaterial == rmA4)
        M = lowerText(1106);
    const double length = channel.FLaenge.GetValue();
    // The length is printed in the unit it is held in: three decimals for inches, none for
    // millimetres.
    const QString Lt = mode == pmUSA_imperial ? platform::Format(QStringLiteral("%.3f in"), {length})
                                              : platform::Format(QStringLiteral("%.0f mm"), {length});
    const int n = channel.FAnkeranzahl;
    // Without the language text the values stand one per line.
    if (tpl.withDepth) {
        const QString fallback = QStringLiteral("%s\r\n%s\r\n%s\r\n%s\r\n%d");
        const QString D = GetProfilHefAsString(mode, aUserHefInfo);
        // The arguments must keep the order and kind of the placeholders: four strings, then the
        // count as a number.
        return platform::FormatOr(GetResText(tpl.id, fallback), fallback, {S, D, M, Lt, n});
    }
    if (tpl.countAsText) {
        const QString fallback = QStringLiteral("%s\r\n%s\r\n%s\r\n%s");
        // The count is converted to a string because this template has "%s" in the last place,
        // where the others have "%d".
        return platform::FormatOr(GetResText(tpl.id, fallback), fallback, {S, M, Lt, QString::number(n)});
    }
    const QString fallback = QStringLiteral("%s\r\n%s\r\n%s\r\n%d");
    return platform::FormatOr(GetResText(tpl.id, fallback), fallback, {S, M, Lt, n});
}

namespace {

// Attaches the length unit of the product mode to the catalog number. Without screw data for the
// mode the record is empty.
XLengthRecord screwLength(TProductMode aProductMode, const TDBScrew& aScrew) {
    const TDBScrewData_Custom* data = screwData(aProductMode, &aScrew);
    if (!data) return XLengthRecord::Empty();
    return {data->GetLaenge(), xLengthUnit(aProductMode)};
}

} // namespace

QString TPreCalculation::GetScrewName(TProductMode aProductMode, const TDBScrew* aScrew) {
    if (!aScrew || aProductMode == pmEN1992_4) return QString();
    const XLengthRecord length = screwLength(aProductMode, *aScrew);
    // Imperial names give the length twice, rounded millimetres first and inches with three
    // decimals in brackets. The other modes print the stored value without converting it.
    const QString lengthText =
        aProductMode == pmUSA_imperial
            ? platform::Format(QStringLiteral("%.0f (%.3f %s)"),
                               {length.GetValueIn(OwnCustomUnits::lu_mm),
                                length.GetValueIn(OwnCustomUnits::lu_in), QStringLiteral("in")})
            : platform::Format(QStringLiteral("%.0f"), {length.GetValue()});
    return aScrew->Bezeichnung() + QStringLiteral(" x ") + lengthText + QStringLiteral(", ") +
           aScrew->GetAusfuehrungAsString() + u' ' + aScrew->GetGueteAsString();
}

// Puts the texts on separate CRLF lines: name, channel, finish if known, length, grade and a
// closing text.
QString TPreCalculation::GetScrewNameLong(TProductMode aProductMode, const TDBScrew* aScrew,
                                          const QString& aChannelName) {
    if (!aScrew) return QString();
    const TScrewType model = aScrew->GetScrewType();
    // The range test depends on stB1 to stB6 being consecutive in TScrewType; a type inserted
    // between them would count as North American too.
    const bool northAmericanModel =
        (aProductMode == pmUSA_imperial || aProductMode == pmUSA_metric) && model >= stB1 && model <= stB6;
    const QString name = GetScrewName(aProductMode, aScrew);
    QStringList lines;
    const QString plain = QStringLiteral("%s");
    lines << platform::FormatOr(GetResText(northAmericanModel ? 20000484 : 1463, plain), plain, {name});
    lines << aChannelName;
    // The finish brings its own line break and is put before the length, so an unknown finish adds
    // no blank line: five lines instead of six, if the texts themselves are single lines.
    QString finish;
    if (aScrew->GetAusfuehrung() == saGv)
        finish = GetResText(1467) + CRLF;
    else if (aScrew->GetAusfuehrung() == saFv)
        finish = GetResText(1264) + CRLF;
    const QString lengthLabel = GetResText(1464);
    // The length is given in millimetres in every mode, the imperial one included, so it is
    // converted explicitly.
    lines << finish +
                 platform::Format(
                     QStringLiteral("%s L=%.0fmm"),
                     {lengthLabel, screwLength(aProductMode, *aScrew).GetValueIn(OwnCustomUnits::lu_mm)});
    const QString gradeLabel = GetResText(1465);
    const QString grade = aScrew->GetGueteAsString();
    lines << platform::Format(QStringLiteral("%s %s"), {gradeLabel, grade});
    lines << GetResText(1466);
    return lines.join(CRLF);
}
