#pragma once
// The design-code families of the result tree and their row builders. Each family adds the check rows of one
// design load (AddBemessungslast) and of one anchor load (AddAnkerlast) below a group node and returns the
// utilisation the group takes over. The base builder adds no design-load rows and returns the load's
// maximum; its anchor rows are the anchor's node at the anchor's maximum, without check rows yet.
#include "foundation/CommonTypeDefs.h"

#include <QStandardItem>

class TCustomLaststellung;
class TCustomDesignLoad;
class TCustomAnchorLoad;

namespace result {

class TfrmResultOverview;

enum class TRowFamily { None, Australia, Canada, EN1992_4, Europe, HongKong, USImperial, USMetric };

// None for pmEN1992_4 (its channel nodes get no load-position groups).
TRowFamily RowFamilyOf(TProductMode aMode);

class TResultRowBuilder {
public:
    virtual ~TResultRowBuilder();

    // aIndex: zero-based index of the load in its list; aRebarTail: the load's rebar-tail checks were
    // performed.
    virtual double AddBemessungslast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex,
                                     bool aRebarTail, double aMaxAuslastung, const TCustomLaststellung& aLS,
                                     const TCustomDesignLoad& aLoad) const;
    virtual double AddAnkerlast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex,
                                bool aRebarTail, double aMaxAuslastung, const TCustomLaststellung& aLS,
                                const TCustomAnchorLoad& aLoad) const;
};

// The rows of EN 1992-4 (aAustralia false) and AS 5216.
const TResultRowBuilder* EN1992_4RowBuilder(bool aAustralia);
// The rows of Europe (aHongKong false) and Hong Kong.
const TResultRowBuilder* EURowBuilder(bool aHongKong);
// The rows of US imperial, US metric and Canada.
const TResultRowBuilder* NorthAmericanRowBuilder(TRowFamily aFamily);

// The builder of a family; nullptr for TRowFamily::None.
const TResultRowBuilder* RowBuilderOf(TRowFamily aFamily);

// Whether the rebar-tail steel or bond check of the load was performed.
bool RebarTailsPerformed(const TCustomDesignLoad& aLoad);
bool RebarTailsPerformed(const TCustomAnchorLoad& aLoad);

} // namespace result
