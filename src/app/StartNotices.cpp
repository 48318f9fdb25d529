/*
 * Turns failed settings files and missing catalog files into warnings and shows them through the
 * dialog service. UnreadableSettingsText chooses the wording from the record's whileRunning,
 * machine and keptAs fields; ShowSettingsTrouble logs the reason and shows that wording.
 * ShowStartNotices does this for the files collected during the start and then checks the catalog,
 * while ShowSettingsTroubleLater leaves the same warning to the event loop.
 */
#include "app/StartNotices.h"

#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "platform/KnownFolders.h"

#include <QCoreApplication>

namespace app {

namespace {

// A scope file that failed while the program ran.
QString TroubleWhileRunningText(const platform::UnreadableSettingsFile& aFile) {
    using Failure = platform::SettingsError::Failure;
    // Asked first: a failed save has one text for every file, whatever machine and keptAs say.
    if (aFile.whileRunning == Failure::Write) {
        const QString text =
            QStringLiteral("Indstillingerne kunne ikke gemmes i filen %s. Filen er ikke ændret. Programmet "
                           "bruger de ændrede indstillinger, til det lukkes, men gemmer dem ikke.");
        return platform::FormatOr(GetResText(20090854, text), text, {aFile.file});
    }
    if (aFile.machine) {
        const QString text = QStringLiteral(
            "Maskinens indstillingsfil %s kunne ikke længere læses. Filen er ikke ændret, og programmet "
            "fortsætter.");
        return platform::FormatOr(GetResText(20090853, text), text, {aFile.file});
    }
    // An empty keptAs means the file could not be moved aside, so the text has one %s instead of
    // two.
    if (aFile.keptAs.isEmpty()) {
        const QString text = QStringLiteral(
            "Indstillingsfilen %s kunne ikke længere læses, og den kunne ikke flyttes til side. Filen er "
            "ikke ændret. Programmet fortsætter uden at gemme indstillinger, til det startes igen.");
        return platform::FormatOr(GetResText(20090851, text), text, {aFile.file});
    }
    // Reached only for a file that is not the machine's and was moved aside; a machine file with a
    // value of the wrong kind has already got text 20090853.
    if (aFile.whileRunning == Failure::WrongKind) {
        const QString text = QStringLiteral(
            "Indstillingsfilen %s indeholder en værdi, programmet ikke kan læse. Den er gemt som %s, og "
            "programmet fortsætter med standardindstillingerne.");
        return platform::FormatOr(GetResText(20090852, text), text, {aFile.file, aFile.keptAs});
    }
    const QString text = QStringLiteral(
        "Indstillingsfilen %s kunne ikke længere læses. Den er gemt som %s, og programmet fortsætter med "
        "de indstillinger, det sidst læste.");
    // The arguments fill the %s in order: the file first, then the name it was kept under.
    return platform::FormatOr(GetResText(20090850, text), text, {aFile.file, aFile.keptAs});
}

} // namespace

QString UnreadableSettingsText(const platform::UnreadableSettingsFile& aFile) {
    // Failure::Other selects the start's wording below; the other values go to the texts for a
    // running program.
    if (aFile.whileRunning != platform::SettingsError::Failure::Other) return TroubleWhileRunningText(aFile);
    if (aFile.machine) {
        const QString text =
            QStringLiteral("Maskinens indstillingsfil %s kunne ikke læses. Filen er ikke ændret, "
                           "og programmet starter uden dens indstillinger.");
        return platform::FormatOr(GetResText(20090002, text), text, {aFile.file});
    }
    if (aFile.keptAs.isEmpty()) {
        const QString text =
            QStringLiteral("Indstillingsfilen %s kunne ikke læses, og den kunne ikke flyttes til side. "
                           "Programmet starter med "
                           "standardindstillingerne og gemmer ingen indstillinger, før det startes igen.");
        return platform::FormatOr(GetResText(20090001, text), text, {aFile.file});
    }
    const QString text =
        QStringLiteral("Indstillingsfilen %s kunne ikke læses. Den er gemt som %s, og programmet starter med "
                       "standardindstillingerne.");
    return platform::FormatOr(GetResText(20090000, text), text, {aFile.file, aFile.keptAs});
}

QString MissingCatalogFilesText(const QString& aFolder, const QStringList& aFiles) {
    // The empty string tells ShowStartNotices that there is nothing to show.
    if (aFiles.isEmpty()) return QString();
    const QString text =
        QStringLiteral("Disse katalogfiler mangler i mappen %s: %s. Uden dem kan programmet ikke "
                       "finde og beregne ankerskinner.");
    const QString files = aFiles.join(QStringLiteral(", "));
    return platform::FormatOr(GetResText(20090020, text), text, {aFolder, files});
}

void ShowSettingsTrouble(const platform::UnreadableSettingsFile& aFile) {
    qWarning("Settings file failed: %s", qUtf8Printable(aFile.reason));
    platform::DialogService::instance().showWarning(UnreadableSettingsText(aFile));
}

void ShowSettingsTroubleLater(const platform::UnreadableSettingsFile& aFile) {
    // Queued, so the box opens from the event loop and not inside the code that reported the
    // failure. The lambda holds a copy of aFile, since the reference may be gone by then. Without
    // a running loop the warning would not appear, so RunProgramBlock switches to
    // ShowSettingsTrouble after exec.
    QMetaObject::invokeMethod(
        qApp, [aFile] { ShowSettingsTrouble(aFile); }, Qt::QueuedConnection);
}

void ShowStartNotices(const std::vector<platform::UnreadableSettingsFile>& aSettings) {
    for (const platform::UnreadableSettingsFile& file : aSettings) ShowSettingsTrouble(file);
    // Without the data module the settings warnings have still been shown; only the catalog check
    // is left out.
    if (!dmZRB) return;
    const QString missing =
        MissingCatalogFilesText(platform::KnownFolders::dataFolder(), dmZRB->MissingCatalogFiles());
    if (!missing.isEmpty()) platform::DialogService::instance().showWarning(missing);
}

} // namespace app
