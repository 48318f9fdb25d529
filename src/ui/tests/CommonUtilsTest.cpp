#include "ui/CommonUtils.h"
#include "ui/BrakvikSkin.h"

#include "platform/Codepage1252.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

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

TEST(BrakvikSkin, AWidgetUnderTheSkinKeepsTheCascadeAndLooksAsWithASecondCopy) {
    struct Tree {
        QWidget window;
        QWidget* inner = new QWidget(&window);
        QPushButton* button = new QPushButton(QStringLiteral("OK"), inner);
    };
    Tree cascaded;
    Tree copied;
    for (Tree* tree : {&cascaded, &copied}) {
        tree->window.resize(120, 40);
        tree->inner->resize(120, 40);
        tree->button->resize(90, 28);
        ASSERT_TRUE(applySkin(&tree->window, kBrakvikSkin));
    }
    EXPECT_TRUE(applySkin(cascaded.inner, kBrakvikSkin));
    EXPECT_TRUE(applySkin(cascaded.button, kBrakvikSkin));
    EXPECT_TRUE(cascaded.inner->styleSheet().isEmpty());
    EXPECT_TRUE(cascaded.button->styleSheet().isEmpty());
    copied.inner->setStyleSheet(findSkin(kBrakvikSkin)->styleSheet); // what a second application gave
    EXPECT_EQ(cascaded.window.grab().toImage(), copied.window.grab().toImage());

    QPushButton alone(QStringLiteral("OK")); // no skinned parent: a sheet of its own
    ASSERT_TRUE(applySkin(&alone, kBrakvikSkin));
    EXPECT_EQ(alone.styleSheet(), findSkin(kBrakvikSkin)->styleSheet);
}
