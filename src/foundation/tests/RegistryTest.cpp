/*
 * Tests the typed access to stored settings and the folder lookups built on it. Values are written
 * through TRegistryHelper into the user scope and read back, in places directly from SettingsStore
 * to pin the stored form. The tests separate an absent value, which gives the default, from one of
 * the wrong kind, which throws. The installation folder is looked up in the machine scope before
 * the user scope, and the other folders hang below the machine root.
 */
#include "SettingsFixture.h"

#include "foundation/Utils.h"
#include "foundation/xRegistry.h"

#include <functional>

using platform::SettingsError;
using platform::SettingsStore;

namespace {
const QString Key = QStringLiteral("Software\\Brakvik\\Options");
QString name(const char* n) {
    return QString::fromLatin1(n);
}
} // namespace

TEST_F(SettingsTest, RegistryHelperRoundTripsEveryType) {
    using R = TRegistryHelper;
    EXPECT_TRUE(R::SetBoolean(HKEY_CURRENT_USER, Key, name("Bool"), true));
    EXPECT_TRUE(R::SetInteger(HKEY_CURRENT_USER, Key, name("Int"), -5));
    // Too large for a signed 32-bit integer, so it shows that the unsigned type keeps its full
    // range.
    EXPECT_TRUE(R::SetCardinal(HKEY_CURRENT_USER, Key, name("Card"), 4000000000u));
    EXPECT_TRUE(R::SetDouble(HKEY_CURRENT_USER, Key, name("Double"), 2.5));
    EXPECT_TRUE(R::SetString(HKEY_CURRENT_USER, Key, name("Text"), name("Beton")));
    const QDateTime when(QDate(2024, 3, 1), QTime(18, 0));
    EXPECT_TRUE(R::SetDateTime(HKEY_CURRENT_USER, Key, name("When"), when));
    // One day before the zero day of the date format, so the stored number is negative.
    EXPECT_TRUE(R::SetDate(HKEY_CURRENT_USER, Key, name("Day"), QDate(1899, 12, 29)));
    EXPECT_TRUE(R::SetBytes(HKEY_CURRENT_USER, Key, name("Bytes"), QByteArray()));

    EXPECT_TRUE(R::GetBooleanOrDefault(HKEY_CURRENT_USER, Key, name("Bool"), false));
    EXPECT_EQ(R::GetIntegerOrDefault(HKEY_CURRENT_USER, Key, name("Int"), 0), -5);
    EXPECT_EQ(R::GetCardinalOrDefault(HKEY_CURRENT_USER, Key, name("Card"), 0), 4000000000u);
    // The signed getter reinterprets the 32 bits: 4000000000 - 4294967296 = -294967296.
    EXPECT_EQ(R::GetIntegerOrDefault(HKEY_CURRENT_USER, Key, name("Card"), 0),
              int32_t(4000000000u)); // same bits
    EXPECT_EQ(R::GetDoubleOrDefault(HKEY_CURRENT_USER, Key, name("Double"), 0), 2.5);
    EXPECT_EQ(R::GetStringOrDefault(HKEY_CURRENT_USER, Key, name("Text"), QString()), name("Beton"));
    EXPECT_EQ(R::GetDateTimeOrDefault(HKEY_CURRENT_USER, Key, name("When"), QDateTime()), when);
    EXPECT_EQ(R::GetDateOrDefault(HKEY_CURRENT_USER, Key, name("Day"), QDate()), QDate(1899, 12, 29));
    // Starts out filled, so that an empty result shows the stored empty value really replaced it.
    QByteArray bytes("x");
    EXPECT_TRUE(R::GetBytes(HKEY_CURRENT_USER, Key, name("Bytes"), bytes));
    EXPECT_TRUE(bytes.isEmpty());

    // Double and date-time are the 8 bytes of the IEEE double, days since 30 December 1899.
    const QByteArray stored = *SettingsStore::user().getBinary(Key, name("When"));
    // Has to hold before the memcpy below, which reads exactly 8 bytes.
    ASSERT_EQ(stored.size(), 8);
    double number = 0;
    std::memcpy(&number, stored.constData(), 8);
    // 1 March 2024 is day 45352, and 18:00 is three quarters of a day.
    EXPECT_DOUBLE_EQ(number, 45352.75);
    EXPECT_EQ(*SettingsStore::user().getDWord(Key, name("Bool")), 1u);
    // The fraction counts forward from midnight even for negative numbers: -1.25 is day -1, 29
    // December, plus a quarter day, so 06:00 and not 18:00 on the 28th.
    EXPECT_EQ(TRegistryHelper::NumberToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST_F(SettingsTest, RegistryHelperMissingValuesAndWrongKinds) {
    using R = TRegistryHelper;
    int32_t value = 11;
    EXPECT_FALSE(R::GetInteger(HKEY_CURRENT_USER, Key, name("Missing"), value));
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(value, 11);
    EXPECT_EQ(R::GetIntegerOrDefault(HKEY_CURRENT_USER, name("Software\\Nothing"), name("Missing"), 42), 42);
    R::SetString(HKEY_CURRENT_USER, Key, name("Text"), name("12"));
    // Now the key exists and only the value is missing; the answer is the same.
    EXPECT_FALSE(R::GetInteger(HKEY_CURRENT_USER, Key, name("Missing"), value));
    // The default covers absent values only. A text is neither parsed as a number nor replaced by
    // 42.
    EXPECT_THROW(R::GetIntegerOrDefault(HKEY_CURRENT_USER, Key, name("Text"), 42), SettingsError);
    R::SetBytes(HKEY_CURRENT_USER, Key, name("Short"), QByteArray(4, '\0'));
    // A double needs 8 bytes, so 4 bytes count as a wrong kind and not as a missing value.
    EXPECT_THROW(R::GetDoubleOrDefault(HKEY_CURRENT_USER, Key, name("Short"), 1.0), SettingsError);
    R::SetInteger(HKEY_CURRENT_USER, Key, name("Int"), 3);
    EXPECT_THROW(R::GetStringOrDefault(HKEY_CURRENT_USER, Key, name("Int"), QString()), SettingsError);
    // A write replaces a value of another kind.
    EXPECT_TRUE(R::SetString(HKEY_CURRENT_USER, Key, name("Int"), name("drei")));
    EXPECT_EQ(R::GetStringOrDefault(HKEY_CURRENT_USER, Key, name("Int"), QString()), name("drei"));
    // The machine scope is read-only for the program.
    EXPECT_FALSE(R::SetInteger(HKEY_LOCAL_MACHINE, Key, name("Int"), 1));
}

TEST_F(SettingsTest, RegistryHelperKeyAndValueOperations) {
    using R = TRegistryHelper;
    // Deleting a missing key counts as success, but deleting a value fails when its key is
    // missing. With the key present, deleting an unknown value succeeds as well.
    EXPECT_TRUE(R::DeleteKey(HKEY_CURRENT_USER, name("Software\\Missing")));
    EXPECT_FALSE(R::DeleteValue(HKEY_CURRENT_USER, name("Software\\Missing"), name("x")));
    R::SetInteger(HKEY_CURRENT_USER, Key, name("Int"), 3);
    EXPECT_TRUE(R::KeyExists(HKEY_CURRENT_USER, Key));
    // Key and value names are compared without regard to case.
    EXPECT_TRUE(R::ValueExists(HKEY_CURRENT_USER, name("software\\brakvik\\OPTIONS"), name("int")));
    EXPECT_FALSE(R::ValueExists(HKEY_CURRENT_USER, name("Software\\Missing"), name("Int")));
    EXPECT_TRUE(R::DeleteValue(HKEY_CURRENT_USER, Key, name("Other")));
    EXPECT_TRUE(R::DeleteValue(HKEY_CURRENT_USER, Key, name("Int")));
    EXPECT_FALSE(R::ValueExists(HKEY_CURRENT_USER, Key, name("Int")));
    // Deleting the parent key removes the Options key below it too.
    EXPECT_TRUE(R::DeleteKey(HKEY_CURRENT_USER, name("Software\\Brakvik")));
    EXPECT_FALSE(R::KeyExists(HKEY_CURRENT_USER, Key));
}

TEST_F(SettingsTest, InstallDirPrefersTheMachineScope) {
    const QString brakvik = name("Software\\Brakvik");
    EXPECT_EQ(GetInstallDir(), QString());
    TRegistryHelper::SetString(HKEY_CURRENT_USER, brakvik, name("InstallDir"), name("/opt/apps"));
    // The stored folder has no trailing slash; GetInstallDir adds one, so callers can append a
    // file name directly.
    EXPECT_EQ(GetInstallDir(), name("/opt/apps/"));
    EXPECT_EQ(GetInstallDirQPN(), QString());

    installMachine([&](SettingsStore& machine) {
        machine.setString(brakvik, name("InstallDir"), name("/opt/brakvik/"));
    });
    // Written again after the machine scope was set up, so that a user value surely exists and the
    // machine value has to win against it.
    TRegistryHelper::SetString(HKEY_CURRENT_USER, brakvik, name("InstallDir"), name("/opt/apps"));
    EXPECT_EQ(GetInstallDir(), name("/opt/brakvik/"));

    // Present but empty on the machine: no folder (not the root folder), and the user's value is not asked.
    installMachine(
        [&](SettingsStore& machine) { machine.setString(brakvik, name("InstallDir"), QString()); });
    TRegistryHelper::SetString(HKEY_CURRENT_USER, brakvik, name("InstallDir"), name("/opt/apps"));
    EXPECT_EQ(GetInstallDir(), QString());
}

TEST_F(SettingsTest, FoldersAndSmallHelpers) {
    useMachineRoot(name("/srv/machine"));
    // License, Revit and dll end in a slash, PDF and CAD do not. Code that appends a file name has
    // to allow for the difference.
    EXPECT_EQ(GetLicenseDir(), name("/srv/machine/common-files/Brakvik/License/"));
    EXPECT_EQ(GetPDFDir(), name("/srv/machine/common-files/Brakvik/PDF"));
    EXPECT_EQ(GetRevitDir(), name("/srv/machine/common-files/Brakvik/Revit/"));
    EXPECT_EQ(GetCADDir(), name("/srv/machine/common-files/Brakvik/CAD"));
    EXPECT_EQ(GetLanguageDllDir(), name("/srv/machine/common-files/Brakvik/dll/"));
    EXPECT_EQ(GetDllDir(), GetLanguageDllDir());
    EXPECT_TRUE(GetReleaseHistoryURL().endsWith(name("/update/releasehistory/")));

    // Only the last extension is cut off, so inner dots stay: "b.c.tqm" gives "b.c".
    EXPECT_EQ(ExtractFileNameWithoutExt(name("/a/b.c.tqm")), name("b.c"));
    EXPECT_EQ(ExtractFileNameWithoutExt(name("/a/noext")), name("noext"));
    EXPECT_EQ(ExtractFileNameWithoutExt(QString()), QString());
    EXPECT_EQ(ExtractFileNameWithoutExt(name("project.tqm")), name("project"));
}
