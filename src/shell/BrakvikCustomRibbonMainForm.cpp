/*
 * Gives the main window its ribbon look: a flat tab area with a logo at the right, and the
 * program's own texts in place of the toolkit's. Init hands the ribbon a paint callback; each
 * paint then measures the visible groups of the active tab, picks the wide logo, the icon or none,
 * and draws it. The painter belongs to the window and points to the ribbon, so the window's
 * destructor detaches the callback before the painter goes. The texts take a separate path:
 * LoadDevExpressResStrings walks a fixed table and replaces each entry by a resource text.
 */
#include "shell/BrakvikCustomRibbonMainForm.h"

#include "foundation/GetResources.h"
#include "ui/BrakvikSkin.h"
#include "ui/CommonUtils.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/KitTexts.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/Ribbon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

// The logos live in this library's resources; a static library must name them to keep them linked.
static void initShellResources() {
    // The function stands outside the namespace because Q_INIT_RESOURCE declares a global function
    // and does not work inside one.
    Q_INIT_RESOURCE(shell);
}

namespace shell {

// Places the logo against the right edge, taking the widest one that fits. If scaling leaves the
// figures unchanged, an area from 0 to 1000 has its logo end at 970: groups reaching up to 733
// leave room for the wide logo, up to 905 for the icon, and beyond that the result is an empty
// rectangle. Touching the groups is allowed, overlapping is not.
TRibbonLogoPlace RibbonLogoPlace(const QRect& aArea, int aGroupsRight, double aPixelsPerInch) {
    auto scaled = [aPixelsPerInch](int value) {
        return ui::TCommonUtils::GetResolution(value, aPixelsPerInch);
    };
    // Computed from x and width because QRect::right() gives the last pixel inside, one less than
    // the edge needed here.
    const int right = aArea.x() + aArea.width() - scaled(30);
    const bool wide = right - scaled(237) >= aGroupsRight;
    const int width = scaled(wide ? 237 : 65);
    // Without room beside the groups there is no logo: it would lie under their controls.
    if (right - width < aGroupsRight) return {QRect(), false};
    return {QRect(right - width, aArea.y() + scaled(16), width, scaled(65)), wide};
}

// The resources have to be registered before the pixmaps are loaded; otherwise the paths are not
// found, both pixmaps stay null and no logo is drawn.
TBrakvikRibbonPainter::TBrakvikRibbonPainter() {
    initShellResources();
    FTabLogo = QPixmap(QStringLiteral(":/shell/RibbonTabLogo.png"));
    FTabLogoIcon = QPixmap(QStringLiteral(":/shell/RibbonTabLogoIcon.png"));
}

// A null pixmap is accepted and switches that logo off, since DrawTabGroupsArea skips it. The call
// does not repaint; the new logos show with the next paint.
void TBrakvikRibbonPainter::SetLogos(const QPixmap& aTabLogo, const QPixmap& aTabLogoIcon) {
    FTabLogo = aTabLogo;
    FTabLogoIcon = aTabLogoIcon;
}

// Finds the right edge of the group that reaches furthest right and leaves the choice to
// RibbonLogoPlace. Without a ribbon, an active tab or a shown group the area's left edge is used,
// so the whole width counts as free. isHidden, unlike isVisible, does not count a group as hidden
// merely because its window is not shown yet.
TRibbonLogoPlace TBrakvikRibbonPainter::LogoPlace(const QRect& aArea, double aPixelsPerInch) const {
    // The group controls are children of the area, so their geometry is in its coordinates.
    int groupsRight = aArea.x();
    if (const kit::RibbonTab* tab = Ribbon ? Ribbon->activeTab() : nullptr)
        for (int i = 0; i < tab->groupCount(); ++i)
            if (const QWidget* control = tab->group(i)->control(); control && !control->isHidden())
                groupsRight = std::max(groupsRight, control->geometry().x() + control->width());
    return RibbonLogoPlace(aArea, groupsRight, aPixelsPerInch);
}

void TBrakvikRibbonPainter::DrawTabGroupsArea(QPainter& aPainter, const QRect& aArea,
                                              double aPixelsPerInch) const {
    // The background leaves out the first and the last pixel row, which the next two calls fill
    // with the border colour.
    aPainter.fillRect(aArea.adjusted(0, 1, 0, -1), BackgroundColor());
    aPainter.fillRect(QRect(aArea.left(), aArea.top(), aArea.width(), 1), BorderColor());
    aPainter.fillRect(QRect(aArea.left(), aArea.bottom(), aArea.width(), 1), BorderColor());
    const TRibbonLogoPlace place = LogoPlace(aArea, aPixelsPerInch);
    const QPixmap& logo = place.Wide ? FTabLogo : FTabLogoIcon;
    // Covers both reasons for having no logo: the pixmap is missing, or the groups leave no room.
    // The background and borders are already painted by then.
    if (logo.isNull() || place.Rect.isEmpty()) return;
    // The pixmap is stretched to the scaled rectangle, so it seldom keeps its own size; smoothing
    // avoids jagged edges.
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    aPainter.drawPixmap(place.Rect, logo);
}

namespace {

// Has to match the toolkit's text character by character, line break included, because it names
// the text to be replaced.
const char16_t kPageRangeHint[] =
    u"Type page numbers and/or page ranges separated by commas,\nfor example 1,3,5-12";

// Each row gives the resource id, an ending added to the resource text, the area, and the
// toolkit's default text, whose ampersands and outer spaces belong to it. The area is needed
// because "Print..." occurs in both the viewer and the print dialog with different ids. An id may
// serve several defaults, as 20000683 does. " Orientation " sets the last field, the number of
// applications, to 2.
const TReplacedKitText kReplacedTexts[] = {
    // Ribbon menu
    {20000686, u"", kit::TextArea::Ribbon, u"Collapse the Ribbon"},
    {20000687, u"", kit::TextArea::Ribbon, u"Expand the Ribbon"},
    {20000683, u"", kit::TextArea::Ribbon, u"More Buttons"},
    {20000689, u"", kit::TextArea::Ribbon, u"&Show Quick Access Toolbar Below the Ribbon"},
    {20000688, u"", kit::TextArea::Ribbon, u"&Show Quick Access Toolbar Above the Ribbon"},
    {20000684, u"", kit::TextArea::Ribbon, u"Mi&nimize the Ribbon"},
    {20000682, u"", kit::TextArea::Ribbon, u"&Add to Quick Access Toolbar"},
    {20000685, u"", kit::TextArea::Ribbon, u"&Remove from Quick Access Toolbar"},
    {20000683, u"", kit::TextArea::Ribbon, u"Customize Quick Access Toolbar"},
    {20000690, u"", kit::TextArea::Ribbon, u"There are no pages to display"},
    // Document viewer
    {20000635, u"", kit::TextArea::DocumentViewer, u"Select Tool"},
    {20000636, u"", kit::TextArea::DocumentViewer, u"Hand Tool"},
    {20000637, u"", kit::TextArea::DocumentViewer, u"Zoom In"},
    {20000638, u"", kit::TextArea::DocumentViewer, u"Zoom Out"},
    {20000639, u"", kit::TextArea::DocumentViewer, u"Actual Size"},
    {20000640, u"", kit::TextArea::DocumentViewer, u"Zoom to Page Level"},
    {20000641, u"", kit::TextArea::DocumentViewer, u"Fit Width"},
    {20000642, u"", kit::TextArea::DocumentViewer, u"Previous View"},
    {20000643, u"", kit::TextArea::DocumentViewer, u"Next View"},
    {20000644, u"", kit::TextArea::DocumentViewer, u"Rotate Clockwise"},
    {20000645, u"", kit::TextArea::DocumentViewer, u"Rotate Counterclockwise"},
    {20000646, u"...", kit::TextArea::DocumentViewer, u"Print..."},
    {20000647, u"", kit::TextArea::DocumentViewer, u"Select All"},
    {20000648, u"...", kit::TextArea::DocumentViewer, u"Document Properties..."},
    // Print dialog, page setup and printing
    {20000732, u"", kit::TextArea::Printing, u"Previe&w"},
    {20000691, u"", kit::TextArea::Printing, u"Print"},
    {20000692, u"", kit::TextArea::Printing, u" Printer "},
    {20000693, u":", kit::TextArea::Printing, u"&Name:"},
    {20000694, u":", kit::TextArea::Printing, u"Status:"},
    {20000695, u":", kit::TextArea::Printing, u"Type:"},
    {20000696, u":", kit::TextArea::Printing, u"Where:"},
    {20000697, u":", kit::TextArea::Printing, u"Comment:"},
    {20000698, u"", kit::TextArea::Printing, u"Print as Image"},
    {20000699, u"", kit::TextArea::Printing, u"Print to &File"},
    {20000700, u"", kit::TextArea::Printing, u" Page range "},
    {20000701, u"", kit::TextArea::Printing, u"&All"},
    {20000702, u"", kit::TextArea::Printing, u"Curr&ent Page"},
    {20000703, u"", kit::TextArea::Printing, u"&Selection"},
    {20000704, u":", kit::TextArea::Printing, u"&Pages:"},
    {20000705, u"", kit::TextArea::Printing, kPageRangeHint},
    {20000706, u"", kit::TextArea::Printing, u" Copies "},
    {20000707, u":", kit::TextArea::Printing, u"N&umber of Pages:"},
    {20000710, u"", kit::TextArea::Printing, u"All"},
    {20000711, u"", kit::TextArea::Printing, u"Even"},
    {20000712, u"", kit::TextArea::Printing, u"Odd"},
    {20000708, u":", kit::TextArea::Printing, u"Number of &Copies:"},
    {20000709, u"", kit::TextArea::Printing, u"Colla&te Copies"},
    {20000721, u"", kit::TextArea::Printing, u"Placement and &Scaling"},
    {20000722, u":", kit::TextArea::Printing, u"&Adjust To:"},
    {20000723, u"", kit::TextArea::Printing, u"&Fit to Page Width"},
    {20000724, u"", kit::TextArea::Printing, u"% normal size"},
    {20000725, u"", kit::TextArea::Printing, u"Center on page"},
    {20000726, u"", kit::TextArea::Printing, u"Hori&zontally"},
    {20000727, u"", kit::TextArea::Printing, u"&Vertically"},
    {20000728, u"", kit::TextArea::Printing, u" Orientation ", 2},
    {20000729, u"", kit::TextArea::Printing, u"Au&to"},
    {20000730, u"", kit::TextArea::Printing, u"P&ortrait"},
    {20000731, u"", kit::TextArea::Printing, u"&Landscape"},
    {20000713, u"...", kit::TextArea::Printing, u"P&roperties..."},
    {20000714, u"...", kit::TextArea::Printing, u"Net&work..."},
    {20000715, u"...", kit::TextArea::Printing, u"&Browse..."},
    {20000716, u"...", kit::TextArea::Printing, u"Pa&ge Setup..."},
    {20000717, u"...", kit::TextArea::Printing, u"Pre&view..."},
    {20000718, u"...", kit::TextArea::Printing, u"Print..."},
    {20000719, u"", kit::TextArea::Printing, u"Cancel"},
    {20000733, u"", kit::TextArea::Printing, u"&Page"},
    {20000734, u"", kit::TextArea::Printing, u"Of"},
    {20000735, u"", kit::TextArea::Printing, u"Pages"},
    {20000736, u":", kit::TextArea::Printing, u"Paper Size:"},
    {20000737, u"", kit::TextArea::Printing, u"Page Setup"},
    {20000738, u"", kit::TextArea::Printing, u"&Margins"},
    {20000739, u"", kit::TextArea::Printing, u"&Header / Footer"},
    {20000740, u"", kit::TextArea::Printing, u"&Scaling"},
    {20000741, u"", kit::TextArea::Printing, u" Paper "},
    {20000742, u":", kit::TextArea::Printing, u"&Width:"},
    {20000743, u":", kit::TextArea::Printing, u"H&eight:"},
    {20000744, u":", kit::TextArea::Printing, u"Paper so&urce:"},
    {20000745, u"", kit::TextArea::Printing, u" Print Order "},
    {20000746, u"", kit::TextArea::Printing, u"&Down, then over"},
    {20000747, u"", kit::TextArea::Printing, u"O&ver, then down"},
    {20000748, u"", kit::TextArea::Printing, u" Shading "},
    {20000749, u"", kit::TextArea::Printing, u"Print using &gray shading"},
    {20000750, u":", kit::TextArea::Printing, u"&Top:"},
    {20000751, u":", kit::TextArea::Printing, u"&Left:"},
    {20000752, u":", kit::TextArea::Printing, u"Ri&ght:"},
    {20000753, u":", kit::TextArea::Printing, u"&Bottom:"},
    {20000754, u":", kit::TextArea::Printing, u"H&eader:"},
    {20000755, u":", kit::TextArea::Printing, u"Foote&r:"},
    {20000756, u"", kit::TextArea::Printing, u"&Fix"},
    {20000757, u"", kit::TextArea::Printing, u"Restore &Original"},
    {20000769, u"", kit::TextArea::Printing, u"&Reverse on even pages"},
    {20000758, u"", kit::TextArea::Printing, u"Header "},
    {20000759, u"...", kit::TextArea::Printing, u"&Font..."},
    {20000760, u"", kit::TextArea::Printing, u"&Background"},
    {20000761, u"", kit::TextArea::Printing, u"Footer "},
    {20000762, u"...", kit::TextArea::Printing, u"Fo&nt..."},
    {20000763, u"", kit::TextArea::Printing, u"Back&ground"},
    {20000764, u"", kit::TextArea::Printing, u" Vertical Alignment "},
    {20000765, u"", kit::TextArea::Printing, u" Predefined Functions "},
    {20000766, u"...", kit::TextArea::Printing, u"&More Colors..."},
    {20000767, u"...", kit::TextArea::Printing, u"&Fill Effects..."},
    {20000768, u"", kit::TextArea::Printing, u"&No Fill"},
};

// Falls back to 96, the usual logical resolution, when there is no primary screen.
double screenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

} // namespace

// The span refers to the static table without copying it, so it stays valid as long as the program
// runs.
std::span<const TReplacedKitText> ReplacedKitTexts() {
    return kReplacedTexts;
}

// lcMain is a child of the window and is deleted by Qt with it, while the painter is held by a
// unique_ptr. No paint callback is set here; that waits for Init.
TfrmBrakvikCustomRibbonMain::TfrmBrakvikCustomRibbonMain(QWidget* aOwner)
    : TfrmCustomRibbonMain(aOwner), lcMain(new kit::LayoutControl(this)),
      FRibbonSkin(std::make_unique<TBrakvikRibbonPainter>()) {
    setObjectName(QStringLiteral("frmBrakvikCustomRibbonMain"));
    lcMain->setObjectName(QStringLiteral("lcMain"));
    lgMain = lcMain->root();
    setCentralWidget(lcMain);
    // The base class has created the ribbon by now. Without this pointer the painter would see no
    // groups and could lay the logo over them.
    FRibbonSkin->Ribbon = rbMain;
}

// The members of this class are destroyed before the base class, so the ribbon can outlive
// FRibbonSkin for a moment.
TfrmBrakvikCustomRibbonMain::~TfrmBrakvikCustomRibbonMain() {
    // The ribbon may paint until it goes; it must not reach the painter afterwards.
    rbMain->setAreaPainter(nullptr);
}

// The base class is set up first. The same skin name then goes to the bar manager, the widgets and
// the ribbon, which each keep their own setting; leaving one out would mix two looks.
void TfrmBrakvikCustomRibbonMain::Init() {
    TfrmCustomRibbonMain::Init();
    bmMain->setSkinName(ui::kBrakvikSkin);
    ui::applySkin(this, ui::kBrakvikSkin);
    rbMain->setColorSchemeName(ui::kBrakvikSkin);
    rbMain->setAreaPainter([this](QPainter& painter, const QRect& area) {
        // The resolution is asked for at each paint, so a changed screen setting takes effect
        // without another Init.
        FRibbonSkin->DrawTabGroupsArea(painter, area, screenPixelsPerInch());
    });
    for (const char* entry : {"rpmiMoreCommands", "rpmiCustomizeRibbon", "rpmiCustomizeQAT"})
        rbMain->removeContextEntry(QString::fromUtf8(entry));
}

// Runs after the base class has loaded its texts, so the entries of this table are applied last.
// The language library must be loaded before, because GetResText is read here and the result is
// handed on as finished text.
void TfrmBrakvikCustomRibbonMain::LoadDevExpressResStrings() {
    TfrmCustomRibbonMain::LoadDevExpressResStrings();
    // Starts from zero so that a repeated call does not add to the earlier count.
    FReplacedTexts = 0;
    for (const TReplacedKitText& entry : kReplacedTexts) {
        for (int i = 0; i < entry.Applications; ++i) {
            // The ending keeps punctuation out of the translations: for "&Name:" the text of
            // 20000693 is fetched and a colon is added before it replaces the default.
            kit::setKitText(entry.Area, QString::fromUtf16(entry.Default),
                            GetResText(entry.Id) + QString::fromUtf16(entry.Ending));
            // Counts applications, not table rows, so " Orientation " adds 2.
            ++FReplacedTexts;
        }
    }
}

// Reports the wheel event as handled without acting on it, so that the caller has nothing left to
// do with it.
void TfrmBrakvikCustomRibbonMain::DoRibbonMouseWheel(QWheelEvent&, bool& aHandled) {
    aHandled = true;
}

} // namespace shell
