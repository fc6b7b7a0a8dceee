/*
 * Reads CGATS text files into lists of colour patches and picks the reader class for each variant.
 * openForRead() recognises the variant by its header words and create() builds the matching
 * object. The load methods share readFile(), which collects the header, settles the measurement
 * condition, then turns each data line into a patch through the columns found in the header.
 * loadChart() goes on to lay out and calibrate the patches. The header must be read before the
 * body, and the members failure, locationsValid and the two percent flags carry state between the
 * steps of one load.
 */
#include "CGATSFile.h"
#include "LogLocation.h"

#include "CGATSColumns.h"
#include "CGATSHCTCIELabFile.h"
#include "CGATSIT8CIELabFile.h"
#include "CGATSLog.h"
#include "CGATSMoldrin5CIELabFile.h"
#include "CGATSMoldrin5SpectralFile.h"
#include "CGATSQuorlenCIELabFile.h"
#include "CGATSQuorlenCustomFile.h"
#include "CGATSQuorlenSpectralFile.h"
#include "OverrideCursor.h"
#include "ReplaceableFunction.h"
#include "SelectMeasurementConditionDialog.h"

#include "CmykColorValue.h"
#include "EightColorValue.h"
#include "FiveColorValue.h"
#include "LabColorValue.h"
#include "LchColorValue.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include "SevenColorValue.h"
#include "SixColorValue.h"
#include "SpectralColorValue.h"
#include "WavelengthRange.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"
#include "CalibrationNameTables.h"
#include "CurrentWorkflow.h"

#include "BoundedRead.h"
#include "SaveFile.h"

#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

CGATSFile::ConditionQuestion realConditionQuestion()
{
    return &SelectMeasurementConditionDialog::ask;
}

using ReplaceableConditionQuestion =
    ReplaceableFunction<CGATSFile::ConditionQuestion, &CGATSFile::setConditionQuestion, &realConditionQuestion>;

// The default accepts without touching either number. A replacement receives the target standard
// first and the source second, may change both, and returns false to decline, which makes
// convertCalibration() fail.
CGATSFile::CalibrationQuestion realCalibrationQuestion()
{
    // Without the import declaration dialog the target and source stay as the file and the chart give them.
    return [](int&, int&, bool) { return true; };
}

using ReplaceableCalibrationQuestion = ReplaceableFunction<CGATSFile::CalibrationQuestion,
                                                          &CGATSFile::setCalibrationQuestion, &realCalibrationQuestion>;

// Built on first use and then shared, so splitting a keyword line does not compile the pattern
// again.
const QRegularExpression& whiteSpace()
{
    static const QRegularExpression re("\\s+");
    return re;
}
} // namespace

CGATSFile::CGATSFile() = default;
CGATSFile::~CGATSFile() = default;

// This class reads no reference itself: the call fails and leaves the list as it was.
int CGATSFile::loadReference(const QString&, QList<KvCT::Patch>&)
{
    return CGATSError;
}

int CGATSFile::referenceTargetCode() const
{
    return -1;
}

QString CGATSFile::productionDate() const
{
    return QString();
}

CGATSFile::ConditionQuestion CGATSFile::setConditionQuestion(ConditionQuestion question)
{
    return ReplaceableConditionQuestion::replace(std::move(question));
}

int CGATSFile::askConditionQuestion()
{
    return ReplaceableConditionQuestion::current()();
}

CGATSFile::CalibrationQuestion CGATSFile::setCalibrationQuestion(CalibrationQuestion question)
{
    return ReplaceableCalibrationQuestion::replace(std::move(question));
}

// Other conditions, -1 among them, have no entry. outputPath() then adds nothing to the name,
// while openForWrite() falls back to "_unknown".
const QMap<int, QString>& CGATSFile::measurementConditionSuffixes()
{
    static const QMap<int, QString> suffixes{{0, "_M0"}, {1, "_M1"}, {2, "_M2"}};
    return suffixes;
}

// The keys are the numbers kept in the header's calibrationStandard, the values the words written
// to and looked for in a DEVCALSTD line. Changing a key changes what existing files are read as.
const QMap<int, QString>& CGATSFile::calibrationStandardFileNames()
{
    static const QMap<int, QString> names{{0, "unknown"},
                                          {1, kCalibrationNameKVGA},
                                          {2, kCalibrationNameHKDI},
                                          {3, kCalibrationNameKVDI},
                                          {4, kCalibrationNameNIST},
                                          {5, kCalibrationNameReference}};
    return names;
}

// The default suffix is taken off first, in any letter case, so that the condition stands before
// it and the suffix is not doubled. Condition 1 puts "_M1" between base name and suffix; a path
// with another extension keeps it as part of the base.
QString CGATSFile::outputPath(const QString& path, int measurementCondition)
{
    QString base = path;
    if (base.endsWith(defaultSuffix(), Qt::CaseInsensitive))
        base.chop(defaultSuffix().size());
    return base + measurementConditionSuffixes().value(measurementCondition) + defaultSuffix();
}

// Colour spaces 0 to 5 stand for 3 to 8 device channels, so 1 gives 4. Any other number, a
// negative one included, gives 0. parseFieldNames() goes the opposite way, from channels to colour
// space.
int CGATSFile::channelCount(int colorSpace)
{
    return colorSpace >= 0 && colorSpace <= 5 ? colorSpace + 3 : 0;
}

// ---- factories and recognition ------------------------------------------------------------------

bool CGATSFile::openBounded(QFile& file, const QMessageLogContext& where, bool binary)
{
    return openBounded(file, logLocation(where), binary);
}

// On false the file is closed or was never opened, and the reason has been logged under the
// caller's location. The size is taken from the file already open, not from its path, so it
// belongs to the file that will be read.
bool CGATSFile::openBounded(QFile& file, const QString& location, bool binary)
{
    QString reason;
    if (!os::openRegular(file, &reason, binary ? QIODevice::ReadOnly : QIODevice::ReadOnly | QIODevice::Text)) {
        CGATSLog::error(location, QString("Unable to load file: %1").arg(reason));
        return false;
    }
    if (file.size() > maxFileBytes) {
        file.close();
        CGATSLog::error(location,
                        QString("CGATS file too large (over %1 bytes).\nfile: %2").arg(maxFileBytes).arg(file.fileName()));
        return false;
    }
    return true;
}

// The file is opened here only to find its version, which is written back to the options, and is
// closed again; the returned object opens it anew when it loads. The caller owns the object; null
// means the file could not be opened or the version has no reader.
CGATSFile* CGATSFile::openForRead(const QString& path, CGATSOptionsInfo& options)
{
    QFile file(path);
    if (!openBounded(file, LOG_HERE))
        return nullptr;
    options.version = detectVersion(&file);
    file.close();
    return create(options);
}

// Tests the name that carries the measurement condition, not the path as given. For condition 1,
// "a.b.txt" is probed as "a.b_M1.txt": completeBaseName() keeps everything before the last dot. A
// name without an extension gets the default suffix. The caller owns the returned object.
CGATSFile* CGATSFile::openForWrite(const QString& path, CGATSOptionsInfo& options)
{
    const QString suffix = measurementConditionSuffixes().value(options.measurementCondition, "_unknown");
    const QFileInfo info(path);
    const QString extension = info.fileName().contains('.') ? info.suffix() : QString();
    const QString newExtension = extension.isEmpty() ? suffix + defaultSuffix() : suffix + "." + extension;
    const QString probe = info.absolutePath() + QDir::separator() + info.completeBaseName() + newExtension;
    // Whether the save can make its file there: the temporary it would write beside the file, made and
    // removed again, so that the probe leaves nothing behind (an empty file under the final name
    // would stand for a save that never happened).
    std::string reason;
    const std::string temporary = os::createFileBeside(QFile::encodeName(probe).toStdString(), &reason);
    if (temporary.empty()) {
        CGATSLog::error(LOG_HERE, QString("Error opening file for writing: %1").arg(path));
        CGATSLog::error(LOG_HERE, QString::fromLocal8Bit(reason.c_str()));
        return nullptr;
    }
    std::remove(temporary.c_str());
    return create(options);
}

// Keeps the first reason and ignores later ones, so the innermost step, which knows most, decides
// the message. It returns false so that a failing step can be written as one return statement. A
// caller that wants to reword the reason has to clear failure first.
bool CGATSFile::refuse(const QString& why)
{
    if (failure.isEmpty())
        failure = why;
    return false;
}

// False means either the end of the stream or a line over the limit, and only tooLong tells the
// two apart. It is reset before reading, so it is also defined at the end of the stream. An
// overlong line is cleared, so that no caller works with its first part.
bool CGATSFile::readLine(QTextStream& stream, QString& line, bool* tooLong)
{
    if (tooLong)
        *tooLong = false;
    // One character more than allowed is requested: a line of exactly maxLineChars still passes,
    // while a longer one shows itself by the extra character without being read whole.
    if (!stream.readLineInto(&line, maxLineChars + 1))
        return false;
    if (line.size() <= maxLineChars)
        return true;
    line.clear();
    if (tooLong)
        *tooLong = true;
    CGATSLog::error(LOG_HERE, QString("A line of the file is longer than %1 characters.").arg(maxLineChars));
    return false;
}

// The first line with a known mark decides, so the order of lines in the file matters as well as
// the order of the tests. The device is left wherever the stream stopped reading. CIELab variants
// of the first two families are not told apart here; they come only from options set by the
// caller.
int CGATSFile::detectVersion(QIODevice* device)
{
    QTextStream stream(device);
    QString line;
    for (int lines = 0; lines <= maxHeaderLines && readLine(stream, line); ++lines) {
        // BEGIN_DATA_FORMAT begins with the same letters, so the search already ends at the format
        // block. Marks that come after it have no effect.
        if (line.startsWith("BEGIN_DATA", Qt::CaseInsensitive))
            return CGATSQuorlenSpectral;
        if (line.contains("IS12642", Qt::CaseInsensitive) || line.contains("TAVO", Qt::CaseInsensitive)
            || line.contains("TVOROWLENGTH", Qt::CaseInsensitive) || line.contains("TVOMCCHANNEL", Qt::CaseInsensitive))
            return CGATSMoldrin5Spectral;
        if (line.contains("IT8.7/1", Qt::CaseInsensitive) || line.contains("IT8.7/2", Qt::CaseInsensitive))
            return CGATSIT8CIELab;
        if (line.startsWith("HCT"))
            return CGATSHCTCIELab;
    }
    return CGATSUnknown;
}

// An unknown version is read as the custom one, and the options are changed to say so. Only the
// custom reader is given the options. The caller owns the new object.
CGATSFile* CGATSFile::create(CGATSOptionsInfo& options)
{
    if (options.version == CGATSUnknown)
        options.version = CGATSQuorlenCustom;
    switch (options.version) {
    case CGATSQuorlenSpectral:
        return new CGATSQuorlenSpectralFile;
    case CGATSQuorlenCIELab:
        return new CGATSQuorlenCIELabFile;
    case CGATSQuorlenCustom: {
        auto* file = new CGATSQuorlenCustomFile;
        file->options = options;
        return file;
    }
    case CGATSMoldrin5Spectral:
        return new CGATSMoldrin5SpectralFile;
    case CGATSMoldrin5CIELab:
        return new CGATSMoldrin5CIELabFile;
    case CGATSIT8CIELab:
        return new CGATSIT8CIELabFile;
    case CGATSHCTCIELab:
        return new CGATSHCTCIELabFile;
    default:
        CGATSLog::error(LOG_HERE, QString("Unknown CGATS version %1.").arg(options.version));
        return nullptr;
    }
}

// A carriage return becomes a line feed only when a byte other than a carriage return follows. Of
// a run of them just the last can give one, and one at the very end gives nothing: "a\r\rb\r"
// becomes "a\nb". Each input byte yields at most one output byte, so a buffer of the source's size
// is enough; its unused, uninitialised tail is cut off at the end.
QByteArray CGATSFile::convertLineEndings(const QByteArray& source)
{
    QByteArray out(source.size(), Qt::Uninitialized);
    const char* in = source.constData();
    char* o = out.data();
    const int n = source.size();
    for (int i = 0; i < n; ++i) {
        const char c = in[i];
        if (c != '\r')
            *o++ = c;
        else if (i + 1 < n && in[i + 1] != '\r')
            *o++ = '\n';
    }
    out.truncate(int(o - out.constData()));
    return out;
}

// The returned file is closed but still on disk, so its name can be given to a load. The caller
// must keep the object until that load is over.
std::unique_ptr<QTemporaryFile> CGATSFile::convertLineEndingsToTempFile(const QString& path)
{
    QFile source(path);
    // Opened in binary mode because text mode would already alter the line ends, and the
    // conversion has to see the bytes as they are stored.
    if (!openBounded(source, LOG_HERE, true))
        return nullptr;
    const QByteArray converted = convertLineEndings(source.readAll());
    source.close();
    // A private file of a fresh name (owner-only permissions), removed with the returned object.
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QDir::separator() + "lumeroc-cgats-XXXXXX.txt");
    if (!copy->open()) {
        CGATSLog::error(LOG_HERE, QString("Unable to write to file: %1").arg(copy->fileTemplate()));
        return nullptr;
    }
    // A short write or a failed flush, as on a full disk, gives null instead of a cut-off copy
    // that would later look like a damaged source.
    if (copy->write(converted) != converted.size() || !copy->flush())
        return nullptr;
    copy->close();
    return copy;
}

// ---- loading ------------------------------------------------------------------------------------

bool CGATSFile::isSingleLineFile(const QString& firstLine) const
{
    // These keywords stand on separate lines in a readable file. Finding them together in the
    // first line means its line ends were not recognised, which readFile() reports as
    // CGATSSingleLine.
    return (firstLine.contains("BEGIN_DATA_FORMAT") && firstLine.contains("END_DATA_FORMAT")
            && firstLine.contains("BEGIN_DATA"))
        || (firstLine.contains("DESCRIPTOR") && firstLine.contains("CREATED") && firstLine.contains("INSTRUMENTATION"));
}

bool CGATSFile::needsMeasurementCondition(const CGATSHeaderInfo& header) const
{
    return header.hasLab || header.hasLch || header.hasSpectrum;
}

// Asks only when the header left the condition at -1 and the file has Lab, LCh or spectral
// columns; a file with XYZ or device values alone is not asked about. The answer is stored in the
// header, from where parseDataLine() gives it to the patches.
void CGATSFile::askMeasurementCondition(CGATSHeaderInfo& header)
{
    if (header.measurementCondition == -1 && needsMeasurementCondition(header)) {
        // Takes off the topmost override cursor first, so that the question is not shown under a
        // wait cursor set by the caller.
        QGuiApplication::restoreOverrideCursor();
        header.measurementCondition = ReplaceableConditionQuestion::current()();
    }
}

// The common path of the loads; steps switches its optional parts on. The patches are appended to
// the caller's list, and after a failure that list can hold the data sets read before the faulty
// one. A single-line file has its own result, without a reason in failure, so that a caller can
// tell it from an error.
int CGATSFile::readFile(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches,
                        const LoadSteps& steps)
{
    failure.clear();
    // Logs only when the steps name a location, and joins the general message with the particular
    // reason left by refuse(). Without a location the reason stays in failure alone.
    auto fail = [&](const QString& message) {
        if (!steps.logLocation.isEmpty())
            CGATSLog::error(steps.logLocation, failure.isEmpty() ? message : message + QLatin1Char(' ') + failure);
        return int(CGATSError);
    };
    QFile file(path);
    if (!openBounded(file, steps.logLocation.isEmpty() ? logLocation(LOG_HERE) : steps.logLocation)) {
        refuse(QStringLiteral("The file cannot be opened, or it is larger than %1 bytes.").arg(maxFileBytes));
        return int(CGATSError);
    }
    // The bytes are read once: the header and the data are looked through more than once, and a file
    // that another program changes meanwhile gives one version of itself, never a header of one and
    // the data of another. One that grew past the bound since it was opened is refused.
    QByteArray bytes = os::readAtMost(file, maxFileBytes + 1);
    file.close();
    if (bytes.size() > maxFileBytes) {
        refuse(QStringLiteral("The file cannot be opened, or it is larger than %1 bytes.").arg(maxFileBytes));
        return int(CGATSError);
    }
    // The buffer works on the local bytes without owning them, so they must stay unchanged for as
    // long as the stream is in use.
    QBuffer text(&bytes);
    text.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream stream(&text);
    stream.seek(0);
    // The first piece of a line, so that a file of carriage returns alone (one line) is still known.
    if (isSingleLineFile(stream.readLine(maxLineChars)))
        return CGATSSingleLine;
    if (!readHeader(stream, header))
        return fail("Error reading CGATS header.");
    // Has to come before the body: the condition is copied into each measured colour while the
    // lines are parsed, and an answer given later would not reach them. It also comes before the
    // wait cursor below.
    if (steps.askCondition)
        askMeasurementCondition(header);
    // Declared outside the condition so that the cursor object lives until the method returns, by
    // whichever path.
    std::unique_ptr<OverrideCursor> wait;
    if (steps.waitCursor)
        wait = std::make_unique<OverrideCursor>(Qt::WaitCursor);
    // The scale test only ever raises these members. Without the reset, a percent file read
    // earlier with the same object would make a following file of fractions be taken as percent.
    colorimetricPercent = false;
    spectralPercent = false;
    if (!readBody(stream, header, patches))
        return fail("Error reading CGATS body.");
    if (steps.requirePatches && patches.isEmpty()) {
        refuse(QStringLiteral("The data block holds no patch."));
        return fail("CGATS file does not contain patch data.");
    }
    return CGATSLoaded;
}

int CGATSFile::loadMeasurements(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches)
{
    LoadSteps steps;
    steps.askCondition = true;
    // A failed measurement load is reported by its caller; only a file that cannot be opened is logged.
    if (!QFileInfo(path).isReadable()) {
        CGATSLog::error(LOG_HERE, QString("Unable to load file: %1").arg(path));
        return CGATSError;
    }
    return readFile(path, header, patches, steps);
}

// For loads without a user at the screen: the cursor is left alone, and a data block without
// patches counts as a failure.
int CGATSFile::loadUnattended(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches)
{
    LoadSteps steps;
    steps.waitCursor = false;
    steps.requirePatches = true;
    return readFile(path, header, patches, steps);
}

// Reads the patches, gives them places, brings their spectra to the target standard and only then
// hands them to the chart with clearPatches() and setCorePatches(). The chart's type and colour
// space are set before the layout runs, so they have already changed when a later step fails.
// requirePatches guarantees that patches.first() below exists.
int CGATSFile::loadChart(const QString& path, TestChartInfo* chart, CGATSHeaderInfo* header)
{
    CGATSHeaderInfo local;
    // A caller that does not want the header passes null, and the load then works on a local one.
    CGATSHeaderInfo& h = header ? *header : local;
    LoadSteps steps;
    steps.askCondition = true;
    steps.requirePatches = true;
    steps.logLocation = logLocation(LOG_HERE);
    QList<KvCT::Patch> patches;
    const int read = readFile(path, h, patches, steps);
    if (read != CGATSLoaded)
        return read;
    chart->setTestChartType(h.testChartType);
    chart->setColorSpace(h.colorSpace);

    int status;
    // Missing keywords read as -1, so a file without TVOROWLENGTH is paginated. With a row length
    // of 20, no strips and another workflow than printer QA, the patches are put in sample order
    // and rotated instead.
    if (h.numberOfStrips > 0 || h.rowLength < 1 || CurrentWorkflow::type() == WorkflowPrinterQA) {
        status = paginate(h, chart, patches);
    } else {
        sortBySampleId(patches);
        status = rotate(h, chart, patches);
    }
    if (status != 0) {
        CGATSLog::error(LOG_HERE, "error in paginate() or rotate()");
        return status;
    }

    // The first patch stands for all: a chart without measurements skips calibration. The target
    // is standard 1, but the question may change it and convertCalibration() may set it back to
    // the source, so the header and the chart take the value that comes out.
    KvCT::MeasuredColorValue* measured = nullptr;
    if (patches.first().measuredColorByIndex(0, measured)) {
        int from = h.calibrationStandard;
        int to = 1;
        if (!convertCalibration(from, to, patches))
            return CGATSDeclined;
        h.calibrationStandard = to;
        chart->setMeasurementCalibration(to, CurrentWorkflow::type());
        chart->setAnchorCalibration(to);
    }
    chart->clearPatches();
    chart->setCorePatches(patches);
    // Ink numbers start at 1 while the list starts at 0; they follow the order in which
    // readHeader() collected the texts.
    for (int n = 1; n <= h.plusColors.size(); ++n) {
        // The keyword text keeps the separator after the keyword; it is not part of the ink's name, and
        // keeping it would add one more separator to the name on every save and load.
        const QString& text = h.plusColors.at(n - 1);
        int start = 0;
        while (start < text.size() && text.at(start).isSpace())
            ++start;
        PlusNColor ink = TestChartInfo::plusNColorFromText(text.mid(start));
        ink.index = n;
        chart->setPlusNColor(n, ink);
    }
    chart->setTitleString(QFileInfo(path).completeBaseName());
    chart->setSelectedMeasurementCondition(h.measurementCondition);
    chart->setMeasurementDeviceSerialNumber(h.serialNumber);
    return CGATSLoaded;
}

// Both numbers go in and out: the question may correct either. Equal numbers return at once,
// without a question. False covers a declined question, an empty list and a failed conversion; in
// the last case earlier patches may already be converted, so the list must not be used further.
bool CGATSFile::convertCalibration(int& from, int& to, QList<KvCT::Patch>& patches)
{
    if (from == to)
        return true;
    if (patches.isEmpty())
        return false;
    // Only the first patch is searched for a spectrum. If it has one, the loop below demands one
    // in each measurement of all the patches.
    KvCT::MeasuredColorValue* found = nullptr;
    const bool hasSpectral = patches.first().findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{KV_CS_SPECTRAL}), found);
    // The target comes first in this call, the reverse of this method's own parameter order. Both
    // are plain int references, so the compiler would not notice a swap.
    if (!ReplaceableCalibrationQuestion::current()(to, from, hasSpectral))
        return false;
    if (hasSpectral && to != -1 && to != from && !KvCT::SpectralColorValue::canConvertCalibration(from, to)) {
        // No conversion between the two standards is known: the spectra keep their own.
        CGATSLog::info(QStringLiteral("Measurements of calibration standard %1 are kept in it: no conversion to "
                                      "standard %2 is known.")
                           .arg(from)
                           .arg(to));
        to = from;
    }
    // A target of -1 leaves the spectra as they were loaded, label included.
    if (to != -1 && hasSpectral) {
        for (KvCT::Patch& patch : patches) {
            for (int i = 0; i < patch.measurementCount(); ++i) {
                KvCT::MeasuredColorValue* measured = nullptr;
                KvCT::SpectralColorValue* spectrum = nullptr;
                if (!patch.measuredColorByIndex(i, measured) || !measured->spectralValue(spectrum))
                    return false;
                // The spectra were labelled with the header's standard when they were parsed, and
                // the question may have changed the source since. The label must be right before
                // the conversion starts from it. With equal standards this relabelling is all that
                // happens.
                spectrum->setCalibrationStandard(from);
                if (to != from && !spectrum->convertCalibration(to))
                    return false;
            }
        }
    }
    return true;
}

// Page, row and column are dropped by starting from a fresh location; the sample id and name are
// carried over because they come from the file and not from the layout.
void CGATSFile::clearPatchLocations(QList<KvCT::Patch>& patches)
{
    for (KvCT::Patch& patch : patches) {
        const int id = patch.location().sampleId();
        const QString name = patch.location().sampleName();
        KvCT::PatchLocation fresh;
        fresh.setSampleId(id);
        fresh.setSampleName(name);
        patch.setLocation(fresh);
    }
}

// Starts from the beginning of the stream wherever it stood, and appends the raw lines after the
// marker. A count of -1, as for a missing NUMBER_OF_SETS, runs no loop and succeeds with no lines;
// readFile() refuses that only if patches are required.
bool CGATSFile::readDataLines(QTextStream& stream, const QString& marker, int count, QStringList& lines)
{
    stream.seek(0);
    QString line;
    bool found = false;
    for (int read = 0; read <= maxHeaderLines + 1 && readLine(stream, line); ++read) {
        // BEGIN_DATA is also the start of BEGIN_DATA_FORMAT, so that line has to be excluded or
        // the field names would be read as data. Other markers are searched as they are.
        if (marker == "BEGIN_DATA" ? (line.contains("BEGIN_DATA") && !line.contains("BEGIN_DATA_FORMAT"))
                                   : line.contains(marker)) {
            found = true;
            break;
        }
    }
    if (!found)
        return refuse(QStringLiteral("The file has no %1 line.").arg(marker));
    // The announced count is only an upper bound: the file's own lines decide what is read, and no
    // more than maxDataSets of them.
    for (int i = 0; i < count; ++i) {
        bool tooLong = false;
        if (!readLine(stream, line, &tooLong))
            return refuse(tooLong ? QStringLiteral("Data set %1 is longer than %2 characters.").arg(i + 1).arg(maxLineChars)
                                  : QStringLiteral("The file ends after %1 of the %2 data sets NUMBER_OF_SETS announces.")
                                        .arg(i)
                                        .arg(count));
        // Trimmed first, so that an indented END_DATA also ends the block. Fewer sets than
        // announced is an error, not a short file.
        if (line.trimmed().startsWith("END_DATA"))
            return refuse(QStringLiteral("END_DATA after %1 of the %2 data sets NUMBER_OF_SETS announces.").arg(i).arg(count));
        // Tested after a line was read and before it is kept: a block of exactly maxDataSets lines
        // passes, and the next one is refused.
        if (i == maxDataSets) {
            CGATSLog::error(LOG_HERE, QString("The file holds more than %1 data sets.").arg(maxDataSets));
            return refuse(QStringLiteral("The file holds more than %1 data sets.").arg(maxDataSets));
        }
        // Blank lines are kept too and count as data sets.
        lines.append(line);
    }
    return true;
}

// Turns the data block into patches and leaves the stream at its start on success and failure
// alike. All lines are collected before the first is parsed, because the scale of the values can
// only be decided from the whole block.
bool CGATSFile::readBody(QTextStream& stream, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches)
{
    QStringList lines;
    if (!readDataLines(stream, "BEGIN_DATA", header.numberOfSets, lines)) {
        stream.seek(0);
        return false;
    }
    // These members outlast a load, so they are set anew before the first line. parseDataLine()
    // can only turn locationsValid to false.
    pageCounter = 0;
    locationsValid = true;
    decidePercentScales(lines, header);
    for (int i = 0; i < lines.size(); ++i) {
        KvCT::Patch patch;
        if (!parseDataLine(lines.at(i), &header, patch)) {
            stream.seek(0);
            const QString why = failure.isEmpty() ? QStringLiteral("it cannot be read") : failure;
            // The reason is taken out and cleared because refuse() would otherwise keep it and
            // drop the wording with the number. The third line then reads "Data set 3: ...",
            // counted from 1, while the patch index counts from 0.
            failure.clear();
            return refuse(QStringLiteral("Data set %1: %2.").arg(i + 1).arg(why));
        }
        patch.setIndex(i);
        patches.append(patch);
    }
    // Locations are kept for all the patches or for none: one line without a readable location
    // clears them everywhere, as a partly placed chart could not be laid out consistently.
    if (!locationsValid)
        clearPatchLocations(patches);
    stream.seek(0);
    return true;
}

// Expects both flags to be false on entry. One XYZ value above 1 or one band above 2 puts its
// whole group on the percent scale. If the largest XYZ value is 0.95, the group counts as
// fractions and that value is later stored as 95; if one is 41.2, all are taken as they stand. The
// higher limit for bands lets a reflectance such as 1.08 still count as a fraction.
void CGATSFile::decidePercentScales(const QStringList& lines, const CGATSHeaderInfo& header)
{
    // Every line of one file is read on the same scale: the whole block decides, not the lines seen so
    // far, unless the kind of file already says so.
    const CGATSColumns& c = header.columns;
    if (header.percentValues) {
        colorimetricPercent = !c.xyz.isEmpty();
        spectralPercent = c.hasSpectrum();
        return;
    }
    for (const QString& line : lines) {
        // Stops once nothing more can change. A group without columns has its flag equal to false
        // from the start, so it does not keep the loop going.
        if (colorimetricPercent == !c.xyz.isEmpty() && spectralPercent == c.hasSpectrum())
            break;
        const QStringList parts = CGATSColumns::tokens(line);
        // Short lines are passed over and unreadable numbers compare as false, so neither decides
        // the scale; parseDataLine() refuses such lines itself when it needs the value.
        auto above = [&](const QVector<int>& columns, double limit) {
            for (int column : columns)
                if (column < parts.size() && readNumber(parts.at(column)) > limit)
                    return true;
            return false;
        };
        colorimetricPercent = colorimetricPercent || above(c.xyz, 1.0);
        spectralPercent = spectralPercent || above(c.spectral, 2.0);
    }
}

// Checks the number of values, then places the patch, then builds its colours. The measured colour
// is owned here until it is complete, so each refusal frees it. The patch may already be partly
// filled when false is returned, and readBody() drops it.
bool CGATSFile::parseDataLine(const QString& line, const CGATSHeaderInfo* header, KvCT::Patch& patch)
{
    const CGATSColumns& c = header->columns;
    const QStringList parts = CGATSColumns::tokens(line);
    const ReadScope scope = readScope();
    if (scope == ReadScope::Everything) {
        // The announced count must be the format block's, and every column must be on the line.
        if (header->numberOfFields >= 0 && header->numberOfFields != c.names.size())
            return refuse(QStringLiteral("NUMBER_OF_FIELDS is %1, the data format names %2 fields")
                              .arg(header->numberOfFields)
                              .arg(c.names.size()));
        if (parts.size() < c.names.size())
            return refuse(QStringLiteral("%1 values, the data format names %2 fields").arg(parts.size()).arg(c.names.size()));
    } else if (parts.size() < header->numberOfFields) {
        return refuse(QStringLiteral("%1 values, NUMBER_OF_FIELDS is %2").arg(parts.size()).arg(header->numberOfFields));
    }
    // Everything below takes values with at(), which must not go past the end. If the highest
    // column read is 11, the line needs 12 values.
    if (parts.size() <= c.lastUsed)
        return refuse(QStringLiteral("%1 values, the fields read need %2").arg(parts.size()).arg(c.lastUsed + 1));
    // A value that is no finite number makes the line (and so the file) unreadable, not a patch of NaN.
    bool finite = true;
    // Remembers a bad value instead of stopping, so the colours can be built in plain expressions.
    // In return, finite has to be tested before anything built from these values is put into the
    // patch.
    auto value = [&](int column) {
        const double v = readNumber(parts.at(column));
        finite = finite && std::isfinite(v);
        return v;
    };

    if (scope == ReadScope::LabReferenceByLocation) {
        // The sample-id column holds the location; the patch keeps no id and no name.
        KvCT::PatchLocation location;
        // The name is parsed before locationsValid is looked at, so locationFromSampleName() is
        // also called for the lines after a failed one. Swapping the two would skip those calls.
        if (c.sampleId >= 0 && locationFromSampleName(-1, parts.at(c.sampleId), location) && locationsValid)
            patch.setLocation(location);
        else
            locationsValid = false;
    } else {
        // Set before the name is parsed, because the id is passed on to locationFromSampleName().
        // Text that is no whole number gives 0.
        if (c.sampleId >= 0)
            patch.location().setSampleId(parts.at(c.sampleId).toInt());
        if (c.sampleName >= 0) {
            const QString name = parts.at(c.sampleName);
            KvCT::PatchLocation location;
            if (locationFromSampleName(patch.location().sampleId(), name, location) && locationsValid)
                patch.setLocation(location);
            else
                locationsValid = false;
            // Must follow setLocation(), which replaces the whole location and would take the name
            // away again.
            patch.location().setSampleName(name);
        } else {
            locationsValid = false;
        }
    }

    // Reference reads carry no measurement condition, whatever the header says.
    const int condition = scope == ReadScope::Everything ? header->measurementCondition : -1;
    auto measured = std::make_unique<KvCT::MeasuredColorValue>(condition, nullptr);
    auto add = [&](KvCT::ColorValue* colorValue) { measured->addColorValue(colorValue); };
    const bool lab = c.labL >= 0 && !c.lab.isEmpty();
    // The narrower scopes take Lab alone and stop here. Without Lab columns the line still
    // succeeds, giving a patch with no measured colour.
    if (scope != ReadScope::Everything) {
        if (lab)
            add(new KvCT::LabColorValue(value(c.labL), value(c.lab.at(0)), value(c.lab.at(1)), kIlluminantD50,
                                        kObserver2));
        if (!finite)
            return refuse(QStringLiteral("a value is not a finite number"));
        if (measured->colorValueCount() > 0)
            patch.insertMeasuredColor(measured.release());
        return true;
    }

    if (!c.device.isEmpty()) {
        QVector<double> values;
        for (int column : c.device)
            values.append(value(column));
        std::unique_ptr<KvCT::ColorValue> target;
        switch (values.size()) {
        case 3: target.reset(new KvCT::RgbColorValue(values)); break;
        case 4: target.reset(new KvCT::CmykColorValue(values)); break;
        case 5: target.reset(new KvCT::FiveColorValue(values)); break;
        case 6: target.reset(new KvCT::SixColorValue(values)); break;
        case 7: target.reset(new KvCT::SevenColorValue(values)); break;
        case 8: target.reset(new KvCT::EightColorValue(values)); break;
        default: return refuse(QStringLiteral("%1 device channels, the program takes 3 to 8").arg(values.size()));
        }
        // The pointer still belongs to target and is deleted at the end of this block, so
        // setTargetColor() must not hold on to it. The measured colour below is released instead,
        // which passes its ownership on.
        patch.setTargetColor(target.get());
    }
    // Declared outside the block because the Lab value may be derived from it further down.
    KvCT::XYZColorValue xyz;
    if (!c.xyz.isEmpty()) {
        // XYZ values are kept on the 0-100 scale of a Y = 100 white, as the colour engine takes them.
        const double scale = colorimetricPercent ? 1.0 : 100.0;
        xyz = KvCT::XYZColorValue(value(c.xyz.at(0)) * scale, value(c.xyz.at(1)) * scale, value(c.xyz.at(2)) * scale);
        add(new KvCT::XYZColorValue(xyz));
    }
    // The columns are stored as x, y, Y but the constructor takes Y first, hence the indexes 2, 0,
    // 1.
    if (!c.xyY.isEmpty())
        add(new KvCT::YxyColorValue(value(c.xyY.at(2)), value(c.xyY.at(0)), value(c.xyY.at(1))));
    // At most one Lab value is added: the file's own if it has one, else one converted from LCh,
    // else one from XYZ. LCh shares the L* column, so labL alone does not show that Lab is
    // present. A failed conversion adds nothing and is no error.
    if (lab) {
        add(new KvCT::LabColorValue(value(c.labL), value(c.lab.at(0)), value(c.lab.at(1)), kIlluminantD50, kObserver2));
    } else if (c.labL >= 0 && !c.lch.isEmpty()) {
        KvCT::LchColorValue lch(value(c.labL), value(c.lch.at(0)), value(c.lch.at(1)), kIlluminantD50, kObserver2);
        KvCT::LabColorValue converted;
        if (lch.convertTo(converted))
            add(new KvCT::LabColorValue(converted));
    } else if (!c.xyz.isEmpty()) {
        KvCT::LabColorValue converted;
        if (xyz.convertTo(converted, kIlluminantD50, kObserver2))
            add(new KvCT::LabColorValue(converted));
    }
    if (c.labL >= 0 && !c.lch.isEmpty())
        add(new KvCT::LchColorValue(value(c.labL), value(c.lch.at(0)), value(c.lch.at(1)), kIlluminantD50, kObserver2));
    // Bands are kept as fractions: in a percent file 45.2 is stored as 0.452.
    if (c.hasSpectrum()) {
        QVector<double> values;
        const double scale = spectralPercent ? 0.01 : 1.0;
        for (int column : c.spectral)
            values.append(value(column) * scale);
        // Tested here as well as at the end, so that a bad number is named as such before it can
        // enter the resampling.
        if (!finite)
            return refuse(QStringLiteral("a value is not a finite number"));
        auto spectrum = std::make_unique<KvCT::SpectralColorValue>(values, c.spectralRange, header->calibrationStandard);
        // The bands of the program are 36 values from 380 in steps of 10, so the last is 730. A
        // spectrum that differs in count, start or step is resampled: 31 bands from 400 are, 36
        // from 380 in steps of 10 are taken unchanged. The calibration standard is given again
        // with the new values.
        const KvCT::WavelengthRange program(36, 380, 10);
        const KvCT::WavelengthRange& own = c.spectralRange;
        if (own.count() != program.count() || own.firstWavelength != program.firstWavelength
            || own.interval != program.interval) {
            QVector<double> resampled;
            if (!spectrum->coordinates(program, resampled)
                || !spectrum->setSpectrum(resampled, program, header->calibrationStandard))
                return refuse(QStringLiteral("the spectrum cannot be brought onto the program's bands"));
        }
        add(spectrum.release());
    }
    // Covers the device, XYZ, xyY, Lab and LCh values read above, before the measured colour goes
    // to the patch.
    if (!finite)
        return refuse(QStringLiteral("a value is not a finite number"));
    if (measured->colorValueCount() > 0)
        patch.insertMeasuredColor(measured.release());
    return true;
}

// Accepts a decimal comma: "12,5" gives 12.5. Each comma becomes a point, so "1,234.5" turns into
// "1.234.5" and is no number. Whatever cannot be read comes back as NaN, which callers must test
// for; there is no other sign of failure.
double CGATSFile::readNumber(const QString& text)
{
    bool ok = false;
    double value = 0;
    if (!text.contains(',')) {
        value = text.toDouble(&ok);
    } else {
        QString copy = text;
        value = copy.replace(',', '.').toDouble(&ok);
    }
    // Qt reads "nan" and "inf" as numbers and answers an overflow ("1e999") with infinity.
    return ok && std::isfinite(value) ? value : std::nan("");
}

// A code is up to three digits, one capital letter and one to five digits. "2C14" gives block 2,
// letter 3, number 14; "A5" gives block 0, letter 1, number 5. The limits on the digits keep both
// toInt() calls from overflowing. The code may have been written even when the last range test
// returns false, so it is to be used only after true.
bool CGATSFile::parseLocationCode(const QString& name, LocationCode& code)
{
    int at = 0;
    while (at < name.size() && name.at(at) >= '0' && name.at(at) <= '9')
        ++at;
    if (at >= name.size() || name.at(at) < 'A' || name.at(at) > 'Z' || at > 3)
        return false;
    const QString digits = name.mid(at + 1);
    if (digits.isEmpty() || digits.size() > 5)
        return false;
    for (const QChar ch : digits)
        if (ch < '0' || ch > '9')
            return false;
    code.block = at > 0 ? name.left(at).toInt() : 0;
    code.letter = name.at(at).unicode() - 'A' + 1;
    code.number = digits.toInt();
    return code.block <= kMaxLocationBlock && code.number >= 1 && code.number <= kMaxLocationNumber;
}

// The number becomes the row, block and letter the column.
void CGATSFile::placeAtCode(const LocationCode& code, int sampleId, int page, KvCT::PatchLocation& location)
{
    location.setPage(page);
    location.setRow(code.number);
    // Each block adds 26 columns, and a missing block (0) counts as the first: "C14" stands in
    // column 3, "2C14" in column (2 - 1) * 26 + 3 = 29.
    location.setColumn((std::max(code.block, 1) - 1) * 26 + code.letter);
    location.setSampleId(sampleId);
    // The size of the layout grows with the largest row and column placed so far.
    layoutRows = std::max(layoutRows, location.row());
    layoutColumns = std::max(layoutColumns, location.column());
}

// ---- header ---------------------------------------------------------------------------------------

bool CGATSFile::collectHeaderLines(QTextStream& stream)
{
    // Keeps the lines before BEGIN_DATA, format block included, for the keyword searches and the
    // field names. A short file without BEGIN_DATA passes here and is refused later by
    // readDataLines().
    headerLines.clear();
    stream.seek(0);
    QString line;
    bool tooLong = false;
    if (!readLine(stream, line, &tooLong) || isSingleLineFile(line))
        return refuse(tooLong ? QStringLiteral("The first line is longer than %1 characters.").arg(maxLineChars)
                              : QStringLiteral("The file is empty or one line."));
    do {
        if (line.startsWith("BEGIN_DATA") && !line.startsWith("BEGIN_DATA_FORMAT"))
            break;
        // The limit is tested only for a line about to be kept, so BEGIN_DATA may still follow
        // exactly maxHeaderLines lines.
        if (headerLines.size() == maxHeaderLines)
            return refuse(QStringLiteral("The header has more than %1 lines.").arg(maxHeaderLines));
        headerLines.append(line);
    } while (readLine(stream, line, &tooLong));
    // Needed because the loop ends in the same way for an overlong line as for the end of the
    // file. The failed line was not added, hence the + 1 in its number.
    if (tooLong)
        return refuse(QStringLiteral("Header line %1 is longer than %2 characters.").arg(headerLines.size() + 1).arg(maxLineChars));
    return true;
}

// Fills the header from the collected lines; a missing number stays -1 and is judged by the steps
// that use it. Only the line collection and the field names can make it fail. It appends to
// plusColors and, through parseFieldNames(), mostly raises flags, so it expects a fresh header.
bool CGATSFile::readHeader(QTextStream& stream, CGATSHeaderInfo& header)
{
    if (!collectHeaderLines(stream))
        return false;
    header.rowLength = intKeywordValue(headerLines, "TVOROWLENGTH");
    header.numberOfFields = intKeywordValue(headerLines, "NUMBER_OF_FIELDS");
    header.numberOfStrips = intKeywordValue(headerLines, "NumberOfStrips");
    header.numberOfSets = intKeywordValue(headerLines, "NUMBER_OF_SETS");
    // ArgyllCMS writes its charts and measurements ("CTI1" to "CTI3") with XYZ and spectra in percent.
    header.percentValues = !headerLines.isEmpty() && headerLines.first().startsWith("CTI");
    header.measurementDevice = instrumentFromHeader(headerLines);
    header.serialNumber = serialNumberFromHeader(headerLines);
    header.calibrationStandard = readDeviceCalibrationStandard(headerLines);
    header.measurementCondition = measurementConditionFromHeader(headerLines);
    header.readGapToPatchRatio(headerLines);
    header.readTabroLayout(headerLines);
    for (const char* keyword : {"PLUS_1_COLOR", "PLUS_2_COLOR", "PLUS_3_COLOR", "PLUS_4_COLOR"}) {
        const QString text = keywordText(headerLines, keyword);
        if (!text.isEmpty())
            header.plusColors.append(text);
    }
    return parseFieldNames(headerLines, header);
}

namespace {
// The first match in file order wins, case counts, and the keyword is compared only as a prefix.
// The result points into the list and is valid only as long as the list is not changed.
const QString* firstLineStartingWith(const QStringList& lines, const QString& keyword)
{
    for (const QString& line : lines)
        if (line.startsWith(keyword))
            return &line;
    return nullptr;
}
} // namespace

// The word after the keyword as a decimal number: "NUMBER_OF_SETS 928" gives 928. A missing line,
// a missing word and text that is no number all give -1, so callers cannot tell these cases apart.
int CGATSFile::intKeywordValue(const QStringList& lines, const QString& keyword)
{
    const QString* line = firstLineStartingWith(lines, keyword);
    if (!line)
        return -1;
    const QStringList parts = line->split(whiteSpace(), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return -1;
    bool ok = false;
    const int value = parts.at(1).toInt(&ok, 10);
    return ok ? value : -1;
}

// Only the first word after the keyword: the text ends at the next white space and keeps its
// quotes. Empty when the line or the word is missing.
QString CGATSFile::stringKeywordValue(const QStringList& lines, const QString& keyword)
{
    const QString* line = firstLineStartingWith(lines, keyword);
    if (!line)
        return QString();
    const QStringList parts = line->split(whiteSpace(), Qt::KeepEmptyParts);
    return parts.size() < 2 ? QString() : parts.at(1);
}

// Cuts a fixed 12 characters, the length of PLUS_1_COLOR and its three siblings, so it fits only
// keywords of that length. The separator stays at the front of the text, and loadChart() removes
// it.
QString CGATSFile::keywordText(const QStringList& lines, const QString& keyword)
{
    const QString* line = firstLineStartingWith(lines, keyword);
    return line ? line->mid(12) : QString();
}

// The order of the tests matters: a name ending in 2 is looked for before the same name without
// it, since contains() would find the shorter one in both. An instrument that is not recognised
// gives 0, as a missing line does.
int CGATSFile::instrumentFromHeader(const QStringList& lines)
{
    const QString* line = firstLineStartingWith(lines, "INSTRUMENTATION");
    if (!line)
        return 0;
    if (line->contains("Spectrel 2"))
        return 1;
    if (line->contains("Spectrel") || line->contains("oxel", Qt::CaseInsensitive))
        return 0;
    if (line->contains("Tabro", Qt::CaseInsensitive))
        return 5;
    if (line->contains("Kelt 2", Qt::CaseInsensitive))
        return 3;
    if (line->contains("Kelt", Qt::CaseInsensitive))
        return 2;
    return 0;
}

// Takes the last header line as the number; any other text there gives 0. The quotes are removed
// in the list itself, so the steps that run after this one see that line without them.
int CGATSFile::serialNumberFromHeader(QStringList& lines)
{
    if (lines.isEmpty())
        return 0;
    lines.last().remove('"');
    bool ok = false;
    const int value = lines.last().toInt(&ok, 10);
    return ok ? value : 0;
}

int CGATSFile::measurementConditionFromHeader(const QStringList& lines)
{
    // The first line of either keyword decides: the words of conditions 0, 1 and 2, tried in turn.
    static const struct {
        const char* keyword;
        const char* words[3];
    } kKeywords[] = {
        {"MEASUREMENT_SOURCE", {"Filter=no", "Filter=D50", "Filter=UVcut"}},
        {"FILTER", {"no", "D50", "UV"}},
    };
    for (const QString& line : lines) {
        for (const auto& keyword : kKeywords) {
            if (!line.startsWith(QLatin1String(keyword.keyword)))
                continue;
            for (int condition = 0; condition < 3; ++condition) {
                if (line.contains(QLatin1String(keyword.words[condition]), Qt::CaseInsensitive))
                    return condition;
            }
            // A keyword line without a known word ends the search: later lines are not tried, and
            // the -1 lets askMeasurementCondition() put the question.
            return -1;
        }
    }
    return -1;
}

// The KEYWORD line that declares DEVCALSTD begins with another word and is passed over. A
// DEVCALSTD line without a known name does not end the search. Names are tried in the order of
// their numbers, so the lowest match wins, and 0 stands both for "unknown" and for no line at all.
int CGATSFile::readDeviceCalibrationStandard(const QStringList& lines)
{
    const QMap<int, QString>& names = calibrationStandardFileNames();
    for (const QString& line : lines) {
        if (!line.startsWith("DEVCALSTD"))
            continue;
        for (auto it = names.constBegin(); it != names.constEnd(); ++it)
            if (line.contains(it.value(), Qt::CaseInsensitive))
                return it.key();
    }
    return 0;
}

// CGATS wants a keyword outside the standard set to be declared by a KEYWORD line before its use,
// so the order of the two lines matters. A number without a name writes nothing and returns false.
// readDeviceCalibrationStandard() reads the second line back.
bool CGATSFile::writeDeviceCalibrationStandard(QTextStream& stream, int standard)
{
    const QMap<int, QString>& names = calibrationStandardFileNames();
    if (!names.contains(standard))
        return false;
    stream << "KEYWORD\t\"DEVCALSTD\"\n";
    stream << "DEVCALSTD\t\"" << names.value(standard) << "\"\n";
    return true;
}

// Translates the field names into columns and into the flags that the other steps ask about. Most
// flags are only raised here, never lowered; the device fields, by contrast, are set either way.
bool CGATSFile::parseFieldNames(const QStringList& lines, CGATSHeaderInfo& h)
{
    const QStringList names = CGATSColumns::formatNames(lines);
    if (names.isEmpty())
        return refuse(QStringLiteral("The header has no field names between BEGIN_DATA_FORMAT and END_DATA_FORMAT."));
    CGATSColumns& c = h.columns;
    c.assign(names, lines);
    // Spectral columns that cannot be used do not fail the file: its other columns are still read.
    if (!c.spectralProblem.isEmpty())
        CGATSLog::info(QString("CGATS: %1; the spectra of the file are not read.").arg(c.spectralProblem));
    h.hasSampleId = h.hasSampleId || c.sampleId >= 0;
    h.hasSampleName = h.hasSampleName || c.sampleName >= 0;
    h.hasXyz = h.hasXyz || !c.xyz.isEmpty();
    h.hasXyY = h.hasXyY || !c.xyY.isEmpty();
    h.hasStdev = h.hasStdev || (names.contains("STDEV_X") && names.contains("STDEV_Y") && names.contains("STDEV_Z")
                                && names.contains("STDEV_DE"));
    const int channels = c.deviceChannels();
    // Three channels give RGB, four CMYK, and each further one the next colour space, so six give
    // CMYK + 2. The chart type runs parallel to the colour space, which is why one offset serves
    // both; the two enumerations must keep their order.
    if (channels >= 3 && channels <= 8) {
        const int colorSpace = channels == 3 ? ChartColorSpaceRGB : ChartColorSpaceCMYK + (channels - 4);
        h.colorSpace = colorSpace;
        h.testChartType = CGATSChartTypeRGB + colorSpace;
        h.hasDeviceValues = true;
    } else {
        h.testChartType = CGATSChartTypeNone;
        h.colorSpace = ChartColorSpaceNone;
        h.hasDeviceValues = false;
    }
    h.hasLab = h.hasLab || (c.labL >= 0 && !c.lab.isEmpty());
    h.hasLch = h.hasLch || (c.labL >= 0 && !c.lch.isEmpty());
    if (c.hasSpectrum()) {
        h.hasSpectrum = true;
        h.spectrumFrom380 = c.spectralRange.firstWavelength <= 380;
    }
    h.hasDensity = h.hasDensity || !c.density.isEmpty();
    h.hasDensityType = h.hasDensityType || c.densityType >= 0;
    // A format block that names no field we know gives nothing to read.
    return c.lastUsed >= 0;
}

// Counts from the flags, not from the names in the format block. A sample id, CMYK, Lab and a
// spectrum starting at 380 make 1 + 4 + 3 + 36 = 44.
int CGATSFile::expectedFieldCount(const CGATSHeaderInfo& h) const
{
    int count = (h.hasSampleId ? 1 : 0) + (h.hasSampleName ? 1 : 0) + (h.hasXyz ? 3 : 0) + (h.hasXyY ? 3 : 0);
    if (h.hasDeviceValues)
        count += channelCount(h.colorSpace);
    // Lab and LCh together take five columns, not six, because they share L*.
    if (h.hasLab && h.hasLch)
        count += 5;
    else
        count += (h.hasLab ? 3 : 0) + (h.hasLch ? 3 : 0);
    if (h.hasSpectrum)
        count += h.spectrumFrom380 ? 36 : 31;
    count += (h.hasDensity ? 4 : 0) + (h.hasDensityType ? 1 : 0);
    return count;
}
