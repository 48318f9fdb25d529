#pragma once
// The options that steer the reflection persistence: the four-part instance options passed with every
// call, the two-part save options of the text backends, and the engine option set with its defaults.
// (Member and type attributes are declared with the type registry, TypeRegistry.h.)
#include <QString>

#include <cstdint>

enum TPersistInstanceData : uint8_t {
    pidNone,
    pidFields,
    pidDeclaredFields,
    pidProperties,
    pidDeclaredProperties,
    pidUnchanged
};
enum TPersistInstanceNested : uint8_t { pinExcludeNestedInstances, pinIncludedNestedInstances, pinUnchanged };
enum TPersistInstanceCreate : uint8_t { picNeverCreate, picCreateIfNil, picUnchanged };
enum TPersistInstanceTypeName : uint8_t {
    pitNeverSaveType,
    pitAlwaysSaveType,
    pitSaveTypeInObjectList,
    pitUnchanged
};
enum TPersistSaveCompressed : uint8_t { pscCompressed, pscUncompressed };
enum TPersistSaveOutput : uint8_t { psoCompact, psoPrettyPrint };
enum TPersistNameConversion : uint8_t { pncNone, pncPascalCase_CamelCase };

// Four bytes, passed as one 32-bit integer with byte 0 the least significant (0x02010101: fields, nested
// followed, create if nil, type names in object lists).
struct TPersistInstanceOptions {
    uint8_t PersistInstanceData = pidFields;
    uint8_t PersistInstanceNested = pinIncludedNestedInstances;
    uint8_t PersistInstanceCreate = picCreateIfNil;
    uint8_t PersistInstanceTypeName = pitSaveTypeInObjectList;

    constexpr TPersistInstanceOptions() = default;
    constexpr TPersistInstanceOptions(TPersistInstanceData data, TPersistInstanceNested nested,
                                      TPersistInstanceCreate create, TPersistInstanceTypeName typeName)
        : PersistInstanceData(data), PersistInstanceNested(nested), PersistInstanceCreate(create),
          PersistInstanceTypeName(typeName) {}
    // One part set, the other three at their keep-the-parent values.
    constexpr TPersistInstanceOptions(TPersistInstanceData data)
        : TPersistInstanceOptions(data, pinUnchanged, picUnchanged, pitUnchanged) {}
    constexpr TPersistInstanceOptions(TPersistInstanceNested nested)
        : TPersistInstanceOptions(pidUnchanged, nested, picUnchanged, pitUnchanged) {}
    constexpr TPersistInstanceOptions(TPersistInstanceCreate create)
        : TPersistInstanceOptions(pidUnchanged, pinUnchanged, create, pitUnchanged) {}
    constexpr TPersistInstanceOptions(TPersistInstanceTypeName typeName)
        : TPersistInstanceOptions(pidUnchanged, pinUnchanged, picUnchanged, typeName) {}

    static constexpr TPersistInstanceOptions fromInt(uint32_t v) {
        TPersistInstanceOptions o;
        o.PersistInstanceData = uint8_t(v);
        o.PersistInstanceNested = uint8_t(v >> 8);
        o.PersistInstanceCreate = uint8_t(v >> 16);
        o.PersistInstanceTypeName = uint8_t(v >> 24);
        return o;
    }
    constexpr uint32_t toInt() const {
        return uint32_t(PersistInstanceData) | uint32_t(PersistInstanceNested) << 8 |
               uint32_t(PersistInstanceCreate) << 16 | uint32_t(PersistInstanceTypeName) << 24;
    }
    constexpr bool operator==(const TPersistInstanceOptions&) const = default;
};

// Two bytes, passed as one 16-bit integer: byte 0 Compression, byte 1 Text (0x0001: plain compact text).
struct TPersistSaveOptions {
    uint8_t Compression = pscCompressed;
    uint8_t Text = psoCompact;

    constexpr TPersistSaveOptions() = default;
    constexpr TPersistSaveOptions(TPersistSaveCompressed compression, TPersistSaveOutput text)
        : Compression(compression), Text(text) {}
    static constexpr TPersistSaveOptions fromInt(uint16_t v) {
        TPersistSaveOptions o;
        o.Compression = uint8_t(v);
        o.Text = uint8_t(v >> 8);
        return o;
    }
    constexpr uint16_t toInt() const { return uint16_t(Compression | Text << 8); }
};

// For each part, the override's byte replaces the current one unless it is that part's keep-the-parent value.
TPersistInstanceOptions MergePersistInstanceOptions(TPersistInstanceOptions aCurrent,
                                                    TPersistInstanceOptions aOverride);
// pncPascalCase_CamelCase lower-cases a leading upper-case letter (any script); pncNone changes nothing.
QString GetConvertedName(const QString& aDelphiName, TPersistNameConversion aNameConversion);

// The option set of one engine (TPersist::TOptions); a fresh set holds the defaults.
struct TPersistOptions {
    bool AutoList_RequireAttributes = false;
    bool AutoList_Compact = false;
    bool PersistEnumAsString = true;
    bool PersistSetAsArray = false;
    bool PersistDateTimeAsIsoString = false;
    bool PersistInfinityAsString = false;
    bool PersistNanAsString = false;
    bool AllowLoadFromUntyped = false;
    TPersistNameConversion NameConversion = pncNone;
    QString NameItemsArray = QStringLiteral("@Items");
    QString NameTypeString = QStringLiteral("@Type");
    bool Diag_NumberConvertError = false;
    bool Diag_DateTimeConvertError = false;
    bool Diag_EnumConvertError = false;
    bool Diag_UnhandledFieldOrPropType = false;
    bool Diag_TypeNotFound = false;
    bool Diag_ListTypeError = false;
    bool Diag_InfiniteLoop = false;
    bool Diag_NoDefaultConstructor = false;
    bool Diag_SuspiciousConstructorChain = false;
    bool Diag_NoInterfaceInterceptor = false;
    bool Validation_AllFieldsOrPropsRequired = false;
    bool Validation_NoUnusedData = false;
    // A value that is present but does not convert to its member's type raises EValueNotConverted.
    bool Validation_ValuesConvert = false;

    void Reset() { *this = TPersistOptions(); }
    // Reset, then copy every option of the source; a null source leaves the defaults.
    void Assign(const TPersistOptions* aSource) { *this = aSource ? *aSource : TPersistOptions(); }
};

// The program's one global option set; every engine copies it when it is created.
TPersistOptions& GlobalPersistOptions();
