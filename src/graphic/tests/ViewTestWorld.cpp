/*
 * Builds a complete design position in memory and makes it the current one of a freshly created
 * global dmZRB, so that views reading from there find data. The setters change that same position
 * in place, so a view sees a change the next time it reads. Since dmZRB is replaced and later
 * cleared, only one such world should exist at a time.
 */
#include "ViewTestWorld.h"

#include "PositionDrawingParts.h"

#include "model/ParameterBracket.h"

using drawingparts::kRail;
using drawingparts::kScrew;

struct ViewTestWorld::Impl {
    TZRBPosition position;
};

ViewTestWorld::ViewTestWorld() : FImpl(std::make_unique<Impl>()) {
    dmZRB = std::make_unique<TdmZRB>(drawingparts::PartsCatalog());
    TZRBPosition& p = FImpl->position;
    p.Channel().FTyp = kRail;
    p.Channel().FScrew = kScrew;
    p.Channel().FUserAnkeranzahl = true;
    p.Channel().FAnkeranzahl = 2;
    TParameterGeometry& g = p.Geometry();
    g.FChannelPosition = cpWand;
    g.FBetonDicke = LengthRecord(200, lu_mm);
    g.FBetondeckung = LengthRecord(30, lu_mm);
    g.FAnbauteildicke = XLengthRecord(10, OwnCustomUnits::lu_mm);
    g.FHasC1_1 = g.FHasC1_2 = g.FHasC2_1 = g.FHasC2_2 = true;
    g.FC1_1Schiene = g.FC1_2Schiene = LengthRecord(150, lu_mm);
    SetChannelLength(1000);
    // The load type comes first: the cast below throws std::bad_cast unless the load list is a
    // TLoadSingle.
    p.Loads().SetLoadType(ltSingle);
    p.Loads().FBemessungslasten = true;
    TLoad& load = dynamic_cast<TLoadSingle&>(*p.Loads().LoadList()).Load();
    load.FNdesign = ForceRecord(10, fu_kN);
    load.FVydesign = ForceRecord(5, fu_kN);
    dmZRB->SetCurrentPosition(&p);
}

ViewTestWorld::~ViewTestWorld() {
    // dmZRB was given the address of the position inside FImpl, so it goes first, while that
    // position still exists.
    dmZRB.reset();
}

const TZRBPosition* ViewTestWorld::Position() const {
    return &FImpl->position;
}

void ViewTestWorld::SetChannelPosition(TChannelPosition aValue) {
    FImpl->position.Geometry().FChannelPosition = aValue;
}

void ViewTestWorld::SetChannelLength(double aMillimetres) {
    FImpl->position.Channel().FLaenge = XLengthRecord(aMillimetres, OwnCustomUnits::lu_mm);
}

void ViewTestWorld::SetPlateBracket() {
    TZRBPosition& p = FImpl->position;
    p.Geometry().FChannelPosition = cpGeneralBracket;
    TParameterBracket& b = p.Bracket();
    b.Fb = XLengthRecord(200, OwnCustomUnits::lu_mm);
    b.Fd = LengthRecord(130, lu_mm);
    b.FUe = LengthRecord(50, lu_mm);
    b.Fx1 = XLengthRecord(100, OwnCustomUnits::lu_mm);
    b.Fy1 = LengthRecord(50, lu_mm);
    // Emptying the list first keeps it at two bolts however often this is called.
    b.ScrewPositions().Clear();
    for (double x : {50.0, 150.0})
        b.ScrewPositions().NewItem()->Fx = XLengthRecord(x, OwnCustomUnits::lu_mm);
}

void ViewTestWorld::ClearBracketBolts() {
    FImpl->position.Bracket().ScrewPositions().Clear();
}
