#include "platform/AtomicFile.h"

#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::function<void(const QString&)>& interruptionHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The texts reach the user as they stand (the program's language is Danish); the system's reason follows.
[[noreturn]] void fail(const QString& path, const QString& what, int error) {
    throw Exception(QStringLiteral("Kan ikke skrive \"%1\": %2 (%3)").arg(path, what, errnoText(error)));
}

QString temporaryPrefix(const QString& fileName) {
    return QLatin1String(".") + fileName + QLatin1String(".tmp-");
}

// Removes the temporary files of earlier writes of the same target that were cut off (a killed program):
// a writer holds its lock until its temporary file is renamed or removed, so a file that can be locked is
// one nobody writes any more. Reads the folder through its open descriptor.
void removeStaleTemporaryFiles(int folder, const QString& fileName) {
    const QByteArray prefix = QFile::encodeName(temporaryPrefix(fileName));
    alignas(dirent64) char entries[16384];
    for (;;) {
        const ssize_t bytes = ::getdents64(folder, entries, sizeof entries);
        if (bytes <= 0) return;
        for (ssize_t at = 0; at < bytes;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            if (std::strncmp(entry->d_name, prefix.constData(), std::size_t(prefix.size())) != 0) continue;
            // Regular files only, never through a link.
            const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat info {};
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                ::unlinkat(folder, entry->d_name, 0);
            ::close(fd);
        }
    }
}

// Closes the descriptor and removes the temporary file unless released. The advisory lock on the file lives
// on a second descriptor of the same open file, so it is held until the file is renamed or removed.
class TemporaryFile {
public:
    TemporaryFile(QByteArray path, int fd)
        : FPath(std::move(path)), FFd(fd), FLock(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {}
    ~TemporaryFile() {
        if (FFd >= 0) ::close(FFd);
        if (!FPath.isEmpty()) ::unlink(FPath.constData());
        if (FLock >= 0) ::close(FLock);
    }
    // Held until the object ends: another write of the target leaves this file alone meanwhile.
    bool lock() { return FLock >= 0 && ::flock(FLock, LOCK_EX | LOCK_NB) == 0; }
    int fd() const { return FFd; }
    const QByteArray& path() const { return FPath; }
    int close() {
        const int rc = ::close(FFd);
        FFd = -1;
        return rc;
    }
    void release() { FPath.clear(); }

private:
    QByteArray FPath;
    int FFd;
    int FLock;
};

// The rename is done: a failing folder sync cannot be undone and only weakens durability, so it is not
// reported. The stale temporary files go only after the sync: reading the folder dirties its access time,
// which the file's sync would otherwise commit as well.
void syncFolderAndRemoveStale(const QByteArray& folder, const QString& fileName) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    removeStaleTemporaryFiles(fd, fileName);
    ::close(fd);
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& data) {
    if (path.isEmpty()) throw Exception(QStringLiteral("Kan ikke skrive en fil uden navn"));
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folderName = QFile::encodeName(folder);

    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) fail(path, QStringLiteral("det er en mappe"), EISDIR);

    const QString cannotCreate = QStringLiteral("kan ikke oprette en midlertidig fil");
    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(folder + QLatin1Char('/') + temporaryPrefix(info.fileName()) +
                                      QString::number(QRandomGenerator::global()->generate64(), 36));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) fail(path, cannotCreate, errno);
    }
    if (fd < 0) fail(path, cannotCreate, EEXIST);
    TemporaryFile file(temporary, fd);
    if (!file.lock()) fail(path, cannotCreate, errno);

    if (replacing) (void)::fchmod(fd, old.st_mode & 07777);

    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(path, QStringLiteral("skrivningen mislykkedes"), errno);
        }
        next += written;
        left -= written;
    }

    if (auto& hook = interruptionHook()) hook(QFile::decodeName(temporary));

    if (::fsync(fd) != 0) fail(path, QStringLiteral("data kunne ikke gemmes på disken"), errno);
    if (file.close() != 0) fail(path, QStringLiteral("filen kunne ikke lukkes"), errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        fail(path, QStringLiteral("den midlertidige fil kunne ikke omdøbes"), errno);
    file.release();
    syncFolderAndRemoveStale(folderName, info.fileName());
}

namespace atomicfile_testing {
void setInterruptionHook(std::function<void(const QString&)> hook) {
    interruptionHook() = std::move(hook);
}
} // namespace atomicfile_testing

} // namespace platform
