#pragma once
// TfrmCustomEingabeFenster: an input page shown as a modal dialog, with OK and Cancel in pnlBottom. OK sets
// ModalResult to mrOk and Cancel, Esc and the window's close button to mrCancel; each then asks
// FormCloseQuery, and a refusal keeps the dialog open with ModalResult 0. The buttons' clicks run
// btnOKClick/btnCancelClick, not the actions. ShowModal goes through the process-wide modal runner.
#include "input/CustomEingabe.h"

class QAction;

namespace kit {
class PushButton;
}

namespace input {

class TfrmCustomEingabeFenster : public TfrmCustomEingabe {
public:
    explicit TfrmCustomEingabeFenster(QWidget* aOwner = nullptr);
    ~TfrmCustomEingabeFenster() override;

    // Slots 16 to 21.
    // The skin "BrakvikSkin" on btnOK and btnCancel.
    virtual void ApplyButtonSkin();
    virtual void FormResize(QObject* Sender);
    // Esc (27): the key becomes 0 and the dialog closes with mrCancel; other keys pass.
    virtual void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);
    virtual void btnOKClick(QObject* Sender);
    virtual void btnCancelClick(QObject* Sender);

    // The focus goes to btnOK when it is shown, else to btnCancel when that is shown.
    void FormShow(QObject* Sender) override;
    // ApplyButtonSkin, then LoadResourceStrings.
    void Init() override;
    // LoadHints, then the captions of actOK (text 300002) and actCancel (300003).
    void LoadResourceStrings() override;

    void ShowButtons(bool aEnable);
    void ShowButtonOK(bool aEnable);
    void ShowButtonCancel(bool aEnable);

    // With key preview FormKeyDown receives the keys of all the dialog's controls before they do.
    void SetKeyPreview(bool aOn);
    bool KeyPreview() const { return FKeyPreview != nullptr; }

    int ShowModal();
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int aResult) { FModalResult = aResult; }

    QAction* actOK;
    QAction* actCancel;
    QWidget* pnlBottom;
    kit::PushButton* btnCancel;
    kit::PushButton* btnOK;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets the result and asks FormCloseQuery; closes on consent, else clears the result.
    void closeWith(int aResult);
    // True when the key was swallowed.
    bool previewKey(QObject* aReceiver, QEvent* aEvent);
    class KeyPreviewFilter;

    int FModalResult = 0;
    KeyPreviewFilter* FKeyPreview = nullptr;
    bool FClosing = false;
    const QEvent* FPreviewedEvent = nullptr;
    QObject* FPreviewedReceiver = nullptr;
};

} // namespace input
