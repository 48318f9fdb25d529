/*
 * Follows one class name through the registry: unknown, registered, created twice, unregistered
 * and unknown again. The registry outlives the test, so the name is removed again to leave no
 * trace for other tests.
 */
#include "ReportFixture.h"

#include "reports/ReportModuleRegistry.h"

TEST(ReportModuleRegistry, CreatesRegisteredClassesByName) {
    EXPECT_EQ(CreateReportModule(QStringLiteral("TDataModulReport_Test")), nullptr);
    EXPECT_FALSE(IsReportModuleRegistered(QStringLiteral("TDataModulReport_Test")));
    RegisterReportModuleClass(QStringLiteral("TDataModulReport_Test"),
                              [] { return std::make_unique<MarkerReport>(); });
    // Lookup ignores case, while the list of names keeps the registered spelling.
    EXPECT_TRUE(IsReportModuleRegistered(QStringLiteral("tdatamodulreport_test")));
    EXPECT_TRUE(RegisteredReportModuleClasses().contains(QStringLiteral("TDataModulReport_Test")));
    auto first = CreateReportModule(QStringLiteral("TDataModulReport_Test"));
    auto second = CreateReportModule(QStringLiteral("TDATAMODULREPORT_TEST"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The factory runs per call, so two reports never share a module.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<MarkerReport*>(first.get()), nullptr);
    EXPECT_EQ(CreateReportModule(QStringLiteral("TDataModulReport_Other")), nullptr);
    UnregisterReportModuleClass(QStringLiteral("TDataModulReport_Test"));
    EXPECT_EQ(CreateReportModule(QStringLiteral("TDataModulReport_Test")), nullptr);
    // An empty name or factory registers nothing.
    RegisterReportModuleClass(QString(), [] { return std::make_unique<MarkerReport>(); });
    // A null factory must be refused at registration, since creating a module would have to call
    // it.
    RegisterReportModuleClass(QStringLiteral("TDataModulReport_Null"), nullptr);
    EXPECT_FALSE(IsReportModuleRegistered(QStringLiteral("TDataModulReport_Null")));
    // No expectation follows; the call just has to complete.
    RegisterReportModules();
}
