/*
 * Sets the environment variables that steer the platform's folders and compares the paths that
 * come back. Each test that changes a variable does so through a local Environment, whose
 * destructor puts the earlier values back, so the tests do not influence each other. The folders
 * are asked for after the variables are set, within the lifetime of that object.
 */
#include "platform/KnownFolders.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>
#include <optional>

using namespace platform;

namespace {

// Sets environment variables for one test and restores them afterwards.
class Environment {
public:
    void set(const char* name, std::optional<QByteArray> value) {
        // Saved on the first change of a name only: a second set() would otherwise record the
        // test's own value as the one to restore. nullopt stands for a variable that was not set,
        // which differs from one set to empty.
        if (!FSaved.count(name))
            FSaved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : FSaved) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<QByteArray>> FSaved;
};

} // namespace

TEST(KnownFolders, MachineSideFollowsTheMachineRoot) {
    Environment env;
    // The trailing slash must be gone from the result, or the joined paths would hold "//".
    env.set("FASTRION_MACHINE_ROOT", "/opt/m/");
    EXPECT_EQ(KnownFolders::machineRoot(), "/opt/m");
    EXPECT_EQ(KnownFolders::commonFiles(), "/opt/m/common-files");
    EXPECT_EQ(KnownFolders::commonData(), "/opt/m/common-data");
    EXPECT_EQ(KnownFolders::makerFolder(), "/opt/m/common-files/Brakvik");
    EXPECT_EQ(KnownFolders::dllFolder(), "/opt/m/common-files/Brakvik/dll");
    EXPECT_EQ(KnownFolders::dataFolder(), "/opt/m/common-files/Brakvik/Data");
}

TEST(KnownFolders, RelativeMachineRootBecomesAbsolute) {
    Environment env;
    env.set("FASTRION_MACHINE_ROOT", "rel/m");
    EXPECT_EQ(KnownFolders::machineRoot(), QDir::cleanPath(QDir::currentPath() + "/rel/m"));
}

TEST(KnownFolders, UserRootHoldsConfigDataAndState) {
    Environment env;
    env.set("FASTRION_USER_ROOT", "/home/u/r");
    // Set to show that the user root wins over the XDG folder.
    env.set("XDG_CONFIG_HOME", "/elsewhere");
    EXPECT_EQ(KnownFolders::userConfig(), "/home/u/r/config/Brakvik");
    EXPECT_EQ(KnownFolders::roamingData(), "/home/u/r/data");
    EXPECT_EQ(KnownFolders::localData(), "/home/u/r/state");
}

TEST(KnownFolders, WithoutUserRootTheXdgFoldersApply) {
    Environment env;
    env.set("FASTRION_USER_ROOT", std::nullopt);
    env.set("HOME", "/home/eng");
    env.set("XDG_CONFIG_HOME", "/x/config");
    // A relative XDG path does not count, so the data folder falls back to .local/share under
    // HOME, just as the unset state folder falls back to .local/state.
    env.set("XDG_DATA_HOME", "relative/is/ignored");
    env.set("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(KnownFolders::userConfig(), "/x/config/Brakvik");
    EXPECT_EQ(KnownFolders::roamingData(), "/home/eng/.local/share");
    EXPECT_EQ(KnownFolders::localData(), "/home/eng/.local/state");
}

TEST(KnownFolders, TempFolderIsAbsolute) {
    EXPECT_TRUE(QDir::isAbsolutePath(KnownFolders::tempFolder()));
}
