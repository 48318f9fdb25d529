/*
 * Carries a calculation through three steps that share one result code. Start() claims the
 * position in a process-wide set and writes its document, run() calls the library on the worker
 * thread, and Complete() copies the answer back, gives up the claim and posts the message. A step
 * that fails sets the code, and the later steps then skip their work but still run, so the claim
 * is given up and the message goes out. GetCalcErrorText() turns the code into text for the user.
 */
#include "calculation/CalcThread.h"

#include "foundation/GetResources.h"
#include "foundation/Utils.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "platform/DynamicLibrary.h"
#include "platform/SysStringQt.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <set>

namespace {

constexpr int32_t kEmbedmentFlag =
    1; // apply a user-defined effective embedment depth, for every channel type

QMutex gCalculatingMutex;
// Positions under calculation, known by address only and never dereferenced here. Access needs the
// mutex above.
std::set<const TZRBPosition*> gCalculating;

bool claimPosition(const TZRBPosition* aPosition) {
    QMutexLocker lock(&gCalculatingMutex);
    // insert() reports false when the address is already present, so test and claim are one step
    // under the lock and two callers cannot both succeed.
    return gCalculating.insert(aPosition).second;
}

void releasePosition(const TZRBPosition* aPosition) {
    QMutexLocker lock(&gCalculatingMutex);
    gCalculating.erase(aPosition);
}

// Frees a system string on every way out.
struct SysStringHolder {
    SysChar* text = nullptr;
    ~SysStringHolder() { SysFreeString(text); }
};

} // namespace

TCalcThread::TCalcThread(TZRBPosition* aPosition, int32_t aResultIndex, platform::WindowHandle aMessageWindow)
    : FPosition(aPosition), FResultIndex(aResultIndex), FMessageWindow(aMessageWindow),
      FLibraryPath(CalcLibraryPath()) {
    // The completion step runs on the thread this object lives on, after the worker ended.
    connect(this, &QThread::finished, this, &TCalcThread::Complete, Qt::QueuedConnection);
}

TCalcThread::~TCalcThread() {
    // run() uses this object's members, and destroying a QThread that is still running is fatal,
    // so this blocks until the worker has ended.
    wait();
}

bool TCalcThread::IsCalculating(const TZRBPosition* aPosition) {
    QMutexLocker lock(&gCalculatingMutex);
    return gCalculating.count(aPosition) != 0;
}

bool TCalcThread::Start() {
    // The claim comes last: a call refused for the other reasons must not leave the position
    // marked as calculating.
    if (FStarted || !FPosition || !claimPosition(FPosition)) {
        // An object that has already started is left alone, since its worker may be running and
        // Complete() will delete it.
        if (FFreeOnTerminate && !FStarted) deleteLater();
        return false;
    }
    FStarted = true;
    try {
        FDocument = FPosition->ToJSON();
    } catch (...) {
        // The thread is started even so. run() returns at once on this code, and the failure takes
        // the normal way through Complete().
        FResultCode = CalcCodeFailed;
        FDocument.clear();
    }
    start();
    return true;
}

void TCalcThread::run() {
    if (FResultCode != CalcCodeDone) return; // the document could not be written
    try {
        auto library = platform::DynamicLibrary::load(FLibraryPath);
        if (!library) {
            FResultCode = CalcCodeNoLibrary;
            return;
        }
        auto calc = library->function<TCalcExport>("calc");
        if (!calc) {
            FResultCode = CalcCodeNoLibrary;
            return;
        }
        SysStringHolder input{toSysString(FDocument)};
        SysStringHolder output;
        FResultCode = calc(input.text, &output.text, FResultIndex, kEmbedmentFlag);
        // Checked before the conversion, so an oversized answer is never copied or parsed. The
        // limit is 64 x 1048576 = 67108864 characters, and an answer of exactly that length still
        // passes.
        if (FResultCode == CalcCodeDone && SysStringLen(output.text) > kMaxCalcAnswerLength) {
            FResultCode = CalcCodeAnswerTooLarge;
            return;
        }
        const QString answer = FResultCode == CalcCodeDone ? fromSysString(output.text) : QString();
        library.reset(); // released before the answer is read
        if (FResultCode != CalcCodeDone) return;
        // Parsed into a position of its own: the worker never writes to the caller's position, and
        // an unreadable answer leaves that one unchanged.
        auto returned = std::make_unique<TZRBPosition>();
        if (!returned->FromJSON(answer)) {
            FResultCode = CalcCodeFailed;
            return;
        }
        FReturned = std::move(returned);
    } catch (...) {
        // An exception leaving run() would end the program, so it becomes a result code, and no
        // half-made answer is kept.
        FResultCode = CalcCodeFailed;
        FReturned.reset();
    }
}

void TCalcThread::Complete() {
    if (FResultCode == CalcCodeDone && FReturned) {
        try {
            FPosition->Result().Assign(FReturned->Result());
            if (FPosition->Loads().LoadType() == ltBracket) FPosition->Loads().Assign(FReturned->Loads());
        } catch (...) {
            FResultCode = CalcCodeFailed;
        }
    } else if (FResultCode == CalcCodeDone) {
        FResultCode = CalcCodeFailed;
    }
    FReturned.reset();
    // Given up before the message is posted, so that its receiver can start the next calculation
    // of this position at once.
    releasePosition(FPosition);
    platform::postMessage(FMessageWindow, FResultIndex == -1 ? CalcMessageAll : CalcMessageSingle,
                          FResultCode, 0);
    // Deferred, because this slot is still running on the object.
    if (FFreeOnTerminate) deleteLater();
}

QString CalcLibraryPath() {
    return GetDllDir() + QStringLiteral("Tervane.so");
}

void GetCalcErrorText(int32_t aCode, QString& aText) {
    static const QString libraryMissing = QStringLiteral("beregningsbiblioteket %s findes ikke");
    static const QString libraryNotLoadable = QStringLiteral("beregningsbiblioteket %s kan ikke indlæses");
    static const QString notCalculable =
        QStringLiteral("beregningsbiblioteket kan ikke beregne denne udformning");
    static const QString answerUnreadable = QStringLiteral("svaret fra beregningsbiblioteket kan ikke læses");
    static const QString answerTooLarge =
        QStringLiteral("svaret fra beregningsbiblioteket er større end %d MiB");
    static const QString otherCode = QStringLiteral("beregningsbiblioteket svarede med fejlkode %d");
    if (aCode >= 1 && aCode <= 6) {
        // Codes map to consecutive text numbers, for example code 3 to 1191 + 3 = 1194.
        aText = GetResText(1191 + aCode);
    } else if (aCode == CalcCodeNoLibrary) {
        const QString path = CalcLibraryPath();
        // Result code 7 does not tell a missing file from one that fails to load, so the file is
        // looked up now, when the text is made.
        const bool present = QFileInfo::exists(path);
        aText = platform::FormatOr(present ? GetResText(20090011, libraryNotLoadable)
                                           : GetResText(20090010, libraryMissing),
                                   present ? libraryNotLoadable : libraryMissing, {path});
    } else if (aCode == CalcCodeNotCalculable) {
        aText = GetResText(20090012, notCalculable);
    } else if (aCode == CalcCodeFailed) {
        aText = GetResText(20090013, answerUnreadable);
    } else if (aCode == CalcCodeAnswerTooLarge) {
        aText = platform::FormatOr(GetResText(20090014, answerTooLarge), answerTooLarge,
                                   {int32_t(kMaxCalcAnswerLength >> 20)});
    } else if (aCode != CalcCodeDone) {
        aText = platform::FormatOr(GetResText(20090015, otherCode), otherCode, {aCode});
    }
}
