// The peer against the program's exchange: channels sent by the peer become positions after the task
// dialog, the event goes back, and an export from the dialog reaches the peer as the same channels.
#include "stand-ins/revit-peer/RevitPeer.h"

#include "MainWindowTestSupport.h"
#include "catalog/DBRail.h"
#include "model/ParameterChannel.h"
#include "model/ParameterRevit.h"
#include "model/ZRBProject.h"
#include "platform/Exception.h"
#include "platform/Shell.h"
#include "shell/FastriMain.h"
#include "shell/RevitExchange.h"
#include "shell/RevitExportForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// The using declaration makes StartRevitExchange callable from the tests, whatever access the base
// class gives it.
class PeerMainForm : public TFastriMainForm {
public:
    bool PrivacyConsentGiven() override { return true; }
    using TFastriMainForm::StartRevitExchange;
};

// Both channels take their values from the index, so a mix-up shows: i = 1 gives guid-1, id 101,
// length 1000 + 100 · 1 = 1100 and Wall 1; i = 2 gives guid-2, id 102, length 1200 and Wall 2. The
// round trip compares against these as literals, so a change here must be made there too.
QString transferText() {
    TRevitTransfer transfer;
    transfer.FProjectName = QStringLiteral("Harbour Hall");
    for (int i = 1; i <= 2; ++i) {
        TRevitChannel& c = transfer.ChannelList().Add();
        c.FElementGuid = QStringLiteral("guid-%1").arg(i);
        c.FElementId = 100 + i;
        c.FFamilyName = QStringLiteral("ZRB-W");
        c.FProfileType = QStringLiteral("38/17");
        c.FElementLength = 1000 + 100 * i;
        c.FHost = QStringLiteral("Wall %1").arg(i);
        c.FPosition = QStringLiteral("P%1").arg(i);
        c.FFilePath = QStringLiteral("/models/hall.rvt");
        c.Bolts() = {500};
    }
    return transfer.ToJSON();
}

} // namespace

// The exchange folder and the peer's Revit lie under one temporary directory, so a test touches no
// real installation. The locator, the shell and the connection are process-wide: SetUp installs
// them for each test and TearDown takes them out again.
class RevitPeer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("exchange"));
        IRevitLocator::install(
            std::make_unique<revitpeer::TPeerRevitLocator>(dir.filePath(QStringLiteral("revit"))));
        platform::Shell::install(std::make_unique<platform::RecordingShell>());
        // The plain pointer is taken before the backend moves into the connection, as the tests
        // drive the exchange through backend->Poll().
        auto files = std::make_unique<TFileBackend>(folder);
        backend = files.get();
        SetRevitConnection(std::make_unique<TRevitConnection>(std::move(files)));
    }
    void TearDown() override {
        // The connection owned the backend, so the backend pointer must not be used from here on.
        SetRevitConnection(nullptr);
        IRevitLocator::install(nullptr);
        platform::Shell::install(nullptr);
    }
    QTemporaryDir dir;
    QString folder;
    TFileBackend* backend = nullptr;
};

TEST_F(RevitPeer, RegistersAsARunningRevitWithTheAddin) {
    EXPECT_TRUE(TRevitUtility::IsRevitInstalled());
    EXPECT_TRUE(TRevitUtility::IsAddinInstalled());
    EXPECT_TRUE(TRevitUtility::IsRevitRunning());
}

// "[1]" is valid JSON but an array, so parsing alone does not refuse it. Pending() then shows that
// the refused text left no revit.json behind.
TEST_F(RevitPeer, RefusesATextThatIsNoTransfer) {
    revitpeer::TRevitPeer peer(folder);
    EXPECT_THROW(peer.SendTransfer(QStringLiteral("[1]")), Exception);
    EXPECT_FALSE(peer.Pending());
    EXPECT_FALSE(peer.Receive());
}

TEST_F(RevitPeer, RoundTripThroughTheMainWindow) {
    MainWindowEnvironment environment(pmEurope);
    auto form = std::make_unique<PeerMainForm>();
    form->Create(QStringList{});
    form->SetRevitExchange(std::make_unique<TRevitExchange>());
    form->StartRevitExchange();
    // The running timer is only checked; the test calls Poll() itself and so needs neither an
    // event loop nor a wait.
    EXPECT_TRUE(backend->Timer()->isActive());

    revitpeer::TRevitPeer peer(folder);
    peer.SendTransfer(transferText());
    ASSERT_TRUE(peer.Pending());
    // The answer is queued before Poll(), because the task dialog comes up while the poll handles
    // the transfer.
    environment.dialogs().answerNextTask(14);
    backend->Poll();
    EXPECT_FALSE(peer.Pending());

    TPositions& positions = form->FProject->Positions();
    QStringList numbers;
    for (const auto& p : positions.FItems)
        numbers << p->FNumber;
    // A number joins position, family, length and host of the channel: P1, ZRB-W, 1100 and Wall 1
    // give "P1 ZRB-W 1100 - Wall 1".
    EXPECT_EQ(numbers, QStringList({"P1 ZRB-W 1100 - Wall 1", "P2 ZRB-W 1200 - Wall 2"}));
    EXPECT_EQ(form->FProject->FBauvorhaben, "Harbour Hall");

    // Receive() removes zeltor.json, so the event has to be read before the export writes its own
    // envelope.
    const auto event = peer.Receive();
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->FIsEvent);
    EXPECT_EQ(event->FEvent, ceCloseExportForm);

    TfrmRevitExport dialog(nullptr, TRevitCatalog::Program(), form->FProject.get());
    dialog.Export();
    const auto data = peer.Receive();
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->FIsEvent);
    TRevitTransfer back;
    ASSERT_TRUE(back.FromJSON(data->FJson));
    EXPECT_EQ(back.FProjectName, "Harbour Hall");
    ASSERT_EQ(back.ChannelList().Count(), 2);
    // The index runs from 0 here but from 1 in transferText, hence the offsets: i = 1 expects
    // guid-2, id 102 and length 1200.
    for (int i = 0; i < 2; ++i) {
        const TRevitChannel& c = back.ChannelList().Items(i);
        EXPECT_EQ(c.FElementGuid, QStringLiteral("guid-%1").arg(i + 1));
        EXPECT_EQ(c.FElementId, 101 + i);
        EXPECT_EQ(c.FHost, QStringLiteral("Wall %1").arg(i + 1));
        EXPECT_EQ(c.FElementLength, 1100 + 100 * i);
        EXPECT_EQ(c.FFilePath, "/models/hall.rvt");
        // The peer sent no project data, so what comes back was added by the program.
        EXPECT_FALSE(c.FProjectData.isEmpty());
    }
    form->Destroy();
}

TEST_F(RevitPeer, EmptyProjectDataForTheElementOfEveryPositionLeavesOneCurrentPosition) {
    MainWindowEnvironment environment(pmEurope);
    auto form = std::make_unique<PeerMainForm>();
    form->Create(QStringList{});
    form->SetRevitExchange(std::make_unique<TRevitExchange>());
    form->StartRevitExchange();
    TPositions& positions = form->FProject->Positions();
    positions.Items(0)->FNumber = QStringLiteral("mine");
    positions.NewPosition(pmEurope)->FNumber = QStringLiteral("mine too");
    // Both positions get the element of the channel sent below, so no position of the project lies
    // outside the transfer's reach.
    for (const auto& p : positions.FItems)
        p->Revit().FElementGuid = QStringLiteral("guid-1");

    TRevitTransfer transfer;
    TRevitChannel& c = transfer.ChannelList().Add();
    c.FElementGuid = QStringLiteral("guid-1");
    // An empty item list is project data without a position: two positions go in, none comes with
    // the transfer, and one has to remain.
    c.FProjectData = QStringLiteral(R"({"@Items":[]})");
    revitpeer::TRevitPeer peer(folder);
    peer.SendTransfer(transfer.ToJSON());
    environment.dialogs().answerNextTask(14);
    backend->Poll();
    ASSERT_EQ(positions.Count(), 1);
    EXPECT_EQ(positions.Items(0)->Revit().FElementGuid, "guid-1");
    // The current position must be the one that remained, not a pointer to a removed one.
    EXPECT_EQ(dmZRB->CurrentPosition(), positions.Items(0));
    form->Destroy();
}

// A transfer file a user writes in UTF-8 (an editor may or may not put a byte-order mark in front) reaches
// the program with its Danish letters, and a profile of the catalog's channels becomes the position's
// channel.
TEST_F(RevitPeer, DanishNamesArriveIntactAndTheProfileFindsItsChannel) {
    MainWindowEnvironment environment(pmEurope);
    auto form = std::make_unique<PeerMainForm>();
    form->Create(QStringList{});
    form->SetRevitExchange(std::make_unique<TRevitExchange>());
    form->StartRevitExchange();

    revitpeer::TRevitPeer peer(folder);
    // Both rounds run on the same form and project. Each sends an element of its own, so the
    // search by GUID below cannot find the position of the other round.
    for (const QByteArray& mark : {QByteArray(), QByteArrayLiteral("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.isEmpty() ? "without a mark" : "with a mark");
        const QString element = mark.isEmpty() ? QStringLiteral("guid-3") : QStringLiteral("guid-4");
        TRevitTransfer transfer;
        transfer.FProjectName = QStringLiteral("Værftet");
        TRevitChannel& c = transfer.ChannelList().Add();
        c.FElementGuid = element;
        c.FFamilyName = QStringLiteral("ZRB-W");
        c.FProfileType =
            QStringLiteral("38/17"); // the catalog's "ZRB W 40/22" is of no channel kind the rule takes
        c.FElementLength = 1500;
        c.FHost = QStringLiteral("Væg 3");
        c.FPosition = QStringLiteral("P3");
        const QByteArray text = transfer.ToJSON().toUtf8();
        const QString input = dir.filePath(QStringLiteral("transfer.json"));
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(mark + text);
        file.close();
        peer.SendTransferFile(input);
        QFile sent(QDir(folder).filePath(QStringLiteral("revit.json")));
        ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
        // The peer writes the mark in both rounds, whether or not the input file had one.
        EXPECT_TRUE(sent.readAll().startsWith("\xEF\xBB\xBF"));
        sent.close();

        environment.dialogs().answerNextTask(14);
        backend->Poll();
        ASSERT_FALSE(peer.Pending());
        const TZRBPosition* position = nullptr;
        for (const auto& p : form->FProject->Positions().FItems)
            if (p->Revit().FElementGuid == element) position = p.get();
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(position->Revit().FHost, QStringLiteral("Væg 3"));
        EXPECT_EQ(position->FNumber, QStringLiteral("P3 ZRB-W 1500 - Væg 3"));
        EXPECT_EQ(form->FProject->FBauvorhaben, QStringLiteral("Værftet"));
        EXPECT_TRUE(position->Channel().FEinzelSchiene);
        // The position holds the catalog rail by GUID; family ZRB-W with profile 38/17 must lead
        // to the rail named "ZRB W 38/17".
        const TDBRail* rail = environment.catalog().Rails()->GetRailByGUID(position->Channel().FTyp);
        ASSERT_NE(rail, nullptr);
        EXPECT_EQ(rail->Bezeichnung(), QStringLiteral("ZRB W 38/17"));
        // Reading also removes the file, so the second round cannot take this event for its own.
        ASSERT_TRUE(peer.Receive()); // the event of the closed dialog
    }
    form->Destroy();
}
