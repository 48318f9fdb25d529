#include "platform/DynamicLibrary.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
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

// True when [offset, offset + size) lies within a file of `fileSize` bytes.
bool withinFile(uint64_t offset, uint64_t size, uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

bool readAt(int fd, uint64_t offset, void* out, size_t size) {
    return ::pread(fd, out, size, off_t(offset)) == ssize_t(size);
}

// Why the file at `fd` is no shared library of this machine whose parts all lie within the file; empty when
// it is one. The loader maps the segments and reads the tables without such a check: a truncated file ends
// the process (SIGBUS) when a page beyond its end is touched.
QString elfFault(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    const auto fileSize = uint64_t(info.st_size);
    Elf64_Ehdr header{};
    if (!readAt(fd, 0, &header, sizeof header)) return QStringLiteral("shorter than an ELF header");
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return QStringLiteral("not an ELF file");
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_ident[EI_VERSION] != EV_CURRENT || header.e_type != ET_DYN || header.e_machine != EM_X86_64)
        return QStringLiteral("not a 64-bit x86 shared library");
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 ||
        !withinFile(header.e_phoff, uint64_t(header.e_phnum) * sizeof(Elf64_Phdr), fileSize))
        return QStringLiteral("its program headers do not lie within the file");
    for (uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (!readAt(fd, header.e_phoff + uint64_t(i) * sizeof segment, &segment, sizeof segment) ||
            !withinFile(segment.p_offset, segment.p_filesz, fileSize))
            return QStringLiteral("segment %1 does not lie within the file (%2 bytes)").arg(i).arg(fileSize);
    }
    if (header.e_shoff == 0) return QString(); // no section table: nothing more to check
    if (header.e_shentsize != sizeof(Elf64_Shdr) ||
        !withinFile(header.e_shoff, uint64_t(header.e_shnum) * sizeof(Elf64_Shdr), fileSize))
        return QStringLiteral("its section headers do not lie within the file (%1 bytes)").arg(fileSize);
    for (uint16_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section{};
        if (!readAt(fd, header.e_shoff + uint64_t(i) * sizeof section, &section, sizeof section) ||
            (section.sh_type != SHT_NOBITS && !withinFile(section.sh_offset, section.sh_size, fileSize)))
            return QStringLiteral("section %1 does not lie within the file (%2 bytes)").arg(i).arg(fileSize);
    }
    return QString();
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
    const int fd = ::open(real.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        refuse(error,
               QStringLiteral("%1: %2").arg(absolutePath, QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    const QString fault = elfFault(fd);
    ::close(fd);
    if (!fault.isEmpty()) {
        refuse(error, QStringLiteral("Cannot load %1: %2").arg(absolutePath, fault));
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
