#include "reports/preview/DrawingPictureSource.h"

#include <gtest/gtest.h>

TEST(DrawingPictureSource, IsOneSourceThatDrawsNothingYet) {
    TReportPictureSource* source = DrawingPictureSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(DrawingPictureSource(), source);
    EXPECT_TRUE(source->CreateBitmap2DOben(30, 20).isNull());
    EXPECT_TRUE(source->CreateBitmap2DErgebnis(30, 20).isNull());
    EXPECT_TRUE(source->CreateBitmap2DSeite(30, 20).isNull());
    EXPECT_TRUE(source->CreateBitmap3D(30, 20).isNull());
    EXPECT_GT(source->PixelsPerInch(), 0.0);
}
