#pragma once
// Test support: the end points of the LINEs of an entity list, in list order (other entities skipped).
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Line_.h"

#include <utility>
#include <vector>

inline std::vector<std::pair<TPoint3D, TPoint3D>> LineSegments(const TCAD_EntityList& list) {
    std::vector<std::pair<TPoint3D, TPoint3D>> lines;
    for (int i = 0; i < list.Count(); ++i)
        if (const auto* line = dynamic_cast<const TLine_*>(list.GetItem(i)))
            lines.push_back({line->P1(), line->P2()});
    return lines;
}
