#pragma once
// The environment of an update-configuration test: in-memory settings whose machine scope the
// configuration may write, a fresh configuration object, and a machine root of the test's choice.
#include "shell/CustomerUpdateConfig.h"

#include "platform/SettingsStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A file with these bytes, its folder created.
inline void writeBytes(const QString& aPath, const QByteArray& aBytes = {}) {
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

inline QByteArray readBytes(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets FASTRION_MACHINE_ROOT for its lifetime (to a fresh empty folder when no path is given).
class ScopedMachineRoot {
public:
    explicit ScopedMachineRoot(const QString& aRoot = QString()) : FOld(qgetenv("FASTRION_MACHINE_ROOT")) {
        qputenv("FASTRION_MACHINE_ROOT", (aRoot.isEmpty() ? FFolder.path() : aRoot).toUtf8());
    }
    ~ScopedMachineRoot() { qputenv("FASTRION_MACHINE_ROOT", FOld); }
    ScopedMachineRoot(const ScopedMachineRoot&) = delete;
    ScopedMachineRoot& operator=(const ScopedMachineRoot&) = delete;
    QString path() const { return FFolder.path(); }

private:
    QByteArray FOld;
    QTemporaryDir FFolder;
};

class UpdateConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto machine = platform::SettingsStore::inMemory(false);
        FMachine = machine.get();
        platform::SettingsStore::install(platform::SettingsStore::inMemory(), std::move(machine));
        TCustomUpdateConfig::SetMachineScopeWriter(FMachine);
        ReleaseUpdateConfig();
    }
    void TearDown() override {
        ReleaseUpdateConfig();
        TCustomUpdateConfig::SetMachineScopeWriter(nullptr);
        platform::SettingsStore::install(nullptr, nullptr);
    }
    static TUpdateConfig& config() { return GetCustomerUpdateConfig(); }
    platform::SettingsStore& machine() const { return *FMachine; }
    static platform::SettingsStore& user() { return platform::SettingsStore::user(); }

    platform::SettingsStore* FMachine = nullptr;
};
