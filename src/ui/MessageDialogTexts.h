#pragma once
// The button and caption texts of the message boxes, in replaceable slots. They start with the German texts
// the platform ships; the UI language helpers put in the texts of the UI language's culture.
#include <QString>

namespace ui {

enum MessageDialogText : int {
    SMsgDlgWarning,
    SMsgDlgError,
    SMsgDlgInformation,
    SMsgDlgConfirm,
    SMsgDlgYes,
    SMsgDlgNo,
    SMsgDlgOK,
    SMsgDlgCancel,
    SMsgDlgAbort,
    SMsgDlgRetry,
    SMsgDlgIgnore,
    SMsgDlgAll,
    SMsgDlgNoToAll,
    SMsgDlgYesToAll,
    SMsgDlgHelp,
    SMsgDlgClose,
};
inline constexpr int kMessageDialogTextCount = SMsgDlgClose + 1;

QString messageDialogText(MessageDialogText slot);
// An empty text leaves the slot as it is and answers false.
bool setMessageDialogText(MessageDialogText slot, const QString& text);
// Back to the German texts.
void resetMessageDialogTexts();

} // namespace ui
