#pragma once
// A journey through the running program as a user takes it: the program world (the program's services over
// the build's machine folder, a scratch user folder of its own, the real main window with its drawing window
// and pages, scripted dialogs, a recording shell) and the user's steps, each done with mouse and key events
// on the widgets a user would use. Modal forms arrive at the handler the journey set for their object name;
// the privacy consent is agreed to.
#include "platform/DialogService.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QDialog;
class QToolButton;
class QWidget;

namespace platform {
class RecordingShell;
}
namespace kit {
class Grid;
}
namespace ui {
class ScopedModalRunner;
}
namespace shell {
class TFastriMainForm;
}

class ProgramWorld;

namespace journey {

// The visible text of a control without its access-key marks.
QString shownText(const QString& aText);

// Every text a user sees on the widget and its visible children (labels, buttons, edits, combo entries,
// item views, tab captions, window title, group captions).
QStringList textsShown(const QWidget& aRoot);
// The shown texts that hold a lone "?" (a text the language library does not have).
QStringList missingTexts(const QStringList& aTexts);

class Journey {
public:
    struct Options {
        // The design code the user settings hold at the start ("Bemessung"); none: the settings are empty.
        std::optional<int> StoredDesignCode;
        // Runs after the program's services are installed, before the main window is made.
        std::function<void()> BeforeMainWindow;
        // When set, open and save dialogs are the program's own file dialogs, each handed to this runner
        // (which should accept or reject it); message boxes stay scripted.
        std::function<void(QDialog&)> FileDialogs;
    };
    Journey();
    explicit Journey(const Options& aOptions);
    ~Journey();
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    shell::TFastriMainForm& MainWindow() const { return *FMainWindow; }
    platform::ScriptedDialogService& Dialogs() const;
    platform::RecordingShell& Shell() const { return *FShell; }
    // A path inside the scratch user folder.
    QString ScratchFile(const QString& aName) const;

    // The next modal form of that object name is handed to aHandler (which should close it); a modal form
    // nobody expects fails the test and is closed.
    void OnModal(const QString& aObjectName, std::function<void(QWidget&)> aHandler);
    // Drops the handlers still waiting for a modal form of that object name.
    void ForgetModal(const QString& aObjectName) { FModalHandlers.erase(aObjectName); }
    // Whether a modal form of that object name was shown and handled since the journey began.
    bool WasShown(const QString& aObjectName) const;
    // How often it was shown.
    int TimesShown(const QString& aObjectName) const;

    // ---- finding what the user sees ----
    // The visible button of the main window (or of aWithin) whose shown text is aCaption; null when none.
    QAbstractButton* FindButton(const QString& aCaption, const QWidget* aWithin = nullptr) const;
    // The visible ribbon or quick-access button that shows the bar item of that name; null when none.
    QToolButton* RibbonButtonOf(const QString& aItemName) const;

    // ---- the user's steps ----
    // Lets queued events and timers run for a while.
    static void Settle(int aMilliseconds = 50);
    // Clicks the widget in its middle (failing the test when it is missing, hidden or disabled).
    static void Click(QWidget* aWidget);
    // Clicks the visible button with that caption.
    void ClickButton(const QString& aCaption, const QWidget* aWithin = nullptr);
    // Presses the drop-down button and picks the entries of aPath from its menu and submenus.
    static void ChooseFromMenu(QToolButton* aButton, const QStringList& aPath);
    // The same for the ribbon's drop-down button that shows aCaption.
    void ChooseFromRibbonMenu(const QString& aCaption, const QStringList& aPath);
    // Clicks the header of the navigation group with that caption (it expands).
    void OpenGroup(const QString& aCaption);
    // Clicks the cell, opens its editor (with F2 where the click does not) and selects the editor's text.
    static void OpenCellEditor(kit::Grid& aGrid, int aRow, const QString& aColumnName);
    // Opens the cell's editor, replaces its text by typing and posts it with Enter.
    static void TypeIntoCell(kit::Grid& aGrid, int aRow, const QString& aColumnName, const QString& aText);
    // Types the keys, each to the widget that has the focus when it comes ("\t" Tab, "\n" Return), letting
    // nothing run between them, as a user who types ahead of the program.
    static void TypeAhead(const QString& aKeys);
    // The text the cell shows.
    static QString CellText(const kit::Grid& aGrid, int aRow, const QString& aColumnName);
    // Opens the backstage view with the application button.
    void OpenBackstage();
    // Waits until the main window is enabled again (a calculation ended); false on timeout.
    bool WaitUntilEnabled(int aMilliseconds = 60000) const;
    // Waits until the predicate holds; false on timeout.
    static bool WaitFor(const std::function<bool()>& aDone, int aMilliseconds = 30000);

    // ---- what the user saw ----
    // Every text shown in the main window, in the modal forms the journey handled and in the dialogs asked
    // so far.
    QStringList TextsSeen() const;
    // Grabs the main window into the shots folder; false when the picture is blank.
    bool GrabMainWindow(const QString& aName) const;
    // The same for another shown window (a modal form).
    bool Grab(QWidget& aWidget, const QString& aName) const;

private:
    void RunModal(QWidget& aForm);

    QTemporaryDir FUserFolder;
    QByteArray FSavedUserRoot;
    std::unique_ptr<ProgramWorld> FWorld;
    platform::ScriptedDialogService* FDialogs = nullptr;
    platform::RecordingShell* FShell = nullptr;
    std::unique_ptr<ui::ScopedModalRunner> FRunner;
    std::unique_ptr<shell::TFastriMainForm> FMainWindow;
    std::map<QString, std::vector<std::function<void(QWidget&)>>> FModalHandlers;
    std::map<QString, int> FModalShown;
    QStringList FModalTexts;
};

// Names a parameterised journey by its case's Name (GoogleTest's parameter-name generator).
struct CaseName {
    template <class ParamInfo> std::string operator()(const ParamInfo& aInfo) const {
        return aInfo.param.Name;
    }
};

} // namespace journey
