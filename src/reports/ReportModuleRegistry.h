#pragma once
// The report-module registry: report modules are created by class name ("TDataModulReport_EU", ...).
// Each report family registers its classes in RegisterReportModules, which the program calls at start; a
// class that is not registered builds no report (CreateReportModule answers null). Main thread only.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDataModulReportBase;

using TReportModuleFactory = std::function<std::unique_ptr<TDataModulReportBase>()>;

// A second registration of a name replaces the first. Names compare case-insensitively.
void RegisterReportModuleClass(const QString& aClassName, TReportModuleFactory aFactory);
void UnregisterReportModuleClass(const QString& aClassName);
bool IsReportModuleRegistered(const QString& aClassName);
QStringList RegisteredReportModuleClasses();
// A new module of the class, or null when the class is not registered.
std::unique_ptr<TDataModulReportBase> CreateReportModule(const QString& aClassName);

// The one registration list of the report families.
void RegisterReportModules();
