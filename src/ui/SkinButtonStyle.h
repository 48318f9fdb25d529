#pragma once
// The style a skin gives the push and tool buttons that no style sheet reaches otherwise. It draws, measures
// and polishes each button as the skin's sheet set on the button would, by handing every call to the style
// sheet style of a hidden template button of the same class that carries the sheet: the sheet is parsed once
// per skin, and a button's polish runs through no rule matching. Buttons it cannot stand for keep the sheet
// itself (BrakvikSkin.cpp).
#include <QByteArrayList>
#include <QStyle>

#include <memory>

class QPushButton;
class QToolButton;

namespace ui {

class SkinButtonStyle final : public QStyle {
public:
    explicit SkinButtonStyle(const QString& styleSheet);
    ~SkinButtonStyle() override;

    // Whether the button can take the skin through this style: of the class QPushButton or QToolButton as Qt
    // sees it (a subclass without a meta-object of its own), no style sheet on it, above it or on the
    // application, and no widget above it of a class that a selector of the sheet names as its context;
    // never for a sheet whose selectors name objects or properties.
    bool canStyle(const QWidget& button) const;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    void polish(QPalette& palette) override;

    QRect itemTextRect(const QFontMetrics& metrics, const QRect& rect, int flags, bool enabled,
                       const QString& text) const override;
    QRect itemPixmapRect(const QRect& rect, int flags, const QPixmap& pixmap) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override;
    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment,
                        const QPixmap& pixmap) const override;
    QPalette standardPalette() const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option,
                           const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                const QStyleOption* option) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption* option,
                      const QWidget* widget) const override;

private:
    // The template standing for the widget where it is one of ours, else the widget itself.
    const QWidget* standIn(const QWidget* widget) const;
    QStyle& sheetStyle() const;

    std::unique_ptr<QWidget> FTemplates; // hidden; carries the sheet
    QPushButton* FPushTemplate;
    QToolButton* FToolTemplate;
    QByteArrayList FContextClasses;
    bool FNamesObjectsOrProperties = false;
};

} // namespace ui
