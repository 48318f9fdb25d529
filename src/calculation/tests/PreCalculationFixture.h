/*
 * Gives each calculation test a fresh channel, bolt and set of position parameters without reading
 * catalog files. The mode() helper passes one design code to the settings, the channel and the
 * bolt, so the three stay in step. Tests change the members directly and hand over position, which
 * holds pointers to them, so later changes reach the next call without rebuilding it.
 */
#pragma once
// A channel, a bolt and the parts of one position, held in memory; the display units follow the design code
// set with mode() and are reset to the European ones afterwards.
#include "QStringPrinter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "foundation/DisplayUnits.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <gtest/gtest.h>

#include <ostream>

class PreCalculationTest : public ::testing::Test {
protected:
    // The channel's ID 7 is the default that standardLength writes into its rows, which ties them
    // to this channel. The M12 diameter feeds expected values such as 3 x 12 mm.
    PreCalculationTest() {
        rail.Initialize(store.NewItem(7, 0, 0, QStringLiteral("ZRB 38/17")));
        screw.Initialize(store.NewItem(8, 0, 0, QStringLiteral("ZRS M12")));
        screw.SetDurchmesser(QStringLiteral("M12"));
        mode(pmEurope);
        loads.SetLoadType(ltSingle);
    }
    // The display units outlive the fixture object, so a test that ended in inches would otherwise
    // pass them on to the next one.
    ~PreCalculationTest() override { ApplyProductModeDisplayUnits(pmEurope); }

    void mode(TProductMode aMode) {
        settings.SetBemessungsverfahren(aMode);
        rail.SetProductMode(aMode);
        screw.SetProductMode(aMode);
    }
    TUserHefInfo hefInfo(bool aUserDepth = false, double aDepthMm = 0) {
        TUserHefInfo info;
        info.Rail = &rail;
        info.IsChecked = aUserDepth;
        info.hef = LengthRecord(aDepthMm, lu_mm);
        return info;
    }
    // A channel-length row of this fixture's channel.
    void standardLength(int32_t aMillimetres, int32_t aAnchors, int32_t aRailId = 7) {
        TDBRailsLength* row = lengths.NewItem();
        row->SetIDRail(aRailId);
        row->SetLaenge(aMillimetres);
        // Takes an inch as 25 mm, so 1000 mm gives exactly 40 in and not 39.37.
        row->SetLaengeInch(aMillimetres / 25.0);
        row->SetAnzahlAnker(aAnchors);
    }
    static XLengthRecord mm(double v) { return {v, OwnCustomUnits::lu_mm}; }
    static double inMm(const XLengthRecord& v) { return v.GetValueIn(OwnCustomUnits::lu_mm); }
    static double inMm(const LengthRecord& v) { return v.GetValueIn(lu_mm); }

    TUniversalList store;
    TDBRail rail;
    TDBScrew screw;
    TDBRailsLengthlist lengths;

    TParameterEinstellungen settings;
    TParameterChannel channel;
    TParameterGeometry geometry;
    TParameterMaterial material;
    TParameterChannelLoad loads;
    TParameterReinforcementTension tension;
    TParameterReinforcementShear shear;
    TPreCalcPosition position{&settings, &channel, &geometry, &material, &loads, &tension, &shear};
};
