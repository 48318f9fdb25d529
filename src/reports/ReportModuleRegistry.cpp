/*
 * Keeps one process-wide map from class name to factory and builds report modules from it by name.
 * RegisterReportModules fills the map through registerModule, whose lambdas each make one concrete
 * module; CreateReportModule looks a name up and runs its factory. Registration has to come before
 * the first creation, because an absent name yields null. The map carries no lock.
 */
#include "reports/ReportModuleRegistry.h"

#include "reports/DataModulReportBase.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/DataModulReport_EU.h"
#include "reports/DataModulReport_US.h"

#include <map>

namespace {

struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

std::map<QString, TReportModuleFactory, CaseInsensitiveLess>& registry() {
    // Built on first use, so the map is ready even when a static initialiser elsewhere registers a
    // class.
    static std::map<QString, TReportModuleFactory, CaseInsensitiveLess> classes;
    return classes;
}

} // namespace

void RegisterReportModuleClass(const QString& aClassName, TReportModuleFactory aFactory) {
    // An empty name or factory is dropped silently, so CreateReportModule can call whatever it
    // finds.
    if (aClassName.isEmpty() || !aFactory) return;
    // An existing key keeps its first spelling when the new name differs only in case; just the
    // factory changes.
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
    // The names come out in the map's case-insensitive order, not in the order of registration.
    for (const auto& entry : registry())
        names << entry.first;
    return names;
}

std::unique_ptr<TDataModulReportBase> CreateReportModule(const QString& aClassName) {
    const auto found = registry().find(aClassName);
    if (found == registry().end()) return nullptr;
    return found->second();
}

namespace {
template <class Module> void registerModule(const char* aClassName) {
    RegisterReportModuleClass(QLatin1String(aClassName), [] { return std::make_unique<Module>(); });
}
} // namespace

void RegisterReportModules() {
    registerModule<TDataModulReport_AS5216>("TDataModulReport_AS5216");
    registerModule<TDataModulReport_EN1992_4>("TDataModulReport_EN1992_4");
    registerModule<TDataModulReport_EN1992_4_D>("TDataModulReport_EN1992_4_D");
    registerModule<TDataModulReport_EN1992_4_CH>("TDataModulReport_EN1992_4_CH");
    registerModule<TDataModulReport_EN1992_4_UK>("TDataModulReport_EN1992_4_UK");
    registerModule<TDataModulReport_USi>("TDataModulReport_USi");
    registerModule<TDataModulReport_USm>("TDataModulReport_USm");
    registerModule<TDataModulReport_CA>("TDataModulReport_CA");
    registerModule<TDataModulReport_CustomEU>("TDataModulReport_CustomEU");
    registerModule<TDataModulReport_EU>("TDataModulReport_EU");
    registerModule<TDataModulReport_HK>("TDataModulReport_HK");
}
