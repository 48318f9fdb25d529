#pragma once
// Reads the plate hatch of the two-rail bracket back from the scene: its paths with their lists' kind and
// flag and the entity each holds, in document units. Entity side; includes no design-model header.
#include "cad/geometry/Point3D.h"

#include <QString>

#include <vector>

class TCAD_Document;

namespace brackettest {

struct HatchPathInfo {
    bool hatchList = false; // a list of hatch-list type, else a standard list
    int listFlag = 0;
    int entities = 0;
    QString kind; // "ARC" (points: the centre), "LWPOLYLINE" (points: the vertices), or the kind's number
    std::vector<TPoint3D> points;
    std::vector<double> bulges;
    double radius = 0;
    double elevation = 0;
    double startAngle = 0, endAngle = 0;
};

struct HatchInfo {
    int count = 0; // hatches in the scene; the rest describes the last
    QString construction;
    double thickness = 0;
    QString material;
    bool solid = false;
    std::vector<HatchPathInfo> paths;
};

HatchInfo FindHatch(TCAD_Document& aDocument);

} // namespace brackettest
