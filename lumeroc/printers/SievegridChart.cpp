/*
 * Builds, previews and prints the proof chart on top of TestChartWrapper, which holds the engine
 * generator. createGenerator() must succeed before markers can be set or a page drawn; without a
 * generator those calls return false or an empty pixmap. Printing works on a saved file instead
 * and goes through the chart's own TestCharPrint.
 */
#include "SievegridChart.h"

#include "ChartColorSpaces.h"
#include "CorvexChart.h"
#include "CorvexString.h"
#include "Customization.h"
#include "Logger.h"
#include "TestCharPrint.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr int kTintgridLayout = KV_CHART_LAYOUT_TINTGRID;
constexpr int kPortrait = 0;
constexpr int kLetter = 16;

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

} // namespace

SievegridChart::SievegridChart() : m_printer(std::make_unique<TestCharPrint>()) {}

// Defined here because the header only declares TestCharPrint, and unique_ptr needs the complete
// type to delete it.
SievegridChart::~SievegridChart() = default;

bool SievegridChart::createGenerator(const KvColorRef* colors, int count)
{
    // The old generator goes first, so a failed creation leaves none behind rather than one with
    // the previous colours.
    replaceGenerator(nullptr);
    int status = -1;
    KvTestChartGeneratorRef made = KvTestChartGeneratorCreate(colors, count, &status);
    if (status != CX_SUCCESS || !made) {
        // Not yet handed to replaceGenerator(), so a generator returned along with an error has to
        // be released here.
        if (made)
            KvTestChartGeneratorRelease(made);
        return false;
    }
    // From here the wrapper holds the generator and made is only a borrowed handle. A refused step
    // gives the generator up, so each check below returns at once without using made again.
    replaceGenerator(made);

    // The set-up in its fixed order; the first refused step ends it without a generator.
    auto refused = [this](int code, const char* message) {
        if (code == CX_SUCCESS)
            return false;
        logError(LOG_HERE, QString::fromLatin1(message).arg(code));
        replaceGenerator(nullptr);
        return true;
    };
    const QString info =
        QCoreApplication::translate("QObject", "Quorlen Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s");
    KvUniStringRef format = CorvexString(info).createUniString();
    KvTestChartGeneratorSetInfoFormat(made, format, &status);
    // Released before the status is checked, so that a refusal does not leak the string.
    KvUniStringRelease(format);
    if (refused(status, "Error occurred setting Chart Info string: %1"))
        return false;
    KvTestChartGeneratorSetInstrumentLayoutType(made, kTintgridLayout, &status);
    if (refused(status, "Error setting the Tintgrid chart layout: %1"))
        return false;
    KvTestChartGeneratorSetPaperOrientation(made, kPortrait, &status);
    if (refused(status, "Error setting the paper orientation: %1"))
        return false;
    KvTestChartGeneratorSetPaperFormat(made, kLetter, &status);
    if (refused(status, "Error setting the paper type: %1"))
        return false;
    KvTestChartGeneratorSetPrintMargins(made, 0.0, 0.0, 0.0, 0.0, &status);
    if (refused(status, "Error setting the print margins: %1"))
        return false;
    return true;
}

bool SievegridChart::setGamutWarning(const QVector<int>& markers)
{
    if (!generator())
        return false;
    int status = -1;
    KvChartGeneratorSetGamutWarning(generator(), markers.isEmpty() ? nullptr : markers.constData(),
                                    markers.size(), &status);
    return status == CX_SUCCESS;
}

QPixmap SievegridChart::pagePixmap(int width, int height)
{
    if (!generator())
        return QPixmap();
    // Stored only when there is a generator, so a call without one leaves the last size in place
    // for currentPagePixmap().
    m_pageWidth = width;
    m_pageHeight = height;
    firstPageImage(width, height);
    // The base class's version must be named: this class's own currentPagePixmap() calls
    // pagePixmap() and would recurse without end.
    return TestChartWrapper::currentPagePixmap();
}

QPixmap SievegridChart::currentPagePixmap()
{
    return pagePixmap(m_pageWidth, m_pageHeight);
}

bool SievegridChart::print(const QString& path, int engineColorSpace, PageBoxes::Notes& notes)
{
    const int colorType = engineCodeToColorSpace(engineColorSpace);
    // Only 0 and 1 can be printed; for other results notes is left untouched.
    if (colorType != 0 && colorType != 1)
        return false;
    notes = m_printer->print(QStringList{path}, colorType, 0, QString());
    // True means the job was passed on, not that it printed; a failed print shows in notes.
    return true;
}
