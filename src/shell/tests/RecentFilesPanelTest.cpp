// The recent-files panel over a list file and project files of a temporary folder, with a host double.
#include "ShellTestSupport.h"

#include "QStringPrinter.h"
#include "foundation/GetResources.h"
#include "persistence/RecentFiles.h"
#include "platform/DialogService.h"
#include "platform/SettingsStore.h"
#include "shell/RecentFilesForm.h"
#include "shell/ShellForms.h"
#include "ui/BrakvikSkin.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace shell;

namespace {

// Collects the paths in call order, so a test can tell no call, one call and a repeated call
// apart.
class RecordingHost : public RecentFilesHost {
public:
    void OnFileClick(const QString& fileName) override { files << fileName; }
    void OnFolderClick(const QString& folder) override { folders << folder; }
    QStringList files;
    QStringList folders;
};

class RecentFilesPanel : public ::testing::Test {
protected:
    void SetUp() override {
        auto dialogs = std::make_unique<platform::ScriptedDialogService>();
        // The pointer is taken before ownership moves into the service. It may be used only while
        // this double stays installed, which ends in TearDown.
        FDialogs = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
    }
    void TearDown() override { platform::DialogService::install(nullptr); }

    // A project file "<name>.tqm" in the folder <name>/ (created), its full path.
    QString project(const QString& name) {
        QDir(FRoot.path()).mkpath(name);
        const QString path = FRoot.filePath(name + "/" + name + ".tqm");
        // The file stays empty and is closed when the object goes out of scope; the tests need it
        // only to exist.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    QString listFile() const { return FRoot.filePath("ZRB.recent.files"); }

    // Writes the list file with the projects added in order (the last is the most recent), and `pinned`.
    void writeList(const QStringList& projects, const QStringList& pinned = {}) {
        TRecentFiles list(100);
        for (const QString& path : projects)
            list.AddRecentFile(path);
        // Pins are set after all projects have been added, directly on the entries. The list is
        // then saved, so a panel gets them by loading the file.
        for (qsizetype i = 0; i < list.Files().Count(); ++i)
            if (pinned.contains(list.Files().Item(i)->FileName())) list.Files().Item(i)->SetSticky(true);
        list.SaveToFile(listFile());
    }

    // A limit of 0 leaves the panel's own default in place. Limits, file name and callbacks are
    // set before Init, which comes last and fills the rows from them. The callbacks capture the
    // fixture, so a panel must not outlive its test.
    std::unique_ptr<TfrmRecentFiles> createPanel(int maxItems = 0, int maxDisplayItems = 0) {
        auto panel = ui::createForm<TfrmRecentFiles>();
        if (maxItems) panel->SetMaxItems(maxItems);
        if (maxDisplayItems) panel->SetMaxDisplayItems(maxDisplayItems);
        panel->SetRecentFilesFileName(listFile());
        panel->SetOnFileClick([this](const QString& f) { FHost.OnFileClick(f); });
        panel->SetOnFolderClick([this](const QString& f) { FHost.OnFolderClick(f); });
        panel->Init();
        return panel;
    }

    // The rows of a column: the first line of each caption (trimmed), "-" for the separator, "*" before
    // pinned.
    static QStringList shown(const std::vector<TfrmRecentFiles::TRow>& rows) {
        QStringList names;
        for (const auto& row : rows) {
            if (!row.Entry) {
                names << "-";
                continue;
            }
            const QString first = row.Button->text().section("\r\n", 0, 0).trimmed();
            names << (row.Entry->Sticky() ? "*" : "") + first;
        }
        return names;
    }

    // Loads the file into a list of its own, so the result is what is on disk and not what a panel
    // holds in memory.
    static QStringList stored(const QString& file) {
        TRecentFiles list(100);
        list.LoadFromFile(file);
        QStringList names;
        for (qsizetype i = 0; i < list.Files().Count(); ++i)
            names << QFileInfo(list.Files().Item(i)->FileName()).fileName();
        return names;
    }

    QTemporaryDir FRoot;
    RecordingHost FHost;
    platform::ScriptedDialogService* FDialogs = nullptr;
};

// Counts down because the newest project comes first: from 20 to 8 gives the 13 names p20.tqm to
// p08.tqm. If the first number is below the second, the result is empty.
QStringList names(int from, int to) {
    QStringList result;
    for (int i = from; i >= to; --i)
        result << QStringLiteral("p%1.tqm").arg(i, 2, 10, QLatin1Char('0'));
    return result;
}

} // namespace

TEST_F(RecentFilesPanel, DefaultsShowThirteenRowsTheHostsValuesTwenty) {
    QStringList projects;
    for (int i = 1; i <= 20; ++i)
        projects << project(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')));
    writeList(projects);
    {
        auto panel = createPanel();
        EXPECT_EQ(panel->MaxItems(), 13);
        EXPECT_EQ(panel->MaxDisplayItems(), 13);
        EXPECT_EQ(shown(panel->FileRows()), names(20, 8));
        EXPECT_EQ(panel->FolderRows().size(), 13u);
    }
    // The panel above wrote its own list, limited to 13 entries, when its block ended. The file is
    // filled again so that this panel starts from all twenty.
    writeList(projects);
    auto panel = createPanel(100, 20);
    EXPECT_EQ(shown(panel->FileRows()), names(20, 1));
    EXPECT_EQ(panel->FolderRows().size(), 20u);
    // The two limits are independent: the addition brings the stored list to 21 of at most 100
    // entries, while the column still shows 20.
    panel->AddRecentFile(project("p21"));
    EXPECT_EQ(panel->FileRows().size(), 20u);
    EXPECT_EQ(panel->RecentFiles()->Files().Count(), 21);
}

TEST_F(RecentFilesPanel, TheSeparatorStandsOnlyBetweenPinnedAndUnpinnedEntries) {
    const QString a = project("a");
    const QString b = project("b");
    struct Case {
        QStringList pinned;
        QStringList rows;
    };
    // The cases are no pin, one pin and all pinned. Only the middle one has both groups, so only
    // it gets a separator.
    for (const Case& c : {Case{{}, {"b.tqm", "a.tqm"}}, Case{{a}, {"*a.tqm", "-", "b.tqm"}},
                          Case{{a, b}, {"*b.tqm", "*a.tqm"}}}) {
        // Every turn starts from a new list, so neither the pins of the last case nor what its
        // panel wrote on destruction carry over.
        writeList({a, b}, c.pinned);
        auto panel = createPanel();
        EXPECT_EQ(shown(panel->FileRows()), c.rows) << c.pinned.join(",").toStdString();
    }
}

TEST_F(RecentFilesPanel, PinningMovesTheEntryToTheTopOfItsOwnListWithoutWriting) {
    const QStringList projects{project("a"), project("b"), project("c"), project("d")};
    writeList(projects);
    auto panel = createPanel();
    ASSERT_EQ(shown(panel->FileRows()), (QStringList{"d.tqm", "c.tqm", "b.tqm", "a.tqm"}));
    const QStringList folders = shown(panel->FolderRows());
    ASSERT_EQ(folders, (QStringList{"d", "c", "b", "a"}));
    const QDateTime written = QFileInfo(listFile()).lastModified();
    // With the file gone, its mere existence later proves a write, which is more certain than
    // comparing times that may be too coarse.
    QFile(listFile()).remove();

    // Row 2 of d, c, b, a is b. Only the file column reacts, because files and folders are kept as
    // separate lists with their own pins.
    panel->FileRows()[2].Pin->click(); // b
    EXPECT_EQ(shown(panel->FileRows()), (QStringList{"*b.tqm", "-", "d.tqm", "c.tqm", "a.tqm"}));
    EXPECT_EQ(shown(panel->FolderRows()), folders);
    EXPECT_FALSE(QFile::exists(listFile()));

    // The rows are fetched again since the click has rearranged them: b is now row 0 and the
    // separator row 1.
    panel->FileRows()[0].Pin->click(); // unpin b: it stays on top
    EXPECT_EQ(shown(panel->FileRows()), (QStringList{"b.tqm", "d.tqm", "c.tqm", "a.tqm"}));
    EXPECT_FALSE(QFile::exists(listFile()));
    Q_UNUSED(written);

    // Until here the changes existed in memory alone. The file read next therefore shows the order
    // left by both clicks, with b still first.
    panel.reset(); // destruction writes the list
    EXPECT_EQ(stored(listFile()), (QStringList{"b.tqm", "d.tqm", "c.tqm", "a.tqm"}));
}

TEST_F(RecentFilesPanel, AVanishedProjectShowsTheMessageAndDropsEveryVanishedEntry) {
    const QString a = project("a");
    const QString b = project("b");
    const QString c = project("c");
    writeList({a, b, c});
    auto panel = createPanel();
    ASSERT_EQ(shown(panel->FileRows()), (QStringList{"c.tqm", "b.tqm", "a.tqm"}));
    // The two projects vanish differently: b loses its file but keeps its folder, while a loses
    // both. That is why the file column ends with c alone and the folder column with c and b.
    QFile::remove(b);
    QDir(FRoot.filePath("a")).removeRecursively();
    const QStringList before = stored(listFile());

    panel->FileRows()[1].Button->click(); // b
    // Two files are missing, but one click gives one message, and it names only the entry that was
    // clicked.
    ASSERT_EQ(FDialogs->asked().size(), 1u);
    EXPECT_EQ(FDialogs->asked()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(FDialogs->asked()[0].buttons, platform::DialogButtons(platform::dbOK));
    EXPECT_EQ(FDialogs->asked()[0].text, GetResText(20000609) + "\r\n" + b);
    EXPECT_TRUE(FHost.files.isEmpty());
    EXPECT_EQ(shown(panel->FileRows()), QStringList{"c.tqm"});
    EXPECT_EQ(shown(panel->FolderRows()), (QStringList{"c", "b"}));
    EXPECT_EQ(stored(listFile()), before); // not written until the next addition

    // An addition saves the list at once, and with it the earlier removals, so a and b disappear
    // from the file only now.
    panel->AddRecentFile(project("d"));
    EXPECT_EQ(stored(listFile()), (QStringList{"d.tqm", "c.tqm"}));
}

TEST_F(RecentFilesPanel, AVanishedFolderShowsTheMessageWithItsPath) {
    const QString a = project("a");
    writeList({a});
    auto panel = createPanel();
    QDir(FRoot.filePath("a")).removeRecursively();
    panel->FolderRows()[0].Button->click();
    ASSERT_EQ(FDialogs->asked().size(), 1u);
    EXPECT_TRUE(FDialogs->asked()[0].text.endsWith("\r\n" + FRoot.filePath("a") + "/"));
    // The click was in the folder column, but the file column is cleaned too, as the project file
    // went with its folder.
    EXPECT_TRUE(panel->FileRows().empty());
    EXPECT_TRUE(panel->FolderRows().empty());
    EXPECT_TRUE(FHost.folders.isEmpty());
}

TEST_F(RecentFilesPanel, ExistingEntriesReachTheHostOnce) {
    const QString a = project("a");
    const QString b = project("b");
    writeList({a, b});
    auto panel = createPanel();
    // The newest entry comes first, so file row 1 is a and folder row 0 is b. Clicking different
    // projects shows that the columns do not mix up their callbacks.
    panel->FileRows()[1].Button->click();
    panel->FolderRows()[0].Button->click();
    EXPECT_EQ(FHost.files, QStringList{a});
    // The host receives a folder with its trailing slash, while the caption of the row shows it
    // without one.
    EXPECT_EQ(FHost.folders, QStringList{FRoot.filePath("b") + "/"});
    EXPECT_TRUE(FDialogs->asked().empty());
}

TEST_F(RecentFilesPanel, RowsShowNameAndFolderOnLinesOfEqualWidth) {
    const QString a = project("a");
    writeList({a});
    auto panel = createPanel();
    ASSERT_EQ(panel->FileRows().size(), 1u);
    const QStringList lines = panel->FileRows()[0].Button->text().split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].trimmed(), "a.tqm");
    EXPECT_EQ(lines[1].trimmed(), FRoot.filePath("a"));
    const QStringList folder = panel->FolderRows()[0].Button->text().split("\r\n");
    EXPECT_EQ(folder[0].trimmed(), "a");
    EXPECT_EQ(folder[1].trimmed(), FRoot.filePath("a"));

    // Widths depend on the font, so the captions are measured with the one the panel uses.
    const QFontMetrics metrics(panel->font());
    // Covers a longer second line, a longer first line and two equal ones, so that either line may
    // be the one to be padded.
    for (const auto& [first, second] : std::vector<std::pair<QString, QString>>{
             {"a", "/a/much/longer/folder"}, {"a rather long project name.tqm", "/x"}, {"same", "same"}}) {
        const QStringList padded = TfrmRecentFiles::RowCaption(first, second, metrics).split("\r\n");
        ASSERT_EQ(padded.size(), 2);
        EXPECT_EQ(padded[0].trimmed(), first);
        EXPECT_EQ(padded[1].trimmed(), second);
        const int w0 = metrics.horizontalAdvance(padded[0]);
        const int w1 = metrics.horizontalAdvance(padded[1]);
        // Each padded line has to be at least as wide as the bare text of the other, whichever of
        // them was the shorter.
        EXPECT_GE(w0, metrics.horizontalAdvance(padded[1].trimmed()));
        EXPECT_GE(w1, metrics.horizontalAdvance(padded[0].trimmed()));
        // Padding stops as soon as the shorter line reaches the other one.
        EXPECT_LT(std::abs(w0 - w1), metrics.horizontalAdvance(' ') + 1);
    }
}

TEST_F(RecentFilesPanel, ColumnsShareTheWidthAndThePanelIsNotBlank) {
    writeList({project("alpha"), project("beta")}, {});
    auto panel = createPanel();
    panel->resize(1000, 500);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    // Called directly so that the columns are computed for the final width, whatever resize events
    // have arrived so far.
    panel->FormResize(panel.get());
    const QMargins padding = panel->pnlMain->layout()->contentsMargins();
    // What the columns can share is the panel width less the layout padding, the splitter and the
    // margins of all three controls.
    int available = panel->width() - padding.left() - padding.right() - panel->lblSplitter->width();
    for (QWidget* control : {panel->pnlLeft, panel->pnlRight, static_cast<QWidget*>(panel->lblSplitter)})
        available -= control->contentsMargins().left() + control->contentsMargins().right();
    const auto inner = [](QWidget* w) {
        return w->width() - w->contentsMargins().left() - w->contentsMargins().right();
    };
    // The left column gets 25 less than its half. With 901 available, integer division gives 450,
    // so the left is 425 wide and the right 450.
    EXPECT_EQ(inner(panel->pnlLeft), available / 2 - 25);
    EXPECT_EQ(inner(panel->pnlRight), available / 2);
    EXPECT_EQ(panel->FileRows().size(), 2u);
    EXPECT_TRUE(grabNotBlank(*panel, QStringLiteral("recent-files"), QStringLiteral("i46")));
}

// Under the program's skin, whose buttons have wide side padding, the narrow pin still draws its icon.
TEST_F(RecentFilesPanel, ThePinShowsItsIconUnderTheSkin) {
    writeList({project("alpha")}, {});
    auto panel = createPanel();
    ASSERT_TRUE(ui::applySkin(panel.get(), ui::kBrakvikSkin));
    panel->resize(1000, 500);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QToolButton* pin = panel->FileRows().at(0).Pin;
    // The pin is drawn once with and once without its icon. Pixels that differ must come from the
    // icon, so the count needs no knowledge of the skin's colours.
    const QImage withIcon = pin->grab().toImage();
    const QIcon icon = pin->icon();
    pin->setIcon(QIcon());
    const QImage withoutIcon = pin->grab().toImage();
    pin->setIcon(icon);
    // Both pictures are read with the same coordinates below, so unequal sizes have to end the
    // test here.
    ASSERT_EQ(withIcon.size(), withoutIcon.size());
    int iconPixels = 0; // the icon is 16 × 16; squeezed by the padding it shrank to a dot
    for (int y = 0; y < withIcon.height(); ++y)
        for (int x = 0; x < withIcon.width(); ++x)
            iconPixels += withIcon.pixel(x, y) != withoutIcon.pixel(x, y);
    // The bound is far below the 256 pixels of the icon because its transparent parts do not count
    // as different.
    EXPECT_GE(iconPixels, 24);
}

TEST(RecentFilesPanelHost, TheShellFunctionsUseTheHostsValuesAndTheHost) {
    QTemporaryDir root;
    const QByteArray saved = qgetenv("FASTRION_USER_ROOT");
    // Redirects the user root before the panel is created, so that the default list file lies in
    // the temporary folder and not among the real user's data.
    qputenv("FASTRION_USER_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.filePath("p"));
    const QString project = root.filePath("p/p.tqm");
    QFile(project).open(QIODevice::WriteOnly);
    // Declared outside the block so that it outlives the panel, which calls it on a click.
    RecordingHost host;
    {
        QWidget page;
        QWidget* widget = CreateRecentFilesPanel(&page, host);
        auto* panel = dynamic_cast<TfrmRecentFiles*>(widget);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->MaxItems(), 100);
        EXPECT_EQ(panel->MaxDisplayItems(), 20);
        EXPECT_EQ(panel->RecentFilesFileName(), TRecentFiles::DefaultListFile());
        // Goes through the shell function, which takes a plain widget, so callers need not know
        // the panel's type.
        AddRecentFile(widget, project);
        ASSERT_EQ(panel->FileRows().size(), 1u);
        panel->FileRows()[0].Button->click();
        EXPECT_EQ(host.files, QStringList{project});
    }
    // The list is read back from the default file after the block has ended, which shows that the
    // addition reached the disk and not only the panel.
    TRecentFiles list(100);
    list.LoadFromFile(TRecentFiles::DefaultListFile());
    EXPECT_EQ(list.Files().Count(), 1);
    qputenv("FASTRION_USER_ROOT", saved);
}
