#pragma once
// Reads a dynamic property (one set with setProperty, not declared). QObject::property first searches the
// declared properties of the whole class chain by name, which costs more than a widget's few dynamic ones.
#include <QList>
#include <QObject>
#include <QVariant>

namespace kit {

inline QVariant dynamicProperty(const QObject& object, const char* name) {
    const QList<QByteArray> names = object.dynamicPropertyNames();
    for (const QByteArray& n : names)
        if (n == name) return object.property(name);
    return {};
}

} // namespace kit
