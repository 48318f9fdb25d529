// Journeys over captions a user must be able to read whole: the ribbon of the result overview and the menu
// of the backstage view, and the texts after choosing a language whose library is not installed.
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "shell/FastriMain.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/Ribbon.h"

#include <QAbstractButton>
#include <QScreen>
#include <QToolButton>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using journey::Journey;

namespace {

// The shown bar-item views of a ribbon group (named by their item) with their place in the group.
std::vector<std::pair<std::string, QRect>> itemViews(QWidget& aGroup) {
    std::vector<std::pair<std::string, QRect>> views;
    for (QWidget* view : aGroup.findChildren<QWidget*>()) {
        QObject* item = view->property("kitBarItem").value<QObject*>();
        if (!item || !view->isVisible()) continue;
        views.emplace_back(item->objectName().toStdString(), QRect(view->mapTo(&aGroup, QPoint(0, 0)), view->size()));
    }
    return views;
}

// Each shown button of the group has the width its caption asks for, and no two item views share pixels.
void expectReadable(QWidget& aGroup) {
    const auto views = itemViews(aGroup);
    ASSERT_FALSE(views.empty());
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_TRUE(aGroup.rect().contains(views[i].second)) << views[i].first << " sticks out of its group";
        for (size_t j = i + 1; j < views.size(); ++j)
            EXPECT_FALSE(views[i].second.intersects(views[j].second)) << views[i].first << " overlaps " << views[j].first;
    }
    for (QAbstractButton* button : aGroup.findChildren<QAbstractButton*>())
        if (button->isVisible())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString() << " is cut";
}

} // namespace

TEST(JourneyWholeTexts, TheResultOverviewsRibbonGroupsShowEveryCaption) {
    Journey j;
    journey::Steps steps(j);
    steps.TypeSingleLoad({QStringLiteral("23.4"), QStringLiteral("11.6"), QStringLiteral("4.2")});
    bool looked = false;
    steps.CalculateAndLeaveOverview([&](QWidget& aOverview) {
        auto* ribbon = aOverview.findChild<kit::Ribbon*>(QStringLiteral("rbMain"));
        ASSERT_NE(ribbon, nullptr);
        Journey::Settle(100);
        EXPECT_TRUE(j.Grab(aOverview, QStringLiteral("result-overview-ribbon")));
        kit::RibbonTab* tab = ribbon->activeTab();
        ASSERT_NE(tab, nullptr);
        for (int i = 0; i < tab->groupCount(); ++i) {
            QWidget* group = tab->group(i)->control();
            if (!group || !group->isVisible()) continue;
            SCOPED_TRACE(tab->group(i)->toolbar()->objectName().toStdString());
            expectReadable(*group);
            looked = true;
        }
    });
    EXPECT_TRUE(looked) << "the overview showed a ribbon group";
}

// A window shrunk to its smallest size, then choices that widen captions of the Start tab (a bracket on the
// load-type button beside the longest design-code caption, then the other long design-code captions, one with
// the seismic button): on a screen with room the window widens until every group shows its captions whole,
// and stays on the screen.
TEST(JourneyWholeTexts, TheStartTabShowsEveryCaptionWhenTheScreenHasRoom) {
    Journey j;
    shell::TFastriMainForm& window = j.MainWindow();
    window.resize(window.minimumSize());
    Journey::Settle(100);
    const auto expectWhole = [&](const std::string& aCase) {
        SCOPED_TRACE(aCase);
        Journey::Settle(50);
        kit::RibbonTab* tab = window.rbMain->activeTab();
        ASSERT_NE(tab, nullptr);
        int looked = 0;
        for (int i = 0; i < tab->groupCount(); ++i) {
            QWidget* group = tab->group(i)->control();
            if (!group || !group->isVisible()) continue;
            SCOPED_TRACE(tab->group(i)->toolbar()->objectName().toStdString());
            expectReadable(*group);
            ++looked;
        }
        EXPECT_GT(looked, 3);
        EXPECT_EQ(window.rbMain->missingGroupWidth(), 0);
        EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
    };
    journey::Steps steps(j);
    steps.ChooseChannelPosition(cpTopOfSlabBracket);
    expectWhole("top-of-slab bracket");
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("start-tab-bracket-small-window")));
    for (TProductMode mode : {pmCanada, pmUSA_imperial, pmEN1992_4_2018_CH}) {
        steps.SwitchDesignCode(mode);
        expectWhole(journey::DesignCodeCaption(mode).toStdString());
    }
}

TEST(JourneyWholeTexts, TheBackstageMenuShowsEveryCaptionWhole) {
    Journey j;
    j.OpenBackstage();
    Journey::Settle(100);
    kit::BackstageView* backstage = j.MainWindow().rbvMain;
    ASSERT_TRUE(backstage->isVisible());
    QAbstractButton* privacy = j.FindButton(GetResText(20014674), backstage);
    ASSERT_NE(privacy, nullptr);
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("backstage-menu")));
    for (QAbstractButton* button : backstage->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty() && button->parentWidget() == privacy->parentWidget())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString() << " is cut";
}

// Only the Danish library is installed: choosing German (its library missing, and with it the fall-back)
// keeps the Danish texts instead of leaving every caption empty, and the next start comes up in Danish too.
TEST(JourneyWholeTexts, ALanguageWithoutItsLibraryKeepsTheTextsShown) {
    Journey j;
    QToolButton* language = j.RibbonButtonOf(QStringLiteral("bsiQatLanguage"));
    ASSERT_NE(language, nullptr);
    const QString danish = language->text();
    const QString danishEntry = GetResText(300033);
    ASSERT_FALSE(danishEntry.isEmpty());
    Journey::ChooseFromMenu(language, {GetResText(300024)});
    Journey::Settle(100);
    EXPECT_EQ(GlobalResources->LanguageSelect(), lsDA);
    EXPECT_EQ(GetResText(300033), danishEntry);
    EXPECT_EQ(j.RibbonButtonOf(QStringLiteral("bsiQatLanguage"))->text(), danish);
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(), 1030);
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("language-without-library")));
}
