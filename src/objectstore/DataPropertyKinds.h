/*
 * Declares the property classes for links, streams, pictures, graphic links and errors. Except for
 * errors, each kind has a long form, built on TPropertyObject or TPr_Text with its own id and
 * name, and a short form that is constructed on a source property and can take its value from
 * there. Where both forms hold the same value, a template parameterised by the base class carries
 * the field, its accessors and the SaveValue, LoadValue and ValueSaveSize overrides. The concrete
 * classes add constructors and Assign, since the two bases take different source types.
 */
#pragma once
// The kinds whose value is raw data or a reference: links, byte streams, pictures (kept as their stored
// bytes and type byte; decoding them into an image is the Gui side's job), graphic links and error records.
#include "objectstore/NumberLists.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/UniStream.h"

#include <QByteArray>

#include <memory>

// ---- links
// ---------------------------------------------------------------------------------------------------
struct UniLinkTarget {
    // Streams older than version 6 carry no type and load as this same value.
    uint8_t LinkTyp = 1;
    int32_t DocumentID = 0;
    int32_t DocumentID2 = 0;
    void save(TUniStream& stream) const;
    void load(TUniStream& stream, int version);
};

// The link part shared by the long and the short link: caption (the text), type and document ids.
template <class TextForm> class TLinkForm : public TextForm {
public:
    using TextForm::TextForm;
    // The caption is the inherited text value itself, so changing the text changes the link's
    // caption too.
    const QString& Value_Link() const { return this->FValue; }
    void SetValue_Link(const QString& value) { this->SetValue_Text(value); }
    const UniLinkTarget& Target() const { return FTarget; }
    void SetLinkTyp(uint8_t v) {
        FTarget.LinkTyp = v;
        this->MarkChanged();
    }
    void SetDocumentID(int32_t v) {
        FTarget.DocumentID = v;
        this->MarkChanged();
    }
    void SetDocumentID2(int32_t v) {
        FTarget.DocumentID2 = v;
        this->MarkChanged();
    }
    bool AssignValue(const TCustomPropertyObject* source) override;

protected:
    // The text goes first and the target after it; LoadValue depends on that order.
    void SaveValue(TUniStream& stream, int version) const override {
        TextForm::SaveValue(stream, version);
        FTarget.save(stream);
    }
    void LoadValue(TUniStream& stream, int version) override {
        TextForm::LoadValue(stream, version);
        FTarget.load(stream, version);
    }
    // 9 is the stored size of the target: 1 byte for the type and 4 for each of the two ids.
    int ValueSaveSize() const override { return TextForm::ValueSaveSize() + 9; }
    UniLinkTarget FTarget;
};

// Adds the target to the text copied by TPr_Text; reading, writing and the value setters come from
// TLinkForm.
class TPr_Link : public TLinkForm<TPr_Text> {
public:
    TPr_Link(int32_t id, const QString& name, TUniversalObject* parentObject)
        : TLinkForm(id, name, parentObject, pkLink) {}
    void Assign(const TPropertyObject& source) override;
};

// Short link whose caption and target can be filled from the TPr_Link it refers to. It also
// compares differently from plain text, by document ids for some link types.
class TPr_Link_Short : public TLinkForm<TPr_Text_Short> {
public:
    TPr_Link_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                   TPropertyKind kind = pkLink)
        : TLinkForm(sourceProperty, parentObject, kind) {}
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& source) override;
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
};

// Keeps other files from instantiating these members themselves; AssignValue is defined only in
// the .cpp, which holds the matching instantiations.
extern template class TLinkForm<TPr_Text>;
extern template class TLinkForm<TPr_Text_Short>;

// ---- byte streams
// -------------------------------------------------------------------------------------------- The stream
// part shared by the long and the short form. A stored empty stream reads back as an empty stream in the long
// form and as no stream in the short form.
template <class Form> class TStreamForm : public Form {
public:
    using Form::Form;
    // The property owns the stream; callers must not delete it. Null means no stream. The pointer
    // becomes invalid once a set, assign or load replaces the stream.
    TUniStream* Value_Stream() const { return FStream.get(); }
    // Copies the given stream's whole content (none for null); marks the property changed.
    void SetValue_Stream(const TUniStream* value);
    TUniStream* PrepareStream();
    // Passes on a fixed word, not the content, so two different streams give the same text here.
    QString GetValueAsString() const override { return this->finishValueText(QStringLiteral("Stream")); }

protected:
    // Takes the source's stream over when its list asks for it (ExtendedStreamAssignMode), else copies it.
    void assignStream(TStreamForm& source);
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    // 4 bytes are the length, which is written even without a stream, as -1. A stream of 10 bytes
    // needs 14.
    int ValueSaveSize() const override { return FStream ? int(FStream->size()) + 4 : 4; }
    // Null and an empty stream are different states and are saved differently, as -1 and 0.
    std::unique_ptr<TUniStream> FStream;
};

// Long form with two ways to copy: Assign lets the source's list decide between copying and moving
// the stream, AssignEx moves it regardless.
class TPr_Stream : public TStreamForm<TPropertyObject> {
public:
    TPr_Stream(int32_t id, const QString& name, TUniversalObject* parentObject)
        : TStreamForm(id, name, parentObject, pkStream) {}
    // Despite the const reference the source can lose its stream, namely when its list is in
    // ExtendedStreamAssignMode.
    void Assign(const TPropertyObject& source) override;
    // Takes the source's stream over instead of copying it.
    void AssignEx(TPr_Stream& source);
};

// Short form whose standard value is a copy of the stream in its TPr_Stream source property. Its
// Assign can also empty the source, under the same list mode as the long form.
class TPr_Stream_Short : public TStreamForm<TPropertyObject_Short> {
public:
    TPr_Stream_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                     TPropertyKind kind = pkStream)
        : TStreamForm(sourceProperty, parentObject, kind) {}
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& source) override;
};

// The setter, load and save bodies are in the .cpp, so only these two base classes can be used
// with the template unless another instantiation is added there.
extern template class TStreamForm<TPropertyObject>;
extern template class TStreamForm<TPropertyObject_Short>;

// ---- pictures
// ------------------------------------------------------------------------------------------------ A picture
// as stored: the graphic's own file bytes and its type byte (1 bitmap, 2 metafile, 3 JPEG, 4 icon).
struct UniPicture {
    QByteArray bytes;
    // 0 lies outside the valid types 1 to 4 and goes with an empty picture.
    uint8_t type = 0;
    // Judged by the bytes alone: a type without bytes is still empty, and WriteUniPicture then
    // stores no type at all.
    bool isEmpty() const { return bytes.isEmpty(); }
};
// Picture field: int32 n (-1 for none), n bytes, the type byte; types other than 1 to 4 read as no picture.
UniPicture ReadUniPicture(TUniStream& stream);
void WriteUniPicture(TUniStream& stream, const UniPicture& picture);

// Besides the picture, the long form carries a format number and two size limits. SaveValue writes
// them after the picture, also when there is none.
class TPr_Image : public TPropertyObject {
public:
    TPr_Image(int32_t id, const QString& name, TUniversalObject* parentObject)
        : TPropertyObject(id, name, parentObject, pkImage) {}
    const UniPicture& Value_Image() const { return FPicture; }
    void SetValue_Image(const UniPicture& value) {
        FPicture = value;
        MarkChanged();
    }
    bool SetValue_ImageAsStream(TUniStream& stream);
    void GetValue_ImageAsStream(TUniStream& stream) const;
    // This and the two limits below have no setters; they change only through Assign and
    // LoadValue.
    int32_t FormatDef() const { return FFormatDef; }
    uint16_t MaxWidth() const { return FMaxWidth; }
    uint16_t MaxHeight() const { return FMaxHeight; }
    void Assign(const TPropertyObject& source) override;
    QString GetValueAsString() const override { return finishValueText(QStringLiteral("Image")); }

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    int ValueSaveSize() const override { return 12; }

private:
    UniPicture FPicture;
    int32_t FFormatDef = 0;
    // The same limits, 35 and 45, are used when loading streams older than version 11.
    uint16_t FMaxWidth = 35;
    uint16_t FMaxHeight = 45;
};

// Holds the picture alone. Format number and size limits exist only in the long form, so
// SetStandardValue takes over nothing but the picture.
class TPr_Image_Short : public TPropertyObject_Short {
public:
    TPr_Image_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                    TPropertyKind kind = pkImage)
        : TPropertyObject_Short(sourceProperty, parentObject, kind) {}
    const UniPicture& Value_Image() const { return FPicture; }
    void SetValue_Image(const UniPicture& value) {
        FPicture = value;
        MarkChanged();
    }
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& source) override;
    QString GetValueAsString() const override { return finishValueText(QStringLiteral("Image")); }

protected:
    void SaveValue(TUniStream& stream, int) const override { WriteUniPicture(stream, FPicture); }
    void LoadValue(TUniStream& stream, int) override { FPicture = ReadUniPicture(stream); }
    int ValueSaveSize() const override { return 4; }

private:
    UniPicture FPicture;
};

// ---- graphic links
// -------------------------------------------------------------------------------------------
struct UniGraphicLinkValue {
    int32_t ZeichnungsID = 0;
    // ConstructionID() reports the first entry. Data up to version 10 held one id and loads as a
    // list with one entry.
    TIntegerList ConstructionIDList;
    int32_t LinkPropertyPageID = 0;
    uint8_t Priority = 0;
    uint8_t GraphicTyp = 0;
    uint8_t ZeichnungsPriority = 0;
    int32_t PrefValue1 = 0;
    uint8_t GraphicStatus_AsByte = 0;

    void assign(const UniGraphicLinkValue& source);
    void save(TUniStream& stream) const;
    void load(TUniStream& stream, int version);
    // 16 covers the fixed fields: three int32 values (12 bytes) and four single bytes. The list
    // reports its own size.
    int saveSize() const { return ConstructionIDList.GetSaveSize() + 16; }
};

// The value part shared by the long and the short graphic link.
template <class Form> class TGraphicLinkForm : public Form {
public:
    using Form::Form;
    const UniGraphicLinkValue& Link() const { return FLink; }
    // Marks the property changed at the call, whether or not the caller then alters anything. A
    // reference kept for later edits does not set the mark again.
    UniGraphicLinkValue& EditLink() {
        this->MarkChanged();
        return FLink;
    }
    // The count is checked first because an empty list has no item 0. A list of 12 and 15 gives
    // 12. A result of 0 can mean an empty list or a first id of 0.
    int32_t ConstructionID() const {
        return FLink.ConstructionIDList.Count() ? FLink.ConstructionIDList.Get(0) : 0;
    }
    QString GetValueAsString() const override {
        return this->finishValueText(QStringLiteral("Grafikverknüpfung"));
    }

protected:
    // The version is ignored: saving uses the layout that load expects from version 11 on, with no
    // way to write the older one.
    void SaveValue(TUniStream& stream, int) const override { FLink.save(stream); }
    void LoadValue(TUniStream& stream, int version) override { FLink.load(stream, version); }
    int ValueSaveSize() const override { return FLink.saveSize(); }
    UniGraphicLinkValue FLink;
};

// Long graphic link; it has an id but passes an empty name to its base. Assign copies the link
// value and the common part.
class TPr_GraphicLink : public TGraphicLinkForm<TPropertyObject> {
public:
    TPr_GraphicLink(int32_t id, TUniversalObject* parentObject)
        : TGraphicLinkForm(id, QString(), parentObject, pkGraphicLink) {}
    void Assign(const TPropertyObject& source) override;
};

// Short graphic link. SetStandardValue copies the whole link value, list of ids included, so later
// edits through EditLink do not reach the source property.
class TPr_GraphicLink_Short : public TGraphicLinkForm<TPropertyObject_Short> {
public:
    TPr_GraphicLink_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                          TPropertyKind kind = pkGraphicLink)
        : TGraphicLinkForm(sourceProperty, parentObject, kind) {}
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& source) override;
};

// ---- errors
// --------------------------------------------------------------------------------------------------
class TPr_Error : public TPropertyObject {
public:
    // Id and name are fixed, so error records under the same parent cannot be told apart by either
    // of them.
    explicit TPr_Error(TUniversalObject* parentObject)
        : TPropertyObject(999, QStringLiteral("Fehler"), parentObject, pkError) {}
    // Public fields: assigning to them does not mark the property changed, unlike the setters of
    // the other kinds.
    int32_t FehlerNummer = 0;
    uint8_t Schweregrad = 0;
    QString Sender;
    uint8_t FehlerObjektOrt = 0;
    int32_t FehlerObjektIndex = 0;
    QString FehlermeldungEinfach;
    QString FehlermeldungErweitert;
    void Assign(const TPropertyObject& source) override;
    // Shows the simple message only; the extended one, the number and the sender have to be read
    // from their fields.
    QString GetValueAsString() const override { return finishValueText(FehlermeldungEinfach); }

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    int ValueSaveSize() const override {
        // Lengths count characters. Of the constant 22, the number fields use 10 bytes (4 + 1 + 1
        // + 4). A sender of 2 characters with both messages empty gives 24.
        return int(Sender.size() + FehlermeldungEinfach.size() + FehlermeldungErweitert.size()) + 22;
    }
};
