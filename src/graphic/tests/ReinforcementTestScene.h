#pragma once
// A result drawing's reinforcement with every kind at every edge (a 1000 mm channel with three anchors in a
// 250 mm member), drawn into a sink; for the drawing tests, which cannot include the design model.
class TReinforcementSink;

void DrawEveryReinforcementKind(TReinforcementSink& aSink, double aSpacing = 150);
