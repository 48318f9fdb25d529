#pragma once
// The steps of the bracket, channel and reinforcement journeys, each as a user takes it in the running main
// window: the bracket kinds the ribbon offers, typing into the edits of a page (scrolled into view, clicked,
// typed, left with Tab), picking an entry of a drop-down list, the channel and its length, the bracket's
// geometry and loads, the calculation with its overview or its error box; and what the saved report says
// about the loads and the utilisation.
#include "foundation/ZeltorTypeDefs.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QComboBox;
class QToolButton;
class QWidget;

namespace kit {
class NumericEdit;
}
namespace input {
class TfrmCustomEingabeBracket;
class TfrmCustomLoadBracket;
} // namespace input

namespace journey {

class Journey;

// Scrolls the edit into view (every scroll area around it), clicks it (which selects its text), types aText
// (written with "." for the decimal separator) and leaves it with Tab; the edit's text afterwards.
QString TypeIntoEdit(kit::NumericEdit* aEdit, const QString& aText);
// The visible tool button that shows the bar item, inside aWithin; null when none.
QToolButton* toolButtonOf(const QWidget& aWithin, const QObject* aBarItem);
// Clicks the list, moves to the entry shown as aEntry in its open list with the keys and takes it with Enter.
void ChooseInList(QComboBox* aList, const QString& aEntry);

// The numbers of a text as the program writes them ("12.5", "12,5", "-3"), in order.
std::vector<double> NumbersIn(const QString& aText);

// The strict comparisons "a <unit> < b <unit>" (or ">") among the texts whose two sides read alike: a message
// that says a value misses its limit while both read the same.
QStringList ComparisonsOfEqualNumbers(const QStringList& aTexts);

// What a calculation showed the user.
struct CalculationSeen {
    bool OverviewShown = false;
    bool Calculated = false;   // the overview had a bolt step (the calculation library answered)
    QString Channel;           // the chosen channel in the bolt step
    QString Utilisation;       // its utilisation there ("12.34 %")
    QStringList Errors;        // the error boxes asked meanwhile
    QStringList OverviewTexts; // everything the overview showed (notes included)
};

// Clicks Beregn and takes what follows: the overview (Videre through its steps) or an error box.
CalculationSeen Calculate(Journey& aJourney);

// The loads a saved report lists in its load-point table and its anchor table: each row's N, V_y and V_x.
struct ReportLoads {
    std::vector<std::vector<double>> LoadPoints;
    std::vector<std::vector<double>> Anchors;
    QString LaidOut; // the report's text as laid out on its pages, for the messages of a failure
};

class BracketSteps {
public:
    explicit BracketSteps(Journey& aJourney) : FJourney(aJourney) {}

    // The channel positions the ribbon's gallery offers, in its order.
    std::vector<TChannelPosition> PositionsOffered() const;

    // The bracket geometry page and the bracket load page, their navigation groups opened; null when the
    // group shows another page.
    input::TfrmCustomEingabeBracket* GeometryPage();
    input::TfrmCustomLoadBracket* LoadPage();

    // Types the bracket's width b (the edit every kind has); its text afterwards.
    QString TypeWidth(const QString& aWidth);
    // Types the bracket's first overhang (the rear one on top of the slab, a_r1); its text afterwards.
    QString TypeOverhang(const QString& aOverhang);
    // Types the bolt spacing d_s of the top-of-slab and front-face pages; its text afterwards.
    QString TypeBoltSpacing(const QString& aSpacing);
    // Types N and a shear into the bracket load page: Vy along the channel or Vz across it.
    enum class Shear { Along, Across };
    void TypeLoads(const QString& aN, const QString& aShear, Shear aDirection = Shear::Along);

    // The bolt grid of the general and two-channel pages: the x of each row the user can see (inside the
    // grid's visible part once the page is scrolled to it), top to bottom; and its "+".
    QStringList BoltPositionsShown();
    void AddBolt();

private:
    Journey& FJourney;
};

// The channel page's channel and length, as a user picks them.
class ChannelSteps {
public:
    explicit ChannelSteps(Journey& aJourney) : FJourney(aJourney) {}

    // Picks the channel of that designation in the channel list.
    void ChooseChannel(const QString& aChannel);
    // The entries of the length list, and picking one of them.
    QStringList LengthsOffered();
    void ChooseLength(const QString& aLength);
    // The anchor count the page shows, and whether the user can change it.
    QString AnchorCountShown();
    bool AnchorCountEditable();

private:
    Journey& FJourney;
};

// Types the member thickness h into the concrete page; its text afterwards.
QString TypeMemberThickness(Journey& aJourney, const QString& aThickness);

// The inputs of a wall position with an edge and its reinforcement pages, as a user gives them.
class WallSteps {
public:
    explicit WallSteps(Journey& aJourney) : FJourney(aJourney) {}

    // The concrete page's first edge c1,1 switched on and typed.
    void TypeEdgeDistance(const QString& aC11);
    // The load page's non-regular loads, one row each of N, Vy and x (the load type chosen first, rows added
    // with the grid's "+").
    void TypeNonRegularLoads(const std::vector<QStringList>& aRows);
    // The surface reinforcement page: "densely reinforced".
    void ChooseDenseSurfaceReinforcement();
    // The tension reinforcement page: present, with the bar size, the count per anchor and the stirrup shape
    // as the lists show them.
    void ChooseTensionReinforcement(const QString& aBarSize, const QString& aCount, const QString& aShape);
    // The edge reinforcement page: edge reinforcement with stirrups of that bar size at that spacing.
    void ChooseEdgeReinforcement(const QString& aBarSize, const QString& aSpacing);
    // The main window's message line.
    QString MessageLine() const;

private:
    Journey& FJourney;
};

// The governing utilisation the summary of a saved report names ("Maksimale udnyttelse er 12.34%"), in %;
// none when it names none.
std::optional<double> GoverningUtilisation(const QString& aReport);

// The load-point and anchor tables of a saved full report: the loads of their rows.
ReportLoads LoadTablesOf(const QString& aPdfPath);

} // namespace journey
