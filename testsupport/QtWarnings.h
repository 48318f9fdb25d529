#pragma once
// The Qt warnings (and worse) logged while an object of this class lives; they still reach the handler that
// was installed before.
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QtWarnings {
public:
    QtWarnings() : FPrevious(qInstallMessageHandler(&QtWarnings::handle)) { current() = this; }
    ~QtWarnings() {
        qInstallMessageHandler(FPrevious);
        current() = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    const QStringList& seen() const { return FSeen; }

private:
    static QtWarnings*& current() {
        static QtWarnings* log = nullptr;
        return log;
    }
    static void handle(QtMsgType aType, const QMessageLogContext& aContext, const QString& aMessage) {
        QtWarnings* log = current();
        if (!log) return;
        if (aType != QtDebugMsg && aType != QtInfoMsg) log->FSeen << aMessage;
        if (log->FPrevious) log->FPrevious(aType, aContext, aMessage);
    }

    QtMessageHandler FPrevious;
    QStringList FSeen;
};
