#pragma once
// The one table of cursor ids: the platform ids the forms and the CAD view use (0 default, -7 size
// north-south, -9 size west-east, -21 hand point, -22 size all) and the program's own cursors 1 and 2 (grab
// and grabbing). The program start, the ribbon kit and the CAD viewer fill and read it; an unknown id gives
// the default cursor.
class QCursor;

namespace kit {

enum CursorId : int {
    crDefault = 0,
    crSizeNS = -7,
    crSizeWE = -9,
    crHandPoint = -21,
    crSizeAll = -22,
    crGrab = 1,
    crGrabbing = 2,
};

QCursor cursorForId(int id);
void setCursorForId(int id, const QCursor& cursor);

} // namespace kit
