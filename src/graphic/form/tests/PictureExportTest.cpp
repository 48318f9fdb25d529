// The picture export's proposed file name and its encodings by filter entry.
#include "graphic/form/GraphicPictureExport.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace graphic_form;

TEST(PictureExport, ProposesTheFileNamePartOfThePositionNumberElseOfTheProjectWithoutItsExtension) {
    struct Case {
        const char* number;
        const char* project;
        const char* proposed;
    };
    const Case cases[] = {
        {"Pos 1", "/home/u/Projekt.zrb", "Pos 1"},
        {"A/B\\C", "/home/u/Projekt.zrb", "C"},
        {"C:Pos", "", "Pos"},
        {"", "/home/u/Projekt.tqm", "Projekt"},
        {"", "C:\\Daten\\Projekt.tqm", "Projekt"},
        {"", "/home/u/Bro 1.2.tqm", "Bro 1.2"},
        {"", "/home/u/.tqm", ".tqm"},
        {"", "New project", "New project"},
        {"", "", ""},
        {"Pos/", "/p.zrb", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedPictureFileName(QString::fromUtf8(c.number), QString::fromUtf8(c.project)),
                  QString::fromUtf8(c.proposed))
            << c.number << " | " << c.project;
}

TEST(PictureExport, EncodesByTheFilterEntryAndNothingForAnyOther) {
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 40));
    const struct {
        int index;
        const char* format;
    } cases[] = {{1, "bmp"}, {2, "jpeg"}, {3, "png"}};
    for (const auto& c : cases) {
        const std::optional<QByteArray> bytes = EncodePicture(picture, c.index);
        ASSERT_TRUE(bytes.has_value()) << c.index;
        QBuffer buffer;
        buffer.setData(*bytes);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.index;
        const QImage decoded = reader.read();
        ASSERT_FALSE(decoded.isNull()) << c.index;
        EXPECT_EQ(decoded.size(), picture.size());
        EXPECT_NEAR(qRed(decoded.pixel(20, 15)), 200, 8) << c.index;
    }
    for (int index : {0, 4, -1})
        EXPECT_FALSE(EncodePicture(picture, index).has_value()) << index;
}
