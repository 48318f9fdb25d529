#pragma once
// A fixture that pins the number format to a decimal point and restores the display units afterwards.
#include "QStringPrinter.h"
#include "foundation/DisplayUnits.h"
#include "foundation/OwnCustomUnits.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

class QuantityTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedFormat = platform::FormatSettings::current();
        platform::FormatSettings::setCurrent({u'.', u','});
    }
    void TearDown() override {
        ApplyProductModeDisplayUnits(pmEurope);
        platform::FormatSettings::setCurrent(FSavedFormat);
    }

private:
    platform::FormatSettings FSavedFormat;
};
