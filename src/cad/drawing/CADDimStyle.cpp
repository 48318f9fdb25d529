/*
 * Holds a drawing's dimension styles: each is a set of variables under a name, a handle and an ID,
 * and a table owns them. The value setters go through Store, which marks the parent table as
 * changed only when a value differs. New entries are added by Append, which refuses a name already
 * present, and lookups find an index that Get turns into a pointer or null. The document keeps a
 * raw pointer to its current style, so the table clears that pointer before it frees the style.
 */
#include "cad/drawing/CADDimStyle.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/TableRules.h"
#include "cad/entities/CADBlock.h"

using namespace tablerules;

namespace {

// Folds only a to z, so 'd' (100) becomes 100 - 97 + 65 = 68, 'D', while accented letters keep
// their case. The result does not depend on the locale.
QString AsciiUpper(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

} // namespace

TCAD_DimStyle::TCAD_DimStyle(const QString& DimStyleName, TCAD_DimStyleList* DimStylelist)
    : FDimStyle_Name(DimStyleName), FParentDimstylelist(DimStylelist) {
    // The ID is worked out while this style is still outside the table, so the search sees only
    // the styles already there.
    FDimStyle_ID = DimStylelist ? DimStylelist->GetLocalFree_DimStyleID() : -1;
    // The defaults are written by the setters, and Store reads the parent pointer, which has no
    // default value of its own. It therefore has to be set in the initializer list.
    FillWithDefault();
    if (DimStylelist && DimStylelist->doc()) FDimStyle_Handle = DimStylelist->doc()->Globals->IncHandseed();
}

// Skipping equal values keeps the table unmarked when a caller writes back what is already stored.
template <typename T> void TCAD_DimStyle::Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (FParentDimstylelist) FParentDimstylelist->SetChanged(true);
}

// The header's inline setters use these.
template void TCAD_DimStyle::Store<std::int16_t>(std::int16_t&, const std::int16_t&);
template void TCAD_DimStyle::Store<double>(double&, const double&);
template void TCAD_DimStyle::Store<QString>(QString&, const QString&);

void TCAD_DimStyle::SetDimStyle_Name(const QString& value) {
    Store(FDimStyle_Name, value);
}

void TCAD_DimStyle::SetDimStyle_Handle(const QString& value) {
    Store(FDimStyle_Handle, value);
}

void TCAD_DimStyle::SetDimStyle_ID(std::int32_t value) {
    Store(FDimStyle_ID, value);
}

void TCAD_DimStyle::SetDimStyleflag(std::int16_t value) {
    Store(FDimStyleflag, value);
}

// Going through the setters marks the target's table. The handle is taken over too, so a copy
// gives up the handle its constructor drew and answers to the source's, while it keeps its own ID.
void TCAD_DimStyle::assign(const TCAD_DimStyle& source) {
#define FASTRION_DIMSTYLE_COPY_(Name, ...) Set##Name(source.F##Name);
#define FASTRION_DIMSTYLE_COPY_U_(Name) Set##Name(source.F##Name);
    FASTRION_DIMSTYLE_VARIABLES(FASTRION_DIMSTYLE_COPY_, FASTRION_DIMSTYLE_COPY_, FASTRION_DIMSTYLE_COPY_,
                                FASTRION_DIMSTYLE_COPY_U_)
#undef FASTRION_DIMSTYLE_COPY_
#undef FASTRION_DIMSTYLE_COPY_U_
    SetDimStyle_Handle(source.FDimStyle_Handle);
    SetDimStyle_Name(source.FDimStyle_Name);
}

// The U macro expands to nothing: on a style in use those variables keep their values, on a new
// one they stay 0 from the member initializers.
void TCAD_DimStyle::FillWithDefault() {
#define FASTRION_DIMSTYLE_DEFAULT_I_(Name, Default) Set##Name(std::int16_t(Default));
#define FASTRION_DIMSTYLE_DEFAULT_D_(Name, Default) Set##Name(double(Default));
#define FASTRION_DIMSTYLE_DEFAULT_S_(Name, Default) Set##Name(QStringLiteral(Default));
#define FASTRION_DIMSTYLE_DEFAULT_U_(Name)
    FASTRION_DIMSTYLE_VARIABLES(FASTRION_DIMSTYLE_DEFAULT_I_, FASTRION_DIMSTYLE_DEFAULT_D_,
                                FASTRION_DIMSTYLE_DEFAULT_S_, FASTRION_DIMSTYLE_DEFAULT_U_)
#undef FASTRION_DIMSTYLE_DEFAULT_I_
#undef FASTRION_DIMSTYLE_DEFAULT_D_
#undef FASTRION_DIMSTYLE_DEFAULT_S_
#undef FASTRION_DIMSTYLE_DEFAULT_U_
}

// Texts count in UTF-16 units, not bytes. A default style named "A" without a table has no handle
// and 16 default characters (four times "00", once "STANDARD"): 232 + 1 + 0 + 16 = 249.
std::int32_t TCAD_DimStyle::GetSavesize() const {
    qsizetype texts = FDimStyle_Name.size() + FDimStyle_Handle.size();
// Variadic because the U entries pass one argument and the others two.
#define FASTRION_DIMSTYLE_NONE_(...)
#define FASTRION_DIMSTYLE_TEXT_(Name, Default) texts += F##Name.size();
    FASTRION_DIMSTYLE_VARIABLES(FASTRION_DIMSTYLE_NONE_, FASTRION_DIMSTYLE_NONE_, FASTRION_DIMSTYLE_TEXT_,
                                FASTRION_DIMSTYLE_NONE_)
#undef FASTRION_DIMSTYLE_TEXT_
#undef FASTRION_DIMSTYLE_NONE_
    return 232 + std::int32_t(texts);
}

bool TCAD_DimStyle::IsDimStyleUsed() const {
    if (FDimStyle_Name == QLatin1String("Standard")) return true;
    // Use is looked up by handle in the document, so a style without one counts as unused. The
    // blocks are asked only when the tree has no match.
    TCAD_Document* document = FParentDimstylelist ? FParentDimstylelist->doc() : nullptr;
    if (!document) return false;
    return document->IsDimStyleUsedInTree(FDimStyle_Handle) ||
           document->Blockliste->IsDimStyleUsed(FDimStyle_Handle);
}

TCAD_DimStyleList::TCAD_DimStyleList(TCAD_Document* Document)
    : TTableChangeStatus(0, 0), FDocument(Document) {
    Clear(false);
    SetChanged(true);
}

// Clear also resets the document's current style, so the document must outlive its table.
TCAD_DimStyleList::~TCAD_DimStyleList() {
    Clear(false);
}

void TCAD_DimStyleList::SetChanged(bool value) {
    TTableChangeStatus::SetChanged(value);
    if (value) SetStatus_Changed(true);
}

std::int32_t TCAD_DimStyleList::Savesize() const {
    std::int32_t size = 2;
    for (const auto& style : FStyles)
        size += style->GetSavesize();
    return size;
}

// Must run before the style is freed or replaced, or the document would be left with a dangling
// pointer.
void TCAD_DimStyleList::ForgetIfCurrent(const TCAD_DimStyle* style) {
    if (FDocument && FDocument->CurrentDimStyle() == style) FDocument->SetCurrentDimStyle(nullptr);
}

void TCAD_DimStyleList::Clear(bool CreateStandardStyle) {
    if (FDocument) FDocument->SetCurrentDimStyle(nullptr);
    FStyles.clear();
    TCAD_DimStyle* standard = CreateStandardStyle ? NewDimStyleEx(QStringLiteral("Standard")) : nullptr;
    if (FDocument) FDocument->SetCurrentDimStyle(standard);
    SetChanged(true);
}

// The returned pointer stays valid when the vector grows, because the vector moves the unique_ptrs
// and not the styles.
TCAD_DimStyle* TCAD_DimStyleList::Append(const QString& name) {
    if (IndexOfName(name) >= 0) return nullptr;
    auto style = std::make_unique<TCAD_DimStyle>(name, this);
    FStyles.push_back(std::move(style));
    SetChanged(true);
    return FStyles.back().get();
}

int TCAD_DimStyleList::Add(const TCAD_DimStyle& DimStyle) {
    TCAD_DimStyle* style = Append(DimStyle.DimStyle_Name());
    if (!style) return -1;
    style->assign(DimStyle);
    return Count() - 1;
}

int TCAD_DimStyleList::NewDimStyle(const QString& DimStyle_Name) {
    return Append(DimStyle_Name) ? Count() - 1 : -1;
}

TCAD_DimStyle* TCAD_DimStyleList::NewDimStyleEx(const QString& DimStyle_Name) {
    return Append(DimStyle_Name);
}

int TCAD_DimStyleList::Create_Or_Find_DimStyle(const QString& DimStyleName) {
    const int index = IndexOfName(DimStyleName);
    return index >= 0 ? index : NewDimStyle(DimStyleName);
}

bool TCAD_DimStyleList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    // The lookup ignores ASCII case, so "STANDARD" is protected as well.
    if (Index == IndexOfName(QStringLiteral("Standard"))) return false;
    const TCAD_DimStyle* current = FDocument ? FDocument->CurrentDimStyle() : nullptr;
    // The current style is recognised by its ID here; ForgetIfCurrent compares addresses and still
    // catches it if two styles share an ID.
    if (current && Index == IndexOfID(current->DimStyle_ID())) return false;
    ForgetIfCurrent(FStyles[std::size_t(Index)].get());
    FStyles.erase(FStyles.begin() + Index);
    SetChanged(true);
    return true;
}

// The result tells where the name was found, not that the style is gone: Delete still refuses the
// standard and the current style.
int TCAD_DimStyleList::Remove(const QString& DimStyle_Name) {
    const int index = IndexOfName(DimStyle_Name);
    if (index >= 0) Delete(index);
    SetChanged(true);
    return index;
}

void TCAD_DimStyleList::Rename(TCAD_DimStyle* DimStyle, const QString& New_Name) {
    if (!DimStyle) return;
    DimStyle->SetDimStyle_Name(New_Name);
    SetChanged(true);
}

void TCAD_DimStyleList::Assign(const TCAD_DimStyleList& Source) {
    // Without this test Clear would free the styles about to be copied.
    if (&Source == this) return;
    Clear(false);
    // The copies get IDs from this table but keep the source's handles. A name that repeats in the
    // source is taken once.
    for (const auto& style : Source.FStyles)
        if (TCAD_DimStyle* copy = Append(style->DimStyle_Name())) copy->assign(*style);
    FUniObjectID = Source.FUniObjectID;
    FStatusDef = Source.FStatusDef;
    FDimStylelistflag = Source.FDimStylelistflag;
    // Comes after the FStatusDef copy, so the table counts as changed whatever state the source
    // was in.
    SetChanged(true);
}

// A failed index search gives a negative number, which becomes null here; the GetDimStyle_By
// methods rely on this.
TCAD_DimStyle* TCAD_DimStyleList::Get(int Index) const {
    return EntryAt(FStyles, Index);
}

// Item must not be null, since Savesize and the searches dereference the entries. It keeps its own
// parent table, so its setters mark this table only if that pointer names it.
std::unique_ptr<TCAD_DimStyle> TCAD_DimStyleList::Put(int Index, std::unique_ptr<TCAD_DimStyle> Item) {
    if (Index < 0 || Index >= Count()) return Item;
    ForgetIfCurrent(FStyles[std::size_t(Index)].get());
    FStyles[std::size_t(Index)] = std::move(Item);
    SetChanged(true);
    return nullptr;
}

int TCAD_DimStyleList::IndexOfName(const QString& DimStyleName) const {
    const QString wanted = AsciiUpper(DimStyleName);
    return FirstIndexWhere(FStyles,
                           [&](const TCAD_DimStyle& s) { return AsciiUpper(s.DimStyle_Name()) == wanted; });
}

int TCAD_DimStyleList::IndexOfHandle(const QString& DimStyle_Handle) const {
    const QString wanted = AsciiUpper(DimStyle_Handle);
    return FirstIndexWhere(FStyles,
                           [&](const TCAD_DimStyle& s) { return AsciiUpper(s.DimStyle_Handle()) == wanted; });
}

int TCAD_DimStyleList::IndexOfID(std::int32_t DimStyleID) const {
    return FirstIndexWhere(FStyles, [&](const TCAD_DimStyle& s) { return s.DimStyle_ID() == DimStyleID; });
}

TCAD_DimStyle* TCAD_DimStyleList::GetDimStyle_ByName(const QString& Name) const {
    return Get(IndexOfName(Name));
}

TCAD_DimStyle* TCAD_DimStyleList::GetDimStyle_ByHandle(const QString& DimStyle_Handle) const {
    return Get(IndexOfHandle(DimStyle_Handle));
}

TCAD_DimStyle* TCAD_DimStyleList::GetDimStyle_ByID(std::int32_t aID) const {
    return Get(IndexOfID(aID));
}

QString TCAD_DimStyleList::GetDimStyleNameByHandle(const QString& DimStyle_Handle) const {
    const TCAD_DimStyle* style = GetDimStyle_ByHandle(DimStyle_Handle);
    return style ? style->DimStyle_Name() : QString();
}

QString TCAD_DimStyleList::GetDimStyleNameByID(std::int32_t aID) const {
    const TCAD_DimStyle* style = GetDimStyle_ByID(aID);
    return style ? style->DimStyle_Name() : QString();
}

QString TCAD_DimStyleList::GetDimStyleHandleByName(const QString& Dimstylename) const {
    const TCAD_DimStyle* style = GetDimStyle_ByName(Dimstylename);
    return style ? style->DimStyle_Handle() : QString();
}

std::int32_t TCAD_DimStyleList::GetLocalFree_DimStyleID() const {
    return SmallestFreeID(FStyles, [](const TCAD_DimStyle& s) { return s.DimStyle_ID(); });
}
