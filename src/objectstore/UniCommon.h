#pragma once
// Settings, exceptions, the message rule and the small common routines shared by the whole object store.
#include "platform/Exception.h"

#include <QString>

#include <cstdint>
#include <functional>

class TUniversalObject;

// ---- exceptions -------------------------------------------------------------------------------------------
class EUniListError : public Exception {
public:
    using Exception::Exception;
};
class EUniListIndexError : public EUniListError {
public:
    using EUniListError::EUniListError;
};
class EUniListReadError : public EUniListError {
public:
    using EUniListError::EUniListError;
};
class EUniListVersionError : public EUniListError {
public:
    using EUniListError::EUniListError;
};
class EUniListWriteError : public EUniListError {
public:
    using EUniListError::EUniListError;
};
// A programming error: a property assigned from one of another class.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// ---- enumerations
// ------------------------------------------------------------------------------------------
enum TUniListStatus : uint8_t { lsReady, lsSaving, lsLoading, lsUpdating, lsDestroying, lsCreating };

enum TServerInfo : uint8_t {
    siNone,
    siOverWriteNewerVersion,
    siPrivateNew,
    siPrivateDeleted,
    siDeletedSuccess,
    siPrivateChanged,
    siNameAlreadyExists,
    siFalseSaveOrder,
    siNewerObjectExists,
    siObjectNotExists,
    siAccessDenied,
    siError,
    siWarning,
    siInfo,
    siLocalReplace,
    siInvalidPassword,
    siIDError,
    siValueNotExist,
    siInhaltError,
    siInvalidIdentity,
    siListLockError,
    siLocalAlreadyExisting
};

// A set of TServerInfo values, bit n for value n.
using TServerInfos = uint32_t;
constexpr TServerInfos UniServerInfoSet(TServerInfo info) {
    return TServerInfos(1) << info;
}

enum TAccessKind : uint8_t {
    akNavigate,
    akRead,
    akWrite,
    akCreate,
    akPositionChange,
    akDelete,
    akEditAccess,
    akExecute,
    akAll
};

// Change filter of the change tests and the iteration.
enum TSearchTyp : uint8_t {
    stAllChanging,
    stObjectNew,
    stObjectTypNew,
    stObjectChanged,
    stObjectToDelete,
    stObjectAllChanging,
    stPropertyNew,
    stPropertyChanged,
    stPropertyToDelete,
    stPropertyAllChanging,
    stProperty_ShortNew,
    stProperty_ShortChanged,
    stProperty_ShortToDelete,
    stProperty_ShortAllChanging,
    stSecurityNew,
    stSecurityChanged,
    stSecurityToDelete,
    stSecurityAllChanging,
    stRefNew,
    stRefChanged,
    stRefToDelete,
    stRefAllChanging,
    stToDoNew,
    stToDoChanged,
    stToDoToDelete,
    stToDoAllChanging,
    stTimeNew,
    stTimeChanged,
    stTimeToDelete,
    stTimeAllChanging,
    stTableRowNew,
    stTableRowChanged,
    stTableRowToDelete,
    stAll
};

enum TOrderKind : uint8_t { orNormal, orDeletedLast };

enum TUniDataDef : uint8_t {
    udd_UniList_Start,
    udd_UniList_End,
    udd_UniObject_Start,
    udd_UniObject_End,
    udd_RefList_Start,
    udd_RefList_End,
    udd_PropertyList_Start,
    udd_PropertyList_End,
    udd_ShortPropertyList_Start,
    udd_ShortPropertyList_End,
    udd_RowShortPropertyList_Start,
    udd_RowShortPropertyList_End,
    udd_PropertyObject_Start,
    udd_PropertyObject_End,
    udd_ShortPropertyObject_Start,
    udd_ShortPropertyObject_End
};

#define FASTRION_PROPERTY_KINDS(X)                                                                           \
    X(pkText)                                                                                                \
    X(pkChar5) X(pkChar10) X(pkChar20) X(pkChar35) X(pkChar50) X(pkChar75) X(pkChar100) X(pkDate) X(pkTime)  \
        X(pkByte) X(pkSmallInt) X(pkLongInt) X(pkSingle) X(pkDouble) X(pkMoney) X(pkBoolean) X(pkLink)       \
            X(pkImage) X(pkTable) X(pkChoose) X(pkStream) X(pkError) X(pkGraphicLink) X(pkTAVUUser)          \
                X(pkMultiBit) X(pkTableFormel) X(pkDateTime) X(pkCondition) X(pkCardinal) X(pkMultilist)     \
                    X(pkWideString)

enum TPropertyKind : uint8_t {
#define FASTRION_KIND_ENUM(name) name,
    FASTRION_PROPERTY_KINDS(FASTRION_KIND_ENUM)
#undef FASTRION_KIND_ENUM
};

// The text kinds (text, CharN, link), the integer kinds (Byte, SmallInt, LongInt) and the real kinds (Single,
// Double, Money).
inline bool UniIsTextKind(TPropertyKind k) {
    return k <= pkChar100 || k == pkLink;
}
inline bool UniIsIntegerKind(TPropertyKind k) {
    return k == pkByte || k == pkSmallInt || k == pkLongInt;
}
inline bool UniIsRealKind(TPropertyKind k) {
    return k == pkSingle || k == pkDouble || k == pkMoney;
}

enum TCompressMode : uint8_t { Good, Fast, Auto };

// ---- enumeration callback and property sources (save list, property-list queries)
// ------------------------------
class TUniversalList;
class TPropertyList;
class TPropertyList_Short;
class TCustomPropertyObject;
// Called by the EnumItems walks of the object and property lists; the text is passed through unchanged.
using TUniEnumProc =
    std::function<void(TUniDataDef def, TUniversalList* list, TUniversalObject* object, TPropertyList* props,
                       TPropertyList_Short* shortProps, TCustomPropertyObject* property, QString& text)>;
// Where a property named in a save-list event lives.
enum TPropertySource : uint8_t { psProperty, psShortProperty, psRef, psTableProperty, psTableShortProperty };
// ---- end enumeration callback and property sources ----

// ---- store settings (set once at program start)
// ------------------------------------------------------------ Dialog types and buttons of ShowUniMessage.
enum TUniMsgType : uint8_t { mtUniWarning, mtUniError, mtUniInformation, mtUniConfirmation };
enum : unsigned { mbUniOK = 1, mbUniYes = 4, mbUniNo = 8 };
enum : int { mrUniOK = 1, mrUniYes = 6, mrUniNo = 7 };

using TUniMessageHandler = int (*)(const QString& text, TUniMsgType type, unsigned buttons, int helpContext);

extern bool UniShowErrorMessages;
extern bool UniShowIndexErrorMessages;
extern bool UniAskUser;
extern TCompressMode UniPackerMode;
extern uint8_t UniMaxAccessKind;
extern TUniMessageHandler UniMessageHandler;

// The dialog through the injectable dialog service (or UniMessageHandler); exceptions inside give 0.
int ShowUniMessage(const QString& text, TUniMsgType type, unsigned buttons, int helpContext = 0);

// The store's error rule: in message mode the text is shown as an error and the caller returns its failure
// value; in exception mode E is raised with the text.
enum class UniErrorClass { List, Index, Read, Version, Write };
[[noreturn]] void RaiseUniError(UniErrorClass cls, const QString& text);
void ReportUniError(UniErrorClass cls, const QString& text);

bool CheckUniListIndex(int index, int highestIndex);

// A reader's refusal: shown at once in message mode (then raised as an already reported EUniListError),
// raised as EUniListReadError in exception mode.
[[noreturn]] void RaiseReportedUniError(const QString& text);

// Called inside a catch block of a reader: an error of the store's own family was already reported in message
// mode and is raised again as EUniListReadError in exception mode; any other error is reported with
// otherText.
void ReportUniReadFailure(const QString& otherText);

// The text of a caught error: the message of one of the program's own exceptions, otherwise what().
QString UniExceptionText(const std::exception& e);

// Limits the nesting of stored records (lists, multi-list values, tables inside tables) per thread to 200.
class UniReadNestingGuard {
public:
    UniReadNestingGuard();
    ~UniReadNestingGuard();
    UniReadNestingGuard(const UniReadNestingGuard&) = delete;
    UniReadNestingGuard& operator=(const UniReadNestingGuard&) = delete;
};

// ---- common routines
// ---------------------------------------------------------------------------------------
bool GetByteBit(uint8_t value, int bit);
void SetByteBit(uint8_t& value, int bit, bool on);
bool GetLongBit(uint32_t value, int bit);
void SetLongBit(uint32_t& value, int bit, bool on);
int UniCompareDouble(double a, double b);
bool UniFileIsReadOnly(const QString& fileName);
// The save refusals, reported as write errors (False): an empty file name, an existing write-protected file.
bool UniCheckSaveFileName(const QString& fileName);
bool UniCheckFileOverwritable(const QString& fileName);
QString UniPropertyKindName(int kind);
int UniCharNLength(int kind);
bool UniHasAccess(int accessKind, int32_t securityValue);
QString UniBooleanText(bool value);
// Only a-z become upper case; the names of lists and properties are compared in this form.
QString UniAsciiUpper(const QString& text);
void UniTimeWithoutMSec(double& dateTime);
void UniDateTimeWithoutMSec(double& dateTime);
// valueType: 1 date, 2 time, 3 date and time, anything else "%.3f".
bool UniCheckMinValue(int valueType, double minimum, double value);
bool UniCheckMaxValue(int valueType, double maximum, double value);
bool UniIsByteValue(int64_t v);
bool UniIsSmallIntValue(int64_t v);
bool UniIsSingleValue(double v);
bool UniIsMoneyValue(double v);
// Accumulators: keep the smaller / larger; True when the new value replaced the running one.
bool UniKeepMin(double& running, double candidate);
bool UniKeepMax(double& running, double candidate);

// ---- date-time values (days since 1899-12-30) ------------------------------------------------------------
constexpr double UniDefaultLastUpdate = 36526.0;
double UniNow();
double UniToday();
double UniTimeOfDay();
QString UniFormatValue(int valueType, double value);
