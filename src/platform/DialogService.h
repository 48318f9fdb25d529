#pragma once
// One injectable service for message boxes and file dialogs. The headless core talks only to this
// interface; the Qt Widgets implementation comes with the UI layer; tests install ScriptedDialogService.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace platform {

enum class MessageKind { Error, Warning, Information, Confirmation };

// Buttons and answers, as bit flags for the button set.
enum DialogButton : unsigned {
    dbNone = 0,
    dbOK = 1,
    dbCancel = 2,
    dbYes = 4,
    dbNo = 8,
    dbAbort = 16,
    dbRetry = 32,
    dbIgnore = 64,
};
using DialogButtons = unsigned;

// A task dialog: caption, title (main instruction), text, command buttons (shown as command links or as
// plain buttons) and an optional Cancel button. The answer is the chosen command's result number, or
// kTaskDialogCancelled for Cancel and for closing the dialog.
struct TaskDialogCommand {
    int result = 0;
    QString text;
};

struct TaskDialogRequest {
    QString caption;
    QString title;
    QString text;
    std::vector<TaskDialogCommand> commands;
    bool commandLinks = true;
    bool cancelButton = true;
};

inline constexpr int kTaskDialogCancelled = 2;

struct FileDialogRequest {
    QString caption;
    QString folder;
    QString fileName;                 // proposed name (save)
    QString filter;                   // "Projects (*.tqm);;All files (*)"
    QString defaultSuffix;            // save: for a name without one, unless the filter chosen has its own
    int filterIndex = 1;              // 1-based filter shown first
    int* chosenFilterIndex = nullptr; // receives the 1-based filter chosen when the dialog is accepted
    bool confirmOverwrite = true;     // save: the dialog asks before an existing file is chosen (false: the
                                      // caller asks itself)
};

class DialogService {
public:
    virtual ~DialogService();

    // Returns the button chosen; closing the box answers dbCancel (or dbNo / dbOK when those are the only way
    // out).
    virtual DialogButton messageBox(MessageKind kind, const QString& caption, const QString& text,
                                    DialogButtons buttons, DialogButton defaultButton) = 0;
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // Services without their own task dialog answer kTaskDialogCancelled.
    virtual int taskDialog(const TaskDialogRequest& request);

    // Conveniences over messageBox.
    void showError(const QString& text, const QString& caption = QString());
    void showWarning(const QString& text, const QString& caption = QString());
    void showInformation(const QString& text, const QString& caption = QString());
    DialogButton confirm(const QString& text, DialogButtons buttons = dbYes | dbNo,
                         DialogButton defaultButton = dbYes, const QString& caption = QString());

    // The process-wide service. Until one is installed, a headless service answers every box with its
    // default button (or, when that is not one of its buttons, what closing the box answers) and every file
    // dialog with "cancelled". install(nullptr) restores the headless service. The service returned stays
    // valid until the next install().
    static DialogService& instance();
    static void install(std::unique_ptr<DialogService> service);
};

// Test double: answers from a script in order and records what was asked.
class ScriptedDialogService : public DialogService {
public:
    struct Asked {
        MessageKind kind;
        QString caption;
        QString text;
        DialogButtons buttons;
    };

    void answerNext(DialogButton answer) { FAnswers.push_back(answer); }
    void answerNextFile(std::optional<QString> fileName) { FFiles.push_back(std::move(fileName)); }
    void answerNextTask(int result) { FTasks.push_back(result); }

    DialogButton messageBox(MessageKind kind, const QString& caption, const QString& text,
                            DialogButtons buttons, DialogButton defaultButton) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    // An unscripted task dialog answers kTaskDialogCancelled.
    int taskDialog(const TaskDialogRequest& request) override;

    const std::vector<Asked>& asked() const { return FAsked; }
    const std::vector<FileDialogRequest>& fileRequests() const { return FFileRequests; }
    const std::vector<TaskDialogRequest>& taskRequests() const { return FTaskRequests; }
    // An unscripted box answers as the headless service does; an unscripted file dialog is cancelled.
    // Open and save dialogs share one queue of scripted file answers.
    bool scriptExhausted() const { return FAnswers.empty() && FFiles.empty() && FTasks.empty(); }

private:
    std::vector<DialogButton> FAnswers;
    std::vector<std::optional<QString>> FFiles;
    std::vector<Asked> FAsked;
    std::vector<FileDialogRequest> FFileRequests;
    std::vector<int> FTasks;
    std::vector<TaskDialogRequest> FTaskRequests;
};

} // namespace platform
