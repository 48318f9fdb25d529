#include "app/FastrionApplication.h"

#include "platform/DialogService.h"
#include "platform/Exception.h"

#include <QtGlobal>

namespace app {

TFastrionApplication::TFastrionApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString ExceptionMessage(std::exception_ptr aException) {
    try {
        std::rethrow_exception(aException);
    } catch (const Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Der opstod en uventet fejl.");
    }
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
        qWarning("Error while an error was shown: %s", qUtf8Printable(text));
        return;
    }
    FShowingError = true;
    ++FErrorBoxes;
    try {
        platform::DialogService::instance().messageBox(platform::MessageKind::Error, QString(), text,
                                                       platform::dbOK, platform::dbOK);
    } catch (...) {
        qWarning("The error box could not be shown: %s", qUtf8Printable(text));
    }
    FShowingError = false;
}

} // namespace app
