#pragma once
// Where the preview prints: the printer dialog and the pages, behind an interface so that tests record what
// would be printed. The default asks with QPrintDialog and draws each page image onto a QPrinter.
#include <QSize>

#include <memory>

class QImage;
class QWidget;

namespace preview {

// The pages chosen in the printer dialog (0-based, inclusive) and the resolution to render them at.
struct PrintJob {
    int firstPage = 0;
    int lastPage = -1;
    int dotsPerInch = 300;
};

class PrintTarget {
public:
    virtual ~PrintTarget();
    // Asks for the printer and the pages of a document of pageCount pages; false when cancelled.
    virtual bool begin(QWidget* parent, int pageCount, PrintJob& job) = 0;
    // One page of the job, in order, rendered at the job's resolution.
    virtual void printPage(int pageIndex, const QImage& page) = 0;
    virtual void end() = 0;

    // The process-wide target; install(nullptr) restores the printer.
    static PrintTarget& instance();
    static void install(std::unique_ptr<PrintTarget> target);
};

} // namespace preview
