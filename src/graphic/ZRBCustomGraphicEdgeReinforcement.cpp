// The edge reinforcement of the position drawing: regular stirrups, additional bars and the edge bars.
#include "graphic/ZRBCustomGraphic.h"

void TBrakvikCustomGrafik::DrawRegularX() {}

void TBrakvikCustomGrafik::DrawRegularY() {}

void TBrakvikCustomGrafik::DrawZulageX() {}

void TBrakvikCustomGrafik::DrawZulageY() {}

void TBrakvikCustomGrafik::DrawRandstabX() {}

void TBrakvikCustomGrafik::DrawRandstabY() {}

void TBrakvikCustomGrafik::GetPunkteStabY(TPoint3DList&, TReinforcementTypeShear, double, double, double,
                                          double) {}

void TBrakvikCustomGrafik::GetPunkteStabX(TPoint3DList&, TReinforcementTypeShear, bool, double, double,
                                          double) {}

void TBrakvikCustomGrafik::DrawLaengsstabX(double, double, double) {}

void TBrakvikCustomGrafik::DrawLaengsstabY(double, double, double) {}
