/*
 * Implements text styles and the table that owns them. The document holds a plain pointer to its
 * current style, so each path that frees styles (clearing, deleting, replacing, destruction) goes
 * through ForgetIfCurrent first. New styles draw their ID from the table before they are stored in
 * it. Whether a style is used is decided by its name, asked of the document's tree and then of its
 * blocks.
 */
#include "cad/drawing/CADStyle.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/TableRules.h"
#include "cad/entities/CADBlock.h"
#include "platform/RuntimeErrors.h"

using namespace tablerules;

// Uses the parameter and not FParentStyleList for the ID, because members are initialized in
// declaration order and that field comes last.
TCAD_Style::TCAD_Style(const QString& StyleName, TCAD_StyleList* Stylelist_)
    : Name(StyleName), ID(Stylelist_ ? Stylelist_->GetLocalFree_StyleID() : 0), FParentStyleList(Stylelist_) {
}

void TCAD_Style::assign(const TCAD_Style& source) {
    Name = source.Name;
    Handle = source.Handle;
    // The ID is copied too, so a copy kept in the same table shares it, and IndexOfID then finds
    // the later of the two.
    ID = source.ID;
    Styleflag = source.Styleflag;
    Height = source.Height;
    WidthFactor = source.WidthFactor;
    ObliqueAngle = source.ObliqueAngle;
    TextGenerationFlag = source.TextGenerationFlag;
    LastHeight = source.LastHeight;
    PrimaryFontFileName = source.PrimaryFontFileName;
    BigFontFileName = source.BigFontFileName;
}

bool TCAD_Style::IsStyleUsed() const {
    TCAD_Document* document = FParentStyleList ? FParentStyleList->Document() : nullptr;
    // A style without a table or document counts as not used.
    if (!document) return false;
    return document->IsStyleUsedInTree(Name) || document->Blockliste->IsStyleUsed(Name);
}

int TCAD_StyleComparer::Compare(const TCAD_Style* Left, const TCAD_Style* Right) const {
    // Compares instead of subtracting, since 2147483647 minus -1 would overflow 32 bits.
    return Left->ID < Right->ID ? -1 : (Left->ID > Right->ID ? 1 : 0);
}

TCAD_StyleList::TCAD_StyleList(TCAD_Document* Document) : FDocument(Document) {}

TCAD_StyleList::~TCAD_StyleList() {
    ForgetIfCurrent(nullptr);
}

void TCAD_StyleList::ForgetIfCurrent(const TCAD_Style* style) {
    if (!FDocument || !FDocument->CurrentStyle()) return;
    // No style given means whichever one is current, as needed when the whole table goes.
    if (!style || FDocument->CurrentStyle() == style) FDocument->SetCurrentStyle(nullptr);
}

void TCAD_StyleList::Clear(bool CreateStandardStyle) {
    ForgetIfCurrent(nullptr);
    FStyles.clear();
    if (CreateStandardStyle) {
        TCAD_Style* standard = NewStyle(QStringLiteral("Standard"));
        if (FDocument) FDocument->SetCurrentStyle(standard);
    }
}

int TCAD_StyleList::Add(std::unique_ptr<TCAD_Style> Style) {
    // The style keeps the ID and parent table it was made with.
    FStyles.push_back(std::move(Style));
    return Count() - 1;
}

TCAD_Style* TCAD_StyleList::NewStyle(const QString& Style_Name) {
    FStyles.push_back(std::make_unique<TCAD_Style>(Style_Name, this));
    // The pointer stays valid while the vector grows, because the styles are separate heap
    // objects; the table remains the owner.
    return FStyles.back().get();
}

void TCAD_StyleList::CheckIndex(int Index) const {
    // With 3 styles, 0 to 2 pass, while -1 and 3 raise.
    if (Index < 0 || Index >= Count()) throw EListIndexOutOfRange(Index);
}

bool TCAD_StyleList::Delete(int Index) {
    CheckIndex(Index);
    const TCAD_Style* current = FDocument ? FDocument->CurrentStyle() : nullptr;
    // Compares positions, and both lookups give the last match. Among several styles named
    // "Standard", only the last is refused by name.
    if (Index == IndexOfName(QStringLiteral("Standard")) || (current && Index == IndexOfID(current->ID))) {
        WarnRefusedDeletion(QStringLiteral("Can not delete style"));
        return false;
    }
    // Still needed after the check above: if two styles share an ID, IndexOfID may point to the
    // later one while the current style is the one being erased.
    ForgetIfCurrent(FStyles[std::size_t(Index)].get());
    // Later styles move down one index, while pointers to them stay valid.
    FStyles.erase(FStyles.begin() + Index);
    return true;
}

int TCAD_StyleList::IndexOfName(const QString& StyleName) const {
    return LastIndexWhere(FStyles, [&](const TCAD_Style& s) { return s.Name == StyleName; });
}

int TCAD_StyleList::IndexOfHandle(const QString& Style_Handle) const {
    return LastIndexWhere(FStyles, [&](const TCAD_Style& s) { return s.Handle == Style_Handle; });
}

int TCAD_StyleList::IndexOfID(std::int32_t StyleID) const {
    return LastIndexWhere(FStyles, [&](const TCAD_Style& s) { return s.ID == StyleID; });
}

TCAD_Style* TCAD_StyleList::GetStyle_ByHandle(const QString& Style_Handle) const {
    return EntryAt(FStyles, IndexOfHandle(Style_Handle));
}

std::int32_t TCAD_StyleList::GetLocalFree_StyleID() const {
    return SmallestFreeID(FStyles, [](const TCAD_Style& s) { return s.ID; });
}

TCAD_Style* TCAD_StyleList::Get(int Index) const {
    CheckIndex(Index);
    return FStyles[std::size_t(Index)].get();
}

void TCAD_StyleList::Put(int Index, std::unique_ptr<TCAD_Style> Item) {
    CheckIndex(Index);
    // Must come before the assignment, which frees the old style. The replacement does not become
    // current in its place.
    ForgetIfCurrent(FStyles[std::size_t(Index)].get());
    FStyles[std::size_t(Index)] = std::move(Item);
}
