/*
 * Answers message boxes, file dialogs and task dialogs without showing any window. Callers reach
 * one process-wide service through instance(), and the conveniences such as confirm() all funnel
 * into the virtual messageBox(), so an implementation overrides only that. The headless service
 * answers at once from the button set, while the scripted one records each request and then takes
 * the next answer from a queue, falling back to the headless rule or to "cancelled" when it is
 * empty.
 */
#include "platform/DialogService.h"

#include "platform/InstalledService.h"

#include <QLoggingCategory>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcDialogs, "fastrion.dialogs", QtWarningMsg)

// What closing the box answers: Cancel, or No / OK when those are the only way out.
DialogButton closeAnswer(DialogButtons buttons) {
    // The tests run in order of preference: dbYes | dbNo is 12, which lacks dbCancel (2) but has
    // dbNo (8), so closing answers dbNo.
    if (buttons & dbCancel) return dbCancel;
    if (buttons & dbNo) return dbNo;
    if (buttons & dbOK) return dbOK;
    if (buttons & dbAbort) return dbAbort;
    if (buttons & dbIgnore) return dbIgnore;
    // Reached for sets such as dbYes | dbRetry, so the answer may be a button the box does not
    // have.
    return dbCancel;
}

// The default button when it is one of the box's buttons, otherwise the close answer.
DialogButton defaultAnswer(DialogButtons buttons, DialogButton defaultButton) {
    // With buttons 12 (Yes and No), a default of dbYes is returned, but dbOK shares no bit with 12
    // and gives dbNo.
    if (defaultButton != dbNone && (buttons & defaultButton)) return defaultButton;
    return closeAnswer(buttons);
}

class HeadlessDialogService : public DialogService {
public:
    DialogButton messageBox(MessageKind kind, const QString& caption, const QString& text,
                            DialogButtons buttons, DialogButton defaultButton) override {
        qCInfo(lcDialogs) << "message box" << int(kind) << caption << text;
        return defaultAnswer(buttons, defaultButton);
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

InstalledService<DialogService>& installed() {
    // Being local to the function, the holder is constructed on the first call, so static
    // initialization order does not matter.
    static InstalledService<DialogService> instance;
    return instance;
}

} // namespace

DialogService::~DialogService() = default;

int DialogService::taskDialog(const TaskDialogRequest&) {
    return kTaskDialogCancelled;
}

void DialogService::showError(const QString& text, const QString& caption) {
    messageBox(MessageKind::Error, caption, text, dbOK, dbOK);
}

void DialogService::showWarning(const QString& text, const QString& caption) {
    messageBox(MessageKind::Warning, caption, text, dbOK, dbOK);
}

void DialogService::showInformation(const QString& text, const QString& caption) {
    messageBox(MessageKind::Information, caption, text, dbOK, dbOK);
}

DialogButton DialogService::confirm(const QString& text, DialogButtons buttons, DialogButton defaultButton,
                                    const QString& caption) {
    return messageBox(MessageKind::Confirmation, caption, text, buttons, defaultButton);
}

DialogService& DialogService::instance() {
    return installed().get([] { return std::make_unique<HeadlessDialogService>(); });
}

void DialogService::install(std::unique_ptr<DialogService> service) {
    installed().install(std::move(service));
}

DialogButton ScriptedDialogService::messageBox(MessageKind kind, const QString& caption, const QString& text,
                                               DialogButtons buttons, DialogButton defaultButton) {
    // Recorded before the queue is looked at, so unscripted boxes appear in asked() too.
    FAsked.push_back(Asked{kind, caption, text, buttons});
    if (FAnswers.empty()) return defaultAnswer(buttons, defaultButton);
    const DialogButton answer = FAnswers.front();
    FAnswers.erase(FAnswers.begin());
    // The scripted answer is not checked against the buttons offered.
    return answer;
}

std::optional<QString> ScriptedDialogService::openFileName(const FileDialogRequest& request) {
    FFileRequests.push_back(request);
    if (FFiles.empty()) return std::nullopt;
    // The entry is copied out before erase destroys it. An empty entry scripts a cancelled dialog
    // and is used up like any other.
    const bool chosen = FFiles.front().has_value();
    const QString fileName = chosen ? *FFiles.front() : QString();
    FFiles.erase(FFiles.begin());
    // Written only on acceptance, so a cancelled dialog leaves the caller's index untouched.
    if (chosen && request.chosenFilterIndex) *request.chosenFilterIndex = request.filterIndex;
    return chosen ? std::optional<QString>(fileName) : std::nullopt;
}

std::optional<QString> ScriptedDialogService::saveFileName(const FileDialogRequest& request) {
    // Save requests are therefore recorded in FFileRequests among the open ones, in call order.
    return openFileName(request);
}

int ScriptedDialogService::taskDialog(const TaskDialogRequest& request) {
    FTaskRequests.push_back(request);
    if (FTasks.empty()) return kTaskDialogCancelled;
    const int answer = FTasks.front();
    FTasks.erase(FTasks.begin());
    return answer;
}

} // namespace platform
