// Fast typing through the real X server: the keys of a user who types ahead of the program (3 ms apart, no
// wait between the fields) go through the X server's own queue, as a keyboard's do. After the last key every
// field shows the number the position holds, and the saved project holds the same.
#include "BracketJourneySteps.h"
#include "Journey.h"
#include "JourneySteps.h"

#include "input/EingabeBracket.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBProject.h"
#include "shell/FastriMain.h"
#include "ui/kit/LineEdits.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TypedField {
    kit::NumericEdit* Edit;
    const char* Name;
    double Typed;
};

// Types the keys through the X server (xdotool, 3 ms between keys) into the window that has the focus.
bool typeThroughTheXServer(const QString& aKeys) {
    QProcess typist;
    typist.start(QStringLiteral("xdotool"),
                 {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("3"), aKeys});
    if (!typist.waitForStarted(5000)) return false;
    while (typist.state() != QProcess::NotRunning)
        QTest::qWait(1);
    return typist.exitStatus() == QProcess::NormalExit && typist.exitCode() == 0;
}

} // namespace

// The top-of-slab bracket: a_r2, h, b and d_s typed in one go, Tab passing over the pressure strip's box.
TEST(FastTypingInvariantX, BracketGeometryTypedAheadReachesEveryFieldTheModelAndTheFile) {
    journey::Journey::Options options;
    options.StoredDesignCode = int(pmEN1992_4_2018);
    journey::Journey j(options);
    journey::Steps steps(j);
    journey::BracketSteps bracket(j);
    steps.ChooseChannelPosition(cpTopOfSlabBracket);
    input::TfrmCustomEingabeBracket* page = bracket.GeometryPage();
    ASSERT_NE(page, nullptr);
    const std::vector<TypedField> fields = {{page->edtUeberstandVorn, "a_r2", 40},
                                            {page->edtHoehe, "h", 250},
                                            {page->edtBreite, "b", 303},
                                            {page->edtSchraubenabstand, "d_s", 150}};
    journey::Journey::Click(page->edtUeberstandVorn); // selects its text; Tab selects the next ones'
    ASSERT_TRUE(typeThroughTheXServer(QStringLiteral("40\t250\t303\t\t150\t"))) << "xdotool";
    journey::Journey::Settle(200);

    for (const TypedField& f : fields) {
        EXPECT_EQ(f.Edit->value(), f.Typed) << f.Name;
        EXPECT_EQ(f.Edit->text(), f.Edit->displayText(f.Typed)) << f.Name;
    }
    // What the field shows is what the position holds: binding the page again from the model changes no text.
    QStringList shown;
    for (const TypedField& f : fields)
        shown << f.Edit->text();
    page->InitEditoren();
    for (int i = 0; i < int(fields.size()); ++i)
        EXPECT_EQ(fields[size_t(i)].Edit->text(), shown[i]) << fields[size_t(i)].Name << " from the model";

    // And the saved project, opened again.
    const QString file = j.ScratchFile(QStringLiteral("typed-ahead.tqm"));
    dmZRB->Project()->SaveToFile(file);
    ASSERT_TRUE(j.MainWindow().OpenProjectFile(file, 0, false));
    page = bracket.GeometryPage();
    ASSERT_NE(page, nullptr);
    const kit::NumericEdit* reopened[] = {page->edtUeberstandVorn, page->edtHoehe, page->edtBreite,
                                          page->edtSchraubenabstand};
    for (int i = 0; i < int(fields.size()); ++i)
        EXPECT_EQ(reopened[i]->text(), shown[i]) << fields[size_t(i)].Name << " from the saved file";
}
