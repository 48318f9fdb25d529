/*
 * Shows one TRecentFiles list as two columns of clickable rows and keeps the rows in step with it.
 * The constructor builds the fixed frame; Init creates and loads the list and fills the columns,
 * so the list file name and MaxItems must be set before it. Adding a file, toggling a pin or
 * clicking an entry that no longer exists changes the list and then rebuilds both columns from
 * scratch. This matters because the rows hold plain pointers to the list's entries. Before Init
 * and after Destroy there is no list, and AddRecentFile does nothing.
 */
#include "shell/RecentFilesForm.h"

#include "foundation/GetResources.h"
#include "persistence/RecentFiles.h"
#include "platform/DialogService.h"
#include "ui/BrakvikSkin.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace shell {

namespace {

using Orientation = kit::LayoutGroup::Orientation;
// Leaves 8 pixels around the 32 pixel icon of the entry button.
constexpr int kRowHeight = 40;
constexpr int kPinWidth = 32;

// Stops at one character, so the root "/" stays as it is, while "C:\" becomes "C:".
QString withoutTrailingSeparator(QString aPath) {
    while (aPath.size() > 1 && (aPath.endsWith(QLatin1Char('/')) || aPath.endsWith(QLatin1Char('\\'))))
        aPath.chop(1);
    return aPath;
}

// The later of the two kinds of separator counts, so mixed paths work. Without a separator both
// searches give -1 and mid(0) returns the whole text; a path that ends in a separator gives an
// empty one.
QString afterLastSeparator(const QString& aPath) {
    const qsizetype slash =
        std::max(aPath.lastIndexOf(QLatin1Char('/')), aPath.lastIndexOf(QLatin1Char('\\')));
    return aPath.mid(slash + 1);
}

// The four pictures of the panel: a folder, a project file, an unpinned and a pinned pin (ours).
QPixmap panelPicture(int aImage) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.2));
    switch (aImage) {
    case TfrmRecentFiles::imgFolder:
        painter.setBrush(QColor(0xf0, 0xc0, 0x50));
        painter.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(29, 11),
                                       QPointF(29, 26), QPointF(3, 26)}));
        break;
    case TfrmRecentFiles::imgFile:
        painter.setBrush(Qt::white);
        painter.drawPolygon(
            QPolygonF({QPointF(7, 3), QPointF(20, 3), QPointF(26, 9), QPointF(26, 29), QPointF(7, 29)}));
        painter.setPen(QPen(QColor(0x2e, 0x6d, 0x9e), 2));
        for (int y : {13, 18, 23})
            painter.drawLine(11, y, 22, y);
        break;
    case TfrmRecentFiles::imgUnpinned:
    case TfrmRecentFiles::imgPinned: {
        const bool pinned = aImage == TfrmRecentFiles::imgPinned;
        // The origin moves to the centre of the picture before the rotation, so the pin turns in
        // place. Pinned points down; unpinned is turned 90 degrees clockwise and points left.
        painter.translate(16, 16);
        painter.rotate(pinned ? 0 : 90);
        painter.setBrush(pinned ? QColor(0x2e, 0x6d, 0x9e) : QColor(0xc8, 0xc8, 0xc8));
        painter.drawRect(QRectF(-4, -10, 8, 10));
        painter.drawRect(QRectF(-7, 0, 14, 3));
        painter.drawLine(QPointF(0, 3), QPointF(0, 11));
        break;
    }
    // An unknown number gives a fully transparent picture.
    default:
        break;
    }
    return picture;
}

// The label has no text; its filled background is the line. The orientation is that of the line
// itself, so a horizontal one has its height fixed at 1 and can stretch in width.
QLabel* lineLabel(const QString& aName, Qt::Orientation aOrientation) {
    auto* line = new QLabel;
    line->setObjectName(aName);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(0xc8, 0xc8, 0xc8));
    line->setPalette(palette);
    if (aOrientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

// One column: header, the line under it, the layout control of the rows.
QWidget* columnPanel(const QString& aName, QLabel*& aHeader, QLabel*& aLine, kit::LayoutControl*& aControl,
                     const QString& aPrefix) {
    // The panel has no parent yet; the layout of pnlMain takes it over when the constructor adds
    // it. The header, line and layout control become children of the panel through its own layout.
    auto* panel = new QWidget;
    panel->setObjectName(aName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    aHeader = new QLabel;
    aHeader->setObjectName(QStringLiteral("lbl%1Header").arg(aPrefix));
    QFont font = aHeader->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    aHeader->setFont(font);
    aLine = lineLabel(QStringLiteral("lbl%1HeaderLine").arg(aPrefix), Qt::Horizontal);
    aControl = new kit::LayoutControl;
    // "Files" is already a plural and "Folder" is not, so the prefix can't be used directly: the
    // names come out as lcFiles and lcFolders.
    aControl->setObjectName(QStringLiteral("lc%1s").arg(
        aPrefix == QLatin1String("Files") ? QStringLiteral("File") : QStringLiteral("Folder")));
    layout->addWidget(aHeader);
    layout->addWidget(aLine);
    layout->addWidget(aControl, 1);
    return panel;
}

} // namespace

TfrmRecentFiles::TfrmRecentFiles(QWidget* aOwner) : TfrmCustom(aOwner), ilRecentFiles(QSize(32, 32)) {
    setObjectName(QStringLiteral("frmRecentFiles"));
    resize(900, 500);
    // AddRow asks for icons by TImage value, so the pictures must go in in enum order, starting at
    // 0. A new picture needs its enum value, its case in panelPicture and this loop's upper bound
    // changed together.
    for (int image = imgFolder; image <= imgPinned; ++image)
        ilRecentFiles.add(panelPicture(image));

    pnlMain = new QWidget;
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto* layout = new QHBoxLayout(pnlMain);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    pnlLeft = columnPanel(QStringLiteral("pnlLeft"), lblFilesHeader, lblFilesHeaderLine, lcFiles,
                          QStringLiteral("Files"));
    pnlRight = columnPanel(QStringLiteral("pnlRight"), lblFolderHeader, lblFolderHeaderLine, lcFolders,
                           QStringLiteral("Folder"));
    lgFiles = lcFiles->root();
    lgFolders = lcFolders->root();
    lblSplitter = lineLabel(QStringLiteral("lblSplitter"), Qt::Vertical);
    pnlLeft->setContentsMargins(0, 0, 12, 0);
    pnlRight->setContentsMargins(12, 0, 0, 0);
    layout->addWidget(pnlLeft);
    layout->addWidget(lblSplitter);
    layout->addWidget(pnlRight);
    // FormResize gives both panels fixed widths; the stretch takes up what they leave over on the
    // right.
    layout->addStretch();
    lgMain->addPage(pnlMain, QStringLiteral("liMain"));
}

TfrmRecentFiles::~TfrmRecentFiles() {
    Destroy();
}

void TfrmRecentFiles::Destroy() {
    // Makes a second call harmless, so the destructor can run this after an explicit Destroy.
    if (!FRecentFiles) return;
    Save();
    FRecentFiles.reset();
}

// The list must exist: both callers, Destroy and AddRecentFile, check for it first.
void TfrmRecentFiles::Save() const {
    if (!FRecentFilesFileName.isEmpty()) FRecentFiles->SaveToFile(FRecentFilesFileName);
}

void TfrmRecentFiles::Init() {
    TfrmCustom::Init();
    // The base Init has run by now, so the columns take over the look lcMain has after it.
    lcFiles->setLook(lcMain->look());
    lcFolders->setLook(lcMain->look());
    for (QLabel* line : {lblFilesHeaderLine, lblFolderHeaderLine, lblSplitter})
        ui::applySkin(line, ui::kBrakvikSkin);
    FRecentFiles = std::make_unique<TRecentFiles>(FMaxItems);
    // Loading comes before Rebuild, which reads the entries, and FormResize at the end sets the
    // column widths without waiting for a resize event.
    FRecentFiles->LoadFromFile(FRecentFilesFileName);
    LoadResStrings();
    Rebuild();
    FormResize(this);
}

void TfrmRecentFiles::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    lblFilesHeader->setText(GetResText(20000607));
    lblFolderHeader->setText(GetResText(20000608));
}

// Splits the width left after padding, splitter and margins into two halves, the left one 25
// pixels narrower. At width 900, with 8 pixels of padding on each side, a splitter of 1 and a
// margin of 12 on each panel, 859 remain and half is 429. The left panel gets 404 + 12 = 416 and
// the right one 429 + 12 = 441, which leaves 26 for the stretch.
void TfrmRecentFiles::FormResize(QObject* Sender) {
    TfrmCustom::FormResize(Sender);
    const QMargins padding = pnlMain->layout()->contentsMargins();
    int available = width() - padding.left() - padding.right() - lblSplitter->width();
    for (const QWidget* control : {static_cast<QWidget*>(pnlLeft), static_cast<QWidget*>(pnlRight),
                                   static_cast<QWidget*>(lblSplitter)}) {
        const QMargins margins = control->contentsMargins();
        available -= margins.left() + margins.right();
    }
    // In a very narrow window the remainder can be negative; the clamps here and below keep the
    // fixed widths from going below zero.
    const int half = std::max(0, available) / 2;
    pnlLeft->setFixedWidth(std::max(0, half - 25) + pnlLeft->contentsMargins().left() +
                           pnlLeft->contentsMargins().right());
    pnlRight->setFixedWidth(half + pnlRight->contentsMargins().left() + pnlRight->contentsMargins().right());
}

// A file added before Init or after Destroy is dropped, not remembered for later.
void TfrmRecentFiles::AddRecentFile(const QString& aFileName) {
    if (!FRecentFiles) return;
    FRecentFiles->AddRecentFile(aFileName);
    Save();
    Rebuild();
}

// The second line is padded first until it is at least as wide as the first, then the first
// catches up if that overshot. With a 4 pixel space and widths 50 and 31, the second grows to 51
// and the first to 54, so the lines can still differ by less than one space. The added spaces stay
// in the caption; read names from the row's Entry, not from the button text.
QString TfrmRecentFiles::RowCaption(QString aFirst, QString aSecond, const QFontMetrics& aMetrics) {
    while (aMetrics.horizontalAdvance(aSecond) < aMetrics.horizontalAdvance(aFirst))
        aSecond += QLatin1Char(' ');
    while (aMetrics.horizontalAdvance(aFirst) < aMetrics.horizontalAdvance(aSecond))
        aFirst += QLatin1Char(' ');
    return aFirst + QStringLiteral("\r\n") + aSecond;
}

void TfrmRecentFiles::Rebuild() {
    RebuildColumn(TColumn::Files);
    RebuildColumn(TColumn::Folders);
}

// Empties one column and fills it again in two passes over the list, pinned entries first, keeping
// the list's order within each kind. A list of unpinned A, pinned B, unpinned C gives B,
// separator, A, C. Without a list the column stays empty.
void TfrmRecentFiles::RebuildColumn(TColumn aColumn) {
    kit::LayoutControl* control = aColumn == TColumn::Files ? lcFiles : lcFolders;
    kit::LayoutGroup* root = control->root();
    std::vector<TRow>& rows = aColumn == TColumn::Files ? FFileRows : FFolderRows;
    control->beginUpdate();
    // The rows go later: a click that rebuilds the panel runs inside one of their buttons.
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Taking the old rows out of the root at once keeps them from being found again by the
        // next rebuild, even if their deferred deletion has not happened yet.
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    // The stored button pointers belong to the rows just discarded, so they must go too.
    rows.clear();
    if (FRecentFiles) {
        const TRecentFileList& list =
            aColumn == TColumn::Files ? FRecentFiles->Files() : FRecentFiles->Folders();
        // Counts the whole list, not just the rows that fit, to decide on the separator.
        int pinned = 0;
        int unpinned = 0;
        for (qsizetype i = 0; i < list.Count(); ++i)
            (list.Item(i)->Sticky() ? pinned : unpinned)++;
        int shown = 0;
        for (qsizetype i = 0; i < list.Count() && shown < FMaxDisplayItems; ++i)
            if (list.Item(i)->Sticky()) {
                AddRow(aColumn, list.Item(i));
                ++shown;
            }
        if (pinned > 0 && unpinned > 0) {
            kit::LayoutGroup* separator = root->addGroup(QString(), Orientation::Vertical);
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            separator->addItem(QString(), line);
            // The separator gets an empty row of its own, so positions in the vector match the
            // rows on screen. Code that walks the rows must check Entry for null.
            rows.push_back({});
        }
        // Each kind has its own allowance: with the default of 13 a column can hold 13 pinned
        // rows, the separator and 13 unpinned ones.
        shown = 0;
        for (qsizetype i = 0; i < list.Count() && shown < FMaxDisplayItems; ++i)
            if (!list.Item(i)->Sticky()) {
                AddRow(aColumn, list.Item(i));
                ++shown;
            }
    }
    control->endUpdate();
}

// The click handlers capture aEntry as a plain pointer, so the entry must live as long as the row
// can be clicked. Code that removes entries from the list has to rebuild the column afterwards.
void TfrmRecentFiles::AddRow(TColumn aColumn, TRecentFile* aEntry) {
    kit::LayoutControl* control = aColumn == TColumn::Files ? lcFiles : lcFolders;
    kit::LayoutGroup* row = control->root()->addGroup(QString(), Orientation::Horizontal);
    row->setFixedHeight(kRowHeight);
    QString first;
    QString second;
    if (aColumn == TColumn::Files) {
        const QString& path = aEntry->FileName();
        first = afterLastSeparator(path);
        // For "C:\Work\a.txt" the name is "a.txt", the first 8 characters are "C:\Work\" and the
        // second line becomes "C:\Work".
        second = withoutTrailingSeparator(path.left(path.size() - first.size()));
    } else {
        // The trailing separator goes first, otherwise the name would come out empty: "C:\Work\"
        // gives "C:\Work" and then "Work".
        second = withoutTrailingSeparator(aEntry->FileName());
        first = afterLastSeparator(second);
    }
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("btnEntry"));
    button->setText(RowCaption(first, second, fontMetrics()));
    button->setIcon(ilRecentFiles.icon(aColumn == TColumn::Files ? imgFile : imgFolder));
    button->setIconSize(ilRecentFiles.size());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // Neither button of the row takes the keyboard focus when it is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding-left: 4px; }"));
    QObject::connect(button, &QToolButton::clicked, this,
                     [this, aColumn, aEntry] { EntryClick(aColumn, aEntry); });
    row->addPage(button); // fills the row up to the pin

    auto* pin = new QToolButton;
    pin->setObjectName(QStringLiteral("btnPin"));
    pin->setIcon(ilRecentFiles.icon(aEntry->Sticky() ? imgPinned : imgUnpinned));
    pin->setIconSize(QSize(16, 16));
    pin->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pin->setAutoRaise(true);
    pin->setFocusPolicy(Qt::NoFocus);
    pin->setFixedWidth(kPinWidth);
    pin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The skin's side padding would leave the narrow pin no room for its icon.
    pin->setStyleSheet(QStringLiteral("QToolButton { padding: 2px; }"));
    QObject::connect(pin, &QToolButton::clicked, this, [this, aEntry] { PinClick(aEntry); });
    row->addItem(QString(), pin);

    (aColumn == TColumn::Files ? FFileRows : FFolderRows).push_back({aEntry, button, pin});
}

// Passes an existing path to the handler of its column; without a handler the click does nothing.
// For a missing path it shows an error and prunes the list.
void TfrmRecentFiles::EntryClick(TColumn aColumn, const TRecentFile* aEntry) {
    // A copy, so the path stays valid even if the handler changes the list, for example through
    // AddRecentFile.
    const QString path = aEntry->FileName();
    const QFileInfo info(path);
    // The kind must match as well: a folder that now stands at a project file's path counts as
    // missing.
    const bool exists = aColumn == TColumn::Files ? info.isFile() : info.isDir();
    if (exists) {
        const TFileClick& handler = aColumn == TColumn::Files ? FOnFileClick : FOnFolderClick;
        if (handler) handler(path);
        return;
    }
    platform::DialogService::instance().messageBox(platform::MessageKind::Error, QString(),
                                                   GetResText(20000609) + QStringLiteral("\r\n") + path,
                                                   platform::dbOK, platform::dbOK);
    // The clicked entry may be gone after this call, so aEntry must not be used below. The list
    // file keeps its old content until AddRecentFile or Destroy next writes it.
    FRecentFiles->RemoveNonExistent();
    Rebuild();
}

void TfrmRecentFiles::PinClick(TRecentFile* aEntry) {
    // The flag changes before the move, so MoveToTop already sees the entry in its new state.
    aEntry->SetSticky(!aEntry->Sticky());
    FRecentFiles->MoveToTop(aEntry);
    // Replaces the very pin button whose click is being handled, which works because RebuildColumn
    // defers the deletion.
    Rebuild();
}

} // namespace shell
