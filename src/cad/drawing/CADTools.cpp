#include "cad/drawing/CADTools.h"

#include "cad/entities/CADEntity.h"

#include <algorithm>

TCAD_Choose::~TCAD_Choose() {
    ClearChooseList();
}

void TCAD_Choose::Add(TCAD_Entity* Entity) {
    if (!Entity) return;
    Entity->SetChoosed(true);
    if (std::find(FChooseList.begin(), FChooseList.end(), Entity) == FChooseList.end())
        FChooseList.push_back(Entity);
}

void TCAD_Choose::Forget(const TCAD_Entity* Entity) {
    FChooseList.erase(std::remove(FChooseList.begin(), FChooseList.end(), Entity), FChooseList.end());
}

void TCAD_Choose::ClearChooseList() {
    for (TCAD_Entity* entity : std::exchange(FChooseList, {}))
        entity->SetChoosed(false);
}
