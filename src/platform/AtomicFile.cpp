#include "platform/AtomicFile.h"

#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

[[noreturn]] void fail(const QString& path, const QString& what, int error) {
    throw Exception(QStringLiteral("Cannot write \"%1\": %2 (%3)").arg(path, what, errnoText(error)));
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    TemporaryFile(QByteArray path, int fd) : FPath(std::move(path)), FFd(fd) {}
    ~TemporaryFile() {
        if (FFd >= 0) ::close(FFd);
        if (!FPath.isEmpty()) ::unlink(FPath.constData());
    }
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
};

int syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int rc = ::fsync(fd);
    ::close(fd);
    return rc;
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& data) {
    if (path.isEmpty()) throw Exception(QStringLiteral("Cannot write a file without a name"));
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folderName = QFile::encodeName(folder);

    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) fail(path, QStringLiteral("it is a folder"), EISDIR);

    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary =
            QFile::encodeName(folder + QLatin1String("/.") + info.fileName() + QLatin1String(".tmp-") +
                              QString::number(QRandomGenerator::global()->generate64(), 36));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) fail(path, QStringLiteral("cannot create a temporary file"), errno);
    }
    if (fd < 0) fail(path, QStringLiteral("cannot create a temporary file"), EEXIST);
    TemporaryFile file(temporary, fd);

    if (replacing) (void)::fchmod(fd, old.st_mode & 07777);

    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(path, QStringLiteral("writing failed"), errno);
        }
        next += written;
        left -= written;
    }

    if (auto& hook = interruptionHook()) hook(QFile::decodeName(temporary));

    if (::fsync(fd) != 0) fail(path, QStringLiteral("flushing failed"), errno);
    if (file.close() != 0) fail(path, QStringLiteral("closing failed"), errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        fail(path, QStringLiteral("renaming the temporary file failed"), errno);
    file.release();
    // The rename is done; a failing folder sync cannot be undone and only weakens durability.
    (void)syncFolder(folderName);
}

namespace atomicfile_testing {
void setInterruptionHook(std::function<void(const QString&)> hook) {
    interruptionHook() = std::move(hook);
}
} // namespace atomicfile_testing

} // namespace platform
