#pragma once
// Test fixture: a scripted dialog service and the store settings restored after every test.
#include "QStringPrinter.h"
#include "objectstore/NumberLists.h"
#include "objectstore/UniCommon.h"
#include "platform/DialogService.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <memory>
#include <vector>

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<platform::ScriptedDialogService>();
        dialogs = scripted.get();
        platform::DialogService::install(std::move(scripted));
        UniShowErrorMessages = true;
        UniShowIndexErrorMessages = true;
        UniAskUser = true;
        UniPackerMode = Fast;
        UniMessageHandler = nullptr;
    }
    void TearDown() override {
        platform::DialogService::install(nullptr);
        UniShowErrorMessages = true;
        UniShowIndexErrorMessages = true;
        UniAskUser = true;
    }
    // The texts of every message shown so far.
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& asked : dialogs->asked())
            texts << asked.text;
        return texts;
    }
    QString lastText() const { return dialogs->asked().empty() ? QString() : dialogs->asked().back().text; }

    platform::ScriptedDialogService* dialogs = nullptr;
};

// The numbers of an integer list, to compare with an expected vector.
inline std::vector<int32_t> numbersOf(const TIntegerList& list) {
    return std::vector<int32_t>(list.data(), list.data() + list.Count());
}

// Bytes that do not pack: the same for the same seed.
inline QByteArray noise(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

inline QByteArray hexBytes(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

#include <ostream>
