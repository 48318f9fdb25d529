#pragma once
// The pair table of the intersection snaps: for the class whose IsIntersection runs (the caller) and the
// class of a partner entity, the routine that computes their crossing points in world coordinates, or an
// explicit "none". Entity classes register themselves with their parent class, so that a lookup walks the
// partner's class chain most derived first; the first entry found ends the search.
#include "cad/geometry/Point3D.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

class TCAD_Entity;

using TIntersectionRoutine = std::function<std::vector<TPoint3D>(TCAD_Entity& Self, TCAD_Entity& Partner)>;

class CADIntersections {
public:
    // Records an entity class with its parent class (none for a direct child of the entity base) and its
    // entity kind; registering a class again replaces its record.
    static void RegisterClass(std::type_index Class, std::optional<std::type_index> Parent,
                              std::uint8_t Kind);
    template <typename Class, typename Parent = void> static void RegisterClass(std::uint8_t Kind) {
        if constexpr (std::is_void_v<Parent>)
            RegisterClass(typeid(Class), std::nullopt, Kind);
        else
            RegisterClass(typeid(Class), typeid(Parent), Kind);
    }
    // The partner's registered class chain, most derived first; empty for an unregistered class.
    static std::vector<std::type_index> ClassChain(std::type_index Class);

    // The table every entity consults.
    static CADIntersections& Instance();

    void SetRoutine(std::type_index Caller, std::type_index Partner, TIntersectionRoutine Routine);
    void SetNone(std::type_index Caller, std::type_index Partner);
    void Remove(std::type_index Caller, std::type_index Partner);
    void Clear() { FEntries.clear(); }

    // The routine for the caller class and the partner's dynamic class; none when the first entry of the
    // chain is "none" or no class of the chain has an entry.
    const TIntersectionRoutine* Lookup(std::type_index Caller, const TCAD_Entity& Partner) const;
    // The crossing points of Self (as the caller class) and Partner; none without a routine.
    std::vector<TPoint3D> Intersect(std::type_index Caller, TCAD_Entity& Self, TCAD_Entity& Partner) const;

private:
    // An empty routine stands for "none".
    std::map<std::pair<std::type_index, std::type_index>, TIntersectionRoutine> FEntries;
};
