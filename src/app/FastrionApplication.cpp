#include "app/FastrionApplication.h"

#include "platform/DialogService.h"
#include "platform/Exception.h"

#include <QtGlobal>

#include <cstring>
#include <unistd.h>

namespace app {

namespace {

// A line on standard error written without allocating (the text's first 1000 bytes): the log when memory ran
// out.
void logWithoutAllocating(const char* aWhat, const char* aText) noexcept {
    const char* parts[] = {aWhat, ": ", aText, "\n"};
    for (const char* part : parts)
        if (::write(STDERR_FILENO, part, strnlen(part, 1000)) < 0) return;
}

// qWarning needs memory for its text; without it the line is written as it stands.
void warn(const char* aWhat, const QString& aText) noexcept {
    try {
        qWarning("%s: %s", aWhat, qUtf8Printable(aText));
    } catch (...) {
        logWithoutAllocating(aWhat, "(no memory for the text)");
    }
}

} // namespace

TFastrionApplication::TFastrionApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString ExceptionMessage(std::exception_ptr aException) {
    try {
        std::rethrow_exception(aException);
    } catch (const Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        try {
            return QString::fromUtf8(e.what());
        } catch (...) {
            // No memory for the text (a bad_alloc's own, too): it is logged as it stands.
            logWithoutAllocating("Error whose text could not be built", e.what());
        }
    } catch (...) {
    }
    return QStringLiteral("Der opstod en uventet fejl."); // static data: nothing to allocate
}

bool TFastrionApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

void TFastrionApplication::HandleException(std::exception_ptr aException) {
    const QString text = ExceptionMessage(aException);
    if (FShowingError) {
        warn("Error while an error was shown", text);
        return;
    }
    FShowingError = true;
    ++FErrorBoxes;
    try {
        platform::DialogService::instance().messageBox(platform::MessageKind::Error, QString(), text,
                                                       platform::dbOK, platform::dbOK);
    } catch (...) {
        warn("The error box could not be shown", text);
    }
    FShowingError = false;
}

} // namespace app
