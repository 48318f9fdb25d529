#pragma once
// TfrmZRBPrintPreview: the print page of the backstage view. The user picks the report kind (short or full
// print-out, tender text, part list) and whether checks that do not govern are printed; each build creates
// the report module of the position's design code through the report-module registry, hands it the
// picture source and shows its main report.
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"
#include "reports/preview/CommonPrintPreview.h"

#include <memory>

class QCheckBox;
class QFrame;
class TDataModulReportBase;
class TReportPictureSource;

namespace kit {
template <class Button> class CheckableControl;
class RadioButton;
} // namespace kit

namespace shell {

// The report-module class of a design code ("TDataModulReport_EU", ...); pmEN1992_4 reads as the 2018 code.
QString ReportModuleClassOf(TProductMode aMode);

class TfrmZRBPrintPreview : public TfrmCommonPrintPreview {
public:
    explicit TfrmZRBPrintPreview(QWidget* aOwner = nullptr);
    ~TfrmZRBPrintPreview() override;

    void InitEditors() override;
    void LoadResStrings() override;
    void UpdateVisibilities() override;
    // Builds the report of dmZRB's current position anew; a failure reaches the caller once the main window
    // is usable again.
    void UpdateReport() override;
    // Save PDF and RTF only act on the report of the last build that showed one.
    void ActButtonExecute(QObject* aSender) override;

    void RadioButtonClick();
    void CheckBoxClick();

    // What the modules draw their pictures with; null (the default) is DrawingPictureSource().
    void SetPictureSource(TReportPictureSource* aSource) { FPictureSource = aSource; }
    TReportPictureSource* PictureSource() const;
    // The module of the last build (null when none was built).
    TDataModulReportBase* DataModulReport() const { return FDataModulReport.get(); }

    kit::RadioButton* rbKurzausdruck;
    kit::RadioButton* rbLangausdruck;
    kit::RadioButton* rbAusschreibungstext;
    kit::RadioButton* rbStueckliste;
    kit::CheckableControl<QCheckBox>* chkAllowNotDecisiveProof;
    kit::LayoutItem* liKurzausdruck;
    kit::LayoutItem* liLangausdruck;
    kit::LayoutItem* liAusschreibungstext;
    kit::LayoutItem* liStueckliste;
    kit::LayoutItem* liAllowNotDecisiveProof;
    QFrame* lblReportKindLine;

private:
    std::unique_ptr<TDataModulReportBase> FDataModulReport;
    TReportPictureSource* FPictureSource = nullptr;
    bool FReportShown = false;
    bool FClicksWired = false;
};

} // namespace shell
