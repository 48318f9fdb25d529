#pragma once
// A document with scripted dialogs for the table tests, and an entity that answers the usage queries.
#include "cad/drawing/CADDimStyle.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/CADLayer.h"
#include "cad/drawing/CADStyle.h"
#include "cad/entities/CADBlock.h"
#include "platform/DialogService.h"

#include <gtest/gtest.h>

// An entity of the kind 24 (the factory makes it for these tests) with one point; a text style name and a
// dimension style handle when given.
class UsageEntity : public TCAD_Entity {
public:
    explicit UsageEntity(TCAD_EntityList* list, std::int32_t layerID = 0, QString style = {},
                         QString dimStyle = {})
        : TCAD_Entity(1, 1.0, true, {0, 0, 1}, 0, layerID, 0, 0, list, Kind, {}), FStyle(std::move(style)),
          FDimStyle(std::move(dimStyle)) {}
    void RebuildExtents() override {
        GrowExtents({0, 0, 0});
        MarkExtentsBuilt();
    }
    std::int32_t SortOrder() const override { return 0; }
    const QString* UsedTextStyleName() const override { return FStyle.isEmpty() ? nullptr : &FStyle; }
    const QString* UsedDimStyleHandle() const override { return FDimStyle.isEmpty() ? nullptr : &FDimStyle; }

    static constexpr std::uint8_t Kind = 24;

private:
    QString FStyle, FDimStyle;
};

class DocumentTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TCAD_EntityList::RegisterEntityKind(
            UsageEntity::Kind, [](TCAD_EntityList* list) { return std::make_unique<UsageEntity>(list); });
    }
    void SetUp() override {
        auto scripted = std::make_unique<platform::ScriptedDialogService>();
        dialogs = scripted.get();
        platform::DialogService::install(std::move(scripted));
    }
    void TearDown() override { platform::DialogService::install(nullptr); }

    // An entity on a layer in a new block of the document.
    UsageEntity* AddBlockEntity(std::int32_t layerID, const QString& style = {},
                                const QString& dimStyle = {}) {
        TCAD_EntityList* list = doc.Blockliste->NewItem()->EntityList();
        auto entity = std::make_unique<UsageEntity>(list, layerID, style, dimStyle);
        UsageEntity* raw = entity.get();
        list->AddEntity(std::move(entity));
        return raw;
    }

    QStringList AskedTexts() const {
        QStringList texts;
        for (const auto& asked : dialogs->asked())
            texts << asked.text;
        return texts;
    }

    TCAD_Document doc;
    platform::ScriptedDialogService* dialogs = nullptr;
};
