#pragma once
// TfrmEingabeProjektDaten: the project data dialog (construction project, building part, address, engineer).
// OK writes the four texts into dmZRB's project, keeps address and engineer as the defaults of new projects
// and reports item 10, also when nothing changed; Cancel and Esc write nothing. The project number, which
// only project files fill, stays as it is.
#include "input/CustomEingabeFenster.h"

class QLabel;

namespace kit {
class LayoutControl;
class LayoutGroup;
class MemoEdit;
class TextEdit;
} // namespace kit

namespace input {

class TfrmEingabeProjektDaten : public TfrmCustomEingabeFenster {
public:
    explicit TfrmEingabeProjektDaten(QWidget* aOwner = nullptr);
    ~TfrmEingabeProjektDaten() override;

    void Init() override;
    // The edits get the project's texts.
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void btnOKClick(QObject* Sender) override;

    kit::LayoutControl* lcMain = nullptr;
    kit::LayoutGroup* lgBauvorhaben = nullptr;
    kit::LayoutGroup* lgBauteil = nullptr;
    kit::LayoutGroup* lgAnschrift = nullptr;
    kit::LayoutGroup* lgBearbeiter = nullptr;
    QLabel* lblBauvorhaben = nullptr;
    QLabel* lblBauteil = nullptr;
    QLabel* lblAnschrift = nullptr;
    QLabel* lblBearbeiter = nullptr;
    kit::TextEdit* edtBauvorhaben = nullptr;
    kit::TextEdit* edtBauteil = nullptr;
    kit::MemoEdit* mmoAnschrift = nullptr;
    kit::TextEdit* edtBearbeiter = nullptr;
};

} // namespace input
