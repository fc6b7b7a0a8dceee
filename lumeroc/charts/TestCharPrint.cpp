/*
 * Prints saved chart pages along one of two paths picked by the colour type. RGB pages are drawn
 * with QPainter on a printer shared by all objects, or into an in-memory PDF when the dialog chose
 * a file. CMYK pages are handed one after another to this object's own job, which has to be ended
 * on every way out. Failures go back as notes for the caller to show, and those found here are
 * logged as well on the RGB path.
 */
#include "TestCharPrint.h"

#include "CPrintImage.h"
#include "Customization.h"
#include "FileUtilities.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "PrintDialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// Turns Qt's dots per metre into pixels an inch: 11811 / 39.3700787 is about 300.
constexpr double kInchesPerMetre = 39.3700787;
// A page without a horizontal resolution prints at 72 pixels an inch, as a TIFF without one does.
constexpr double kFallbackDpi = 72.0;

// Made by the first TestCharPrint and deleted by the last. The count beside it is a plain int
// without a lock, so objects have to be created and destroyed on one thread.
QPrinter* g_sharedPrinter = nullptr;
int g_sharedUsers = 0;

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}
// A macro, so that LOG_HERE is expanded where the error is reported and not inside the helper.
#define LOG_ERROR(message) logError(LOG_HERE, message)

const QString& onlyRgbOrCmyk()
{
    static const QString text = QStringLiteral("Application only supports printing RGB or CYMK test charts");
    return text;
}

} // namespace

TestCharPrint::TestCharPrint() : m_cmyk(std::make_unique<CPrintCMYKImage>())
{
    if (!g_sharedPrinter)
        g_sharedPrinter = new QPrinter(QPrinter::ScreenResolution);
    ++g_sharedUsers;
}

TestCharPrint::~TestCharPrint()
{
    if (--g_sharedUsers == 0) {
        delete g_sharedPrinter;
        // Cleared so that sharedPrinter() answers null and the next constructor makes a new
        // printer.
        g_sharedPrinter = nullptr;
    }
}

QPrinter* TestCharPrint::sharedPrinter()
{
    return g_sharedPrinter;
}

int TestCharPrint::pageSetup(int colorType, int landscape, const QString& printerName, QWidget* parent)
{
    if (colorType == 0) {
        const QPageLayout::Orientation orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        g_sharedPrinter->setPageOrientation(orientation);
        if (!printerName.isEmpty())
            g_sharedPrinter->setPrinterName(printerName);
        // Set again after the possible change of printer, so the requested orientation holds
        // whatever that change did to the page layout.
        g_sharedPrinter->setPageOrientation(orientation);
        showPageSetupDialog(g_sharedPrinter, nullptr);
    } else if (colorType == 1) {
        m_cmyk->pageSetupDialog(parent ? parent->window() : nullptr, landscape, printerName);
    } else {
        LOG_ERROR(onlyRgbOrCmyk());
    }
    return 0;
}

PageBoxes::Notes TestCharPrint::print(const QStringList& pageFiles, int colorType, int landscape,
                                      const QString& printerName)
{
    if (pageFiles.isEmpty()) {
        LOG_ERROR(QStringLiteral("No images to print."));
        return {};
    }
    if (colorType == 0)
        return printRgbImages(pageFiles, landscape, printerName);
    if (colorType == 1)
        return printCmykImages(pageFiles, landscape, printerName);
    LOG_ERROR(onlyRgbOrCmyk());
    return {};
}

PageBoxes::Notes TestCharPrint::printRgbImages(const QStringList& pageFiles, int landscape, const QString& printerName)
{
    QPrinter& printer = *g_sharedPrinter;
    const int count = pageFiles.size();
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    // The shared printer still carries the range of the chart printed before, so it is reset
    // first. The upper page set here is also what showPrintDialog() takes as the dialog's limit:
    // three files give 1 to 3.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, count);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (showPrintDialog(&printer, QApplication::activeWindow(),
                        QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile
                            | QAbstractPrintDialog::PrintShowPageSize)
        != QDialog::Accepted)
        return {};

    // Only pages that exist print: a range beyond the saved pages is cut to them.
    int first = 1, last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage(), 1, count);
        // With three pages, a request for 2 to 9 prints 2 and 3. An end below the start is raised
        // to it, so 2 to 0 prints page 2 alone.
        last = std::clamp(std::max(printer.toPage(), printer.fromPage()), first, count);
    }
    // Printed to a file: the PDF is drawn in memory with the printer's page and resolution and saved
    // whole when every page is drawn (the one save), so a failure keeps the file that was there.
    const QString outputFile =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // Declared before the writer and the painter: destruction runs in reverse, so the buffer
    // outlives both of its users.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    std::unique_ptr<QPdfWriter> writer;
    if (!outputFile.isEmpty()) {
        writer = std::make_unique<QPdfWriter>(&pdf);
        writer->setPdfVersion(printer.pdfVersion());
        writer->setResolution(printer.resolution());
        writer->setPageLayout(printer.pageLayout());
        writer->setTitle(printer.docName());
        writer->setCreator(printer.creator());
    }
    // Both kinds of output share this interface, so the loop below draws and changes pages the
    // same way for either.
    QPagedPaintDevice& device = writer ? static_cast<QPagedPaintDevice&>(*writer) : printer;
    QPainter painter;
    if (!painter.begin(&device)) {
        const QString text =
            QCoreApplication::translate("TestCharPrint", "The printer %1 cannot print.").arg(printer.printerName());
        LOG_ERROR(text);
        return {{kMessageInformation, text}};
    }
    // The writer has the printer's page and resolution: the printer's rectangles are the writer's.
    const double printerDpi = printer.resolution();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    for (int n = first; n <= last; ++n) {
        const QString& path = pageFiles[n - 1];
        const QImage image(path);
        // An unreadable page is logged and the others still print. Skipping the rest of the loop
        // also skips newPage(), so a bad page between two good ones leaves no blank sheet.
        if (image.isNull()) {
            LOG_ERROR(QStringLiteral("Unable to load TIFF test chart image from path %1.").arg(path));
            continue;
        }
        // The transforms accumulate on the painter; without this save and its restore each page
        // would be shifted and scaled on top of the last.
        painter.save();
        const double imageDpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / kInchesPerMetre : kFallbackDpi;
        // Keeps the physical size: a 300 dpi image on a 600 dpi printer is scaled by 2, so 2400
        // pixels cover 4800 device pixels, still 8 inches.
        const double scale = printerDpi / imageDpi;
        // The transforms act on the image in reverse order: its centre moves to the origin, it is
        // scaled about that point, and the centre then goes to half the printable width and
        // height.
        painter.translate(paper.x() + page.width() / 2, paper.y() + page.height() / 2);
        painter.scale(scale, scale);
        painter.translate(-image.width() / 2.0, -image.height() / 2.0);
        painter.drawImage(QPointF(0, 0), image);
        // Only between pages, since begin() already opened the first one and a call after the last
        // would add an empty sheet.
        if (n != last)
            device.newPage();
        painter.restore();
    }
    // Ending the painter completes the PDF; the buffer read below is not a whole document before
    // that.
    painter.end();
    if (!writer)
        return {};
    QString reason;
    if (!FileUtilities::instance()->saveFile(outputFile, pdf.data(), &reason)) {
        const QString text =
            QCoreApplication::translate("TestCharPrint", "The chart could not be printed to a file: %1").arg(reason);
        LOG_ERROR(text);
        return {{kMessageWarning, text}};
    }
    return {};
}

PageBoxes::Notes TestCharPrint::printCmykImages(const QStringList& pageFiles, int landscape, const QString& printerName)
{
    // The failure with its reason, when the job knows one (the print service's own words), after
    // the note that the device takes no PostScript when that is why.
    auto tell = [&] {
        PageBoxes::Notes notes;
        if (m_cmyk->notPostScript())
            notes.append({kMessageInformation, CPrintCMYKImage::notPostScriptMessage()});
        const QString reason = m_cmyk->lastError();
        notes.append({kMessageInformation, QStringLiteral("Error printing cmyk image TIFF")
                                               + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason)});
        return notes;
    };
    // The notes are collected before the job is ended, so they hold what it knew at the moment of
    // failure.
    auto failed = [&] {
        PageBoxes::Notes notes = tell();
        m_cmyk->endDoc(true);
        return notes;
    };
    const int count = pageFiles.size();
    m_cmyk->setTitle(QStringLiteral("Color Patches Chart"));
    m_cmyk->setPageCount(count);
    const int chosen = m_cmyk->printDialog(landscape != 0, printerName);
    // Three outcomes: -1 ends the job without a note, 1 goes on to print, and anything else is
    // reported as a failure.
    if (chosen == -1) {
        m_cmyk->endDoc(true);
        return {};
    }
    if (chosen != 1)
        return failed();
    // Starts as the whole chart, which stays in force if pageRange() changes nothing.
    int first = 1, last = count;
    m_cmyk->pageRange(first, last);
    // Only pages that exist print.
    first = std::clamp(first, 1, count);
    // The lower bound is first, so the range is never reversed: 5 to 2 of eight pages prints page
    // 5 alone.
    last = std::clamp(last, first, count);
    if (!m_cmyk->startDoc())
        return failed();
    // printPage() runs only after its file was accepted, and the first failure ends the job
    // without trying the remaining pages.
    for (int n = first; n <= last; ++n)
        if (!m_cmyk->printTiffFile(pageFiles[n - 1]) || !m_cmyk->printPage())
            return failed();
    // Uses tell() and not failed(), because the job has just been ended and failed() would end it
    // a second time.
    if (!m_cmyk->endDoc(false))
        return tell();
    return {};
}
