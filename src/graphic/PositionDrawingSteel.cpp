/*
 * Gathers in one plain struct what drawing the channel, its anchors and its bolts needs from the
 * position, with lengths converted by mm.
 */
#include "graphic/PositionDrawingSteel.h"

#include "graphic/BuilderUnits.h"
#include "graphic/ZeltorGrafikTypes.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ZRBPosition.h"

namespace positiondrawing {
using namespace builderunits;

TSteelInputs SteelInputs(const TZRBPosition& aPosition) {
    const TParameterGeometry& g = aPosition.Geometry();
    TSteelInputs s;
    s.ProductMode = aPosition.GetProductMode();
    s.ChannelPosition = g.FChannelPosition;
    s.Konsole = g.IsKonsole();
    s.Laenge = mm(aPosition.Channel().FLaenge);
    s.TwoRails = g.FChannelPosition == cpTwoRailsBracket;
    // Copied for every position but meaningful only with TwoRails, just as Userhef below counts
    // only with IsUserhef.
    s.RailSpacing = mm(aPosition.Channel().FAbstand);
    s.IsUserhef = aPosition.Einstellungen().FIsUserhef;
    s.Userhef = mm(aPosition.Einstellungen().FUserhef);
    // Needs both conditions: a QEV channel position without the edge c1,1 yields false.
    s.QEVPosition =
        (g.FChannelPosition == cpTopOfSlabBracket_QEV || g.FChannelPosition == cpGeneralBracket_QEV) &&
        g.FHasC1_1;
    s.Betondeckung = mm(g.FBetondeckung);
    s.HasC2_1 = g.FHasC2_1;
    s.HasC2_2 = g.FHasC2_2;
    s.Abstandsmontage = g.FAbstandsmontage;
    // Holds the entered distance even while stand-off mounting is switched off; StandOff below is
    // the one that follows the mounting.
    s.Abstand = mm(g.FAbstand);
    s.StandOff = mm(TPositionGrafik(aPosition).AbstandWhenAbstandsmontage());
    s.Anbauteildicke = mm(g.FAnbauteildicke);
    s.hp = mm(aPosition.Bracket().Fhp);
    return s;
}

} // namespace positiondrawing
