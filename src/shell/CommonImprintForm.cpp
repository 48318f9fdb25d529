/*
 * Builds a page with the maker's block, the developer's block and the version stacked in a left
 * column, and opens the web address of a clicked link label. The constructor lays out the labels
 * without texts; Init hooks the link labels to eventFilter and fills in the texts through
 * LoadResStrings. The two address texts pass through DoubleAmpersands and SetLabelCaption, so the
 * stored caption and the shown text differ wherever an "&" occurs.
 */
#include "shell/CommonImprintForm.h"

#include "foundation/GetResources.h"
#include "foundation/xRegistry.h"
#include "platform/Shell.h"
#include "shell/DialogButtons.h"
#include "ui/CommonUtils.h"
#include "ui/LinkLabel.h"
#include "ui/kit/Caption.h"
#include "ui/kit/WrapLabel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace shell {

namespace {

using Orientation = kit::LayoutGroup::Orientation;

QLabel* pictureLabel(const QString& name, const QPixmap& picture) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Returns the very label it was given, so a caller can create one inside the call and cast the
// result back to the type it created. The plain-text format keeps tags in a text from being read
// as markup.
QLabel* textLabel(QLabel* label, const QString& name) {
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The developer's logo: a rounded badge of ours.
QPixmap developerLogo() {
    // A new pixmap has undefined content, so it is filled before anything is drawn. The badge
    // spans 2 to 158 across and 4 to 44 down, which leaves a white rim inside the 160 by 48
    // picture.
    QPixmap picture(160, 48);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2e, 0x6d, 0x9e));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(2, 4, 156, 40), 8, 8);
    // Text is drawn with the pen, which was off until here to keep the badge free of an outline.
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans Serif"), 16, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("KVB"));
    return picture;
}

} // namespace

// Works on a copy, since replace changes the string in place. "A & B" becomes "A && B", which the
// parsing in SetLabelCaption brings back to a single "&".
QString DoubleAmpersands(const QString& aText) {
    QString doubled = aText;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void SetLabelCaption(QLabel& aLabel, const QString& aCaption) {
    aLabel.setText(kit::parseCaption(aCaption).plainText);
}

TfrmImprint::TfrmImprint(QWidget* aOwner) : TfrmCustom(aOwner) {
    setObjectName(QStringLiteral("frmImprint"));
    resize(900, 600);
    auto* lgContent = lgMain->addGroup(QStringLiteral("lgContent"), Orientation::Horizontal);
    lgMainLeft = lgContent->addGroup(QStringLiteral("lgMainLeft"), Orientation::Vertical);
    lgContent->addStretch();

    lgCompany = lgMainLeft->addGroup(QStringLiteral("lgCompany"), Orientation::Vertical);
    imgCompanyLogo =
        pictureLabel(QStringLiteral("imgCompanyLogo"), QPixmap(QStringLiteral(":/shell/RibbonTabLogo.png")));
    lblCompanyText = textLabel(new kit::WrapLabel, QStringLiteral("lblCompanyText"));
    lblCompanyURL =
        static_cast<ui::TKVBLinkLabel*>(textLabel(new ui::TKVBLinkLabel, QStringLiteral("lblCompanyURL")));
    lgCompany->addItem(QString(), imgCompanyLogo);
    lgCompany->addItem(QString(), lblCompanyText);
    lgCompany->addItem(QString(), lblCompanyURL);

    lgKVB = lgMainLeft->addGroup(QStringLiteral("lgKVB"), Orientation::Vertical);
    imgKVBLogo = pictureLabel(QStringLiteral("imgKVBLogo"), developerLogo());
    lblKVBHeader = textLabel(new kit::WrapLabel, QStringLiteral("lblKVBHeader"));
    QFont header = lblKVBHeader->font();
    header.setBold(true);
    lblKVBHeader->setFont(header);
    lblKVBText = textLabel(new kit::WrapLabel, QStringLiteral("lblKVBText"));
    lblKVBURL =
        static_cast<ui::TKVBLinkLabel*>(textLabel(new ui::TKVBLinkLabel, QStringLiteral("lblKVBURL")));
    lgKVB->addItem(QString(), imgKVBLogo);
    lgKVB->addItem(QString(), lblKVBHeader);
    lgKVB->addItem(QString(), lblKVBText);
    lgKVB->addItem(QString(), lblKVBURL);

    lgVersion = lgMainLeft->addGroup(QStringLiteral("lgVersion"), Orientation::Vertical);
    lblVersion = textLabel(new kit::WrapLabel, QStringLiteral("lblVersion"));
    lgVersion->addItem(QString(), lblVersion);
    lgMainLeft->addStretch();
    lgMain->addStretch();
}

void TfrmImprint::Init() {
    TfrmCustom::Init();
    SetWhiteBackground(*this);
    lblCompanyURL->installEventFilter(this);
    lblKVBURL->installEventFilter(this);
    LoadResStrings();
}

bool TfrmImprint::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first because the cast to QMouseEvent holds only for mouse events.
    // Returning true ends the event here, so the label itself doesn't receive the release; other
    // buttons and events go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == lblCompanyURL || watched == lblKVBURL)) {
        platform::Shell::instance().open(QStringLiteral("http://") + static_cast<QLabel*>(watched)->text());
        return true;
    }
    return TfrmCustom::eventFilter(watched, event);
}

void TfrmImprint::FormResize(QObject* Sender) {
    TfrmCustom::FormResize(Sender);
    // Integer division: a width of 900 gives 450, and so does 901. The stretch beside the group
    // takes the rest.
    lgMainLeft->setFixedWidth(width() / 2);
}

void TfrmImprint::SetCompanyText(const QString& aText) {
    FCompanyCaption = DoubleAmpersands(aText);
    SetLabelCaption(*lblCompanyText, FCompanyCaption);
}

void TfrmImprint::SetKVBText(const QString& aText) {
    FKVBCaption = DoubleAmpersands(aText);
    SetLabelCaption(*lblKVBText, FKVBCaption);
}

QString TfrmImprint::DeveloperURL() {
    // The value must carry no scheme, since it becomes the text of lblKVBURL and eventFilter puts
    // one in front of it.
    return TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Brakvik"),
                                               QStringLiteral("DeveloperURL"),
                                               QStringLiteral("www.example.com"));
}

QString TfrmImprint::ResText(int aID) const {
    return GetResText(aID);
}

void TfrmImprint::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    SetCompanyText(ResText(300014) + QLatin1Char('\n'));
    lblCompanyURL->setText(ResText(300021));
    lblKVBHeader->setText(ResText(20000669) + QLatin1Char(':'));
    SetKVBText(ResText(20000670));
    lblKVBURL->setText(DeveloperURL());
    // The version is asked of the running program's own file, whose path Qt knows only while the
    // application object exists.
    lblVersion->setText(ResText(300012) + QStringLiteral(": ") +
                        ui::TCommonUtils::FileVersionAsString(QCoreApplication::applicationFilePath()));
}

} // namespace shell
