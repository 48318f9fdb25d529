#pragma once
// One calculation request: the position document goes to the calculation library's export "calc" on a
// worker thread of its own, and the answer comes back as a posted completion message.
//
// Start() writes the position document on the calling (UI) thread. The worker loads the library by
// absolute path (GetDllDir() + "Tervane.so"), calls "calc" with the result index and the embedment flag 1,
// releases the library and parses the returned document into a fresh position. Back on the thread that
// created the object, the results (and, for bracket loads, the loads) are copied into the position, and only
// then is the completion message posted: 1030 for result index -1, 1029 otherwise, wParam = the result code.
// Every calculation ends with a completion message; one that fails inside (an exception, a document that
// does not parse) posts CalcCodeFailed, an answer longer than kMaxCalcAnswerLength CalcCodeAnswerTooLarge.
// Only one calculation per position runs at a time.
//
// The position is not owned: the caller must neither change nor free it until the completion message.
// With FreeOnTerminate the object deletes itself after posting; the caller then never touches it again.
#include "platform/PostedMessages.h"

#include <QString>
#include <QThread>

#include <cstdint>
#include <memory>

class TZRBPosition;

// Result codes of a calculation.
constexpr int32_t CalcCodeDone = 0;
constexpr int32_t CalcCodeNoLibrary = 7; // the library does not load or has no export "calc"
constexpr int32_t CalcCodeFailed =
    13; // ours: an exception inside, or a returned document that does not parse
constexpr int32_t CalcCodeAnswerTooLarge =
    14; // ours: the returned document is longer than kMaxCalcAnswerLength
constexpr int32_t CalcCodeNotCalculable = 9; // the library cannot calculate the position's design

// The longest returned document read (characters), the cap of a project file's text: a longer one is
// refused before it is converted or parsed.
constexpr uint32_t kMaxCalcAnswerLength = uint32_t(64) << 20;

// Completion messages (the first user message number 1024 plus 6 / plus 5).
constexpr uint32_t CalcMessageAll = 1030;    // result index -1
constexpr uint32_t CalcMessageSingle = 1029; // one candidate

// The export of the calculation library.
using TCalcExport = int32_t (*)(const char16_t* aInput, char16_t** aOutput, int32_t aResultIndex,
                                int32_t aFlag);

class TCalcThread : public QThread {
    Q_OBJECT
public:
    // aResultIndex -1: every candidate; n >= 0: only the candidate at index n of the result list.
    TCalcThread(TZRBPosition* aPosition, int32_t aResultIndex, platform::WindowHandle aMessageWindow);
    ~TCalcThread() override;

    void SetFreeOnTerminate(bool aValue) { FFreeOnTerminate = aValue; }
    bool FreeOnTerminate() const { return FFreeOnTerminate; }
    const QString& LibraryPath() const { return FLibraryPath; }
    int32_t ResultIndex() const { return FResultIndex; }

    // Writes the document and starts the worker. False (nothing started, no message; with FreeOnTerminate
    // the object is deleted) when a calculation of this position is already running or it was started before.
    bool Start();

    // True while a calculation of the position runs (from Start until its completion message is posted).
    static bool IsCalculating(const TZRBPosition* aPosition);

protected:
    void run() override;

private:
    void Complete();

    TZRBPosition* FPosition;
    int32_t FResultIndex;
    platform::WindowHandle FMessageWindow;
    QString FLibraryPath;
    bool FFreeOnTerminate = false;
    bool FStarted = false;

    // Handed between the threads; the worker writes them, the completion step reads them after it ended.
    QString FDocument;
    int32_t FResultCode = CalcCodeDone;
    std::unique_ptr<TZRBPosition> FReturned;
};

// The calculation library's path: GetDllDir() + "Tervane.so".
QString CalcLibraryPath();

// The message text of a result code: 1 to 6 their language texts (1192 to 1197); 7 whether the library is
// missing or cannot be loaded (with its path), 9 the design it cannot calculate, 13 an answer that cannot be
// read, 14 one that is too large, and any other code but 0 the code the library answered; 0 leaves aText as
// it was.
void GetCalcErrorText(int32_t aCode, QString& aText);
