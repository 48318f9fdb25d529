/*
 * Plays a user's session on the real main window with mouse clicks and keys, and collects the
 * texts shown on the way. The constructor redirects the user folder, installs the dialogs, shell
 * and modal runner, and only then builds the window; the destructor undoes this in an order that
 * keeps the runner until the window is gone. Steps find a widget by its caption or name, act on it
 * and let events run. Modal forms come back through RunModal(), which records them and hands them
 * to the handlers queued by the test.
 */
#include "Journey.h"

#include "ProgramWorld.h"
#include "app/DrawingWindow.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "shell/FastriMain.h"
#include "ui/ModalRunner.h"
#include "ui/QtDialogService.h"
#include "ui/kit/Grid.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/Ribbon.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace journey {

namespace {

// The folder the test run gives the journeys (each journey makes its user folder inside it), made when the
// run has not made it yet: a journey's user folder is made without its parents.
QString runFolder() {
    // An empty variable counts like a missing one: both lead to the system's temporary folder.
    const QString root = qEnvironmentVariable("FASTRION_USER_ROOT");
    const QString folder = root.isEmpty() ? QDir::tempPath() : root;
    QDir().mkpath(folder);
    return folder;
}

// Labels may hold HTML. Going through a document drops the tags, so that only the words a user
// reads are collected; other text is returned unchanged.
QString plainText(const QString& aText) {
    if (!Qt::mightBeRichText(aText)) return aText;
    QTextDocument document;
    document.setHtml(aText);
    return document.toPlainText();
}

// Walks the model depth first, row by row, and looks for children only under column 0, where Qt's
// tree models keep them. The budget is passed by reference, so nested levels draw on the same
// amount and a very large or endless model still comes to an end.
void addModelTexts(const QAbstractItemModel& aModel, const QModelIndex& aParent, QStringList& aTexts,
                   int& aBudget) {
    for (int r = 0; r < aModel.rowCount(aParent) && aBudget > 0; ++r)
        for (int c = 0; c < aModel.columnCount(aParent) && aBudget > 0; ++c) {
            const QModelIndex index = aModel.index(r, c, aParent);
            const QString text = index.data(Qt::DisplayRole).toString();
            // Empty cells cost budget too, as it limits the cells visited and not the texts found.
            --aBudget;
            if (!text.isEmpty()) aTexts << text;
            if (c == 0 && aModel.hasChildren(index)) addModelTexts(aModel, index, aTexts, aBudget);
        }
}

// Scripted message boxes with the program's own open and save dialogs.
class ProgramFileDialogs : public platform::ScriptedDialogService {
public:
    // The runner serves only the file dialogs of FFiles; other questions stay with the scripted
    // base class.
    explicit ProgramFileDialogs(std::function<void(QDialog&)> aRunner) {
        FFiles.setRunner(std::move(aRunner));
    }
    std::optional<QString> openFileName(const platform::FileDialogRequest& aRequest) override {
        return FFiles.openFileName(aRequest);
    }
    std::optional<QString> saveFileName(const platform::FileDialogRequest& aRequest) override {
        return FFiles.saveFileName(aRequest);
    }

private:
    ui::QtDialogService FFiles;
};

// Names a widget by class and object name for failure messages; null is allowed, as when no widget
// has the focus.
QString describe(const QWidget* aWidget) {
    return aWidget ? QStringLiteral("%1 \"%2\"").arg(aWidget->metaObject()->className(), aWidget->objectName())
                   : QStringLiteral("(none)");
}

// A click into a window that is not the active one first makes it active, as the window manager does; the
// test display has none, so a window that a modal form returned to stays inactive and its edits take no
// focus.
void activateWindowOf(QWidget* aWidget) {
    QWidget* window = aWidget->window();
    // An open popup is left alone, since activating a window under it could disturb the menu or
    // list being used.
    if (window->isActiveWindow() || QApplication::activePopupWidget()) return;
    // While a modal form is up, the windows behind it are blocked, so waiting for one of them to
    // become active is skipped.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 10000)) << describe(window).toStdString();
}

} // namespace

// Gives a caption as the user reads it, without mnemonic marks. Doubled ampersands are parked as
// \x01 while the single ones are removed: "&Save && close" becomes "Save & close".
QString shownText(const QString& aText) {
    QString text = aText;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

// Collects the texts of the root and its visible descendants, in the order Qt lists them. Each
// widget goes through the first branch that fits its class; a combo box gives all its entries, not
// just the current one.
QStringList textsShown(const QWidget& aRoot) {
    QStringList texts;
    // findChildren() leaves out the widget it is called on, so the root is put in first.
    QList<const QWidget*> widgets{&aRoot};
    for (const QWidget* child : aRoot.findChildren<QWidget*>())
        widgets << child;
    // One budget for all item views of this call: a view that uses up the 20000 cells leaves none
    // for those after it.
    int budget = 20000;
    for (const QWidget* w : widgets) {
        if (!w->isVisible()) continue;
        if (w->isWindow() && !w->windowTitle().isEmpty()) texts << w->windowTitle();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            texts << plainText(label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            texts << shownText(button->text());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            texts << edit->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            if (view->model()) addModelTexts(*view->model(), view->rootIndex(), texts, budget);
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << shownText(tabs->tabText(i));
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            texts << shownText(group->title());
        } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
            texts << rich->toPlainText();
        }
    }
    texts.removeAll(QString());
    return texts;
}

QStringList missingTexts(const QStringList& aTexts) {
    static const QRegularExpression lone(QStringLiteral(R"((^|[\s/(:;,-])\?($|[\s/):;,-]))"));
    QStringList missing;
    for (const QString& text : aTexts)
        if (lone.match(text).hasMatch()) missing << text;
    return missing;
}

// ---- the world ----

Journey::Journey() : Journey(Options{}) {}

// Sets up the world in the order the program depends on: user folder, services, stored settings,
// modal runner and, last, the main window. A failure to make the folder throws before anything
// global is changed.
Journey::Journey(const Options& aOptions)
    : FUserFolder(runFolder() + QStringLiteral("/journey-XXXXXX")),
      FSavedUserRoot(qgetenv("FASTRION_USER_ROOT")) {
    // Without its folder the journey's scratch files would have no name and the program would use the
    // account's own settings.
    if (!FUserFolder.isValid())
        throw std::runtime_error("the journey's user folder cannot be made: " +
                                 FUserFolder.errorString().toStdString());
    // The folder and the saved value were both taken from the old variable, so it may be
    // overwritten now. This comes before the program world is made, so that the world already
    // starts with the journey's folder.
    qputenv("FASTRION_USER_ROOT", FUserFolder.path().toUtf8());
    FWorld = std::make_unique<ProgramWorld>(ProgramWorld::Services::ProgramFiles);
    FDialogs = &FWorld->Dialogs();
    if (aOptions.FileDialogs) {
        auto dialogs = std::make_unique<ProgramFileDialogs>(aOptions.FileDialogs);
        // The pointer is taken before ownership moves to the installed service, so that Dialogs()
        // reaches the instance that answers the program.
        FDialogs = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
    }
    // Stored before the main window is built, so that reading the setting during start-up finds
    // the test's value.
    if (aOptions.StoredDesignCode)
        platform::SettingsStore::user().setDWord(QStringLiteral("Software\\Brakvik"), QStringLiteral("Bemessung"),
                                                 uint32_t(*aOptions.StoredDesignCode));
    auto shell = std::make_unique<platform::RecordingShell>();
    FShell = shell.get();
    platform::Shell::install(std::move(shell));
    // In place before the main window exists, so a modal form raised while it is built or first
    // shown is handled too.
    FRunner = std::make_unique<ui::ScopedModalRunner>([this](QWidget& aForm) { RunModal(aForm); });
    if (aOptions.BeforeMainWindow) aOptions.BeforeMainWindow();
    FMainWindow = app::CreateMainWindow();
    FMainWindow->resize(1260, 980);
    FMainWindow->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(FMainWindow.get()));
    FMainWindow->activateWindow();
    Settle(300); // the after-show messages: the drawing window, the privacy consent
}

// Takes the journey down from the window outwards: the runner, shell and world outlive the main
// window, because closing it may still use them.
Journey::~Journey() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    FMainWindow->Destroy();
    app::ReleaseMainWindow();
    FMainWindow.reset();
    // Runs what the closing window left in the event queue while the runner and services are still
    // there.
    Settle(0);
    FRunner.reset();
    platform::Shell::install(nullptr);
    FWorld.reset();
    // Put back last, after the world is gone. A variable that was not set was saved as an empty
    // value, which runFolder() treats in the same way.
    qputenv("FASTRION_USER_ROOT", FSavedUserRoot);
}

platform::ScriptedDialogService& Journey::Dialogs() const {
    return *FDialogs;
}

QString Journey::ScratchFile(const QString& aName) const {
    return FUserFolder.filePath(aName);
}

// Handlers queue up by object name and each serves one showing: two calls for the same name answer
// the first and the second time the form appears.
void Journey::OnModal(const QString& aObjectName, std::function<void(QWidget&)> aHandler) {
    FModalHandlers[aObjectName].push_back(std::move(aHandler));
}

bool Journey::WasShown(const QString& aObjectName) const {
    return TimesShown(aObjectName) > 0;
}

// Looks the name up without adding it; a form that never appeared gives 0.
int Journey::TimesShown(const QString& aObjectName) const {
    const auto it = FModalShown.find(aObjectName);
    return it == FModalShown.end() ? 0 : it->second;
}

// Answers one modal form. Its showing and texts are recorded before a handler runs, since the
// handler may close the form or change what it shows.
void Journey::RunModal(QWidget& aForm) {
    Settle(0);
    // The window the form came from takes the activation back once the form is gone, as a window manager
    // hands it back (the test display has none: without, no window would be active and no key arrive).
    if (QWidget* back = aForm.parentWidget() ? aForm.parentWidget()->window() : FMainWindow.get()) {
        // The timer belongs to the window that gets the activation back, so it cannot outlive it.
        // The form is watched through a QPointer, as it may be hidden or deleted when it is done.
        auto* watch = new QTimer(back);
        QObject::connect(watch, &QTimer::timeout, [watch, back, form = QPointer<QWidget>(&aForm)] {
            if (form && form->isVisible()) return;
            watch->deleteLater();
            // Activates only if no window is active, so that a form opened next does not lose the
            // activation.
            if (back->isVisible() && !QApplication::activeWindow()) back->activateWindow();
        });
        watch->start(10);
    }
    const QString name = aForm.objectName();
    ++FModalShown[name];
    FModalTexts << textsShown(aForm);
    auto& handlers = FModalHandlers[name];
    if (!handlers.empty()) {
        // The handler is moved out and removed before it runs. It may open the same form again or
        // queue another handler, either of which uses this list while the call is still going on.
        const std::function<void(QWidget&)> handler = std::move(handlers.front());
        handlers.erase(handlers.begin());
        handler(aForm);
        return;
    }
    // Reached only without a queued handler, so a test can still answer this form in its own way.
    if (name == QLatin1String("frmDatenschutz")) { // a new user agrees to the privacy terms
        Click(aForm.findChild<QAbstractButton*>(QStringLiteral("btnAgree")));
        return;
    }
    // The test fails but goes on: the form is closed so that the program is not left waiting for
    // an answer.
    ADD_FAILURE() << "a modal form nobody expected: " << describe(&aForm).toStdString();
    aForm.close();
}

// ---- finding ----

QAbstractButton* Journey::FindButton(const QString& aCaption, const QWidget* aWithin) const {
    // Without aWithin all visible top-level windows are searched and the first match wins; a
    // caption used in several windows needs aWithin. Captions are compared as shown, so "&OK" is
    // found as "OK".
    QList<const QWidget*> roots;
    if (aWithin)
        roots << aWithin;
    else
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) roots << top;
    for (const QWidget* root : roots)
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
            if (button->isVisible() && shownText(button->text()) == aCaption) return button;
    return nullptr;
}

// Finds a ribbon button by the object name of the item held in its "kitBarItem" property, which
// does not depend on the caption. Buttons without the property give a null item and are passed
// over.
QToolButton* Journey::RibbonButtonOf(const QString& aItemName) const {
    for (QToolButton* button : FMainWindow->findChildren<QToolButton*>()) {
        const QObject* item = button->property("kitBarItem").value<QObject*>();
        if (item && item->objectName() == aItemName && button->isVisible()) return button;
    }
    return nullptr;
}

// ---- steps ----

void Journey::Settle(int aMilliseconds) {
    // With 0 only events already due are handled; a timer that is due later needs a waiting time.
    QApplication::processEvents();
    if (aMilliseconds > 0) QTest::qWait(aMilliseconds);
}

// A missing widget is reported as a failure here, so callers can pass on the result of a search
// unchecked. A hidden or disabled widget fails the test, but the click is still sent.
void Journey::Click(QWidget* aWidget) {
    if (!aWidget) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    EXPECT_TRUE(aWidget->isVisible()) << describe(aWidget).toStdString();
    EXPECT_TRUE(aWidget->isEnabled()) << describe(aWidget).toStdString();
    // A radio button or check box takes the click on its mark (its widget may be wider than mark and text).
    const bool marked = qobject_cast<QRadioButton*>(aWidget) || qobject_cast<QCheckBox*>(aWidget);
    // Half the height is used for both coordinates: a check box 300 wide and 20 high is clicked at
    // (10, 10) and not near x = 150, where there may be neither mark nor text.
    const QPoint at =
        marked ? QPoint(aWidget->height() / 2, aWidget->height() / 2) : aWidget->rect().center();
    activateWindowOf(aWidget);
    QTest::mouseClick(aWidget, Qt::LeftButton, {}, at);
    Settle(0);
}

void Journey::ClickButton(const QString& aCaption, const QWidget* aWithin) {
    QAbstractButton* button = FindButton(aCaption, aWithin);
    if (!button) {
        ADD_FAILURE() << "no button \"" << aCaption.toStdString() << "\"";
        return;
    }
    Click(button);
}

// Opens the button's menu and follows aPath, one caption per level; only the last entry ends the
// search. The work is done by the timer, because the mouse press does not return while the menu is
// open.
void Journey::ChooseFromMenu(QToolButton* aButton, const QStringList& aPath) {
    if (!aButton || aPath.isEmpty()) {
        ADD_FAILURE() << "no menu button";
        return;
    }
    // The press opens the menu in a nested event loop; the timer picks the entries as a user would.
    auto* timer = new QTimer;
    // The timer's function uses these locals by reference, so the timer is stopped and deleted
    // before this method returns.
    int level = 0;
    bool chosen = false;
    const QDeadlineTimer deadline(10000);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* entry = nullptr;
        if (menu)
            for (QAction* action : menu->actions())
                if (action->isVisible() && shownText(action->text().section(QLatin1Char('\t'), 0, 0)) == aPath[level])
                    entry = action;
        // An entry that is missing or disabled may just not be ready, as when a submenu is still
        // opening, so later ticks try again until the 10 seconds are over.
        if (!entry || !entry->isEnabled()) {
            if (!deadline.hasExpired()) return;
            timer->stop();
            ADD_FAILURE() << (entry ? "disabled" : "no") << " menu entry \"" << aPath[level].toStdString()
                          << "\"";
            // Closing the popups ends the menu's event loop, without which the mouse press below
            // would not return.
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (qobject_cast<QMenu*>(top) && top->isVisible()) top->close();
            return;
        }
        const QPoint at = menu->actionGeometry(entry).center();
        if (level + 1 == aPath.size()) {
            // Stopped before the click, because the action may run a modal form's event loop, in
            // which further ticks would search for a menu that is gone.
            timer->stop();
            chosen = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, at); // runs the entry's action
            return;
        }
        // Raised before the click, so a tick that arrives during it already looks for the next
        // caption. For a path of two entries, level 0 opens the submenu and level 1 is the final
        // choice.
        ++level; // the submenu opens after a short pause
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    });
    timer->start(20);
    // The button goes down; the release happens in the menu, as the user's does. QTest's own record of the
    // pressed button is reset by a release on the window (the button may be gone by then).
    const QPointer<QWidget> window = aButton->window();
    activateWindowOf(aButton);
    QTest::mousePress(aButton, Qt::LeftButton, {}, aButton->rect().center());
    if (window) QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
    timer->stop();
    delete timer;
    EXPECT_TRUE(chosen) << aPath.join(QStringLiteral(" > ")).toStdString();
    Settle(0);
}

// Searches the main window only. A button with this caption that is not a QToolButton is reported
// like a missing one.
void Journey::ChooseFromRibbonMenu(const QString& aCaption, const QStringList& aPath) {
    auto* button = qobject_cast<QToolButton*>(FindButton(aCaption, FMainWindow.get()));
    if (!button) {
        ADD_FAILURE() << "no ribbon button \"" << aCaption.toStdString() << "\"";
        return;
    }
    ChooseFromMenu(button, aPath);
}

void Journey::OpenGroup(const QString& aCaption) {
    for (kit::NavBarGroup* group : FMainWindow->nbMain->groups())
        if (group->isGroupVisible() && shownText(group->header()->text()) == aCaption) {
            // A group that is already open is not clicked, as the aim is an open group and not a
            // change of state.
            if (!group->isExpanded()) Click(group->header());
            return;
        }
    ADD_FAILURE() << "no navigation group \"" << aCaption.toStdString() << "\"";
}

// Leaves an editor open in the cell with its content selected. A failed ASSERT only returns from
// this method, so callers have to check for a fatal failure before they type.
void Journey::OpenCellEditor(kit::Grid& aGrid, int aRow, const QString& aColumnName) {
    kit::GridView* view = aGrid.activeView();
    ASSERT_NE(view, nullptr);
    const int column = view->columnOfName(aColumnName);
    ASSERT_GE(column, 0) << aColumnName.toStdString();
    const QModelIndex index = view->index(aRow, column);
    const QRect cell = aGrid.visualRect(index);
    ASSERT_TRUE(cell.isValid()) << aColumnName.toStdString();
    // The editor counts as open when the focus is on a widget inside the grid; focus on the grid
    // itself means that no editor has it.
    const auto editorOpen = [&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus != &aGrid && aGrid.isAncestorOf(focus);
    };
    // A click into the selected row opens the editor once no double click can follow, as for the user (F2
    // is refused until then); a click that only selects leaves F2 to open it.
    const bool selected = aGrid.selectionModel() && aGrid.selectionModel()->isSelected(index);
    activateWindowOf(&aGrid);
    QTest::mouseClick(aGrid.viewport(), Qt::LeftButton, {}, cell.center());
    // The double-click interval plus 2 seconds of reserve: an interval of 400 ms gives a wait of
    // up to 2400 ms.
    const int pause = QApplication::doubleClickInterval() + 2000;
    if (selected) WaitFor(editorOpen, pause);
    if (!editorOpen()) QTest::keyClick(&aGrid, Qt::Key_F2);
    // If the first F2 brings no editor within the pause, it may have been refused, so it is sent
    // once more.
    if (!editorOpen() && !WaitFor(editorOpen, pause)) QTest::keyClick(&aGrid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor != &aGrid && aGrid.isAncestorOf(editor))
        << "no editor: " << describe(editor).toStdString();
    // Selects the old content, so that the keys typed next replace it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
}

void Journey::TypeIntoCell(kit::Grid& aGrid, int aRow, const QString& aColumnName, const QString& aText) {
    OpenCellEditor(aGrid, aRow, aColumnName);
    if (::testing::Test::HasFatalFailure()) return;
    // The line feed becomes the Return key, which finishes the entry.
    TypeAhead(aText + QLatin1Char('\n'));
    Settle(0);
}

// Sends the keys one by one to whichever widget has the focus at that moment, so text after a tab
// goes to the next field. Characters must be in Latin-1, as toLatin1() turns others into 0.
void Journey::TypeAhead(const QString& aKeys) {
    for (const QChar key : aKeys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget takes the keys";
        if (key == u'\t')
            QTest::keyClick(focus, Qt::Key_Tab);
        else if (key == u'\n')
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClick(focus, key.toLatin1());
    }
}

// An empty result can mean an empty cell, no active view or an unknown column name.
QString Journey::CellText(const kit::Grid& aGrid, int aRow, const QString& aColumnName) {
    const kit::GridView* view = aGrid.activeView();
    if (!view) return {};
    const int column = view->columnOfName(aColumnName);
    return column < 0 ? QString() : view->displayText(aRow, column);
}

void Journey::OpenBackstage() {
    Click(FMainWindow->rbMain->applicationButton());
}

bool Journey::WaitUntilEnabled(int aMilliseconds) const {
    return WaitFor([this] { return FMainWindow->isEnabled(); }, aMilliseconds);
}

// The condition is tested before the deadline, so one that already holds succeeds even with a time
// of 0. Events run between the tests, which lets the program reach the awaited state.
bool Journey::WaitFor(const std::function<bool()>& aDone, int aMilliseconds) {
    const QDeadlineTimer deadline(aMilliseconds);
    while (!aDone()) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
    return true;
}

// ---- what the user saw ----

QStringList Journey::TextsSeen() const {
    // Joins the main window's present texts, the texts each modal form had when it opened, and the
    // captions and texts of the scripted questions. Main window texts that have since changed are
    // not included.
    QStringList texts = textsShown(*FMainWindow);
    texts << FModalTexts;
    for (const platform::ScriptedDialogService::Asked& asked : Dialogs().asked())
        texts << asked.caption << asked.text;
    texts.removeAll(QString());
    return texts;
}

bool Journey::GrabMainWindow(const QString& aName) const {
    return Grab(*FMainWindow, aName);
}

bool Journey::Grab(QWidget& aWidget, const QString& aName) const {
    Settle(100);
    const QImage picture = aWidget.grab().toImage();
    // Pictures go below the user root that was set before the journey, not into its own temporary
    // folder, so they remain after the run.
    const QString folder = QString::fromLocal8Bit(FSavedUserRoot.isEmpty() ? QDir::tempPath().toLocal8Bit()
                                                                           : FSavedUserRoot) +
                           QStringLiteral("/shots");
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + aName + QStringLiteral(".png"));
    // Samples every seventh pixel in both directions and stops at 16 different colours. A blank or
    // barely painted widget stays below that and gives false; a picture of 1260 by 980 has at most
    // 180 by 140 samples.
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() < 16; y += 7)
        for (int x = 0; x < picture.width() && colours.size() < 16; x += 7)
            colours.insert(picture.pixel(x, y));
    return colours.size() >= 16;
}

} // namespace journey
