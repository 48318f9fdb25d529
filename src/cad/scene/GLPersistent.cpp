/*
 * Implements assignment and change notification for scene objects. Assign asks the source to copy
 * itself through AssignTo and throws when it declines, while a change climbs from owner to owner
 * until a NotifyChange does not pass it on.
 */
#include "cad/scene/GLPersistent.h"

#include "platform/Exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

TGLPersistent::~TGLPersistent() = default;

void TGLPersistent::Assign(const TGLPersistent* Source) {
    if (Source && Source->AssignTo(this)) return;
    AssignError(Source);
}

void TGLPersistent::NotifyChange(TGLPersistent*) {}

bool TGLPersistent::AssignTo(TGLPersistent*) const {
    return false;
}

QString TGLPersistent::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates the name with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

void TGLPersistent::AssignError(const TGLPersistent* Source) const {
    const QString source = Source ? Source->ClassName() : QStringLiteral("nil");
    throw Exception(QStringLiteral("Cannot assign a %1 to a %2.").arg(source, ClassName()));
}

void TGLUpdateAbleObject::NotifyChange(TGLPersistent*) {
    if (FUpdating != 0) return;
    if (FOwner) FOwner->NotifyChange(this);
    if (OnNotifyChange) OnNotifyChange(this);
}

void TGLUpdateAbleObject::EndUpdate() {
    // Brackets nest: only the step from 1 to 0 notifies, even if nothing changed, and a surplus
    // call does nothing.
    if (FUpdating > 0 && --FUpdating == 0) NotifyChange(this);
}
