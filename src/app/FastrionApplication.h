#pragma once
// TFastrionApplication: the program's application object and its top-level exception handler. Every event
// (user input, timers, posted messages, queued calls) passes through notify; an exception that escapes its
// handler is shown in an error box through the dialog service and the program goes on. An exception raised
// while that box is shown is logged, not shown again; nothing the handler does raises again.
#include <QApplication>

#include <exception>

namespace app {

class TFastrionApplication : public QApplication {
public:
    TFastrionApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error box for the exception (the caller is inside a catch); what notify does.
    void HandleException(std::exception_ptr aException);
    // The error boxes shown so far.
    int ErrorBoxesShown() const { return FErrorBoxes; }

private:
    bool FShowingError = false;
    int FErrorBoxes = 0;
};

// The text of an exception: the message of ours, what() of a standard one, else a fixed text. Never raises:
// when there is no memory for what()'s text, it goes to standard error as it stands and the fixed text
// (static, nothing allocated) comes back.
QString ExceptionMessage(std::exception_ptr aException);

} // namespace app
