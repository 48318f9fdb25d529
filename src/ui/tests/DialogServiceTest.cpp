/*
 * Tests QtDialogService without a user: each test installs a runner that receives the finished
 * dialog, reads its state, and then clicks, accepts or rejects it. The service turns that outcome
 * into its answer, such as a button id, a file name or an empty optional. Values are copied out of
 * the dialog inside the runner, because the tests look at them after the call has returned. The
 * message texts live outside the service, so the test that changes them resets them before and
 * after.
 */
#include "ui/MessageDialogTexts.h"
#include "ui/QtDialogService.h"

#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using namespace ui;

namespace {

// Shows the dialog without exec() and clicks the button with the given text.
QtDialogService::Runner clicking(const QString& text) {
    // The text is captured by value because the runner is called after clicking() has returned. It
    // must match exactly, including the & of the shortcut. Only the first match is clicked; with
    // no match the dialog is rejected, so the call still comes to an end.
    return [text](QDialog& dialog) {
        dialog.show();
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        dialog.reject();
    };
}

// Builds a new request on each call, so a test can change its copy. The numbers 14 and 15 are the
// answers returned for the two buttons.
TaskDialogRequest revitQuestion() {
    return TaskDialogRequest{
        QStringLiteral("Revit"),
        QStringLiteral("Data from Revit"),
        QStringLiteral("What shall happen to the channels?"),
        {{14, QStringLiteral("Add to the project")}, {15, QStringLiteral("New project")}}};
}

} // namespace

TEST(QtDialogService, TaskDialogAnswersAsTheScriptedDouble) {
    ScriptedDialogService scripted;
    // Only one answer is queued. The second call on the double finds none left and answers
    // kTaskDialogCancelled, which is compared with the real dialog's Cancel.
    scripted.answerNextTask(15);
    QtDialogService qt;
    qt.setRunner(clicking(QStringLiteral("New project")));
    EXPECT_EQ(qt.taskDialog(revitQuestion()), scripted.taskDialog(revitQuestion()));

    // The caption is looked up rather than written out, because the message texts can be changed
    // at run time.
    qt.setRunner(clicking(messageDialogText(SMsgDlgCancel)));
    EXPECT_EQ(qt.taskDialog(revitQuestion()), kTaskDialogCancelled);
    EXPECT_EQ(scripted.taskDialog(revitQuestion()), kTaskDialogCancelled);

    TaskDialogRequest plain = revitQuestion();
    // Without command links the same choices appear as ordinary buttons and keep their ids, so the
    // first one still answers 14.
    plain.commandLinks = false;
    qt.setRunner([](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChildren<QCommandLinkButton*>().isEmpty());
        clicking(QStringLiteral("Add to the project"))(dialog);
    });
    EXPECT_EQ(qt.taskDialog(plain), 14);
}

TEST(QtDialogService, MessageBoxesUseTheSlotTextsAndAnswerTheButtonClicked) {
    resetMessageDialogTexts();
    QtDialogService qt;
    QStringList texts;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButtonText;
    qt.setRunner([&](QDialog& dialog) {
        // The runner gets a plain QDialog; the cast relies on messageBox() building a QMessageBox.
        auto& box = static_cast<QMessageBox&>(dialog);
        texts.clear();
        for (QAbstractButton* button : box.buttons())
            texts << button->text();
        caption = box.windowTitle();
        icon = box.icon();
        // The box is gone once messageBox() returns: keep the text, not the button.
        defaultButtonText = box.defaultButton() ? box.defaultButton()->text() : QString();
        // Clicks a button other than the default, so an answer of dbNo cannot come from the
        // default dbYes.
        clicking(QStringLiteral("&Nein"))(dialog);
    });
    EXPECT_EQ(qt.messageBox(MessageKind::Confirmation, QString(), QStringLiteral("Save?"),
                            dbYes | dbNo | dbCancel, dbYes),
              dbNo);
    // The order of the buttons follows the platform's layout; sorting makes the list comparable.
    texts.sort();
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
    // The call passed an empty caption, so the title comes from the message kind.
    EXPECT_EQ(caption, QStringLiteral("Bestätigen"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(defaultButtonText, QStringLiteral("&Ja"));

    EXPECT_TRUE(setMessageDialogText(SMsgDlgOK, QStringLiteral("Okay")));
    // An empty text is refused and "Okay" stays in place for the box below.
    EXPECT_FALSE(setMessageDialogText(SMsgDlgOK, QString()));
    qt.setRunner(clicking(QStringLiteral("Okay")));
    EXPECT_EQ(
        qt.messageBox(MessageKind::Error, QStringLiteral("Fastrion"), QStringLiteral("Failed"), dbOK, dbOK),
        dbOK);

    // Closing the box answers its escape button.
    qt.setRunner([](QDialog& dialog) {
        dialog.show();
        dialog.close();
    });
    // With just Yes and No, closing the box answers No, even though Yes is the default button.
    EXPECT_EQ(qt.messageBox(MessageKind::Warning, QString(), QStringLiteral("?"), dbYes | dbNo, dbYes), dbNo);
    resetMessageDialogTexts();
    EXPECT_EQ(messageDialogText(SMsgDlgOK), QStringLiteral("OK"));
    EXPECT_EQ(messageDialogText(SMsgDlgClose), QStringLiteral("S&chließen"));
}

TEST(QtDialogService, FileDialogsShowTheGivenFilterAndAnswerTheChosenOne) {
    QtDialogService qt;
    QString shown;
    qt.setRunner([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        shown = files.selectedNameFilter();
        files.selectNameFilter(QStringLiteral("All (*.*)"));
        files.selectFile(QStringLiteral("picture.png"));
        // QFileDialog makes accept() protected, while it is public in QDialog; the call through
        // the base class still reaches the override.
        static_cast<QDialog&>(files).accept();
    });
    int chosen = 0;
    FileDialogRequest request;
    request.filter = QStringLiteral("Pictures|*.bmp;*.png|All|*.*");
    // Filter indexes count from 1: entry 1 is Pictures, shown first, and the switch to All is
    // reported back as 2.
    request.filterIndex = 1;
    request.chosenFilterIndex = &chosen;
    ASSERT_TRUE(qt.saveFileName(request).has_value());
    EXPECT_EQ(shown, QStringLiteral("Pictures (*.bmp *.png)"));
    EXPECT_EQ(chosen, 2);
}

// A save dialog asks before an existing file is chosen, unless its caller asks itself.
TEST(QtDialogService, ASaveDialogAsksBeforeReplacingUnlessTheCallerDoes) {
    QtDialogService qt;
    bool asks = false;
    qt.setRunner([&](QDialog& dialog) {
        // The Qt option is a negative one, so it is inverted to say whether the dialog asks.
        asks = !static_cast<QFileDialog&>(dialog).testOption(QFileDialog::DontConfirmOverwrite);
        dialog.reject();
    });
    // The dialog is rejected both times; only the option it was built with matters.
    for (const bool callerAsks : {false, true}) {
        FileDialogRequest request;
        request.confirmOverwrite = !callerAsks;
        qt.saveFileName(request);
        EXPECT_EQ(asks, !callerAsks) << callerAsks;
    }
}

// Without a folder of its own a file dialog opens where the last one was left with a file, not in the
// program's working folder; a request's folder comes first.
TEST(QtDialogService, AFileDialogWithoutAFolderOpensWhereTheLastOneWasLeft) {
    QTemporaryDir saved, given;
    ASSERT_TRUE(saved.isValid() && given.isValid());
    QtDialogService qt;
    QString shownIn;
    QString chosen;
    qt.setRunner([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        shownIn = files.directory().absolutePath();
        // chosen steers the runner: empty means the user cancels, otherwise that file is accepted.
        // In both cases the folder shown has been noted first.
        if (chosen.isEmpty()) return static_cast<QDialog&>(files).reject();
        files.selectFile(chosen);
        static_cast<QDialog&>(files).accept();
    });
    FileDialogRequest request;
    request.filter = QStringLiteral("*.tqm|*.tqm");
    EXPECT_FALSE(qt.openFileName(request).has_value());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Two places are allowed, since the documents folder need not exist on the machine running the
    // test.
    EXPECT_TRUE(shownIn == QFileInfo(documents).absoluteFilePath() || shownIn == QDir::homePath())
        << "the first one opens in the user's documents or home: " << shownIn.toStdString();

    chosen = saved.filePath(QStringLiteral("project.tqm"));
    // Accepting a file in the save dialog is what sets the remembered folder. The open dialog
    // after it starts there, so both kinds share the memory.
    ASSERT_TRUE(qt.saveFileName(request).has_value());
    chosen.clear();
    EXPECT_FALSE(qt.openFileName(request).has_value());
    EXPECT_EQ(shownIn, QFileInfo(saved.path()).absoluteFilePath());
    // The folder named in the request differs from the remembered one, which shows which of the
    // two wins.
    request.folder = given.path();
    EXPECT_FALSE(qt.openFileName(request).has_value());
    EXPECT_EQ(shownIn, QFileInfo(given.path()).absoluteFilePath());
}

// A name typed without extension gets the extension of the filter chosen (the request's default only where
// the filter has none of its own); a typed extension stays, whatever the filter.
TEST(QtDialogService, ANameWithoutExtensionGetsTheChosenFiltersExtension) {
    // A suffix comes only from a filter with a single definite pattern. With several patterns, or
    // with *.*, there is no one extension to add and the result is empty.
    EXPECT_EQ(nameFilterSuffix(QStringLiteral("PNG Portable Network Graphics (*.png)")),
              QStringLiteral("png"));
    EXPECT_EQ(nameFilterSuffix(QStringLiteral("*.tqm (*.tqm)")), QStringLiteral("tqm"));
    EXPECT_EQ(nameFilterSuffix(QStringLiteral("Pictures (*.bmp *.png)")), QString());
    EXPECT_EQ(nameFilterSuffix(QStringLiteral("All (*.*)")), QString());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pictures = QStringLiteral(
        "Windows Bitmap|*.bmp|JPG/JPEG Format|*.jpg|PNG Portable Network Graphics|*.png|All|*.*");
    // Each row gives the typed name, the pick, and the expected name and filter index. With "bild"
    // and no pick, the first filter adds bmp and reports 1. With entry 4, All has no extension of
    // its own, so the request's default jpg is used. "bild.png" under the bitmap filter keeps its
    // png and still reports 1.
    const struct {
        const char* typed;
        int filter; // the entry the user picks in the type box, 0: the one shown first
        const char* answered;
        int chosen;
    } cases[] = {
        {"bild", 3, "bild.png", 3},     {"bild", 0, "bild.bmp", 1},     {"bild", 2, "bild.jpg", 2},
        {"bild.png", 1, "bild.png", 1}, {"bild.jpg", 3, "bild.jpg", 3}, {"bild", 4, "bild.jpg", 4},
    };
    QtDialogService qt;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + std::to_string(c.filter));
        QString suffixWhenAccepted;
        qt.setRunner([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            if (c.filter > 0) {
                // This is the type box inside Qt's own file dialog, found by its object name. If
                // it is missing, ASSERT_NE leaves only the lambda; the dialog is then not accepted
                // and the check on the answer fails too.
                auto* types = files.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(types, nullptr);
                // The box counts from 0 and the cases from 1. Setting the index in code does not
                // emit activated, which Qt sends only for a user's choice, so the signals are
                // emitted by hand.
                types->setCurrentIndex(c.filter - 1);
                emit types->activated(c.filter - 1); // as the user's pick in the box
                emit types->textActivated(types->currentText());
            }
            files.selectFile(QString::fromLatin1(c.typed));
            suffixWhenAccepted = files.defaultSuffix();
            static_cast<QDialog&>(files).accept();
        });
        int chosen = 0;
        FileDialogRequest request;
        request.folder = folder.path();
        request.filter = pictures;
        request.defaultSuffix = QStringLiteral("jpg");
        request.chosenFilterIndex = &chosen;
        const std::optional<QString> answer = qt.saveFileName(request);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(QFileInfo(*answer).fileName(), QLatin1String(c.answered));
        EXPECT_EQ(chosen, c.chosen);
        // Checks the dialog's own suffix only where a pick was made, the filter has an extension
        // and none was typed. For "bild.jpg" with the PNG filter, for example, the answer's
        // extension is that of the typed name and says nothing about the filter.
        if (c.filter > 0 && c.filter < 4 && !QByteArray(c.typed).contains('.')) {
            EXPECT_EQ(suffixWhenAccepted, QFileInfo(QLatin1String(c.answered)).suffix())
                << "the dialog's own";
        }
    }
}

TEST(QtDialogService, FileDialogsTakeTitleFolderNameFiltersAndDefaultExtension) {
    // Pairs of text and patterns separated by | become Qt name filters, with the semicolons
    // between patterns turned into spaces.
    EXPECT_EQ(fileDialogNameFilters(QStringLiteral("*.tqm|*.tqm")),
              QStringList{QStringLiteral("*.tqm (*.tqm)")});
    EXPECT_EQ(fileDialogNameFilters(QStringLiteral("Pictures|*.bmp;*.png|All|*.*")),
              (QStringList{QStringLiteral("Pictures (*.bmp *.png)"), QStringLiteral("All (*.*)")}));
    // A filter already in Qt's form is only split at the double semicolons.
    EXPECT_EQ(fileDialogNameFilters(QStringLiteral("Projects (*.tqm);;All files (*)")),
              (QStringList{QStringLiteral("Projects (*.tqm)"), QStringLiteral("All files (*)")}));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtDialogService qt;
    QString title, suffix;
    QStringList filters;
    qt.setRunner([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        suffix = files.defaultSuffix();
        filters = files.nameFilters();
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(files.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        // Replaces the proposed name "Project". It has no extension, so the answer becomes
        // "Project 1.tqm".
        files.selectFile(QStringLiteral("Project 1"));
        static_cast<QDialog&>(files).accept();
    });
    const std::optional<QString> chosen =
        qt.saveFileName(FileDialogRequest{QStringLiteral("Save as"), folder.path(), QStringLiteral("Project"),
                                          QStringLiteral("*.tqm|*.tqm"), QStringLiteral("tqm")});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("Project 1.tqm"));
    EXPECT_EQ(title, QStringLiteral("Save as"));
    EXPECT_EQ(suffix, QStringLiteral("tqm"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("*.tqm (*.tqm)")});

    // A rejected dialog answers with an empty optional, here even for a request with nothing
    // filled in.
    qt.setRunner([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(qt.openFileName(FileDialogRequest{}), std::nullopt);
}
