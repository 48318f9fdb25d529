/*
 * Checks the dialog services that answer without a user: the headless default, which
 * install(nullptr) puts in place, and ScriptedDialogService, which is given its answers
 * beforehand. Callers reach the installed service through DialogService::instance(). The scripted
 * one hands out its answers in order and records the requests; once they run out, it returns the
 * default button or cancels. The installed service is shared state, so the tests put the default
 * back.
 */
#include "platform/DialogService.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DialogService, HeadlessDefaultAnswersTheDefaultButtonAndCancelsFileDialogs) {
    DialogService::install(nullptr);
    DialogService& service = DialogService::instance();
    EXPECT_EQ(service.confirm(QStringLiteral("Save?"), dbYes | dbNo | dbCancel, dbNo), dbNo);
    // Without further arguments confirm offers Yes and makes it the default.
    EXPECT_EQ(service.confirm(QStringLiteral("Save?")), dbYes);
    EXPECT_EQ(service.messageBox(MessageKind::Warning, {}, QStringLiteral("x"), dbOK | dbCancel, dbYes),
              dbCancel)
        << "a default that is not a button: what closing answers";
    // With no usable default and no Cancel, No is the closing answer; where OK is the only button,
    // it is OK.
    EXPECT_EQ(service.messageBox(MessageKind::Warning, {}, QStringLiteral("x"), dbYes | dbNo, dbNone), dbNo);
    EXPECT_EQ(service.messageBox(MessageKind::Error, {}, QStringLiteral("x"), dbOK, dbNone), dbOK);
    service.showError(QStringLiteral("Fehler"));
    EXPECT_EQ(service.openFileName({}), std::nullopt);
    EXPECT_EQ(service.saveFileName({}), std::nullopt);
}

TEST(DialogService, ScriptedServiceAnswersInOrderAndRecordsWhatWasAsked) {
    auto scripted = std::make_unique<ScriptedDialogService>();
    // install takes over the ownership, so a plain pointer is kept for the script. It must not be
    // used after the install(nullptr) at the end.
    ScriptedDialogService* script = scripted.get();
    script->answerNext(dbNo);
    script->answerNext(dbCancel);
    // File answers are queued apart from button answers. The std::nullopt is a scripted cancel and
    // uses up an entry, unlike the cancel that comes from an empty queue.
    script->answerNextFile(QStringLiteral("/p/Halle.tqm"));
    script->answerNextFile(std::nullopt);
    DialogService::install(std::move(scripted));
    DialogService& service = DialogService::instance();
    ASSERT_EQ(&service, script);

    EXPECT_EQ(service.confirm(QStringLiteral("Save changes?"), dbYes | dbNo | dbCancel), dbNo);
    EXPECT_EQ(service.confirm(QStringLiteral("Really?")), dbCancel);
    service.showWarning(QStringLiteral("Careful"), QStringLiteral("Fastrion"));
    // Both button answers are used up by now, so the default given in the call comes back.
    EXPECT_EQ(service.confirm(QStringLiteral("Unscripted"), dbYes | dbNo, dbNo), dbNo);
    EXPECT_EQ(service.openFileName({QStringLiteral("Open"), {}, {}, QStringLiteral("*.tqm"), {}}),
              QStringLiteral("/p/Halle.tqm"));
    EXPECT_EQ(service.saveFileName({}), std::nullopt);
    EXPECT_EQ(service.saveFileName({}), std::nullopt) << "unscripted: cancelled";
    // Tells only that no answer is left over; the unscripted questions above do not count against
    // it.
    EXPECT_TRUE(script->scriptExhausted());

    // The three confirms and the warning share one list in the order of the calls, so the warning
    // is at index 2. File requests are recorded apart.
    ASSERT_EQ(script->asked().size(), 4u);
    EXPECT_EQ(script->asked()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(script->asked()[0].text, QStringLiteral("Save changes?"));
    EXPECT_EQ(script->asked()[0].buttons, DialogButtons(dbYes | dbNo | dbCancel));
    EXPECT_EQ(script->asked()[2].kind, MessageKind::Warning);
    EXPECT_EQ(script->asked()[2].caption, QStringLiteral("Fastrion"));
    EXPECT_EQ(script->asked()[2].buttons, DialogButtons(dbOK));
    ASSERT_EQ(script->fileRequests().size(), 3u);
    EXPECT_EQ(script->fileRequests()[0].filter, QStringLiteral("*.tqm"));
    DialogService::install(nullptr);
}

TEST(DialogService, TaskDialogAnswersTheScriptedCommandOrCancel) {
    DialogService::install(nullptr);
    // Each command pairs a result number with its label, and taskDialog returns that number: 15
    // stands for "New project".
    const TaskDialogRequest request{QStringLiteral("Revit"),
                                    QStringLiteral("Import"),
                                    QStringLiteral("What now?"),
                                    {{14, QStringLiteral("Add")}, {15, QStringLiteral("New project")}}};
    EXPECT_EQ(DialogService::instance().taskDialog(request), kTaskDialogCancelled) << "headless: cancelled";

    // Used directly and never installed, so it can live on the stack and needs no clean-up.
    ScriptedDialogService script;
    script.answerNextTask(15);
    EXPECT_FALSE(script.scriptExhausted());
    EXPECT_EQ(script.taskDialog(request), 15);
    EXPECT_EQ(script.taskDialog(request), kTaskDialogCancelled) << "unscripted: cancelled";
    ASSERT_EQ(script.taskRequests().size(), 2u);
    EXPECT_EQ(script.taskRequests()[0].title, QStringLiteral("Import"));
    ASSERT_EQ(script.taskRequests()[0].commands.size(), 2u);
    EXPECT_EQ(script.taskRequests()[0].commands[1].result, 15);
    EXPECT_TRUE(script.scriptExhausted());
}
