#pragma once
// Texts by number from the language library of the user-interface language.
//
// The library of the chosen language is loaded by absolute path from the language library folder
// (GetLanguageDllDir); its one export is GetWRes (the caller passes a zero-initialised variable and frees
// the system string it receives). When the chosen language's file is missing, the German library is taken
// (its LanguageSelect becomes lsDE_DE, the stored choice stays); when that is missing too, or cannot be
// loaded, every text is its call site's fallback or empty.
#include "foundation/EnumNames.h"

#include <QString>

#include <cstdint>
#include <memory>

class QTemporaryDir;
namespace platform {
class DynamicLibrary;
}

#define FASTRION_TLanguageSelect(X)                                                                          \
    X(lsDE_DE)                                                                                               \
    X(lsEN_GB) X(lsFR_FR) X(lsIT_IT) X(lsPL) X(lsCS) X(lsZH_CN) X(lsDE_CH) X(lsEN_US) X(lsDA) X(lsNL_NL)     \
        X(lsES_ES) X(lsFR_CH) X(lsIT_CH) X(lsRO) X(lsEN_CA) X(lsFR_CA) X(lsDE_AT) X(lsZH_hk) X(lsEN_hk)      \
            X(lsFI) X(lsKO) X(lsEN_AU) X(lsHR_HR)
FASTRION_ENUM(TLanguageSelect, uint8_t, "GetResources", FASTRION_TLanguageSelect)

#define FASTRION_TErrorState(X) X(esnoerror) X(esdefaultfile) X(esnofile)
FASTRION_ENUM(TErrorState, uint8_t, "GetResources", FASTRION_TErrorState)

// The fixed tables of a UI language.
struct TLanguageInfo {
    const char* LibraryFile; // in the language library folder
    int32_t RegistryID;      // written as "LanguageID"
    int32_t LanguageID;      // reported by GetLanguageID
    int32_t LCID;            // reported by GetLCID
};
const TLanguageInfo& LanguageInfo(TLanguageSelect aLanguage);
// A language id (from the registry or a position) as a UI language; 7 and any unknown id give lsDE_DE.
TLanguageSelect LanguageSelectFromID(int32_t aLanguageID);

// The entry point of a language library.
using TGetres = void (*)(int32_t aID, char16_t** aText);

class TGetResources {
public:
    explicit TGetResources(TLanguageSelect Language);
    ~TGetResources();
    TGetResources(const TGetResources&) = delete;
    TGetResources& operator=(const TGetResources&) = delete;

    // The text of id i; a non-empty fallback replaces an empty answer or one of exactly "?".
    QString GetRes(int32_t i, const QString& aFallBackString = QString()) const;
    // Returns s unchanged.
    QString GetRes(const QString& s, const QString& aFallBackString = QString()) const;

    TLanguageSelect LanguageSelect() const { return FLanguageselect; }
    TErrorState ErrorState() const { return FErrorstate; }
    const QString& RegistryKey() const { return FRegistryKey; }
    void SetRegistryKey(const QString& aKey) { FRegistryKey = aKey; }
    bool IsCopy() const { return FIsCopy; }
    const QString& DllName() const { return FDllName; }

    int32_t GetLanguageID() const;
    int32_t GetLCID() const;
    void SetLanguageID(int32_t value);
    // Switches the language at run time: remembers it in the registry and loads its library. Texts already
    // shown stay as they are; the caller reloads them.
    void SetLanguageselect(TLanguageSelect Value);
    void ActualizeLanguageRegistry();

    // "LanguageID" of the current user, else GetAppSetupLanguage.
    static int32_t GetLastUsedLanguage();
    static int32_t GetLastUsedLanguage(const QString& registryKey);
    // "LanguageID" of the machine (written by the installation), else 7.
    static int32_t GetAppSetupLanguage();

    void InitLanguageDll();
    void LoadLanguageDll();
    void UnloadLanguageDll();
    // Loads a private copy of the current library: copied into a new folder only this user may enter,
    // checked, and loaded from there. DeleteCopy unloads and deletes it and loads the library from its
    // folder.
    void MakeCopy();
    void DeleteCopy();

private:
    void removeCopy();

    TLanguageSelect FLanguageselect;
    TGetres FGetRes = nullptr;
    std::unique_ptr<platform::DynamicLibrary> FLibrary;
    TErrorState FErrorstate = esnoerror;
    bool FLanguageChangeLock = false;
    QString FRegistryKey;
    bool FIsCopy = false;
    QString FDllName;
    std::unique_ptr<QTemporaryDir> FCopyFolder;
};

// The one text service of the program: created by InitGetResources, freed by the main window.
extern std::unique_ptr<TGetResources> GlobalResources;

// Creates GlobalResources for the language of aLanguageID and loads its library.
void InitGetResources(int32_t aLanguageID);

// The text of aID in the UI language (see TGetResources::GetRes); the fallback, or an empty text, while no
// text service exists.
QString GetResText(int32_t aID, const QString& aFallBackString = QString());
// Returns s unchanged.
QString GetResTextFromString(const QString& s, const QString& aFallBackString = QString());
