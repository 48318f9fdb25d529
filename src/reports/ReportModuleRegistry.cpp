#include "reports/ReportModuleRegistry.h"

#include "reports/DataModulReportBase.h"

#include <map>

namespace {

struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

std::map<QString, TReportModuleFactory, CaseInsensitiveLess>& registry() {
    static std::map<QString, TReportModuleFactory, CaseInsensitiveLess> classes;
    return classes;
}

} // namespace

void RegisterReportModuleClass(const QString& aClassName, TReportModuleFactory aFactory) {
    if (aClassName.isEmpty() || !aFactory) return;
    registry()[aClassName] = std::move(aFactory);
}

void UnregisterReportModuleClass(const QString& aClassName) {
    registry().erase(aClassName);
}

bool IsReportModuleRegistered(const QString& aClassName) {
    return registry().count(aClassName) > 0;
}

QStringList RegisteredReportModuleClasses() {
    QStringList names;
    for (const auto& entry : registry())
        names << entry.first;
    return names;
}

std::unique_ptr<TDataModulReportBase> CreateReportModule(const QString& aClassName) {
    const auto found = registry().find(aClassName);
    if (found == registry().end()) return nullptr;
    return found->second();
}

void RegisterReportModules() {
    // Each report family adds its classes here, e.g.
    // RegisterReportModuleClass(QStringLiteral("TDataModulReport_EU"), [] { return std::make_unique<...>();
    // });
}
