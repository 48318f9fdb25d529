/*
 * Runs the start tab of the ribbon, where the user picks the load introduction, the edges, the
 * design code and the documents for the current position. The constructor creates actions, bar
 * items and toolbars, InitComponents gives the actions their tags, and ActButtonExecute turns a
 * tag into a change of the position held by dmZRB. Changes are announced through dmZRB, and
 * NotifyChange and UpdateVisibilities bring the controls back in line with the data. The gallery
 * and the submenus are rebuilt from that data, so their click handlers end by showing what is
 * stored, not what was clicked.
 */
#include "shell/ZRBStartForm.h"

#include "shell/ChangeItems.h"
#include "shell/EingabeEinstellungen.h"
#include "shell/RevitTransfer.h"
#include "shell/ShellForms.h"
#include "shell/ShellPosition.h"

#include "input/CustomEingabe.h"

#include "foundation/GetResources.h"
#include "foundation/Utils.h"
#include "model/GraphicWindow.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DialogService.h"
#include "platform/Shell.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Control.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/Ribbon.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRegularExpression>

#include <set>

namespace shell {

namespace {

// The tab's pictures at the indexes its items address (pictures of ours). The indexes the shared lists fix:
// 7 PDF, 8 DWG, 11-14, 22, 30, 31 channel positions, 15 folder, 25-29 and 32-34 design codes.
enum : int {
    kImgCalculate = 0,
    kImgEdge11 = 1,
    kImgEdge12 = 2,
    kImgEdge21 = 3,
    kImgEdge22 = 4,
    kImgEdgeAll = 5,
    kImgSettings = 6,
    kImgPdf = 7,
    kImgDwg = 8,
    kImgSeismic = 9,
    kImgSaveGraphic = 10,
    kImgFolder = 15,
    kImgReleaseHistory = 16,
    kImgRevit = 17,
    kImgEurope = 25,
    // One more than the highest index in use, 34. Indexes below it without a case in startPicture,
    // such as 18 or 23, come out as transparent pictures, so a gap does no harm to the numbering.
    kImageCount = 35,
};

const QColor kInk(0x2b, 0x57, 0x9a);
const QColor kAccent(0xf2, 0xb1, 0x34);
const QColor kConcrete(0xb8, 0xbc, 0xc2);

// A tile with a short text (documents, design codes).
void drawTile(QPainter& p, const QColor& aColour, const QString& aText) {
    p.setPen(QPen(aColour.darker(140), 1.5));
    p.setBrush(aColour);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont font = p.font();
    // Three letters need the smaller size to fit the tile: "PDF" is drawn at 10 pixels, "EU" at
    // 13.
    font.setPixelSize(aText.size() > 2 ? 10 : 13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, aText);
}

// A channel position: the concrete member, the channel (ink) and, for brackets, the bracket (accent).
void drawChannelPosition(QPainter& p, int aIndex) {
    p.setPen(QPen(kConcrete.darker(130), 1));
    p.setBrush(kConcrete);
    // Three layouts cover all positions: 11, 14 and 31 show an upright member with the channel on
    // its right face, 13 has the channel on the end face of a slab, and the rest (12, 22, 30) have
    // it on top of the slab.
    const bool wall = aIndex == 11 || aIndex == 14 || aIndex == 31;
    if (wall)
        p.drawRect(QRectF(2, 2, 12, 28));
    else
        p.drawRect(QRectF(2, 16, 28, 14));
    p.setPen(QPen(kInk, 2.5));
    const bool front = aIndex == 13;
    if (wall)
        p.drawLine(QPointF(14, 8), QPointF(14, 24));
    else if (front)
        p.drawLine(QPointF(30, 18), QPointF(30, 28));
    else
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
    // Index 22 gets a second channel line below the first; the bracket is then drawn as for the
    // other slab pictures.
    if (aIndex == 22) p.drawLine(QPointF(6, 22), QPointF(26, 22));
    // 11 is the one picture without a bracket, so it ends with member and channel.
    if (aIndex != 11) {
        p.setPen(QPen(kAccent.darker(130), 1));
        p.setBrush(kAccent);
        if (wall)
            p.drawPolygon(QPolygonF({{14, 10}, {28, 10}, {28, 14}, {14, 22}}));
        else if (front)
            p.drawRect(QRectF(24, 8, 6, 10));
        else
            p.drawPolygon(QPolygonF({{8, 16}, {24, 16}, {20, 6}, {12, 6}}));
    }
    if (aIndex == 30 || aIndex == 31) { // the QEV line's reinforcement
        p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 1.2, Qt::DashLine));
        if (wall)
            p.drawLine(QPointF(8, 4), QPointF(8, 28));
        else
            p.drawLine(QPointF(4, 24), QPointF(28, 24));
    }
}

QPixmap startPicture(int aIndex, int aSide) {
    QPixmap pixmap(aSide, aSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All drawing code below works on a grid of 32 by 32 units, and this scale fits it to the
    // wanted size: a side of 80 gives a factor of 2.5, a side of 16 gives 0.5. New pictures have
    // to stay within 0 to 32 or they are cut off.
    p.scale(aSide / 32.0, aSide / 32.0);
    p.setPen(QPen(kInk, 1.6));
    switch (aIndex) {
    case kImgCalculate:
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 5, 16, 6));
        p.setBrush(kAccent);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(8 + c * 6, 14 + r * 5, 3.5, 3));
        break;
    case kImgEdge11:
    case kImgEdge12:
    case kImgEdge21:
    case kImgEdge22:
    case kImgEdgeAll: {
        p.setBrush(kConcrete);
        p.drawRect(QRectF(6, 6, 20, 20));
        p.setPen(QPen(kAccent.darker(120), 3));
        // Bottom, top, left, right, in the order of kImgEdge11 to kImgEdge22. The index is the
        // distance from kImgEdge11, so kImgEdge21 (3) takes entry 2, the left side. The four
        // constants must stay consecutive and in this order.
        const QLineF edges[] = {{6, 26, 26, 26}, {6, 6, 26, 6}, {6, 6, 6, 26}, {26, 6, 26, 26}};
        if (aIndex == kImgEdgeAll) {
            p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 3));
            p.drawLine(QPointF(4, 4), QPointF(28, 28));
        } else {
            p.drawLine(edges[aIndex - kImgEdge11]);
        }
        break;
    }
    case kImgSettings:
        p.setBrush(kInk);
        for (int i = 0; i < 8; ++i) {
            // Save and restore keep the shift to the centre and the turn of one tooth from adding
            // to the next. Eight teeth at steps of 45 degrees close the circle.
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawRect(QRectF(-2.5, -14, 5, 6));
            p.restore();
        }
        p.drawEllipse(QPointF(16, 16), 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 4, 4);
        break;
    case kImgPdf:
        drawTile(p, QColor(0xc0, 0x39, 0x2b), QStringLiteral("PDF"));
        break;
    case kImgDwg:
        drawTile(p, QColor(0x27, 0x7d, 0x8c), QStringLiteral("DWG"));
        break;
    case kImgSeismic:
        p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 2));
        p.drawPolyline(
            QPolygonF({{2, 16}, {7, 16}, {10, 6}, {14, 26}, {18, 4}, {22, 24}, {25, 16}, {30, 16}}));
        break;
    case kImgSaveGraphic:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 4, 24, 24));
        p.setPen(QPen(kAccent.darker(120), 2));
        p.drawLine(QPointF(8, 22), QPointF(24, 10));
        p.drawEllipse(QPointF(12, 12), 4, 4);
        break;
    case kImgFolder:
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF({{2, 7}, {12, 7}, {15, 10}, {30, 10}, {30, 27}, {2, 27}}));
        break;
    case kImgReleaseHistory:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.drawLine(QPointF(16, 16), QPointF(16, 7));
        p.drawLine(QPointF(16, 16), QPointF(23, 19));
        break;
    case kImgRevit:
        drawTile(p, QColor(0x1f, 0x5f, 0xa8), QStringLiteral("R"));
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 22:
    case 30:
    case 31:
        drawChannelPosition(p, aIndex);
        break;
    case 25:
        drawTile(p, QColor(0x1f, 0x3f, 0x99), QStringLiteral("EU"));
        break;
    case 26:
        drawTile(p, QColor(0xb2, 0x22, 0x34), QStringLiteral("US"));
        break;
    case 27:
        drawTile(p, QColor(0xd5, 0x2b, 0x1e), QStringLiteral("CA"));
        break;
    case 28:
        drawTile(p, QColor(0x00, 0x24, 0x7d), QStringLiteral("AU"));
        break;
    case 29:
        drawTile(p, QColor(0xde, 0x29, 0x10), QStringLiteral("HK"));
        break;
    case 32:
        drawTile(p, QColor(0x33, 0x33, 0x33), QStringLiteral("DE"));
        break;
    case 33:
        drawTile(p, QColor(0xda, 0x29, 0x1c), QStringLiteral("CH"));
        break;
    case 34:
        drawTile(p, QColor(0x01, 0x21, 0x69), QStringLiteral("UK"));
        break;
    default:
        break;
    }
    return pixmap;
}

// Drawn when a view first shows them, once per size for every start form of the session.
void fillImages(kit::ImageList& aList) {
    aList.addDrawn(kImageCount, [](int aIndex, QSize aSize) {
        const int side = aSize.width();
        // The key holds both size and index, for instance "ZRBStart/32/7", since the same picture
        // is drawn anew for each size instead of being scaled. QPixmapCache may drop entries when
        // it is full; the lookup then fails and the picture is simply drawn again.
        const QString key = QStringLiteral("ZRBStart/%1/%2").arg(side).arg(aIndex);
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            picture = startPicture(aIndex, side);
            QPixmapCache::insert(key, picture);
        }
        return picture;
    });
}

// Gives the ordinary bracket that stands in for a QEV bracket; any other position comes back
// unchanged, so callers need not test first.
TChannelPosition plainBracket(TChannelPosition aPosition) {
    if (aPosition == cpTopOfSlabBracket_QEV) return cpTopOfSlabBracket;
    if (aPosition == cpGeneralBracket_QEV) return cpGeneralBracket;
    return aPosition;
}

// Any answer other than dbYes, closing the question included, counts as a refusal.
bool confirmed(int32_t aQuestion) {
    return platform::DialogService::instance().confirm(GetResText(aQuestion)) == platform::dbYes;
}

// "Dokumente" in any case replaced by the text.
QString withDocumentsText(QString aName, const QString& aOld, const QString& aNew) {
    // An empty search text would match at every place in the name and scatter the new text between
    // its letters, so the name is returned as it is.
    if (aOld.isEmpty()) return aName;
    return aName.replace(aOld, aNew, Qt::CaseInsensitive);
}

// One choice of the gallery: the position it sets, the resource number of its caption, its picture
// index, and whether it is offered only when the position's CanQEV() holds.
struct GalleryEntry {
    TChannelPosition Position;
    int32_t Text;
    int Image;
    bool QEV;
};

// The order here is the order in the gallery. A channel position missing from this table can still
// be stored in a project; the gallery then has no item to select for it.
const GalleryEntry kGallery[] = {
    {cpWand, 1471, 11, false},
    {cpTopOfSlabBracket, 1472, 12, false},
    {cpFrontFaceBracket, 1473, 13, false},
    {cpGeneralBracket, 1474, 14, false},
    {cpTwoRailsBracket, 20000783, 22, false},
    {cpTopOfSlabBracket_QEV, 20007796, 30, true},
    {cpGeneralBracket_QEV, 20007797, 31, true},
};

// The word looked for in folder names when the menus are first built. Later language changes look
// for the text put in its place, which each folder item carries in its "description" property.
const QString kDocumentsWord = QStringLiteral("Dokumente");
const char* const kDescription = "description";

} // namespace

void TDeleteLater::operator()(QObject* aObject) const {
    // Deletion is left to the event loop, so an object can be given up while one of its own
    // signals is still being handled, as happens when a click leads to a menu being rebuilt.
    if (aObject) aObject->deleteLater();
}

TfrmZRBStart::TfrmZRBStart(QWidget* aOwner) : TfrmCustomRibbon(aOwner) {
    setObjectName(QStringLiteral("frmZRBStart"));
    fillImages(il16);
    fillImages(il32);
    fillImages(il80);

    // Captions are not set here: LoadResStrings fills them in so that they can change with the
    // language. Tags follow in InitComponents.
    const auto action = [this](const char* aName, int aImage) {
        kit::Action* a = alMain->add(QString::fromLatin1(aName));
        a->setImageIndex(aImage);
        return a;
    };
    actCalculate = action("actCalculate", kImgCalculate);
    actEdgeYNegative = action("actEdgeYNegative", kImgEdge11);
    actEdgeY = action("actEdgeY", kImgEdge12);
    actEdgeXNegative = action("actEdgeXNegative", kImgEdge21);
    actEdgeX = action("actEdgeX", kImgEdge22);
    actEdgeAll = action("actEdgeAll", kImgEdgeAll);
    actShowSettings = action("actShowSettings", kImgSettings);
    actShowReleaseHistory = action("actShowReleaseHistory", kImgReleaseHistory);
    actSaveGraphic = action("actSaveGraphic", kImgSaveGraphic);
    actCalcCategory = action("actCalcCategory", kImgSeismic);
    actExportToRevit = action("actExportToRevit", kImgRevit);
    actDesignMethod = action("actDesignMethod", kImgEurope);
    actShowPdfDocuments = action("actShowPdfDocuments", kImgPdf);
    actShowCadDocuments = action("actShowCadDocuments", kImgDwg);
    // The checked state stands for the seismic category seikCDEF; InitEditors sets it from the
    // loads.
    actCalcCategory->setCheckable(true);

    const auto button = [this](const char* aName, kit::Action* aAction, const char* aKeyTip, bool aLarge,
                               bool aCheck) {
        auto* b = bmMain->add<kit::BarButton>(QString::fromLatin1(aName));
        b->setAction(aAction);
        if (aCheck) b->setStyle(kit::BarButton::Style::Check);
        if (aLarge) b->setSize(kit::BarButton::Size::Large);
        b->setKeyTip(QString::fromLatin1(aKeyTip));
        return b;
    };
    const auto label = [this](const char* aName, const char* aCaption) {
        auto* l = bmMain->add<kit::BarLabel>(QString::fromLatin1(aName));
        l->setCaption(QString::fromUtf8(aCaption));
        return l;
    };
    // Only the picture of the head action is copied and the action itself is not attached. Its
    // caption therefore does not reach the submenu by itself, and LoadResStrings has to copy it
    // over.
    const auto submenu = [this](const char* aName, kit::Action* aHead, const char* aKeyTip) {
        auto* s = bmMain->add<kit::BarSubItem>(QString::fromLatin1(aName));
        s->setImageIndex(aHead->imageIndex());
        s->setKeyTip(QString::fromLatin1(aKeyTip));
        return s;
    };
    btnCalculate = button("btnCalculate", actCalculate, "CA", true, false);
    rgiLasteinleitung = bmMain->add<kit::GalleryBarItem>(QStringLiteral("rgiLasteinleitung"));
    rgiLasteinleitung->setImages(&il80);
    rgiLasteinleitung->setKeyTip(QStringLiteral("LO"));
    rgiLasteinleitung->setClickHandler([this](kit::GalleryItem& aItem) { LasteinleitungClick(aItem); });
    btnEdgeYNegative = button("btnEdgeYNegative", actEdgeYNegative, "E11", false, true);
    btnEdgeY = button("btnEdgeY", actEdgeY, "E12", false, true);
    btnEdgeXNegative = button("btnEdgeXNegative", actEdgeXNegative, "E21", false, true);
    btnEdgeX = button("btnEdgeX", actEdgeX, "E22", false, true);
    // These captions are symbols and not resource texts, so LoadResStrings leaves them as they
    // are.
    beiEdgeYNegative = label("beiEdgeYNegative", "c11");
    beiEdgeY = label("beiEdgeY", "c12");
    beiEdgeXNegative = label("beiEdgeXNegative", "c21-x");
    beiEdgeX = label("beiEdgeX", "c22-x");
    btnEdgeAll = button("btnEdgeAll", actEdgeAll, "", false, false);
    btn1 = button("btn1", actShowSettings, "SE", true, false);
    bsiDesignMethod = submenu("bsiDesignMethod", actDesignMethod, "DM");
    btnCalcCategory = button("btnCalcCategory", actCalcCategory, "SD", false, false);
    bsiShowPdfDocuments = submenu("bsiShowPdfDocuments", actShowPdfDocuments, "PDF");
    bsiShowCadDocuments = submenu("bsiShowCadDocuments", actShowCadDocuments, "CAD");
    btnSaveCAD = button("btnSaveCAD", actSaveGraphic, "GE", false, false);
    btnShowReleaseHistory = button("btnShowReleaseHistory", actShowReleaseHistory, "VH", false, false);
    btnExportToRevit = button("btnExportToRevit", actExportToRevit, "RE", false, false);

    // Adds the items in the order given and appends the bar to the ribbon tab, so the calls below
    // also fix the order of the groups.
    const auto toolbar = [this](const char* aName, std::initializer_list<kit::BarItem*> aItems) {
        kit::Toolbar* bar = bmMain->addToolbar(QString::fromLatin1(aName));
        for (kit::BarItem* item : aItems)
            bar->addItem(item);
        rtMain->addGroup(bar);
        return bar;
    };
    barCalculation = toolbar("barCalculation", {btnCalculate});
    barLasteinleitung = toolbar("barLasteinleitung", {rgiLasteinleitung});
    barEdges = toolbar("barEdges", {btnEdgeYNegative, beiEdgeYNegative, btnEdgeY, beiEdgeY, btnEdgeXNegative,
                                    beiEdgeXNegative, btnEdgeX, beiEdgeX, btnEdgeAll});
    barSettings = toolbar("barSettings", {btn1, bsiDesignMethod, btnCalcCategory});
    barProgram = toolbar("barProgram", {bsiShowPdfDocuments, bsiShowCadDocuments, btnSaveCAD,
                                        btnShowReleaseHistory, btnExportToRevit});
}

TfrmZRBStart::~TfrmZRBStart() = default;

void TfrmZRBStart::InitComponents() {
    TfrmCustomRibbon::InitComponents();
    // These numbers are the cases of the switch in ActButtonExecute, so a new command needs an
    // entry in both places. The three submenu heads carry 0, which matches no case and ends in its
    // default.
    const std::pair<kit::Action*, int> tags[] = {
        {actCalculate, 13},       {actEdgeYNegative, 2002},   {actEdgeY, 2003},
        {actEdgeXNegative, 2004}, {actEdgeX, 2005},           {actEdgeAll, 25},
        {actShowSettings, 4},     {actShowReleaseHistory, 5}, {actSaveGraphic, 24},
        {actCalcCategory, 28},    {actExportToRevit, 29},     {actDesignMethod, 0},
        {actShowPdfDocuments, 0}, {actShowCadDocuments, 0},
    };
    for (const auto& [a, tag] : tags)
        a->setTag(tag);
}

IRevitExchange* TfrmZRBStart::revit() const {
    // The exchange is asked for anew on each call and may be null when no source has been set, so
    // callers test the result before using it.
    return FRevitExchange ? FRevitExchange() : nullptr;
}

bool TfrmZRBStart::revitInstalled() const {
    IRevitExchange* exchange = revit();
    return exchange && exchange->IsRevitInstalled();
}

QWidget* TfrmZRBStart::dialogOwner() const {
    return FDialogOwner ? FDialogOwner : kit::mainWindow();
}

void TfrmZRBStart::Init() {
    TfrmCustomRibbon::Init();
    // Needs the base class initialised first. InitEditors does nothing without a current position,
    // while the document menus below are filled either way.
    InitEditors();
    // The document folders are read from disk here and not on a change of language or position, so
    // files added later appear after the next Init.
    BuildDocumentMenus();
    // A first setting from the installation alone; UpdateVisibilities later also asks for the
    // plug-in.
    actExportToRevit->setEnabled(revitInstalled());
}

// Brings the stored position into a permitted state first and then builds the controls from it. It
// runs on Init, after a language change and after a change of channel position, so it has to give
// the same result when repeated.
void TfrmZRBStart::InitEditors() {
    TfrmCustomRibbon::InitEditors();
    if (!dmZRB || !dmZRB->CurrentPosition()) return;
    kit::BarManagerUpdate update(*bmMain);
    TZRBPosition& position = currentPosition();
    TParameterGeometry& geometry = position.Geometry();
    TParameterChannelLoad& loads = position.Loads();
    // Must come before the gallery is built: with CanQEV() false the QEV entries are left out, and
    // a position still set to cpGeneralBracket_QEV would find no item. As cpGeneralBracket it
    // finds the one with picture 14.
    if (!position.CanQEV()) geometry.FChannelPosition = plainBracket(geometry.FChannelPosition);
    BuildLasteinleitung();
    BuildDesignMethods();
    // A QEV bracket goes with category seikAB and no seismic type, so anything else is reset here.
    if (isQEVBracket(geometry.FChannelPosition) && loads.FSeismicKategorieType != seikAB) {
        loads.FSeismicKategorieType = seikAB;
        loads.FSeismicType = seiNone;
        dmZRB->QueueNotifyChange(kItemSeismicCategory, false);
    }
    // Category seikAB never keeps a seismic type. After the block above the type is already
    // seiNone, so the same call cannot queue the notification twice.
    if (loads.FSeismicKategorieType == seikAB && loads.FSeismicType != seiNone) {
        loads.FSeismicType = seiNone;
        dmZRB->QueueNotifyChange(kItemSeismicCategory, false);
    }
    actCalcCategory->setChecked(loads.FSeismicKategorieType == seikCDEF);
}

// ---- the load-introduction gallery ----

void TfrmZRBStart::BuildLasteinleitung() {
    // The kit's gallery selects silently, so the click handler stays connected while it is rebuilt.
    const bool canQEV = currentPosition().CanQEV();
    rgiLasteinleitung->clear();
    kit::GalleryGroup* group = rgiLasteinleitung->addGroup(QStringLiteral("rggLasteinleitung"));
    group->caption = GetResText(1475);
    group->headerVisible = !group->caption.isEmpty();
    for (const GalleryEntry& entry : kGallery) {
        // Leaves five of the seven entries when QEV is not possible for this position.
        if (entry.QEV && !canQEV) continue;
        kit::GalleryItem* item = AddGalleryItem(group, GetResText(entry.Text), entry.Image, QString());
        // The tag carries the channel position; ShowLasteinleitung finds the selected item by it
        // and LasteinleitungClick reads the choice from it.
        item->tag = entry.Position;
    }
    ShowLasteinleitung();
}

void TfrmZRBStart::ShowLasteinleitung() {
    kit::GalleryGroup* group = rgiLasteinleitung->group(QStringLiteral("rggLasteinleitung"));
    // Stays null when the stored position has no item, for example cpDecke, which the gallery does
    // not offer. No item is then shown as chosen.
    kit::GalleryItem* selected = nullptr;
    if (group)
        for (const auto& item : group->items())
            if (item->tag == currentPosition().Geometry().FChannelPosition) selected = item.get();
    rgiLasteinleitung->setSelectedItem(selected);
    if (selected) ShowGalleryItem(rgiLasteinleitung, QString());
}

void TfrmZRBStart::LasteinleitungClick(kit::GalleryItem& aItem) {
    // Copied first: the change handling rebuilds the gallery, and the item with it.
    const auto chosen = TChannelPosition(aItem.tag);
    TZRBPosition& position = currentPosition();
    // The question comes only for a real change; a click on the current item skips it. On refusal
    // nothing is written, and the call at the end puts the selection back on the stored position.
    if (chosen != position.Geometry().FChannelPosition && confirmed(1729)) {
        // The slotted layout is kept only for the bracket on two rails; any other choice clears
        // it.
        if (chosen != cpTwoRailsBracket) position.Bracket().FLayoutSlotted = lltnone;
        position.Geometry().FChannelPosition = chosen;
        // Positions without a bracket take a single load, bracket positions take the bracket load,
        // and cpTwoRailsEqualLoads keeps the load type it has. Of the first group the gallery
        // offers only cpWand; the other cases keep the rule complete for positions set elsewhere.
        // cpTwoRailsBracket falls under the default and gets ltBracket.
        switch (chosen) {
        case cpDecke:
        case cpWand:
        case cpBoden:
        case cpRippeUnten:
        case cpRippeSeitlich:
        case cpStirnseitig:
            position.Loads().SetLoadType(ltSingle);
            break;
        case cpTwoRailsEqualLoads:
            break;
        default:
            position.Loads().SetLoadType(ltBracket);
            break;
        }
        // With a QEV bracket the regular and the additional shear reinforcement are switched off
        // in both directions. The flags are cleared, while their other values stay untouched.
        if (isQEVBracket(chosen)) {
            TParameterReinforcementShear& shear = position.ReinforcementShear();
            shear.RegularX().FEnabled = false;
            shear.RegularY().FEnabled = false;
            shear.ZulageX().FEnabled = false;
            shear.ZulageY().FEnabled = false;
        }
        // Sent after all fields are written, because the handling reads the position again:
        // NotifyChange calls InitEditors for this item, and that may adjust the data further.
        dmZRB->ProjectChanged(kItemChannelPosition);
        dmZRB->ProjectChanged(kItemDrawing);
    }
    ShowLasteinleitung();
}

// ---- the design code submenu ----

void TfrmZRBStart::BuildDesignMethods() {
    // The menu lets go of its items before the lists that keep them are emptied, so it does not
    // point at buttons already given up.
    bsiDesignMethod->clearItems();
    FBarSubItemsEC.clear();
    FBarButtonsEC.clear();
    FDesignButtons.clear();
    // Makes one check button per design code, with the code as its tag for MarkDesignMethod. The
    // click handler captures the code by value and not the button, so it does not depend on the
    // button once the menu is rebuilt.
    const auto button = [this](TProductMode aMode, const QString& aCaption, int aImage, bool aEC) {
        auto* b = bmMain->add<kit::BarButton>(QStringLiteral("btnDesignMethod%1").arg(int(aMode)));
        b->setStyle(kit::BarButton::Style::Check);
        b->setTag(aMode);
        b->setCaption(aCaption);
        b->setImageIndex(aImage);
        if (aEC) b->setHint(aCaption);
        connect(b->action(), &QAction::triggered, this, [this, aMode] { DesignMethodClick(aMode); });
        // Codes of the EN 1992-4 submenu are kept apart from those of the top level; both lists
        // are emptied together at the next build.
        if (aEC)
            FBarButtonsEC.emplace_back(b);
        else
            FDesignButtons.emplace_back(b);
        return b;
    };
    const QString en = GetResText(20001201);
    bsiDesignMethod->addItem(button(pmEurope, GetResText(20000785), 25, false));
    // The one nested level of this menu. MarkDesignMethod descends into it, so a code placed here
    // is marked like those outside.
    auto* ec = bmMain->add<kit::BarSubItem>(QStringLiteral("bsiEN1992_4"));
    ec->setCaption(en);
    ec->setHint(en);
    ec->setImageIndex(25);
    FBarSubItemsEC.emplace_back(ec);
    ec->addItem(button(pmEN1992_4_2018, QStringLiteral("%1 %2").arg(en, GetResText(20001219)), 25, true));
    // National variants join the common name and their own text with "/ ", while the general
    // edition above uses a plain space.
    ec->addItem(button(pmEN1992_4_2018_D, en + QStringLiteral("/ ") + GetResText(20001202), 32, true));
    ec->addItem(button(pmEN1992_4_2018_CH, en + QStringLiteral("/ ") + GetResText(20001217), 33, true));
    ec->addItem(button(pmEN1992_4_2018_UK, en + QStringLiteral("/ ") + GetResText(20001218), 34, true));
    bsiDesignMethod->addItem(ec);
    bsiDesignMethod->addItem(button(pmUSA_imperial, GetResText(1665), 26, false));
    bsiDesignMethod->addItem(button(pmUSA_metric, GetResText(1666), 26, false));
    bsiDesignMethod->addItem(button(pmCanada, GetResText(20000261), 27, false));
    bsiDesignMethod->addItem(button(pmHongKong, GetResText(20000617), 29, false));
    bsiDesignMethod->addItem(button(pmAustralia, GetResText(20001153), 28, false));
    // Comes last because it needs all buttons in the menu to find the one in force.
    MarkDesignMethod();
}

void TfrmZRBStart::MarkDesignMethod() {
    const int mode = currentPosition().ProductMode();
    // A std::function, because the lambda calls itself for submenus and a lambda has no name of
    // its own to call.
    const std::function<void(kit::BarSubItem&)> mark = [&](kit::BarSubItem& aMenu) {
        for (kit::BarItem* item : aMenu.items()) {
            if (auto* sub = qobject_cast<kit::BarSubItem*>(item)) {
                mark(*sub);
            } else if (auto* b = qobject_cast<kit::BarButton*>(item)) {
                // Every button is set, not just the matching one, since a check button changes its
                // own state on a click and may have to be put back after a refused question.
                b->setDownSilently(b->tag() == mode);
                if (b->tag() != mode) continue;
                // The head of the menu shows the code in force, with its caption and picture. If
                // no button carries the mode, the head keeps what it had.
                bsiDesignMethod->setCaption(b->caption());
                bsiDesignMethod->setImageIndex(b->imageIndex());
            }
        }
    };
    mark(*bsiDesignMethod);
}

void TfrmZRBStart::DesignMethodClick(int aTag) {
    TZRBPosition& position = currentPosition();
    // Choosing the code already in force asks nothing and changes nothing. The call to
    // MarkDesignMethod below still has to run, since the click has switched the button off.
    if (aTag != position.ProductMode() && confirmed(1737)) {
        position.SetProductMode(TProductMode(aTag));
        // The mode is set before the databases are loaded and the change is announced after, so
        // listeners meet the new code together with its data.
        dmZRB->LoadDatabases();
        dmZRB->ProjectChanged(kItemDesignCode);
    }
    MarkDesignMethod();
}

// ---- the document submenus ----

void TfrmZRBStart::BuildDocumentMenus() {
    // Both menus are emptied before the lists behind them, for the same reason as in
    // BuildDesignMethods. The lists serve both menus, so one menu cannot be rebuilt alone.
    bsiShowPdfDocuments->clearItems();
    bsiShowCadDocuments->clearItems();
    FBarButtons.clear();
    FBarSubItems.clear();
    FillDocumentMenu(bsiShowPdfDocuments, GetPDFDir(), QStringLiteral("pdf"));
    FillDocumentMenu(bsiShowCadDocuments, GetCADDir(), QStringLiteral("dwg"));
}

void TfrmZRBStart::FillDocumentMenu(kit::BarSubItem* aMenu, const QString& aFolder,
                                    const QString& aExtension) {
    std::set<QString> chain; // the folders above, so that a linked folder cannot lead back into itself
    // Fills one menu level with subfolders first and then documents, and calls itself for each
    // subfolder. The extension decides which files are listed, but folders appear even if they
    // hold no such file.
    const std::function<void(kit::BarSubItem*, const QString&)> fill = [&](kit::BarSubItem* aInto,
                                                                           const QString& aPath) {
        const QDir folder(aPath);
        // The canonical path has links resolved, so two routes to one folder compare equal. It is
        // empty for a path that does not exist.
        const QString canonical = QFileInfo(aPath).canonicalFilePath();
        // A missing folder leaves its menu without documents. If a folder holds a link to itself,
        // the insertion fails on the second visit and recursion stops there; the link still shows
        // as a submenu, but an empty one.
        if (!folder.exists() || canonical.isEmpty() || !chain.insert(canonical).second) return;
        aInto->clearItems();
        const QString text = GetResText(1673);
        const QDir::SortFlags byName = QDir::Name | QDir::IgnoreCase;
        for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, byName)) {
            auto* sub = bmMain->add<kit::BarSubItem>(QStringLiteral("bsiFolder"));
            sub->setCaption(withDocumentsText(name, kDocumentsWord, text));
            // Remembers which text now stands in the caption, so that LoadResStrings can find and
            // replace it after a change of language. A folder "Dokumente 1" shown as "Documents 1"
            // keeps "Documents" here.
            sub->setProperty(kDescription, text);
            sub->setImageIndex(kImgFolder);
            FBarSubItems.emplace_back(sub);
            aInto->addItem(sub);
            fill(sub, folder.filePath(name));
        }
        const int image = aExtension == QLatin1String("pdf") ? kImgPdf : kImgDwg;
        // QDir compares name filters without regard to case unless told otherwise, so "A.PDF" is
        // listed as well as "a.pdf".
        for (const QString& name :
             folder.entryList({QStringLiteral("*.") + aExtension}, QDir::Files, byName)) {
            auto* b = bmMain->add<kit::BarButton>(QStringLiteral("btnDocument"));
            // The caption is the bare file name and the hint its folder. DocumentClick joins the
            // two into the path to open, so neither may be translated or shortened for display.
            b->setCaption(name);
            b->setHint(aPath);
            b->setImageIndex(image);
            connect(b->action(), &QAction::triggered, this, [this, b] { DocumentClick(*b); });
            FBarButtons.emplace_back(b);
            aInto->addItem(b);
        }
        // Removed on the way back, so the set holds only the folders above the current one. The
        // same folder may then appear in two separate branches.
        chain.erase(canonical);
    };
    fill(aMenu, aFolder);
}

void TfrmZRBStart::DocumentClick(const kit::BarButton& aButton) {
    const QString folder = aButton.hint();
    // With the hint "/docs/EU" and the caption "a.pdf" this gives "/docs/EU/a.pdf".
    const QString path = QDir(folder).filePath(aButton.caption());
    platform::Shell& shell = platform::Shell::instance();
    // A document the desktop cannot open: its folder instead (nothing of the name reaches a command line).
    if (!shell.open(path)) shell.open(folder);
}

// ---- commands ----

void TfrmZRBStart::ActButtonExecute(QObject* aSender) {
    TfrmCustomRibbon::ActButtonExecute(aSender);
    auto* action = qobject_cast<kit::Action*>(aSender);
    // Without a current position no command runs, including the settings, the release history and
    // the export, which do not touch the position's geometry themselves.
    if (!action || !dmZRB || !dmZRB->CurrentPosition()) return;
    TParameterGeometry& geometry = currentPosition().Geometry();
    // The tags are those given in InitComponents; 2002 to 2005 stand for the four edges in the
    // order C1_1, C1_2, C2_1, C2_2.
    switch (action->tag()) {
    case 13:
        dmZRB->QueueNotifyChange(kItemCalculate, true);
        break;
    case 2002:
        toggleEdge(geometry.FHasC1_1);
        break;
    case 2003:
        toggleEdge(geometry.FHasC1_2);
        break;
    case 2004:
        toggleEdge(geometry.FHasC2_1);
        break;
    case 2005:
        toggleEdge(geometry.FHasC2_2);
        break;
    case 25:
        // With no edge set there is nothing to remove, and the project is not reported as changed.
        if (geometry.HasEdge()) {
            geometry.FHasC1_1 = geometry.FHasC1_2 = geometry.FHasC2_1 = geometry.FHasC2_2 = false;
            dmZRB->ProjectChanged(kItemEdges);
        }
        break;
    case 4:
        showSettings();
        break;
    case 5:
        ShowReleaseHistory(dialogOwner());
        break;
    case 24:
        // The graphic window may not exist; the command then does nothing.
        if (TGraphicWindow* window = dmZRB->FormGraphic()) window->SaveCAD();
        break;
    case 28: {
        TParameterChannelLoad& loads = currentPosition().Loads();
        // Kept to tell whether the switch below took effect. A category other than the two handled
        // stays as it is, and then only a notification is queued.
        const TSeismicKategorieType before = loads.FSeismicKategorieType;
        if (loads.FSeismicKategorieType == seikAB) {
            loads.FSeismicKategorieType = seikCDEF;
            // Category and type move together: seikCDEF starts with seiOptionB, and seikAB goes
            // back to seiNone, the pairing InitEditors insists on.
            loads.FSeismicType = seiOptionB;
        } else if (loads.FSeismicKategorieType == seikCDEF) {
            loads.FSeismicKategorieType = seikAB;
            loads.FSeismicType = seiNone;
        }
        // The category is the position's: switched, it is a change to be saved.
        if (loads.FSeismicKategorieType != before)
            dmZRB->ProjectChanged(kItemSeismicCategory);
        else
            dmZRB->QueueNotifyChange(kItemSeismicCategory, true);
        break;
    }
    case 29:
        ExportToRevit();
        break;
    default:
        break;
    }
}

void TfrmZRBStart::toggleEdge(bool& aEdge) {
    // Works on the geometry's own flag through the reference, so the new state is stored before
    // the change is announced. UpdateVisibilities reads the same flags to set the edge buttons.
    aEdge = !aEdge;
    dmZRB->ProjectChanged(kItemEdges);
}

void TfrmZRBStart::showSettings() {
    auto dialog = input::createPage<TfrmEingabeEinstellungen>();
    // The page has to be initialised before it is shown, since ShowModal holds control until the
    // user closes it.
    dialog->Init();
    dialog->ShowModal();
}

void TfrmZRBStart::ExportToRevit() {
    IRevitExchange* exchange = revit();
    // This branch is also entered when there is no exchange at all, which is why the pointer is
    // tested again before InstallAddin. A refused question or a failed installation ends the
    // command without the export dialog.
    if (!exchange || !exchange->IsAddinInstalled()) {
        if (!confirmed(20012186)) return;
        if (!exchange || !exchange->InstallAddin()) return;
    }
    exchange->ShowExportDialog(dialogOwner());
}

// ---- texts, changes, visibilities ----

void TfrmZRBStart::LoadResStrings() {
    TfrmCustomRibbon::LoadResStrings();
    const std::pair<kit::Toolbar*, int32_t> bars[] = {
        {barCalculation, 400008}, {barLasteinleitung, 1093}, {barEdges, 20000672},
        {barSettings, 400177},    {barProgram, 20000673},
    };
    for (const auto& [bar, text] : bars)
        bar->setCaption(GetResText(text));
    const std::pair<kit::Action*, int32_t> captions[] = {
        {actCalculate, 20000633},   {actShowSettings, 400177},   {actShowReleaseHistory, 20000606},
        {actSaveGraphic, 20000770}, {actCalcCategory, 1667},     {actExportToRevit, 20011484},
        {actDesignMethod, 400203},  {actShowPdfDocuments, 1673}, {actShowCadDocuments, 1673},
    };
    for (const auto& [a, text] : captions)
        a->setCaption(GetResText(text));
    // The general caption stands only while there is no current position: InitEditors at the end
    // of this method rebuilds the menu and puts the name of the chosen code in its place.
    bsiDesignMethod->setCaption(actDesignMethod->caption());
    bsiShowPdfDocuments->setCaption(actShowPdfDocuments->caption());
    bsiShowCadDocuments->setCaption(actShowCadDocuments->caption());
    // Explains why the command is greyed out; with Revit present the hint is left alone.
    if (!revitInstalled()) actExportToRevit->setHint(GetResText(20011495));
    const QString text = GetResText(1673);
    for (const auto& sub : FBarSubItems) {
        // Renames the folder items in place instead of reading the disk again. The old text comes
        // from the property, which is then updated for the next change: "Documents 1" is found by
        // "Documents" and gets the new word, while the rest of the name stays.
        sub->setCaption(withDocumentsText(sub->caption(), sub->property(kDescription).toString(), text));
        sub->setProperty(kDescription, text);
    }
    // Rebuilds the gallery and the design code menu, whose captions are resource texts fetched
    // when their items are made. It comes after the captions above because it overwrites that of
    // the design code menu.
    InitEditors();
}

void TfrmZRBStart::NotifyChange(int aLastChangedItem) {
    TfrmCustomRibbon::NotifyChange(aLastChangedItem);
    if (!dmZRB || !dmZRB->CurrentPosition()) return;
    switch (aLastChangedItem) {
    case kItemLanguage:
        InitEditors();
        break;
    case kItemChannelPosition:
        // InitEditors first, as it may turn a QEV bracket into the plain one; UpdateVisibilities
        // then decides by the corrected position.
        InitEditors();
        UpdateVisibilities();
        break;
    case kItemLaengszug: {
        TZRBPosition& position = currentPosition();
        TParameterGeometry& geometry = position.Geometry();
        // A QEV bracket does not go together with FIsTR17080, so the position falls back to the
        // plain bracket, for example from cpTopOfSlabBracket_QEV to cpTopOfSlabBracket. This has
        // to precede the rebuild below, which selects the item by the stored position.
        if (position.Laengszug().FIsTR17080 && isQEVBracket(geometry.FChannelPosition)) {
            geometry.FChannelPosition = plainBracket(geometry.FChannelPosition);
            dmZRB->QueueNotifyChange(kItemDesignCodeData, false);
        }
        // Rebuilt even if the position stayed the same, so that the QEV entries follow the present
        // answer of CanQEV().
        BuildLasteinleitung();
        break;
    }
    default:
        break;
    }
}

void TfrmZRBStart::UpdateVisibilities() {
    TfrmCustomRibbon::UpdateVisibilities();
    if (!dmZRB || !dmZRB->CurrentPosition()) return;
    kit::BarManagerUpdate update(*bmMain);
    TZRBPosition& position = currentPosition();
    const TParameterGeometry& geometry = position.Geometry();
    TParameterChannelLoad& loads = position.Loads();
    const TProductMode mode = position.ProductMode();
    const bool qev = isQEVBracket(geometry.FChannelPosition);
    // The seismic switch is offered for the two US codes and the Canadian one, and not with a QEV
    // bracket: pmUSA_metric with cpGeneralBracket shows it, with cpGeneralBracket_QEV it is
    // hidden.
    const bool seismic = (mode == pmUSA_imperial || mode == pmUSA_metric || mode == pmCanada) && !qev;
    actCalcCategory->setVisible(seismic);
    // Changes data as well as display: with the switch hidden the user could not turn the category
    // back, so it is reset to seikAB without a type. No notification goes out from here.
    if (!seismic) {
        loads.FSeismicKategorieType = seikAB;
        loads.FSeismicType = seiNone;
    }
    // Needs at least one edge to remove, and is closed for QEV brackets.
    actEdgeAll->setEnabled(geometry.HasEdge() && !qev);
    // Of the four edge switches only this one, the edge C1_1, is locked for a QEV bracket here.
    actEdgeYNegative->setEnabled(!qev);
    actShowReleaseHistory->setVisible(true);
    // The buttons follow the stored flags, in the same pairing as the tags: X with C2_2, X
    // negative with C2_1, Y with C1_2, Y negative with C1_1. A wrong pair would show one edge and
    // switch another.
    btnEdgeX->setDownSilently(geometry.FHasC2_2);
    btnEdgeXNegative->setDownSilently(geometry.FHasC2_1);
    btnEdgeY->setDownSilently(geometry.FHasC1_2);
    btnEdgeYNegative->setDownSilently(geometry.FHasC1_1);
    IRevitExchange* exchange = revit();
    // Stricter than the setting in Init: both Revit and the plug-in must be present, and a null
    // exchange leaves the command disabled.
    actExportToRevit->setEnabled(exchange && exchange->IsRevitInstalled() && exchange->IsPluginInstalled());
}

} // namespace shell
