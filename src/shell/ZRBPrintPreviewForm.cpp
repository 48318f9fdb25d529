/*
 * Builds and shows the print-out of the current position and keeps the user's choices in the
 * project. InitEditors sets the controls from the project; a click writes the choice back and
 * calls UpdateReport, which reads it from there again. UpdateReport frees the last report module,
 * creates the one for the position's product mode and renders its main report as PDF. FReportShown
 * is true only after a build has run to its end, and ActButtonExecute relies on it to hold back
 * saving.
 */
#include "shell/ZRBPrintPreviewForm.h"

#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "reports/DataModulReportBase.h"
#include "reports/ReportModuleRegistry.h"
#include "reports/preview/DrawingPictureSource.h"
#include "ui/CommonProgressForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Control.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QPdfDocument>
#include <QPdfView>

namespace shell {

namespace {

// Text numbers for GetResText, looked up again on each LoadResStrings.
constexpr int kShortText = 400215;
constexpr int kFullText = 400216;
constexpr int kTenderText = 400241;
constexpr int kPartListText = 400242;
constexpr int kNotDecisiveText = 20000825;
constexpr int kPrintProgressCaption = 1159;
constexpr int kPrintProgressLabel = 20000649;
// These two must equal the tags that the save actions carry, since ActButtonExecute recognises the
// actions by tag alone.
constexpr int kSavePdfTag = 2;
constexpr int kSaveRtfTag = 3;

// Null while dmZRB does not exist, so callers test the result before they read or write a choice.
TProject* project() {
    return dmZRB ? dmZRB->Project() : nullptr;
}

} // namespace

// The names must match those in the report-module registry. pmEN1992_4 and pmEN1992_4_2018 share
// one class, while the D, CH and UK variants have their own. The switch has no default: a mode
// without a case falls through to the empty string at the end.
QString ReportModuleClassOf(TProductMode aMode) {
    switch (aMode) {
    case pmEurope:
        return QStringLiteral("TDataModulReport_EU");
    case pmUSA_imperial:
        return QStringLiteral("TDataModulReport_USi");
    case pmUSA_metric:
        return QStringLiteral("TDataModulReport_USm");
    case pmCanada:
        return QStringLiteral("TDataModulReport_CA");
    case pmHongKong:
        return QStringLiteral("TDataModulReport_HK");
    case pmAustralia:
        return QStringLiteral("TDataModulReport_AS5216");
    case pmEN1992_4:
    case pmEN1992_4_2018:
        return QStringLiteral("TDataModulReport_EN1992_4");
    case pmEN1992_4_2018_D:
        return QStringLiteral("TDataModulReport_EN1992_4_D");
    case pmEN1992_4_2018_CH:
        return QStringLiteral("TDataModulReport_EN1992_4_CH");
    case pmEN1992_4_2018_UK:
        return QStringLiteral("TDataModulReport_EN1992_4_UK");
    }
    return QString();
}

TfrmZRBPrintPreview::TfrmZRBPrintPreview(QWidget* aOwner) : TfrmCommonPrintPreview(aOwner) {
    setObjectName(QStringLiteral("frmZRBPrintPreview"));
    lcMain->beginUpdate();
    // Adds one control as a row of lgSettings, so the order of the calls below is the order on
    // screen. The caption is hidden because the buttons carry their own text.
    const auto item = [this](QWidget* aControl, const char* aControlName, const char* aItemName) {
        aControl->setObjectName(QLatin1String(aControlName));
        kit::LayoutItem* added = lgSettings->addItem(QString(), aControl, QLatin1String(aItemName));
        added->setCaptionVisible(false);
        return added;
    };
    rbKurzausdruck = new kit::RadioButton;
    rbLangausdruck = new kit::RadioButton;
    rbAusschreibungstext = new kit::RadioButton;
    rbStueckliste = new kit::RadioButton;
    chkAllowNotDecisiveProof = new kit::CheckBox;
    liKurzausdruck = item(rbKurzausdruck, "rbKurzausdruck", "liKurzausdruck");
    liLangausdruck = item(rbLangausdruck, "rbLangausdruck", "liLangausdruck");
    // The line separates the two kinds that need a calculated result from the two that
    // UpdateVisibilities leaves enabled without one.
    lblReportKindLine = new QFrame;
    lblReportKindLine->setFrameShape(QFrame::HLine);
    lblReportKindLine->setFrameShadow(QFrame::Sunken);
    item(lblReportKindLine, "lblReportKindLine", "liReportKindLine");
    liAusschreibungstext = item(rbAusschreibungstext, "rbAusschreibungstext", "liAusschreibungstext");
    liStueckliste = item(rbStueckliste, "rbStueckliste", "liStueckliste");
    liAllowNotDecisiveProof =
        item(chkAllowNotDecisiveProof, "chkAllowNotDecisiveProof", "liAllowNotDecisiveProof");
    lcMain->endUpdate();
    // The buttons sit in items of their own, so they need a group to exclude one another.
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* button :
         {static_cast<QRadioButton*>(rbKurzausdruck), static_cast<QRadioButton*>(rbLangausdruck),
          static_cast<QRadioButton*>(rbAusschreibungstext), static_cast<QRadioButton*>(rbStueckliste)})
        kinds->addButton(button);
}

// Defined here and not in the header, because unique_ptr needs the complete TDataModulReportBase
// to delete it and the header only declares that class.
TfrmZRBPrintPreview::~TfrmZRBPrintPreview() = default;

TReportPictureSource* TfrmZRBPrintPreview::PictureSource() const {
    return FPictureSource ? FPictureSource : DrawingPictureSource();
}

void TfrmZRBPrintPreview::InitEditors() {
    TfrmCommonPrintPreview::InitEditors();
    const TProject* current = project();
    // Without a project the full print-out is preselected, the same fallback that RadioButtonClick
    // and UpdateReport use.
    const TReportType kind = current ? current->FReportType : rtLang;
    kit::RadioButton* on = rbLangausdruck;
    switch (kind) {
    case rtKurz:
        on = rbKurzausdruck;
        break;
    case rtAuschreibungstexte:
        on = rbAusschreibungstext;
        break;
    case rtStueckliste:
        on = rbStueckliste;
        break;
    case rtLang:
        break;
    }
    // Set silently, so that showing the stored choice does not count as a click and start a build.
    on->setCheckedSilently(true);
    chkAllowNotDecisiveProof->setCheckedSilently(current && current->FNotDecisiveProofChecked);
    // A second round of connects would add to the first, and one click would then build the report
    // twice.
    if (FClicksWired) return; // InitEditors runs on every activation of the print page
    FClicksWired = true;
    for (kit::RadioButton* button : {rbKurzausdruck, rbLangausdruck, rbAusschreibungstext, rbStueckliste})
        connect(button->events(), &kit::ControlEvents::clicked, this, [this] { RadioButtonClick(); });
    connect(chkAllowNotDecisiveProof->events(), &kit::ControlEvents::clicked, this,
            [this] { CheckBoxClick(); });
}

void TfrmZRBPrintPreview::LoadResStrings() {
    TfrmCommonPrintPreview::LoadResStrings();
    rbKurzausdruck->setText(GetResText(kShortText));
    rbLangausdruck->setText(GetResText(kFullText));
    rbAusschreibungstext->setText(GetResText(kTenderText));
    rbStueckliste->setText(GetResText(kPartListText));
    // The text has to be set before the width is measured below. qMax lets the column grow but
    // never shrink, so a later shorter text keeps the earlier width.
    chkAllowNotDecisiveProof->setText(GetResText(kNotDecisiveText));
    // The settings column is as wide as the longest text of its own.
    if (QWidget* column = lgSettings->parentWidget())
        column->setMinimumWidth(qMax(column->minimumWidth(), chkAllowNotDecisiveProof->sizeHint().width()));
}

void TfrmZRBPrintPreview::UpdateVisibilities() {
    TfrmCommonPrintPreview::UpdateVisibilities();
    // Ends the layout update when the method is left, by an exception too, so that lcMain is not
    // left locked.
    struct Update {
        kit::LayoutControl& layout;
        ~Update() { layout.endUpdate(); }
    } update{*lcMain};
    lcMain->beginUpdate();
    liAllowNotDecisiveProof->show();
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    // Short and full print-outs need a result. Only the enabled state changes here; the checked
    // button and the project's report type stay as they are.
    const bool hasResult = position && position->HasResult();
    liKurzausdruck->setEnabled(hasResult);
    liLangausdruck->setEnabled(hasResult);
    liAusschreibungstext->setEnabled(true);
    liStueckliste->setEnabled(true);
}

void TfrmZRBPrintPreview::RadioButtonClick() {
    TReportType kind = rtLang;
    if (rbKurzausdruck->isChecked())
        kind = rtKurz;
    else if (rbLangausdruck->isChecked())
        kind = rtLang;
    else if (rbAusschreibungstext->isChecked())
        kind = rtAuschreibungstexte;
    else if (rbStueckliste->isChecked())
        kind = rtStueckliste;
    // The kind must be stored before the build, because UpdateReport takes it from the project and
    // not from the buttons.
    if (TProject* current = project()) current->FReportType = kind;
    UpdateReport();
}

void TfrmZRBPrintPreview::CheckBoxClick() {
    // Stored before the build as well; UpdateReport does not pass this flag to the module itself.
    if (TProject* current = project())
        current->FNotDecisiveProofChecked = chkAllowNotDecisiveProof->isChecked();
    UpdateReport();
}

void TfrmZRBPrintPreview::UpdateReport() {
    TfrmCommonPrintPreview::UpdateReport(); // 1
    pdfvPrintPreview->viewport()->unsetCursor();

    QWidget* mainWindow = window(); // 2
    ui::TfrmCommonProgress* progress = FormProgress();
    // 5, also on failure: the window is usable again before the failure is shown.
    struct Restore {
        QWidget* mainWindow;
        ui::TfrmCommonProgress* progress;
        ~Restore() {
            // Qt gives no focus to a disabled widget, so the window is enabled before the focus
            // call.
            mainWindow->setEnabled(true);
            if (progress) progress->close();
            kit::focusNextControl(mainWindow, nullptr);
        }
    } restore{mainWindow, progress};
    // processEvents below delivers waiting input. With the window disabled, a click on a radio
    // button cannot start a second build inside this one.
    mainWindow->setEnabled(false);
    if (progress) {
        progress->setWindowTitle(GetResText(kPrintProgressCaption));
        progress->SetLabelCaption(GetResText(kPrintProgressLabel) + QStringLiteral("..."));
        progress->show();
        // Paints at once, since the build below keeps control and would delay an ordinary update.
        progress->repaint();
    }

    // Cleared before anything can fail: an early return or an exception below then leaves saving
    // blocked.
    FReportShown = false; // 3
    // The old document is closed and pending events are handled while the old module still exists;
    // only then is the module freed.
    Document()->close();
    QCoreApplication::processEvents();
    FDataModulReport.reset();

    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr; // 4
    // Leaves the preview empty; Restore still enables the window and closes the progress form.
    if (!position) return;
    FDataModulReport = CreateReportModule(ReportModuleClassOf(position->ProductMode()));
    if (!FDataModulReport) return; // an unregistered class builds no report
    FDataModulReport->UpdateReport(PictureSource());
    const TProject* current = project();
    // The kind has to be set before the main report is rendered in the next step.
    FDataModulReport->SetReportType(current ? current->FReportType : rtLang);
    ShowAsPDF(FDataModulReport->ppReportMain());
    FReportShown = true;
}

void TfrmZRBPrintPreview::ActButtonExecute(QObject* aSender) {
    // A sender that is no kit::Action gives null and goes straight to the base, as do actions with
    // other tags. With FReportShown false, tag 3 stops here while tag 1 passes.
    const auto* action = qobject_cast<const kit::Action*>(aSender);
    // After a build that showed nothing the base would save the bytes or the freed report of an earlier one.
    if (action && (action->tag() == kSavePdfTag || action->tag() == kSaveRtfTag) && !FReportShown) return;
    TfrmCommonPrintPreview::ActButtonExecute(aSender);
}

} // namespace shell
