/*
 * The fixture makes its own small target current before each test and releases it afterwards, so
 * test bodies can call GL directly; the helper drops a pixel's alpha so that colours compare by
 * RGB alone.
 */
#pragma once
// A current off-screen GL context for the tests of this folder.
#include "cad/scene/GLContext.h"

#include <gtest/gtest.h>

#include <QColor>

#include <GL/gl.h>

class OffscreenGLTest : public testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        ASSERT_TRUE(target.IsValid()) << "no GL context (run under xvfb-run)";
        ASSERT_TRUE(target.MakeCurrent());
    }
    void TearDown() override { target.DoneCurrent(); }

    GLOffscreenTarget target{QSize(kWidth, kHeight)};
};

inline QColor rgbOf(QRgb pixel) {
    return QColor::fromRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
