/*
 * Implements copying, comparing, saving and loading for property values that are references or raw
 * bytes. Save and load methods are mirror images: fields are written in a fixed order without
 * names, and the version passed to load decides which of them an older stream contains. Long forms
 * copy from another long form, while short forms can also take their value from their source
 * property through SetStandardValue. Streams are owned by one property at a time and are either
 * copied or moved between properties. Damaged lengths raise read errors before the bytes are read.
 */
#include "objectstore/DataPropertyKinds.h"

#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <typeinfo>

namespace {

std::unique_ptr<TUniStream> copyOf(const TUniStream* stream) {
    if (!stream) return nullptr;
    return std::make_unique<TUniStream>(stream->bytes());
}

// Stream field: int32 n (-1 for none), then n bytes. An empty source reads nothing.
std::unique_ptr<TUniStream> readStreamField(TUniStream& stream, bool emptyIsStream) {
    // Tests the size of the whole stream, not what is left, so a non-empty stream already read to
    // its end still goes on to readInt32.
    if (stream.size() == 0) return nullptr;
    const int32_t n = stream.readInt32();
    // Any negative length means no stream. A length of 0 gives an empty stream object or null,
    // depending on the caller's flag.
    if (n < 0 || (n == 0 && !emptyIsStream)) return nullptr;
    // Checked before the buffer is allocated, so a damaged length neither reserves memory nor
    // reads past the end: 100 with 10 bytes left throws here.
    if (n > stream.remaining()) throw EUniStreamReadError(QStringLiteral("Der Stream endet vorzeitig."));
    QByteArray bytes(n, Qt::Uninitialized);
    stream.read(bytes.data(), n);
    return std::make_unique<TUniStream>(std::move(bytes));
}

void writeStreamField(TUniStream& stream, const TUniStream* value) {
    // -1 keeps a missing stream distinct from an existing empty one, which is written as length 0.
    if (!value) {
        stream.writeInt32(-1);
        return;
    }
    stream.writeInt32(int32_t(value->size()));
    stream.write(value->constData(), value->size());
}

// A property without a parent object, or whose parent is in no list, counts as not extended, so
// its stream is copied.
bool extendedAssign(const TCustomPropertyObject& source) {
    const TUniversalObject* parent = source.ParentObject();
    return parent && parent->ParentList() && parent->ParentList()->ExtendedStreamAssignMode();
}

} // namespace

// ---- links
// ---------------------------------------------------------------------------------------------------

void UniLinkTarget::save(TUniStream& stream) const {
    stream.writeByte(LinkTyp);
    stream.writeInt32(DocumentID);
    stream.writeInt32(DocumentID2);
}

// Version 5 and below read nothing here and get type 1 with both ids 0; version 6 reads 5 bytes
// (type and first id), version 7 and later all 9. Reading a field its version lacks would shift
// everything after it.
void UniLinkTarget::load(TUniStream& stream, int version) {
    LinkTyp = version >= 6 ? stream.readByte() : uint8_t(1);
    DocumentID = version >= 6 ? stream.readInt32() : 0;
    DocumentID2 = version >= 7 ? stream.readInt32() : 0;
}

void TPr_Link::Assign(const TPropertyObject& source) {
    FTarget = UniSameClassAs(*this, source).Target();
    TPr_Text::Assign(source);
}

// From a long or short link: type, ids and text, without a change mark; any other source is refused.
template <class TextForm> bool TLinkForm<TextForm>::AssignValue(const TCustomPropertyObject* source) {
    // The cast to the template base accepts both link forms, whichever form this object has. A
    // null source fails both casts and returns false. FValue is set directly because SetValue_Link
    // would go through the text setter.
    if (auto* link = dynamic_cast<const TLinkForm<TPr_Text>*>(source)) {
        FTarget = link->Target();
        this->FValue = link->Value_Link();
        return true;
    }
    if (auto* link = dynamic_cast<const TLinkForm<TPr_Text_Short>*>(source)) {
        FTarget = link->Target();
        this->FValue = link->Value_Link();
        return true;
    }
    return false;
}

// AssignValue has its body only in this file, so both forms must be instantiated here to match the
// extern declarations in the header. A further text form needs a line in both places.
template class TLinkForm<TPr_Text>;
template class TLinkForm<TPr_Text_Short>;

// Writes the fields directly, without a call to MarkChanged. If the source property is not a
// TPr_Link, caption and target stay as they are.
void TPr_Link_Short::SetStandardValue() {
    if (auto* source = dynamic_cast<const TPr_Link*>(SourceProperty())) {
        FValue = source->Value_Text();
        FTarget = source->Target();
    }
}

void TPr_Link_Short::Assign(const TPropertyObject_Short& source) {
    FTarget = UniSameClassAs(*this, source).Target();
    TPr_Text_Short::Assign(source);
}

// For types other than 1 and 5 the two ids decide and the caption is ignored: ids 10/0 against
// 10/0 give 0 even with different texts, 10/0 against 10/3 give -1. Types 1 and 5, and an other
// property that is not a short link, fall back to the text comparison. Only this object's type
// chooses the path.
int TPr_Link_Short::CompareValue(const TCustomPropertyObject* other) const {
    if (auto* link = dynamic_cast<const TPr_Link_Short*>(other)) {
        if (FTarget.LinkTyp != 1 && FTarget.LinkTyp != 5)
            return FTarget.DocumentID == link->Target().DocumentID &&
                           FTarget.DocumentID2 == link->Target().DocumentID2
                       ? 0
                       : -1;
    }
    return TPr_Text_Short::CompareValue(other);
}

// ---- streams
// -------------------------------------------------------------------------------------------------

template <class Form> void TStreamForm<Form>::SetValue_Stream(const TUniStream* value) {
    // The copy is complete before the old stream is released, so passing this property's own
    // stream works.
    FStream = copyOf(value);
    this->MarkChanged();
}

// Creates an empty stream on first use, so the result is never null. The property keeps ownership,
// and unlike SetValue_Stream this does not mark it changed.
template <class Form> TUniStream* TStreamForm<Form>::PrepareStream() {
    if (!FStream) FStream = std::make_unique<TUniStream>();
    return FStream.get();
}

// The mode is read from the source's list, not the target's. After a move the source has no stream
// left.
template <class Form> void TStreamForm<Form>::assignStream(TStreamForm& source) {
    if (extendedAssign(source))
        FStream = std::move(source.FStream);
    else
        FStream = copyOf(source.FStream.get());
}

template <class Form> void TStreamForm<Form>::SaveValue(TUniStream& stream, int) const {
    writeStreamField(stream, FStream.get());
}

template <class Form> void TStreamForm<Form>::LoadValue(TUniStream& stream, int) {
    // The comparison is true for the long form only; this is what makes a stored length of 0 an
    // empty stream there and null in the short form.
    FStream = readStreamField(stream, std::is_same_v<Form, TPropertyObject>);
}

template class TStreamForm<TPropertyObject>;
template class TStreamForm<TPropertyObject_Short>;

void TPr_Stream::Assign(const TPropertyObject& source) {
    // The const is cast away because assignStream may take the stream out of the source.
    auto& s = const_cast<TPr_Stream&>(UniSameClassAs(*this, source));
    assignStream(s);
    assignLongCommon(s);
}

void TPr_Stream::AssignEx(TPr_Stream& source) {
    if (&source == this) return;
    // Taken out before Assign, so Assign finds no stream to copy and transfers just the common
    // part. The stream is put in place last because Assign overwrites FStream.
    std::unique_ptr<TUniStream> taken = std::move(source.FStream);
    Assign(source);
    FStream = std::move(taken);
}

// Copies in every case, even when the list is in extended assign mode, so the source property
// keeps its stream. Going through SetValue_Stream also marks this property changed.
void TPr_Stream_Short::SetStandardValue() {
    if (auto* source = dynamic_cast<const TPr_Stream*>(SourceProperty()))
        SetValue_Stream(source->Value_Stream());
}

void TPr_Stream_Short::Assign(const TPropertyObject_Short& source) {
    auto& s = const_cast<TPr_Stream_Short&>(UniSameClassAs(*this, source));
    assignStream(s);
    assignCommon(s);
}

// ---- pictures
// ------------------------------------------------------------------------------------------------

UniPicture ReadUniPicture(TUniStream& stream) {
    UniPicture picture;
    if (stream.size() == 0) return picture;
    const int32_t n = stream.readInt32();
    // No type byte follows a length below 1, so returning here leaves the position at the next
    // field.
    if (n < 1) return picture;
    // The extra 1 is the type byte: 10 picture bytes need 11 remaining. Widening to 64 bits keeps
    // the sum from overflowing for the largest int32.
    if (qint64(n) + 1 > stream.remaining())
        throw EUniStreamReadError(QStringLiteral("Der Stream endet vorzeitig."));
    QByteArray bytes(n, Qt::Uninitialized);
    stream.read(bytes.data(), n);
    const uint8_t type = stream.readByte();
    // Bytes and type are already consumed at this point, so an unknown type drops the picture
    // without disturbing the fields behind it.
    if (type >= 1 && type <= 4) {
        picture.bytes = std::move(bytes);
        picture.type = type;
    }
    return picture;
}

void WriteUniPicture(TUniStream& stream, const UniPicture& picture) {
    if (picture.isEmpty()) {
        stream.writeInt32(-1);
        return;
    }
    stream.writeInt32(int32_t(picture.bytes.size()));
    stream.write(picture.bytes.constData(), picture.bytes.size());
    stream.writeByte(picture.type);
}

// On an exception the previous picture is lost as well, not restored. True means only that reading
// succeeded: an empty stream or a length of -1 also returns true, with an empty picture.
bool TPr_Image::SetValue_ImageAsStream(TUniStream& stream) {
    try {
        FPicture = ReadUniPicture(stream);
        return true;
    } catch (const Exception&) {
        FPicture = UniPicture();
        return false;
    }
}

void TPr_Image::GetValue_ImageAsStream(TUniStream& stream) const {
    stream.clear();
    WriteUniPicture(stream, FPicture);
}

void TPr_Image::Assign(const TPropertyObject& source) {
    const auto& s = UniSameClassAs(*this, source);
    FPicture = s.FPicture;
    FFormatDef = s.FFormatDef;
    FMaxWidth = s.FMaxWidth;
    FMaxHeight = s.FMaxHeight;
    assignLongCommon(s);
}

void TPr_Image::SaveValue(TUniStream& stream, int) const {
    WriteUniPicture(stream, FPicture);
    stream.writeInt32(FFormatDef);
    stream.writeUInt16(FMaxWidth);
    stream.writeUInt16(FMaxHeight);
}

// Before version 11 the size limits were not stored; the fallbacks 35 and 45 equal the member
// defaults.
void TPr_Image::LoadValue(TUniStream& stream, int version) {
    FPicture = ReadUniPicture(stream);
    FFormatDef = stream.readInt32();
    FMaxWidth = version >= 11 ? stream.readUInt16() : uint16_t(35);
    FMaxHeight = version >= 11 ? stream.readUInt16() : uint16_t(45);
}

void TPr_Image_Short::SetStandardValue() {
    if (auto* source = dynamic_cast<const TPr_Image*>(SourceProperty()))
        SetValue_Image(source->Value_Image());
}

void TPr_Image_Short::Assign(const TPropertyObject_Short& source) {
    FPicture = UniSameClassAs(*this, source).FPicture;
    assignCommon(source);
}

// ---- graphic links
// -------------------------------------------------------------------------------------------

void UniGraphicLinkValue::assign(const UniGraphicLinkValue& source) {
    ZeichnungsID = source.ZeichnungsID;
    ConstructionIDList.Assign(&source.ConstructionIDList);
    LinkPropertyPageID = source.LinkPropertyPageID;
    Priority = source.Priority;
    GraphicTyp = source.GraphicTyp;
    ZeichnungsPriority = source.ZeichnungsPriority;
    PrefValue1 = source.PrefValue1;
    GraphicStatus_AsByte = source.GraphicStatus_AsByte;
}

void UniGraphicLinkValue::save(TUniStream& stream) const {
    stream.writeInt32(ZeichnungsID);
    stream.writeInt32(LinkPropertyPageID);
    stream.writeByte(Priority);
    stream.writeByte(GraphicTyp);
    stream.writeByte(ZeichnungsPriority);
    stream.writeInt32(PrefValue1);
    stream.writeByte(GraphicStatus_AsByte);
    // The list goes last because its length varies. On loading, TIntegerList::StreamByte() is
    // expected directly after the 16 bytes of fixed fields.
    ConstructionIDList.SaveTo_MemoryStream(stream, false);
}

void UniGraphicLinkValue::load(TUniStream& stream, int version) {
    // Needed for a reused object: the branch for older versions appends with NewItem and would
    // otherwise keep the previous ids.
    ConstructionIDList.Clear();
    // Up to version 10 a single construction id stood in front of all other fields, so it has to
    // be read first and kept until the list is filled.
    const int32_t legacyConstruction = version <= 10 ? stream.readInt32() : 0;
    ZeichnungsID = stream.readInt32();
    LinkPropertyPageID = version >= 9 ? stream.readInt32() : 0;
    Priority = stream.readByte();
    GraphicTyp = stream.readByte();
    if (version <= 10) {
        // The old id becomes a list of one item, even when it is 0. The fields that old streams
        // lack are reset rather than left at earlier values.
        ConstructionIDList.NewItem(legacyConstruction);
        ZeichnungsPriority = 0;
        PrefValue1 = 0;
        GraphicStatus_AsByte = 0;
        return;
    }
    ZeichnungsPriority = stream.readByte();
    PrefValue1 = stream.readInt32();
    GraphicStatus_AsByte = stream.readByte();
    // The marker byte is consumed first, and the list is read only if it matches. Either failure
    // raises the same error.
    if (stream.readByte() != TIntegerList::StreamByte() || !ConstructionIDList.LoadFrom_MemoryStream(stream))
        throw EUniListReadError(
            QStringLiteral("Die Konstruktionsliste einer Grafikverknüpfung ist beschädigt."));
}

void TPr_GraphicLink::Assign(const TPropertyObject& source) {
    FLink.assign(UniSameClassAs(*this, source).FLink);
    assignLongCommon(static_cast<const TPropertyObject&>(source));
}

void TPr_GraphicLink_Short::SetStandardValue() {
    if (auto* source = dynamic_cast<const TPr_GraphicLink*>(SourceProperty())) FLink.assign(source->Link());
}

void TPr_GraphicLink_Short::Assign(const TPropertyObject_Short& source) {
    FLink.assign(UniSameClassAs(*this, source).FLink);
    assignCommon(source);
}

// ---- errors
// --------------------------------------------------------------------------------------------------

void TPr_Error::Assign(const TPropertyObject& source) {
    const auto& s = UniSameClassAs(*this, source);
    FehlerNummer = s.FehlerNummer;
    Schweregrad = s.Schweregrad;
    Sender = s.Sender;
    FehlerObjektOrt = s.FehlerObjektOrt;
    FehlerObjektIndex = s.FehlerObjektIndex;
    FehlermeldungEinfach = s.FehlermeldungEinfach;
    FehlermeldungErweitert = s.FehlermeldungErweitert;
    assignLongCommon(s);
}

// The two text messages come last and Sender sits between the numbers; LoadValue must follow the
// same order. The version matters only to the string helpers.
void TPr_Error::SaveValue(TUniStream& stream, int version) const {
    stream.writeInt32(FehlerNummer);
    stream.writeByte(Schweregrad);
    WriteUniString(stream, Sender, version);
    stream.writeByte(FehlerObjektOrt);
    stream.writeInt32(FehlerObjektIndex);
    WriteUniString(stream, FehlermeldungEinfach, version);
    WriteUniString(stream, FehlermeldungErweitert, version);
}

void TPr_Error::LoadValue(TUniStream& stream, int version) {
    FehlerNummer = stream.readInt32();
    Schweregrad = stream.readByte();
    Sender = ReadUniString(stream, version);
    FehlerObjektOrt = stream.readByte();
    FehlerObjektIndex = stream.readInt32();
    FehlermeldungEinfach = ReadUniString(stream, version);
    FehlermeldungErweitert = ReadUniString(stream, version);
}
