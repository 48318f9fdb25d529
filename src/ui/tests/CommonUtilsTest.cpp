#include "ui/CommonUtils.h"
#include "ui/BrakvikSkin.h"

#include "platform/Codepage1252.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ui;

TEST(TCommonUtils, GetResolutionRoundsUpToTheScreensScale) {
    struct Case {
        int value;
        double dpi;
        int expected;
    };
    for (const Case c :
         {Case{20, 96, 20}, Case{20, 120, 25}, Case{20, 144, 30}, Case{7, 120, 9}, Case{0, 144, 0}})
        EXPECT_EQ(TCommonUtils::GetResolution(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
    EXPECT_GE(TCommonUtils::GetResolution(20), 20);
}

TEST(TCommonUtils, FileVersionOfABuiltBinaryAndOfAFileWithoutOne) {
    const QString self = QCoreApplication::applicationFilePath();
    EXPECT_EQ(TCommonUtils::FileVersionAsString(self), QStringLiteral(FASTRION_TEST_PROJECT_VERSION));
    uint16_t a = 9, b = 9, c = 9, d = 9;
    EXPECT_TRUE(TCommonUtils::GetFileVersion(self, a, b, c, d));
    EXPECT_EQ(QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d),
              QStringLiteral(FASTRION_TEST_PROJECT_VERSION));

    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain.txt"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no version here");
    file.close();
    EXPECT_EQ(TCommonUtils::FileVersionAsString(plain), QString());
    EXPECT_EQ(TCommonUtils::FileVersionAsString(folder.filePath(QStringLiteral("missing"))), QString());
    a = 7;
    EXPECT_FALSE(TCommonUtils::GetFileVersion(plain, a, b, c, d));
    EXPECT_EQ(a, 7) << "outputs untouched";
}

TEST(TCommonUtils, CropBitmapCutsTheWhiteBorder) {
    QImage white(5, 4, QImage::Format_RGB888);
    white.fill(Qt::white);
    QImage same = white;
    TCommonUtils::CropBitmap(same);
    EXPECT_EQ(same.size(), white.size());

    QImage dot = white;
    dot.setPixel(3, 2, qRgb(255, 255, 254));
    TCommonUtils::CropBitmap(dot);
    EXPECT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixel(0, 0), qRgb(255, 255, 254));

    QImage box = white;
    box.setPixel(1, 1, qRgb(0, 0, 0));
    box.setPixel(3, 2, qRgb(0, 0, 0));
    TCommonUtils::CropBitmap(box);
    EXPECT_EQ(box.size(), QSize(3, 2));
    EXPECT_EQ(box.pixel(0, 0), qRgb(0, 0, 0));

    QImage empty;
    TCommonUtils::CropBitmap(empty);
    EXPECT_TRUE(empty.isNull());
}

TEST(TCommonUtils, GraphicToStringGivesTheBytesOfABmp) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    picture.setPixel(2, 1, qRgb(0, 0, 255));
    const QString text = TCommonUtils::GraphicToString(picture);
    ASSERT_TRUE(text.startsWith(QStringLiteral("BM")));
    const QImage back = QImage::fromData(platform::encode1252(text), "BMP");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(2, 1), qRgb(0, 0, 255));
}

TEST(BrakvikSkin, FoundByNameItStylesADialogButton) {
    const Skin* skin = findSkin(QStringLiteral("brakvikskin"));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name, kBrakvikSkin);
    EXPECT_EQ(skin->displayName, QStringLiteral("BrakvikSkin"));
    EXPECT_EQ(skin->group, QStringLiteral("Office Skins"));
    EXPECT_EQ(skinNames(), QStringList{kBrakvikSkin});

    QDialogButtonBox plainBox(QDialogButtonBox::Ok);
    QDialogButtonBox skinnedBox(QDialogButtonBox::Ok);
    QPushButton* plain = plainBox.button(QDialogButtonBox::Ok);
    QPushButton* skinned = skinnedBox.button(QDialogButtonBox::Ok);
    EXPECT_TRUE(applySkin(skinned, kBrakvikSkin));
    EXPECT_FALSE(applySkin(plain, QStringLiteral("NoSuchSkin")));
    EXPECT_TRUE(plain->styleSheet().isEmpty());
    plain->resize(90, 28);
    skinned->resize(90, 28);
    EXPECT_NE(plain->grab().toImage(), skinned->grab().toImage());
}

namespace {
// Whether the button looks as the skin has it: through the sheet, or through the skin's button style.
bool takesTheSkin(const QWidget* button) {
    return button->testAttribute(Qt::WA_StyleSheet) ||
           (button->testAttribute(Qt::WA_SetStyle) && button->style() != QApplication::style());
}
// The skin's sheet set on the one tree's window, the skin applied to the other's, both windows shown.
template <typename Tree> void showCascadedAndSkinned(Tree& cascaded, Tree& skinned, const QString& skinName) {
    cascaded.window.setStyleSheet(findSkin(skinName)->styleSheet);
    ASSERT_TRUE(applySkin(&skinned.window, skinName));
    for (Tree* tree : {&cascaded, &skinned}) {
        tree->window.show();
        QCoreApplication::processEvents();
    }
}
} // namespace

// The skin looks as its sheet set on the window would, where buttons are made before or after it is applied,
// with sheets of their own or of a group above them, in a child window, and in every state a button shows
// (hovered, pressed, checked, disabled, the default button, with the focus). The widgets around them stay off
// the style sheet style, but for the parent of a button with a sheet of its own or of a group with one.
TEST(BrakvikSkin, AppliedToAWindowItsButtonsLookAsUnderTheSheetAndNothingElseTakesIt) {
    const QString& sheet = findSkin(kBrakvikSkin)->styleSheet;
    struct Tree {
        QWidget window;
        QWidget* group = new QWidget(&window);
        QLabel* label = new QLabel(QStringLiteral("Label"), &window);
        QPushButton* early = new QPushButton(QStringLiteral("OK"), group);
        QPushButton* ownSheet = new QPushButton(QStringLiteral("..."));
        QWidget* panel = new QWidget(&window);
        QWidget* tools = new QWidget(panel);
        QToolButton* tool = new QToolButton(tools);
        QWidget* bordered = new QWidget(panel);
        QToolButton* inBordered = new QToolButton(bordered);
        QDialog* dialog = new QDialog(&window);
        QWidget* states = new QWidget(&window);
        QPushButton* hovered = new QPushButton(QStringLiteral("Hover"), states);
        QPushButton* pressed = new QPushButton(QStringLiteral("Down"), states);
        QToolButton* checked = new QToolButton(states);
        QPushButton* disabled = new QPushButton(QStringLiteral("Off"), states);
        QPushButton* byDefault = new QPushButton(QStringLiteral("Default"), states);
        QToolButton* menu = new QToolButton(states);
        QWidget* later = nullptr;
        QWidget* apart = new QWidget;

        Tree() {
            window.resize(320, 200);
            auto* rows = new QVBoxLayout(&window);
            auto* groupRow = new QHBoxLayout(group);
            groupRow->addWidget(early);
            ownSheet->setStyleSheet(QStringLiteral("padding: 0px; min-height: 12px; max-height: 12px;"));
            groupRow->addWidget(ownSheet);
            tools->setStyleSheet(QStringLiteral("QToolButton { padding: 3px 4px; }"));
            (new QHBoxLayout(tools))->addWidget(tool);
            tool->setText(QStringLiteral("Tool"));
            bordered->setStyleSheet(QStringLiteral("border: 2px solid #ff0000;"));
            (new QHBoxLayout(bordered))->addWidget(inBordered);
            inBordered->setText(QStringLiteral("In"));
            auto* panelRows = new QVBoxLayout(panel);
            panelRows->addWidget(tools);
            panelRows->addWidget(bordered);
            auto* stateRow = new QHBoxLayout(states);
            for (QWidget* button :
                 std::initializer_list<QWidget*>{hovered, pressed, checked, disabled, byDefault, menu})
                stateRow->addWidget(button);
            checked->setText(QStringLiteral("c11"));
            checked->setCheckable(true);
            checked->setChecked(true);
            disabled->setEnabled(false);
            byDefault->setDefault(true);
            menu->setText(QStringLiteral("Menu"));
            menu->setPopupMode(QToolButton::MenuButtonPopup);
            menu->setMenu(new QMenu(menu));
            rows->addWidget(label);
            rows->addWidget(group);
            rows->addWidget(panel);
            rows->addWidget(states);
            (new QHBoxLayout(dialog))->addWidget(new QPushButton(QStringLiteral("Dialog"), dialog));
            dialog->resize(120, 50);
            (new QHBoxLayout(apart))->addWidget(new QToolButton(apart));
            early->ensurePolished(); // polished before the skin comes
            apart->sizeHint();       // its button is polished before it is moved under the window
        }
        void grow() {
            later = new QWidget(&window);
            auto* laterRow = new QHBoxLayout(later);
            laterRow->addWidget(new QLabel(QStringLiteral("Made later")));
            laterRow->addWidget(new QPushButton(QStringLiteral("Later")));
            window.layout()->addWidget(later);
            window.layout()->addWidget(apart);
        }
    };
    Tree cascaded;
    Tree skinned;
    cascaded.window.setStyleSheet(sheet);
    ASSERT_TRUE(applySkin(&skinned.window, kBrakvikSkin));
    for (Tree* tree : {&cascaded, &skinned}) {
        tree->window.move(tree == &cascaded ? 0 : 600, 0); // apart, so that the mouse is over one of them
        tree->window.show();
        tree->grow();
        tree->dialog->show();
        QCoreApplication::processEvents();
        tree->pressed->setDown(true);
        tree->byDefault->setFocus();
    }
    EXPECT_EQ(cascaded.window.grab().toImage(), skinned.window.grab().toImage());
    EXPECT_EQ(cascaded.dialog->grab().toImage(), skinned.dialog->grab().toImage());
    QImage hovered[2];
    for (Tree* tree : {&cascaded, &skinned}) {
        const QImage before = tree->hovered->grab().toImage();
        QTest::mouseMove(tree->hovered);
        QCoreApplication::processEvents();
        ASSERT_TRUE(tree->hovered->underMouse());
        hovered[tree == &skinned] = tree->hovered->grab().toImage();
        EXPECT_NE(before, hovered[tree == &skinned]);
        QTest::mouseMove(tree->label);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(hovered[0], hovered[1]);
    const QList<QAbstractButton*> skinnedStates = skinned.states->findChildren<QAbstractButton*>();
    const QList<QAbstractButton*> cascadedStates = cascaded.states->findChildren<QAbstractButton*>();
    ASSERT_EQ(skinnedStates.size(), cascadedStates.size());
    for (qsizetype i = 0; i < skinnedStates.size(); ++i)
        EXPECT_EQ(skinnedStates[i]->sizeHint(), cascadedStates[i]->sizeHint())
            << skinnedStates[i]->text().toStdString();

    for (QWidget* plain : std::initializer_list<QWidget*>{&skinned.window, skinned.label, skinned.later})
        EXPECT_FALSE(plain->testAttribute(Qt::WA_StyleSheet)) << plain->metaObject()->className();
    for (QWidget* button : std::initializer_list<QWidget*>{
             skinned.early, skinned.later->findChild<QPushButton*>(),
             skinned.apart->findChild<QToolButton*>(), skinned.tool, skinned.inBordered, skinned.ownSheet})
        EXPECT_TRUE(takesTheSkin(button)) << button->metaObject()->className() << " "
                                          << static_cast<QAbstractButton*>(button)->text().toStdString();
}

// A sheet set above a button after it took the skin joins the cascade as it would with the skin's sheet set
// on the window: the button's own rules from the skin still beat the group's.
TEST(BrakvikSkin, ASheetSetAboveASkinnedButtonLaterCascadesAsOnTheWindow) {
    struct Tree {
        QWidget window;
        QWidget* group = new QWidget(&window);
        QPushButton* button = new QPushButton(QStringLiteral("OK"), group);
        Tree() {
            window.resize(160, 60);
            (new QHBoxLayout(&window))->addWidget(group);
            (new QHBoxLayout(group))->addWidget(button);
        }
    };
    Tree cascaded;
    Tree skinned;
    showCascadedAndSkinned(cascaded, skinned, kBrakvikSkin);
    for (Tree* tree : {&cascaded, &skinned}) {
        tree->group->setStyleSheet(QStringLiteral("border: 2px solid #ff0000; color: #00a000;"));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(takesTheSkin(skinned.button));
    EXPECT_EQ(cascaded.window.grab().toImage(), skinned.window.grab().toImage());
}

// No widget carries the sheet where no other sheet reaches the buttons; where one does (a button's own sheet
// beside others), a row of buttons only shares one sheet on the row.
TEST(BrakvikSkin, AWidgetUnderTheSkinIsLeftAsItIsAndARowOfButtonsSharesOneSheet) {
    const QString& sheet = findSkin(kBrakvikSkin)->styleSheet;
    QWidget window;
    auto* row = new QWidget(&window);
    auto* inRow = new QPushButton(QStringLiteral("OK"), row);
    auto* box = new QWidget(&window);
    new QLabel(QStringLiteral("Label"), box);
    auto* inBox = new QPushButton(QStringLiteral("OK"), box);
    auto* sheeted = new QWidget(&window); // a row whose second button has a sheet of its own
    auto* plainInSheeted = new QPushButton(QStringLiteral("A"), sheeted);
    auto* ownSheet = new QPushButton(QStringLiteral("B"), sheeted);
    ownSheet->setStyleSheet(QStringLiteral("padding: 0px;"));
    ASSERT_TRUE(applySkin(&window, kBrakvikSkin));
    for (QWidget* below : std::initializer_list<QWidget*>{row, inRow, box, inBox})
        EXPECT_TRUE(applySkin(below, kBrakvikSkin));
    window.ensurePolished();
    for (QWidget* widget : std::initializer_list<QWidget*>{&window, row, inRow, box, inBox, plainInSheeted})
        EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->metaObject()->className();
    EXPECT_FALSE(box->testAttribute(Qt::WA_StyleSheet));
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{inRow, inBox, plainInSheeted, ownSheet})
        EXPECT_TRUE(takesTheSkin(button)) << button->text().toStdString();
    EXPECT_EQ(sheeted->styleSheet(), sheet);

    QPushButton alone(QStringLiteral("OK")); // no skinned parent
    ASSERT_TRUE(applySkin(&alone, kBrakvikSkin));
    alone.ensurePolished();
    EXPECT_TRUE(takesTheSkin(&alone));
}

// A skin whose selectors name an object or a property styles every button through its sheet, which alone
// matches them as the cascade does.
TEST(BrakvikSkin, ASkinWhoseSelectorsNameObjectsLooksAsItsSheetOnTheWindow) {
    const QString name = QStringLiteral("NamedButtonsSkin");
    const QString sheet = QStringLiteral("QPushButton { color: #a00000; padding: 6px; }\n"
                                         "QPushButton#special { color: #0000a0; padding: 1px; }\n"
                                         "QPushButton[flat=\"true\"] { background: #00a000; }");
    registerSkin(Skin{name, name, QStringLiteral("Tests"), sheet});
    struct Tree {
        QWidget window;
        QPushButton* plain = new QPushButton(QStringLiteral("Plain"), &window);
        QPushButton* special = new QPushButton(QStringLiteral("Special"), &window);
        QPushButton* flat = new QPushButton(QStringLiteral("Flat"), &window);
        Tree() {
            special->setObjectName(QStringLiteral("special"));
            flat->setFlat(true);
            auto* row = new QHBoxLayout(&window);
            for (QPushButton* button : {plain, special, flat})
                row->addWidget(button);
        }
    };
    Tree cascaded;
    Tree skinned;
    showCascadedAndSkinned(cascaded, skinned, name);
    EXPECT_EQ(cascaded.window.grab().toImage(), skinned.window.grab().toImage());
    EXPECT_EQ(cascaded.special->sizeHint(), skinned.special->sizeHint());
    unregisterSkin(name);
}

// An icon-only tool button keeps room for its icon under the skin: the file dialog's navigation buttons
// (back, up, new folder, list and detail view) showed empty frames, their padding eating the icon.
TEST(BrakvikSkin, IconOnlyToolButtonsShowTheirIcons) {
    QWidget window;
    window.resize(700, 500);
    ASSERT_TRUE(applySkin(&window, kBrakvikSkin));
    QFileDialog dialog(&window);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QCoreApplication::processEvents();
    const QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>();
    int iconOnly = 0;
    for (QToolButton* button : buttons) {
        if (!button->isVisible() || button->icon().isNull() ||
            button->toolButtonStyle() != Qt::ToolButtonIconOnly)
            continue;
        ++iconOnly;
        ASSERT_TRUE(button->testAttribute(Qt::WA_StyleSheet)) << button->objectName().toStdString();
        button->setEnabled(true);
        const QImage withIcon = button->grab().toImage();
        const QIcon icon = button->icon();
        button->setIcon(QIcon());
        EXPECT_FALSE(withIcon == button->grab().toImage()) << button->objectName().toStdString();
        button->setIcon(icon);
    }
    EXPECT_GE(iconOnly, 4);
}

// A checked button (an edge toggled on in the ribbon, the backstage's open page) looks apart from an
// unchecked one: the skin's background hid the state.
TEST(BrakvikSkin, ACheckedButtonLooksChecked) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    QToolButton* buttons[2] = {new QToolButton(&window), new QToolButton(&window)};
    for (QToolButton* button : buttons) {
        button->setText(QStringLiteral("c11"));
        button->setCheckable(true);
        row->addWidget(button);
    }
    buttons[1]->setChecked(true);
    ASSERT_TRUE(applySkin(&window, kBrakvikSkin));
    window.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(buttons[0]->grab().toImage() == buttons[1]->grab().toImage());
}
