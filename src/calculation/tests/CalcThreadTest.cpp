// The calculation thread against fake calculation libraries, each in a machine root of its own.
#include "calculation/CalcThread.h"

#include "foundation/GetResources.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <optional>

namespace {

// What one completion message carried: its number and its first parameter, which holds the result
// code. The third callback argument is dropped.
struct Completion {
    uint32_t message = 0;
    intptr_t code = 0;
};

// The four result entries serve two kinds of run: index -1 addresses the whole list, index 3 its
// last entry. The machine root and the fake library's mode are environment variables of the whole
// process, so they outlive a test unless TearDown puts them back.
class CalcThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        FMachineRoot = qgetenv("FASTRION_MACHINE_ROOT");
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        RegisterPositionTypes();
        FPosition.InitPosition(pmEN1992_4_2018);
        for (const char* guid : {"{A}", "{B}", "{C}", "{D}"})
            FPosition.Result().ResultList().NewResult()->FRailGUID = QString::fromLatin1(guid);
    }
    void TearDown() override {
        qputenv("FASTRION_MACHINE_ROOT", FMachineRoot);
        qunsetenv("FASTRION_FAKE_CALC");
        platform::SettingsStore::install(nullptr, nullptr);
    }

    // Sets both variables on every call, so a mode chosen for an earlier round cannot linger: a
    // plain useMachine("fake") goes back to "fill". Call it before the calculation starts.
    static void useMachine(const char* variant, const char* mode = "fill") {
        qputenv("FASTRION_MACHINE_ROOT",
                QDir(qEnvironmentVariable("FASTRION_BUILD_DIR"))
                    .filePath(QStringLiteral("test-machines/") + QString::fromLatin1(variant))
                    .toUtf8());
        qputenv("FASTRION_FAKE_CALC", mode);
    }

    // Starts a self-freeing calculation and runs the event loop until its completion message arrives.
    std::optional<Completion> calculate(int32_t resultIndex) {
        // Stays empty until the receiver's callback runs. The callback captures it by reference,
        // which holds because the receiver is destroyed before this variable.
        std::optional<Completion> completion;
        platform::MessageReceiver window([&](uint32_t msg, intptr_t wParam, intptr_t) {
            completion = Completion{msg, wParam};
        });
        auto* thread = new TCalcThread(&FPosition, resultIndex, window.handle());
        // From here the thread object frees itself, so the pointer must not be used or deleted
        // once the run has been started.
        thread->SetFreeOnTerminate(true);
        // A fatal ASSERT cannot stand in a function that returns a value. If Start fails, the loop
        // below runs out its 30 seconds and the caller sees an empty completion.
        EXPECT_TRUE(thread->Start());
        // A calculation that hangs ends as an empty result, which the callers' ASSERT_TRUE
        // reports, and does not block the test run.
        const QDeadlineTimer deadline(30000);
        while (!completion && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Calling processEvents in a loop of one's own does not carry out deleteLater requests
        // when no event loop is running, so they are delivered here explicitly, for all receivers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return completion;
    }

    // The fake library writes the index and flag it was given into this field, so the text shows
    // what was handed over and which entries were copied back.
    QString screwOf(int index) const { return FPosition.Result().ResultList()[index]->FScrewGUID; }
    // Needs at least one load in the list; the caller has to add it.
    double firstLoadNg() const { return FPosition.Loads().LoadList()->Items(0).FNg.GetValueIn(fu_kN); }

    QByteArray FMachineRoot;
    TZRBPosition FPosition;
};

TEST_F(CalcThreadTest, LibraryMissingOrWithoutExportPostsSevenAndChangesNothing) {
    for (const char* variant : {"no-library", "without-export"}) {
        SCOPED_TRACE(variant);
        useMachine(variant);
        // Comparing the JSON text before and after shows a change in any part of the position that
        // is written to JSON, not just in the results.
        const QString before = FPosition.ToJSON();
        const auto completion = calculate(-1);
        ASSERT_TRUE(completion);
        EXPECT_EQ(completion->message, CalcMessageAll);
        EXPECT_EQ(completion->code, CalcCodeNoLibrary);
        EXPECT_EQ(FPosition.ToJSON(), before);
    }
}

TEST_F(CalcThreadTest, NonZeroCodeIsPostedAsItCameAndNothingIsCopied) {
    useMachine("fake", "code4");
    // A bracket with one load is the case in which a successful run does copy loads back. An
    // unchanged position therefore shows that code 4 holds back the loads as well as the results.
    FPosition.Loads().SetLoadType(ltBracket);
    FPosition.Loads().LoadList()->Add();
    const QString before = FPosition.ToJSON();
    const auto completion = calculate(-1);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->code, 4);
    EXPECT_EQ(FPosition.ToJSON(), before);
}

TEST_F(CalcThreadTest, CodeZeroCopiesTheResultsAndTheLoadsOnlyForBrackets) {
    struct Case {
        TLoadType loadType;
        double expectedNg;
    };
    // The order matters because the load stays in the position between the rounds. The pair comes
    // first and must leave Ng at 0; the bracket then takes over the 1 kN from the library. The
    // other way round, the 1 kN would still be there when the pair is checked.
    for (const Case& c : {Case{ltPair, 0.0}, Case{ltBracket, 1.0}}) {
        SCOPED_TRACE(int(c.loadType));
        useMachine("fake");
        FPosition.Loads().SetLoadType(c.loadType);
        if (FPosition.Loads().LoadList()->Count() == 0) FPosition.Loads().LoadList()->Add();
        const auto completion = calculate(-1);
        ASSERT_TRUE(completion);
        EXPECT_EQ(completion->message, CalcMessageAll);
        EXPECT_EQ(completion->code, CalcCodeDone);
        ASSERT_EQ(FPosition.Result().ResultList().Count(), 4);
        // With index -1 each of the four entries is filled, and the text repeats the -1 that the
        // library received.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(screwOf(i), QStringLiteral("index=-1 flag=1"));
        EXPECT_DOUBLE_EQ(firstLoadNg(), c.expectedNg);
        EXPECT_EQ(FPosition.Loads().LoadType(), c.loadType);
    }
}

TEST_F(CalcThreadTest, SingleCandidatePostsTheOtherMessageAndHandsOverIndexAndFlag) {
    useMachine("fake");
    const auto completion = calculate(3);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->message, CalcMessageSingle);
    EXPECT_EQ(completion->code, CalcCodeDone);
    EXPECT_EQ(screwOf(3), QStringLiteral("index=3 flag=1"));
    // The first entry keeps its empty text, so a run for one candidate writes to that candidate
    // and not to its neighbour.
    EXPECT_EQ(screwOf(0), QString());
}

TEST_F(CalcThreadTest, FailureInsideStillCompletesWithOurOwnCode) {
    // Two different failures, one code: the caller learns that the calculation failed, and the
    // position stays as it was in both.
    for (const char* mode : {"throw", "garbage"}) {
        SCOPED_TRACE(mode);
        useMachine("fake", mode);
        const QString before = FPosition.ToJSON();
        const auto completion = calculate(-1);
        ASSERT_TRUE(completion);
        EXPECT_EQ(completion->code, CalcCodeFailed);
        // The thread's own code has to lie outside 0 to 12, so that it cannot be mistaken for a
        // library code from that range.
        EXPECT_TRUE(completion->code < 0 || completion->code > 12);
        EXPECT_EQ(FPosition.ToJSON(), before);
    }
}

TEST_F(CalcThreadTest, AnAnswerOverTheCapIsRefusedBeforeItIsRead) {
    useMachine("fake", "huge");
    const QString before = FPosition.ToJSON();
    const auto completion = calculate(-1);
    ASSERT_TRUE(completion);
    // Too large an answer has a code of its own, apart from the general failure, and the user gets
    // a different text for it.
    EXPECT_EQ(completion->code, CalcCodeAnswerTooLarge);
    EXPECT_EQ(FPosition.ToJSON(), before);
}

TEST_F(CalcThreadTest, OneCalculationPerPositionAtATime) {
    useMachine("fake");
    // Declared before the two threads and so destroyed after them; its handle stays valid for as
    // long as they exist.
    platform::MessageReceiver window([](uint32_t, intptr_t, intptr_t) {});
    TCalcThread first(&FPosition, -1, window.handle());
    TCalcThread second(&FPosition, -1, window.handle());
    // The position is what is locked, not the thread object: a second thread on the same position
    // is refused, and so is a second Start of the first one.
    ASSERT_TRUE(first.Start());
    EXPECT_TRUE(TCalcThread::IsCalculating(&FPosition));
    EXPECT_FALSE(second.Start());
    EXPECT_FALSE(first.Start());
    // These threads live on the stack and do not free themselves, so the running one must have
    // ended before the scope is left. Events are then processed once before the position is
    // expected to be free again.
    first.wait();
    QCoreApplication::processEvents();
    EXPECT_FALSE(TCalcThread::IsCalculating(&FPosition));
}

TEST_F(CalcThreadTest, LibraryPathIsTheCalculationLibraryInTheDllFolder) {
    useMachine("fake");
    // The thread is never started, so a window handle of 0 is enough to ask for the path.
    TCalcThread thread(&FPosition, -1, 0);
    EXPECT_EQ(thread.LibraryPath(), qEnvironmentVariable("FASTRION_MACHINE_ROOT") +
                                        QStringLiteral("/common-files/Brakvik/dll/Tervane.so"));
}

// Every failure says what happened: the catalog texts, the library missing or not loadable (with its path),
// the design it cannot calculate, an answer unreadable or too large, and the code of any other answer.
TEST_F(CalcThreadTest, EveryFailureCodeHasAText) {
    // Codes 1 to 6 take their texts from resources 1192 to 1197, for example 1191 + 4 = 1195 for
    // code 4. The preset "kept" would show up if a code left the text alone.
    for (int32_t code = 1; code <= 6; ++code) {
        QString text = QStringLiteral("kept");
        GetCalcErrorText(code, text);
        EXPECT_EQ(text, GetResText(1191 + code)) << code;
    }
    // The path follows the machine root in force at the time of the call, so each path is fetched
    // while its own root is set.
    useMachine("no-library");
    const QString missing = CalcLibraryPath();
    useMachine("fake");
    const QString present = CalcLibraryPath();
    const struct {
        const char* variant;
        int32_t code;
        QString text;
    } cases[] = {
        {"no-library", 7, QStringLiteral("beregningsbiblioteket %1 findes ikke").arg(missing)},
        {"fake", 7, QStringLiteral("beregningsbiblioteket %1 kan ikke indlæses").arg(present)},
        {"fake", 9, QStringLiteral("beregningsbiblioteket kan ikke beregne denne udformning")},
        {"fake", 13, QStringLiteral("svaret fra beregningsbiblioteket kan ikke læses")},
        {"fake", 14, QStringLiteral("svaret fra beregningsbiblioteket er større end 64 MiB")},
        {"fake", 8, QStringLiteral("beregningsbiblioteket svarede med fejlkode 8")},
        {"fake", 12, QStringLiteral("beregningsbiblioteket svarede med fejlkode 12")},
        {"fake", -1, QStringLiteral("beregningsbiblioteket svarede med fejlkode -1")},
    };
    // Code 7 stands for two texts, and only the machine root tells them apart. The root must
    // therefore be set before the text is asked for.
    for (const auto& c : cases) {
        useMachine(c.variant);
        QString text;
        GetCalcErrorText(c.code, text);
        EXPECT_EQ(text, c.text) << c.code;
    }
    // Code 0 is success: there is nothing to report, and the caller's text must stay untouched.
    QString text = QStringLiteral("kept");
    GetCalcErrorText(0, text);
    EXPECT_EQ(text, QStringLiteral("kept"));
}

} // namespace
