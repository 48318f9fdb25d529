// The anchor rows: one node per anchor with the check rows of its family's table, then the anchor's steel and
// concrete interaction rows. EN 1992-4 / AS 5216, Europe / Hong Kong and the North-American codes.
#include "result/AnchorRows.h"
#include "result/ResultOverviewForm.h"
#include "result/ResultRows.h"

#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"

#include <QStandardItem>

namespace result {

namespace {

// What one row prints of its check record.
struct AnchorValues {
    // Borrowed from the load's record through get(), so it is valid only while the load keeps that
    // record. Null means the row has nothing to print, because the load is of another class or
    // holds no such record.
    const TNachweis* check = nullptr;
    double action = 0;
    double resistance = 0;
    // The utilisation handed to the tree. It is taken from the record on its own and not computed
    // here from action and resistance, because the length rows of the EN and EU tables read
    // FAuslastungLaenge instead of Eta().
    double eta = 0;
};

// Row conditions; a row is shown when every bit of its condition holds.
enum : unsigned {
    // Switches a row off for one code column: holds() pairs this bit with a constant false, so any
    // condition that contains it fails. Rows that exist in only one of the two codes use it for
    // the other.
    kNever = 1u << 0,
    kPerformed = 1u << 1,
    // The bits from here to kNoRebarTails, apart from the kTna pair, come as a state and its
    // opposite. Naming neither means the state does not matter, and naming both would hide the row
    // for good. Text 1223 carries P | kNotN = 2 | 8 = 10 and text 1224 carries P | kN = 2 | 4 = 6,
    // so at most one of them shows for an anchor.
    kN = 1u << 2,
    kNotN = 1u << 3,
    kX = 1u << 4,
    kNotX = 1u << 5,
    kY = 1u << 6,
    kNotY = 1u << 7,
    // Unlike the other pairs, kTna1 and kTna2 can both fail: with tnaNone neither test holds, and
    // the rows that name one of them are left out. They choose between the two Y records of a
    // load, such as FQuerAnkerY1 and FQuerAnkerY2.
    kTna1 = 1u << 8,
    kTna2 = 1u << 9,
    // Besides showing the two rebar-tail rows, this bit decides which action the " Y" rows of text
    // 1668 print: FVEdac (FVuaac in the US table) with rebar tails and FVEda (FVuaa) without. Both
    // variants read the same record, so exactly one of them may match.
    kRebarTails = 1u << 10,
    kNoRebarTails = 1u << 11,
    // Tests the utilisation instead of NachweisGefuehrt(). One AS 5216 row,
    // FQuerZulageBewehrungVerbundX, uses it in place of kPerformed.
    kEtaPositive = 1u << 12,
};
// Short form for the tables. The rows 20000446 and 20000447 leave it out on purpose of their
// condition: with rebar tails they show whenever the record exists, whether or not
// NachweisGefuehrt() is true.
constexpr unsigned P = kPerformed;

// One row of a family's table; conditions and symbols per code of the family (EN 1992-4 / AS 5216, Europe /
// Hong Kong, US / Canada).
template <class Load> struct AnchorRow {
    // Resource id of the row's label. Several rows may share one id and differ only in suffix or
    // condition, as the edge checks under 1231 do, so the id does not identify a row.
    int text;
    const char* suffix;
    // Index 0 or 1 is RowContext::code, and the two symbol arrays below use the same index. An
    // empty symbol is acceptable only where the condition in the same column contains kNever,
    // since nothing else stops it from being printed.
    unsigned when[2];
    const char* action[2];
    const char* resistance[2];
    // A plain function pointer, so the lambdas in the tables must stay free of captures. It may
    // return an empty AnchorValues, which makes addAnchorRows skip the row.
    AnchorValues (*values)(const Load& aLoad);
    // The fields from here on are trailing defaults of an aggregate and are filled by position. To
    // set a later one a row must spell out those before it: 'L', true, false, -1 sets the
    // precision and repeats the defaults for fire and seismic.
    char unit = 'F';      // 'F' force, 'L' length
    bool fire = true;     // the resistance takes the fire suffix
    bool seismic = false; // the resistance takes the seismic prefix
    // Read only when the context is imperial, so a value here has no effect on metric output.
    int precision = 0;    // US imperial: decimals of the note; -1 for the two-decimal note
};

// The values of record REC of the load cast to T (nothing when the load is not a T).
#define FASTRION_ANCHOR_VALUES(Base, T, REC, ACT, RES, ETA)                                                  \
    [](const Base& aBase) -> AnchorValues {                                                                  \
        const T* l = dynamic_cast<const T*>(&aBase);                                                         \
        const auto* c = l ? l->REC.get() : nullptr;                                                          \
        return c ? AnchorValues{c, double(c->ACT), double(c->RES), double(c->ETA)} : AnchorValues{};         \
    }

// What a table's rows need of the tree and of the anchor.
struct RowContext {
    TfrmResultOverview& form;
    QStandardItem* node;
    // Passed through unchanged to AddTreeNode with every row. It is not the maximum of this
    // anchor, which addAnchorNode receives separately.
    double maxAuslastung;
    // Column of the row arrays, used as an index without a range check. The callers in this
    // namespace pass only 0 or 1.
    int code;
    bool rebarTails;
    // The same object the table's rows read, seen through its base class, because holds() needs
    // the three FBewehrungMassgebend flags whatever the family. Those flags must be up to date
    // before the rows are added.
    const TCustomAnchorLoad& load;
    TNachweisAuswahl tna;
    bool imperial;
};

// Requires v.check to be non-null. The caller tests that first, since the table below dereferences
// it even for conditions that do not ask about the check.
bool holds(unsigned aWhen, const RowContext& c, const AnchorValues& v) {
    const TCustomAnchorLoad& l = c.load;
    // All the tests are evaluated up front, whatever bits the row asks for, and the loop then
    // looks only at those set in aWhen. A new condition bit needs an entry here; without one it
    // would be ignored and the row shown.
    const std::pair<unsigned, bool> tests[] = {
        {kNever, false},
        {kPerformed, v.check->NachweisGefuehrt()},
        {kN, l.FBewehrungMassgebendN},
        {kNotN, !l.FBewehrungMassgebendN},
        {kX, l.FBewehrungMassgebendQuerX},
        {kNotX, !l.FBewehrungMassgebendQuerX},
        {kY, l.FBewehrungMassgebendQuerY},
        {kNotY, !l.FBewehrungMassgebendQuerY},
        {kTna1, c.tna == tna1},
        {kTna2, c.tna == tna2},
        {kRebarTails, c.rebarTails},
        {kNoRebarTails, !c.rebarTails},
        {kEtaPositive, v.check->Eta() > 0},
    };
    // The bits are joined by "and". For P | kN = 6, the row needs NachweisGefuehrt() and
    // FBewehrungMassgebendN; entries such as kX are skipped because 6 & 16 is 0.
    for (const auto& [bit, ok] : tests)
        if ((aWhen & bit) && !ok) return false;
    // A condition of 0 ends up here as well and would always show the row.
    return true;
}

// Adds the rows in table order, so the order of the table is the order in the tree. Load and the
// row count are deduced from the array, which ties each table to loads of its own family.
template <class Load, size_t N>
void addAnchorRows(const RowContext& c, const AnchorRow<Load> (&aRows)[N], const Load& aLoad) {
    const QString fire = c.form.GetFireSuffix(), seismic = c.form.GetSeismicPrefix();
    for (const auto& row : aRows) {
        const AnchorValues v = row.values(aLoad);
        // The null test has to stand first: it keeps holds() from dereferencing a missing record.
        if (!v.check || !holds(row.when[c.code], c, v)) continue;
        const bool length = row.unit == 'L';
        // The unit is only a label. The values are printed as the record holds them, with no
        // conversion between metric and imperial here.
        const QString unit = c.imperial ? (length ? QStringLiteral("in") : QStringLiteral("lbs"))
                                        : (length ? QStringLiteral("mm") : QStringLiteral("kN"));
        const QString action = QString::fromUtf8(row.action[c.code]);
        // The order is seismic prefix, symbol, fire suffix. In the US table only the rows 1222 and
        // 1223 ask for the prefix, and they switch the suffix off, so their text is the prefix
        // followed by "φ * Np" or "φ * Ncb", or the "R *" form for Canada.
        const QString resistance = (row.seismic ? seismic : QString()) +
                                   QString::fromUtf8(row.resistance[c.code]) + (row.fire ? fire : QString());
        // Imperial rows go through the US text with the row's number of decimals, for example 0
        // for forces and 3 for the lengths of 20000447. A precision of -1, as in row 20000335,
        // sends an imperial row to the general text, which all metric rows use; the unit still
        // reads "in".
        const QString note =
            c.imperial && row.precision >= 0
                ? TfrmResultOverview::GetNachweisTextUS(action, unit, v.action, resistance, v.resistance,
                                                        unit, row.precision)
                : TfrmResultOverview::GetNachweisText(action, unit, v.action, resistance, v.resistance, unit);
        // The utilisation goes in as its own argument beside the finished note, so changing the
        // wording of a note does not affect it.
        c.form.AddTreeNode(c.node, GetResText(row.text) + QString::fromUtf8(row.suffix), c.maxAuslastung,
                           note, v.eta);
    }
}

// The argument lists of the interaction notes.
enum class NoteArgs { Alpha3Value, Alpha3, Alpha2TwoValue, Alpha3NineValue, Value, ValueBetaN, Betas };

// One interaction note: the format it shows, its pattern and arguments; betaN: the row's utilisation is βN;
// qev: only at the two QEV bracket positions.
struct InteractionNote {
    // The key of the search in addInteractionRow. Only the first entry with a given format is ever
    // used, so a second one for the same format in a list would have no effect.
    TNachweisFormat format;
    const char* pattern;
    // Has to agree with the placeholders of the pattern in number, order and kind, since the two
    // are matched only when the note is formatted. Alpha3Value, for instance, needs three
    // exponents and then one value.
    NoteArgs args;
    bool betaN = false;
    bool qev = false;
};

// The steel (aSteel) or concrete interaction row of the record by the first note of the list for its format.
template <class Interaction, size_t N>
void addInteractionRow(const RowContext& c, const InteractionNote (&aNotes)[N], const Interaction& r,
                       bool aSteel) {
    // The steel and concrete halves of the record are independent: each has its own format,
    // exponent and value, and aSteel selects all three together.
    const TNachweisFormat format = aSteel ? r.NachweisFormatStahl : r.NachweisFormatBeton;
    const double a = aSteel ? r.alphaAnchorStahl : r.alphaAnchorBeton;
    const double v = aSteel ? r.ValueAnchorStahl : r.ValueAnchorBeton;
    // A format that the list does not name falls through the loop, and the anchor then gets no row
    // for this interaction.
    for (const InteractionNote& n : aNotes) {
        if (n.format != format) continue;
        if (n.qev) {
            // Without a data module or a current position the place counts as cpDecke, which is
            // neither of the QEV brackets, so the QEV note is left out rather than failing on a
            // null pointer.
            const TZRBPosition* current = dmZRB ? dmZRB->CurrentPosition() : nullptr;
            const TChannelPosition place =
                current ? current->Geometry().FChannelPosition : TChannelPosition(cpDecke);
            // Leaves the function instead of trying further notes: outside the two brackets this
            // format has no row at all.
            if (place != cpTopOfSlabBracket_QEV && place != cpGeneralBracket_QEV) return;
        }
        const QString pattern = QString::fromUtf8(n.pattern), notDecisive = GetResText(1335);
        QString note;
        switch (n.args) {
        case NoteArgs::Alpha3Value:
            // The one exponent serves all three terms. With a = 1.5 and v = 80, kSteelPowerNote
            // gives "βN^1.5 + βVx^1.5 + βVy^1.5 = 80.00 %" (with a point as decimal separator).
            note = platform::Format(pattern, {a, a, a, v});
            break;
        case NoteArgs::Alpha3:
            note = platform::Format(pattern, {a, a, a});
            break;
        case NoteArgs::Alpha2TwoValue:
            // The third exponent is fixed at 2, and in the pattern of kSteelNotesUS it falls on
            // βVx. With a = 1.5 the left side reads "βN^1.5 + βVy^1.5 + βVx^2.0".
            note = platform::Format(pattern, {a, a, 2.0, v});
            break;
        case NoteArgs::Alpha3NineValue:
            // The 0.9 only fills the divisor shown in the pattern; v is printed as it comes from
            // the record and is not divided here.
            note = platform::Format(pattern, {a, a, a, 0.9, v});
            break;
        case NoteArgs::Value:
            note = platform::Format(pattern, {v});
            break;
        case NoteArgs::ValueBetaN:
            note = platform::Format(pattern, {v, r.betaNAnchorBeton});
            break;
        case NoteArgs::Betas:
            // These arguments, like those of ValueBetaN, are concrete values whatever aSteel says,
            // so both kinds belong only in the concrete lists. Text 1335 fills the closing %s.
            note = platform::Format(
                pattern, {r.betaNAnchorBeton, r.betaVxAnchorBeton, r.betaVyAnchorBeton, notDecisive});
            break;
        }
        // Text 1378 labels the steel row and 1379 the concrete row. A note with betaN reports βN
        // as the row's utilisation, because its text lists the three ratios separately instead of
        // one combined value.
        c.form.AddTreeNode(c.node, GetResText(aSteel ? 1378 : 1379), c.maxAuslastung, note,
                           n.betaN ? r.betaNAnchorBeton : v);
        return;
    }
}

// The anchor node ("%s %d" with text 1217) at the anchor's maximum; null when refused.
QStandardItem* addAnchorNode(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex,
                             double aMaxAuslastung, double aMaximum) {
    // aIndex counts from 0 and the label from 1, so index 0 gives text 1217 followed by "1". The
    // node is created with an empty note and utilisation 0; the real figure is set afterwards.
    QStandardItem* node =
        aForm.AddTreeNode(aParent, platform::Format(QStringLiteral("%s %d"), {GetResText(1217), aIndex + 1}),
                          aMaxAuslastung, QString(), 0);
    // The maximum is written to the cell and to the node separately, and both must receive the
    // same number. A refused node skips this and is returned as null, which the caller has to
    // check.
    if (node) {
        aForm.SetAuslastungCell(node, aMaximum);
        aForm.SetNodeAuslastung(node, aMaximum);
    }
    return node;
}

// Shared by the European and the US concrete lists. The final %s takes a text, so this pattern
// fits only NoteArgs::Betas; "%%" prints a single percent sign.
constexpr const char* kBetasNote = "βN = %.2f %%; βVx = %.2f %%; βVy = %.2f %%; %s";
// The /1.2 is part of the text only. The value printed behind it is the record's own, passed in
// unchanged.
constexpr const char* kDiv12Note = "(βN + βVy + βVx)/1.2 = %.2f %%";
// Shows the exponents with one decimal, for the steel rows of the EN and EU tables. The concrete
// lists write their own power pattern with two decimals, so 1.5 reads "1.50" there.
constexpr const char* kSteelPowerNote = "βN^%.1f + βVx^%.1f + βVy^%.1f = %.2f %%";
constexpr const char* kQEVNote = "βN + βV = %.2f %%";

// EN 1992-4 (code 0) and AS 5216 (code 1).
using ENLoad = TCustomAnchorLoadEN1992_4;
// ACT and RES are pasted in as member names and ETA as a member expression, so a misspelt field
// fails to compile. Here the target class is the table's own load class, so the cast succeeds and
// only a missing record empties the row.
#define EN_ANY(REC, ACT, RES) FASTRION_ANCHOR_VALUES(ENLoad, ENLoad, REC, ACT, RES, Eta())
// For records that only TAnchorLoadEN1992_4 holds. Given an AS 5216 load the cast yields null and
// the row disappears, in addition to the kNever in its second column; AS_ONLY is the mirror image.
#define EN_ONLY(REC, ACT, RES) FASTRION_ANCHOR_VALUES(ENLoad, TAnchorLoadEN1992_4, REC, ACT, RES, Eta())
#define AS_ONLY(REC, ACT, RES) FASTRION_ANCHOR_VALUES(ENLoad, TAnchorLoadAS5216, REC, ACT, RES, Eta())
// Records both concrete classes hold.
#define EN_BOTH(REC, ACT, RES)                                                                               \
    [](const ENLoad& aLoad) {                                                                                \
        const AnchorValues en = EN_ONLY(REC, ACT, RES)(aLoad);                                               \
        return en.check ? en : AS_ONLY(REC, ACT, RES)(aLoad);                                                \
    }

// clang-format off
const AnchorRow<ENLoad> kRowsEN[] = {
    {1220, "", {P, P}, {"NEd,a", "Na*"}, {"NRd,s,a", "NRd,s,a"}, EN_ANY(FZugAnker, FNEda, FNRds_a)},
    {1221, "", {P, P}, {"NEd,a", "Na*"}, {"NRd,s,c", "NRd,s,c"}, EN_ANY(FZugAnkerSchiene, FNEda, FNRds_c)},
    {1222, "", {P, P}, {"NEd,a", "Na*"}, {"NRd,p", "NRd,p"}, EN_ANY(FZugHerausziehen, FNEda, FNrdp)},
    {1223, "", {P | kNotN, P | kNotN}, {"NEd,a", "Na*"}, {"NRd,c", "NRd,c"}, EN_ANY(FZugBetonausbruch, FNEda, FNRdc)},
    {20000800, "", {P, P | kNotN}, {"NEd,a", "Na*"}, {"NRd,sp", "NRd,sp"}, EN_ANY(FZugSpalten, FNEda, FNRdsp)},
    {1224, "", {P | kN, P | kN}, {"NEd,re,a", "Nre,a*"}, {"NRd,re", "NRd,re"}, EN_BOTH(FZugZulagebewehrung, FNEdrea, FNRdre)},
    {1225, "", {P | kN, P | kN}, {"NEd,re,a", "Nre,a*"}, {"NRd,a", "NRd,a"}, EN_BOTH(FZugVerbundversagen, FNEdrea, FNrda)},
    {20000335, "", {P, P}, {"lbd", "lbd"}, {"lb", "lb"}, FASTRION_ANCHOR_VALUES(ENLoad, ENLoad, FZugBetonversagenRebar, Flb_, Flb, FAuslastungLaenge), 'L'},
    {1229, " Y", {P | kTna1, P | kTna1}, {"VEd,a,y", "Va,y*"}, {"VRd,s,a,y", "VRd,s,a,y"}, EN_ANY(FQuerAnkerY1, FVEda, FVrdsa)},
    {1229, " Y", {P | kTna2, P | kTna2}, {"VEd,a,y", "Va,y*"}, {"VRd,s,a,y", "VRd,s,a,y"}, EN_ANY(FQuerAnkerY2, FVEda, FVrdsa)},
    {1229, " X", {P, P}, {"VEd,a,x", "Va,x*"}, {"VRd,s,a,x", "VRd,s,a,x"}, EN_ANY(FQuerAnkerX, FVEda, FVrdsa)},
    {1668, " Y", {P | kTna1 | kNoRebarTails, P | kTna1 | kNoRebarTails}, {"VEd,a,y", "Va,y*"}, {"VRd,s,c,y", "VRd,s,c,y"}, EN_ANY(FQuerYAnkerSchiene1, FVEda, FVrdsc)},
    {1668, " Y", {P | kTna1 | kRebarTails, P | kTna1 | kRebarTails}, {"VEd,a,y", "Va,y*"}, {"VRd,s,c,y", "VRd,s,c,y"}, EN_ANY(FQuerYAnkerSchiene1, FVEdac, FVrdsc)},
    {1668, " Y", {P | kTna2 | kNoRebarTails, P | kTna2 | kNoRebarTails}, {"VEd,a,y", "Va,y*"}, {"VRd,s,c,y", "VRd,s,c,y"}, EN_ANY(FQuerYAnkerSchiene2, FVEda, FVrdsc)},
    {1668, " Y", {P | kTna2 | kRebarTails, P | kTna2 | kRebarTails}, {"VEd,a,y", "Va,y*"}, {"VRd,s,c,y", "VRd,s,c,y"}, EN_ANY(FQuerYAnkerSchiene2, FVEdac, FVrdsc)},
    {1668, " X", {P, P}, {"VEd,a,x", "Va,x*"}, {"VRd,s,c,x", "VRd,s,c,x"}, EN_ANY(FQuerXAnkerSchiene, FVEda, FVrdsc)},
    {1230, " Y", {P | kNotY, P | kNotY}, {"VEd,a", "Va*"}, {"VRd,cp", "VRd,cp"}, EN_ANY(FQuerYPryout, FVeday, FVRdcp)},
    {1230, " Y", {P | kY, P | kY}, {"VEd,a", "Va*"}, {"VRd,cp", "VRd,cp"}, EN_ANY(FQuerYPryoutWithReinforcement, FVeday, FVRdcp)},
    {1230, " X", {P, P | kNotX}, {"VEd,a", "Va*"}, {"VRd,cp", "VRd,cp"}, EN_ANY(FQuerXPryout, FVedax, FVRdcp)},
    {1230, " X", {kNever, P | kX}, {"VEd,a", "Va*"}, {"VRd,cp", "VRd,cp"}, EN_ANY(FQuerXPryoutWithReinforcement, FVedax, FVRdcp)},
    {1231, " ⊥,c1,1", {P | kNotY, P | kNotY}, {"VEd,a", "Va*"}, {"VRd,c", "VRd,c"}, EN_ANY(FQuerBetonkantenbruch1_1, FVEda, FVRdc)},
    {1231, " ⊥,c1,1", {P, P}, {"VEd,a", "VEd,a"}, {"VRd,a", "VRd,a"}, EN_BOTH(FQuerbetonkantenbruch1_1_QEV, FVEda, FVRd_a)},
    {1231, " ∥,c1,1", {P, P}, {"VEd,a", "Va*"}, {"VRd,c", "VRd,c"}, EN_ANY(FQuerBetonkantenbruchPar1_1, FVEda, FVRdc)},
    {1231, " ⊥,c1,2", {P | kNotY, P | kNotY}, {"VEd,a", "Va*"}, {"VRd,c", "VRd,c"}, EN_ANY(FQuerBetonkantenbruch1_2, FVEda, FVRdc)},
    {1231, " ∥,c1,2", {P, P}, {"VEd,a", "Va*"}, {"VRd,c", "VRd,c"}, EN_ANY(FQuerBetonkantenbruchPar1_2, FVEda, FVRdc)},
    {1231, " ⊥,c2,1", {P, P}, {"VEd,a", "Va*"}, {"VRd,c", "VRd,c"}, EN_ANY(FQuerBetonkantenbruch2_1, FVEda, FVRdc)},
    {1231, " ∥,c2,1", {P, P | kNotX}, {"VEd,a", "Va*"}, {"VRd,c", "VRd,c"}, EN_ANY(FQuerBetonkantenbruchPar2_1, FVEda, FVRdc)},
    {1231, " ⊥,c2,2", {P, P}, {"VEd,a", "Va*"}, {"VRd,c", "VRd,c"}, EN_ANY(FQuerBetonkantenbruch2_2, FVEda, FVRdc)},
    {1231, " ∥,c2,2", {P, P | kNotX}, {"VEd,a", "Va*"}, {"VRd,c", "VRd,c"}, EN_ANY(FQuerBetonkantenbruchPar2_2, FVEda, FVRdc)},
    {20000446, "", {kRebarTails, kRebarTails}, {"VEd", "V*"}, {"VRd,re", "VRd,re"}, EN_BOTH(FQuerRebarTailsStahl, FVed, FV_Rdre)},
    {20000447, "", {kRebarTails, kRebarTails}, {"lbd", "lbd"}, {"lb", "lb"}, EN_BOTH(FQuerRebarTailsVerbund, Fl_bd, Flb), 'L'},
    {1232, "", {P | kY, kNever}, {"VEd,a", ""}, {"Nrd,re,a", ""}, EN_ONLY(FQuerZulagebewehrung, FVeda, FNrdrea)},
    {1233, "", {P | kY, kNever}, {"VEd,a", ""}, {"NRd,re,a", ""}, EN_ONLY(FQuerVerbundversagen, FVeda, FNrdrea)},
    {1234, "", {P | kY, kNever}, {"VEd,a", ""}, {"VRd,re", ""}, EN_ONLY(FQuerDozizo_Veda, FVed, FVrdRe)},
    {1290, "", {P | kY, kNever}, {"VEd,a", ""}, {"VRd,re", ""}, EN_ONLY(FQuerDozizo_Ved, FVed, FVrdRe)},
    {1232, " X", {kNever, P | kX}, {"", "Va*"}, {"", "Nrd,re,a"}, AS_ONLY(FQuerZulageBewehrungStahlX, FVeda, FNrdrea)},
    {1232, " X", {kNever, P | kX}, {"", "Va*"}, {"", "Nrd,re,a"}, AS_ONLY(FQuerRandBewehrungStahlX, FVeda, FNrdrea)},
    {1232, " Y", {kNever, P | kY}, {"", "Va*"}, {"", "Nrd,re,a"}, AS_ONLY(FQuerZulageBewehrungStahlY, FVeda, FNrdrea)},
    {1232, " Y", {kNever, P | kY}, {"", "Va*"}, {"", "Nrd,re,a"}, AS_ONLY(FQuerRandBewehrungStahlY, FVeda, FNrdrea)},
    {1233, " X", {kNever, kEtaPositive | kX}, {"", "Va*"}, {"", "NRd,re,a"}, AS_ONLY(FQuerZulageBewehrungVerbundX, FVeda, FNrdrea)},
    {1233, " X", {kNever, P | kX}, {"", "Va*"}, {"", "NRd,re,a"}, AS_ONLY(FQuerRandBewehrungVerbundX, FVeda, FNrdrea)},
    {1233, " Y", {kNever, P | kY}, {"", "Va*"}, {"", "NRd,re,a"}, AS_ONLY(FQuerZulageBewehrungVerbundY, FVeda, FNrdrea)},
    {1233, " Y", {kNever, P | kY}, {"", "Va*"}, {"", "NRd,re,a"}, AS_ONLY(FQuerRandBewehrungVerbundY, FVeda, FNrdrea)},
    {20000086, "", {P, P}, {"ΔNEd,a", "ΔNa*"}, {"ΔNRd,s", "ΔNRd,s"}, EN_ANY(FDynamicStahlversagen, FDeltaNEda, FDeltaNRds), 'F', false},
    {20000087, "", {P, P}, {"ΔNEd,a", "ΔNa*"}, {"ΔNRd,p", "ΔNRd,p"}, EN_ANY(FDynamicHerausziehen, FDeltaNEda, FDeltaRdp), 'F', false},
    {20000088, "", {P, P}, {"ΔNEd,a", "ΔNa*"}, {"ΔNRd,c", "ΔNRd,c"}, EN_ANY(FDynamicBetonausbruch, FDeltaNEda, FDeltaNRdc), 'F', false},
};
// clang-format on
#undef EN_BOTH
#undef AS_ONLY
#undef EN_ONLY
#undef EN_ANY

// The numerator takes βVy, as the interaction itself does (`ShearAlongInteraction`).
const InteractionNote kSteelNotesEN[] = {
    {nfFormel3ThermePowerAlpha, kSteelPowerNote, NoteArgs::Alpha3Value},
    {nfLaengsTR17080, "(βN^%.1f + βVy^%.1f) / (1 - βVx)^%.1f = %.2f %%", NoteArgs::Alpha3Value},
    {nfLaengsTR17080Infinite, "(βN^%.1f + βVy^%.1f) / (1 - βVx)^%.1f = ∞ > 1 (βVx ≥ 1)", NoteArgs::Alpha3},
};

// The concrete notes of the European families; EN 1992-4 and AS 5216 add the QEV row.
#define FASTRION_EUROPEAN_CONCRETE_NOTES                                                                     \
    {nfOhneInteraktion20, kBetasNote, NoteArgs::Betas, true},                                                \
        {nfFormel45_2, "(βN + βV)/1.2 = %.2f %%", NoteArgs::Value},                                          \
        {nfFormel3ThermeDiv1_2, kDiv12Note, NoteArgs::Value}, {                                              \
        nfFormel3ThermePowerAlpha, "βN^%.2f + βVx^%.2f + βVy^%.2f = %.2f %%", NoteArgs::Alpha3Value          \
    }

// nfFormel44_2 carries the qev flag, so this row depends on the channel position as well as on the
// format. The EU list lacks the entry, and that format gives no concrete row there.
const InteractionNote kConcreteNotesEN[] = {
    FASTRION_EUROPEAN_CONCRETE_NOTES,
    {nfFormel44_2, kQEVNote, NoteArgs::Value, false, true},
};

// Europe (code 0) and Hong Kong (code 1).
#define EU(REC, ACT, RES) FASTRION_ANCHOR_VALUES(TAnchorLoadEU, TAnchorLoadEU, REC, ACT, RES, Eta())

// clang-format off
const AnchorRow<TAnchorLoadEU> kRowsEU[] = {
    {1220, "", {P, P}, {"NEd,a", "Nch,a"}, {"NRd,s,a", "NRd,s,a"}, EU(FZugAnker, FNEda, FNRds_a)},
    {1221, "", {P, P}, {"NEd,a", "Nch,a"}, {"NRd,s,c", "NRd,s,c"}, EU(FZugAnkerSchiene, FNEda, FNRds_c)},
    {1222, "", {P, P}, {"NEd,a", "Nch,a"}, {"NRd,p", "NRd,p"}, EU(FZugHerausziehen, FNEda, FNrdp)},
    {1223, "", {P | kNotN, P | kNotN}, {"NEd,a", "Nch,a"}, {"NRd,c", "NRd,c"}, EU(FZugBetonausbruch, FNEda, FNRdc)},
    {1224, "", {P | kN, P | kN}, {"NEd,re,a", "Nch,re,a"}, {"NRd,re", "NRd,re"}, EU(FZugZulagebewehrung, FNEdrea, FNRdre)},
    {1225, "", {P | kN, P | kN}, {"NEd,re,a", "Nch,re,a"}, {"NRd,a", "NRd,a"}, EU(FZugVerbundversagen, FNEdrea, FNrda)},
    {20000335, "", {P, P}, {"lbd", "lbd"}, {"lb", "lb"}, FASTRION_ANCHOR_VALUES(TAnchorLoadEU, TAnchorLoadEU, FZugBetonversagenRebar, Flb_, Flb, FAuslastungLaenge), 'L'},
    {1229, " Y", {P, P}, {"VEd,a,y", "Vch,a,y"}, {"VRd,s,a,y", "VRd,s,a,y"}, EU(FQuerAnkerY, FVEda, FVrdsa)},
    {1229, " X", {P, P}, {"VEd,a,x", "Vch,a,x"}, {"VRd,s,a,x", "VRd,s,a,x"}, EU(FQuerAnkerX, FVEda, FVrdsa)},
    {1668, " Y", {P | kNoRebarTails, P | kNoRebarTails}, {"VEd,a,y", "Vch,a,y"}, {"VRd,s,c,y", "VRd,s,c,y"}, EU(FQuerYAnkerSchiene, FVEda, FVrdsc)},
    {1668, " Y", {P | kRebarTails, P | kRebarTails}, {"VEd,a,y", "Vch,a,y"}, {"VRd,s,c,y", "VRd,s,c,y"}, EU(FQuerYAnkerSchiene, FVEdac, FVrdsc)},
    {1668, " X", {P, P}, {"VEd,a,x", "Vch,a,x"}, {"VRd,s,c,x", "VRd,s,c,x"}, EU(FQuerXAnkerSchiene, FVEda, FVrdsc)},
    {1230, " Y", {P, P}, {"VEd,a", "Vch,a"}, {"VRd,cp", "VRd,cp"}, EU(FQuerYPryout, FVeday, FVRdcp)},
    {1230, " X", {P, P}, {"VEd,a", "Vch,a"}, {"VRd,cp", "VRd,cp"}, EU(FQuerXPryout, FVedax, FVRdcp)},
    {1231, " ⊥,c1,1", {P | kNotY, P | kNotY}, {"VEd,a", "Vch,a"}, {"VRd,c", "VRd,c"}, EU(FQuerBetonkantenbruch1_1, FVEda, FVRdc)},
    {1231, " ∥,c1,1", {P, P}, {"VEd,a", "Vch,a"}, {"VRd,c", "VRd,c"}, EU(FQuerBetonkantenbruchPar1_1, FVEda, FVRdc)},
    {1231, " ⊥,c1,2", {P | kNotY, P | kNotY}, {"VEd,a", "Vch,a"}, {"VRd,c", "VRd,c"}, EU(FQuerBetonkantenbruch1_2, FVEda, FVRdc)},
    {1231, " ∥,c1,2", {P, P}, {"VEd,a", "Vch,a"}, {"VRd,c", "VRd,c"}, EU(FQuerBetonkantenbruchPar1_2, FVEda, FVRdc)},
    {1231, " ⊥,c2,1", {P, P | kNotY}, {"VEd,a", "Vch,a"}, {"VRd,c", "VRd,c"}, EU(FQuerBetonkantenbruch2_1, FVEda, FVRdc)},
    {1231, " ∥,c2,1", {P, P}, {"VEd,a", "Vch,a"}, {"VRd,c", "VRd,c"}, EU(FQuerBetonkantenbruchPar2_1, FVEda, FVRdc)},
    {1231, " ⊥,c2,2", {P, P}, {"VEd,a", "Vch,a"}, {"VRd,c", "VRd,c"}, EU(FQuerBetonkantenbruch2_2, FVEda, FVRdc)},
    {1231, " ∥,c2,2", {P, P}, {"VEd,a", "Vch,a"}, {"VRd,c", "VRd,c"}, EU(FQuerBetonkantenbruchPar2_2, FVEda, FVRdc)},
    {20000446, "", {kRebarTails, kRebarTails}, {"VEd", "Vch"}, {"VRd,re", "VRd,re"}, EU(FQuerRebarTailsStahl, FVed, FV_Rdre)},
    {20000447, "", {kRebarTails, kRebarTails}, {"lbd", "lbd"}, {"lb", "lb"}, EU(FQuerRebarTailsVerbund, Fl_bd, Flb), 'L'},
    {1232, "", {P | kY, P | kY}, {"VEd,a", "Vch,a"}, {"Nrd,re", "Nrd,re"}, EU(FQuerZulagebewehrung, FVeda, FNrdre)},
    {1233, "", {P | kY, P | kY}, {"VEd,a", "Vch,a"}, {"NRd,a", "NRd,a"}, EU(FQuerVerbundversagen, FVeda, FNrdre)},
    {1234, "", {P | kY, P | kY}, {"VEd,a", "Vch,a"}, {"VRd,re", "VRd,re"}, EU(FQuerDozizo_Veda, FVed, FVrdRe)},
    {1290, "", {P | kY, P | kY}, {"VEd,a", "Vch,a"}, {"VRd,re", "VRd,re"}, EU(FQuerDozizo_Ved, FVed, FVrdRe)},
    {20000086, "", {P, P}, {"ΔNEd,a", "ΔNch,a"}, {"ΔNRd,s", "ΔNRd,s"}, EU(FDynamicStahlversagen, FDeltaNEda, FDeltaNRds), 'F', false},
    {20000087, "", {P, P}, {"ΔNEd,a", "ΔNch,a"}, {"ΔNRd,p", "ΔNRd,p"}, EU(FDynamicHerausziehen, FDeltaNEda, FDeltaRdp), 'F', false},
    {20000088, "", {P, P}, {"ΔNEd,a", "ΔNch,a"}, {"ΔNRd,c", "ΔNRd,c"}, EU(FDynamicBetonausbruch, FDeltaNEda, FDeltaNRdc), 'F', false},
};
// clang-format on
#undef EU

// With a single entry, a steel format other than nfFormel3ThermePowerAlpha leaves the EU anchor
// without a steel interaction row.
const InteractionNote kSteelNotesEU[] = {{nfFormel3ThermePowerAlpha, kSteelPowerNote, NoteArgs::Alpha3Value}};
const InteractionNote kConcreteNotesEU[] = {FASTRION_EUROPEAN_CONCRETE_NOTES};
#undef FASTRION_EUROPEAN_CONCRETE_NOTES

// US (code 0, metric and imperial) and Canada (code 1). Only rows 7 and the rebar-tail rows take the fire
// suffix.
#define US(REC, ACT, RES) FASTRION_ANCHOR_VALUES(TAnchorLoadUS, TAnchorLoadUS, REC, ACT, RES, Eta())

// clang-format off
const AnchorRow<TAnchorLoadUS> kRowsUS[] = {
    {1220, "", {P, P}, {"Nua,a", "Nua,a"}, {"φ * Nsa", "R * Nsa"}, US(FZugAnker, FNuaa, FNsa_phi), 'F', false},
    {1221, "", {P, P}, {"Nua,a", "Nua,a"}, {"φ * Nsc", "R * Nsc"}, US(FZugAnkerSchiene, FNuaa, FNsc_phi), 'F', false},
    {1222, "", {P, P}, {"Nua,a", "Nua,a"}, {"φ * Np", "R * Np"}, US(FZugHerausziehen, FNuaa, FNp_phi), 'F', false, true},
    {1223, "", {P | kNotN, P | kNotN}, {"Nua,a", "Nua,a"}, {"φ * Ncb", "R * Ncb"}, US(FZugBetonausbruch, FNuaa, FNcb_phi), 'F', false, true},
    {1224, "", {P | kN, P | kN}, {"Nua,re", "Nua,re"}, {"φ * Nre", "R * Nre"}, US(FZugZulagebewehrung, FNurea, FNrea_phi), 'F', false},
    {1225, "", {P | kN, P | kN}, {"Nua,a", "Nua,a"}, {"φ * Nre", "R * Nre"}, US(FZugVerbundversagen, FNUaa, FNrea_phi), 'F', false},
    {20000335, "", {P, P}, {"ld", "ld"}, {"lb", "lb"}, US(FZugBetonversagenRebar, Fld, Flb), 'L', true, false, -1},
    {1229, " Y", {P | kTna1, P | kTna1}, {"Vua,a", "Vua,a"}, {"φ * Vsa,y", "R * Vsa,y"}, US(FQuerYAnker1, FVuaa, FVsa_phi), 'F', false},
    {1229, " Y", {P | kTna2, P | kTna2}, {"Vua,a", "Vua,a"}, {"φ * Vsa,y", "R * Vsa,y"}, US(FQuerYAnker2, FVuaa, FVsa_phi), 'F', false},
    {1229, " X", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vsa,x", "R * Vsa,x"}, US(FQuerXAnker, FVuaa, FVsa_phi), 'F', false},
    {1668, " Y", {P | kTna1 | kRebarTails, P | kTna1 | kRebarTails}, {"Vua,a", "Vua,a"}, {"φ * Vsc,y", "R * Vsc,y"}, US(FQuerYAnkerSchiene1, FVuaac, FVsc_phi), 'F', false},
    {1668, " Y", {P | kTna2 | kRebarTails, P | kTna2 | kRebarTails}, {"Vua,a", "Vua,a"}, {"φ * Vsc,y", "R * Vsc,y"}, US(FQuerYAnkerSchiene2, FVuaac, FVsc_phi), 'F', false},
    {1668, " Y", {P | kTna1 | kNoRebarTails, P | kTna1 | kNoRebarTails}, {"Vua,a", "Vua,a"}, {"φ * Vsc,y", "R * Vsc,y"}, US(FQuerYAnkerSchiene1, FVuaa, FVsc_phi), 'F', false},
    {1668, " Y", {P | kTna2 | kNoRebarTails, P | kTna2 | kNoRebarTails}, {"Vua,a", "Vua,a"}, {"φ * Vsc,y", "R * Vsc,y"}, US(FQuerYAnkerSchiene2, FVuaa, FVsc_phi), 'F', false},
    {1668, " X", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vsc,x", "R * Vsc,x"}, US(FQuerXAnkerSchiene, FVuaa, FVsc_phi), 'F', false},
    {1230, " Y ", {P | kNotY, P | kNotY}, {"Vua,a", "Vua,a"}, {"φ * Vcp", "R * Vcp"}, US(FQuerYPryout, FVuaay, FVcp_phi), 'F', false},
    {1230, " Y ", {P | kY, P | kY}, {"Vua,a", "Vua,a"}, {"φ * Vcp", "R * Vcp"}, US(FQuerYPryoutWithReinforcement, FVuaay, FVcp_phi), 'F', false},
    {1230, " X ", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vcp", "R * Vcp"}, US(FQuerXPryout, FVuaax, FVcp_phi), 'F', false},
    {1231, " ⊥,c1,1", {P | kNotY, P | kNotY}, {"Vua,a", "Vua,a"}, {"φ * Vcb", "R * Vcb"}, US(FQuerBetonkantenbruch1_1, FVuaa, FVcb_phi), 'F', false},
    {1231, " ⊥,c1,1", {P, kNever}, {"Vua,a", ""}, {"φ * Vcb,m", ""}, US(FQuerBetonkantenbruch1_1_USA_QEV, FVuaa, FVRd_a), 'F', false},
    {1231, " ⊥,c1,1", {kNever, P}, {"", "Vua,a"}, {"", "R * Vcb,m"}, US(FQuerBetonkantenbruch1_1_CAN_QEV, FVuaa, FVRd_a), 'F', false},
    {1231, " ∥,c1,1", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vcb", "R * Vcb"}, US(FQuerBetonkantenbruchPar1_1, FVuaa, FVcb_phi), 'F', false},
    {1231, " ⊥,c1,2", {P | kNotY, P | kNotY}, {"Vua,a", "Vua,a"}, {"φ * Vcb", "R * Vcb"}, US(FQuerBetonkantenbruch1_2, FVuaa, FVcb_phi), 'F', false},
    {1231, " ∥,c1,2", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vcb", "R * Vcb"}, US(FQuerBetonkantenbruchPar1_2, FVuaa, FVcb_phi), 'F', false},
    {1231, " ⊥,c2,1", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vcb", "R * Vcb"}, US(FQuerBetonkantenbruch2_1, FVuaa, FVcb_phi), 'F', false},
    {1231, " ∥,c2,1", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vcb", "R * Vcb"}, US(FQuerBetonkantenbruchPar2_1, FVuaa, FVcb_phi), 'F', false},
    {1231, " ⊥,c2,2", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vcb", "R * Vcb"}, US(FQuerBetonkantenbruch2_2, FVuaa, FVcb_phi), 'F', false},
    {1231, " ∥,c2,2", {P, P}, {"Vua,a", "Vua,a"}, {"φ * Vcb", "R * Vcb"}, US(FQuerBetonkantenbruchPar2_2, FVuaa, FVcb_phi), 'F', false},
    {20000446, "", {kRebarTails, kNever}, {"Vaua", ""}, {"ϕ * Vca", ""}, US(FQuerRebarTailsStahl, FV_ua, FPhiV_ca)},
    {20000446, "", {kNever, kRebarTails}, {"", "Vaua"}, {"", "RVca"}, US(FQuerRebarTailsStahl, FV_ua, FRV_ca)},
    {20000447, "", {kRebarTails, kRebarTails}, {"ld", "ld"}, {"lb", "lb"}, US(FQuerRebarTailsVerbund, Fl_d, Fl_b), 'L', true, false, 3},
    {1767, "", {P | kY, P | kY}, {"Vua,a", "Vua,a"}, {"Vca", "Vca"}, US(FQuerDozizo_Veda, FVed, FVrdRe), 'F', false},
    {1768, "", {P | kY, P | kY}, {"Vua,a", "Vua,a"}, {"Vca", "Vca"}, US(FQuerDozizo_Ved, FVed, FVrdRe), 'F', false},
};
// clang-format on
#undef US
#undef FASTRION_ANCHOR_VALUES

// The order of the terms matters: βVx stands last because Alpha2TwoValue puts its fixed exponent 2
// in third place. Swapping the two shear terms in the text would attach it to the wrong one.
const InteractionNote kSteelNotesUS[] = {
    {nfLaengs, "βN^%.1f + βVy^%.1f + βVx^%.1f = %.2f %%", NoteArgs::Alpha2TwoValue}};
// The exponent patterns list βVy before βVx, unlike the European ones; both take the same
// exponent, so the arguments do not change. The Betas note has no betaN flag here, so its row
// reports the record's concrete value as utilisation.
const InteractionNote kConcreteNotesUS[] = {
    {nfInteraktionOhneN0_2, "βVy + βVx = %.2f %%; βN = %.2f %%", NoteArgs::ValueBetaN},
    {nfFormel3ThermeDiv1_2, kDiv12Note, NoteArgs::Value},
    {nfFormel3ThermePowerAlpha, "βN^%.2f + βVy^%.2f + βVx^%.2f = %.2f %%", NoteArgs::Alpha3Value},
    {nfFormel3ThermePowerAlphaDiv0_9, "(βN^%.2f + βVy^%.2f + βVx^%.2f)/%.1f = %.2f %%",
     NoteArgs::Alpha3NineValue},
    {nfOhneInteraktionV0_2, kBetasNote, NoteArgs::Betas},
    {nfFormel44_2, kQEVNote, NoteArgs::Value, false, true},
};

// The shared steps: interaction first (it sets the three governing flags), the anchor node at the anchor's
// maximum, the table's rows, the steel and then the concrete interaction row.
// What the builder hands on for one anchor.
struct AnchorCall {
    // Holds references only. The public functions build it as a temporary in the call to
    // addAnchor, which outlives every use of it; it must not be stored.
    TfrmResultOverview& form;
    QStandardItem* parent;
    int index;
    bool rebarTails;
    double maxAuslastung;
    const TCustomLaststellung& ls;
    const TCustomAnchorLoad& load;
};

// aInteract(load, record) fills the family's interaction record; a load of another class gets its node only.
template <class Load, class Interaction, class Interact, size_t R, size_t S, size_t C>
double addAnchor(const AnchorCall& a, int aCode, bool aImperial, Interact aInteract,
                 const AnchorRow<Load> (&aRows)[R], const InteractionNote (&aSteel)[S],
                 const InteractionNote (&aConcrete)[C]) {
    // Decides whether the anchor belongs to the family of the table. On a mismatch the node is
    // still added and the maximum still returned, so the caller gets a figure for the anchor in
    // either case.
    const auto* load = dynamic_cast<const Load*>(&a.load);
    if (!load) return AddAnchorNodeOnly(a.form, a.parent, a.index, a.maxAuslastung, a.ls, a.load);
    Interaction r;
    // Has to run before addAnchorRows, which reads the governing flags through holds(). With flags
    // from an earlier state the table could show the plain concrete rows where the reinforcement
    // rows belong, or the reverse.
    aInteract(*load, r);
    const double m = load->GetMaxAuslastung(a.ls.FBemessungsvorschrift, a.ls.FLimit, a.ls.IsSeismic());
    QStandardItem* node = addAnchorNode(a.form, a.parent, a.index, a.maxAuslastung, m);
    // Without a node there is no parent for the rows, so they are all skipped. The maximum is
    // still returned, because the result does not depend on what the tree accepts.
    if (!node) return m;
    TNachweisAuswahl tna = tnaNone;
    // Compiled only for interaction records that have this member. For the others tna stays
    // tnaNone, which would hide any row with kTna1 or kTna2; the EU table therefore uses neither
    // bit.
    if constexpr (requires { r.NachweisAnchorStahl; }) tna = r.NachweisAnchorStahl;
    const RowContext c{a.form, node, a.maxAuslastung, aCode, a.rebarTails, *load, tna, aImperial};
    addAnchorRows(c, aRows, *load);
    // Steel comes before concrete so that the rows follow each other in that order below the check
    // rows. Both calls read the same record r, filled once above.
    addInteractionRow(c, aSteel, r, true);
    addInteractionRow(c, aConcrete, r, false);
    return m;
}

} // namespace

// aAustralia only selects the second column of the shared table; which records exist is decided by
// the class of the load. Units are metric for both codes. Returns the anchor's maximum
// utilisation.
double AddEN1992_4AnchorRows(bool aAustralia, TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex,
                             bool aRebarTails, double aMaxAuslastung, const TCustomLaststellung& aLS,
                             const TCustomAnchorLoad& aLoad) {
    // Wraps the family's own GetInteraktion signature, so that addAnchor can call each family in
    // the same way. Capturing by reference is enough, as the lambda is used only during this call.
    const auto interact = [&](const ENLoad& l, TInteraktionResultEN1992_4& r) {
        l.GetInteraktion(aLS.FBemessungsvorschrift, aLS.FLimit, r);
    };
    return addAnchor<ENLoad, TInteraktionResultEN1992_4>(
        {aForm, aParent, aIndex, aRebarTails, aMaxAuslastung, aLS, aLoad}, aAustralia ? 1 : 0, false,
        interact, kRowsEN, kSteelNotesEN, kConcreteNotesEN);
}

// Same course as the EN function with the EU load, record and tables. aHongKong selects the second
// column, which mainly changes the action symbols, for example "Nch,a" for "NEd,a"; a few
// conditions differ too.
double AddEUAnchorRows(bool aHongKong, TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex,
                       bool aRebarTails, double aMaxAuslastung, const TCustomLaststellung& aLS,
                       const TCustomAnchorLoad& aLoad) {
    const auto interact = [&](const TAnchorLoadEU& l, TInteraktionResultEU& r) {
        l.GetInteraktion(aLS.FBemessungsvorschrift, aLS.FLimit, r);
    };
    return addAnchor<TAnchorLoadEU, TInteraktionResultEU>(
        {aForm, aParent, aIndex, aRebarTails, aMaxAuslastung, aLS, aLoad}, aHongKong ? 1 : 0, false, interact,
        kRowsEU, kSteelNotesEU, kConcreteNotesEU);
}

// Canada takes column 1 and every other family column 0. Only USImperial switches to in and lbs,
// so metric US and Canadian rows both print mm and kN.
double AddNorthAmericanAnchorRows(TRowFamily aFamily, TfrmResultOverview& aForm, QStandardItem* aParent,
                                  int aIndex, bool aRebarTails, double aMaxAuslastung,
                                  const TCustomLaststellung& aLS, const TCustomAnchorLoad& aLoad) {
    // The US interaction also needs to know whether the limit state is seismic, which the EN and
    // EU calls do not take.
    const auto interact = [&](const TAnchorLoadUS& l, TInteraktionResultUS& r) {
        l.GetInteraktion(aLS.FBemessungsvorschrift, aLS.FLimit, aLS.IsSeismic(), r);
    };
    return addAnchor<TAnchorLoadUS, TInteraktionResultUS>(
        {aForm, aParent, aIndex, aRebarTails, aMaxAuslastung, aLS, aLoad},
        aFamily == TRowFamily::Canada ? 1 : 0, aFamily == TRowFamily::USImperial, interact, kRowsUS,
        kSteelNotesUS, kConcreteNotesUS);
}

// Adds the anchor without any check or interaction rows; addAnchor falls back to it for a load of
// another class. The maximum is returned even when the tree refuses the node.
double AddAnchorNodeOnly(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, double aMaxAuslastung,
                         const TCustomLaststellung& aLS, const TCustomAnchorLoad& aLoad) {
    const double m = aLoad.GetMaxAuslastung(aLS.FBemessungsvorschrift, aLS.FLimit, aLS.IsSeismic());
    addAnchorNode(aForm, aParent, aIndex, aMaxAuslastung, m);
    return m;
}

} // namespace result
