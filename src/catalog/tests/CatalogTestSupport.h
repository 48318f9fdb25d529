#pragma once
// Fixture: a scripted dialog service, a temporary folder, and store lists written to a file and loaded back
// through a catalog list, as the program loads its catalog.
#include "QStringPrinter.h"
#include "catalog/BaseObject.h"
#include "objectstore/UniCommon.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/DialogService.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <ostream>

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<platform::ScriptedDialogService>();
        dialogs = scripted.get();
        platform::DialogService::install(std::move(scripted));
        UniShowErrorMessages = true;
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { platform::DialogService::install(nullptr); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes the store list enciphered with the key and loads it through the catalog list.
    template <class List> void load(List& list, TUniversalList& store, const QString& name = "test.db") {
        ASSERT_TRUE(store.SaveTo_File(path(name), true, key, false, 0));
        ASSERT_TRUE(list.Initialize(path(name), key));
    }

    // A top-level object with the given ID and name, optionally with a GUID.
    static TUniversalObject* entry(TUniversalList& store, int32_t id, const QString& name,
                                   const QString& guid = {}) {
        TUniversalObject* uo = store.NewItem(id, 0, 0, name);
        if (!guid.isEmpty()) uo->SetShortPropertyText(0, guid);
        return uo;
    }
    static TUniversalObject* child(TUniversalObject* parent, int32_t typID, int32_t id) {
        return parent->PrepareChildList()->NewItem(id, 0, typID, QStringLiteral("child"));
    }

    QTemporaryDir dir;
    platform::ScriptedDialogService* dialogs = nullptr;
    const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
};
