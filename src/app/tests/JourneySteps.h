#pragma once
// The steps of the program's journeys, each as a user takes it in the running main window (ribbon, quick-
// access print menu, backstage, navigation groups, load grid, result overview, print page), and what the
// user sees on the way.
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

class QWidget;

namespace journey {

class Journey;

// A case of a journey run in several design codes (named with CaseName).
struct CodeCase {
    const char* Name;
    TProductMode Mode;
};

// The ribbon's captions of a design code (its menu path) and of a channel position, in the UI language.
QStringList DesignCodeMenuPath(TProductMode aMode);
QString DesignCodeCaption(TProductMode aMode);
QString ChannelPositionCaption(TChannelPosition aPosition);

// Whether the text holds the number typed as aTyped ("23.4" or "23,4"), with trailing zeros or not.
bool HoldsNumber(const QString& aText, const QString& aTyped);

// N, Vy and Vx as typed (with the program's decimal separator) and as the grid shows them afterwards.
struct TypedLoad {
    QStringList Texts;
    QStringList Shown;
};

// A channel row of the result overview's channel step: the channel's designation and its utilisation.
struct OverviewRow {
    QString Channel;
    QString Utilisation;
    bool operator==(const OverviewRow&) const = default;
};
using OverviewRows = std::vector<OverviewRow>;
void PrintTo(const OverviewRow& aRow, std::ostream* aStream);

// Whether a utilisation text reads a verdict of OK (a number up to 100 %).
bool Passes(const QString& aUtilisation);
// The row of the channel named aChannel ("40/22" is neither "40/22 0+" nor "40/22 S"); null when none.
const OverviewRow* RowOf(const OverviewRows& aRows, const QString& aChannel);

struct OverviewSeen {
    bool Shown = false;
    OverviewRows Rows; // the channel step's rows
    OverviewRow Focused; // the channel step's focused row (empty when none)
    QString Channel;   // the overview's channel display in the bolt step
    QString Bolt;      // its bolt display in the bolt step
};

struct ResultPanelSeen {
    QString Channel;
    QString Bolt;
};

class Steps {
public:
    explicit Steps(Journey& aJourney) : FJourney(aJourney) {}

    // The design code menu of the Start tab, answering Yes to its question (through another code first when
    // the code is already chosen, so the question is asked).
    void SwitchDesignCode(TProductMode aMode);
    QString DesignCodeShown() const;
    // The channel position gallery of the Start tab, answering Yes to its question.
    void ChooseChannelPosition(TChannelPosition aPosition);
    QString ChannelPositionShown() const;
    // The seismic category button of the Start tab clicked (A+B to C to F, and back).
    void ClickSeismicCategory();

    // Opens the load group and types N, Vy and Vx (written with "." for the decimal separator, which
    // becomes the program's unless `aAsWritten`) into the first row of the load grid.
    TypedLoad TypeSingleLoad(const QStringList& aValues, bool aAsWritten = false);
    // The texts of the first row's N, Vy and Vx cells (the load group opened).
    QStringList LoadCells();

    // Clicks Beregn and takes the overview: channel step, Videre, bolt step, Videre.
    OverviewSeen CalculateAndStepThroughOverview();
    // Clicks Beregn and leaves the overview with Esc in its channel step, after aLook (when set) has looked
    // at the shown overview.
    OverviewRows CalculateAndLeaveOverview(const std::function<void(QWidget&)>& aLook = {});
    ResultPanelSeen ResultPanel() const;
    // The current position's designation, as the project page shows it.
    QString PositionDesignation() const;

    // The full report through the quick-access print menu, or the short one by its button on the print
    // page, saved as PDF under aPath; the saved file's text (empty when nothing was written).
    QString SaveReportAsPdf(bool aFull, const QString& aPath);
    void LeaveBackstage();

    void SaveProjectAs(const QString& aPath);
    void NewProject();
    void OpenProject(const QString& aPath);
    void ExportSpreadsheet(const QString& aPath);

    // The bracket group shows a real bracket page (opened by its header); the drawing window is shown.
    bool BracketPageShown();
    bool DrawingShown() const;

    // No text seen so far reads "?".
    void ExpectNoMissingTexts() const;

private:
    // Clicks Beregn; aInOverview acts on the overview (and closes it) once its channel step is read.
    OverviewSeen Calculate(const std::function<void(QWidget&, OverviewSeen&)>& aInOverview);
    void ChooseDesignCode(TProductMode aMode);
    void BackstageCommand(int32_t aCaption);
    QStringList LoadColumns() const;

    Journey& FJourney;
};

} // namespace journey
