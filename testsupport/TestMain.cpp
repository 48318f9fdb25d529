// GoogleTest main with the Qt application object the test executable needs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if FASTRION_TEST_APP == 1
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#elif FASTRION_TEST_APP == 2
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#elif FASTRION_TEST_APP == 3
#include <QApplication>
using TestApplication = QApplication;
#endif

#ifdef FASTRION_TEST_APP
#include <QEvent>

namespace {
// Objects Qt hands to deleteLater (its scrollers, renderer threads) are freed by the event loop in the
// program; a test that ends without one frees them here, so nothing they hold outlives its test.
class DeferredDeleteFlusher : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
} // namespace
#endif

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
#ifdef FASTRION_TEST_APP
#if FASTRION_TEST_APP >= 2
    // GL contexts of one test share display lists and textures, as in the program.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    TestApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeleteFlusher);
#endif
    return RUN_ALL_TESTS();
}
