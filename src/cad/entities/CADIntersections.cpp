#include "cad/entities/CADIntersections.h"

#include "cad/entities/CADEntity.h"

namespace {

struct ClassRecord {
    std::optional<std::type_index> Parent;
    std::uint8_t Kind = 0;
};

std::map<std::type_index, ClassRecord>& Classes() {
    static std::map<std::type_index, ClassRecord> classes;
    return classes;
}

} // namespace

void CADIntersections::RegisterClass(std::type_index Class, std::optional<std::type_index> Parent,
                                     std::uint8_t Kind) {
    Classes().insert_or_assign(Class, ClassRecord{Parent, Kind});
}

std::vector<std::type_index> CADIntersections::ClassChain(std::type_index Class) {
    std::vector<std::type_index> chain;
    const auto& classes = Classes();
    std::optional<std::type_index> current = Class;
    while (current) {
        const auto it = classes.find(*current);
        if (it == classes.end()) break;
        // A registration loop must not hang the lookup.
        for (const std::type_index& seen : chain)
            if (seen == *current) return chain;
        chain.push_back(*current);
        current = it->second.Parent;
    }
    return chain;
}

CADIntersections& CADIntersections::Instance() {
    static CADIntersections table;
    return table;
}

void CADIntersections::SetRoutine(std::type_index Caller, std::type_index Partner,
                                  TIntersectionRoutine Routine) {
    if (!Routine) {
        SetNone(Caller, Partner);
        return;
    }
    FEntries.insert_or_assign({Caller, Partner}, std::move(Routine));
}

void CADIntersections::SetNone(std::type_index Caller, std::type_index Partner) {
    FEntries.insert_or_assign({Caller, Partner}, TIntersectionRoutine());
}

void CADIntersections::Remove(std::type_index Caller, std::type_index Partner) {
    FEntries.erase({Caller, Partner});
}

const TIntersectionRoutine* CADIntersections::Lookup(std::type_index Caller,
                                                     const TCAD_Entity& Partner) const {
    if (FEntries.empty()) return nullptr;
    for (const std::type_index& cls : ClassChain(typeid(Partner))) {
        const auto it = FEntries.find({Caller, cls});
        if (it != FEntries.end()) return it->second ? &it->second : nullptr;
    }
    return nullptr;
}

std::vector<TPoint3D> CADIntersections::Intersect(std::type_index Caller, TCAD_Entity& Self,
                                                  TCAD_Entity& Partner) const {
    const TIntersectionRoutine* routine = Lookup(Caller, Partner);
    return routine ? (*routine)(Self, Partner) : std::vector<TPoint3D>();
}
