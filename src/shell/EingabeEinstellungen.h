#pragma once
// TfrmEingabeEinstellungen: the settings dialog. Its general tab edits the default yield strength of the
// current design code and the four option switches, its print tab the logo and the four lines of the print
// header; the controls edit the binder's copy of the settings record. OK asks question 1370; Yes writes the
// chosen yield strength into the seven reinforcement parts of every position of the project, stores the
// options and queues items 26 and 6. Cancel and Esc store nothing. Create it with input::createPage, then
// Init and ShowModal.
#include "input/CustomEingabeFenster.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/Buttons.h"

#include <memory>

class QLabel;
class QTabWidget;
class QToolButton;

namespace kit {
class ListCombo;
class TextEdit;
} // namespace kit
namespace ui {
class TKVBLinkLabel;
}

namespace shell {

class TEinstellungenEditoren;

class TfrmEingabeEinstellungen : public input::TfrmCustomEingabeFenster {
public:
    explicit TfrmEingabeEinstellungen(QWidget* aOwner = nullptr);
    ~TfrmEingabeEinstellungen() override;

    void Init() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    // 1062 general defaults, 1063 print defaults, 1064 no logo; then UpdateVisibilities.
    void NotifyChange(int aLastChangedItem) override;
    void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) override;
    void btnOKClick(QObject* Sender) override;

    // The open-picture dialog; a confirmed valid picture becomes the logo.
    void OpenPicture();
    // The logo file when it exists, else the built-in logo.
    void ShowLogo();

    const TZeltorRegistry& Registry() const { return FRegistry; }
    TEinstellungenEditoren& Editoren() const { return *FEditoren; }

    QTabWidget* pcMain;
    QWidget* tsAllgemein;
    QWidget* tsReport;
    QLabel* lblStandardwerte;
    QLabel* lblStreckgrenze;
    kit::ListCombo* cbStreckgrenze;
    kit::CheckBox* chkBetonsorten;
    kit::CheckBox* chkHintsAnzeigen;
    kit::CheckBox* chkAuslastung105;
    kit::CheckBox* chkLagerware;
    ui::TKVBLinkLabel* lblLoadDefaults;
    QLabel* imgLogo;
    QToolButton* imgButtonOpenPicture;
    QToolButton* imgButtonDeletePicture;
    QLabel* lblLogo;
    QLabel* lblKopfzeile;
    QLabel* lblFusszeile;
    QLabel* lblFirma;
    QLabel* lblAdresse;
    kit::TextEdit* edtFirma1;
    kit::TextEdit* edtFirma2;
    kit::TextEdit* edtAdresse1;
    kit::TextEdit* edtAdresse2;
    ui::TKVBLinkLabel* lblVoreinstellungReport;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void setLogoPicture(const QPixmap& aPicture);
    void showLogoSize();
    // The value of a focused combo or edit is taken as if the focus had left it.
    void commitFocusedEditor();

    TZeltorRegistry FRegistry;
    std::unique_ptr<TEinstellungenEditoren> FEditoren;
    QPixmap FLogo;
};

} // namespace shell
