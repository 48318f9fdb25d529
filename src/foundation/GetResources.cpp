#include "foundation/GetResources.h"

#include "foundation/Utils.h"
#include "foundation/xRegistry.h"
#include "platform/DynamicLibrary.h"
#include "platform/Exception.h"
#include "platform/KnownFolders.h"
#include "platform/SysStringQt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <array>

std::unique_ptr<TGetResources> GlobalResources;

namespace {

// The row index is the TLanguageSelect ordinal, so rows and enumerators must be kept in the same
// order. The assertion below compares only their number.
const std::array<TLanguageInfo, 24> Languages{{
    {"ViradurDEU.so", 7, 7, 1031},          {"ViradurGBR.so", 9, 9, 2057},
    {"ViradurFRA.so", 12, 12, 1036},        {"ViradurITA.so", 16, 16, 1040},
    {"ViradurPOL.so", 21, 21, 1045},        {"ViradurCZE.so", 5, 5, 1029},
    {"ViradurCHN.so", 4, 4, 2052},          {"ViradurCHE.so", 2055, 2055, 2055},
    {"ViradurUSA.so", 1033, 1033, 1033},    {"ViradurDNK.so", 1030, 1030, 1030},
    {"ViradurNLD.so", 1043, 1043, 1043},    {"ViradurESP.so", 1034, 1034, 3082},
    {"ViradurFRA.so", 4108, 4108, 4108},    {"ViradurITA.so", 2064, 2064, 2064},
    {"ViradurROU.so", 1048, 1048, 1048},    {"Viradur_EN_CA.so", 4105, 4105, 4105},
    {"Viradur_FR_CA.so", 3084, 3084, 3084}, {"ViradurDEU.so", 3079, 3079, 3079},
    {"ViradurCHN.so", 3076, 4, 3076},       {"ViradurGBR.so", 100000, 9, 2057},
    {"Viradur_Fi.so", 1035, 1035, 1035},    {"Viradur_Ko.so", 1042, 1042, 1042},
    {"ViradurGBR.so", 3081, 3081, 3081},    {"ViradurHRV.so", 1050, 1050, 1050},
}};
static_assert(Languages.size() == size_t(enumCount<TLanguageSelect>()));

const char* const GermanLibrary = "ViradurDEU.so";
const QString LanguageIDName = QStringLiteral("LanguageID");
const QString DefaultRegistryKey = QStringLiteral("Software\\Brakvik");

// An unreadable file gives an empty digest. Callers must test for that, since two unreadable files
// would otherwise compare as equal.
QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return QByteArray();
    return hash.result();
}

} // namespace

const TLanguageInfo& LanguageInfo(TLanguageSelect aLanguage) {
    return Languages.at(size_t(aLanguage) < Languages.size() ? size_t(aLanguage) : 0);
}

TLanguageSelect LanguageSelectFromID(int32_t aLanguageID) {
    // The first row with this RegistryID wins, so 1050 gives the last row, index 23. An unknown ID
    // gives German.
    for (size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i].RegistryID == aLanguageID) return TLanguageSelect(i);
    return lsDE_DE;
}

TGetResources::TGetResources(TLanguageSelect Language)
    : FLanguageselect(Language), FRegistryKey(DefaultRegistryKey) {
    InitLanguageDll();
}

TGetResources::~TGetResources() {
    // The library is released before the file it was loaded from is deleted.
    UnloadLanguageDll();
    if (FIsCopy) removeCopy();
}

QString TGetResources::GetRes(int32_t i, const QString& aFallBackString) const {
    QString answer;
    if (FGetRes) {
        SysChar* text = nullptr;
        FGetRes(i, &text);
        answer = fromSysString(text);
        // The string received from the library is released here, after its text has been
        // converted.
        SysFreeString(text);
    }
    // A text of "?" counts as missing, but it is replaced only when the caller gave a fallback;
    // otherwise it is returned as it is.
    if (!aFallBackString.isEmpty() && (answer.isEmpty() || answer == QStringLiteral("?")))
        return aFallBackString;
    return answer;
}

QString TGetResources::GetRes(const QString& s, const QString&) const {
    return s;
}

int32_t TGetResources::GetLanguageID() const {
    return LanguageInfo(FLanguageselect).LanguageID;
}
int32_t TGetResources::GetLCID() const {
    return LanguageInfo(FLanguageselect).LCID;
}

void TGetResources::SetLanguageID(int32_t value) {
    SetLanguageselect(LanguageSelectFromID(value));
}

void TGetResources::SetLanguageselect(TLanguageSelect Value) {
    if (Value == FLanguageselect) return;
    const TLanguageSelect current = FLanguageselect;
    // Without texts before the switch there is no working language to go back to, and the restore
    // at the end is skipped.
    const bool hadTexts = FErrorstate != esnofile;
    FLanguageselect = Value;
    // FLanguageselect still holds the requested language here. InitLanguageDll may change it to
    // German, and the store then keeps the request.
    ActualizeLanguageRegistry();
    UnloadLanguageDll();
    // This must run before InitLanguageDll: removeCopy deletes the file named by FDllName, which
    // afterwards names the installed library.
    if (FIsCopy) removeCopy();
    InitLanguageDll();
    // Neither the chosen library nor the German one is installed: the switch would leave every text empty,
    // and the stored choice would start the program so. The language in use stays, stored again.
    if (FErrorstate == esnofile && hadTexts) {
        FLanguageselect = current;
        ActualizeLanguageRegistry();
        InitLanguageDll();
    }
}

void TGetResources::ActualizeLanguageRegistry() {
    // A store that cannot be written leaves the choice unremembered; that is no error for the user.
    try {
        TRegistryHelper::SetInteger(HKEY_CURRENT_USER, FRegistryKey, LanguageIDName,
                                    LanguageInfo(FLanguageselect).RegistryID);
    } catch (const Exception& error) {
        qWarning("Language choice not stored: %s", error.what());
    }
}

int32_t TGetResources::GetLastUsedLanguage() {
    return GetLastUsedLanguage(DefaultRegistryKey);
}

int32_t TGetResources::GetLastUsedLanguage(const QString& registryKey) {
    int32_t id = 0;
    // The user's own choice comes first, then the machine-wide setup value. With neither stored
    // the result is 7, which LanguageSelectFromID turns into German.
    if (TRegistryHelper::GetInteger(HKEY_CURRENT_USER, registryKey, LanguageIDName, id)) return id;
    return GetAppSetupLanguage();
}

int32_t TGetResources::GetAppSetupLanguage() {
    return TRegistryHelper::GetIntegerOrDefault(HKEY_LOCAL_MACHINE, DefaultRegistryKey, LanguageIDName, 7);
}

void TGetResources::InitLanguageDll() {
    FErrorstate = esnoerror;
    const QString folder = GetLanguageDllDir();
    // Libraries come only from an absolute folder; anything else means "no library".
    if (!QDir::isAbsolutePath(folder)) {
        FDllName.clear();
        FErrorstate = esnofile;
        return;
    }
    // The parts are joined without a separator, so the folder text has to end with one.
    FDllName = folder + QLatin1String(LanguageInfo(FLanguageselect).LibraryFile);
    if (!QFileInfo(FDllName).isFile()) {
        FDllName = folder + QLatin1String(GermanLibrary);
        // The selection follows the file, so that GetLanguageID and GetLCID match the German texts
        // actually shown.
        FLanguageselect = lsDE_DE;
        FErrorstate = esdefaultfile;
    }
    if (QFileInfo(FDllName).isFile()) {
        // The flag is true only while the library loads, and an exception resets it too.
        FLanguageChangeLock = true;
        try {
            LoadLanguageDll();
        } catch (...) {
            FLanguageChangeLock = false;
            throw;
        }
        FLanguageChangeLock = false;
    } else {
        FErrorstate = esnofile;
    }
}

void TGetResources::LoadLanguageDll() {
    QString error;
    FLibrary = platform::DynamicLibrary::load(FDllName, &error);
    FGetRes = FLibrary ? FLibrary->function<TGetres>("GetWRes") : nullptr;
    // A library that loads but lacks GetWRes also ends as esnofile; only a failed load writes a
    // warning.
    if (!FGetRes) {
        if (!FLibrary) qWarning("Language library not loaded: %s", qPrintable(error));
        FErrorstate = esnofile;
    }
}

void TGetResources::UnloadLanguageDll() {
    // The pointer leads into the library's code, so it is cleared before the library is released.
    FGetRes = nullptr;
    FLibrary.reset();
}

void TGetResources::removeCopy() {
    // FDllName keeps the deleted name, so callers that go on using the object run InitLanguageDll
    // next.
    if (!FDllName.isEmpty()) QFile::remove(FDllName);
    FCopyFolder.reset(); // removes the private folder
    FIsCopy = false;
}

void TGetResources::MakeCopy() {
    // Dropping an earlier copy also reloads the installed library, which makes FDllName below name
    // that file and not the old copy.
    if (FIsCopy) DeleteCopy();
    const QString source = FDllName;
    auto folder = std::make_unique<QTemporaryDir>(platform::KnownFolders::tempFolder() +
                                                  QStringLiteral("/fastrion-language-XXXXXX"));
    const QString copy =
        folder->isValid()
            ? folder->filePath(QUuid::createUuid().toString(QUuid::WithBraces) + QStringLiteral(".so"))
            : QString();
    UnloadLanguageDll();
    // QTemporaryDir creates its folder with mode 0700; the copy must be complete and equal to its source.
    const bool copied = !copy.isEmpty() && !source.isEmpty() && QFile::copy(source, copy) &&
                        !fileDigest(copy).isEmpty() && fileDigest(copy) == fileDigest(source);
    // Set even when copying failed, so that a later removeCopy still clears the folder. FDllName
    // is then empty if the folder could not be created.
    FIsCopy = true;
    FCopyFolder = std::move(folder);
    FDllName = copy;
    if (copied) {
        LoadLanguageDll();
    } else {
        qWarning("Language library could not be copied: %s", qPrintable(source));
        FErrorstate = esnofile;
    }
}

void TGetResources::DeleteCopy() {
    UnloadLanguageDll();
    if (FIsCopy) removeCopy();
    // Goes back to the installed library; without a copy this is a plain reload.
    InitLanguageDll();
}

void InitGetResources(int32_t aLanguageID) {
    // The new object is fully built before the old one is destroyed, so an exception while loading
    // leaves the old one in use.
    GlobalResources = std::make_unique<TGetResources>(LanguageSelectFromID(aLanguageID));
}

QString GetResText(int32_t aID, const QString& aFallBackString) {
    if (!GlobalResources) return aFallBackString;
    return GlobalResources->GetRes(aID, aFallBackString);
}

QString GetResTextFromString(const QString& s, const QString&) {
    return s;
}
