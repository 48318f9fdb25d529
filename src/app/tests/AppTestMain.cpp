// The test main of the program's folder: the program's own application object, then GoogleTest.
#include "app/FastrionApplication.h"
#include "cad/scene/GLContext.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    PrepareGLApplication();
    app::TFastrionApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
