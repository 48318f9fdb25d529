#pragma once
// The overview over the demonstration catalog (loaded through dmZRB as the program loads it) and one position
// of a design code, with synthetic results, the scripted dialog service and a fake calculation starter that
// records each request; a test answers a request by posting 1029/1030 to the form.
#include "QStringPrinter.h"
#include "calculation/CalcThread.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/DisplayUnits.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "platform/PostedMessages.h"
#include "platform/SettingsStore.h"
#include "result/ResultOverviewForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/PushButton.h"
#include "ui/kit/TreeList.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace result {

// The demonstration catalog's two default channels and a third one of another profile.
inline const QString kGalvanised = QStringLiteral("{83B21312-1B3E-407C-A61C-C3964840D82C}");
inline const QString kStainless = QStringLiteral("{61480EE2-0DC1-465F-A4C1-85D10CFD156A}");
inline const QString kProfile40 = QStringLiteral("{EC67BDA1-585D-4586-B6C4-82AB873FF523}");

// Writes a utilisation into a design load of any family (the raw rebar-tail steel record counts in every
// family's maximum).
inline void setDesignUtilisation(TCustomDesignLoad& aLoad, double aValue) {
    if (auto* l = dynamic_cast<TDesignLoadEN1992_4*>(&aLoad))
        l->FQuerRebarTailsStahl->FEta = aValue;
    else if (auto* l = dynamic_cast<TDesignLoadAS5216*>(&aLoad))
        l->FQuerRebarTailsStahl->FEta = aValue;
    else if (auto* l = dynamic_cast<TDesignLoadEU*>(&aLoad))
        l->FQuerRebarTailsStahl->FEta = aValue;
    else if (auto* l = dynamic_cast<TDesignLoadUS*>(&aLoad))
        l->FQuerRebarTailsStahl->FEta = aValue;
}

class OverviewTest : public ::testing::Test {
protected:
    OverviewTest() {
        platform::FormatSettings::setCurrent({u'.', u','});
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        auto scripted = std::make_unique<platform::ScriptedDialogService>();
        dialogs = scripted.get();
        platform::DialogService::install(std::move(scripted));
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        dmZRB->LoadDatabases();
        InitGetResources(1030); // the build's language library, so that texts and captions show
    }
    ~OverviewTest() override {
        form.reset();
        dmZRB.reset();
        GlobalResources.reset();
        platform::DialogService::install(nullptr);
        platform::SettingsStore::install(nullptr, nullptr);
        ApplyProductModeDisplayUnits(pmEurope);
    }

    TCatalogListsAdapter& catalog() const { return *static_cast<TCatalogListsAdapter*>(dmZRB->Catalog()); }

    // The position with the defaults of the design code, changed by aSetup; the form set up for it.
    void open(TProductMode aMode, const std::function<void(TZRBPosition&)>& aSetup = {},
              double aLimit = 100) {
        form.reset();
        position = std::make_unique<TZRBPosition>();
        position->InitPosition(aMode);
        dmZRB->SetCurrentPosition(position.get());
        if (aSetup) aSetup(*position);
        dmZRB->UpdateDatabaseProductMode();
        form = ui::createForm<TfrmResultOverview>();
        form->SetCalcStarter([this](TZRBPosition&, int aIndex, platform::WindowHandle aWindow) {
            starts.push_back(aIndex);
            window = aWindow;
            if (onStart) onStart(aIndex);
            return true;
        });
        form->SetPosition(position.get());
        form->SetErgebnisTyp(etSchiene);
        form->SetCanCalc(true);
        form->Init(aLimit);
    }

    // A candidate whose one load position carries a design load at utilisation aValue (negative: no load
    // position at all).
    TParameterResult& addResult(const QString& aRail, double aValue) {
        TParameterResult* r = position->Result().ResultList().NewResult();
        r->FRailGUID = aRail;
        if (aValue >= 0) setUtilisation(*r, aValue);
        return *r;
    }
    // aEdge >= 0: the anchor's concrete-edge utilisation as well (EN 1992-4 family).
    void setUtilisation(TParameterResult& aResult, double aValue, bool aSecondList = false,
                        double aEdge = -1) {
        TLaststellungList& list = aSecondList ? aResult.LaststellungsList2() : aResult.LaststellungsList();
        list.Clear();
        TCustomLaststellung* ls = list.NewLaststellung(position->ProductMode(), bvCEN, false, 100);
        if (!ls) return; // pmEN1992_4 has none
        setDesignUtilisation(*ls->Bemessungslasten().NewDesignload(position->ProductMode(), false), aValue);
        TCustomAnchorLoad* anchor = ls->Ankerlasten().NewAnchorload(position->ProductMode(), atR, false);
        if (auto* a = dynamic_cast<TAnchorLoadEN1992_4*>(anchor); a && aEdge >= 0) {
            a->FQuerBetonkantenbruch1_1->FEta = aEdge;
            a->FQuerBetonkantenbruch1_1->FNWGefuehrt = true;
        }
    }
    TParameterResult* channelResult() const { return position->FindChannelResult(); }

    // Answers the last request as the calculation thread does.
    void answer(int32_t aCode) {
        ASSERT_FALSE(starts.empty());
        platform::postMessage(window, starts.back() < 0 ? CalcMessageAll : CalcMessageSingle, aCode, 0);
        QCoreApplication::processEvents();
    }

    QString dump() const { return form->tlResults->dump(); }

    platform::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<TZRBPosition> position;
    std::unique_ptr<TfrmResultOverview> form;
    std::vector<int> starts;
    platform::WindowHandle window = 0;
    std::function<void(int)> onStart;
};

} // namespace result
