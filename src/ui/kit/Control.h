#pragma once
// The one control base of the kit. Every kit control is a Qt widget that also derives from Control:
// - an item id (`tag`) that binders store and report;
// - uniform signals on ControlEvents, emitted for user actions only (change, click, enter, exit, key,
//   mouse down, mouse leave, focus); the controls' silent setters signal nothing;
// - the Enter switch: when on, Enter is swallowed and the focus moves to the next control of the focus
//   window (by default the main window set with setMainWindow, else the control's own window).
#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;
class QEvent;
class QKeyEvent;

namespace kit {

class Control;

class ControlEvents : public QObject {
    Q_OBJECT
public:
    explicit ControlEvents(Control& control, QWidget& widget);

    Control& control() const { return FControl; }

signals:
    void changed();
    void clicked();
    void entered();
    void exited();
    // Virtual key code (kit::virtualKey) and the modifiers; Enter is reported before it moves the focus.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void mouseDown(Qt::MouseButton button, QPoint position);
    void mouseLeft();
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Control& FControl;
    QWidget& FWidget;
    bool FInside = false;
};

class Control {
public:
    virtual ~Control();

    int tag() const { return FTag; }
    void setTag(int tag) { FTag = tag; }

    ControlEvents* events() const { return FEvents; }
    QWidget* widget() const { return FWidget; }

    // The Enter switch (off by default: memos, grid editors and unbound editors keep their own Enter).
    void setEnterMovesFocus(bool on) { FEnterMovesFocus = on; }
    bool enterMovesFocus() const { return FEnterMovesFocus; }
    // The window whose next control takes the focus on Enter; empty: the main window.
    void setFocusWindowProvider(std::function<QWidget*()> provider) { FFocusWindow = std::move(provider); }
    QWidget* focusWindow() const;

    bool isSilent() const { return FSilent > 0; }

    // The kit control of a widget (or of the kit control that contains it, e.g. a combo's line edit).
    static Control* of(QWidget* widget);
    // The kit control that the widget itself is (not a part of one): null for a combo's line edit.
    static Control* ownedBy(QWidget* widget);

protected:
    explicit Control(QWidget* self);

    // Runs when the focus leaves the control, before exited() (editors read their typed text here).
    virtual void aboutToExit() {}
    // Emits changed() unless a silent setter is running.
    void userChanged();
    // Extra children whose events count as the control's own (the line edit of an editable combo, ...).
    void watch(QWidget* child);

    class Silently {
    public:
        explicit Silently(Control& control) : FControl(control) { ++FControl.FSilent; }
        ~Silently() { --FControl.FSilent; }
        Silently(const Silently&) = delete;
        Silently& operator=(const Silently&) = delete;

    private:
        Control& FControl;
    };

private:
    friend class ControlEvents;
    bool handleEnter(QKeyEvent* event);

    QWidget* FWidget;
    ControlEvents* FEvents;
    int FTag = 0;
    int FSilent = 0;
    bool FEnterMovesFocus = false;
    std::function<QWidget*()> FFocusWindow;
};

// The program's main window, the default target of the Enter switch.
void setMainWindow(QWidget* window);
QWidget* mainWindow();

// Moves the focus to the next control of `window` that takes the Tab focus, after `from` when `from` lies in
// the window, else after the window's current focus widget.
void focusNextControl(QWidget* window, QWidget* from);

// Windows virtual key codes (as the hooks receive them) and the Qt keys; 0 for keys without a code.
int virtualKey(int qtKey);
int qtKey(int virtualKey);

} // namespace kit
