#pragma once
// The version "a.b.c.d" a binary of ours carries in its ELF section ".fastrion_version", read by parsing the
// file's section table (the file is never loaded or run). Empty for a file without it or not ELF.
#include <QString>

namespace platform {

QString fileVersion(const QString& path);
// The same from bytes already in memory (the reader behind fileVersion; also the fuzz entry).
QString fileVersionFromBytes(const char* data, qsizetype size);

} // namespace platform
