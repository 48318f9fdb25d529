// Fast typing through the real X server: the keys of a user who types ahead of the program (3 ms apart, no
// wait between the fields) go through the X server's own queue, as a keyboard's do. Each page's numeric
// edits get a new number, field after field along the Tab order (Tab passes over the other controls). After
// the last key every field shows the number typed, the position holds it and so does the saved project.
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "input/CustomEingabe.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "shell/FastriMain.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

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

bool takesTab(const QWidget* aWidget, const QWidget& aPage) {
    return aPage.isAncestorOf(aWidget) && aWidget->isVisible() && aWidget->isEnabled() &&
           !aWidget->focusProxy() && (aWidget->focusPolicy() & Qt::TabFocus);
}

struct TypedField {
    QPointer<kit::NumericEdit> Edit;
    QString Name;
    double Typed;
};

// The keys that give each numeric edit of the page, from aFirst along the Tab order, a number of its own
// (its value and one more step, within its limits), Tab after each; Tab passes over every other control. A
// grid ends the walk (Tab moves from cell to cell inside it).
QString keysAlongTheTabOrder(QWidget& aPage, kit::NumericEdit* aFirst, std::vector<TypedField>& aFields) {
    QString keys;
    QWidget* w = aFirst;
    do {
        if (qobject_cast<kit::Grid*>(w)) break;
        if (auto* edit = dynamic_cast<kit::NumericEdit*>(w); edit && !edit->isReadOnly()) {
            const double step = edit->decimals() > 0 ? std::pow(10.0, -edit->decimals()) * 5 : 1;
            double typed = edit->clamped(edit->value() + step);
            if (typed == edit->value()) typed = edit->clamped(edit->value() - step);
            aFields.push_back({edit, edit->objectName(), typed});
            keys += platform::FormatFloat(edit->decimals() > 0
                                              ? QStringLiteral("0.") + QString(edit->decimals(), u'0')
                                              : QStringLiteral("0"),
                                          typed);
        }
        keys += u'\t';
        do
            w = w->nextInFocusChain();
        while (w != aFirst && !takesTab(w, aPage));
    } while (w != aFirst && aPage.isAncestorOf(w));
    return keys;
}

class TypedAhead {
public:
    explicit TypedAhead(journey::Journey& aJourney) : FJourney(aJourney) {}

    // Opens the group, types along its page and checks each field; false when the page has no numeric edit.
    bool TypeAlong(shell::TMainGroup aGroup) {
        FJourney.OpenGroup(GetResText(shell::MainGroupInfo(aGroup).CaptionId));
        input::TfrmCustomEingabe* page = FJourney.MainWindow().Page(aGroup);
        if (!page) return false;
        kit::NumericEdit* first = nullptr;
        for (QWidget* w : page->findChildren<QWidget*>())
            if (auto* edit = dynamic_cast<kit::NumericEdit*>(w);
                edit && takesTab(edit, *page) && !edit->isReadOnly())
                if (!first || edit->mapTo(page, QPoint()).y() < first->mapTo(page, QPoint()).y())
                    first = edit;
        if (!first) return false;
        std::vector<TypedField> fields;
        const QString keys = keysAlongTheTabOrder(*page, first, fields);
        journey::Journey::Click(first); // selects its text; Tab selects the next ones'
        EXPECT_TRUE(typeThroughTheXServer(keys)) << "xdotool";
        journey::Journey::Settle(200);
        const QString where = page->objectName() + QLatin1Char('.');
        for (const TypedField& f : fields) {
            if (!f.Edit) continue;
            EXPECT_EQ(f.Edit->text(), f.Edit->displayText(f.Typed)) << (where + f.Name).toStdString();
            FShown[aGroup][f.Name] = f.Edit->text();
        }
        // What the fields show is what the position holds: binding the page again changes no text.
        page->InitEditoren();
        for (const TypedField& f : fields)
            if (f.Edit)
                EXPECT_EQ(f.Edit->text(), FShown[aGroup][f.Name])
                    << (where + f.Name).toStdString() << " from the model";
        return true;
    }

    // Saves the project, opens it again and compares every field typed.
    void ExpectTheSavedProjectShowsTheSame() {
        const QString file = FJourney.ScratchFile(QStringLiteral("typed-ahead.tqm"));
        dmZRB->Project()->SaveToFile(file);
        ASSERT_TRUE(FJourney.MainWindow().OpenProjectFile(file, 0, false));
        for (const auto& [group, shown] : FShown) {
            FJourney.OpenGroup(GetResText(shell::MainGroupInfo(group).CaptionId));
            input::TfrmCustomEingabe* page = FJourney.MainWindow().Page(group);
            ASSERT_NE(page, nullptr);
            for (const auto& [name, text] : shown)
                for (QWidget* w : page->findChildren<QWidget*>(name))
                    if (auto* edit = dynamic_cast<kit::NumericEdit*>(w))
                        EXPECT_EQ(edit->text(), text) << name.toStdString() << " from the saved file";
        }
    }

private:
    journey::Journey& FJourney;
    std::map<shell::TMainGroup, std::map<QString, QString>> FShown;
};

} // namespace

// The top-of-slab bracket's geometry page first (a_r2, h, b, d_s, ..., Tab passing over the pressure strip's
// box), then its load page, the channel and the concrete page.
TEST(FastTypingInvariantX, FieldsTypedAheadReachTheModelAndTheFile) {
    journey::Journey::Options options;
    options.StoredDesignCode = int(pmEN1992_4_2018);
    journey::Journey j(options);
    journey::Steps(j).ChooseChannelPosition(cpTopOfSlabBracket);
    TypedAhead typing(j);
    EXPECT_TRUE(typing.TypeAlong(shell::mgBracket));
    for (shell::TMainGroup group : {shell::mgBelastung, shell::mgSchieneSchraube, shell::mgBeton})
        typing.TypeAlong(group);
    typing.ExpectTheSavedProjectShowsTheSame();
}
