/*
 * Shows the privacy text either as a consent dialog or as a page inside another widget, and keeps
 * the consent as a Boolean in the registry. The constructor builds the widgets, InitComponents
 * gives the actions their tags and Init loads the texts. Both buttons run through the action list
 * into ActButtonExecute, which tells them apart by tag. FRegistryKey has to be set before the user
 * can agree, since the consent is written under it.
 */
#include "shell/CommonDatenschutzForm.h"

#include "foundation/GetResources.h"
#include "foundation/xRegistry.h"
#include "shell/DialogButtons.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/Editors.h"
#include "ui/kit/PushButton.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QStringList>

namespace shell {

namespace {
const QString kPrivacyValue = QStringLiteral("Privacy");
enum { tagAgree = 1, tagDecline = 2 };
} // namespace

TfrmDatenschutz::TfrmDatenschutz(QWidget* aOwner) : TfrmCustom(aOwner) {
    setObjectName(QStringLiteral("frmDatenschutz"));
    resize(884, 662);
    setMinimumSize(800, 600);
    mmoDatenschutz = new kit::MemoEdit;
    mmoDatenschutz->setObjectName(QStringLiteral("mmoDatenschutz"));
    mmoDatenschutz->setReadOnly(true);
    mmoDatenschutz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lgMain->addPage(mmoDatenschutz, QStringLiteral("liDatenschutz"));

    alMain = new kit::ActionList(this);
    actAgree = alMain->add(QStringLiteral("actAgree"));
    actDecline = alMain->add(QStringLiteral("actDecline"));
    alMain->setExecuteHandler([this](kit::Action& action) { ActButtonExecute(&action); });
    pnlBottom = CreateButtonPanel(QStringLiteral("pnlBottom"), this);
    btnAgree = AddActionButton(*pnlBottom, QStringLiteral("btnAgree"), *actAgree);
    btnDecline = AddActionButton(*pnlBottom, QStringLiteral("btnDecline"), *actDecline);
    // The cast is unchecked, so the base form's layout has to be a QBoxLayout.
    static_cast<QBoxLayout*>(layout())->addWidget(pnlBottom);
}

void TfrmDatenschutz::InitComponents() {
    TfrmCustom::InitComponents();
    actAgree->setTag(tagAgree);
    actDecline->setTag(tagDecline);
}

void TfrmDatenschutz::Init() {
    TfrmCustom::Init();
    LoadResStrings();
}

QString TfrmDatenschutz::ResText(int aID) const {
    return GetResText(aID);
}

void TfrmDatenschutz::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    setWindowTitle(ResText(20014674));
    actAgree->setCaption(ResText(20014675));
    actDecline->setCaption(ResText(20014676));
    // The first text goes in whatever it holds; each of the four after it is left out when it
    // reads "#". If only 20014684 does, the memo gets 20014677, 20014683, 20014685 and 20014686 in
    // that order.
    QStringList lines{ResText(20014677)};
    for (int id : {20014683, 20014684, 20014685, 20014686}) {
        const QString text = ResText(id);
        if (text != QStringLiteral("#")) lines << text;
    }
    mmoDatenschutz->setTextSilently(lines.join(QLatin1Char('\n')));
}

bool TfrmDatenschutz::HasShown(const QString& aRegistryKey) {
    try {
        return TRegistryHelper::GetBooleanOrDefault(HKEY_CURRENT_USER, aRegistryKey, kPrivacyValue, false);
    } catch (...) {
        return false; // a value of another kind counts as not shown
    }
}

void TfrmDatenschutz::ActButtonExecute(QObject* aSender) {
    TfrmCustom::ActButtonExecute(aSender);
    const auto* action = qobject_cast<kit::Action*>(aSender);
    if (!action) return;
    if (action->tag() == tagAgree) {
        // Storing comes first: if it throws, neither the OK result nor the close is reached.
        // Declining writes nothing, so a consent stored earlier stays in place.
        TRegistryHelper::SetBoolean(HKEY_CURRENT_USER, FRegistryKey, kPrivacyValue, true);
        SetModalResult(ui::mrOk);
        close();
    } else if (action->tag() == tagDecline) {
        SetModalResult(ui::mrAbort);
        close();
    }
}

void TfrmDatenschutz::FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) {
    TfrmCustom::FormKeyDown(Sender, Key, Shift);
    // An embedded page is no window of its own, so this branch leaves Escape alone there.
    if (Key == 27 && isWindow()) { // Escape
        Key = 0;
        SetModalResult(ui::mrCancel);
        close();
    }
}

void TfrmDatenschutz::EmbedInto(QWidget* aHost) {
    // One reparent at most (every reparent restyles the whole form): none when it was made under its host.
    if (parentWidget() != aHost || isWindow()) setParent(aHost, Qt::Widget);
    pnlBottom->hide();
    // With a null host the form ends up without a parent and just loses its panel. A layout the
    // host already has is reused, and its margins are cleared too.
    if (aHost) {
        if (!aHost->layout()) new QVBoxLayout(aHost);
        aHost->layout()->setContentsMargins(0, 0, 0, 0);
        aHost->layout()->addWidget(this);
    }
}

} // namespace shell
