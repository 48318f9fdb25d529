/*
 * Checks the header values a project starts with and the route its files take. Loading goes
 * through callbacks installed in TProjectFileFormat: the legacy import is asked first, and the
 * JSON reader runs only if the import declines; saving goes straight to the writer. The installed
 * callbacks are shared by all projects, so a fake format has to be installed before loading or
 * saving and is removed when it goes out of scope.
 */
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"

#include "foundation/xRegistry.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <vector>

namespace {
// Records which reader ran; the legacy import answers as told.
struct FakeFormat {
    TLegacyImportResult legacy = TLegacyImportResult::Declined;
    TLoadFileResult json = lfr_Success;
    std::vector<QString> calls;
    // The callbacks capture this, so the object must stay where it is and live for as long as they
    // are installed.
    void install() {
        TProjectFileFormat::Install({
            [this](TProject&, const QString& f) {
                calls.push_back(QStringLiteral("legacy ") + f);
                return legacy;
            },
            [this](TProject&, const QString& f) {
                calls.push_back(QStringLiteral("json ") + f);
                return json;
            },
            [this](const TProject&, const QString& f) { calls.push_back(QStringLiteral("write ") + f); },
        });
    }
    // Replaces the callbacks before the object they point to is gone.
    ~FakeFormat() { TProjectFileFormat::Install({}); }
};
} // namespace

TEST(Project, CreateInitialisesTheHeader) {
    // Taken before the project exists, so its date cannot lie earlier; the small margin below
    // allows for rounding in the number form.
    const double before = TRegistryHelper::DateTimeToNumber(QDateTime::currentDateTime());
    TProject project;
    EXPECT_EQ(project.Positions().Count(), 0);
    EXPECT_EQ(project.FReportType, rtLang);
    EXPECT_FALSE(project.FNotDecisiveProofChecked);
    EXPECT_GE(project.FDatum.Value, before - 1e-6);
    project.FBauteil = QStringLiteral("Slab");
    project.FFileName = QStringLiteral("/tmp/a.tqm");
    project.FReportType = rtKurz;
    project.Positions().FItems.push_back(std::make_unique<TZRBPosition>());
    // Initialize resets the header fields but leaves the positions alone, which is why one is
    // added beforehand.
    project.Initialize();
    EXPECT_EQ(project.FBauteil, QString());
    EXPECT_EQ(project.FFileName, QString());
    EXPECT_EQ(project.FReportType, rtLang);
    EXPECT_EQ(project.Positions().Count(), 1);
}

TEST(Project, LoadAsksTheLegacyImportFirst) {
    struct Case {
        TLegacyImportResult legacy;
        TLoadFileResult json;
        bool result;
        size_t calls;
    };
    // In the first row the JSON reader would report an error, yet loading succeeds after one call:
    // a legacy import that worked settles the outcome alone. After Declined, the JSON reader's
    // answer becomes the result.
    const Case cases[] = {
        {TLegacyImportResult::Imported, lfr_Error_Invalid, true, 1},
        {TLegacyImportResult::Refused, lfr_Success, false,
         1}, // a refused legacy file never reaches the JSON reader
        {TLegacyImportResult::Declined, lfr_Success, true, 2},
        {TLegacyImportResult::Declined, lfr_Error_TooNew, false, 2},
    };
    for (const Case& c : cases) {
        FakeFormat format;
        format.legacy = c.legacy;
        format.json = c.json;
        format.install();
        TProject project;
        EXPECT_EQ(project.LoadFromFile(QStringLiteral("p.tqm")), c.result);
        EXPECT_EQ(format.calls.size(), c.calls);
    }
}

TEST(Project, WithoutAnInstalledFormatLoadingAndSavingFailClearly) {
    // Clears the callbacks explicitly, so the test does not depend on what ran before it.
    TProjectFileFormat::Install({});
    TProject project;
    EXPECT_THROW(project.LoadFromFile(QStringLiteral("p.tqm")), EProjectFileError);
    EXPECT_THROW(project.SaveToFile(QStringLiteral("p.tqm")), EProjectFileError);
    FakeFormat format;
    format.install();
    project.SaveToFile(QStringLiteral("p.tqm"));
    // Comparing the whole list shows that saving made one call, to the writer, with the file name
    // unchanged.
    EXPECT_EQ(format.calls, std::vector<QString>{QStringLiteral("write p.tqm")});
}
