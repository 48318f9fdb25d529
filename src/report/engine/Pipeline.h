#pragma once
// A just-in-time data pipeline: a record count, a current record index (from 0), ordered field names and
// one callback that answers the value of a field at the current record (an integer or a text). The
// engine moves the record index while it renders the sub-report bound to the pipeline; the callback reads
// recordIndex(). A detail pipeline shows, under each record of its master, only the records whose
// detail field (default "Master") equals the master's field (default "ID").
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace report {

class Pipeline {
public:
    using FieldCallback = std::function<QVariant(const QString& fieldName)>;

    Pipeline(QString name, QStringList fieldNames);

    const QString& name() const { return FName; }
    const QStringList& fieldNames() const { return FFieldNames; }
    void setFieldNames(QStringList names) { FFieldNames = std::move(names); }
    // Position in the field list (names compare case-insensitively), -1 when absent.
    int fieldIndex(const QString& fieldName) const;

    int recordCount() const { return FRecordCount; }
    void setRecordCount(int count) { FRecordCount = count < 0 ? 0 : count; }
    int recordIndex() const { return FRecordIndex; }
    void setRecordIndex(int index) { FRecordIndex = index; }

    // The callback's answer at the current record. Invalid (read as "" or 0) past the end, before the first
    // record, for a field outside the list, or without callback.
    QVariant value(const QString& fieldName) const;
    QString text(const QString& fieldName) const;   // an integer in decimal
    qint64 integer(const QString& fieldName) const; // a text that is no integer gives 0

    FieldCallback onGetFieldValue;

    void setMaster(Pipeline* master, QString masterField = QStringLiteral("ID"),
                   QString detailField = QStringLiteral("Master"));
    Pipeline* master() const { return FMaster; }
    const QString& masterField() const { return FMasterField; }
    const QString& detailField() const { return FDetailField; }

private:
    QString FName;
    QStringList FFieldNames;
    int FRecordCount = 0;
    int FRecordIndex = 0;
    Pipeline* FMaster = nullptr;
    QString FMasterField;
    QString FDetailField;
};

} // namespace report
