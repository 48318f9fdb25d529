#pragma once
// Program-wide constants of the CAD engine, its registered window messages and the synchronisation
// objects shared by all drawing views. None of it holds per-document state.
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

// Start values of extent searches: the maximum corner starts low, the minimum corner (and the squared
// distance of a snap search) high.
constexpr std::int32_t ExtentStartForMaxima = -2147483647;
constexpr std::int32_t ExtentStartForMinima = 2147483647;

// The engine's random generator (main thread): seed := seed x 134775813 + 1 (mod 2^32). EngineRandom steps
// it and answers seed / 2^32 in [0, 1). Effects that need repeatable shapes save and restore the seed.
std::uint32_t& EngineRandSeed();
double EngineRandom();

// Object-snap kinds (bits of OSMode and of a snap result).
constexpr int SnapEndpoint = 1;
constexpr int SnapMidpoint = 2;
constexpr int SnapCentre = 4;
constexpr int SnapNode = 8;
constexpr int SnapQuadrant = 16;
constexpr int SnapIntersection = 32;
constexpr int SnapInsertionPoint = 64;
constexpr int SnapPerpendicular = 128;

// Type ids of the drawing-object tree.
constexpr std::uint8_t DrawingObjectFloor = 100;
constexpr std::uint8_t DrawingObjectGroup = 101;
constexpr std::uint8_t DrawingObjectConstruction = 102;

// Object ids: the document, its lists, and the first id handed out to drawing objects.
constexpr std::int32_t DocumentID = -1;
constexpr std::int32_t LayerListID = -2;
constexpr std::int32_t LineTypeListID = -3;
constexpr std::int32_t BlockListID = -4;
constexpr std::int32_t TextStyleListID = -5;
constexpr std::int32_t PaperSpaceListID = -6;
constexpr std::int32_t LayoutListID = -7;
constexpr std::int32_t ModelSpaceListID = -8;
constexpr std::int32_t DimensionStyleListID = -10;
constexpr std::int32_t FirstFreeDrawingObjectID = -100;

inline const QString NotEnoughMemoryText = QStringLiteral("Not enought memory");
inline const QString StandardFloorName = QStringLiteral("Standard");
inline const QString StandardGroupName = QStringLiteral("Standard");
inline const QString StandardConstructionName = QStringLiteral("Standard");
inline const QString InvalidLayerNameText = QStringLiteral("Invalid layer name");
inline const QString CannotDeleteLayerText = QStringLiteral("Can not delete layer");
inline const QString CannotDeleteStyleText = QStringLiteral("Can not delete style");
inline const QString InvalidLTypeNameText = QStringLiteral("Invalid LType name");
inline const QString LTypeStillExistsText = QStringLiteral("LType still exists");
inline const QString CannotDeleteLTypeText = QStringLiteral("Can not delete LType");
inline const QString PathDelimiterText = QStringLiteral("\\");
inline const QString ModelSpaceName = QStringLiteral("Modellbereich");

// The numbers of the engine's registered window messages. Only PX_ABORTFANG is ever sent (to the host of
// a document, when a snap is cancelled); a view sets the stop-drawing flag on StopDrawingMessage.
struct TCADEngineMessages {
    std::uint32_t PX_STEP;
    std::uint32_t PX_ABORTFANG;
    std::uint32_t PX_IVESSAVE;
    std::uint32_t PX_NEWDOCUMENT;
    std::uint32_t PX_ABORTALL;
    std::uint32_t PX_LAYERAKT;
    std::uint32_t PX_ENABLEFANG;
    std::uint32_t PX_EBENE;
    std::uint32_t PX_DRAWBUTTONUP;
    std::uint32_t PX_CADVIEWPOPUP;
    std::uint32_t PX_DRAW;
    std::uint32_t PX_CONSTRUCTIONSSELECTED;
    std::uint32_t PX_CONSTRUCTIONSSELECTED2;
    std::uint32_t PX_MOUSEMOVE;
    std::uint32_t PX_REFRESHLINKS;
    std::uint32_t PX_LINKEDLISTINDEXREQUEST;
    std::uint32_t PX_ISLINKEDREQUEST;
    std::uint32_t PX_Help;
    std::uint32_t StopDrawingMessage;
};

// Registers the messages on the first call (the program start makes it before any window exists): the 18
// "PX_" names in their order, then the stop-drawing message. Every later call answers the same numbers.
const TCADEngineMessages& CADEngineMessages();

// The stop-drawing flag ("PX Stop Drawing"), not set at start; nothing waits for it.
std::atomic<bool>& StopDrawingFlag();

// Taken by every view around each change or test of its lock counter; re-entrant, since a view's TryLock
// takes its lock while holding the guard.
std::recursive_mutex& LockCountGuard();
