#pragma once
// TfrmDatenschutz: the privacy text, as the consent dialog of the first start and as a backstage page.
// Agreeing stores the Boolean "Privacy" under the user scope's FRegistryKey and answers OK; declining
// answers abort; Escape answers cancel and stores nothing.
#include "ui/CustomForm.h"

class QWidget;

namespace kit {
class Action;
class ActionList;
class MemoEdit;
class PushButton;
} // namespace kit

namespace shell {

class TfrmDatenschutz : public ui::TfrmCustom {
public:
    explicit TfrmDatenschutz(QWidget* aOwner = nullptr);

    void InitComponents() override;
    void Init() override;
    void LoadResStrings() override;
    void ActButtonExecute(QObject* aSender) override;
    void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) override;

    // "Privacy" under the user scope's FRegistryKey; missing or unreadable: false.
    bool HasShown() const { return HasShown(FRegistryKey); }
    // The same under a key, without a form.
    static bool HasShown(const QString& aRegistryKey);
    // As a backstage page: no border, the bottom panel hidden, filling `aHost`.
    void EmbedInto(QWidget* aHost);

    QString FProgramName;
    QString FRegistryKey;

protected:
    // The text of an id from the language library.
    virtual QString ResText(int aID) const;

public:
    kit::MemoEdit* mmoDatenschutz;
    QWidget* pnlBottom;
    kit::ActionList* alMain;
    kit::Action* actAgree;
    kit::Action* actDecline;
    kit::PushButton* btnAgree;
    kit::PushButton* btnDecline;
};

} // namespace shell
