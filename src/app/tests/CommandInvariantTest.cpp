// Every command that changes a stored value of the project marks it (the caption's "*", closing asks), and a
// command that changes nothing stored leaves the project as it was saved. Each row is one command of the
// ribbon, the backstage view, the project page, a dialog's OK or the Revit import; every action of the
// ribbons and of the project page must have its row. The drawing's view commands (tabs, zoom, pan) are rows
// of their own, on the real drawing window.
#include "DrawingSteps.h"
#include "InvariantProgram.h"
#include "Journey.h"

#include "foundation/GetResources.h"
#include "graphic/form/ZRBGraphicForm.h"
#include "input/EingabeProjekt.h"
#include "input/EingabeProjektDaten.h"
#include "input/FormAddPosition.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "shell/EingabeEinstellungen.h"
#include "shell/FastriMain.h"
#include "shell/RevitTransfer.h"
#include "shell/ZRBStartForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/PushButton.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>

namespace {

// A transfer of one channel, read as the Revit import reads it.
class OneChannelTransfer : public shell::IRevitTransfer {
public:
    bool FromJSON(const QString&) override { return true; }
    int ChannelCount() const override { return 1; }
    QString ProjectName() const override { return QStringLiteral("Revit"); }
    void LoadPositions(TPositions& aPositions) override {
        aPositions.NewPosition(pmUSA_imperial)->FNumber = QStringLiteral("R1");
    }
};

class OneChannelExchange : public shell::IRevitExchange {
public:
    std::unique_ptr<shell::IRevitTransfer> NewTransfer() override {
        return std::make_unique<OneChannelTransfer>();
    }
    void SendEvent(int32_t) override {}
};

// The project as it would be saved. The report kind the print commands choose is stored with it, but it is
// the print page's choice, not work of the user's that could be lost.
QByteArray storedBytes(TProject& aProject, const QString& aProbe) {
    const TReportType reportType = aProject.FReportType;
    aProject.FReportType = rtKurz;
    aProject.SaveToFile(aProbe);
    aProject.FReportType = reportType;
    QFile file(aProbe);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct CommandRow {
    const char* Name; // the action's object name, or a name of its own for a command without one
    bool Changes;     // it changes a stored value of the project
    // Whether what it leaves stored must be the saved project byte for byte (for commands that change nothing,
    // except those that replace the project or derive values).
    bool SameProject;
    std::function<void(InvariantProgram&)> Run;
};

void clickOK(QWidget& aForm) {
    if (auto* dialog = dynamic_cast<input::TfrmCustomEingabeFenster*>(&aForm))
        dialog->btnOK->click();
    else
        aForm.close();
}

// Types into the cell editor the command opened and posts it.
void typeIntoOpenEditor(kit::Grid& aGrid, const QString& aText) {
    InvariantProgram::Settle();
    QLineEdit* editor = nullptr;
    for (QLineEdit* edit : aGrid.findChildren<QLineEdit*>())
        if (!edit->isHidden()) editor = edit; // an editor closed before may wait for its deletion
    ASSERT_NE(editor, nullptr) << "no cell editor";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, aText);
    QTest::keyClick(editor, Qt::Key_Return);
}

std::vector<CommandRow> commandRows() {
    using P = InvariantProgram;
    const auto mainAction = [](kit::Action* shell::TFastriMainForm::*aAction) {
        return [aAction](P& p) {
            p.Main().ActButtonExecute(p.Main().*aAction);
            p.Main().rbvMain->closeUp();
        };
    };
    const auto startAction = [](kit::Action* shell::TfrmZRBStart::*aAction) {
        return [aAction](P& p) { (p.Start().*aAction)->execute(); };
    };
    const auto pageAction = [](kit::Action* input::TfrmEingabeProjekt::*aAction) {
        return [aAction](P& p) {
            auto& page = dynamic_cast<input::TfrmEingabeProjekt&>(p.ProjectPage());
            (page.*aAction)->execute();
        };
    };
    const auto revit = [](int aAnswer) {
        return [aAnswer](P& p) {
            p.Main().SetRevitExchange(std::make_unique<OneChannelExchange>());
            p.Dialogs().answerNextTask(aAnswer);
            p.Main().RevitDataIn(QStringLiteral("transfer"));
        };
    };
    using M = shell::TFastriMainForm;
    using S = shell::TfrmZRBStart;
    using E = input::TfrmEingabeProjekt;
    return {
        // The quick-access toolbar and the backstage view.
        {"actNewProject", false, false, mainAction(&M::actNewProject)},
        {"actOpenProject", false, true,
         [](P& p) {
             p.Dialogs().answerNextFile(p.File(QStringLiteral("saved.tqm")));
             p.Main().ActButtonExecute(p.Main().actOpenProject);
         }},
        {"actSaveProject", false, true, mainAction(&M::actSaveProject)},
        {"actSaveProjectAs", false, true,
         [](P& p) {
             p.Dialogs().answerNextFile(p.File(QStringLiteral("copy.tqm")));
             p.Main().ActButtonExecute(p.Main().actSaveProjectAs);
         }},
        {"actShowUpdate", false, true, mainAction(&M::actShowUpdate)},
        {"actShowReleaseHistory", false, true, mainAction(&M::actShowReleaseHistory)},
        {"actExit", false, true,
         [](P& p) {
             p.Main().ActButtonExecute(p.Main().actExit);
             p.Main().show();
         }},
        {"actKurzausdruck", false, true, mainAction(&M::actKurzausdruck)},
        {"actLangausdruck", false, true, mainAction(&M::actLangausdruck)},
        // The tender texts name each position's channel, which writes its anchor count (derived from the
        // channel and its length) into a position not calculated yet.
        {"actAusschreibungstext", false, false, mainAction(&M::actAusschreibungstext)},
        {"actStueckliste", false, true, mainAction(&M::actStueckliste)},
        {"actPrintPreview", false, true, mainAction(&M::actPrintPreview)},
        {"actTARVOExcelExport", false, true,
         [](P& p) {
             p.Dialogs().answerNextFile(p.File(QStringLiteral("export.xlsx")));
             p.Main().ActButtonExecute(p.Main().actTARVOExcelExport);
         }},
        {"actLanguage_", false, true, mainAction(&M::actLanguage_)},
        // Another language (its library is not installed here, so the program stays in Danish).
        {"language entry", false, true, [](P& p) { p.Main().SetLanguage(lsEN_GB); }},
        // The Start tab.
        {"actCalculate", false, false, [](P& p) { EXPECT_TRUE(p.Calculate()); }},
        {"actEdgeYNegative", true, false, startAction(&S::actEdgeYNegative)},
        {"actEdgeY", true, false, startAction(&S::actEdgeY)},
        {"actEdgeXNegative", true, false, startAction(&S::actEdgeXNegative)},
        {"actEdgeX", true, false, startAction(&S::actEdgeX)},
        {"actEdgeAll", true, false, startAction(&S::actEdgeAll)},
        {"actShowSettings", true, false,
         [](P& p) {
             p.OnModal([&p](QWidget& aForm) {
                 auto& settings = dynamic_cast<shell::TfrmEingabeEinstellungen&>(aForm);
                 kit::ListCombo& yield = *settings.cbStreckgrenze;
                 ASSERT_GT(yield.count(), 1);
                 yield.setItemIndexNotifying(yield.itemIndex() == 0 ? 1 : 0);
                 p.Dialogs().answerNext(platform::dbYes); // every position takes the yield strength
                 settings.btnOK->click();
             });
             p.Start().actShowSettings->execute();
         }},
        {"actShowReleaseHistory (Start)", false, true, startAction(&S::actShowReleaseHistory)},
        {"actSaveGraphic", false, true, startAction(&S::actSaveGraphic)},
        {"actCalcCategory", true, false, startAction(&S::actCalcCategory)},
        {"actExportToRevit", false, true, startAction(&S::actExportToRevit)},
        {"actDesignMethod", false, true, startAction(&S::actDesignMethod)},
        {"actShowPdfDocuments", false, true, startAction(&S::actShowPdfDocuments)},
        {"actShowCadDocuments", false, true, startAction(&S::actShowCadDocuments)},
        {"design code", true, false,
         [](P& p) {
             p.Dialogs().answerNext(platform::dbYes);
             p.Start().DesignMethodClick(pmEN1992_4_2018);
         }},
        // The project page.
        {"actAddPosition", true, false,
         [pageAction](P& p) {
             p.OnModal(clickOK);
             pageAction (&E::actAddPosition)(p);
         }},
        {"actDuplicatePosition", true, false,
         [pageAction](P& p) {
             p.OnModal(clickOK);
             pageAction (&E::actDuplicatePosition)(p);
         }},
        {"actDeletePosition", true, false,
         [pageAction](P& p) {
             p.Dialogs().answerNext(platform::dbYes);
             pageAction (&E::actDeletePosition)(p);
         }},
        {"actRenamePosition", true, false,
         [pageAction](P& p) {
             auto& page = dynamic_cast<input::TfrmEingabeProjekt&>(p.ProjectPage());
             page.SelectPosition(dmZRB->CurrentPosition());
             pageAction (&E::actRenamePosition)(p);
             typeIntoOpenEditor(*page.grdPositions, QStringLiteral("Wall 9"));
         }},
        {"actChangeQuantity", true, false,
         [pageAction](P& p) {
             auto& page = dynamic_cast<input::TfrmEingabeProjekt&>(p.ProjectPage());
             page.SelectPosition(dmZRB->CurrentPosition());
             pageAction (&E::actChangeQuantity)(p);
             typeIntoOpenEditor(*page.grdPositions, QStringLiteral("7"));
         }},
        {"actShowProjectData", true, false,
         [pageAction](P& p) {
             p.OnModal([](QWidget& aForm) {
                 auto& data = dynamic_cast<input::TfrmEingabeProjektDaten&>(aForm);
                 data.edtBauteil->setText(QStringLiteral("Pier 4"));
                 data.btnOK->click();
             });
             pageAction (&E::actShowProjectData)(p);
         }},
        {"actShowPositionData", false, true, pageAction(&E::actShowPositionData)},
        {"reorder", true, false,
         [](P& p) {
             auto& page = dynamic_cast<input::TfrmEingabeProjekt&>(p.ProjectPage());
             emit page.grdPositions->rowDropped(0, 1);
         }},
        // The Revit import into the project and into a new one.
        {"Revit import, add", true, false, revit(14)},
        {"Revit import, new project", true, false, revit(15)},
    };
}

// The project every row starts from: two US imperial positions (the seismic category switches there), the
// first with an edge and calculated, saved.
QString saveStartProject(InvariantProgram& aProgram) {
    shell::TFastriMainForm& main = aProgram.Main();
    aProgram.Dialogs().answerNext(platform::dbYes);
    aProgram.Start().DesignMethodClick(pmUSA_imperial);
    TZRBPosition& first = *dmZRB->CurrentPosition();
    first.FNumber = QStringLiteral("P1");
    first.Geometry().FHasC1_1 = true;
    TZRBPosition* second = main.FProject->Positions().NewPosition(pmUSA_imperial);
    second->FNumber = QStringLiteral("P2");
    // Calculated once, so that what a calculation or a report derives (the anchor count) is in the file.
    EXPECT_TRUE(aProgram.Calculate());
    const QString saved = aProgram.File(QStringLiteral("saved.tqm"));
    aProgram.Dialogs().answerNextFile(saved);
    main.SaveProjectAs();
    return saved;
}

TEST(CommandInvariant, EveryChangeOfAStoredValueMarksTheProjectAndNothingElseDoes) {
    InvariantProgram program;
    shell::TFastriMainForm& main = program.Main();
    const QString saved = saveStartProject(program);
    ASSERT_TRUE(QFile::exists(saved));
    const std::vector<CommandRow> rows = commandRows();

    // Every action of the ribbons and of the project page has its row.
    std::set<QString> named;
    for (const CommandRow& row : rows)
        named.insert(QString::fromLatin1(row.Name));
    auto& page = dynamic_cast<input::TfrmEingabeProjekt&>(program.ProjectPage());
    for (const kit::ActionList* list : {main.alMain, program.Start().alMain, page.alMain})
        for (const kit::Action* action : list->actions())
            EXPECT_TRUE(named.count(action->objectName()) ||
                        named.count(action->objectName() + QStringLiteral(" (Start)")))
                << "no row for " << action->objectName().toStdString();

    const QString probe = program.File(QStringLiteral("probe.tqm"));
    for (const CommandRow& row : rows) {
        SCOPED_TRACE(row.Name);
        program.OnModal({});
        ASSERT_TRUE(main.OpenProjectFile(saved, 0, false));
        program.Settle();
        ASSERT_FALSE(dmZRB->Changed());
        ASSERT_FALSE(program.CaptionMarksChanges());
        const QByteArray before = storedBytes(*main.FProject, probe);

        row.Run(program);
        program.Settle();
        program.OnModal({});

        EXPECT_EQ(dmZRB->Changed(), row.Changes);
        EXPECT_EQ(program.CaptionMarksChanges(), row.Changes) << main.windowTitle().toStdString();
        if (row.SameProject) {
            EXPECT_EQ(storedBytes(*main.FProject, probe), before) << "a stored value changed";
        }
        // Closing asks exactly when there is something to lose.
        const size_t beforeClose = program.Dialogs().asked().size();
        const bool changed = dmZRB->Changed();
        if (changed) program.Dialogs().answerNext(platform::dbNo);
        EXPECT_TRUE(main.CheckSaveChanges());
        EXPECT_EQ(program.Dialogs().asked().size(), beforeClose + (changed ? 1 : 0));
        EXPECT_TRUE(program.Dialogs().scriptExhausted()) << "a question the command did not ask";
    }
}

} // namespace

namespace {

// The view of the drawing shown.
QOpenGLWidget* shownDrawingView(shell::TFastriMainForm& aMain) {
    auto* form = dynamic_cast<TfrmZRBGraphic*>(aMain.GraphicWindow());
    if (!form) return nullptr;
    for (QOpenGLWidget* view : form->pcGraphic->currentWidget()->findChildren<QOpenGLWidget*>())
        if (view->isVisible()) return view;
    return nullptr;
}

void turnTheWheel(QWidget& aView, int aDelta) {
    const QPointF at = QRectF(aView.rect()).center();
    QWheelEvent wheel(at, aView.mapToGlobal(at), QPoint(), QPoint(0, aDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&aView, &wheel);
}

// Presses the button in the middle of the view, moves by a quarter of its size and lets go.
void drag(QWidget& aView, Qt::MouseButton aButton) {
    const QPoint from = aView.rect().center();
    const QPoint to = from + QPoint(aView.width() / 4, aView.height() / 4);
    QTest::mousePress(&aView, aButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPointF at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, aView.mapToGlobal(at), Qt::NoButton, aButton, Qt::NoModifier);
        QApplication::sendEvent(&aView, &move);
    }
    QTest::mouseRelease(&aView, aButton, {}, to);
}

} // namespace

// The drawing's view commands change nothing stored: each view's tab, opening each input group (which
// zooms the drawing to its part), the wheel's zoom, dragging (pan; rotation in 3D), a click and a double
// click on the drawing. They need the GL views of the real drawing window.
TEST(CommandInvariantX, TheDrawingsViewCommandsLeaveTheProjectAsSaved) {
    journey::Journey::Options options;
    options.StoredDesignCode = int(pmEN1992_4_2018);
    journey::Journey j(options);
    journey::DrawingSteps drawing(j);
    shell::TFastriMainForm& main = j.MainWindow();
    const QString saved = j.ScratchFile(QStringLiteral("views.tqm"));
    j.Dialogs().answerNextFile(saved);
    main.SaveProjectAs();
    ASSERT_TRUE(QFile::exists(saved));

    const auto onTheView = [&main](std::function<void(QWidget&)> aAct) {
        return [&main, aAct] {
            QOpenGLWidget* view = shownDrawingView(main);
            ASSERT_NE(view, nullptr) << "no drawing shown";
            aAct(*view);
        };
    };
    std::vector<std::pair<std::string, std::function<void()>>> rows;
    for (int tab = drawing.TabCount() - 1; tab >= 0; --tab)
        rows.emplace_back("tab " + std::to_string(tab), [&drawing, tab] { drawing.ShowTab(tab); });
    // The input groups; the result group calculates.
    for (int group = 0; group < shell::mgErgebnis; ++group)
        if (main.nbg[group] && main.nbg[group]->isGroupVisible())
            rows.emplace_back("group " + std::to_string(group), [&j, group] {
                j.OpenGroup(GetResText(shell::MainGroupInfo(shell::TMainGroup(group)).CaptionId));
            });
    rows.emplace_back("wheel forward", onTheView([](QWidget& aView) { turnTheWheel(aView, 120); }));
    rows.emplace_back("wheel back", onTheView([](QWidget& aView) { turnTheWheel(aView, -240); }));
    rows.emplace_back("drag", onTheView([](QWidget& aView) { drag(aView, Qt::LeftButton); }));
    rows.emplace_back("drag, right button", onTheView([](QWidget& aView) { drag(aView, Qt::RightButton); }));
    rows.emplace_back("click", onTheView([](QWidget& aView) {
                          QTest::mouseClick(&aView, Qt::LeftButton, {}, aView.rect().center());
                      }));
    rows.emplace_back("double click", onTheView([](QWidget& aView) {
                          QTest::mouseDClick(&aView, Qt::LeftButton, {}, aView.rect().center());
                      }));

    // One row after the other on the opened project; after a row that changed it, the project is opened
    // again.
    const QString probe = j.ScratchFile(QStringLiteral("probe.tqm"));
    const auto open = [&] {
        EXPECT_TRUE(main.OpenProjectFile(saved, 0, false));
        journey::Journey::Settle();
        EXPECT_FALSE(dmZRB->Changed());
        return storedBytes(*main.FProject, probe);
    };
    const QByteArray before = open();
    for (const auto& [name, run] : rows) {
        SCOPED_TRACE(name);
        run();
        journey::Journey::Settle();
        const bool changed = dmZRB->Changed();
        EXPECT_FALSE(changed);
        EXPECT_FALSE(main.windowTitle().endsWith(QLatin1Char('*'))) << main.windowTitle().toStdString();
        const bool same = storedBytes(*main.FProject, probe) == before;
        EXPECT_TRUE(same) << "a stored value changed";
        if (changed || !same) open();
    }
}
