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
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using apptest::ReadAll;

void writeAll(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(aBytes);
}

} // namespace

TEST(CorruptProjectFiles, EveryFileThatDoesNotLoadShowsTheErrorBoxAndGivesANewProject) {
    ProgramWorld world;
    platform::ScriptedDialogService& dialogs = world.Dialogs();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    const QString valid = folder.filePath(QStringLiteral("valid.tqm"));
    {
        TProject written;
        written.Positions().NewPosition()->FNumber = QStringLiteral("Pos. 1");
        written.SaveToFile(valid);
    }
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
            EXPECT_EQ(dialogs.asked().back().text, GetResText(20001234));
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
