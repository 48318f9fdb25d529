/*
 * Keeps the text in two forms, so what() needs no conversion.
 */
#include "platform/Exception.h"

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}

Exception::~Exception() = default;
