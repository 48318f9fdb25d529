#pragma once
// A fixture that pins the number format to a decimal point and restores the display units afterwards.
#include "foundation/DisplayUnits.h"
#include "foundation/OwnCustomUnits.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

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
