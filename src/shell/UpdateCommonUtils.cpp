/*
 * Provides stateless helpers for updates: version numbers, URL and path handling, file facts,
 * display texts, directory removal, a check for running programs and the decoding of raw buffers.
 * Versions are four integers, parsed leniently from text and compared from the major number down.
 * The URL helpers build on CorrectUrl, which settles the trailing slash, and the path helpers
 * treat a leading slash as the mark of an absolute path. Failures are mostly reported through
 * return values such as false, -1 or an empty string.
 */
#include "shell/UpdateCommonUtils.h"

#include "platform/FileVersion.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>
#include <QUuid>

#include <filesystem>
#include <system_error>

TFileVersion TFileVersion::Create(int32_t aMajor, int32_t aMinor, int32_t aRelease, int32_t aBuild) {
    TFileVersion v;
    v.Update(aMajor, aMinor, aRelease, aBuild);
    return v;
}

TFileVersion TFileVersion::Create(const QString& aText) {
    TFileVersion v;
    v.Update(aText);
    return v;
}

void TFileVersion::Clear() {
    *this = TFileVersion();
}

bool TFileVersion::IsEmpty() const {
    return Major == 0 && Minor == 0 && Release == 0 && Build == 0;
}

QString TFileVersion::AsString() const {
    return QStringLiteral("%1.%2.%3.%4").arg(Major).arg(Minor).arg(Release).arg(Build);
}

void TFileVersion::Update(const TFileVersion& aSource) {
    *this = aSource;
}

void TFileVersion::Update(int32_t aMajor, int32_t aMinor, int32_t aRelease, int32_t aBuild) {
    Major = aMajor;
    Minor = aMinor;
    Release = aRelease;
    Build = aBuild;
}

// Clearing first makes missing parts zero, and a part that is no number also counts as zero:
// "3.12.x" gives 3.12.0.0. Parts after the fourth are ignored.
void TFileVersion::Update(const QString& aText) {
    Clear();
    const QStringList parts = aText.split(u'.');
    int32_t* targets[] = {&Major, &Minor, &Release, &Build};
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const int value = parts[i].toInt(&ok);
        *targets[i] = ok ? value : 0;
    }
}

int TUpdateUtils::CompareFileVersion(const TFileVersion& a, const TFileVersion& b) {
    const int32_t left[] = {a.Major, a.Minor, a.Release, a.Build};
    const int32_t right[] = {b.Major, b.Minor, b.Release, b.Build};
    for (int i = 0; i < 4; ++i)
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    return 0;
}

// Empty text stays empty even when a slash is wanted. Without aIncludeSlash just one slash is
// removed, so "a//" becomes "a/".
QString TUpdateUtils::CorrectUrl(const QString& aUrl, bool aIncludeSlash) {
    if (aUrl.isEmpty()) return aUrl;
    if (aIncludeSlash) return aUrl.endsWith(u'/') ? aUrl : aUrl + u'/';
    return aUrl.endsWith(u'/') ? aUrl.chopped(1) : aUrl;
}

// The main URL gets its slash before the path is appended, and a missing scheme is filled in as
// http. Main URL "host" and path "a" end in "host/a/" for a folder and "host/a" for a file.
QString TUpdateUtils::GetUrl(const QString& aMainUrl, const QString& aPath, bool aIsFile) {
    QString url = CorrectUrl(aMainUrl, true);
    if (!IsAbsoluteUrl(url)) url.prepend(QStringLiteral("http://"));
    return CorrectUrl(url + aPath, !aIsFile);
}

// Adds 32 random hexadecimal digits as the query, so that a cache has no stored answer for the
// address. The URL passed in must not have a query yet.
QString TUpdateUtils::GetUrlWithCacheBusting(const QString& aUrl) {
    return aUrl + u'?' + QUuid::createUuid().toString(QUuid::Id128).toLower();
}

bool TUpdateUtils::IsAbsoluteUrl(const QString& aUrl) {
    const qsizetype scheme = aUrl.indexOf(QStringLiteral("://"));
    const qsizetype slash = aUrl.indexOf(u'/');
    return scheme > 0 && scheme < slash;
}

bool TUpdateUtils::IsRelativeUrlFromRoot(const QString& aUrl) {
    return aUrl.startsWith(u'/');
}

bool TUpdateUtils::IsAbsolutePath(const QString& aPath) {
    return aPath.startsWith(u'/');
}

bool TUpdateUtils::IsRelativePathFromRoot(const QString&) {
    return false;
}

// Empty and absolute paths come back untouched; others are joined and cleaned, so base "/srv/app"
// with "../x" gives "/srv/x".
QString TUpdateUtils::MakePathAbsolute(const QString& aBasePath, const QString& aPath) {
    if (aPath.isEmpty() || IsAbsolutePath(aPath)) return aPath;
    return QDir::cleanPath(aBasePath + u'/' + aPath);
}

QString TUpdateUtils::MakePathRelative(const QString& aBasePath, const QString& aPath) {
    if (aPath.isEmpty()) return aPath;
    return QDir(aBasePath).relativeFilePath(aPath);
}

QString TUpdateUtils::GetDirectoryName(const QString& aDirPath) {
    QString path = aDirPath;
    if (path.endsWith(u'/')) path.chop(1);
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole text is the name.
    // "/a/b/" gives "b".
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString TUpdateUtils::IncludeTrailingPathDelimiter(const QString& aPath) {
    return aPath.endsWith(u'/') ? aPath : aPath + u'/';
}

// Resolves links and dot segments through the file system. This yields an empty result for a path
// that does not exist, in which case the input is returned.
QString TUpdateUtils::GetLongPathName(const QString& aPath) {
    const QString canonical = QFileInfo(aPath).canonicalFilePath();
    return canonical.isEmpty() ? aPath : canonical;
}

int64_t TUpdateUtils::GetFileSize(const QString& aFileName) {
    const QFileInfo info(aFileName);
    // -1 tells a missing file from an empty one, whose size is 0.
    return info.exists() ? info.size() : -1;
}

bool TUpdateUtils::GetFileInfo(const QString& aFileName, QFileInfo& aInfo) {
    aInfo = QFileInfo(aFileName);
    return aInfo.exists();
}

bool TUpdateUtils::GetFileVersion(const QString& aFileName, TFileVersion& aVersion) {
    const QString text = platform::fileVersion(aFileName);
    // Runs on failure as well: an empty text sets all four parts to zero, so the caller's old
    // version does not survive a false result.
    aVersion.Update(text);
    return !text.isEmpty();
}

QString TUpdateUtils::GetFileVersion_AsString(const QString& aFileName) {
    TFileVersion version;
    return GetFileVersion(aFileName, version) ? version.AsString() : QString();
}

QString TUpdateUtils::DateTimeToStr(const QDateTime& aDateTime) {
    const QString date = aDateTime.date().toString(QStringLiteral("yyyy-MM-dd"));
    // A time of exactly midnight is taken as a date without time.
    if (aDateTime.time() == QTime(0, 0)) return date;
    return date + u' ' + aDateTime.time().toString(QStringLiteral("HH:mm:ss"));
}

// Keeps about three significant digits by lowering the decimals as the number grows: 1536 bytes
// show 1.50 KB, 51200 show 50.0 KB and 512000 show 500 KB. The limits are tested before rounding,
// so 10238 bytes (9.998 KB) still take two decimals and show 10.00 KB.
QString TUpdateUtils::FormatFileSize(int64_t aSize, bool aLongFormat,
                                     const platform::FormatSettings& aSettings) {
    const auto number = [&](long double value, int decimals) {
        return platform::Format(QStringLiteral("%.*n"), {decimals, value}, aSettings);
    };
    const long double kb = aSize / 1024.0L;
    const long double mb = kb / 1024.0L;
    const long double gb = mb / 1024.0L;
    QString result;
    if (kb < 1)
        result = number(aSize, 0) + QStringLiteral(" Bytes");
    else if (kb < 10)
        result = number(kb, 2) + QStringLiteral(" KB");
    else if (kb < 100)
        result = number(kb, 1) + QStringLiteral(" KB");
    else if (mb < 1)
        result = number(kb, 0) + QStringLiteral(" KB");
    else if (mb < 10)
        result = number(mb, 2) + QStringLiteral(" MB");
    else if (mb < 100)
        result = number(mb, 1) + QStringLiteral(" MB");
    else if (gb < 1)
        result = number(mb, 0) + QStringLiteral(" MB");
    else if (gb < 10)
        result = number(gb, 2) + QStringLiteral(" GB");
    else if (gb < 100)
        result = number(gb, 1) + QStringLiteral(" GB");
    else
        result = number(gb, 0) + QStringLiteral(" GB");
    if (aLongFormat) result += QStringLiteral(" (") + number(aSize, 0) + QStringLiteral(" Bytes)");
    return result;
}

bool TUpdateUtils::DeleteDirectory(const QString& aDirPath) {
    namespace fs = std::filesystem;
    const fs::path path(aDirPath.toStdString());
    std::error_code error;
    // Looks at the entry itself and does not follow a link, so a link whose target is gone still
    // counts as present and is removed. A missing directory is a success; after a false result
    // part of the tree may already be deleted.
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) return true;
    fs::remove_all(path, error); // removes links themselves, never what they point to
    return !error;
}

bool TUpdateUtils::IsAppRunning(const QString& aAppPath) {
    // The exe links under /proc name the real file, so the wanted path has to be resolved the same
    // way before comparing.
    const QString wanted = GetLongPathName(aAppPath);
    const QString wantedName = QFileInfo(wanted).fileName();
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        const QString dir = processes.next();
        bool isPid = false;
        QFileInfo(dir).fileName().toInt(&isPid);
        // Process directories are named by their number; entries such as "self" or "sys" are
        // passed over.
        if (!isPid) continue;
        const QString exe = QFileInfo(dir + QStringLiteral("/exe")).symLinkTarget();
        // A link that cannot be read gives an empty target, so such a process is skipped and does
        // not count as running.
        if (exe.isEmpty()) continue;
        // Equal paths have equal names, so this shorter test never changes the result and just
        // saves the full comparison.
        if (QFileInfo(exe).fileName().compare(wantedName, Qt::CaseInsensitive) != 0) continue;
        if (exe.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Only the first byte counts; an empty buffer is false.
bool TUpdateUtils::GetBoolFromBuffer(const QByteArray& aBuffer) {
    return !aBuffer.isEmpty() && aBuffer[0] != 0;
}

// Reads UTF-16 with the low byte first: 41 00 42 00 gives "AB". The halved size drops an odd last
// byte, and the uint8_t casts keep bytes from 0x80 up from spreading sign bits into the other
// half.
QString TUpdateUtils::GetStringFromBuffer(const QByteArray& aBuffer) {
    const qsizetype units = aBuffer.size() / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(char16_t(uint8_t(aBuffer[2 * i]) | uint8_t(aBuffer[2 * i + 1]) << 8));
    return text;
}
