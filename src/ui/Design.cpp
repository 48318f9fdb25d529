/*
 * Walks the object tree below a form to set a font family and to colour tab widgets.
 * SetControlDesign picks the family from the language at the first level, gives it to the form
 * and, through SetAppFont, to what the form owns, then recurses through the child widgets for the
 * tab colour. Fonts are reached by property name, so objects of unrelated classes are handled
 * alike, and the character set is kept under a second property name.
 */
#include "ui/Design.h"

#include "foundation/Utils.h"

#include <QFont>
#include <QMetaProperty>
#include <QPalette>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

struct FontProperty {
    const char* font;
    const char* charSet;
};
constexpr FontProperty kFontProperties[] = {{"font", "fontCharSet"}, {"headerFont", "headerFontCharSet"}};

const char* charSetPropertyOf(const char* fontProperty) {
    for (const FontProperty& property : kFontProperties)
        if (qstrcmp(property.font, fontProperty) == 0) return property.charSet;
    return nullptr;
}

// A declared property of type QFont.
bool hasFont(const QObject* object, const char* name) {
    // indexOfProperty finds declared properties only and gives -1 otherwise, so a dynamic property
    // that happens to be called "font" does not count.
    const int index = object->metaObject()->indexOfProperty(name);
    return index >= 0 && object->metaObject()->property(index).metaType() == QMetaType::fromType<QFont>();
}

void setFont(QObject* object, const FontProperty& property, uint8_t charSet, const QString& name) {
    object->setProperty(property.charSet, int(charSet));
    QFont font = object->property(property.font).value<QFont>();
    // Only the family changes; the copy keeps the object's size, weight and style.
    font.setFamilies({name});
    object->setProperty(property.font, font);
}

QColor windowsColor(int value) {
    // Red is the lowest byte, the reverse of Qt's own order: 255 gives red 255, green 0 and blue
    // 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TLanguageSelect uiLanguage() {
    return GlobalResources ? GlobalResources->LanguageSelect() : lsDE_DE;
}

} // namespace

uint8_t fontCharSet(const QObject* object, const char* fontProperty) {
    const char* name = charSetPropertyOf(fontProperty);
    const QVariant value = object && name ? object->property(name) : QVariant();
    return value.isValid() ? uint8_t(value.toInt()) : kDefaultCharSet;
}

void TCustomDesign::SetControlDesign(QWidget* parent, QWidget* ParentForm, bool firstlevel) {
    SetControlDesign(parent, ParentForm, firstlevel, uiLanguage());
}

void TCustomDesign::SetControlDesign(QWidget* parent, QWidget* ParentForm, bool firstlevel,
                                     TLanguageSelect language) {
    if (!parent) return;
    if (firstlevel && ParentForm) {
        const bool chinese = language == lsZH_CN || language == lsZH_hk;
        const QString name = chinese                   ? QStringLiteral("SimSun")
                             : IsWindowsVistaOrNewer() ? QStringLiteral("Segoe UI")
                                                       : QStringLiteral("Tahoma");
        setFont(ParentForm, kFontProperties[0], chinese ? kChineseCharSet : kDefaultCharSet, name);
        // For Chinese the form itself keeps character set 134, while what it owns gets the same
        // family with character set 1.
        SetAppFont(ParentForm, name);
    }
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget) continue;
        if (qobject_cast<QTabWidget*>(widget)) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, windowsColor(kPageControlColor));
            widget->setPalette(palette);
            // Without this a child widget would not paint its Window colour.
            widget->setAutoFillBackground(true);
        }
        // firstlevel is false below the top, so the form's fonts are not set again for each widget
        // visited.
        SetControlDesign(widget, ParentForm, false, language);
    }
}

void TCustomDesign::SetAppFont(QObject* aControl, const QString& fontname) {
    SetOwnedFonts(aControl, kDefaultCharSet, fontname);
}

void TCustomDesign::SetOwnedFonts(QObject* owner, uint8_t charSet, const QString& fontName) {
    if (!owner) return;
    for (QObject* component : owner->children()) {
        bool hasAny = false;
        for (const FontProperty& property : kFontProperties) {
            if (!hasFont(component, property.font)) continue;
            setFont(component, property, charSet, fontName);
            hasAny = true;
        }
        // An object without either font property ends its branch, whatever its own children have.
        if (hasAny) SetOwnedFonts(component, charSet, fontName);
    }
}

} // namespace ui
