/*
 * Looks up fields by name and fetches their values through the callback, with text and integer as
 * conversions on top of the checked read in value.
 */
#include "report/engine/Pipeline.h"

namespace report {

Pipeline::Pipeline(QString name, QStringList fieldNames)
    : FName(std::move(name)), FFieldNames(std::move(fieldNames)) {}

int Pipeline::fieldIndex(const QString& fieldName) const {
    for (int i = 0; i < FFieldNames.size(); ++i)
        if (FFieldNames[i].compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Pipeline::value(const QString& fieldName) const {
    // The setters do not tie the index to the count, so the range is tested on each read. The
    // callback gets the name as the caller spelled it, not as the list has it.
    if (!onGetFieldValue || FRecordIndex < 0 || FRecordIndex >= FRecordCount || fieldIndex(fieldName) < 0)
        return {};
    return onGetFieldValue(fieldName);
}

QString Pipeline::text(const QString& fieldName) const {
    const QVariant v = value(fieldName);
    return v.isValid() ? v.toString() : QString();
}

qint64 Pipeline::integer(const QString& fieldName) const {
    const QVariant v = value(fieldName);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : 0;
}

void Pipeline::setMaster(Pipeline* master, QString masterField, QString detailField) {
    FMaster = master;
    FMasterField = std::move(masterField);
    FDetailField = std::move(detailField);
}

} // namespace report
