#pragma once
// TFormAddPosition: the dialog that names a new position and places it before or after a reference position
// of the project (adding and duplicating on the project page). The caller reads PositionName, Direction and
// Position after mrOk. A name that a position of the project already has (exactly, letter case included)
// cannot be confirmed.
#include "foundation/CommonTypeDefs.h"
#include "input/CustomEditors.h"
#include "input/CustomEingabeFenster.h"

#include <QString>

#include <memory>

class QLabel;
class TZRBPosition;

namespace kit {
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class TextEdit;
} // namespace kit

namespace input {

// The binder of the add-position dialog: edtName (2500), cbInsert (2501), cbPosition (2502).
class TAddPositionEditoren : public TCustomEditors {
public:
    // Defaults: text 400122, After, the project's last position (none without positions).
    TAddPositionEditoren();

    const QString& PositionName() const { return FPositionName; }
    void SetPositionName(const QString& aValue) { FPositionName = aValue; }
    TDirectionType Direction() const { return FDirection; }
    void SetDirection(TDirectionType aValue) { FDirection = aValue; }
    TZRBPosition* Position() const { return FPosition; }
    void SetPosition(TZRBPosition* aValue) { FPosition = aValue; }

    using TCustomEditors::InitCxComboBox;
    using TCustomEditors::InitCxTextEdit;
    void InitCxTextEdit(kit::TextEdit* aTextEdit, int aTag) override;
    // A fixed list, rebuilt: 2501 Before/After, 2502 the project's positions; the current answer selected.
    void InitCxComboBox(const TcxComboBoxProxy& aProxy, int aTag) override;
    void ComboBoxChange(QObject* Sender) override;
    void TextEditExit(QObject* Sender) override;
    void ItemChanged(int aTag) override;
    void ValuesChanged() override;

private:
    QString FPositionName;
    TDirectionType FDirection = After;
    TZRBPosition* FPosition = nullptr;
};

class TFormAddPosition : public TfrmCustomEingabeFenster {
public:
    explicit TFormAddPosition(QWidget* aOwner = nullptr);
    ~TFormAddPosition() override;

    // An empty text gives text 300004 + " " + (the project's position count + 1).
    void SetPositionName(const QString& aValue);
    QString GetPositionName() const;
    TDirectionType GetDirection() const;
    TZRBPosition* GetPosition() const;
    TAddPositionEditoren& Editors() const { return *FEditors; }

    void Init() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    // The focus goes to the name with its text selected: a name typed at once replaces the proposed one.
    void FormShow(QObject* Sender) override;
    // With mrOk: the typed name is taken, and a name a position already has shows warning 300005 and refuses.
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;

    kit::LayoutControl* lcMain = nullptr;
    kit::LayoutGroup* lgName = nullptr;
    kit::LayoutItem* liName1 = nullptr;
    kit::LayoutItem* liName2 = nullptr;
    kit::LayoutGroup* lgPosition = nullptr;
    kit::LayoutItem* liPosition1 = nullptr;
    kit::LayoutItem* liPosition2 = nullptr;
    QLabel* lblName = nullptr;
    kit::TextEdit* edtName = nullptr;
    kit::ListCombo* cbInsert = nullptr;
    kit::ListCombo* cbPosition = nullptr;

private:
    std::unique_ptr<TAddPositionEditoren> FEditors;
};

// "<text 300004> <aNumber>": the default name of a new position.
QString DefaultPositionName(int aNumber);

} // namespace input
