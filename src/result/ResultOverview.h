#pragma once
// The modal result overview as the main window sees it. The overview form implements this interface; the
// main window creates one through the factory that the program start installs, so the shell does not link
// the form itself.
#include "foundation/ZeltorTypeDefs.h"

#include <QString>

#include <functional>
#include <memory>

class TZRBPosition;
class TParameterResult;
class TResultList;

namespace result {

class IResultOverview {
public:
    virtual ~IResultOverview() = default;

    virtual TErgebnisTyp ErgebnisTyp() const = 0;
    virtual void SetErgebnisTyp(TErgebnisTyp aValue) = 0;
    virtual TZRBPosition* Position() const = 0;
    // Refreshes the overview's data from the position.
    virtual void SetPosition(TZRBPosition* aValue) = 0;
    // Whether the overview may start calculations of its own.
    virtual bool CanCalc() const = 0;
    virtual void SetCanCalc(bool aValue) = 0;

    // Prepares the overview; aLimit is the utilisation limit in percent (100 or 105).
    virtual void Init(double aLimit) = 0;
    // Single-channel view of one result.
    virtual void UpdateTree(TParameterResult* aResult) = 0;
    // One node per candidate, the channel aChosenGUID selected.
    virtual void UpdateTree(TResultList* aResults, const QString& aChosenGUID) = 0;
    virtual void UpdateVisibilities() = 0;
    // Shows the overview through the process-wide modal runner; returns the modal result.
    virtual int ShowModal() = 0;

    // The chosen channel's GUID.
    std::function<void(const QString& aChannelGUID)> OnSelectChannel;
    std::function<void()> OnCalcReady;
    std::function<void()> OnCalcReadyAll;
};

using ResultOverviewFactory = std::function<std::unique_ptr<IResultOverview>()>;

// The program start installs the form's factory; without one CreateResultOverview gives null and the
// program opens no overview.
void SetResultOverviewFactory(ResultOverviewFactory aFactory);
std::unique_ptr<IResultOverview> CreateResultOverview();

} // namespace result
