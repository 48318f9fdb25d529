#pragma once
// TfrmBrakvikCustomRibbonMain: the program's look on the ribbon main window. The layout control lcMain (root
// lgMain) is the client area; Init sets the skin "BrakvikSkin" and the ribbon painter with the maker's logo
// and trims the ribbon's context menu; LoadDevExpressResStrings puts the language library's texts into the
// kit's own texts (ribbon menu, document viewer, printing and page setup).
#include "shell/CustomRibbonMainForm.h"

#include <QPixmap>
#include <QRect>

#include <memory>
#include <span>

class QPainter;
class QWheelEvent;

namespace kit {
class LayoutControl;
class LayoutGroup;
enum class TextArea;
} // namespace kit

namespace shell {

// Where the logo goes in the tab-groups area whose groups end at aGroupsRight (the area's left when it has
// none): 30 from the area's right edge, 16 below its top, 65 high; the wide logo (237) when it fits right of
// the groups, else the small one (65); an empty rectangle when neither fits. Sizes and distances scaled by
// pixelsPerInch / 96 and rounded up.
struct TRibbonLogoPlace {
    QRect Rect;
    bool Wide;
};
TRibbonLogoPlace RibbonLogoPlace(const QRect& aArea, int aGroupsRight, double aPixelsPerInch);

// The ribbon painter of the program: the area's border lines and background, then the logo.
class TBrakvikRibbonPainter {
public:
    TBrakvikRibbonPainter();

    kit::Ribbon* Ribbon = nullptr;
    const QPixmap& TabLogo() const { return FTabLogo; }
    const QPixmap& TabLogoIcon() const { return FTabLogoIcon; }
    void SetLogos(const QPixmap& aTabLogo, const QPixmap& aTabLogoIcon);

    QColor BorderColor() const { return QColor(0xd5, 0xd5, 0xd5); }
    QColor BackgroundColor() const { return QColor(0xf8, 0xf8, 0xf8); }
    // Where DrawTabGroupsArea puts the logo in aArea (the ribbon's tab-groups area, its own coordinates).
    TRibbonLogoPlace LogoPlace(const QRect& aArea, double aPixelsPerInch) const;
    void DrawTabGroupsArea(QPainter& aPainter, const QRect& aArea, double aPixelsPerInch) const;

private:
    QPixmap FTabLogo;
    QPixmap FTabLogoIcon;
};

// One replaced text of the kit: the language text id, the ending appended to it, the text replaced and
// how often it is set.
struct TReplacedKitText {
    int Id;
    const char16_t* Ending;
    kit::TextArea Area;
    const char16_t* Default;
    int Applications = 1;
};
std::span<const TReplacedKitText> ReplacedKitTexts();

class TfrmBrakvikCustomRibbonMain : public TfrmCustomRibbonMain {
public:
    explicit TfrmBrakvikCustomRibbonMain(QWidget* aOwner = nullptr);
    ~TfrmBrakvikCustomRibbonMain() override;

    void Init() override;
    void LoadDevExpressResStrings() override;
    void RestoreWindowState() override {}
    void FreeComponents() override {}
    void FreeObjects() override {}

    // The ribbon's wheel handler: every wheel event over the ribbon counts as handled.
    void DoRibbonMouseWheel(QWheelEvent& aEvent, bool& aHandled);
    // The replacements LoadDevExpressResStrings made last.
    int ReplacedTextCount() const { return FReplacedTexts; }

    TBrakvikRibbonPainter& RibbonSkin() const { return *FRibbonSkin; }

    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;

private:
    std::unique_ptr<TBrakvikRibbonPainter> FRibbonSkin;
    int FReplacedTexts = 0;
};

} // namespace shell
