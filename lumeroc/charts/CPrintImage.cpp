/*
 * Prints documents through a print queue, with a base class for the dialogs and the life of a job
 * and a CMYK class that sends PostScript pages untouched. The order is printDialog, startDoc, then
 * for each page a page file (setPostScriptFile or one of the printTiff methods) and printPage, and
 * last endDoc. The CMYK bytes all go through passThrough, which adds them to the output file's
 * text, writes them to the job, or does both. m_failed holds from the first error to the next
 * document: further pages are refused and endDoc cancels the job.
 */
#include "CPrintImage.h"

#include "CTiffImage.h"
#include "Customization.h"
#include "Folders.h"
#include "Logger.h"
#include "PrintDialogs.h"
#include "SaveFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The escapes of a PostScript device, kept for the byte stream's callers.
constexpr int kPostScriptPassThrough = 4115;

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}
// A macro, so that LOG_HERE is expanded at the place that reports the error and not inside
// logError.
#define LOG_ERROR(message) logError(LOG_HERE, message)

// A title as one DSC comment line: printable ASCII only.
QByteArray dscText(const QString& text)
{
    // A line break in a title would end the comment and let the rest be read as PostScript. A
    // title of "Prüfbild", a line break and "1" becomes "Pr?fbild?1". The cut at 200 keeps the
    // line under the 255 characters that DSC allows.
    QByteArray out = text.toLatin1();
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            c = '?';
    return out.left(200);
}

// The PostScript text put before or after the image: `length` bytes of `text`, or up to its end
// when `length` is negative; none for a null or empty text.
void takeText(QByteArray& into, const char* text, int length)
{
    // The bytes are copied, so the caller may free the text afterwards. A negative length needs a
    // text that ends in a NUL; a positive one is taken as it is, NULs included, and must not
    // exceed the caller's buffer.
    if (!text || length == 0 || (length < 0 && !*text))
        into.clear();
    else
        into = length < 0 ? QByteArray(text) : QByteArray(text, length);
}

} // namespace

CPrintImage::CPrintImage() = default;

CPrintImage::~CPrintImage() = default;

void CPrintImage::setTitle(const QString& title)
{
    m_title = title;
}

void CPrintImage::setPageCount(int count)
{
    m_pageCount = count;
}

// The printer object is made on first need and then kept, so the choices of one dialog are there
// in the next.
QPrinter& CPrintImage::ensureSettings()
{
    if (!m_settings) {
        m_settings = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!m_printerName.isEmpty())
            m_settings->setPrinterName(m_printerName);
    }
    return *m_settings;
}

// An empty name or the current one keeps the settings as they are.
void CPrintImage::selectPrinter(const QString& name)
{
    if (name.isEmpty() || name == m_printerName)
        return;
    // Another printer: its own defaults replace what was chosen for the last one.
    m_printerName = name;
    // Dropped after the new name is stored, since ensureSettings builds the next object from
    // m_printerName.
    m_settings.reset();
    if (printing::CupsPrinters::exists(name.toStdString()))
        ensureSettings();
}

// Returns 1 when the dialog was accepted, -1 for another answer such as a cancel, and 0 when
// showPrintDialog itself gave -1. The device and the page range change on acceptance alone.
int CPrintImage::printDialog(bool landscape, const QString& printerName)
{
    m_started = false;
    selectPrinter(printerName);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (m_pageCount > 0)
        options |= QAbstractPrintDialog::PrintPageRange;
    // A lambda because the second attempt below starts on a new printer object that needs the same
    // preparation.
    auto prepare = [&](QPrinter& printer) {
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setColorMode(QPrinter::Color);
        if (m_pageCount > 0) {
            // Set back to all pages each time, as the kept settings may hold the range of an
            // earlier document.
            printer.setPrintRange(QPrinter::AllPages);
            printer.setFromTo(1, m_pageCount);
        }
    };
    // Has to be read before ensureSettings, after which there are settings in any case. Settings
    // made just now are the defaults already, so a second attempt with them would change nothing.
    const bool hadSettings = m_settings != nullptr;
    QPrinter& printer = ensureSettings();
    prepare(printer);
    int answer = showPrintDialog(&printer, QApplication::activeWindow(), options);
    if (answer == -1 && hadSettings) {
        // Once more on the printer's own defaults.
        m_settings.reset();
        // The reset has destroyed the object that printer refers to; from here on the settings are
        // reached through fresh or m_settings.
        QPrinter& fresh = ensureSettings();
        prepare(fresh);
        answer = showPrintDialog(&fresh, QApplication::activeWindow(), options);
    }
    if (answer == -1)
        return 0;
    if (answer != QDialog::Accepted)
        return -1;
    if (m_pageCount > 0) {
        if (m_settings->printRange() == QPrinter::PageRange && m_settings->fromPage() > 0) {
            m_firstPage = m_settings->fromPage();
            // A last page below the first gives a range of one page: from 5 to 0 becomes 5 to 5.
            m_lastPage = std::max(m_settings->fromPage(), m_settings->toPage());
        } else {
            m_firstPage = 1;
            m_lastPage = m_pageCount;
        }
    }
    // Printing to a file leaves the device empty, and startDoc then refuses.
    m_device = m_settings->outputFormat() == QPrinter::NativeFormat ? m_settings->printerName() : QString();
    // Keeps the name in step with the dialog, so that selectPrinter does not throw the settings
    // away when this printer is named next.
    if (!m_device.isEmpty())
        m_printerName = m_device;
    return 1;
}

int CPrintImage::pageSetupDialog(QWidget* owner, int, const QString& printerName)
{
    selectPrinter(printerName);
    QPrinter& printer = ensureSettings();
    // Taken before the margins are set to zero, so a cancelled dialog brings back the old margins
    // along with the rest.
    const QPageLayout before = printer.pageLayout();
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    if (showPageSetupDialog(&printer, owner) != QDialog::Accepted)
        printer.setPageLayout(before);
    return 0;
}

void CPrintImage::pageRange(int& first, int& last) const
{
    first = m_firstPage;
    last = m_lastPage;
}

// Needs the device of an accepted printDialog. m_failed is cleared once the job exists, so a
// failed start leaves it as it was.
bool CPrintImage::startDoc()
{
    m_lastError.clear();
    if (m_device.isEmpty()) {
        m_lastError = QStringLiteral("No printer was chosen.");
        return false;
    }
    std::string error;
    if (!m_job.start(m_device.toStdString(), m_title.toStdString(), {}, &error)) {
        m_lastError = QString::fromStdString(error);
        LOG_ERROR(QStringLiteral("The print job could not be started on %1: %2").arg(m_device, m_lastError));
        return false;
    }
    m_started = true;
    m_failed = false;
    return true;
}

// Sends nothing itself; it tells the caller whether the document is still worth continuing.
bool CPrintImage::printPage()
{
    return !m_failed;
}

bool CPrintImage::endDoc(bool abort)
{
    if (!m_started)
        return true;
    // Cleared before the job is ended, so a second endDoc finds nothing to do and returns true.
    m_started = false;
    // A cancelled job returns true as well: the result says that the ending went through, not that
    // anything was printed.
    if (abort || m_failed) {
        m_job.cancel();
        return true;
    }
    std::string error;
    if (!m_job.finish(&error)) {
        m_lastError = QString::fromStdString(error);
        LOG_ERROR(QStringLiteral("The print queue %1 refused the document: %2").arg(m_device, m_lastError));
        return false;
    }
    return true;
}

// ---- CMYK pass-through

QString CPrintCMYKImage::notPostScriptMessage()
{
    static const QString text = QStringLiteral("Error: CMYK Images can only be printed on PostScript devices.");
    return text;
}

CPrintCMYKImage::CPrintCMYKImage() = default;

// An object dropped in the middle of a document gives up its job and takes its temporary page file
// with it.
CPrintCMYKImage::~CPrintCMYKImage()
{
    m_job.cancel();
    dropOwnPostScriptFile();
}

int CPrintCMYKImage::printDialog(bool landscape, const QString& printerName)
{
    return CPrintImage::printDialog(landscape, printerName);
}

bool CPrintCMYKImage::pageIsPostScript()
{
    return printing::CupsPrinters::facts(m_device.toStdString()).takesPostScript();
}

bool CPrintCMYKImage::startDoc()
{
    m_lastError.clear();
    m_notPostScript = false;
    m_documentOpen = false;
    m_pagesSent = 0;
    // Without a job the base class's startDoc is not run, so its flags are set here. With
    // m_started false, the base class's endDoc leaves the job alone.
    if (m_fileOnly) {
        m_started = false;
        m_failed = false;
    } else {
        // Only a PostScript device takes the page programs as they are: refused before a job exists.
        if (m_device.isEmpty())
            return false;
        if (!pageIsPostScript()) {
            m_notPostScript = true;
            m_failed = true;
            return false;
        }
        if (!CPrintImage::startDoc())
            return false;
    }
    // The output file's document is gathered as it is sent and saved when it ends.
    m_output.clear();
    // Has to be set before the header goes out, since passThrough gathers bytes for the file only
    // while this is true.
    m_writingOutput = !m_outputPath.isEmpty();
    // The document around the page programs: a portrait sheet of the chosen paper.
    QByteArray header = "%!PS-Adobe-3.0\n%%Title: " + dscText(m_title) + "\n%%Creator: Lumeroc\n%%Pages: (atend)\n"
                        "%%DocumentData: Clean7Bit\n%%EndComments\n%%BeginSetup\n";
    // Without settings, as when no dialog came first, the page size is left to the device.
    if (m_settings) {
        const QSizeF size = m_settings->pageLayout().pageSize().size(QPageSize::Point);
        if (size.width() > 0 && size.height() > 0) {
            // The shorter side becomes the width whatever the chosen orientation: 842 by 595
            // points is written as [595.00 842.00]. Wide images are turned in writePostScriptFile
            // instead.
            const double w = std::min(size.width(), size.height()), h = std::max(size.width(), size.height());
            header += "<< /PageSize [" + QByteArray::number(w, 'f', 2) + " " + QByteArray::number(h, 'f', 2)
                + "] >> setpagedevice\n";
        }
    }
    header += "%%EndSetup\n";
    // If the header fails, the document is not marked open and printPage refuses, but the job
    // exists already; endDoc is still needed to cancel it.
    if (!sendText(header)) {
        m_failed = true;
        return false;
    }
    m_documentOpen = true;
    return true;
}

bool CPrintCMYKImage::sendBytes(const char* data, std::size_t size)
{
    PassThroughBuffer buffer;
    while (size > 0) {
        const std::size_t piece = std::min(size, sizeof buffer.data);
        std::memcpy(buffer.data, data, piece);
        // The count has 16 bits, so the buffer must not grow beyond 65535 bytes.
        buffer.count = std::uint16_t(piece);
        if (!passThrough(kPostScriptPassThrough, buffer))
            return false;
        data += piece;
        size -= piece;
    }
    return true;
}

bool CPrintCMYKImage::sendText(const QByteArray& text)
{
    return sendBytes(text.constData(), std::size_t(text.size()));
}

// Sends the page comment, the prefix, the page file, the suffix and then showpage. The file and
// the suffix must not call showpage themselves, or an extra sheet comes out.
bool CPrintCMYKImage::printPage()
{
    if (m_failed || !m_documentOpen)
        return false;
    QFile file(m_postScriptFile);
    if (m_postScriptFile.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_failed = true;
        return false;
    }
    const int number = m_pagesSent + 1;
    // Errors in sending or reading raise m_notPostScript too; a page file that is empty or cannot
    // be opened sets m_failed alone.
    auto fail = [&] {
        m_notPostScript = true;
        m_failed = true;
    };
    if (!sendText("%%Page: " + QByteArray::number(number) + " " + QByteArray::number(number) + "\n")) {
        fail();
    } else if (file.size() == 0) {
        m_failed = true;
    } else {
        if (!m_prefix.isEmpty() && !sendText(m_prefix))
            fail();
        qint64 remaining = file.size();
        PassThroughBuffer buffer;
        while (!m_failed && remaining > 0) {
            const qint64 got = file.read(buffer.data, qint64(sizeof buffer.data));
            // Bytes are still expected here, so an end of file means that it shrank after its size
            // was taken, and the page counts as failed.
            if (got <= 0) {
                fail();
                break;
            }
            buffer.count = std::uint16_t(got);
            if (!passThrough(kPostScriptPassThrough, buffer))
                fail();
            remaining -= got;
        }
        if (!m_failed && !m_suffix.isEmpty() && !sendText(m_suffix))
            fail();
    }
    file.close();
    // The end of the page.
    if (!sendText("showpage\n"))
        m_failed = true;
    // Counted after showpage has gone out, so the trailer names whole pages only.
    if (!m_failed)
        m_pagesSent = number;
    return !m_failed;
}

bool CPrintCMYKImage::endDoc(bool abort)
{
    bool ok = true;
    // Gives the page count that the header put off with (atend).
    if (m_documentOpen && !abort && !m_failed)
        ok = sendText("%%Trailer\n%%Pages: " + QByteArray::number(m_pagesSent) + "\n%%EOF\n");
    // Recorded so that the base class cancels the job instead of finishing a document without its
    // trailer.
    if (!ok)
        m_failed = true;
    m_documentOpen = false;
    // The file is saved before the job is finished, so a save that fails can still cancel the
    // printing.
    if (m_writingOutput) {
        // What was sent, whole or not at all: a failed save keeps the file that was there.
        m_writingOutput = false;
        std::string reason;
        if (!os::saveFile(QFile::encodeName(m_outputPath).toStdString(), m_output.constData(),
                          std::size_t(m_output.size()), &reason)) {
            m_lastError = QStringLiteral("The print output file %1 cannot be written: %2")
                              .arg(m_outputPath, QString::fromLocal8Bit(os::causeOf(reason).c_str()));
            LOG_ERROR(m_lastError);
            ok = false;
        }
        m_output.clear();
    }
    // The base class returns true for a job it cancelled, so ok has to be joined in, or a failed
    // save would be reported as success.
    const bool base = CPrintImage::endDoc(abort || !ok);
    // Comes before the path is cleared, because the removal needs it.
    dropOwnPostScriptFile();
    m_postScriptFile.clear();
    return base && ok;
}

bool CPrintCMYKImage::setPrefix(const char* text, int length)
{
    takeText(m_prefix, text, length);
    return true;
}

bool CPrintCMYKImage::setSuffix(const char* text, int length)
{
    takeText(m_suffix, text, length);
    return true;
}

// Removes only a file made by writePostScriptFile; one named by the caller is left in place.
void CPrintCMYKImage::dropOwnPostScriptFile()
{
    if (m_ownsPostScriptFile && !m_postScriptFile.isEmpty())
        QFile::remove(m_postScriptFile);
    m_ownsPostScriptFile = false;
}

// The file stays the caller's and has to exist until printPage has read it.
bool CPrintCMYKImage::setPostScriptFile(const QString& path)
{
    dropOwnPostScriptFile();
    m_postScriptFile = path;
    return true;
}

// To be called between documents: it throws away what was gathered and stops the gathering until
// the next startDoc. An empty path means no output file.
void CPrintCMYKImage::setOutputFile(const QString& path, bool fileOnly)
{
    m_outputPath = path;
    m_output.clear();
    m_writingOutput = false;
    m_fileOnly = fileOnly;
}

// Prepares the page file and sends nothing; printPage does that.
bool CPrintCMYKImage::printTiffFile(const QString& path)
{
    CTiffImage image;
    image.setAllowLzw(true);
    const int result = image.open(QFile::encodeName(path).constData());
    if (result != CTiffImage::kOk) {
        LOG_ERROR(QStringLiteral("The chart page %1 cannot be read (%2): %3")
                      .arg(path)
                      .arg(result)
                      .arg(QString::fromStdString(image.lastError()).trimmed()));
        return false;
    }
    return writePostScriptFile(image);
}

// The image is converted before this returns, so the data has to last no longer than the call.
bool CPrintCMYKImage::printTiffMemory(const void* data, std::size_t size)
{
    CTiffImage image;
    image.setAllowLzw(true);
    const int result = image.openMemory(data, size);
    if (result != CTiffImage::kOk) {
        LOG_ERROR(QStringLiteral("The chart page in memory cannot be read (%1): %2")
                      .arg(result)
                      .arg(QString::fromStdString(image.lastError()).trimmed()));
        return false;
    }
    return writePostScriptFile(image);
}

bool CPrintCMYKImage::writePostScriptFile(CTiffImage& image)
{
    dropOwnPostScriptFile();
    // Cleared first, so that after a failed conversion printPage finds no file and does not send
    // the page before once more.
    m_postScriptFile.clear();
    QString folder = os::Folders::privateTempFolder();
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("chart-page-XXXXXX.ps")));
    // mkstemps writes the final name over the six X in name itself, and the 3 is the length of the
    // ".ps" after them.
    const int fd = ::mkstemps(name.data(), 3);
    if (fd < 0)
        return false;
    // From here fclose closes the descriptor as well; it is closed by hand only when fdopen fails.
    std::FILE* file = ::fdopen(fd, "w+b");
    if (!file) {
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    // Stays at this value for an image that is not CMYK, so its empty file is removed and the call
    // fails.
    int result = CTiffImage::kUnsupported;
    // The sheet is portrait, so an image of 3000 by 2000 is turned; a square one is not.
    if (image.colourType() == CTiffImage::kCmyk)
        result = image.width() > image.height() ? image.writeRotatedPostScriptImage(file) : image.writePostScriptImage(file);
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here first and
    // its result counts too.
    const bool closed = std::fclose(file) == 0;
    if (result != CTiffImage::kOk || !closed) {
        ::unlink(name.constData());
        return false;
    }
    m_postScriptFile = QFile::decodeName(name);
    m_ownsPostScriptFile = true;
    return true;
}

// The escape number is not used. The output file's text is extended before the job is written, so
// it holds a piece even if the queue then refuses it.
bool CPrintCMYKImage::passThrough(int, const PassThroughBuffer& buffer)
{
    if (buffer.count > sizeof buffer.data)
        return false;
    if (m_writingOutput)
        m_output.append(buffer.data, buffer.count);
    if (m_fileOnly)
        return true;
    if (!m_job.write(buffer.data, buffer.count)) {
        m_lastError = QStringLiteral("The print queue %1 stopped taking the document.").arg(m_device);
        return false;
    }
    return true;
}
