/*
 * Draws and measures buttons by the rules of a style sheet without setting the sheet on them. The
 * constructor puts the sheet on a widget that holds one push button and one tool button as
 * templates. Calls that take a widget go to the templates' style with the matching template in the
 * button's place, while the style option still describes the real button. polish() copies the
 * palette and sizes that the sheet gave the template. Callers ask canStyle() first, because a
 * template can only stand for a button that the sheet's rules would treat alike.
 */
#include "ui/SkinButtonStyle.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace ui {

namespace {

// The classes that a selector of the sheet names before its last part ("QFileDialog" in
// "QFileDialog QToolButton"): a button below one of them matches rules that a template does not. A selector
// that names an object, a property or an exact class (`#`, `[`, `.`) can match a button that a template does
// not stand for at all.
struct SheetSelectors {
    QByteArrayList contextClasses;
    // Once set, canStyle() refuses every button.
    bool namesObjectsOrProperties = false;
};

// Reduces the sheet to its selectors and collects the names before the last one. "QFileDialog
// QToolButton:hover { color: red } QPushButton { margin: 0 }" becomes "QFileDialog
// QToolButton:hover , QPushButton ,", and the only context class is QFileDialog.
SheetSelectors selectorsOf(const QString& styleSheet) {
    QString text = styleSheet;
    // Comments go first, as a brace or comma inside one would upset the steps below.
    text.remove(
        QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    // Dropping the blocks also keeps values such as "#fff" or "1.5" from being taken for object
    // names or classes.
    text.replace(QRegularExpression(QStringLiteral("\\{[^}]*\\}")),
                 QStringLiteral(",")); // one selector list a rule
    SheetSelectors selectors;
    // Descendant, child and sibling combinators all just separate names here.
    const QRegularExpression parts(QStringLiteral("[\\s>+~]+"));
    const QRegularExpression qualifier(QStringLiteral("[:#.\\[]"));
    for (const QString& selector : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList names = selector.trimmed().split(parts, Qt::SkipEmptyParts);
        for (const QString& name : names)
            if (name.contains(QLatin1Char('#')) || name.contains(QLatin1Char('[')) ||
                name.contains(QLatin1Char('.')))
                selectors.namesObjectsOrProperties = true;
        // The last name is the styled widget itself, not its surroundings.
        if (!names.isEmpty()) names.removeLast();
        for (const QString& name : names) {
            // Cuts a name at its first qualifier, so "QTabBar::tab" gives "QTabBar". A name that
            // starts with a qualifier gives an empty class and is left out.
            const QByteArray className = name.section(qualifier, 0, 0).toLatin1();
            if (!className.isEmpty() && !selectors.contextClasses.contains(className))
                selectors.contextClasses << className;
        }
    }
    return selectors;
}

// What a rule of the sheet does to a button at its polish besides its drawing: the colours on its palette and
// the sizes of its box, as the template took them.
void takeTemplatesPolish(QWidget& button, const QWidget& templ) {
    // A template brush that differs from the application's palette for that class is taken to come
    // from the sheet, and only such brushes are copied.
    const QPalette applicationPalette = QApplication::palette(&templ);
    const QPalette& ruled = templ.palette();
    // Roles the button has not set itself are filled from the application's palette for its class.
    QPalette palette = button.palette().resolve(QApplication::palette(&button));
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colourGroup = QPalette::ColorGroup(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = QPalette::ColorRole(role);
            const QBrush& brush = ruled.brush(colourGroup, colourRole);
            if (brush != applicationPalette.brush(colourGroup, colourRole))
                palette.setBrush(colourGroup, colourRole, brush);
        }
    }
    // Marks every role as set, so that a parent's palette no longer shows through in the button.
    palette.setResolveMask(~QPalette::ResolveMask(0));
    // Equal brushes can still carry different resolve masks, so both are compared. Skipping an
    // unchanged palette avoids a needless palette change event.
    if (palette != button.palette() || palette.resolveMask() != button.palette().resolveMask())
        button.setPalette(palette);
    // Without this attribute the button would not be repainted when the pointer enters or leaves,
    // and hover rules would not show.
    if (templ.testAttribute(Qt::WA_Hover)) button.setAttribute(Qt::WA_Hover);
    // 0 and QWIDGETSIZE_MAX are Qt's values for no limit. A template with a minimum width of 80
    // and no other limit changes just the button's minimum width.
    if (templ.minimumWidth() > 0) button.setMinimumWidth(templ.minimumWidth());
    if (templ.minimumHeight() > 0) button.setMinimumHeight(templ.minimumHeight());
    if (templ.maximumWidth() < QWIDGETSIZE_MAX) button.setMaximumWidth(templ.maximumWidth());
    if (templ.maximumHeight() < QWIDGETSIZE_MAX) button.setMaximumHeight(templ.maximumHeight());
}

// Compares the exact meta-object, so a subclass with its own Q_OBJECT, such as QCommandLinkButton,
// is refused: the sheet may have rules for it that the templates do not match. A subclass without
// Q_OBJECT shares its base's meta-object and passes.
bool isPlainButtonClass(const QWidget& widget) {
    const QMetaObject* meta = widget.metaObject();
    return meta == &QPushButton::staticMetaObject || meta == &QToolButton::staticMetaObject;
}

} // namespace

// FTemplates owns both buttons and must be initialised before them, which depends on the order of
// the members in the class.
SkinButtonStyle::SkinButtonStyle(const QString& styleSheet)
    : FTemplates(std::make_unique<QWidget>()), FPushTemplate(new QPushButton(FTemplates.get())),
      FToolTemplate(new QToolButton(FTemplates.get())) {
    const SheetSelectors selectors = selectorsOf(styleSheet);
    FContextClasses = selectors.contextClasses;
    FNamesObjectsOrProperties = selectors.namesObjectsOrProperties;
    FTemplates->setObjectName(QStringLiteral("skinTemplates"));
    FTemplates->setStyleSheet(styleSheet);
    // Qt polishes a widget when it is first shown. The templates are not shown here, so they are
    // polished by hand; otherwise takeTemplatesPolish() would find no colours or sizes from the
    // sheet.
    FPushTemplate->ensurePolished();
    FToolTemplate->ensurePolished();
}

SkinButtonStyle::~SkinButtonStyle() = default;

// Answers whether a template would match the same rules as this button. A sheet on the
// application, the button or an ancestor could add rules that the templates do not see.
bool SkinButtonStyle::canStyle(const QWidget& button) const {
    if (FNamesObjectsOrProperties || !isPlainButtonClass(button) || !qApp->styleSheet().isEmpty())
        return false;
    for (const QWidget* at = &button; at; at = at->parentWidget()) {
        if (!at->styleSheet().isEmpty()) return false;
        // Context classes are looked for in the ancestors only. With "QFileDialog QToolButton" in
        // the sheet, a tool button anywhere inside a file dialog is refused, and inherits() covers
        // dialogs derived from it too.
        if (at != &button)
            for (const QByteArray& name : FContextClasses)
                if (at->inherits(name.constData())) return false;
    }
    return true;
}

// Swaps a button that uses this style for its template. Null, widgets with another style and other
// classes pass unchanged.
const QWidget* SkinButtonStyle::standIn(const QWidget* widget) const {
    if (!widget || widget->style() != this) return widget;
    if (qobject_cast<const QPushButton*>(widget)) return FPushTemplate;
    if (qobject_cast<const QToolButton*>(widget)) return FToolTemplate;
    return widget;
}

// Asked for on each call and not stored, so a replaced template style is picked up. It serves tool
// buttons too, as the widget passed along decides which rules apply.
QStyle& SkinButtonStyle::sheetStyle() const {
    return *FPushTemplate->style();
}

void SkinButtonStyle::polish(QWidget* widget) {
    // The sheet's style polishes through the base style, then sets what its rules ask of the widget.
    if (!widget) return;
    if (QStyle* base = QApplication::style()) base->polish(widget);
    // The sheet's style never polishes the button itself; the button takes over the template's
    // result. An unchanged pointer means there is no template to copy from.
    if (const QWidget* templ = standIn(widget); templ != widget) takeTemplatesPolish(*widget, *templ);
}

void SkinButtonStyle::unpolish(QWidget* widget) {
    if (QStyle* base = QApplication::style()) base->unpolish(widget);
}

void SkinButtonStyle::polish(QApplication* application) {
    sheetStyle().polish(application);
}

void SkinButtonStyle::unpolish(QApplication* application) {
    sheetStyle().unpolish(application);
}

void SkinButtonStyle::polish(QPalette& palette) {
    sheetStyle().polish(palette);
}

// This and the other item functions get no widget, so there is nothing to swap.
QRect SkinButtonStyle::itemTextRect(const QFontMetrics& metrics, const QRect& rect, int flags, bool enabled,
                                    const QString& text) const {
    return sheetStyle().itemTextRect(metrics, rect, flags, enabled, text);
}

QRect SkinButtonStyle::itemPixmapRect(const QRect& rect, int flags, const QPixmap& pixmap) const {
    return sheetStyle().itemPixmapRect(rect, flags, pixmap);
}

void SkinButtonStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                   bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    sheetStyle().drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

void SkinButtonStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int alignment,
                                     const QPixmap& pixmap) const {
    sheetStyle().drawItemPixmap(painter, rect, alignment, pixmap);
}

QPalette SkinButtonStyle::standardPalette() const {
    return sheetStyle().standardPalette();
}

// The option carries the real button's rectangle, state and text; the template only decides which
// rules apply.
void SkinButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    sheetStyle().drawPrimitive(element, option, painter, standIn(widget));
}

void SkinButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    sheetStyle().drawControl(element, option, painter, standIn(widget));
}

QRect SkinButtonStyle::subElementRect(SubElement element, const QStyleOption* option,
                                      const QWidget* widget) const {
    return sheetStyle().subElementRect(element, option, standIn(widget));
}

void SkinButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    sheetStyle().drawComplexControl(control, option, painter, standIn(widget));
}

QStyle::SubControl SkinButtonStyle::hitTestComplexControl(ComplexControl control,
                                                          const QStyleOptionComplex* option,
                                                          const QPoint& pos, const QWidget* widget) const {
    return sheetStyle().hitTestComplexControl(control, option, pos, standIn(widget));
}

QRect SkinButtonStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const {
    return sheetStyle().subControlRect(control, option, subControl, standIn(widget));
}

int SkinButtonStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    return sheetStyle().pixelMetric(metric, option, standIn(widget));
}

// contentsSize comes from the real button, so the result fits its text with the padding and
// borders of the template's rules.
QSize SkinButtonStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                        const QSize& contentsSize, const QWidget* widget) const {
    return sheetStyle().sizeFromContents(type, option, contentsSize, standIn(widget));
}

int SkinButtonStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    return sheetStyle().styleHint(hint, option, standIn(widget), returnData);
}

QPixmap SkinButtonStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption* option,
                                        const QWidget* widget) const {
    return sheetStyle().standardPixmap(pixmap, option, standIn(widget));
}

QIcon SkinButtonStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                    const QWidget* widget) const {
    return sheetStyle().standardIcon(icon, option, standIn(widget));
}

QPixmap SkinButtonStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                             const QStyleOption* option) const {
    return sheetStyle().generatedIconPixmap(mode, pixmap, option);
}

// The widget here is often the parent being laid out, not a button; standIn() then hands it on as
// it is.
int SkinButtonStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                                   Qt::Orientation orientation, const QStyleOption* option,
                                   const QWidget* widget) const {
    return sheetStyle().layoutSpacing(control1, control2, orientation, option, standIn(widget));
}

} // namespace ui
