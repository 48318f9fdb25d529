#pragma once
// The Qt Widgets dialog service: message boxes (icon by kind, any button set, a default button, the texts of
// MessageDialogTexts), the task dialog, and open and save file dialogs. Each dialog is handed to a runner
// that shows it modally and answers when it is closed; tests install a runner that clicks it without exec().
#include "platform/DialogService.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace ui {

class QtDialogService : public platform::DialogService {
public:
    using Runner = std::function<void(QDialog&)>;

    QtDialogService();

    void setRunner(Runner runner) { FRunner = std::move(runner); }

    platform::DialogButton messageBox(platform::MessageKind kind, const QString& caption, const QString& text,
                                      platform::DialogButtons buttons,
                                      platform::DialogButton defaultButton) override;
    int taskDialog(const platform::TaskDialogRequest& request) override;
    std::optional<QString> openFileName(const platform::FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const platform::FileDialogRequest& request) override;

private:
    std::optional<QString> fileName(const platform::FileDialogRequest& request, bool save);
    QString startFolder(const platform::FileDialogRequest& request) const;

    Runner FRunner;
    QString FLastFolder; // where the last file dialog of this run was left with a file
};

// The file dialog's name filters of a filter text: pairs "text|pattern|text|pattern" (patterns joined by
// ";") become "text (pattern)"; a text without "|" is taken as Qt filters separated by ";;".
QStringList fileDialogNameFilters(const QString& filter);
// The extension of a name filter whose patterns are exactly one "*.ext" ("PNG (*.png)" gives "png"); empty
// for several patterns or a wildcard extension.
QString nameFilterSuffix(const QString& nameFilter);

// The window dialogs are centred on: the active window, else the main window.
QWidget* dialogParent();

} // namespace ui
