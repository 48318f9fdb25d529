/*
 * Lists program and catalog files in a grid, one row per path from ListedFiles. Init sets up the
 * view, has FillRows build the rows and then loads the captions. FillRows asks CatalogAssignment
 * for a number first and falls back to the version of the file itself. The rows are a snapshot
 * taken in Init; LoadResStrings changes only captions and the title.
 */
#include "shell/ZRBProgramInfoForm.h"

#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "foundation/GetResources.h"
#include "foundation/Utils.h"
#include "model/ZRBDataModule.h"
#include "objectstore/UniversalList.h"
#include "platform/KnownFolders.h"
#include "ui/CommonUtils.h"
#include "ui/kit/Grid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace shell {

namespace {

// The order matters twice: CatalogAssignment switches on the index, and ListedFiles takes its row
// order from here. "BScrews.db" has index 2 and so leads to Screws(). A changed order needs
// changed case labels.
const QStringList kCatalogFiles = {QStringLiteral("BRailsLength.db"), QStringLiteral("BRails.db"),
                                   QStringLiteral("BScrews.db"), QStringLiteral("BScrewConnect.db")};

// The assignment number of the list dmZRB loaded from that catalog file; none for other files or while the
// list does not exist.
std::optional<int32_t> CatalogAssignment(const QString& aFileName) {
    // The cast gives null for a missing catalog and for one of another type; both end without a
    // number.
    const auto* catalog = dmZRB ? dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
    if (!catalog) return std::nullopt;
    // A generic lambda, because the four lists are of different types.
    auto number = [](const auto* list) -> std::optional<int32_t> {
        if (!list || !list->Unilist()) return std::nullopt;
        return list->Unilist()->ZuordnungNr();
    };
    // indexOf compares case-sensitively and gives -1 for a name not in the list, which lands in
    // default.
    switch (kCatalogFiles.indexOf(aFileName)) {
    case 0:
        return number(catalog->RailsLengths());
    case 1:
        return number(catalog->Rails());
    case 2:
        return number(catalog->Screws());
    case 3:
        return number(catalog->Connections());
    default:
        return std::nullopt;
    }
}

} // namespace

TfrmZRBProgramInfo::TfrmZRBProgramInfo(QWidget* aOwner) : TfrmCustom(aOwner) {
    setObjectName(QStringLiteral("frmZRBProgramInfo"));
    resize(544, 272);
    lgVersion = lgMain->addGroup(QStringLiteral("lgVersion"), kit::LayoutGroup::Orientation::Vertical);
    grdVersion = new kit::Grid;
    grdVersion->setObjectName(QStringLiteral("grdVersion"));
    auto column = [](const char* name, int id) {
        kit::GridColumn result;
        result.name = QString::fromLatin1(name);
        result.id = id;
        result.readOnly = true;
        return result;
    };
    // The enum values serve as column ids, and setValue and setColumnCaption address the columns
    // by them.
    gtvVersion = grdVersion->addView(
        QStringLiteral("gtvVersion"),
        {column("gcFileName", gcFileName), column("gcVersion", gcVersion), column("gcFileAge", gcFileAge)});
    lgVersion->addItem(QString(), grdVersion, QStringLiteral("lgVersionItem"));
}

QStringList TfrmZRBProgramInfo::ListedFiles() {
    // No separator is inserted before the library name, so GetDllDir() has to end with one. The
    // data path below keeps its closing "/" for the same reason.
    QStringList files{QCoreApplication::applicationFilePath(), GetDllDir() + QStringLiteral("Tervane.so")};
    const QString data =
        QDir(platform::KnownFolders::commonFiles()).filePath(QStringLiteral("Brakvik/Data/"));
    for (const QString& name : kCatalogFiles)
        files << data + name;
    return files;
}

void TfrmZRBProgramInfo::Init() {
    TfrmCustom::Init();
    kit::GridOptions& options = gtvVersion->options();
    options.readOnly = true;
    options.gridLines = true;
    options.gridLineColor = QColor(232, 232, 232);
    options.columnSizing = kit::GridOptions::Sizing::FillWidth;
    options.indicator = false;
    options.multiSelect = false;
    options.rowDragging = false;
    grdVersion->setActiveView(gtvVersion);
    grdVersion->applyOptions();
    // The columns are sized to fill the width, so only the rows may need scrolling.
    grdVersion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdVersion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FillRows();
    LoadResStrings();
}

void TfrmZRBProgramInfo::FillRows() {
    gtvVersion->beginUpdate();
    // Emptied first, so a repeated call replaces the rows and does not double them.
    gtvVersion->clear();
    for (const QString& path : ListedFiles()) {
        const QFileInfo file(path);
        const int row = gtvVersion->appendRecord();
        gtvVersion->setValue(row, gcFileName, file.fileName());
        const std::optional<int32_t> assignment = CatalogAssignment(file.fileName());
        // The test is for presence, not value: an assignment number of 0 is shown as "0" and does
        // not fall back to the file version.
        gtvVersion->setValue(row, gcVersion,
                             assignment ? QString::number(*assignment)
                                        : ui::TCommonUtils::FileVersionAsString(path));
        // A missing file keeps its row, with the time left blank.
        gtvVersion->setValue(row, gcFileAge,
                             file.exists() ? QLocale().toString(file.lastModified(), QLocale::ShortFormat)
                                           : QString());
    }
    gtvVersion->endUpdate();
    // Fitted after the update has ended, when all rows are in place.
    grdVersion->fitColumns();
}

void TfrmZRBProgramInfo::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    setWindowTitle(QCoreApplication::applicationName());
    lgVersion->setCaption(GetResText(300012));
    gtvVersion->setColumnCaption(gcFileName, GetResText(20000680));
    gtvVersion->setColumnCaption(gcVersion, GetResText(300012));
    gtvVersion->setColumnCaption(gcFileAge, GetResText(300011));
}

void TfrmZRBProgramInfo::FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) {
    // The base sees the key first. If it sets Key to 0, the test below fails and the dialog stays
    // open.
    TfrmCustom::FormKeyDown(Sender, Key, Shift);
    if (Key == 27) { // Escape
        // Key is a reference, so the caller sees 0 and can tell that the key has been used.
        Key = 0;
        close();
    }
}

} // namespace shell
