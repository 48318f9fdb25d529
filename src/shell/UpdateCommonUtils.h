#pragma once
// File versions and the small file, address and text helpers shared with the update client.
#include "platform/DelphiFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <cstdint>

struct TFileVersion {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Release = 0;
    int32_t Build = 0;

    static TFileVersion Create(int32_t aMajor, int32_t aMinor, int32_t aRelease, int32_t aBuild);
    static TFileVersion Create(const QString& aText);
    void Clear();
    bool IsEmpty() const;
    QString AsString() const; // "%d.%d.%d.%d"
    void Update(const TFileVersion& aSource);
    void Update(int32_t aMajor, int32_t aMinor, int32_t aRelease, int32_t aBuild);
    // Cleared, then the first four parts between "." in order; a part that is no integer counts 0.
    void Update(const QString& aText);
    bool operator==(const TFileVersion&) const = default;
};

class TUpdateUtils {
public:
    static int CompareFileVersion(const TFileVersion& a, const TFileVersion& b);
    static QString CorrectUrl(const QString& aUrl, bool aIncludeSlash);
    static QString GetUrl(const QString& aMainUrl, const QString& aPath, bool aIsFile);
    static QString GetUrlWithCacheBusting(const QString& aUrl);
    static bool IsAbsoluteUrl(const QString& aUrl);
    static bool IsRelativeUrlFromRoot(const QString& aUrl);
    // On this system a path is absolute when it starts with "/"; a relative path never starts with it.
    static bool IsAbsolutePath(const QString& aPath);
    static bool IsRelativePathFromRoot(const QString& aPath);
    static QString MakePathAbsolute(const QString& aBasePath, const QString& aPath);
    static QString MakePathRelative(const QString& aBasePath, const QString& aPath);
    static QString GetDirectoryName(const QString& aDirPath);
    // The path with one trailing "/" (a lone "/" for an empty path).
    static QString IncludeTrailingPathDelimiter(const QString& aPath);
    // The canonical path; the input when it cannot be resolved.
    static QString GetLongPathName(const QString& aPath);
    static int64_t GetFileSize(const QString& aFileName);
    static bool GetFileInfo(const QString& aFileName, QFileInfo& aInfo);
    // From the ELF version section of our binaries; cleared and false without one.
    static bool GetFileVersion(const QString& aFileName, TFileVersion& aVersion);
    static QString GetFileVersion_AsString(const QString& aFileName);
    static QString DateTimeToStr(const QDateTime& aDateTime);
    static QString
    FormatFileSize(int64_t aSize, bool aLongFormat,
                   const platform::FormatSettings& aSettings = platform::FormatSettings::current());
    // True when the folder does not exist; otherwise removes it with its contents, never following a
    // symbolic link (a link is removed itself), and answers whether that succeeded.
    static bool DeleteDirectory(const QString& aDirPath);
    // A running process whose executable has the same file name (ignoring case) and the same canonical path.
    static bool IsAppRunning(const QString& aAppPath);
    static bool GetBoolFromBuffer(const QByteArray& aBuffer);
    static QString GetStringFromBuffer(const QByteArray& aBuffer);
};
