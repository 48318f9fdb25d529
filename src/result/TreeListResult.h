#pragma once
// The payload behind every node of the result tree, and the list that owns the payloads of a form.
#include <QString>

#include <memory>
#include <vector>

namespace result {

struct TTreeListResult {
    QString Bezeichnung;
    double Auslastung = 0;    // percent; -1: not available
    double MaxAuslastung = 0; // of the channel the row belongs to
    QString Zulassung;        // channel nodes only
    QString Hinweise;
    QString Rail; // catalog GUID; channel nodes only
    bool IsPlausibel = false;
};

// Owns every payload created for a node; emptied only when the form is initialised.
using TTreeListResults = std::vector<std::unique_ptr<TTreeListResult>>;

} // namespace result
