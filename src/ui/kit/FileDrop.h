#pragma once
// Accepting dropped files: the widget takes drags that carry local files and hands the paths of a drop, in
// order, to the handler (an empty list when the drop carried none).
#include <QStringList>

#include <functional>

class QWidget;

namespace kit {

using FileDropHandler = std::function<void(const QStringList& paths)>;

// Installs the drop handling on `widget` (replacing an earlier one); an empty handler turns it off.
void acceptDroppedFiles(QWidget* widget, FileDropHandler handler);

} // namespace kit
