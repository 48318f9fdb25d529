/*
 * Maps integer cursor ids to QCursor objects in one shared map, which cursorForId() reads by value
 * and setCursorForId() changes for later lookups.
 */
#include "ui/kit/Cursors.h"

#include <QCursor>

#include <map>

namespace kit {

namespace {

std::map<int, QCursor>& table() {
    // Built at the first call, so no QCursor is created during static initialisation, before the
    // application object exists.
    static std::map<int, QCursor> cursors{
        {crDefault, QCursor(Qt::ArrowCursor)},       {crSizeNS, QCursor(Qt::SizeVerCursor)},
        {crSizeWE, QCursor(Qt::SizeHorCursor)},      {crHandPoint, QCursor(Qt::PointingHandCursor)},
        {crSizeAll, QCursor(Qt::SizeAllCursor)},     {crGrab, QCursor(Qt::OpenHandCursor)},
        {crGrabbing, QCursor(Qt::ClosedHandCursor)},
    };
    return cursors;
}

} // namespace

QCursor cursorForId(int id) {
    const auto& cursors = table();
    const auto it = cursors.find(id);
    return it == cursors.end() ? QCursor(Qt::ArrowCursor) : it->second;
}

void setCursorForId(int id, const QCursor& cursor) {
    table()[id] = cursor;
}

} // namespace kit
