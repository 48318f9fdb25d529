/*
 * Checks the building blocks of a report: pipelines that hand out field values per record, the
 * tree of named components, and the sizes of pictures. The tests build small reports in memory,
 * and only the picture test touches the disk, in a temporary directory. Failures are expected in
 * two forms: reading a value or a picture yields an empty result, while a wrong or repeated name
 * in the report throws Exception.
 */
#include "report/engine/ReportLayout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace report;

TEST(Pipeline, AnswersOnlyInsideItsRecordsAndFields) {
    Pipeline pipe(QStringLiteral("ppJITPipeNachweis2"), {"Master", "ID", "Text"});
    // Reads the record index at each call, so the answers follow setRecordIndex().
    pipe.onGetFieldValue = [&](const QString& field) -> QVariant {
        if (field == "Text") return QStringLiteral("row %1").arg(pipe.recordIndex());
        return pipe.recordIndex() * 10;
    };
    EXPECT_FALSE(pipe.value("Text").isValid()) << "no records yet";
    pipe.setRecordCount(3);
    pipe.setRecordIndex(2);
    EXPECT_EQ(pipe.text("Text"), "row 2");
    EXPECT_EQ(pipe.integer("id"), 20) << "field names compare case-insensitively";
    EXPECT_EQ(pipe.text("ID"), "20");
    EXPECT_EQ(pipe.text("Unknown"), "");
    EXPECT_EQ(pipe.integer("Unknown"), 0);
    // "row 2" is not a number, and the result is 0 rather than an error.
    EXPECT_EQ(pipe.integer("Text"), 0);
    // With three records the valid indexes are 0 to 2, so 3 is the first one outside.
    pipe.setRecordIndex(3);
    EXPECT_EQ(pipe.text("Text"), "") << "past the end";
    EXPECT_EQ(pipe.integer("ID"), 0);
    pipe.setRecordCount(-4);
    EXPECT_EQ(pipe.recordCount(), 0);
    EXPECT_EQ(pipe.fieldIndex("text"), 2);
}

TEST(ReportLayout, ComponentsAreFoundByNameAndKind) {
    Report report;
    Label& label = report.header().addLabel("pplblBauteil", 78.05, 22.5, 40, 3.5);
    SubReport& sub = report.body().detail(10).addSubReport("SubStatik", 0, 0, 168, 10);
    // Nested three deep, so the lookups below have to search inside the subreport and its region.
    Region& region = sub.detail(5).addRegion("region", 0, 0, 168, 5);
    region.addRichText("cell", 10, 0, 130, 4);
    EXPECT_EQ(&report.find<Label>("pplblBauteil"), &label);
    EXPECT_EQ(report.find<RichTextLabel>("cell").parent(), &region);
    EXPECT_EQ(report.find<RichTextLabel>("cell").report(), &report);
    // The name exists but belongs to a Label, so the kind has to match as well.
    EXPECT_THROW(report.find<Memo>("pplblBauteil"), Exception);
    EXPECT_THROW(report.find<Label>("missing"), Exception);
    EXPECT_THROW(report.header().addLabel("pplblBauteil", 0, 0, 1, 1), Exception) << "names are unique";
    EXPECT_EQ(report.band("SubStatik.detail"), sub.detailBand());
    // The label, the subreport, the region and the rich text; bands are not counted.
    EXPECT_EQ(report.allComponents().size(), 4u);
}

TEST(ReportLayout, SetCharSetReplacesTheFontOfEveryComponent) {
    Report report;
    report.header().addLabel("a", 0, 0, 1, 1).font.name = "MetaPro-Bold";
    // The memo sits inside a subreport, so the new font has to reach nested components too.
    report.body().detail(1).addSubReport("s", 0, 0, 1, 1).detail(1).addMemo("m", 0, 0, 1, 1);
    report.setCharSet(134, "SimSun");
    for (Component* c : report.allComponents()) {
        EXPECT_EQ(c->font.name, "SimSun") << c->name().toStdString();
        EXPECT_EQ(c->font.charSet, 134);
    }
}

TEST(ReportLayout, ResetRewindsThePipelines) {
    Report report;
    Pipeline& pipe = report.addPipeline("p", {"F"});
    pipe.setRecordCount(5);
    pipe.setRecordIndex(4);
    report.reset();
    // Only the position goes back; the record count stays.
    EXPECT_EQ(pipe.recordIndex(), 0);
    EXPECT_EQ(pipe.recordCount(), 5);
    EXPECT_EQ(report.pipeline("p"), &pipe);
    EXPECT_THROW(report.addPipeline("p", {}), Exception);
}

TEST(Picture, SizeFromTheHeaderOfEncodedPictures) {
    // 2 x 1 PNG, BMP and GIF headers; a baseline JPEG frame header of 3 x 5.
    const QByteArray png =
        QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000020000000108060000001f15c489");
    const QByteArray gif = QByteArray("GIF89a") + QByteArray::fromHex("02000100") + QByteArray(10, 0);
    const QByteArray bmp =
        QByteArray("BM") + QByteArray(12, 0) + QByteArray::fromHex("28000000020000000100000001002000");
    const QByteArray jpeg =
        QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffc0000b080005000301011100");
    // A width of 0 marks the cases that must give no picture. The JPEG is 3 x 5 so that swapped
    // sides would show.
    struct Case {
        const char* name;
        QByteArray bytes;
        int width, height;
    } cases[] = {{"png", png, 2, 1},
                 {"gif", gif, 2, 1},
                 {"bmp", bmp, 2, 1},
                 {"jpeg", jpeg, 3, 5},
                 {"text", QByteArray("hello"), 0, 0},
                 {"truncated png", png.left(20), 0, 0},
                 {"truncated jpeg", jpeg.left(25), 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureSize size = encodedPictureSize(c.bytes);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_EQ(Picture::fromEncoded(c.bytes).isNull(), c.width == 0);
    }
    QTemporaryDir dir;
    QFile file(dir.filePath("logo.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    // Closed before it is read back, so that the bytes are no longer held in the QFile buffer.
    file.close();
    EXPECT_EQ(Picture::fromFile(file.fileName()).width(), 2);
    EXPECT_TRUE(Picture::fromFile(dir.filePath("missing.png")).isNull());
}

TEST(Picture, PixelsNeedEnoughBytes) {
    // Two rows of 8 bytes need 16: exactly 16 pass and 15 don't. With 4 as the third argument the
    // picture is refused although 16 bytes are more than 2 * 4.
    EXPECT_FALSE(Picture::fromPixels(2, 2, 8, QByteArray(16, 0)).isNull());
    EXPECT_TRUE(Picture::fromPixels(2, 2, 8, QByteArray(15, 0)).isNull());
    EXPECT_TRUE(Picture::fromPixels(2, 2, 4, QByteArray(16, 0)).isNull());
    EXPECT_TRUE(Picture::fromPixels(0, 2, 8, QByteArray(16, 0)).isNull());
}
