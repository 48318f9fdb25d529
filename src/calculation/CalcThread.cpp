#include "calculation/CalcThread.h"

#include "foundation/GetResources.h"
#include "foundation/Utils.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/DynamicLibrary.h"
#include "platform/SysStringQt.h"

#include <QMutex>
#include <QMutexLocker>

#include <set>

namespace {

constexpr int32_t kEmbedmentFlag =
    1; // apply a user-defined effective embedment depth, for every channel type

QMutex gCalculatingMutex;
std::set<const TZRBPosition*> gCalculating;

bool claimPosition(const TZRBPosition* aPosition) {
    QMutexLocker lock(&gCalculatingMutex);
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
      FLibraryPath(GetDllDir() + QStringLiteral("Tervane.so")) {
    // The completion step runs on the thread this object lives on, after the worker ended.
    connect(this, &QThread::finished, this, &TCalcThread::Complete, Qt::QueuedConnection);
}

TCalcThread::~TCalcThread() {
    wait();
}

bool TCalcThread::IsCalculating(const TZRBPosition* aPosition) {
    QMutexLocker lock(&gCalculatingMutex);
    return gCalculating.count(aPosition) != 0;
}

bool TCalcThread::Start() {
    if (FStarted || !FPosition || !claimPosition(FPosition)) {
        if (FFreeOnTerminate && !FStarted) deleteLater();
        return false;
    }
    FStarted = true;
    try {
        FDocument = FPosition->ToJSON();
    } catch (...) {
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
        const QString answer = FResultCode == CalcCodeDone ? fromSysString(output.text) : QString();
        library.reset(); // released before the answer is read
        if (FResultCode != CalcCodeDone) return;
        auto returned = std::make_unique<TZRBPosition>();
        if (!returned->FromJSON(answer)) {
            FResultCode = CalcCodeFailed;
            return;
        }
        FReturned = std::move(returned);
    } catch (...) {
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
    releasePosition(FPosition);
    platform::postMessage(FMessageWindow, FResultIndex == -1 ? CalcMessageAll : CalcMessageSingle,
                          FResultCode, 0);
    if (FFreeOnTerminate) deleteLater();
}

void GetCalcErrorText(int32_t aCode, QString& aText) {
    if (aCode >= 1 && aCode <= 6)
        aText = GetResText(1191 + aCode);
    else if (aCode >= 7 && aCode <= 12)
        aText.clear();
}
