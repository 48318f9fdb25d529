/*
 * Fixtures a test declares as locals, so that the state they change is put back or cleared when
 * the test ends. The number format and the dialog service are swapped through static calls and
 * reach code that never sees the fixture. The window must be shown before a test relies on focus.
 */
#pragma once
// A shown, active top-level window for focus and key tests, a pinned decimal separator and scripted dialogs.
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

struct ActiveWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Must follow `window`, which its initialiser uses; the window owns the layout, and added
    // widgets become the window's children.
    QVBoxLayout* layout = new QVBoxLayout(window.get());

    template <class W> W* add(W* widget) {
        layout->addWidget(widget);
        return widget;
    }
    void show() {
        window->show();
        window->activateWindow();
        // The result of the wait below is dropped, so a test goes on even if the window stays
        // inactive.
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
    }
};

class DecimalSeparator {
public:
    explicit DecimalSeparator(QChar decimal, QChar thousands) : FSaved(platform::FormatSettings::current()) {
        platform::FormatSettings settings;
        settings.DecimalSeparator = decimal;
        settings.ThousandSeparator = thousands;
        platform::FormatSettings::setCurrent(settings);
    }
    ~DecimalSeparator() { platform::FormatSettings::setCurrent(FSaved); }

private:
    platform::FormatSettings FSaved;
};

// The scripted dialog service for the test's lifetime.
class ScriptedDialogs {
public:
    ScriptedDialogs() {
        auto scripted = std::make_unique<platform::ScriptedDialogService>();
        // The pointer is taken before ownership moves to the service below.
        FDialogs = scripted.get();
        platform::DialogService::install(std::move(scripted));
    }
    ~ScriptedDialogs() { platform::DialogService::install(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    const std::vector<platform::ScriptedDialogService::Asked>& asked() const { return FDialogs->asked(); }

private:
    platform::ScriptedDialogService* FDialogs;
};
