// The Revit export dialog offscreen: row texts, the utilisation colours, the Notes column, the selection that
// is sent, and the Rail names by each row's own embedment depth.
#include "RevitTestSupport.h"

#include "ShellTestSupport.h"
#include "foundation/GetResources.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterPlausibility.h"
#include "shell/RevitData.h"
#include "shell/RevitExportForm.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Grid.h"
#include "ui/kit/PushButton.h"

#include <QLabel>

#include <QApplication>

using namespace shell;

// Each test gets its own connection over a temporary folder, and what the dialog sends is read
// back from the file written there.
class RevitExportForm : public RevitFixture {
protected:
    void SetUp() override {
        RevitFixture::SetUp();
        folder = dir.filePath(QStringLiteral("exchange"));
        // The connection is shared by the whole program, and the dialog sends through it. It has
        // to be in place before a test exports.
        SetRevitConnection(std::make_unique<TRevitConnection>(std::make_unique<TFileBackend>(folder)));
        running = true; // no launch
        installRevit();
    }
    // Create fills the dialog from the project, so positions, notes and settings have to be ready
    // before this call. Later changes to them are not expected to show.
    std::unique_ptr<TfrmRevitExport> form() {
        auto f = std::make_unique<TfrmRevitExport>(nullptr, catalog, &project);
        f->Create();
        return f;
    }
    bool sent() const { return QFile::exists(QDir(folder).filePath(QStringLiteral("zeltor.json"))); }
    // Undoes both layers: the file is an envelope, and its Json string holds the transfer. The
    // checks are EXPECT, since ASSERT does not compile in a function that returns a value.
    std::unique_ptr<TRevitTransfer> received() const {
        QFile file(QDir(folder).filePath(QStringLiteral("zeltor.json")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        TDataExchangeObject envelope;
        EXPECT_TRUE(envelope.FromJSON(QString::fromUtf8(file.readAll())));
        auto transfer = std::make_unique<TRevitTransfer>();
        EXPECT_TRUE(transfer->FromJSON(envelope.FJson));
        return transfer;
    }
    QString folder;
};

TEST_F(RevitExportForm, RowsUtilisationColoursAndHiddenNotes) {
    // One position on either side of 100 percent and one without results, which shows a dash and
    // no colour.
    TZRBPosition& over = add("Over", "e1", 104.5);
    over.Revit().FFilePath = QStringLiteral("/models/north/hall.rvt");
    add("Within", "e2", 99);
    add("None");
    auto f = form();
    kit::GridView& view = *f->gtvPositions;
    ASSERT_EQ(view.recordCount(), 3);
    const struct {
        int row;
        const char* text;
        QColor colour;
    } cases[] = {
        {0, "104.50 %", QColor(0xFF, 0xAA, 0xAA)}, {1, "99.00 %", QColor(0xAA, 0xFF, 0xAA)}, {2, "-", {}}};
    for (const auto& c : cases) {
        const QModelIndex cell = view.index(c.row, TfrmRevitExport::gcUtilization);
        EXPECT_EQ(view.displayText(c.row, TfrmRevitExport::gcUtilization), c.text);
        // Without a background the role gives no value, which converts to an invalid colour and so
        // equals the empty one in the table.
        EXPECT_EQ(view.data(cell, Qt::BackgroundRole).value<QColor>(), c.colour) << c.text;
        // Rows start out selected, so an export without further clicks sends them all.
        EXPECT_TRUE(view.value(c.row, TfrmRevitExport::gcSelected).toBool());
    }
    EXPECT_EQ(view.displayText(0, TfrmRevitExport::gcPosition), "Over");
    // Only the file name of the model path is shown.
    EXPECT_EQ(view.displayText(0, TfrmRevitExport::gcRevitSource), "hall.rvt");
    EXPECT_EQ(view.displayText(0, TfrmRevitExport::gcHost), "Wall Over");
    // No position here has a note, so the column would be empty.
    EXPECT_TRUE(f->grdPositions->isColumnHidden(TfrmRevitExport::gcNotes));
    EXPECT_TRUE(f->grdPositions->isColumnHidden(TfrmRevitExport::gcObject));
    EXPECT_FALSE(view.flags(view.index(0, TfrmRevitExport::gcRail)) & Qt::ItemIsEditable);
    EXPECT_TRUE(view.flags(view.index(0, TfrmRevitExport::gcSelected)) &
                (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));

    {
        // The other machine root is needed only while the texts load, and the block puts the old
        // one back. The dialog keeps the texts it has read.
        ScopedMachineRootAt machine(FASTRION_LETTER_MACHINE); // texts "T" + id
        InitGetResources(1031);
        f->LoadResStrings();
    }
    EXPECT_EQ(f->windowTitle(), "T20011484");
    EXPECT_EQ(f->lblHeader->text(), "T20011489");
    EXPECT_EQ(view.headerData(TfrmRevitExport::gcUtilization, Qt::Horizontal, Qt::DisplayRole).toString(),
              "T20011487");
    EXPECT_EQ(f->btnExport->text(), "T20011485");
    EXPECT_EQ(f->btnCancel->text(), "T300003");
    f->resize(900, 360);
    f->show();
    // Lets the dialog lay itself out and paint before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(*f, QStringLiteral("TfrmRevitExport"), QStringLiteral("w97")));
    f->close();
    // The texts are global, so later tests would otherwise see the ones loaded here.
    GlobalResources.reset();
}

TEST_F(RevitExportForm, ANoteShowsTheNotesColumn) {
    TZRBPosition& p = add("A", "e1", 50);
    // The note hangs on the channel result, which the position has because it was added with a
    // utilisation. It has to be there before the dialog is created, as that is when the column is
    // shown or hidden.
    p.FindChannelResult()->PlausibilityList().NewPlausibility(501, ptLokalHinweis, QStringLiteral("(x)"));
    auto f = form();
    EXPECT_FALSE(f->grdPositions->isColumnHidden(TfrmRevitExport::gcNotes));
    EXPECT_FALSE(f->gtvPositions->displayText(0, TfrmRevitExport::gcNotes).isEmpty());
}

TEST_F(RevitExportForm, ExportSendsTheSelectedRowsOnly) {
    project.FBauvorhaben = QStringLiteral("Depot");
    add("A", "e1");
    add("B", "e2");
    add("C", "e3");
    auto f = form();
    f->gtvPositions->setValue(1, TfrmRevitExport::gcSelected, false);
    // ShowModal blocks, so the click has to be arranged beforehand. The runner carries it out once
    // the dialog is shown.
    ui::ScopedModalRunner runner(
        [](QWidget& shown) { static_cast<TfrmRevitExport&>(shown).btnExport->click(); });
    EXPECT_EQ(f->ShowModal(), ui::mrOk);
    const auto received = this->received();
    const TRevitTransfer& transfer = *received;
    EXPECT_EQ(transfer.FProjectName, "Depot");
    ASSERT_EQ(transfer.ChannelList().Count(), 2);
    // With the middle row off, e1 and e3 move together and keep their order.
    EXPECT_EQ(transfer.ChannelList().Items(0).FElementGuid, "e1");
    EXPECT_EQ(transfer.ChannelList().Items(1).FElementGuid, "e3");
}

TEST_F(RevitExportForm, NothingSelectedSendsNothing) {
    add("A", "e1");
    auto f = form();
    f->gtvPositions->setValue(0, TfrmRevitExport::gcSelected, false);
    // Called directly, without the modal loop, to show that an empty selection writes no file.
    f->Export();
    EXPECT_FALSE(sent());
    ui::ScopedModalRunner runner(
        [](QWidget& shown) { static_cast<TfrmRevitExport&>(shown).btnCancel->click(); });
    // A new dialog with its row selected again, so this time it is the cancel that keeps the file
    // from being written.
    EXPECT_EQ(form()->ShowModal(), ui::mrCancel);
    EXPECT_FALSE(sent());
}

// The two rows differ only in their embedment depth, 75 and 100. Their names must not depend on
// which position is current.
TEST_F(RevitExportForm, RailNamesFollowEachRowsOwnEmbedmentDepth) {
    TZRBPosition& a = add("A");
    TZRBPosition& b = add("B");
    a.Einstellungen().FIsUserhef = true;
    a.Einstellungen().FUserhef = LengthRecord(75, lu_mm);
    b.Einstellungen().FIsUserhef = true;
    b.Einstellungen().FUserhef = LengthRecord(100, lu_mm);
    QStringList first;
    for (TZRBPosition* current : {&a, &b}) {
        // A new dialog per round, created after the current position is set, so a name taken from
        // the current position would show.
        dmZRB->SetCurrentPosition(current);
        auto f = form();
        const QStringList names{f->gtvPositions->displayText(0, TfrmRevitExport::gcRail),
                                f->gtvPositions->displayText(1, TfrmRevitExport::gcRail)};
        // Shows that the depth does change the name. Without this the comparison of the rounds
        // would prove nothing.
        EXPECT_NE(names[0], names[1]);
        // The first round stores its names, and the second has to give the same pair.
        if (first.isEmpty())
            first = names;
        else
            EXPECT_EQ(first, names);
    }
}
