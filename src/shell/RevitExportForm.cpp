/*
 * Shows the positions of a project in a grid and sends the checked ones to Revit. The constructor
 * builds the controls, then FillRows makes one record per position and LoadResStrings sets the
 * texts. Each record carries a pointer to its position, which Export collects, converts into the
 * channels of a TRevitTransfer and hands to the global connection as JSON. The project owns the
 * positions, so it must outlive the rows and keep its positions in place while the form is open.
 */
#include "shell/RevitExportForm.h"

#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterPlausibility.h"
#include "model/ParameterResult.h"
#include "model/ParameterRevit.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "shell/DialogButtons.h"
#include "shell/RevitConnection.h"
#include "shell/RevitData.h"
#include "ui/BrakvikSkin.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Grid.h"
#include "ui/kit/PushButton.h"
#include "ui/kit/WrapLabel.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

namespace {

// These names are the keys in the style repository; UtilizationStyle returns them and the grid
// looks them up there.
const QString kOver = QStringLiteral("Over");
const QString kWithin = QStringLiteral("Within");

// Delphi colours are 0x00BBGGRR.
QColor delphiColor(int aValue) {
    // The lowest byte is red. 11184895 is 0xAAAAFF and gives red 255, green 170, blue 170, a light
    // red; 11206570 is 0xAAFFAA and gives a light green.
    return QColor(aValue & 0xFF, (aValue >> 8) & 0xFF, (aValue >> 16) & 0xFF);
}

kit::GridColumn column(const char* aName, int aId, kit::GridColumnKind aKind = kit::GridColumnKind::Text) {
    kit::GridColumn result;
    result.name = QString::fromLatin1(aName);
    result.id = aId;
    result.kind = aKind;
    // Only check boxes can be edited. The object column stays hidden, as it merely carries the
    // pointer to the position.
    result.readOnly = aKind != kit::GridColumnKind::CheckBox;
    result.visible = aKind != kit::GridColumnKind::Object;
    return result;
}

QString railText(const TZRBPosition& aPosition, const TRevitCatalog& aCatalog) {
    // Without a rail list the pointer stays null and is passed on like that to the name function.
    // The same holds for the screw in screwText.
    TDBRail* rail = aCatalog.Rails ? aCatalog.Rails->GetRailByGUID(aPosition.Channel().FTyp) : nullptr;
    // The embedment record is the row's own position's.
    TUserHefInfo info;
    info.IsChecked = aPosition.Einstellungen().FIsUserhef;
    info.hef = aPosition.Einstellungen().FUserhef;
    info.IsEinzelSchiene = aPosition.Channel().FEinzelSchiene;
    info.Rail = rail;
    return TPreCalculation::GetRailNameShort(aCatalog.RailsLength, aPosition, info);
}

QString screwText(const TZRBPosition& aPosition, const TRevitCatalog& aCatalog) {
    const TDBScrew* screw =
        aCatalog.Screws ? aCatalog.Screws->GetScrewByGUID(aPosition.Channel().FScrew) : nullptr;
    return TPreCalculation::GetScrewName(aPosition.Einstellungen().Bemessungsverfahren(), screw);
}

// Empty when the position has no channel result or its result has no plausibility entry; FillRows
// relies on this to decide whether the notes column is shown.
QString noteText(const TZRBPosition& aPosition) {
    const TParameterResult* result = aPosition.FindChannelResult();
    const TPlausibility* hardest = result ? result->PlausibilityList().GetHardestPlausibility() : nullptr;
    return hardest ? hardest->AsString(true) : QString();
}

} // namespace

// Works on the given project, else on the one of the data module. If neither exists FProject stays
// null, the grid remains empty and Export sends nothing.
TfrmRevitExport::TfrmRevitExport(QWidget* aOwner, TRevitCatalog aCatalog, TProject* aProject)
    : TfrmCustom(aOwner), FCatalog(aCatalog), FProject(aProject ? aProject
                                                       : dmZRB  ? dmZRB->Project()
                                                                : nullptr) {
    setObjectName(QStringLiteral("frmRevitExport"));
    resize(900, 420);
    FStyles.add(kOver, kit::CellStyle{delphiColor(11184895)});
    FStyles.add(kWithin, kit::CellStyle{delphiColor(11206570)});

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    lblHeader = new kit::WrapLabel(page);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    layout->addWidget(lblHeader);
    grdPositions = new kit::Grid(page);
    grdPositions->setObjectName(QStringLiteral("grdPositions"));
    grdPositions->setStyleRepository(&FStyles);
    gtvPositions = grdPositions->addView(
        QStringLiteral("gtvPositions"),
        {column("gcSelected", gcSelected, kit::GridColumnKind::CheckBox), column("gcPosition", gcPosition),
         column("gcRail", gcRail), column("gcScrew", gcScrew), column("gcUtilization", gcUtilization),
         column("gcRevitSource", gcRevitSource), column("gcHost", gcHost), column("gcNotes", gcNotes),
         column("gcObject", gcObject, kit::GridColumnKind::Object)});
    kit::GridOptions& options = gtvPositions->options();
    options.tabMovesCell = true;
    options.enterMovesCell = true;
    options.gridLines = true;
    options.gridLineColor = delphiColor(14803425);
    options.columnSizing = kit::GridOptions::Sizing::FillWidth;
    options.rowHeight = 0;
    // The style is worked out from the displayed text, so the colour follows what the user reads
    // in the cell. Other columns return an empty name and get no special style.
    gtvPositions->setContentStyle([this](int aRow, int aColumn) {
        return aColumn == gcUtilization ? UtilizationStyle(gtvPositions->displayText(aRow, aColumn))
                                        : QString();
    });
    grdPositions->setActiveView(gtvPositions);
    layout->addWidget(grdPositions, 1);

    QWidget* buttons = CreateButtonPanel(QStringLiteral("pnlBottom"), page);
    btnExport = new kit::PushButton(QString(), buttons);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    btnCancel = new kit::PushButton(QString(), buttons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (kit::PushButton* button : {btnExport, btnCancel}) {
        button->setMinimumWidth(96);
        buttons->layout()->addWidget(button);
        ui::applySkin(button, ui::kBrakvikSkin);
    }
    ui::applySkin(grdPositions, ui::kBrakvikSkin);
    // Export runs before the form closes, because it reads the selection from the grid.
    QObject::connect(btnExport, &QPushButton::clicked, this, [this] {
        Export();
        SetModalResult(ui::mrOk);
        close();
    });
    QObject::connect(btnCancel, &QPushButton::clicked, this, [this] {
        SetModalResult(ui::mrCancel);
        close();
    });
    layout->addWidget(buttons);
    lgMain->addPage(page, QStringLiteral("lgPage"));

    FillRows();
    LoadResStrings();
}

TfrmRevitExport::~TfrmRevitExport() = default;

QString TfrmRevitExport::UtilizationText(const TZRBPosition& aPosition) {
    if (!aPosition.HasResult()) return QStringLiteral("-");
    return platform::Format(QStringLiteral("%.2f %%"), {RevitUtilization(aPosition)});
}

// Reverses UtilizationText. With a decimal comma, "104,25 %" becomes "104,25", then "104.25", and
// as 104.25 is above 100 the result is kOver. Exactly 100 counts as within, and so does 100.004,
// because it is shown as "100.00 %". The "-" of a position without a result is not a number and
// yields no style. A change to the format in UtilizationText must be matched here.
QString TfrmRevitExport::UtilizationStyle(const QString& aText) {
    QString number = QString(aText).remove(QStringLiteral(" %"));
    number.replace(platform::FormatSettings::current().DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) return QString();
    return value > 100 ? kOver : kWithin;
}

void TfrmRevitExport::FillRows() {
    // Paired with endUpdate below, so that the grid handles the refill as one change.
    gtvPositions->beginUpdate();
    gtvPositions->clear();
    bool notes = false;
    if (FProject) {
        const TPositions& positions = FProject->Positions();
        for (int i = 0; i < positions.Count(); ++i) {
            TZRBPosition& position = *positions.Items(i);
            const int row = gtvPositions->appendRecord();
            // Each refill checks all rows again; an earlier choice of the user is not kept.
            gtvPositions->setValue(row, gcSelected, true);
            gtvPositions->setValue(row, gcPosition, position.FNumber);
            gtvPositions->setValue(row, gcRail, railText(position, FCatalog));
            gtvPositions->setValue(row, gcScrew, screwText(position, FCatalog));
            gtvPositions->setValue(row, gcUtilization, UtilizationText(position));
            gtvPositions->setValue(row, gcRevitSource, QFileInfo(position.Revit().FFilePath).fileName());
            gtvPositions->setValue(row, gcHost, position.Revit().FHost);
            const QString note = noteText(position);
            notes = notes || !note.isEmpty();
            gtvPositions->setValue(row, gcNotes, note);
            gtvPositions->setObject(row, &position);
        }
    }
    // The notes column appears only if at least one position has a note.
    gtvPositions->setColumnVisible(gcNotes, notes);
    gtvPositions->endUpdate();
    grdPositions->fitColumns();
}

void TfrmRevitExport::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    setWindowTitle(GetResText(20011484));
    lblHeader->setText(GetResText(20011489));
    // Pairs of column id and text number. Columns are addressed by id, so the order of this table
    // does not matter.
    const std::pair<int, int32_t> captions[] = {
        {gcSelected, 20011486},    {gcPosition, 1654},        {gcRail, 1004}, {gcScrew, 1209},
        {gcUtilization, 20011487}, {gcRevitSource, 20011488}, {gcHost, 1657}};
    for (const auto& [col, text] : captions)
        gtvPositions->setColumnCaption(col, GetResText(text));
    btnExport->setText(GetResText(20011485));
    btnCancel->setText(GetResText(300003));
}

void TfrmRevitExport::Export() {
    // Commits a cell still being edited; otherwise a check box changed just before the click could
    // be read with its old value.
    grdPositions->postEdits();
    TRevitTransfer transfer;
    if (FProject) transfer.FProjectName = FProject->FBauvorhaben;
    std::vector<TZRBPosition*> selected;
    // The stored pointer comes back untyped, and the cast relies on FillRows having put a
    // TZRBPosition there. Positions are collected in record order.
    for (int row = 0; row < gtvPositions->recordCount(); ++row)
        if (gtvPositions->value(row, gcSelected).toBool())
            selected.push_back(static_cast<TZRBPosition*>(gtvPositions->object(row)));
    if (selected.empty()) return;
    TRevitExportHelper::LoadChannels(transfer.ChannelList(), selected, FCatalog);
    // The transfer's JSON travels as a string inside the envelope that SendData builds, so the
    // receiver parses twice. Without a connection nothing is sent.
    if (TRevitConnection* connection = RevitConnection()) connection->SendData(transfer.ToJSON());
}

} // namespace shell
