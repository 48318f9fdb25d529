#pragma once
// Writes a whole file through a temporary file in the same folder, flushed and renamed over the target,
// so an interrupted write leaves the old file intact. Raises Exception with the reason on failure.
//
// The temporary file is ".<name>.tmp-<random>" beside the target; it is removed when the write fails. The
// writer holds an advisory lock (flock) on it while it writes, and every write first removes the temporary
// files of the same target that it can lock: those left by a writer that was killed. The messages are Danish
// texts of the program followed by the system's reason.
// A new target gets the mode 0666 less the umask; a replaced target keeps its mode. The rename replaces a
// symbolic link at `path` itself, not the file it points to. After the rename the folder is synced too.
#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

void writeFileAtomically(const QString& path, const QByteArray& data);

namespace atomicfile_testing {
// Test seam: called with the temporary file's path after the data is written and before it is flushed
// and renamed. An exception it throws aborts the write as a failure does; a test may also end the process
// there to show what a crash leaves behind. Not thread-safe; tests only.
void setInterruptionHook(std::function<void(const QString& temporaryPath)> hook);
} // namespace atomicfile_testing

} // namespace platform
