// Project files that do not load, as the program's own project-file reader meets them: whichever way the
// file is opened (the open dialog, the recent files, the command line), the error box says so and a new
// project takes the place of the old one.
#include "FileBytes.h"
#include "ProgramWorld.h"

#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "shell/FastriMain.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using apptest::ReadAll;

QJsonObject inflatedJson(const QByteArray& aSaved) {
    const auto text = PersistContainer::Inflate(aSaved.constData() + 4, aSaved.size() - 4);
    return text ? QJsonDocument::fromJson(*text).object() : QJsonObject();
}

// The saved project with the record aPart of its first position changed by aChange (an empty part: the
// position itself).
QByteArray withPosition(const QByteArray& aSaved, const char* aPart,
                        const std::function<void(QJsonObject&)>& aChange) {
    QJsonObject root = inflatedJson(aSaved);
    QJsonObject positions = root[QStringLiteral("FPositions")].toObject();
    QJsonArray items = positions[QStringLiteral("@Items")].toArray();
    QJsonObject position = items[0].toObject();
    if (*aPart) {
        QJsonObject record = position[QLatin1String(aPart)].toObject();
        aChange(record);
        position[QLatin1String(aPart)] = record;
    } else {
        aChange(position);
    }
    items[0] = position;
    positions[QStringLiteral("@Items")] = items;
    root[QStringLiteral("FPositions")] = positions;
    return PersistContainer::Compress(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

void writeAll(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(aBytes);
}

// A project of one position saved by the program into aFolder; its path.
QString writeValidProject(const QTemporaryDir& aFolder) {
    const QString valid = aFolder.filePath(QStringLiteral("valid.tqm"));
    TProject written;
    written.Positions().NewPosition()->FNumber = QStringLiteral("Pos. 1");
    written.SaveToFile(valid);
    return valid;
}

} // namespace

TEST(CorruptProjectFiles, EveryFileThatDoesNotLoadShowsTheErrorBoxAndGivesANewProject) {
    ProgramWorld world;
    platform::ScriptedDialogService& dialogs = world.Dialogs();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    const QString valid = writeValidProject(folder);
    const QByteArray saved = ReadAll(valid);
    ASSERT_TRUE(saved.startsWith(QByteArray::fromHex("DC7F4102"))) << "the program writes the container";

    const std::vector<apptest::DamagedFile> files = apptest::DamagedProjectFiles(saved);
    const struct {
        const char* name;
        std::function<void(shell::TFastriMainForm&, const QString&)> open;
    } ways[] = {
        {"open dialog",
         [&dialogs](shell::TFastriMainForm& form, const QString& path) {
             dialogs.answerNextFile(path);
             form.OpenProject();
         }},
        {"recent files", [](shell::TFastriMainForm& form, const QString& path) { form.OnFileClick(path); }},
        {"command line",
         [](shell::TFastriMainForm& form, const QString& path) {
             form.FParamString = path;
             form.HandleMessage(shell::WM_OPEN_PARAM_FILE, 0, 0);
         }},
    };

    std::unique_ptr<shell::TFastriMainForm> form = ui::createForm<shell::TFastriMainForm>();
    for (const auto& way : ways) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(way.name) + ", " + file.Name);
            const QString path = folder.filePath(QString::fromLatin1(file.Name) + QStringLiteral(".tqm"));
            writeAll(path, file.Content);
            form->FProject->FFileName = valid;
            dmZRB->CurrentPosition()->FNumber = QStringLiteral("before");
            dmZRB->SetChanged(false);
            const size_t before = dialogs.asked().size();
            way.open(*form, path);
            ASSERT_EQ(dialogs.asked().size(), before + 1);
            EXPECT_EQ(dialogs.asked().back().kind, platform::MessageKind::Error);
            EXPECT_EQ(dialogs.asked().back().text,
                      GetResText(20001234) + QStringLiteral("\n\n") + path +
                          QStringLiteral("\nFilen er beskadiget eller er ikke en projektfil."));
            EXPECT_EQ(form->FProject->FFileName, GetResText(400000)) << "a new project";
            ASSERT_NE(dmZRB->CurrentPosition(), nullptr);
            EXPECT_TRUE(dmZRB->CurrentPosition()->FNumber.isEmpty());
        }
    }
    // A file that loads still opens without a word, and one that does not exist is passed over in silence.
    const size_t before = dialogs.asked().size();
    EXPECT_TRUE(form->OpenProjectFile(valid, 0, false));
    EXPECT_FALSE(form->OpenProjectFile(folder.filePath(QStringLiteral("missing.tqm")), 0, false));
    EXPECT_EQ(dialogs.asked().size(), before);
    EXPECT_EQ(form->FProject->FFileName, valid);
    form->Destroy();
}

// Below the load error the user reads the file and why it was refused, in Danish: the position, the field and
// the value, or that a newer version wrote the file; never the reader's own English text.
TEST(CorruptProjectFiles, TheErrorBoxNamesTheFileAndTheReason) {
    ProgramWorld world;
    platform::ScriptedDialogService& dialogs = world.Dialogs();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString valid = writeValidProject(folder);
    const QByteArray saved = ReadAll(valid);
    QJsonObject newer = inflatedJson(saved);
    newer[QStringLiteral("FVersion")] = 3;
    const struct {
        const char* name;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"newer", PersistContainer::Compress(QJsonDocument(newer).toJson(QJsonDocument::Compact)),
         "Filen er skrevet af en nyere version af programmet."},
        {"quantity", withPosition(saved, "", [](QJsonObject& p) { p[QStringLiteral("FAnzahl")] = -7; }),
         "Position 1, felt FAnzahl: Værdien -7 er mindre end 0."},
        {"channel-position",
         withPosition(
             saved, "FGeometry",
             [](QJsonObject& g) { g[QStringLiteral("FChannelPosition")] = QStringLiteral("pmMars"); }),
         "Position 1, felt FGeometry.FChannelPosition: Værdien \"pmMars\" kan ikke læses."},
        {"loads",
         withPosition(saved, "FChannelLoad",
                      [](QJsonObject& l) {
                          QJsonObject list = l[QStringLiteral("FLoads")].toObject();
                          QJsonArray loads;
                          for (int i = 0; i < 501; ++i)
                              loads.append(list[QStringLiteral("@Items")].toArray().at(0));
                          list[QStringLiteral("@Items")] = loads;
                          l[QStringLiteral("FLoads")] = list;
                      }),
         "Position 1, felt FChannelLoad.FLoads: 501 elementer, men tegningen kan højst vise 500."},
    };
    std::unique_ptr<shell::TFastriMainForm> form = ui::createForm<shell::TFastriMainForm>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".tqm"));
        writeAll(path, c.content);
        const size_t before = dialogs.asked().size();
        EXPECT_FALSE(form->OpenProjectFile(path, 0, false));
        ASSERT_EQ(dialogs.asked().size(), before + 1);
        EXPECT_EQ(dialogs.asked().back().text, GetResText(20001234) + QStringLiteral("\n\n") + path +
                                                   QStringLiteral("\n") + QString::fromUtf8(c.reason));
    }

    // A file named on the command line that does not exist is reported; an integer (a calling program's
    // window) is not.
    const QString missing = folder.filePath(QStringLiteral("missing.tqm"));
    for (const QString& argument : {missing, QStringLiteral("4711")}) {
        const size_t before = dialogs.asked().size();
        form->FParamString = argument;
        form->HandleMessage(shell::WM_OPEN_PARAM_FILE, 0, 0);
        EXPECT_TRUE(form->FParamString.isEmpty());
        if (argument == missing) {
            ASSERT_EQ(dialogs.asked().size(), before + 1);
            EXPECT_EQ(dialogs.asked().back().kind, platform::MessageKind::Error);
            EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Filen %1 blev ikke fundet.").arg(missing));
        } else {
            EXPECT_EQ(dialogs.asked().size(), before);
        }
    }
    form->Destroy();
}
