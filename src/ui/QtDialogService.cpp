/*
 * Builds message boxes, task dialogs and file dialogs on the stack, hands each to FRunner and
 * turns its state afterwards into the caller's answer. The runner has to be finished with the
 * dialog when it returns, because the result is read at once. File dialogs also share FLastFolder,
 * which an accepted dialog sets and a later request without a folder starts from. The free
 * functions at the end translate filter texts and suffixes for them.
 */
#include "ui/QtDialogService.h"

#include "ui/MessageDialogTexts.h"
#include "ui/kit/Control.h"
#include "ui/kit/WrapLabel.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <vector>

namespace ui {

using platform::DialogButton;
using platform::DialogButtons;
using platform::MessageKind;

namespace {

struct ButtonText {
    DialogButton button;
    QMessageBox::StandardButton standard;
    MessageDialogText text;
};

// The order the buttons stand in.
constexpr ButtonText kButtons[] = {
    {platform::dbYes, QMessageBox::Yes, SMsgDlgYes},
    {platform::dbNo, QMessageBox::No, SMsgDlgNo},
    {platform::dbOK, QMessageBox::Ok, SMsgDlgOK},
    {platform::dbCancel, QMessageBox::Cancel, SMsgDlgCancel},
    {platform::dbAbort, QMessageBox::Abort, SMsgDlgAbort},
    {platform::dbRetry, QMessageBox::Retry, SMsgDlgRetry},
    {platform::dbIgnore, QMessageBox::Ignore, SMsgDlgIgnore},
};

struct KindLook {
    QMessageBox::Icon icon;
    MessageDialogText caption;
};

KindLook lookOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return {QMessageBox::Critical, SMsgDlgError};
    case MessageKind::Warning:
        return {QMessageBox::Warning, SMsgDlgWarning};
    case MessageKind::Information:
        return {QMessageBox::Information, SMsgDlgInformation};
    case MessageKind::Confirmation:
        return {QMessageBox::Question, SMsgDlgConfirm};
    }
    // Reached just for a value outside the four kinds; the box then has no icon.
    return {QMessageBox::NoIcon, SMsgDlgInformation};
}

} // namespace

QWidget* dialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return kit::mainWindow();
}

QtDialogService::QtDialogService() : FRunner([](QDialog& dialog) { dialog.exec(); }) {}

DialogButton QtDialogService::messageBox(MessageKind kind, const QString& caption, const QString& text,
                                         DialogButtons buttons, DialogButton defaultButton) {
    const KindLook look = lookOf(kind);
    QMessageBox box(look.icon, caption.isEmpty() ? messageDialogText(look.caption) : caption, text,
                    QMessageBox::NoButton, dialogParent());
    // An empty button set becomes a single OK, so the box has a button to close it with.
    if (buttons == platform::dbNone) buttons = platform::dbOK;
    // Pairs each button with its answer, so that the clicked one can be turned back into a
    // DialogButton after the run.
    std::vector<std::pair<QAbstractButton*, DialogButton>> shown;
    for (const ButtonText& entry : kButtons) {
        if (!(buttons & entry.button)) continue;
        QPushButton* button = box.addButton(entry.standard);
        button->setText(messageDialogText(entry.text));
        shown.emplace_back(button, entry.button);
        if (entry.button == defaultButton) box.setDefaultButton(button);
    }
    FRunner(box);
    // Closing the box clicks its escape button (Cancel, else No, else the only button).
    for (const auto& [button, answer] : shown)
        if (box.clickedButton() == button) return answer;
    // No button of the box was clicked, for example because a runner returned without clicking.
    // The answer is then Cancel even if the box had no such button.
    return platform::dbCancel;
}

int QtDialogService::taskDialog(const platform::TaskDialogRequest& request) {
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(request.caption);
    auto* layout = new QVBoxLayout(&dialog);
    if (!request.title.isEmpty()) {
        auto* title = new kit::WrapLabel(&dialog);
        title->setText(request.title);
        QFont font = title->font();
        font.setBold(true);
        // A title font of 10 points becomes 12.5.
        font.setPointSizeF(font.pointSizeF() * 1.25);
        title->setFont(font);
        layout->addWidget(title);
    }
    if (!request.text.isEmpty()) {
        auto* text = new kit::WrapLabel(&dialog);
        text->setText(request.text);
        layout->addWidget(text);
    }
    // Stays at cancelled until a command is clicked, so accepting the dialog in another way also
    // answers cancelled.
    int answer = platform::kTaskDialogCancelled;
    auto* plainRow = new QHBoxLayout;
    plainRow->addStretch(1);
    for (const platform::TaskDialogCommand& command : request.commands) {
        QAbstractButton* button = nullptr;
        if (request.commandLinks) {
            button = new QCommandLinkButton(command.text, &dialog);
            layout->addWidget(button);
        } else {
            button = new QPushButton(command.text, &dialog);
            plainRow->addWidget(button);
        }
        // The lambda holds references to the locals dialog and answer, which live until the runner
        // has returned. The command's result is copied, as the loop variable is gone by then.
        QObject::connect(button, &QAbstractButton::clicked, &dialog,
                         [&dialog, &answer, result = command.result] {
                             answer = result;
                             dialog.accept();
                         });
    }
    if (request.cancelButton) {
        auto* cancel = new QPushButton(messageDialogText(SMsgDlgCancel), &dialog);
        QObject::connect(cancel, &QAbstractButton::clicked, &dialog, &QDialog::reject);
        plainRow->addWidget(cancel);
    }
    // Added last, so the row stands below the command links; with commandLinks set it holds at
    // most the Cancel button.
    layout->addLayout(plainRow);
    FRunner(dialog);
    return dialog.result() == QDialog::Accepted ? answer : platform::kTaskDialogCancelled;
}

std::optional<QString> QtDialogService::openFileName(const platform::FileDialogRequest& request) {
    return fileName(request, false);
}

std::optional<QString> QtDialogService::saveFileName(const platform::FileDialogRequest& request) {
    return fileName(request, true);
}

// A request without a folder opens where the last file dialog of the run was left, as the system's dialogs
// do, and at first in the user's documents (not in the folder the program happened to be started from).
QString QtDialogService::startFolder(const platform::FileDialogRequest& request) const {
    if (!request.folder.isEmpty()) return request.folder;
    // The remembered folder may have been removed or unmounted since, so it is checked again.
    if (!FLastFolder.isEmpty() && QFileInfo(FLastFolder).isDir()) return FLastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::optional<QString> QtDialogService::fileName(const platform::FileDialogRequest& request, bool save) {
    QFileDialog dialog(dialogParent(), request.caption, startFolder(request));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt asks before overwriting by default; this turns the question off for a save that does not
    // want it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, save && !request.confirmOverwrite);
    const QStringList filters = fileDialogNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1, so 2 selects filters.at(1). An index out of range, such as 0,
        // leaves the dialog's own choice.
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    }
    // Leading dots go, so ".txt" and "txt" give the same suffix.
    QString suffix = request.defaultSuffix;
    while (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    // A name typed without extension gets the one of the filter chosen, the request's where that has none.
    const auto followFilter = [&dialog, suffix](const QString& aNameFilter) {
        const QString own = nameFilterSuffix(aNameFilter);
        dialog.setDefaultSuffix(own.isEmpty() ? suffix : own);
    };
    // Called for the filter the dialog starts with, since filterSelected reports later choices by
    // the user.
    followFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    FRunner(dialog);
    // Repeated for a filter changed without the signal, as selectNameFilter() does. It has to come
    // before selectedFiles(), so that the name gets the suffix of the final filter.
    followFilter(dialog.selectedNameFilter());
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    if (request.chosenFilterIndex) {
        // Answers in the same count from 1: the third filter is found at 2 and reported as 3. A
        // filter that is not in the list gives the requested index back.
        const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
        *request.chosenFilterIndex = chosen >= 0 ? int(chosen) + 1 : request.filterIndex;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    // Reached only after an accepted choice, so a cancelled dialog leaves the remembered folder
    // alone.
    FLastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString nameFilterSuffix(const QString& nameFilter) {
    // The last pair of parentheses counts: "Text (old) (*.txt)" gives "*.txt" and so "txt".
    // Without a pair the whole text is taken as the pattern.
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    const QString patterns = open >= 0 && close > open ? nameFilter.mid(open + 1, close - open - 1).trimmed()
                                                       : nameFilter.trimmed();
    // The anchors and the character class allow one plain extension. "*.jpg *.jpeg", "*.*" and
    // "*.tar.gz" do not match and give an empty suffix.
    static const QRegularExpression oneExtension(QStringLiteral("^\\*\\.([A-Za-z0-9_]+)$"));
    const QRegularExpressionMatch match = oneExtension.match(patterns);
    return match.hasMatch() ? match.captured(1) : QString();
}

QStringList fileDialogNameFilters(const QString& filter) {
    if (filter.isEmpty()) return {};
    if (!filter.contains(u'|')) return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Takes the parts in pairs: "PNG|*.png|All|*.*" gives "PNG (*.png)" and "All (*.*)". A last
    // text without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        // Both values go in with one arg() call, so a "%2" inside the text is not taken for a
        // placeholder. "*.jpg;*.jpeg" is joined to "*.jpg *.jpeg".
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
    }
    return filters;
}

} // namespace ui
