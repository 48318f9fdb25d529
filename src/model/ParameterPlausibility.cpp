/*
 * Implements plausibility messages and the list that collects them. A message stores a code with
 * its severity, postfix and parameters; the readable text is looked up on demand by turning the
 * code into a text number and asking a text source for it. NewPlausibility fills a list and
 * refuses a code already present; the list can then be searched by code or for its most severe
 * entry. The persistence declarations at the end name the stored fields.
 */
#include "model/ParameterPlausibility.h"

#include "foundation/GetResources.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <utility>

namespace {

struct CodeText {
    int32_t code;
    int32_t textNumber;
};

// The text number cannot be computed from the code: 505 maps to 1174, but 506 to 20017110. A new
// code needs a row here to get a text.
constexpr CodeText kCodeTexts[] = {
    {502, 1178},
    {503, 1177},
    {504, 1175},
    {505, 1174},
    {506, 20017110},
    {507, 1179},
    {508, 1180},
    {509, 1181},
    {510, 1182},
    {511, 1183},
    {512, 1184},
    {518, 1189},
    {519, 1238},
    {520, 1247},
    {524, 1291},
    {525, 1292},
    {526, 1293},
    {527, 1294},
    {528, 1369},
    {530, 1420},
    {531, 1421},
    {532, 1425},
    {536, 1591},
    {537, 1592},
    {538, 1593},
    {539, 1594},
    {540, 1595},
    {541, 1596},
    {542, 1597},
    {543, 1598},
    {547, 1602},
    {548, 1603},
    {551, 1632},
    {552, 1644},
    {553, 1744},
    {554, 1745},
    {555, 1746},
    {556, 1763},
    {557, 1764},
    {559, 20000005},
    {560, 20000021},
    {562, 20000024},
    {563, 20000089},
    {564, 20000093},
    {565, 20000094},
    {566, 20000095},
    {567, 20000141},
    {568, 20000190},
    {569, 20000203},
    {570, 20000204},
    {571, 20000205},
    {572, 20000206},
    {573, 20000209},
    {574, 20000477},
    {577, 20000799},
    {578, 20001149},
    {579, 20001151},
    {580, 20004762},
    {581, 20005274},
    {582, 20007798},
    {583, 20007799},
    {584, 20007802},
    {585, 20007803},
    {586, 20010683},
    {587, 20010684},
    {588, 20014446},
    {589, 20011481},
    {590, 20012256},
    {591, 20012261},
    {593, 20014014},
    {594, 20017109},
    {595, 1176},
    {kPlausibilityChannelNotInCatalog, 1195},
    {896, 20017618},
    {897, 20017619},
};

} // namespace

TPlausibility::TPlausibility() : FParameter(std::make_unique<TStringList>()) {}
TPlausibility::~TPlausibility() = default;

void TPlausibility::Assign(const TPlausibility& aSource) {
    FCode = aSource.FCode;
    FType = aSource.FType;
    FPostfix = aSource.FPostfix;
    // Assigns the contents rather than the pointer: each message owns its own list, and a
    // unique_ptr cannot be copied.
    FParameter->Assign(*aSource.FParameter);
}

int32_t TPlausibility::TextNumber(int32_t aCode) {
    for (const CodeText& entry : kCodeTexts)
        if (entry.code == aCode) return entry.textNumber;
    return 0;
}

QString TPlausibility::AsString(bool IncludePostString) const {
    return AsString(IncludePostString, [](int32_t aNumber) { return GetResText(aNumber); });
}

QString TPlausibility::AsString(bool IncludePostString, const TTextByNumber& aTexts) const {
    const int32_t number = TextNumber(FCode);
    // A code without a text number skips the text source and starts from an empty string.
    QString text = number != 0 ? aTexts(number) : QString();
    if (FCode == 579) {
        // These two numbers are fixed here and do not come from FParameter.
        text = platform::FormatOr(text, QString(), {0.4, 0.7});
    } else if (FCode == 896) {
        // The message should carry both texts; a missing one is taken as empty rather than read past the
        // list.
        const QString first = FParameter->Count() > 0 ? (*FParameter)[0] : QString();
        const QString second = FParameter->Count() > 1 ? (*FParameter)[1] : QString();
        text = platform::FormatOr(text, QString(), {first, second});
    }
    if (IncludePostString && !FPostfix.isEmpty()) text += QLatin1Char(' ') + FPostfix;
    return text;
}

void TPlausibilityList::Assign(const TPlausibilityList& aSource) {
    // Without this check a self-assignment would clear the items before copying them.
    if (&aSource == this) return;
    FItems.clear();
    for (const auto& item : aSource.FItems) {
        // Each item is copied into a new object owned by this list. The copy does not go through
        // NewPlausibility, so repeated codes in the source are kept.
        auto copy = std::make_unique<TPlausibility>();
        copy->Assign(*item);
        FItems.push_back(std::move(copy));
    }
}

bool TPlausibilityList::IsPlausibility(int32_t aCode) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [aCode](const auto& item) { return item->FCode == aCode; });
}

TPlausibility* TPlausibilityList::NewPlausibility(int32_t aCode, TPlausibilityType aType,
                                                  const QString& aPostfix, const QString& aParam1,
                                                  const QString& aparam2) {
    // The first message for a code wins, even if a later one has a higher type.
    if (IsPlausibility(aCode)) return nullptr;
    auto message = std::make_unique<TPlausibility>();
    message->FCode = aCode;
    message->FType = aType;
    message->FPostfix = aPostfix;
    if (!aParam1.isEmpty()) message->FParameter->Add(aParam1);
    if (!aparam2.isEmpty()) message->FParameter->Add(aparam2);
    FItems.push_back(std::move(message));
    // The list keeps ownership. The pointer stays valid while further messages are appended,
    // because a growing vector moves only the unique_ptrs; Clear and Assign end its life.
    return FItems.back().get();
}

TPlausibility* TPlausibilityList::GetHardestPlausibility() const {
    TPlausibility* hardest = nullptr;
    // Only a strictly higher type replaces the current choice, so with type values 1, 3, 3 the
    // second item is returned.
    for (const auto& item : FItems)
        if (!hardest || item->FType > hardest->FType) hardest = item.get();
    return hardest;
}

void declarePersistType(persistence::TypeBuilder<TPlausibility>& t) {
    t.name(QStringLiteral("ParameterPlausibility.TPlausibility"));
    PERSIST_FIELD(t, FCode);
    PERSIST_FIELD(t, FType);
    PERSIST_FIELD(t, FPostfix);
    PERSIST_FIELD(t, FParameter);
}

void declarePersistType(persistence::TypeBuilder<TPlausibilityList>& t) {
    t.name(QStringLiteral("ParameterPlausibility.TPlausibilityList")).listItems<&TPlausibilityList::FItems>();
}
