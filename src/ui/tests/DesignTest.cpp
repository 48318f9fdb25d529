/*
 * Checks how TCustomDesign and TZRBDesign spread fonts, character sets and a page colour over a
 * tree of objects. DesignForm supplies a real form with nested widgets, and HeaderedComponent
 * supplies plain objects whose fonts are reachable only as Qt properties. The language picks the
 * font family and character set, and the boolean argument decides whether fonts are touched at
 * all. The moc include at the end belongs to HeaderedComponent, whose Q_OBJECT sits in a source
 * file.
 */
#include "QStringPrinter.h"

#include "ui/CustomForm.h"
#include "ui/Design.h"
#include "ui/ZeltorDesign.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// A component with a header font beside its font, as report components and grids have.
class HeaderedComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QFont headerFont READ headerFont WRITE setHeaderFont)
public:
    using QObject::QObject;
    QFont font() const { return FFont; }
    void setFont(const QFont& font) { FFont = font; }
    QFont headerFont() const { return FHeaderFont; }
    void setHeaderFont(const QFont& font) { FHeaderFont = font; }

private:
    // Both start as Qt's default font, which a component that is skipped must keep.
    QFont FFont, FHeaderFont;
};

// A form with an edit, a check box and two tab pages, so that styling has several levels to go
// down. pages is created without a parent and handed to the form's layout in the constructor;
// nothing here deletes it.
struct DesignForm {
    std::unique_ptr<TfrmCustom> form = createForm<TfrmCustom>();
    QTabWidget* pages = new QTabWidget;

    DesignForm() {
        form->setWindowTitle(QStringLiteral("Design"));
        form->lgMain->addItem(QStringLiteral("Name"), new kit::TextEdit);
        form->lgMain->addItem(QStringLiteral("Option"), new kit::CheckBox);
        auto* tree = new QTreeWidget;
        tree->setHeaderLabels({QStringLiteral("Column"), QStringLiteral("Value")});
        new QTreeWidgetItem(tree, {QStringLiteral("Row"), QStringLiteral("1")});
        pages->addTab(new QLabel(QStringLiteral("First page")), QStringLiteral("One"));
        pages->addTab(tree, QStringLiteral("Two"));
        form->lgMain->addItem(QString(), pages);
        form->resize(360, 280);
    }
};

// True if every pixel equals the one at (0, 0). The image needs at least one pixel, since that
// first one is read without a check.
bool blank(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

} // namespace

TEST(CustomDesign, ChineseFormFontsAndPageColour) {
    DesignForm design;
    TCustomDesign::SetControlDesign(design.form.get(), design.form.get(), true, lsZH_hk);

    EXPECT_EQ(design.form->font().family(), QStringLiteral("SimSun"));
    // The family reaches every widget, but the Chinese character set is put on the form alone; the
    // loop below expects the default set on its children.
    EXPECT_EQ(fontCharSet(design.form.get()), kChineseCharSet);
    const QList<QWidget*> owned = design.form->findChildren<QWidget*>();
    // Stops the test if the tree is too small, as the loop would otherwise pass with little or
    // nothing to check.
    ASSERT_GT(owned.size(), 8);
    for (QWidget* widget : owned) {
        EXPECT_EQ(widget->font().family(), QStringLiteral("SimSun")) << widget->metaObject()->className();
        EXPECT_EQ(fontCharSet(widget), kDefaultCharSet) << widget->metaObject()->className();
    }
    // The palette colour is painted as the background only when autoFillBackground is on, so both
    // are checked.
    EXPECT_TRUE(design.pages->autoFillBackground());
    EXPECT_EQ(design.pages->palette().color(QPalette::Window), QColor(255, 0, 0));

    design.form->show();
    const QImage shot = design.form->grab().toImage();
    QDir().mkpath(QStringLiteral("/tmp/shots/i42"));
    // The picture is saved for viewing only; the test itself just requires that the form painted
    // more than one colour.
    shot.save(QStringLiteral("/tmp/shots/i42/design-zh-hk.png"));
    EXPECT_FALSE(blank(shot));
}

TEST(CustomDesign, FontByLanguageAndLevel) {
    DesignForm design;
    auto* edit = design.form->findChild<kit::TextEdit*>();
    // Below the first level only the controls are styled; the fonts stay.
    TCustomDesign::SetControlDesign(design.form.get(), design.form.get(), false, lsZH_CN);
    EXPECT_NE(design.form->font().family(), QStringLiteral("SimSun"));
    EXPECT_NE(edit->font().family(), QStringLiteral("SimSun"));
    EXPECT_TRUE(design.pages->autoFillBackground());

    // The same form is styled again, now with fonts. This leaves the Chinese character set on it,
    // so the German pass that follows also proves that the set goes back to the default.
    TCustomDesign::SetControlDesign(design.form.get(), design.form.get(), true, lsZH_CN);
    EXPECT_EQ(fontCharSet(design.form.get()), kChineseCharSet);
    // Without a text service the UI language is German.
    TCustomDesign::SetControlDesign(design.form.get(), design.form.get(), true);
    EXPECT_EQ(design.form->font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(fontCharSet(design.form.get()), kDefaultCharSet);
    EXPECT_EQ(edit->font().family(), QStringLiteral("Segoe UI"));
}

TEST(ZRBDesign, CharacterSetOnEverythingWithAFont) {
    // The root has no font itself and is still descended into, so band and its child label are
    // reached. Below the root, an object without a font ends the descent: hidden has fonts but
    // sits under plain and stays as it was.
    QObject report;
    auto* band = new HeaderedComponent(&report);
    auto* label = new HeaderedComponent(band);
    auto* plain = new QObject(&report); // no font: not descended into
    auto* hidden = new HeaderedComponent(plain);
    TZRBDesign::SetCharSet(&report, kChineseCharSet, QStringLiteral("SimSun"));
    for (HeaderedComponent* component : {band, label}) {
        EXPECT_EQ(component->font().family(), QStringLiteral("SimSun"));
        EXPECT_EQ(component->headerFont().family(), QStringLiteral("SimSun"));
        EXPECT_EQ(fontCharSet(component), kChineseCharSet);
        EXPECT_EQ(fontCharSet(component, "headerFont"), kChineseCharSet);
    }
    EXPECT_NE(hidden->font().family(), QStringLiteral("SimSun"));
    EXPECT_EQ(fontCharSet(hidden), kDefaultCharSet);

    // SetAppFont goes down the same tree, here to label on the second level, and sets the
    // character set back to the default along with the family.
    TCustomDesign::SetAppFont(&report, QStringLiteral("Arial"));
    EXPECT_EQ(label->headerFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(fontCharSet(label, "headerFont"), kDefaultCharSet);
}

#include "DesignTest.moc"
