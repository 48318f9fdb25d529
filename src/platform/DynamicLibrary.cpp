#include "platform/DynamicLibrary.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool refuse(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

// Checks `path` and every folder above it: none may be writable by anyone (others' write bit). A folder
// with the sticky bit (like /tmp) may be, as long as the entry below it belongs to root or to us: then
// nobody else can rename or replace that entry.
bool safePath(const QByteArray& path, QString* error) {
    QByteArray current = path;
    bool first = true;
    uid_t childOwner = 0;
    const uid_t me = ::geteuid();
    while (true) {
        struct stat info {};
        if (::lstat(current.constData(), &info) != 0)
            return refuse(error, QStringLiteral("%1: %2").arg(QFile::decodeName(current),
                                                              QString::fromLocal8Bit(std::strerror(errno))));
        // A link's own mode bits mean nothing; the folder holding it is checked next.
        const bool writableByAnyone = (info.st_mode & S_IWOTH) && !S_ISLNK(info.st_mode);
        if (writableByAnyone) {
            const bool stickyFolder = S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
            if (first || !stickyFolder || (childOwner != 0 && childOwner != me))
                return refuse(error,
                              QStringLiteral("%1 may be written by anyone").arg(QFile::decodeName(current)));
        }
        if (current == "/") return true;
        childOwner = info.st_uid;
        first = false;
        const qsizetype slash = current.lastIndexOf('/');
        current = slash <= 0 ? QByteArray("/") : current.left(slash);
    }
}

} // namespace

DynamicLibrary::DynamicLibrary(QString path, void* handle) : FPath(std::move(path)), FHandle(handle) {}

DynamicLibrary::~DynamicLibrary() {
    unload();
}

std::unique_ptr<DynamicLibrary> DynamicLibrary::load(const QString& absolutePath, QString* error) {
    if (absolutePath.isEmpty() || !absolutePath.startsWith(QLatin1Char('/'))) {
        refuse(error, QStringLiteral("Library path \"%1\" is not absolute").arg(absolutePath));
        return nullptr;
    }
    const QByteArray given = QFile::encodeName(QDir::cleanPath(absolutePath));
    // The path as given (its links and the folders holding them), then the file it really is.
    if (!safePath(given, error)) return nullptr;
    char resolved[PATH_MAX];
    if (!::realpath(given.constData(), resolved)) {
        refuse(error,
               QStringLiteral("%1: %2").arg(absolutePath, QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    const QByteArray real(resolved);
    if (real != given && !safePath(real, error)) return nullptr;
    struct stat info {};
    if (::stat(real.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        refuse(error, QStringLiteral("%1 is not a regular file").arg(absolutePath));
        return nullptr;
    }
    ::dlerror();
    void* handle = ::dlopen(real.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        refuse(error,
               QStringLiteral("Cannot load %1: %2")
                   .arg(absolutePath, reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unknown")));
        return nullptr;
    }
    if (error) error->clear();
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(QFile::decodeName(real), handle));
}

void* DynamicLibrary::symbol(const char* name) const {
    if (!FHandle || !name) return nullptr;
    return ::dlsym(FHandle, name);
}

void DynamicLibrary::unload() {
    if (FHandle) ::dlclose(FHandle);
    FHandle = nullptr;
}

} // namespace platform
