#pragma once
// Values the entity classes share: the kind codes (TCAD_Entity::EntityKind), the point and extrusion
// tolerances and the start value of the extents.
#include <cstdint>

inline constexpr std::uint8_t PointKind = 1;
inline constexpr std::uint8_t LineKind = 2;
inline constexpr std::uint8_t CircleKind = 3;
inline constexpr std::uint8_t ArcKind = 4;
inline constexpr std::uint8_t TextKind = 5;
inline constexpr std::uint8_t AttribKind = 6;
inline constexpr std::uint8_t AttdefKind = 7;
inline constexpr std::uint8_t EllipseKind = 8;
inline constexpr std::uint8_t InsertKind = 9;
inline constexpr std::uint8_t LWPolylineKind = 12;
inline constexpr std::uint8_t FaceKind = 13;
inline constexpr std::uint8_t SolidKind = 14;
inline constexpr std::uint8_t PolyfaceMeshKind = 15;
inline constexpr std::uint8_t PolygonMeshKind = 16;
inline constexpr std::uint8_t MTextKind = 17;
inline constexpr std::uint8_t RayKind = 18;
inline constexpr std::uint8_t SplineKind = 19;
inline constexpr std::uint8_t HatchKind = 20;
inline constexpr std::uint8_t PolylineKind = 21;
inline constexpr std::uint8_t RoundArrowKind = 24;
inline constexpr std::uint8_t ArrowKind = 25;
inline constexpr std::uint8_t LinearKind = 27;
inline constexpr std::uint8_t ViewportKind = 29;
inline constexpr std::uint8_t LeaderKind = 31;
inline constexpr std::uint8_t PlaneKind = 34;
inline constexpr std::uint8_t ShadowPlaneKind = 35;
inline constexpr std::uint8_t SphereKind = 36;
inline constexpr std::uint8_t LWCircleKind = 38;
inline constexpr std::uint8_t DiscKind = 39;
inline constexpr std::uint8_t AlignedKind = 41;

// Two points (or an extrusion and the Z axis) closer than this per coordinate are the same.
inline constexpr double PointTolerance = 1e-10;
inline constexpr double ExtrusionTolerance = 1e-10;
// The same bound in the extended precision of the intersection routines.
inline constexpr long double LineTolerance = 1e-10;
// Extents start at -ExtentLimit (maximum) and ExtentLimit (minimum) before the first point grows them.
inline constexpr double ExtentLimit = 2147483647.0;
