#pragma once
// A shown, active top-level window for focus and key tests, and a pinned decimal separator.
#include "platform/DelphiFormat.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

struct ActiveWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QVBoxLayout* layout = new QVBoxLayout(window.get());

    template <class W> W* add(W* widget) {
        layout->addWidget(widget);
        return widget;
    }
    void show() {
        window->show();
        window->activateWindow();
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
