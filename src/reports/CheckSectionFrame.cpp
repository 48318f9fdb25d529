// The frame of the full check section that every family's FillNachweise writes around its tree: the reset
// before it and the notes under the load and anchor-load tables after it.
#include "calculation/PreCalculation.h"
#include "foundation/GetResources.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReportBase.h"

// Run before a tree is built: it empties the four row arrays and sets the three Fn numbers to 0,
// so a second fill does not append to the rows of the first. Rows added before this call would be
// lost.
void TDataModulReportBase::BeginNachweise() {
    Element(QStringLiteral("ppDBMemoNachweis2")).font.bold = true;
    Fn1 = Fn2 = Fn3 = 0;
    for (TPipeArray* list : {&FNachweis1Array, &FNachweis2Array, &FNachweis3Array, &FNachweis4Array})
        list->clear();
    FAllOK = true;
}

// Run after the tree, because the record counts below are read from the finished arrays.
// aLoadNoteEnd is appended to the load note only.
void TDataModulReportBase::EndNachweise(const QString& aLoadNoteEnd) {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    // A negative MassgebendeDL means no governing load; the note also needs the load position for
    // the shift and a current position for the tolerance. The index is printed plus one, so 0
    // reads as 1.
    if (FResult.MassgebendeDL >= 0 && FResult.LS && position) {
        const QString shift = FResult.LS->FDeltaX.AsString(true, true, false);
        const QString tolerance = TPreCalculation::GetToleranz(FRail, *position).AsString(true, true, false);
        const QString text =
            RichResText(1326, {FRTF->Super(QStringLiteral("(1)")), FResult.MassgebendeDL + 1}) +
            QStringLiteral("\r\n\r\n") + RichResText(1321) + QStringLiteral("\r\n") +
            RichResText(1322, {shift, tolerance}) + u' ' + RichResText(1323) + aLoadNoteEnd;
        SetRichText(QStringLiteral("rtLastenSummary"), Rich(text));
    }
    // Unlike the load note, this one is written without a current position too; just the rail line
    // for two-rail brackets is then left out.
    if (FResult.MassgebendeAL >= 0) {
        QString text;
        if (position && position->Geometry().FChannelPosition == cpTwoRailsBracket)
            text = RichResText(20000798, {FRTF->Super(QStringLiteral("(3)")), FResult.MassgebendeSchiene}) +
                   FRTF->LineBreak();
        text += RichResText(1325, {FRTF->Super(QStringLiteral("(4)")), FResult.MassgebendeAL + 1}) +
                FRTF->LineBreak() + FRTF->LineBreak();
        SetRichText(QStringLiteral("rtAnkerlastenSummary"), Rich(text));
    }
    // Dynamic loading hides the note even if its text was set above; without a position it stays
    // visible.
    SetVisible(QStringLiteral("rtAnkerlastenSummary"), !(position && position->Loads().FDynamischeBelastung));

    // Each pipe gets as many records as its array has rows, so rows added after this point would
    // not be counted.
    Pipe(QStringLiteral("ppJITPipeNachweis1")).setRecordCount(int(FNachweis1Array.size()));
    Pipe(QStringLiteral("ppJITPipeNachweis2")).setRecordCount(int(FNachweis2Array.size()));
    Pipe(QStringLiteral("ppJITPipeNachweis3")).setRecordCount(int(FNachweis3Array.size()));
    Pipe(QStringLiteral("ppJITPipeNachweis4")).setRecordCount(int(FNachweis4Array.size()));
}
