/*
 * Prints page images through a QPrinter and holds the one target the process prints to. A job runs
 * as begin, then printPage for its pages, then end: begin creates the printer and, once the dialog
 * is accepted, the painter that printPage draws with. The target is created on first request, so
 * clearing it brings the printer back.
 */
#include "reports/preview/PrintTarget.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace preview {

namespace {

class PrinterTarget final : public PrintTarget {
public:
    bool begin(QWidget* parent, int pageCount, PrintJob& job) override {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(FPrinter.get(), parent);
        dialog.setMinMax(1, pageCount);
        if (dialog.exec() != QDialog::Accepted) {
            FPrinter.reset();
            return false;
        }
        job.firstPage = 0;
        job.lastPage = pageCount - 1;
        if (FPrinter->printRange() == QPrinter::PageRange && FPrinter->fromPage() > 0) {
            // QPrinter counts pages from 1, with 0 for unset. Pages 2 to 5 of a 4-page document
            // become indexes 1 to 3.
            job.firstPage = FPrinter->fromPage() - 1;
            job.lastPage = qMin(pageCount, FPrinter->toPage()) - 1;
        }
        // The cap limits the size of the page images: a 1200 dpi printer gets them at 600, and
        // printPage scales them up.
        job.dotsPerInch = qMin(FPrinter->resolution(), 600);
        FPainter = std::make_unique<QPainter>(FPrinter.get());
        FFirst = true;
        return FPainter->isActive();
    }

    void printPage(int, const QImage& page) override {
        if (!FPainter) return;
        // A fresh printer already stands on its first page, so three pages need only two calls.
        if (!FFirst) FPrinter->newPage();
        FFirst = false;
        const QRect target = FPainter->viewport();
        const QSize size = page.size().scaled(target.size(), Qt::KeepAspectRatio);
        FPainter->drawImage(QRect(target.topLeft(), size), page);
    }

    void end() override {
        // The painter must end before the printer it paints on is destroyed. The member order
        // gives the same sequence in the destructor.
        FPainter.reset();
        FPrinter.reset();
    }

private:
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
    bool FFirst = true;
};

std::unique_ptr<PrintTarget>& installed() {
    static std::unique_ptr<PrintTarget> target;
    return target;
}

} // namespace

PrintTarget::~PrintTarget() = default;

PrintTarget& PrintTarget::instance() {
    auto& target = installed();
    if (!target) target = std::make_unique<PrinterTarget>();
    return *target;
}

void PrintTarget::install(std::unique_ptr<PrintTarget> target) {
    installed() = std::move(target);
}

} // namespace preview
