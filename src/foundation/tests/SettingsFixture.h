#pragma once
// Tests run on in-memory settings stores and, where they load libraries, on a machine root of their own.
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedMachineRoot = qgetenv("FASTRION_MACHINE_ROOT");
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
    }
    void TearDown() override {
        platform::SettingsStore::install(nullptr, nullptr);
        qputenv("FASTRION_MACHINE_ROOT", FSavedMachineRoot);
    }
    // The machine scope is read-only for the program; tests fill it before installing it.
    static void installMachine(const std::function<void(platform::SettingsStore&)>& fill) {
        auto machine = platform::SettingsStore::inMemory();
        fill(*machine);
        auto user = platform::SettingsStore::inMemory();
        platform::SettingsStore::install(std::move(user), std::move(machine));
    }
    static void useMachineRoot(const QString& path) { qputenv("FASTRION_MACHINE_ROOT", path.toUtf8()); }

private:
    QByteArray FSavedMachineRoot;
};
