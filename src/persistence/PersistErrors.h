#pragma once
// The exceptions of the reflection persistence. Every check that raises one is off by default (engine
// options); conversion problems raise EConvertError.
#include "platform/Exception.h"

#include <QStringList>

class EPersistException : public Exception {
public:
    using Exception::Exception;
};

#define FASTRION_PERSIST_EXCEPTION(Name)                                                                     \
    class Name : public EPersistException {                                                                  \
    public:                                                                                                  \
        using EPersistException::EPersistException;                                                          \
    };
FASTRION_PERSIST_EXCEPTION(EConvertError)
FASTRION_PERSIST_EXCEPTION(EInvalidColor)
FASTRION_PERSIST_EXCEPTION(EPersistRangeError)
FASTRION_PERSIST_EXCEPTION(EPersistAssertion)
FASTRION_PERSIST_EXCEPTION(EUnhandledFieldOrPropType)
FASTRION_PERSIST_EXCEPTION(ETypeNotFound)
FASTRION_PERSIST_EXCEPTION(EListTypeError)
FASTRION_PERSIST_EXCEPTION(EInfiniteLoop)
FASTRION_PERSIST_EXCEPTION(ENoDefaultConstructor)
FASTRION_PERSIST_EXCEPTION(ESuspiciousConstructorChain)
FASTRION_PERSIST_EXCEPTION(ENoInterfaceInterceptor)
FASTRION_PERSIST_EXCEPTION(EMissingDataForFieldOrProp)
FASTRION_PERSIST_EXCEPTION(EUnusedData)
#undef FASTRION_PERSIST_EXCEPTION

// A present value that does not convert (with Validation_ValuesConvert): the member path, one step an entry
// (a member name or "[index]"), and the value as text.
class EValueNotConverted : public EConvertError {
public:
    EValueNotConverted(QString aMessage, QStringList aPath, QString aValue)
        : EConvertError(std::move(aMessage)), FPath(std::move(aPath)), FValue(std::move(aValue)) {}
    const QStringList& Path() const noexcept { return FPath; }
    const QString& Value() const noexcept { return FValue; }

private:
    QStringList FPath;
    QString FValue;
};
