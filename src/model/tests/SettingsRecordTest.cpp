/*
 * Checks how TZeltorRegistry reads and writes its settings, using in-memory stores in place of the
 * real ones. The fixture installs fresh stores around each test. Tests put values in through
 * TRegistryHelper or the record's own save methods, then call LoadFromRegistry and compare the
 * fields. Covered are defaults, rejected numbers, a full round trip and a value of the wrong kind.
 */
#include "model/ZeltorRegistryOptions.h"

#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace {
const QString kMain = QStringLiteral("Software\\Brakvik");
const QString kOptions = QStringLiteral("Software\\Brakvik\\Options");

class SettingsRecord : public ::testing::Test {
protected:
    // Replacing both stores before each test keeps a value written by one test from reaching the
    // next.
    void SetUp() override {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
    }
    void TearDown() override { platform::SettingsStore::install(nullptr, nullptr); }
};
} // namespace

TEST_F(SettingsRecord, DefaultsFromAnEmptyStore) {
    TZeltorRegistry r;
    // Set before loading, so that a field left alone can be told from one reset to empty.
    r.Logo = QStringLiteral("kept");
    r.LoadFromRegistry();
    EXPECT_EQ(r.Bemessung, 7);
    EXPECT_EQ(r.StreckgrenzeEU, 500);
    EXPECT_EQ(r.StreckgrenzeUSi, 60000);
    EXPECT_EQ(r.StreckgrenzeUSm, 414);
    EXPECT_EQ(r.StreckgrenzeCa, 400);
    EXPECT_TRUE(r.HintsAnzeigen);
    EXPECT_FALSE(r.Auslastung105);
    EXPECT_FALSE(r.NonLagerware);
    EXPECT_FALSE(r.Betonsorten);
    EXPECT_EQ(r.Anschrift, QString());
    EXPECT_EQ(r.Logo, QStringLiteral("kept")); // the footer texts are not initialised
    EXPECT_EQ(r.ServerPortRevit, 0);
    EXPECT_EQ(r.WindowState, 0);
    EXPECT_FALSE(TRegistryHelper::KeyExists(HKEY_CURRENT_USER, kOptions)); // reading creates nothing
}

TEST_F(SettingsRecord, StoredDesignCodes) {
    struct Case {
        int32_t stored, read;
    };
    // The accepted codes are not one plain range: 5 lies between 3 and 10 yet reads as 7, the
    // default, just as -1 and 11 do.
    for (const Case& c : {Case{5, 7}, Case{0, 0}, Case{10, 10}, Case{11, 7}, Case{-1, 7}, Case{3, 3}}) {
        TRegistryHelper::SetInteger(HKEY_CURRENT_USER, kMain, QStringLiteral("Bemessung"), c.stored);
        TZeltorRegistry r;
        r.LoadFromRegistry();
        EXPECT_EQ(r.Bemessung, c.read) << c.stored;
    }
}

TEST_F(SettingsRecord, SaveGroupsRoundTrip) {
    TZeltorRegistry r;
    r.InitRegistry();
    // These values differ from the defaults checked above (1 against 7, 420 against 400), so a
    // load that fell back to them would fail.
    r.Bemessung = 1;
    r.StreckgrenzeCa = 420;
    r.NonLagerware = true;
    r.HintsAnzeigen = false;
    r.Firma2 = QStringLiteral("Firm");
    r.Bearbeiter = QStringLiteral("Eng");
    r.ServerPortZRB = 5000;
    r.WindowState = 2;
    EXPECT_TRUE(r.SaveToRegistryBemessung());
    EXPECT_TRUE(r.SaveToRegistryOptions());
    EXPECT_TRUE(r.SaveToRegistryProject());
    EXPECT_TRUE(r.SaveToRegistryPorts());
    EXPECT_TRUE(r.SaveToRegistryWindow());
    // A second record, so the values can only have come through the store.
    TZeltorRegistry back;
    back.LoadFromRegistry();
    EXPECT_EQ(back.Bemessung, 1);
    EXPECT_EQ(back.StreckgrenzeCa, 420);
    EXPECT_TRUE(back.NonLagerware);
    EXPECT_FALSE(back.HintsAnzeigen);
    EXPECT_EQ(back.Firma2, QStringLiteral("Firm"));
    EXPECT_EQ(back.Bearbeiter, QStringLiteral("Eng"));
    EXPECT_EQ(back.ServerPortZRB, 5000);
    EXPECT_EQ(back.WindowState, 2);
}

TEST_F(SettingsRecord, WrongValueKindRaises) {
    // The text holds the digits of a valid code, so the throw comes from the stored kind and not
    // from the content.
    TRegistryHelper::SetString(HKEY_CURRENT_USER, kMain, QStringLiteral("Bemessung"), QStringLiteral("7"));
    TZeltorRegistry r;
    EXPECT_ANY_THROW(r.LoadFromRegistry());
}
