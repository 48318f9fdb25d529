#pragma once
// The shared library built from tests/lib/ for these tests (version 2.7.1.8).
#include <QString>

inline QString testLibraryPath() {
    return QStringLiteral(FASTRION_PLATFORM_TEST_LIBRARY);
}
