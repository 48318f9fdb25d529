/*
 * Follows a language choice from its numeric id through the library that is loaded to the texts it
 * delivers. The fixture tests point the machine root at a prepared folder holding both, one or
 * none of the libraries, then build a TGetResources and read its state. The stored id and the
 * language in use are checked separately, because they part company when German steps in for a
 * missing library. The machine root has to be set before the object is built, since the result of
 * loading is already there after construction.
 */
#include "SettingsFixture.h"

#include "foundation/GetResources.h"
#include "foundation/xRegistry.h"

#include <QFileInfo>

using platform::SettingsStore;

namespace {
// FASTRION_FAKE_MACHINES has to be a string literal, because it is joined with "/" at compile
// time.
QString machine(const char* name) {
    return QStringLiteral(FASTRION_FAKE_MACHINES "/") + QLatin1String(name);
}
const QString Brakvik = QStringLiteral("Software\\Brakvik");
const QString LanguageID = QStringLiteral("LanguageID");
// The default of -1 lets a test tell "nothing stored" from a language id.
int32_t storedLanguage() {
    return TRegistryHelper::GetIntegerOrDefault(HKEY_CURRENT_USER, Brakvik, LanguageID, -1);
}
} // namespace

TEST(LanguageTables, IdsMapBackToTheirValues) {
    // The way back works only if no two languages share a RegistryID; with a shared one the lookup
    // could return just one of them.
    for (int i = 0; i < enumCount<TLanguageSelect>(); ++i) {
        const auto language = TLanguageSelect(i);
        EXPECT_EQ(LanguageSelectFromID(LanguageInfo(language).RegistryID), language) << enumName(language);
    }
    EXPECT_EQ(LanguageSelectFromID(1031), lsDE_DE);
    // An id that belongs to no language gives German instead of an error.
    EXPECT_EQ(LanguageSelectFromID(12345), lsDE_DE);
    EXPECT_EQ(LanguageSelectFromID(4), lsZH_CN);
    EXPECT_EQ(LanguageSelectFromID(9), lsEN_GB);
    // The two id fields are not interchangeable: 4 is the LanguageID of lsZH_hk, yet looking up 4
    // above gives lsZH_CN.
    EXPECT_EQ(LanguageInfo(lsZH_hk).LanguageID, 4);
    EXPECT_EQ(LanguageInfo(lsEN_hk).RegistryID, 100000);
    EXPECT_EQ(LanguageInfo(lsES_ES).LCID, 3082);
    EXPECT_STREQ(LanguageInfo(lsDA).LibraryFile, "ViradurDNK.so");
}

TEST_F(SettingsTest, TextsByIdWithTheirFallbackRule) {
    useMachineRoot(machine("both"));
    TGetResources resources(lsDA);
    ASSERT_EQ(resources.ErrorState(), esnoerror);
    EXPECT_EQ(resources.LanguageSelect(), lsDA);
    EXPECT_EQ(QFileInfo(resources.DllName()).fileName(), QStringLiteral("ViradurDNK.so"));
    const QString fallback = QStringLiteral("Vorgabe");
    struct Case {
        int32_t id;
        QString fallback;
        QString expected;
    };
    // Only a text that is exactly "?" or empty gives way to the fallback. The comparison does not
    // trim, so " ?" for id 1003 comes back unchanged.
    const Case cases[] = {
        {1000, QString(), QStringLiteral("Beton (dansk)")},
        {1000, fallback, QStringLiteral("Beton (dansk)")},
        {999, QString(), QStringLiteral("?")}, // unknown id, no fallback: "?" as it stands
        {999, fallback, fallback},             // "?" is replaced by a non-empty fallback
        {1001, fallback, fallback},            // so is an empty answer
        {1001, QString(), QString()},
        {1002, fallback, QStringLiteral("??")}, // two question marks are an answer
        {1003, fallback, QStringLiteral(" ?")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resources.GetRes(c.id, c.fallback), c.expected) << c.id;
    // Given a text instead of an id, GetRes hands the text back and leaves the fallback unused.
    EXPECT_EQ(resources.GetRes(QStringLiteral("as is"), fallback), QStringLiteral("as is"));
    EXPECT_EQ(GetResTextFromString(QStringLiteral("as is"), fallback), QStringLiteral("as is"));
}

TEST_F(SettingsTest, MissingDanishLibraryFallsBackToGermanAndKeepsTheStoredChoice) {
    useMachineRoot(machine("german-only"));
    // Stores Danish as the user's choice, which the constructor call below then receives through
    // GetLastUsedLanguage.
    TRegistryHelper::SetInteger(HKEY_CURRENT_USER, Brakvik, LanguageID, 1030);
    TGetResources resources(LanguageSelectFromID(TGetResources::GetLastUsedLanguage()));
    EXPECT_EQ(resources.ErrorState(), esdefaultfile);
    EXPECT_EQ(resources.LanguageSelect(), lsDE_DE);
    EXPECT_EQ(resources.GetRes(1000), QStringLiteral("Beton (deutsch)"));
    // German is in use, but the stored id must stay Danish. Writing the substitute back would lose
    // the user's choice for a later start with the Danish library present.
    EXPECT_EQ(storedLanguage(), 1030);
}

TEST_F(SettingsTest, NoLibraryGivesTheDefaultTexts) {
    useMachineRoot(machine("none"));
    InitGetResources(1030);
    // The global object exists even when no library was found; only its error state tells the
    // difference.
    ASSERT_TRUE(GlobalResources);
    EXPECT_EQ(GlobalResources->ErrorState(), esnofile);
    EXPECT_EQ(GetResText(1000), QString());
    EXPECT_EQ(GetResText(1000, QStringLiteral("Beton")), QStringLiteral("Beton"));
    // GetResText has to cope with a missing global object too and then returns the fallback. The
    // reset also leaves none behind for later tests.
    GlobalResources.reset();
    EXPECT_EQ(GetResText(1000, QStringLiteral("Beton")), QStringLiteral("Beton"));

    useMachineRoot("relative/machine"); // resolved against the working folder: still no library there
    TGetResources resources(lsDA);
    EXPECT_EQ(resources.ErrorState(), esnofile);
}

TEST_F(SettingsTest, SwitchingTheLanguageAtRunTime) {
    useMachineRoot(machine("both"));
    TGetResources resources(lsDE_DE);
    EXPECT_EQ(resources.GetRes(1000), QStringLiteral("Beton (deutsch)"));
    // One call both loads the other library and stores its id, as the next checks show.
    resources.SetLanguageselect(lsDA);
    EXPECT_EQ(resources.GetRes(1000), QStringLiteral("Beton (dansk)"));
    EXPECT_EQ(storedLanguage(), 1030);
    EXPECT_EQ(resources.GetLanguageID(), 1030);

    // The same value again writes nothing and keeps the loaded library.
    TRegistryHelper::DeleteValue(HKEY_CURRENT_USER, Brakvik, LanguageID);
    resources.SetLanguageselect(lsDA);
    // The value was deleted just before, so -1 proves that nothing was written; a second write
    // would have brought 1030 back.
    EXPECT_EQ(storedLanguage(), -1);

    resources.SetLanguageID(3076); // Hong Kong Chinese: no library here, German instead
    // The choice is stored as made, although German is what gets loaded.
    EXPECT_EQ(storedLanguage(), 3076);
    EXPECT_EQ(resources.LanguageSelect(), lsDE_DE);
    EXPECT_EQ(resources.ErrorState(), esdefaultfile);
    resources.SetLanguageselect(lsEN_hk);
    EXPECT_EQ(storedLanguage(), 100000);
    // The stored 100000 has to lead back to lsEN_hk, so the choice survives a restart even while
    // German stands in for it.
    EXPECT_EQ(LanguageSelectFromID(TGetResources::GetLastUsedLanguage()), lsEN_hk);
}

// A switch to a language whose library is missing, with the German fall-back missing too, keeps the language
// in use and its stored choice; with no library at all there is nothing to keep and the choice is stored.
TEST_F(SettingsTest, ALanguageWithoutItsLibraryOrTheGermanOneKeepsTheLanguageInUse) {
    useMachineRoot(machine("danish-only"));
    TGetResources resources(lsDA);
    ASSERT_EQ(resources.ErrorState(), esnoerror);
    // Covers German itself and a language that would fall back to German. A refused switch changes
    // nothing, so the second round starts from Danish as well.
    for (TLanguageSelect chosen : {lsDE_DE, lsFR_FR}) {
        resources.SetLanguageselect(chosen);
        EXPECT_EQ(resources.LanguageSelect(), lsDA) << enumName(chosen);
        EXPECT_EQ(resources.ErrorState(), esnoerror) << enumName(chosen);
        EXPECT_EQ(resources.GetRes(1000), QStringLiteral("Beton (dansk)")) << enumName(chosen);
        EXPECT_EQ(storedLanguage(), 1030) << enumName(chosen);
    }

    useMachineRoot(machine("none"));
    TGetResources none(lsDA);
    ASSERT_EQ(none.ErrorState(), esnofile);
    none.SetLanguageselect(lsFR_FR);
    EXPECT_EQ(none.ErrorState(), esnofile);
    EXPECT_EQ(storedLanguage(), LanguageInfo(lsFR_FR).RegistryID);
}

TEST_F(SettingsTest, LastUsedLanguageFallsBackToTheInstallationThenGerman) {
    // With no id in either scope the answer is the raw id 7, not an enumerator; callers pass it
    // through LanguageSelectFromID.
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(), 7);
    installMachine([](SettingsStore& m) { m.setDWord(Brakvik, LanguageID, 1030); });
    EXPECT_EQ(TGetResources::GetAppSetupLanguage(), 1030);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(), 1030);
    // A user value takes precedence over the 1030 of the machine scope.
    TRegistryHelper::SetInteger(HKEY_CURRENT_USER, Brakvik, LanguageID, 1033);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(), 1033);
    // The user value is looked up under the given key. That key holds none, so the installation's
    // 1030 is returned and not the 1033 stored under the usual key.
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(QStringLiteral("Software\\Other")), 1030);
}

TEST_F(SettingsTest, PrivateCopyOfTheLibrary) {
    useMachineRoot(machine("both"));
    // Declared outside the block so that the path can still be checked once the object is gone.
    QString copyPath;
    {
        TGetResources resources(lsDA);
        const QString original = resources.DllName();
        resources.MakeCopy();
        ASSERT_TRUE(resources.IsCopy());
        EXPECT_EQ(resources.ErrorState(), esnoerror);
        copyPath = resources.DllName();
        EXPECT_NE(copyPath, original);
        EXPECT_TRUE(QFileInfo(copyPath).isFile());
        const QFileInfo folder(QFileInfo(copyPath).absolutePath());
        // Masks out the owner's rights: neither group nor others may read or write the folder
        // holding the copy.
        EXPECT_EQ(folder.permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        EXPECT_EQ(resources.GetRes(1000), QStringLiteral("Beton (dansk)"));
        resources.MakeCopy(); // a second copy replaces the first
        EXPECT_FALSE(QFileInfo::exists(copyPath));
        // Has to be read again, because the second copy has a path of its own.
        copyPath = resources.DllName();
        resources.DeleteCopy();
        EXPECT_FALSE(resources.IsCopy());
        EXPECT_FALSE(QFileInfo::exists(copyPath));
        // Without its copy the object works from the original library again, and texts stay
        // available.
        EXPECT_EQ(resources.DllName(), original);
        EXPECT_EQ(resources.GetRes(1000), QStringLiteral("Beton (dansk)"));
        // This copy is left in place for the destructor at the end of the block.
        resources.MakeCopy();
        copyPath = resources.DllName();
    }
    EXPECT_FALSE(QFileInfo::exists(copyPath)); // the destructor deletes the copy
}

TEST_F(SettingsTest, TheBuildsMachineSettingsChooseDanish) {
    // Read from the environment at run time. If the variable is unset, the path starts at
    // "/machine" and the assertion below prints it.
    const QString file =
        qEnvironmentVariable("FASTRION_BUILD_DIR") + QStringLiteral("/machine/registry.json");
    ASSERT_TRUE(QFileInfo(file).isFile()) << qPrintable(file);
    // The user scope is an empty store in memory, so Danish can only come from the machine file.
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::openFile(file, true));
    EXPECT_EQ(LanguageSelectFromID(TGetResources::GetLastUsedLanguage()), lsDA);
}
