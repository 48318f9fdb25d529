// The options saved and read while the program runs over a user file that fails: kept, and the user told in
// a box, once the event loop comes back, which file failed and where the damaged copy is.
#include "ProgramWorld.h"
#include "app/StartNotices.h"
#include "foundation/xRegistry.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/AtomicFile.h"
#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The scopes over files of a scratch folder while it lives; the environment as it was afterwards.
class ScratchScopes {
public:
    ScratchScopes() : FUser(qgetenv("FASTRION_USER_ROOT")), FMachine(qgetenv("FASTRION_MACHINE_ROOT")) {
        qputenv("FASTRION_USER_ROOT", FScratch.filePath(QStringLiteral("user")).toUtf8());
        qputenv("FASTRION_MACHINE_ROOT", FScratch.filePath(QStringLiteral("machine")).toUtf8());
        platform::SettingsStore::openScopes();
        TRegistryHelper::SetSettingsTrouble(app::ShowSettingsTroubleLater);
    }
    ~ScratchScopes() {
        TRegistryHelper::SetSettingsTrouble(nullptr);
        qputenv("FASTRION_USER_ROOT", FUser);
        qputenv("FASTRION_MACHINE_ROOT", FMachine);
    }
    static QString userFile() {
        return platform::KnownFolders::userConfig() + QStringLiteral("/registry.json");
    }

private:
    QTemporaryDir FScratch;
    QByteArray FUser, FMachine;
};

QStringList boxesAfterEvents(const ProgramWorld& aWorld) {
    QApplication::processEvents();
    QStringList boxes;
    for (const auto& box : aWorld.Dialogs().asked())
        boxes.append(box.text);
    return boxes;
}

} // namespace

TEST(SettingsTroubleNotice, OptionsOverAFileDamagedThenUnwritableAreKeptAndTheFileIsNamed) {
    ProgramWorld world;
    ScratchScopes scopes;
    const QString file = ScratchScopes::userFile();
    TZeltorRegistry options;
    options.LoadFromRegistry();
    options.Firma1 = QStringLiteral("Hansen");
    ASSERT_TRUE(options.SaveToRegistryOptions());

    // Another program writes garbage into the file: the options read are those last read.
    platform::writeFileAtomically(file, "\x8f garbage");
    TZeltorRegistry reread;
    reread.LoadFromRegistry();
    EXPECT_EQ(reread.Firma1, QStringLiteral("Hansen"));
    QStringList boxes = boxesAfterEvents(world);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(file + QStringLiteral(".damaged"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("kunne ikke længere læses"))) << boxes[0].toStdString();

    // The disk is full at the settings dialog's OK: the options stay for the run, the file as it was.
    const QByteArray before = [&] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    platform::atomicfile_testing::setInterruptionHook(
        [](const QString&) { throw Exception(QStringLiteral("No space left on device")); });
    reread.Firma1 = QStringLiteral("Jensen");
    EXPECT_TRUE(reread.SaveToRegistryOptions());
    platform::atomicfile_testing::setInterruptionHook(nullptr);
    TZeltorRegistry third;
    third.LoadFromRegistry();
    EXPECT_EQ(third.Firma1, QStringLiteral("Jensen"));
    boxes = boxesAfterEvents(world);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].contains(file)) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("kunne ikke gemmes"))) << boxes[1].toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), before);
}
