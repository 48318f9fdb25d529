// The store file container of TUniversalList: header, list and object records, load and save operations.
#include "objectstore/UniversalList.h"

#include "objectstore/PropertyList.h"
#include "objectstore/StoreCipher.h"
#include "objectstore/StoreTokens.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalObject.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Upper bound for both directions: a save with version 0 is written as 17, and a file marked 18 or
// higher is refused on load. Raise it together with the readers and writers of the record layout.
constexpr int newestVersion = 17;
// The smallest object record, that of a version 2 file, has 40 bytes from its start token to its
// end marker, not counting the name. Version 15 and later need 51.
constexpr qint64 minObjectRecord = 40;

const QString busyText =
    QStringLiteral("Diese Aktion ist zur Zeit nicht möglich, da die Liste beschäftigt ist!");

// A sub-reader failed and has shown its message already (message mode).
class EUniListDamaged : public EUniListReadError {
public:
    // loadPlainStream catches this type ahead of the general handler, so the user does not get a
    // second message. The text matters when messages are off and the exception travels on to the
    // caller.
    EUniListDamaged() : EUniListReadError(QStringLiteral("Die Daten wurden nicht ordnungsgemäß geladen.")) {}
};

// Sets the list status for an operation and restores it when the operation ends, whatever the outcome: one
// nested in an operation of its own kind keeps that status, any other ends in lsReady.
class StatusGuard {
public:
    // FAfter has to be worked out in the initializer list, before the body overwrites the status.
    // Compared afterwards, both values would be equal and the list would stay busy for good.
    StatusGuard(TUniListStatus& status, TUniListStatus during)
        : FStatus(status), FAfter(status == during ? during : lsReady) {
        FStatus = during;
    }
    ~StatusGuard() { FStatus = FAfter; }

private:
    // Refers to the list's own status field, so the list must outlive the guard.
    TUniListStatus& FStatus;
    TUniListStatus FAfter;
};

// The version the caller asks for: 0 is the newest; below 15 is refused.
bool checkUniSaveVersion(int& version) {
    // Changed through the reference, so the caller goes on with 17 instead of 0 and that number
    // ends up in the header.
    if (version == 0) version = newestVersion;
    // Loading goes back to version 2, saving does not: writeObjectRecord puts out the sort order,
    // the object status and a four-byte status in every case, a layout the reader expects from
    // version 15 on.
    if (version >= 15 && version <= newestVersion) return true;
    ReportUniError(
        UniErrorClass::Write,
        QStringLiteral("Die angegebene Version %1, unter der die Liste gespeichert werden soll, wird nicht "
                       "unterstützt.")
            .arg(version));
    return false;
}

// Declared ahead because the two readers call each other: a list reads its objects, and an object
// reads its child list through ReadListRecord.
void readObjectRecord(TUniversalObject& object, TUniStream& stream, int version);

} // namespace

// ---- records
// -------------------------------------------------------------------------------------------------

void TUniversalList::ReadListRecord(TUniStream& stream, int version) {
    // Child lists re-enter this method through readObjectRecord, so one guard is alive for each
    // list level being read.
    const UniReadNestingGuard nesting;
    const StatusGuard loading(FListStatus, lsLoading);
    try {
        // The caller has consumed tokListStart already. From here the order and widths must mirror
        // WriteListRecord.
        FLastUpdate = stream.readDouble();
        FUpdateNr = stream.readInt16();
        FSuperProtection = stream.readByte() != 0;
        FZuordnungNr = stream.readInt32();
        const int32_t count = stream.readInt32();
        // The stored count is a mere hint for the reservation, capped by what the remaining bytes
        // could hold: a count of 1000000 with 400 bytes left reserves 400 / 40 + 1 = 11 places.
        // The end of the list comes from tokListEnd, not from the count.
        if (count > 0)
            ReserveCapacity(int(std::min<qint64>(count, stream.remaining() / minObjectRecord + 1)));
        for (;;) {
            const uint8_t token = stream.readByte();
            if (token == tokListEnd) break;
            if (token != tokObject) continue;
            // The object enters the list with placeholder values before its record is read, so its
            // child and property lists are attached to an object that already belongs here.
            // readObjectRecord then replaces the placeholders.
            TUniversalObject* object =
                Add(std::make_unique<TUniversalObject>(-88, 88, -88, 0, 0, QString(), this), true);
            if (!object) throw EUniListDamaged();
            readObjectRecord(*object, stream, version);
        }
    } catch (...) {
        // Each level empties its own list and passes the exception on, so a failure deep in the
        // tree clears every list on the way up.
        Clear();
        throw;
    }
}

namespace {

// Reads the fixed fields, then optional sections until a token that opens none. The caller has
// consumed tokObject; the field order must match writeObjectRecord.
void readObjectRecord(TUniversalObject& object, TUniStream& stream, int version) {
    object.SetName(ReadUniString(stream, version));
    object.SetID(stream.readInt32());
    object.SetID2(stream.readByte());
    object.SetTypID(stream.readInt32());
    // Fields added by later versions take no bytes in older files. Reading them without the
    // version test would shift everything that follows.
    object.SetSortOrder(version >= 3 ? stream.readInt32() : 0);
    object.SetObjectStatus_AsInteger(version >= 9 ? stream.readInt32() : 0);
    object.SetImageIndex(stream.readUInt16());
    object.SetSelectedIndex(stream.readUInt16());
    object.SetLastUpdate(stream.readDouble());
    object.SetUpdateNr(stream.readInt16());
    object.SetSecurityValue(stream.readInt32());
    object.SetZuordnungNr(stream.readInt32());
    // Four bytes from version 15 on, a single byte before. It is held in a local because it
    // precedes the parent fields in the stream but is applied after them.
    const uint32_t status = version >= 15 ? stream.readUInt32() : stream.readByte();
    object.SetParentID(stream.readInt32());
    object.SetParentID2(stream.readByte());
    object.SetServerInfo(TServerInfo(stream.readByte()));
    object.SetStatusDef(status);
    for (;;) {
        const uint8_t token = stream.readByte();
        switch (token) {
        case tokRefs: {
            stream.skip(1); // the short list's own start byte
            // The new list is handed to the object after a successful load, so a failure destroys
            // it and leaves the object's refs as they were. The sections below load directly into
            // lists the object holds.
            auto refs = std::make_unique<TPropertyList_Short>(&object);
            if (!refs->LoadFrom_Stream(stream, version)) throw EUniListDamaged();
            object.SetRefs(std::move(refs));
            break;
        }
        // The token just read is the child list's start byte, so ReadListRecord continues right at
        // its first field.
        case tokListStart:
            object.PrepareChildList()->ReadListRecord(stream, version);
            break;
        case tokLongListStart:
            if (!object.PreparePropertyList()->LoadFrom_Stream(stream, version)) throw EUniListDamaged();
            break;
        case tokShortListStart:
            if (!object.PreparePropertyListShort()->LoadFrom_Stream(stream, version)) throw EUniListDamaged();
            break;
        // Read past without keeping anything. writeObjectRecord does not put out such a block, so
        // it is gone after the next save.
        case tokLegacyBlock:
            SkipUniLegacyBlock(stream, version);
            break;
        // These two section kinds end the whole load. As an EUniListError, the text reaches the
        // user without the general prefix that loadPlainStream adds to other errors.
        case tokToDo:
            throw EUniListError(QStringLiteral("ToDoListe wird nicht mehr unterstützt!"));
        case tokAppointments:
            throw EUniListError(QStringLiteral("TerminListe wird nicht mehr unterstützt!"));
        default:
            return; // the end marker 4 (not checked)
        }
    }
}

// Counterpart of readObjectRecord for version 15 and later. The version does not change the fixed
// fields here; it is passed on to the string and list writers.
void writeObjectRecord(const TUniversalObject& object, TUniStream& stream, int version) {
    stream.writeByte(tokObject);
    WriteUniString(stream, object.Name(), version);
    stream.writeInt32(object.ID());
    stream.writeByte(object.ID2());
    stream.writeInt32(object.TypID());
    stream.writeInt32(object.SortOrder());
    stream.writeInt32(object.ObjectStatus_AsInteger());
    stream.writeUInt16(object.ImageIndex());
    stream.writeUInt16(object.SelectedIndex());
    stream.writeDouble(object.LastUpdate());
    stream.writeInt16(object.UpdateNr());
    stream.writeInt32(object.SecurityValue());
    stream.writeInt32(object.ZuordnungNr());
    stream.writeUInt32(object.StatusDef());
    stream.writeInt32(object.ParentID());
    stream.writeByte(object.ParentID2());
    stream.writeByte(object.ServerInfo());
    if (object.Refs()) {
        // Refs are a short list with a start byte of their own, like ShortProps. This extra token
        // in front tells the two apart on loading.
        stream.writeByte(tokRefs);
        object.Refs()->SaveTo_Stream(stream, version);
    }
    // The child list writes its own start token, so none is written here. Through this call the
    // whole tree below the object is saved.
    if (object.ChildList()) object.ChildList()->WriteListRecord(stream, version);
    if (object.Props()) object.Props()->SaveTo_Stream(stream, version);
    if (object.ShortProps()) object.ShortProps()->SaveTo_Stream(stream, version);
    stream.writeByte(tokObjectEnd);
}

} // namespace

void TUniversalList::WriteListRecord(TUniStream& stream, int version) const {
    // Saving is const for the contents, yet the status has to change, hence the cast; the list
    // itself must not be a const object. Within encodeInto the top list is lsSaving already and
    // keeps that status, while child lists return to lsReady.
    const StatusGuard saving(const_cast<TUniListStatus&>(FListStatus), lsSaving);
    stream.writeByte(tokListStart);
    stream.writeDouble(FLastUpdate);
    stream.writeInt16(FUpdateNr);
    stream.writeByte(FSuperProtection ? 1 : 0);
    stream.writeInt32(FZuordnungNr);
    stream.writeInt32(Count());
    for (const TUniversalObject* object : FItems)
        writeObjectRecord(*object, stream, version);
    stream.writeByte(tokListEnd);
}

// ---- header and body
// -----------------------------------------------------------------------------------------

int TUniversalList::loadPlainStream(TUniStream& stream, const QString& passwort, int* streamVersion) {
    // Expects a stream that is already deciphered. Result: 0 loaded, 249 password, 250 no magic,
    // 251 error in the body, 252 no list start, 253 version too old, 254 version too new.
    stream.seek(0);
    // Header.
    bool magicFound = false;
    // The header has 1 + 4 + 1 + 4 + 2 = 12 bytes: a lead byte, the magic, the password flag, the
    // check value and the version. This one test covers all header reads below.
    if (stream.size() >= 12) {
        stream.skip(1);
        magicFound = stream.readUInt32() == StoreMagic;
    }
    if (!magicFound) {
        // After deciphering with a password, missing magic means the password did not fit.
        if (!passwort.isEmpty()) {
            ReportUniError(UniErrorClass::Read, QStringLiteral("Das angegebene Passwort ist falsch!"));
            return 249;
        }
        ReportUniError(UniErrorClass::Read, QStringLiteral("Diese Datei ist keine gültige UniversalListe !"));
        return 250;
    }
    const bool flagged = stream.readByte() != 0;
    const int32_t storedCheck = stream.readInt32();
    // The flag must agree with whether a password was given, and the check value must fit. A file
    // saved without a password but opened with one has flagged == false and isEmpty() == false,
    // which are equal, so it is refused.
    if (flagged == passwort.isEmpty() || storedCheck != UniPasswordCheckValue(passwort)) {
        ReportUniError(UniErrorClass::Read, QStringLiteral("Das angegebene Passwort ist falsch!"));
        return 249;
    }
    // Body.
    const int version = stream.readInt16();
    // Set before the version tests, so the caller learns the number of a file that is refused as
    // too old or too new. Earlier failures leave the variable unchanged.
    if (streamVersion) *streamVersion = version;
    if (version <= 1) {
        ReportUniError(
            UniErrorClass::Version,
            QStringLiteral(
                "Die zu öffnende UniList-Datei (Version: %1) hat ein älteres Format als benötigt wird "
                "(Version: %2).\r\nDie Datei wird nicht eingelesen.")
                .arg(version)
                .arg(newestVersion));
        return 253;
    }
    if (version > newestVersion) {
        ReportUniError(
            UniErrorClass::Version,
            QStringLiteral("Die zu öffnende UniList-Datei (Version: %1) hat ein nicht bekanntes Format "
                           "(MaxVersion: %2).\r\nDie Datei wird nicht eingelesen.")
                .arg(version)
                .arg(newestVersion));
        return 254;
    }
    // Testing the remaining size first avoids reading past the end. The byte consumed here is the
    // start token that ReadListRecord expects to be gone.
    if (stream.remaining() < 1 || stream.readByte() != tokListStart) {
        ReportUniError(UniErrorClass::Read,
                       QStringLiteral("Die zu öffnende Datei ist keine gültige Uniliste!"));
        return 252;
    }
    try {
        ReadListRecord(stream, version);
        return 0;
    } catch (const EUniListDamaged&) {
        Clear();
        // With messages off, a damaged body leaves this method as an exception instead of code
        // 251. Callers must be ready for both.
        if (!UniShowErrorMessages) throw;
        return 251;
    } catch (const std::exception& e) {
        Clear();
        const QString text =
            dynamic_cast<const EUniListError*>(&e)
                ? UniExceptionText(e)
                : QStringLiteral("Beim Laden des Memory-Streams ist im Unilistenabschnitt ein Fehler "
                                 "aufgetreten.\r\n") +
                      UniExceptionText(e);
        if (!UniShowErrorMessages) throw EUniListReadError(text);
        ShowUniMessage(text + QStringLiteral("\r\nDie Daten wurden nicht ordnungsgemäß geladen."), mtUniError,
                       mbUniOK);
        return 251;
    }
}

// ---- loading
// -------------------------------------------------------------------------------------------------

bool TUniversalList::LoadFrom_File(const QString& fileName, const QString& passwort, bool saveFileName) {
    int version = 0;
    return LoadFrom_FileEx(fileName, passwort, version, saveFileName);
}

bool TUniversalList::LoadFrom_FileEx(const QString& fileName, const QString& passwort, int& streamVersion,
                                     bool saveFileName) {
    if (!QFileInfo(fileName).isFile()) {
        ReportUniError(UniErrorClass::Read,
                       QStringLiteral("Die Datei >%1< wurde nicht gefunden!").arg(fileName));
        return false;
    }
    if (FListStatus == lsLoading || FListStatus == lsSaving) {
        ReportUniError(UniErrorClass::Read, busyText);
        return false;
    }
    // Comes after the refusals above, so a missing file or a busy list changes neither the stored
    // name nor the contents.
    if (saveFileName) FFileName = fileName;
    // Spans decoding as well as reading. The guard inside ReadListRecord finds lsLoading and
    // leaves it, so the list becomes ready when this method ends.
    StatusGuard guard(FListStatus, lsLoading);
    Clear();
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) throw EUniStreamReadError(file.errorString());
        TUniStream stream(file.readAll());
        file.close();
        // Deciphers in place and must run before loadPlainStream, which looks for the plain
        // header.
        DecodeUniListStream(stream, passwort);
        return loadPlainStream(stream, passwort, &streamVersion) == 0;
    } catch (const std::exception& e) {
        // Reached when opening or decoding fails, and also for body errors that loadPlainStream
        // throws while messages are off.
        Clear();
        ReportUniError(
            UniErrorClass::Read,
            QStringLiteral("Die Daten der Datei >%1< wurden nicht ordnungsgemäß geladen.\r\n").arg(fileName) +
                UniExceptionText(e));
        return false;
    }
}

bool TUniversalList::LoadFrom_ExternMemoryStream(TUniStream& externStream, const QString& passwort,
                                                 bool modifyStreamAllowed) {
    if (FListStatus == lsLoading || FListStatus == lsSaving) {
        ReportUniError(UniErrorClass::Read, busyText);
        return false;
    }
    StatusGuard guard(FListStatus, lsLoading);
    Clear();
    // Declared outside the branch so that the pointer stays valid until loading ends. Decoding
    // rewrites the stream it works on; the copy keeps the caller's bytes intact.
    TUniStream copy;
    TUniStream* stream = &externStream;
    if (!modifyStreamAllowed) {
        copy.assign(externStream.bytes());
        stream = &copy;
    }
    // Unlike LoadFrom_FileEx, no handler stands around these calls: exceptions reach the caller,
    // and the guard still resets the status.
    DecodeUniListStream(*stream, passwort);
    return loadPlainStream(*stream, passwort, nullptr) == 0;
}

// Returns the code of loadPlainStream instead of a bool. A busy list yields 251, the same code as
// an error in the body.
int TUniversalList::LoadFrom_OleVariant(const QByteArray& bytes, const QString& passwort) {
    if (FListStatus == lsLoading || FListStatus == lsSaving) {
        ReportUniError(UniErrorClass::Read, busyText);
        return 251;
    }
    StatusGuard guard(FListStatus, lsLoading);
    Clear();
    TUniStream stream(bytes);
    DecodeUniListStream(stream, passwort);
    return loadPlainStream(stream, passwort, nullptr);
}

// Delivers the file's bytes as stored, without decoding or checking them, in the form
// LoadFrom_OleVariant takes. errorCode is 0 on success, -1 if there is no such file and -2 if it
// cannot be opened; an empty file gives an empty array with code 0.
QByteArray TUniversalList::CopyUniListFile_ToOleVariant(const QString& fileName, int& errorCode) {
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile()) {
        errorCode = -1;
        return QByteArray();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        errorCode = -2;
        return QByteArray();
    }
    errorCode = 0;
    return file.readAll();
}

// ---- saving
// --------------------------------------------------------------------------------------------------

void TUniversalList::encodeInto(TUniStream& stream, bool usePacker, const QString& passwort,
                                int version) const {
    stream.clear();
    stream.setSize(SaveSize() + 10);
    stream.setSize(0);
    // The header must keep the order and widths that loadPlainStream reads; the value of this
    // first byte is skipped there.
    stream.writeByte(1);
    stream.writeUInt32(StoreMagic);
    stream.writeByte(passwort.isEmpty() ? 0 : 1);
    stream.writeInt32(UniPasswordCheckValue(passwort));
    stream.writeInt16(int16_t(version));
    WriteListRecord(stream, version);
    // Trailing bytes after the end token of the top list. loadPlainStream is finished by then and
    // does not read them.
    for (int i = 0; i < 5; ++i)
        stream.writeByte(0);
    // Must come last, since it works on the complete stream, header included. That is why a wrong
    // password shows up on loading as a missing magic.
    EncodeUniListStream(stream, usePacker, passwort);
}

bool TUniversalList::SaveTo_File(const QString& fileName, bool usePacker, const QString& passwort,
                                 bool saveFileName, int saveToVersion) {
    if (FListStatus == lsSaving) {
        ReportUniError(UniErrorClass::Write, busyText);
        return false;
    }
    // The tests stop at the first refusal. checkUniSaveVersion also turns 0 into 17, so it has to
    // run before encodeInto.
    if (!UniCheckSaveFileName(fileName) || !checkUniSaveVersion(saveToVersion) ||
        !UniCheckFileOverwritable(fileName))
        return false;
    try {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        if (saveFileName) FFileName = fileName;
        TUniStream stream;
        {
            StatusGuard guard(FListStatus, lsSaving);
            encodeInto(stream, usePacker, passwort, saveToVersion);
            // The bytes are complete at this point, so changes the handler makes to the list do
            // not reach this file. The status is still lsSaving, and another save of this list
            // from the handler is refused.
            if (BeforeDirectSaveToFile) BeforeDirectSaveToFile(this);
            // The target is first written here, after the whole list was encoded in memory. An
            // error while encoding leaves an existing file as it was.
            platform::writeFileAtomically(fileName, stream.bytes());
        }
        return true;
    } catch (const std::exception& e) {
        ReportUniError(
            UniErrorClass::Write,
            QStringLiteral(
                "Die Daten der Universalliste wurden nicht ordnungsgemäß in die Datei %1 gespeichert.\r\n")
                    .arg(fileName) +
                UniExceptionText(e));
        return false;
    }
}

bool TUniversalList::SaveTo_ExternMemoryStream(TUniStream& externStream, bool usePacker,
                                               const QString& passwort, int saveToVersion) {
    if (FListStatus == lsSaving) {
        ReportUniError(UniErrorClass::Write, busyText);
        return false;
    }
    if (!checkUniSaveVersion(saveToVersion)) return false;
    try {
        StatusGuard guard(FListStatus, lsSaving);
        // encodeInto clears the stream first, so its former contents are lost even if encoding
        // fails. A refusal for a busy list or a bad version leaves it untouched.
        encodeInto(externStream, usePacker, passwort, saveToVersion);
        return true;
    } catch (const std::exception& e) {
        ReportUniError(
            UniErrorClass::Write,
            QStringLiteral(
                "Die Daten der Universalliste wurden nicht ordnungsgemäß in den externen MemoryStream "
                "gespeichert.\r\n") +
                UniExceptionText(e));
        return false;
    }
}

QByteArray TUniversalList::SaveTo_OleVariant(bool usePacker, const QString& passwort, int saveToVersion) {
    TUniStream stream;
    // An empty array stands for failure; the reason has been reported by the called method.
    if (!SaveTo_ExternMemoryStream(stream, usePacker, passwort, saveToVersion)) return QByteArray();
    return stream.bytes();
}

bool TUniversalList::SaveTo_DefaultFile(bool usePacker, const QString& passwort) {
    // Climbs from list to owning object to its list until the top is reached. Calling this on a
    // child list therefore saves the whole tree under the top list's file name.
    if (FParentObject && FParentObject->ParentList())
        return FParentObject->ParentList()->SaveTo_DefaultFile(usePacker, passwort);
    if (FFileName.isEmpty()) return false;
    try {
        // The name is stored already, hence false; version 0 selects the newest format.
        return SaveTo_File(FFileName, usePacker, passwort, false, 0);
    } catch (...) {
        return false;
    }
}
