/*
 * Holds the engine's shared state behind accessor functions. Each object is a function-local
 * static, built on the first call and handed out by reference, so all callers work on the same
 * one. EngineRandom advances the very seed that EngineRandSeed exposes, so writing a saved seed
 * back replays the same numbers.
 */
#include "cad/scene/CADEngineGlobals.h"

#include "platform/PostedMessages.h"

namespace {

TCADEngineMessages registerMessages() {
    using platform::registerWindowMessage;
    // The fields have no initial values, so each one must be assigned below; a field left out
    // would hold an indeterminate number.
    TCADEngineMessages m;
    // The order fixes the numbers; keep it.
    m.PX_STEP = registerWindowMessage(QStringLiteral("PX_STEP"));
    m.PX_ABORTFANG = registerWindowMessage(QStringLiteral("PX_ABORTFANG"));
    m.PX_IVESSAVE = registerWindowMessage(QStringLiteral("PX_IVESSAVE"));
    m.PX_NEWDOCUMENT = registerWindowMessage(QStringLiteral("PX_NEWDOCUMENT"));
    m.PX_ABORTALL = registerWindowMessage(QStringLiteral("PX_ABORTALL"));
    m.PX_LAYERAKT = registerWindowMessage(QStringLiteral("PX_LAYERAKT"));
    m.PX_ENABLEFANG = registerWindowMessage(QStringLiteral("PX_ENABLEFANG"));
    m.PX_EBENE = registerWindowMessage(QStringLiteral("PX_EBENE"));
    m.PX_DRAWBUTTONUP = registerWindowMessage(QStringLiteral("PX_DRAWBUTTONUP"));
    m.PX_CADVIEWPOPUP = registerWindowMessage(QStringLiteral("PX_CADVIEWPOPUP"));
    m.PX_DRAW = registerWindowMessage(QStringLiteral("PX_DRAW"));
    m.PX_CONSTRUCTIONSSELECTED = registerWindowMessage(QStringLiteral("PX_CONSTRUCTIONSSELECTED"));
    m.PX_CONSTRUCTIONSSELECTED2 = registerWindowMessage(QStringLiteral("PX_CONSTRUCTIONSSELECTED2"));
    m.PX_MOUSEMOVE = registerWindowMessage(QStringLiteral("PX_MOUSEMOVE"));
    m.PX_REFRESHLINKS = registerWindowMessage(QStringLiteral("PX_REFRESHLINKS"));
    m.PX_LINKEDLISTINDEXREQUEST = registerWindowMessage(QStringLiteral("PX_LINKEDLISTINDEXREQUEST"));
    m.PX_ISLINKEDREQUEST = registerWindowMessage(QStringLiteral("PX_ISLINKEDREQUEST"));
    m.PX_Help = registerWindowMessage(QStringLiteral("PX_Help"));
    m.StopDrawingMessage = registerWindowMessage(QStringLiteral("Planvex Stop Drawing Window Message"));
    return m;
}

} // namespace

const TCADEngineMessages& CADEngineMessages() {
    // The language runs this initialiser once even when threads race to it, so the names are
    // registered a single time.
    static const TCADEngineMessages messages = registerMessages();
    return messages;
}

std::atomic<bool>& StopDrawingFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

std::recursive_mutex& LockCountGuard() {
    static std::recursive_mutex guard;
    return guard;
}

std::uint32_t& EngineRandSeed() {
    // A plain integer without locking. Starting from 0, the sequence is the same in every run
    // until somebody writes another seed.
    static std::uint32_t seed = 0;
    return seed;
}

double EngineRandom() {
    std::uint32_t& seed = EngineRandSeed();
    // Unsigned overflow supplies the modulo 2^32. From seed 0 the next seeds are 1 and 134775814,
    // giving about 2.3e-10 and 0.0314.
    seed = seed * 134775813u + 1u;
    return double(seed) / 4294967296.0;
}
