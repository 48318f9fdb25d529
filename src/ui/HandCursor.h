#pragma once
// The hand-point cursor of the kit's cursor-id table becomes the system's pointing hand. The unit of the
// ribbon form base runs it at start-up; nothing changes when the system has no such cursor.
namespace ui {

void InstallHandCursor();

} // namespace ui
