#include "CGATSFile.h"

#include "CGATSHCTCIELabFile.h"
#include "CGATSIT8CIELabFile.h"
#include "CGATSLog.h"
#include "CGATSMoldrin5CIELabFile.h"
#include "CGATSMoldrin5SpectralFile.h"
#include "CGATSQuorlenCIELabFile.h"
#include "CGATSQuorlenCustomFile.h"
#include "CGATSQuorlenSpectralFile.h"
#include "MeasurementConditionQuestion.h"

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

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cmath>
#include <utility>

namespace {
const char* const kLocation = "Sources/Common/CGATSFile";

CGATSFile::ConditionQuestion& conditionQuestion()
{
    static CGATSFile::ConditionQuestion question = [] { return MeasurementConditionQuestion::ask(); };
    return question;
}

CGATSFile::CalibrationQuestion& calibrationQuestion()
{
    // Without the import declaration dialog the target and source stay as the file and the chart give them.
    static CGATSFile::CalibrationQuestion question = [](int&, int&, bool) { return true; };
    return question;
}

class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

const QRegularExpression& whiteSpace()
{
    static const QRegularExpression re("\\s+");
    return re;
}

int ceilDiv(double a, double b)
{
    return b > 0 ? int(std::ceil(a / b)) : 0;
}
} // namespace

CGATSFile::CGATSFile() = default;
CGATSFile::~CGATSFile() = default;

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
    return std::exchange(conditionQuestion(), std::move(question));
}

int CGATSFile::askConditionQuestion()
{
    return conditionQuestion()();
}

CGATSFile::CalibrationQuestion CGATSFile::setCalibrationQuestion(CalibrationQuestion question)
{
    return std::exchange(calibrationQuestion(), std::move(question));
}

const QMap<int, QString>& CGATSFile::measurementConditionSuffixes()
{
    static const QMap<int, QString> suffixes{{0, "_M0"}, {1, "_M1"}, {2, "_M2"}};
    return suffixes;
}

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

QString CGATSFile::outputPath(const QString& path, int measurementCondition)
{
    QString base = path;
    if (base.endsWith(defaultSuffix(), Qt::CaseInsensitive))
        base.chop(defaultSuffix().size());
    return base + measurementConditionSuffixes().value(measurementCondition) + defaultSuffix();
}

void CGATSFile::writeNumber(QTextStream& stream, const QString& text, bool usePeriodSeparator)
{
    if (usePeriodSeparator) {
        stream << text;
    } else {
        QString copy = text;
        stream << copy.replace('.', ',');
    }
}

int CGATSFile::channelCount(int colorSpace)
{
    return colorSpace >= 0 && colorSpace <= 5 ? colorSpace + 3 : 0;
}

QString CGATSFile::sampleNameText(const KvCT::Patch& patch, int columnsPerPage, bool useLocationCode)
{
    const KvCT::PatchLocation& loc = patch.location();
    if (useLocationCode && loc.isComplete() && columnsPerPage > 0) {
        const int c = loc.column() % columnsPerPage;
        const QString prefix = c < 26 ? QString() : QString::number(c / 26 + 1);
        return prefix + QChar('A' + c % 26) + QString::number(loc.row() + 1);
    }
    const QString name = loc.sampleName();
    return name.isEmpty() || name == " " ? QString("-") : name;
}

QStringList CGATSFile::deviceFieldNames(int n)
{
    if (n == 3)
        return {"RGB_R", "RGB_G", "RGB_B"};
    if (n == 4)
        return {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QString("%1CLR_%2").arg(n).arg(i);
    return names;
}

QString CGATSFile::number(double value, int width, int decimals)
{
    return QString("%1\t").arg(value, width, 'f', decimals, ' ');
}

bool CGATSFile::writtenFieldNames(const CGATSOptionsInfo& o, const KvCT::Patch& first, const QString& sampleIdField,
                                  const QString& spectralPrefix, QStringList& names)
{
    if (o.writeSampleId)
        names << sampleIdField;
    if (o.writeSampleName)
        names << "SAMPLE_NAME";
    if (o.writeInkColorValues) {
        KvCT::ColorValue* target = nullptr;
        if (!first.targetColor(target))
            return false;
        const int n = target->coordinates().size();
        if (n < 3 || n > 8)
            return false;
        names << deviceFieldNames(n);
    }
    if (o.writeXyz)
        names << "XYZ_X" << "XYZ_Y" << "XYZ_Z";
    if (o.writeXyY)
        names << "XYY_X" << "XYY_Y" << "XYY_CAPY";
    if (o.writeLab)
        names << "LAB_L" << "LAB_A" << "LAB_B";
    if (o.writeLch) {
        if (!o.writeLab)
            names << "LAB_L";
        names << "LAB_C" << "LAB_H";
    }
    if (o.writeSpectrum) {
        const int firstBand = o.use380To730Range ? 380 : 400;
        const int lastBand = o.use380To730Range ? 730 : 700;
        for (int nm = firstBand; nm <= lastBand; nm += 10)
            names << spectralPrefix + QString::number(nm);
    }
    return true;
}

void CGATSFile::writeDataFormat(QTextStream& stream, const QStringList& names)
{
    stream << "\nNUMBER_OF_FIELDS\t" << names.size() << "\n";
    stream << "BEGIN_DATA_FORMAT\n";
    for (const QString& name : names)
        stream << name << "\t";
    stream << "\nEND_DATA_FORMAT\n\n";
}

bool CGATSFile::writeRowStart(QTextStream& stream, const KvCT::Patch& patch, int index, int columnsPerPage,
                              const CGATSOptionsInfo& o)
{
    stream << "\n";
    if (o.writeSampleId) {
        const int id = patch.location().sampleId();
        stream << (id > 0 ? id : index + 1) << "\t";
    }
    if (o.writeSampleName)
        stream << sampleNameText(patch, columnsPerPage, o.writeSampleNameLocationCode) << "\t";
    if (o.writeInkColorValues) {
        KvCT::ColorValue* target = nullptr;
        if (!patch.targetColor(target))
            return false;
        for (double v : target->coordinates())
            writeNumber(stream, number(v, 8, 2), o.usePeriodSeparator);
    }
    return true;
}

// ---- factories and recognition ------------------------------------------------------------------

CGATSFile* CGATSFile::openForRead(const QString& path, CGATSOptionsInfo& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        CGATSLog::error(kLocation, QString("Error opening file: %1").arg(path));
        return nullptr;
    }
    options.version = detectVersion(&file);
    file.close();
    return create(options);
}

CGATSFile* CGATSFile::openForWrite(const QString& path, CGATSOptionsInfo& options)
{
    const QString suffix = measurementConditionSuffixes().value(options.measurementCondition, "_unknown");
    const QFileInfo info(path);
    const QString extension = info.fileName().contains('.') ? info.suffix() : QString();
    const QString newExtension = extension.isEmpty() ? suffix + defaultSuffix() : suffix + "." + extension;
    const QString probe = info.absolutePath() + QDir::separator() + info.completeBaseName() + newExtension;
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        CGATSLog::error(kLocation, QString("Error opening file for writing: %1").arg(path));
        return nullptr;
    }
    file.close();
    return create(options);
}

int CGATSFile::detectVersion(QIODevice* device)
{
    QTextStream stream(device);
    QString line;
    while (stream.readLineInto(&line)) {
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
        CGATSLog::error(kLocation, QString("Unknown CGATS version %1.").arg(options.version));
        return nullptr;
    }
}

QByteArray CGATSFile::convertLineEndings(const QByteArray& source)
{
    QByteArray out;
    out.reserve(source.size());
    const int n = source.size();
    for (int i = 0; i < n; ++i) {
        const char c = source.at(i);
        if (c != '\r') {
            out.append(c);
            continue;
        }
        if (i + 1 < n && source.at(i + 1) != '\r')
            out.append('\n');
    }
    return out;
}

std::unique_ptr<QTemporaryFile> CGATSFile::convertLineEndingsToTempFile(const QString& path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        CGATSLog::error(kLocation, QString("Unable to open file: %1").arg(path));
        return nullptr;
    }
    const QByteArray converted = convertLineEndings(source.readAll());
    source.close();
    // A private file of a fresh name (owner-only permissions), removed with the returned object.
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QDir::separator() + "lumeroc-cgats-XXXXXX.txt");
    if (!copy->open()) {
        CGATSLog::error(kLocation, QString("Unable to write to file: %1").arg(copy->fileTemplate()));
        return nullptr;
    }
    if (copy->write(converted) != converted.size() || !copy->flush())
        return nullptr;
    copy->close();
    return copy;
}

// ---- loading ------------------------------------------------------------------------------------

bool CGATSFile::isSingleLineFile(const QString& firstLine) const
{
    return (firstLine.contains("BEGIN_DATA_FORMAT") && firstLine.contains("END_DATA_FORMAT")
            && firstLine.contains("BEGIN_DATA"))
        || (firstLine.contains("DESCRIPTOR") && firstLine.contains("CREATED") && firstLine.contains("INSTRUMENTATION"));
}

bool CGATSFile::needsMeasurementCondition(const CGATSHeaderInfo& header) const
{
    return header.hasLab || header.hasLch || header.hasSpectrum;
}

void CGATSFile::askMeasurementCondition(CGATSHeaderInfo& header)
{
    if (header.measurementCondition == -1 && needsMeasurementCondition(header)) {
        QGuiApplication::restoreOverrideCursor();
        header.measurementCondition = conditionQuestion()();
    }
}

int CGATSFile::loadMeasurements(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        CGATSLog::error(kLocation, QString("Unable to load file: %1").arg(path));
        return CGATSError;
    }
    QTextStream stream(&file);
    stream.seek(0);
    if (isSingleLineFile(stream.readLine()))
        return CGATSSingleLine;
    if (!readHeader(stream, header))
        return CGATSError;
    askMeasurementCondition(header);
    WaitCursor wait;
    colorimetricPercent = false;
    spectralPercent = false;
    const bool ok = readBody(stream, header, patches);
    file.close();
    return ok ? CGATSLoaded : CGATSError;
}

int CGATSFile::loadChart(const QString& path, TestChartInfo* chart, CGATSHeaderInfo* header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        CGATSLog::error(kLocation, QString("Unable to load file: %1").arg(path));
        return CGATSError;
    }
    QTextStream stream(&file);
    stream.seek(0);
    if (isSingleLineFile(stream.readLine()))
        return CGATSSingleLine;
    CGATSHeaderInfo local;
    CGATSHeaderInfo& h = header ? *header : local;
    if (!readHeader(stream, h)) {
        file.close();
        CGATSLog::error(kLocation, "Error reading CGATS header.");
        return CGATSError;
    }
    askMeasurementCondition(h);
    WaitCursor wait;
    colorimetricPercent = false;
    spectralPercent = false;
    QList<KvCT::Patch> patches;
    if (!readBody(stream, h, patches)) {
        file.close();
        CGATSLog::error(kLocation, "Error reading CGATS body.");
        return CGATSError;
    }
    file.close();
    if (patches.isEmpty()) {
        CGATSLog::error(kLocation, "CGATS file does not contain patch data.");
        return CGATSError;
    }
    chart->setTestChartType(h.testChartType);
    chart->setColorSpace(h.colorSpace);

    int status;
    if (h.numberOfStrips > 0 || h.rowLength < 1 || CurrentWorkflow::type() == WorkflowPrinterQA) {
        status = paginate(h, chart, patches);
    } else {
        sortBySampleId(patches);
        status = rotate(h, chart, patches);
    }
    if (status != 0) {
        CGATSLog::error(kLocation, "error in paginate() or rotate()");
        return status;
    }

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

bool CGATSFile::convertCalibration(int& from, int& to, QList<KvCT::Patch>& patches)
{
    if (from == to)
        return true;
    if (patches.isEmpty())
        return false;
    KvCT::MeasuredColorValue* found = nullptr;
    const bool hasSpectral = patches.first().findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{12}), found);
    if (!calibrationQuestion()(to, from, hasSpectral))
        return false;
    if (to != -1 && hasSpectral) {
        for (KvCT::Patch& patch : patches) {
            for (int i = 0; i < patch.measurementCount(); ++i) {
                KvCT::MeasuredColorValue* measured = nullptr;
                KvCT::ColorValue* value = nullptr;
                KvCT::SpectralColorValue* spectrum = nullptr;
                if (!patch.measuredColorByIndex(i, measured) || !measured->colorValue(12, value)
                    || !value->asSpectral(spectrum))
                    return false;
                spectrum->setCalibrationStandard(from);
                if (!spectrum->convertCalibration(to))
                    return false;
            }
        }
    }
    return true;
}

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

bool CGATSFile::readDataLines(QTextStream& stream, const QString& marker, int count, QStringList& lines)
{
    stream.seek(0);
    QString line;
    bool found = false;
    while (stream.readLineInto(&line)) {
        if (marker == "BEGIN_DATA" ? (line.contains("BEGIN_DATA") && !line.contains("BEGIN_DATA_FORMAT"))
                                   : line.contains(marker)) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    // The announced count is only an upper bound: the file's own lines decide what is read.
    for (int i = 0; i < count; ++i) {
        if (!stream.readLineInto(&line))
            return false;
        if (line.trimmed().startsWith("END_DATA"))
            return false;
        lines.append(line);
    }
    return true;
}

bool CGATSFile::readBody(QTextStream& stream, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches)
{
    QStringList lines;
    if (!readDataLines(stream, "BEGIN_DATA", header.numberOfSets, lines)) {
        stream.seek(0);
        return false;
    }
    pageCounter = 0;
    locationsValid = true;
    decidePercentScales(lines, header);
    for (int i = 0; i < lines.size(); ++i) {
        KvCT::Patch patch;
        if (!parseDataLine(lines.at(i), &header, patch)) {
            stream.seek(0);
            return false;
        }
        patch.setIndex(i);
        patches.append(patch);
    }
    if (!locationsValid)
        clearPatchLocations(patches);
    stream.seek(0);
    return true;
}

namespace {
// The parts of a line between runs of white space, as a split at "\\s+" keeping empty parts gives them,
// without the leading empty part of leading white space.
template <typename Part, typename Make>
void splitAtWhiteSpace(const QString& text, QVector<Part>& parts, Make make)
{
    const int n = text.size();
    int i = 0;
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i == n) {
        parts.append(make(0, 0));
        return;
    }
    while (i < n) {
        const int start = i;
        while (i < n && !text.at(i).isSpace())
            ++i;
        parts.append(make(start, i - start));
        if (i == n)
            break;
        while (i < n && text.at(i).isSpace())
            ++i;
        if (i == n)
            parts.append(make(n, 0));
    }
}
} // namespace

QStringList CGATSFile::splitDataLine(const QString& line)
{
    QString copy = line;
    copy.replace(',', '.');
    QVector<QString> parts;
    splitAtWhiteSpace(copy, parts, [&](int start, int length) { return copy.mid(start, length); });
    return QStringList(parts.toList());
}

void CGATSFile::decidePercentScales(const QStringList& lines, const CGATSHeaderInfo& header)
{
    // Every line of one file is read on the same scale: the whole block decides, not the lines seen so far.
    const int xyz = (header.hasSampleId ? 1 : 0) + (header.hasSampleName ? 1 : 0)
        + (header.hasDeviceValues ? channelCount(header.colorSpace) : 0);
    const int spectrum = xyz + (header.hasXyz ? 3 : 0) + (header.hasXyY ? 3 : 0)
        + (header.hasLab && header.hasLch ? 5 : (header.hasLab || header.hasLch ? 3 : 0));
    const int bands = header.spectrumFrom380 ? 36 : 31;
    QVector<QStringRef> parts;
    for (const QString& original : lines) {
        if (colorimetricPercent == header.hasXyz && spectralPercent == header.hasSpectrum)
            break;
        QString line = original;
        if (line.contains(','))
            line.replace(',', '.');
        parts.clear();
        splitAtWhiteSpace(line, parts, [&](int start, int length) { return line.midRef(start, length); });
        if (header.hasXyz && !colorimetricPercent) {
            for (int i = xyz; i < xyz + 3 && i < parts.size(); ++i)
                colorimetricPercent = colorimetricPercent || parts.at(i).toDouble() > 1.0;
        }
        if (header.hasSpectrum && !spectralPercent) {
            for (int i = spectrum; i < spectrum + bands && i < parts.size(); ++i)
                spectralPercent = spectralPercent || parts.at(i).toDouble() > 2.0;
        }
    }
}

void CGATSFile::storeMeasured(KvCT::Patch& patch, int condition, KvCT::ColorValue* value)
{
    auto* measured = new KvCT::MeasuredColorValue(condition, nullptr);
    measured->addColorValue(value);
    patch.insertMeasuredColor(measured);
}

bool CGATSFile::parseColorGroups(const QStringList& parts, int& k, const CGATSHeaderInfo* h, KvCT::Patch& patch,
                                 bool ownDialect)
{
    auto next = [&](double& v) {
        if (k >= parts.size())
            return false;
        v = parts.at(k++).toDouble();
        return true;
    };
    const int condition = h->measurementCondition;
    if (h->hasDeviceValues) {
        const int n = channelCount(h->colorSpace);
        if (n < 3 || n > 8)
            return false;
        QVector<double> values(n);
        for (int i = 0; i < n; ++i)
            if (!next(values[i]))
                return false;
        std::unique_ptr<KvCT::ColorValue> target;
        switch (n) {
        case 3: target.reset(new KvCT::RgbColorValue(values)); break;
        case 4: target.reset(new KvCT::CmykColorValue(values)); break;
        case 5: target.reset(new KvCT::FiveColorValue(values)); break;
        case 6: target.reset(new KvCT::SixColorValue(values)); break;
        case 7: target.reset(new KvCT::SevenColorValue(values)); break;
        default: target.reset(new KvCT::EightColorValue(values)); break;
        }
        patch.setTargetColor(target.get());
    }
    KvCT::XYZColorValue xyz;
    if (h->hasXyz) {
        double x, y, z;
        if (!next(x) || !next(y) || !next(z))
            return false;
        const double scale = colorimetricPercent ? 0.01 : 1.0;
        xyz = KvCT::XYZColorValue(x * scale, y * scale, z * scale);
        storeMeasured(patch, condition, new KvCT::XYZColorValue(xyz));
    }
    if (h->hasXyY) {
        double x, y, Y;
        if (!next(x) || !next(y) || !next(Y))
            return false;
        storeMeasured(patch, condition, new KvCT::YxyColorValue(Y, x, y));
    }
    double L = 0;
    if ((h->hasLab || h->hasLch) && !next(L))
        return false;
    if (h->hasLab) {
        double a, b;
        if (!next(a) || !next(b))
            return false;
        storeMeasured(patch, condition, new KvCT::LabColorValue(L, a, b, 1, 0));
    } else if (h->hasXyz) {
        KvCT::LabColorValue lab;
        if (xyz.convertTo(lab, 1, 0))
            storeMeasured(patch, condition, new KvCT::LabColorValue(lab));
    }
    if (h->hasLch) {
        double C, hue;
        if (!next(C) || !next(hue))
            return false;
        if (ownDialect) {
            if (!h->hasLab) {
                KvCT::LchColorValue lch(L, C, hue, 1, 0);
                KvCT::LabColorValue lab;
                if (lch.convertTo(lab))
                    storeMeasured(patch, condition, new KvCT::LabColorValue(lab));
            }
        } else {
            storeMeasured(patch, condition, new KvCT::LchColorValue(L, C, hue, 1, 0));
        }
    }
    if (h->hasSpectrum) {
        const KvCT::WavelengthRange range = h->spectrumFrom380 ? KvCT::WavelengthRange(36, 380, 10)
                                                               : KvCT::WavelengthRange(31, 400, 10);
        QVector<double> values(range.count());
        const double scale = spectralPercent ? 0.01 : 1.0;
        for (double& v : values) {
            if (!next(v))
                return false;
            v *= scale;
        }
        auto* spectrum = new KvCT::SpectralColorValue(values, range, h->calibrationStandard);
        if (ownDialect && !h->spectrumFrom380) {
            QVector<double> full;
            if (spectrum->coordinates(KvCT::WavelengthRange(36, 380, 10), full))
                spectrum->setSpectrum(full, KvCT::WavelengthRange(36, 380, 10), h->calibrationStandard);
        }
        storeMeasured(patch, condition, spectrum);
    }
    if (ownDialect) {
        if (h->hasDensity)
            k += 4;
        if (h->hasDensityType)
            k += 1;
    }
    return true;
}

// ---- header ---------------------------------------------------------------------------------------

bool CGATSFile::collectHeaderLines(QTextStream& stream)
{
    headerLines.clear();
    stream.seek(0);
    QString line;
    if (!stream.readLineInto(&line) || isSingleLineFile(line))
        return false;
    do {
        if (line.startsWith("BEGIN_DATA") && !line.startsWith("BEGIN_DATA_FORMAT"))
            break;
        headerLines.append(line);
    } while (stream.readLineInto(&line));
    return true;
}

bool CGATSFile::readHeader(QTextStream& stream, CGATSHeaderInfo& header)
{
    if (!collectHeaderLines(stream))
        return false;
    header.rowLength = intKeywordValue(headerLines, "TVOROWLENGTH");
    header.numberOfFields = intKeywordValue(headerLines, "NUMBER_OF_FIELDS");
    header.numberOfStrips = intKeywordValue(headerLines, "NumberOfStrips");
    header.numberOfSets = intKeywordValue(headerLines, "NUMBER_OF_SETS");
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
const QString* firstLineStartingWith(const QStringList& lines, const QString& keyword)
{
    for (const QString& line : lines)
        if (line.startsWith(keyword))
            return &line;
    return nullptr;
}
} // namespace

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

QString CGATSFile::stringKeywordValue(const QStringList& lines, const QString& keyword)
{
    const QString* line = firstLineStartingWith(lines, keyword);
    if (!line)
        return QString();
    const QStringList parts = line->split(whiteSpace(), Qt::KeepEmptyParts);
    return parts.size() < 2 ? QString() : parts.at(1);
}

QString CGATSFile::keywordText(const QStringList& lines, const QString& keyword)
{
    const QString* line = firstLineStartingWith(lines, keyword);
    return line ? line->mid(12) : QString();
}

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
    for (const QString& line : lines) {
        if (line.startsWith("MEASUREMENT_SOURCE")) {
            if (line.contains("Filter=no", Qt::CaseInsensitive))
                return 0;
            if (line.contains("Filter=D50", Qt::CaseInsensitive))
                return 1;
            if (line.contains("Filter=UVcut", Qt::CaseInsensitive))
                return 2;
            return -1;
        }
        if (line.startsWith("FILTER")) {
            if (line.contains("no", Qt::CaseInsensitive))
                return 0;
            if (line.contains("D50", Qt::CaseInsensitive))
                return 1;
            if (line.contains("UV", Qt::CaseInsensitive))
                return 2;
            return -1;
        }
    }
    return -1;
}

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

bool CGATSFile::writeDeviceCalibrationStandard(QTextStream& stream, int standard)
{
    const QMap<int, QString>& names = calibrationStandardFileNames();
    if (!names.contains(standard))
        return false;
    stream << "KEYWORD\t\"DEVCALSTD\"\n";
    stream << "DEVCALSTD\t\"" << names.value(standard) << "\"\n";
    return true;
}

bool CGATSFile::parseFieldNames(const QStringList& lines, CGATSHeaderInfo& h)
{
    int formatIndex = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith("BEGIN_DATA_FORMAT")) {
            formatIndex = i;
            break;
        }
    }
    if (formatIndex < 0 || formatIndex + 1 >= lines.size())
        return false;
    const QString& f = lines.at(formatIndex + 1);
    auto ci = [&](const char* s) { return f.contains(s, Qt::CaseInsensitive); };
    auto cs = [&](const char* s) { return f.contains(s, Qt::CaseSensitive); };

    if (ci("SampleID") || ci("SAMPLE_ID"))
        h.hasSampleId = true;
    if (ci("SAMPLE_NAME") || ci("SampleName") || ci("SAMPLE_N") || ci("SAMPLE_LOC") || cs("SAMPLE-LOC"))
        h.hasSampleName = true;
    if (cs("XYZ_X") && cs("XYZ_Y") && cs("XYZ_Z"))
        h.hasXyz = true;
    if (cs("XYY_X") && cs("XYY_Y") && cs("XYY_CAPY"))
        h.hasXyY = true;
    if (cs("STDEV_X") && cs("STDEV_Y") && cs("STDEV_Z") && cs("STDEV_DE"))
        h.hasStdev = true;
    auto device = [&](int type, int space) {
        h.testChartType = type;
        h.colorSpace = space;
        h.hasDeviceValues = true;
    };
    if (cs("RGB_R") && cs("RGB_G") && cs("RGB_B"))
        device(13, 0);
    else if (cs("CMYK_"))
        device(14, 1);
    else if (cs("5CLR_") || cs("PC5_"))
        device(15, 2);
    else if (cs("6CLR_") || cs("PC6_"))
        device(16, 3);
    else if (cs("7CLR_") || cs("PC7_"))
        device(17, 4);
    else if (cs("8CLR_") || cs("PC8_"))
        device(18, 5);
    else {
        h.testChartType = -1;
        h.colorSpace = -1;
        h.hasDeviceValues = false;
    }
    if (ci("LAB_L") && ci("LAB_A") && ci("LAB_B"))
        h.hasLab = true;
    if (ci("LAB_L") && ci("LAB_C") && ci("LAB_H"))
        h.hasLch = true;
    auto band = [&](int nm) {
        const QString n = QString::number(nm);
        return f.contains("nm" + n, Qt::CaseInsensitive) || f.contains("NM_" + n, Qt::CaseInsensitive)
            || f.contains("SPECTRAL_NM" + n, Qt::CaseInsensitive) || f.contains("SPECTRAL_NM_" + n, Qt::CaseInsensitive)
            || f.contains("SPECTRA_" + n) || f.contains("SPECTRAL_" + n);
    };
    if (band(400) && band(700)) {
        h.hasSpectrum = true;
        h.spectrumFrom380 = false;
    }
    if (band(380) && band(730)) {
        h.hasSpectrum = true;
        h.spectrumFrom380 = true;
    }
    if (cs("D_VIS") && cs("D_RED") && cs("D_GREEN") && cs("D_BLUE"))
        h.hasDensity = true;
    if (cs("D_TYPE"))
        h.hasDensityType = true;
    // A format line that names no field we know gives nothing to read.
    return expectedFieldCount(h) > 0;
}

int CGATSFile::expectedFieldCount(const CGATSHeaderInfo& h) const
{
    int count = (h.hasSampleId ? 1 : 0) + (h.hasSampleName ? 1 : 0) + (h.hasXyz ? 3 : 0) + (h.hasXyY ? 3 : 0);
    if (h.hasDeviceValues)
        count += channelCount(h.colorSpace);
    if (h.hasLab && h.hasLch)
        count += 5;
    else
        count += (h.hasLab ? 3 : 0) + (h.hasLch ? 3 : 0);
    if (h.hasSpectrum)
        count += h.spectrumFrom380 ? 36 : 31;
    count += (h.hasDensity ? 4 : 0) + (h.hasDensityType ? 1 : 0);
    return count;
}

// ---- layout ---------------------------------------------------------------------------------------

int CGATSFile::paginate(const CGATSHeaderInfo& header, TestChartInfo* chart, QList<KvCT::Patch>& patches)
{
    const int N = patches.size();
    if (layoutRows == 0 && layoutColumns == 0)
        layoutRows = layoutColumns = int(std::ceil(std::sqrt(double(N))));
    int P = std::max(header.numberOfStrips, 1);
    int R = std::max(layoutRows, 1);
    int C = layoutColumns;
    if (C < 1 && P == 1)
        C = ceilDiv(N, R);
    chart->setNumberPatchRows(R);
    chart->setNumberPatchColumns(C);
    chart->setNumberPatchPages(P);
    if (locationsValid && P <= 1)
        return 0;
    if (header.rowLength > 0) {
        R = header.rowLength;
        C = ceilDiv(N, header.rowLength);
    }
    const bool tall = R > C;
    int pr, pc;
    if (header.hasTabroLayout) {
        pr = header.tabroLayout.NumberOfRows;
        pc = header.tabroLayout.NumberOfColumns;
        // A layout without rows or columns holds no patch: it cannot describe this chart.
        if (pr < 1 || pc < 1)
            return CGATSLayoutMismatch;
        if (locationsValid) {
            if (qint64(pr) * P * pc != N)
                return CGATSLayoutMismatch;
        } else {
            while (N > qint64(pr) * P * pc)
                ++P;
            chart->setNumberPatchPages(P);
        }
    } else if (tall) {
        pr = ceilDiv(R, P);
        pc = C;
    } else {
        pr = R;
        pc = ceilDiv(C, P);
    }
    if (pr < 1 || pc < 1)
        return CGATSLayoutMismatch;

    if (locationsValid) {
        for (KvCT::Patch& patch : patches) {
            KvCT::PatchLocation& loc = patch.location();
            if (tall) {
                const int page = ceilDiv(loc.row(), pr);
                loc.setPage(page);
                loc.setRow(loc.row() - (page - 1) * pr);
            } else {
                const int page = ceilDiv(loc.column(), pc);
                loc.setPage(page);
                loc.setColumn(loc.column() - (page - 1) * pc);
            }
        }
    } else {
        int row = 1, column = 1, page = 1;
        int rowsLeft = R, pageRows = std::min(pr, rowsLeft);
        int columnsLeft = C, pageColumns = std::min(pc, columnsLeft);
        for (KvCT::Patch& patch : patches) {
            KvCT::PatchLocation& loc = patch.location();
            loc.setRow(row);
            loc.setColumn(column);
            loc.setPage(page);
            if (tall) {
                if (row++ >= pageRows) {
                    row = 1;
                    rowsLeft -= pageRows;
                    if (page++ >= P) {
                        page = 1;
                        rowsLeft = R;
                        ++column;
                    }
                    pageRows = std::max(1, std::min(pr, rowsLeft));
                }
            } else {
                if (row++ >= pr) {
                    row = 1;
                    if (column++ >= pageColumns) {
                        column = 1;
                        columnsLeft -= pageColumns;
                        ++page;
                    }
                    pageColumns = std::max(1, std::min(pc, columnsLeft));
                }
            }
        }
    }
    chart->setNumberPatchRows(pr);
    chart->setNumberPatchColumns(pc);
    chart->setNumberPatchPages(P);
    return 0;
}

int CGATSFile::rotate(const CGATSHeaderInfo& header, TestChartInfo* chart, QList<KvCT::Patch>& patches)
{
    const int N = patches.size();
    if (layoutRows == 0 && layoutColumns == 0)
        layoutRows = layoutColumns = int(std::ceil(std::sqrt(double(N))));
    const int P = std::max(header.numberOfStrips, 1);
    chart->setNumberPatchRows(std::max(layoutRows, 1));
    chart->setNumberPatchColumns(std::max(layoutColumns, 1));
    chart->setNumberPatchPages(P);
    if (locationsValid && P <= 1)
        return 0;
    const int a = std::max(header.rowLength, 1);
    const int b = ceilDiv(N, a);
    const bool tall = b > a;
    int q, r;
    if (header.hasTabroLayout) {
        q = header.tabroLayout.NumberOfRows;
        r = header.tabroLayout.NumberOfColumns;
        if (q < 1 || r < 1 || qint64(q) * P * r != N)
            return CGATSLayoutMismatch;
    } else if (tall) {
        q = ceilDiv(b, P);
        r = a;
    } else {
        q = b;
        r = ceilDiv(a, P);
    }
    int i = 1, j = 1;
    for (KvCT::Patch& patch : patches) {
        KvCT::PatchLocation& loc = patch.location();
        if (tall && !header.hasTabroLayout) {
            loc.setRow(r - j + 1);
            loc.setColumn(i);
        } else {
            loc.setRow(i);
            loc.setColumn(j);
        }
        loc.setPage(P);
        if (i++ >= q) {
            i = 1;
            if (j++ >= r)
                j = 1;
        }
    }
    if (tall && !header.hasTabroLayout) {
        chart->setNumberPatchRows(r);
        chart->setNumberPatchColumns(q);
    } else {
        chart->setNumberPatchRows(q);
        chart->setNumberPatchColumns(r);
    }
    return 0;
}

void CGATSFile::sortBySampleId(QList<KvCT::Patch>& patches)
{
    const int N = patches.size();
    QHash<int, int> firstIndex;
    for (int i = 0; i < N; ++i) {
        const int id = patches.at(i).location().sampleId();
        if (!firstIndex.contains(id))
            firstIndex.insert(id, i);
    }
    QList<KvCT::Patch> sorted;
    for (int id = 1; id <= N; ++id) {
        auto it = firstIndex.constFind(id);
        if (it == firstIndex.constEnd())
            return;
        sorted.append(patches.at(it.value()));
    }
    patches = sorted;
}

int CGATSFile::finishReferenceLoad(QFile& file, QTextStream& stream, QList<KvCT::Patch>& patches,
                                   const QString& location, bool waitCursor)
{
    std::unique_ptr<WaitCursor> wait;
    if (waitCursor)
        wait = std::make_unique<WaitCursor>();
    colorimetricPercent = false;
    spectralPercent = false;
    CGATSHeaderInfo header;
    if (!readHeader(stream, header)) {
        file.close();
        CGATSLog::error(location, "Error reading CGATS header.");
        return CGATSError;
    }
    if (!readBody(stream, header, patches)) {
        file.close();
        CGATSLog::error(location, "Error reading CGATS body.");
        return CGATSError;
    }
    file.close();
    if (patches.isEmpty()) {
        CGATSLog::error(location, "CGATS file does not contain patch data.");
        return CGATSError;
    }
    return CGATSLoaded;
}
