#include "CGATSMoldrin5File.h"

#include "CGATSLog.h"

#include "LabColorValue.h"
#include "LchColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"
#include "Exception.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
const char* const kMoldrin5FileLocation = "Sources/Common/CGATSMoldrin5File";

#define CGATS_THROW(text) throw Exception(QString("%1:%2 -> %3").arg(kMoldrin5FileLocation).arg(__LINE__).arg(text))

QString instrumentName(int type)
{
    switch (type) {
    case 0: return "oxel";
    case 1: return QObject::tr("Spectrel 2");
    case 2: return "Oxel Kelt";
    case 5: case 6: case 7: case 8: return "Oxel Tabro";
    default: return "Unknown";
    }
}

int spectralConversionMode(int condition)
{
    if (condition >= 0 && condition <= 3)
        return 1;
    if (condition == 4 || condition == 5)
        return 0;
    return -1;
}
} // namespace

CGATSMoldrin5File::CGATSMoldrin5File()
{
    colorimetricPercent = false;
}

CGATSMoldrin5File::~CGATSMoldrin5File() = default;

int CGATSMoldrin5File::referenceTargetType(int code)
{
    return code >= 2 && code <= 17 ? code - 2 : -1;
}

bool CGATSMoldrin5File::save(const QString& path, TestChartInfo* chart)
{
    if (!chart)
        return false;
    CGATSOptionsInfo o;
    o.version = CGATSMoldrin5Spectral;
    o.writeSpectrum = false;
    // The names carry location codes when the chart's patches have their places on the chart.
    if (!chart->patches().isEmpty()) {
        const bool located = chart->patches().first().location().isComplete();
        o.writeSampleName = located;
        o.writeSampleNameLocationCode = located;
    }
    return writeFile(path, chart, o, -1);
}

bool CGATSMoldrin5File::writeFile(const QString& path, TestChartInfo* chart, const CGATSOptionsInfo& o, int condition)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        CGATSLog::error(kMoldrin5FileLocation, QString("Error opening file for writing: %1").arg(path));
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const bool ok = writeHeader(stream, chart, condition) && writeCGATSFieldHeader(stream, chart, o)
        && writeCGATSFieldData(stream, chart, o, condition);
    stream.flush();
    if (!ok || stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool CGATSMoldrin5File::writeHeader(QTextStream& stream, TestChartInfo* chart, int condition)
{
    const QDateTime now = QDateTime::currentDateTime();
    // A CGATS file opens with its identifier; the dialect's keywords follow on the next lines, its
    // row length first, by which readers (ours among them) know the dialect.
    stream << "CGATS.17\n";
    stream << "TVOROWLENGTH\t" << chart->numberPatchRows() << "\n";
    stream << "CREATED\t\"" << now.toString("MM/dd/yyyy") << "\t#Time:\t" << now.toString("hh:mm:ss") << "\"\n";
    if (chart->computedPageCount() > 1)
        stream << "NumberOfStrips\t" << chart->computedPageCount() << "\n";
    stream << "INSTRUMENTATION\t\"" << instrumentName(chart->measurementDevice()) << " ; Serial number "
           << chart->measurementDeviceSerialNumber() << "\"\n";
    if (condition != -1) {
        static const QMap<int, QString> filters{{0, "no"}, {1, "D50"}, {2, "UVcut"}};
        const QString source = filters.contains(condition)
            ? QString::fromUtf8("Illumination=D50\tObserverAngle=2\u00b0\tWhiteBase=Abs\tFilter=") + filters.value(condition)
            : QString();
        stream << "MEASUREMENT_SOURCE\t\"" << source << "\"\n";
    }
    stream << "ILLUMINATION_NAME\t\"D50\"\n";
    stream << "OBSERVER_ANGLE\t\"2\"\n";
    stream << "KEYWORD\t\"SampleID\"\n";
    if (chart->patches().isEmpty())
        return false;
    if (chart->patches().first().location().isComplete())
        stream << "KEYWORD\t\"SAMPLE_NAME\"\n";
    return true;
}

bool CGATSMoldrin5File::writeCGATSFieldHeader(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& o)
{
    try {
        const QList<KvCT::Patch> patches = chart->patchList();
        if (patches.isEmpty())
            CGATS_THROW("Error: getTestChartPatches() <= 0 in writeCGATSFieldHeader()");
        QStringList names;
        if (!writtenFieldNames(o, patches.first(), "SampleID", "nm", names))
            return false;
        writeDataFormat(stream, names);
        return true;
    } catch (const Exception& e) {
        CGATSLog::info(QString::fromUtf8(e.what()));
    } catch (...) {
        CGATSLog::error(kMoldrin5FileLocation, "Unknown error in CGATSMoldrin5File::writeCGATSFieldHeader(");
    }
    return false;
}

bool CGATSMoldrin5File::writeCGATSFieldData(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& o,
                                            int condition)
{
    try {
        const QList<KvCT::Patch> patches = chart->patchList();
        if (patches.isEmpty())
            CGATS_THROW("Error: getTestChartPatches() <= 0 in writeCGATSFieldData()");
        auto write = [&](double v, int width, int decimals) {
            writeNumber(stream, number(v, width, decimals), o.usePeriodSeparator);
        };
        stream << "NUMBER_OF_SETS\t" << patches.size() << "\n";
        stream << "BEGIN_DATA";
        for (int i = 0; i < patches.size(); ++i) {
            const KvCT::Patch& patch = patches.at(i);
            if (!writeRowStart(stream, patch, i, *chart, o))
                return false;
            KvCT::MeasuredColorValue* measured = nullptr;
            const bool hasMeasured = patch.measuredColor(condition, measured);
            KvCT::ColorValue* value = nullptr;
            KvCT::SpectralColorValue* spectrum = nullptr;
            const bool hasSpectrum = hasMeasured && measured->colorValue(KV_CS_SPECTRAL, value) && value->asSpectral(spectrum);
            if (o.writeXyz || o.writeXyY) {
                if (!hasSpectrum)
                    CGATS_THROW("writeCGATSFieldData() : did not find spectral measured color.");
                KvCT::XYZColorValue xyz;
                if (!spectrum->convertTo(xyz, spectralConversionMode(condition)))
                    CGATS_THROW("writeCGATSFieldData() : error converting to XYZ");
                if (o.writeXyz)
                    writeXyz(stream, xyz.coordinates(), o);
                if (o.writeXyY) {
                    KvCT::YxyColorValue yxy;
                    if (!xyz.toYxy(yxy))
                        CGATS_THROW("writeCGATSFieldData() : error converting to xyY");
                    write(yxy.x(), 8, 5);
                    write(yxy.y(), 8, 5);
                    write(yxy.Y(), 8, 5);
                }
            }
            if (o.writeLab) {
                KvCT::LabColorValue lab;
                KvCT::LabColorValue* stored = nullptr;
                if (hasMeasured && measured->colorValue(KV_CS_LAB, value) && value->asLab(stored)) {
                    lab = *stored;
                } else if (hasSpectrum) {
                    if (!spectrum->convertTo(lab, 1, 0))
                        CGATS_THROW("writeCGATSFieldData() : error converting to Lab");
                } else {
                    CGATS_THROW("writeCGATSFieldData() : did not find spectrals or labs.");
                }
                write(lab.L(), 8, 2);
                write(lab.a(), 8, 2);
                write(lab.b(), 8, 2);
            }
            if (o.writeLch) {
                if (!hasSpectrum)
                    CGATS_THROW("writeCGATSFieldData() : did not find spectral measured color.");
                KvCT::LabColorValue lab;
                KvCT::LchColorValue lch;
                if (!spectrum->convertTo(lab, 1, 0))
                    CGATS_THROW("writeCGATSFieldData() : error converting to Lab");
                if (!lab.convertTo(lch))
                    CGATS_THROW("writeCGATSFieldData() : error converting to Lch");
                if (!o.writeLab)
                    writeNumber(stream, QString("%1\t").arg(lab.L()), o.usePeriodSeparator);
                write(lch.C(), 8, 2);
                write(lch.h(), 8, 2);
            }
            if (o.writeSpectrum) {
                if (!hasSpectrum)
                    CGATS_THROW("writeCGATSFieldData() : did not find spectral measured color.");
                for (double v : spectrum->coordinates())
                    write(o.use0To1Scale ? v : v * 100, 10, 4);
            }
        }
        stream << "\nEND_DATA\n";
        return true;
    } catch (const Exception& e) {
        CGATSLog::info(QString::fromUtf8(e.what()));
    } catch (...) {
        CGATSLog::error(kMoldrin5FileLocation, "Unknown error in writeCGATSFieldData(");
    }
    return false;
}

bool CGATSMoldrin5File::locationFromSampleName(int sampleId, const QString& name, KvCT::PatchLocation& location)
{
    LocationCode code;
    if (!parseLocationCode(name, code))
        return false;
    location.setRow(code.number);
    location.setColumn((std::max(code.block, 1) - 1) * 26 + code.letter);
    location.setPage(1);
    location.setSampleId(sampleId);
    layoutRows = std::max(layoutRows, location.row());
    layoutColumns = std::max(layoutColumns, location.column());
    return true;
}
