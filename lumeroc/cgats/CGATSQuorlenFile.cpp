/*
 * Writes charts in the program's own CGATS dialect and places samples on pages by their names.
 * save() and saveWithOptions() both end in writeFile(), which sends header, field names and data
 * rows through one stream in that order. The options member steers all three, so a subclass need
 * only set its flags before it calls on. Field names and row values are produced separately and
 * must agree in number and order. The density type comes from QuorlenSettings instead, and a patch
 * that lacks a required value raises an exception.
 */
#include "CGATSQuorlenFile.h"
#include "LogLocation.h"

#include "CGATSLog.h"
#include "CGATSSave.h"
#include "ChartNames.h"
#include "PaperWhite.h"

#include "DensityColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"
#include "Exception.h"
#include "QuorlenSettings.h"
#include "DeviceBaseCalibration.h"

#include <QDateTime>
#include <QFileInfo>

#include <memory>

namespace {
const char* const kQuorlenFileLocation = "Sources/Common/CGATSQuorlenFile";

QString throwSite(int line)
{
    return QString("%1:%2").arg(kQuorlenFileLocation).arg(line);
}

// A macro rather than a function, so that __LINE__ is taken where the throw is written.
#define CGATS_THROW(text) throw Exception(QString("%1 -> %2").arg(throwSite(__LINE__), text))

// The density colour space of the selected density type, found by exact name (0, Status T, when none).
int selectedDensitySpace()
{
    const QString selected = QuorlenSettings::instance()->selectedDensityType();
    const QMap<int, QString>& names = DeviceBaseCalibration::densityStatusNames();
    int status = 0;
    // The map leads from status code to name, so a name can only be found by walking through the
    // values.
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (it.value() == selected) {
            status = it.key();
            break;
        }
    }
    return DeviceBaseCalibration::densityStatusToColorSpace(status);
}
} // namespace

CGATSQuorlenFile::CGATSQuorlenFile()
{
    colorimetricPercent = false;
    spectralPercent = false;
}

CGATSQuorlenFile::~CGATSQuorlenFile() = default;

// A code outside 0 to 18 gives an empty name.
QString CGATSQuorlenFile::illuminationName(int illuminant) const
{
    static const QMap<int, QString> names{{0, "Custom"}, {1, "D50"}, {2, "D55"}, {3, "D65"}, {4, "D75"},
                                          {5, "Daylight"}, {6, "Tungsten"}, {7, "A"}, {8, "StudioTungsten"},
                                          {9, "E"}, {10, "F1"}, {11, "F2"}, {12, "F3"}, {13, "F7"}, {14, "F8"},
                                          {15, "F9"}, {16, "F10"}, {17, "F11"}, {18, "F12"}};
    return names.value(illuminant);
}

// The names must match the columns of writeCGATSFieldData(): one for Type 1 or Type 2, otherwise
// visual, red, green and blue in this order.
QStringList CGATSQuorlenFile::densityFieldNames()
{
    const int space = selectedDensitySpace();
    if (space == KV_CS_DENSITY_TYPE1)
        return {"D_TYPE_1"};
    if (space == KV_CS_DENSITY_TYPE2)
        return {"D_TYPE_2"};
    return {"D_VIS", "D_RED", "D_GREEN", "D_BLUE"};
}

// Leaves only the sample and ink columns, as far as the options ask for them. The flags are
// cleared in the options member itself, so they stay off for later calls on this object.
bool CGATSQuorlenFile::save(const QString& path, TestChartInfo* chart)
{
    options.writeXyz = options.writeXyY = options.writeLab = options.writeLch = false;
    options.writeSpectrum = options.writeDensity = options.writeMinusPaper = false;
    return writeFile(path, QFileInfo(path).completeBaseName(), chart, -1);
}

bool CGATSQuorlenFile::saveWithOptions(const QString& path, TestChartInfo* chart, int measurementCondition)
{
    if (!chart || chart->patches().isEmpty())
        return false;
    // The descriptor is taken from the path as given, not from the result of outputPath().
    return writeFile(outputPath(path, measurementCondition), QFileInfo(path).completeBaseName(), chart,
                     measurementCondition);
}

bool CGATSQuorlenFile::writeFile(const QString& path, const QString& descriptor, TestChartInfo* chart,
                                 int measurementCondition)
{
    if (!chart)
        return false;
    // A failed write keeps the previous file, if any, as it was.
    if (!saveWholeFile(path, LOG_HERE, [&](QTextStream& stream) {
            // The parts run in file order, and the first one that returns false keeps the later
            // ones from running.
            return writeHeader(stream, descriptor, chart, measurementCondition)
                && writeCGATSFieldHeader(stream, chart, options)
                && writeCGATSFieldData(stream, chart, options, measurementCondition);
        }))
        return false;
    // Only the user's own choice writes decimal commas; the log says what the file is then good for.
    if (!options.usePeriodSeparator)
        CGATSLog::info(QString("%1 is written with decimal commas: other CGATS readers (Little CMS, ArgyllCMS) "
                               "cannot read it.").arg(path));
    return true;
}

bool CGATSQuorlenFile::writeHeader(QTextStream& stream, const QString& descriptor, TestChartInfo* chart,
                                   int condition)
{
    const bool colorimetric = options.writeLab || options.writeLch;
    const QString illumination = illuminationName(options.illuminant);
    // Observer 0 stands for 2 degrees; any other value is written as 10.
    const QString observer = options.observer == 0 ? "2" : "10";
    stream << "CGATS.17\n\n";
    stream << "ORIGINATOR\t\"Quorlen - Torvane, Inc.\"\n";
    stream << "INSTRUMENTATION\t\"" << measurementDeviceStoredName(chart->measurementDevice()) << " ; Serial number "
           << chart->measurementDeviceSerialNumber() << "\"\n";
    stream << "DESCRIPTOR\t\"" << descriptor << "\"\n";
    // With -1 no single measurement condition applies, so no source is named.
    if (condition != -1) {
        static const QMap<int, QString> sources{{0, "MeasurementCondition=M0\tFilter=no"},
                                                {1, "MeasurementCondition=M1\tFilter=D50"},
                                                {2, "MeasurementCondition=M2\tFilter=UVcut"}};
        stream << "MEASUREMENT_SOURCE\t\"" << sources.value(condition) << "\"\n";
    }
    if (colorimetric) {
        stream << "ILLUMINATION_NAME\t\"" << illumination << "\"\n";
        stream << "OBSERVER_ANGLE\t\"" << observer << "\"\n";
    }
    static const QList<int> filterDevices{1, 3, 5, 6, 7, 8};
    if (filterDevices.contains(chart->measurementDevice())) {
        static const QMap<int, QString> filters{{0, "no"}, {1, "D50"}, {2, "UV"}};
        // Condition 1 writes D50; a condition outside the map, such as -1, writes an empty pair of
        // quotes.
        stream << "FILTER\t\"" << filters.value(condition) << "\"\n";
    }
    if (colorimetric) {
        // A tab inside a quoted value is white space to other readers: the pair is separated by a blank.
        stream << "WEIGHTING_FUNCTION\t\"ILLUMINANT, " << illumination << "\"\n";
        stream << "WEIGHTING_FUNCTION\t\"OBSERVER, " << observer << " degree\"\n";
    }
    if (options.writeDensity) {
        stream << "DENSITY_FILTER_STANDARD\t\"" << QuorlenSettings::instance()->selectedDensityType() << "\"\n";
        stream << "DENSITY_WHITE_REFERENCE\t\"" << (options.writeMinusPaper ? "Relative white" : "Absolute white")
               << "\"\n";
    }
    // An unsupported calibration costs only its own entry: it is logged, and the header goes on.
    if (!writeDeviceCalibrationStandard(stream, chart->calibrationStandard()))
        CGATSLog::error(LOG_HERE, QString("Unsupported calibration %1 not written to CGATS output file.")
                                                  .arg(chart->calibrationStandard()));
    stream << "CREATED\t\t\"" << QDateTime::currentDateTime().toString(Qt::ISODate) << "\"\n";
    const TestChartColorSpace colorSpace = chart->colorSpace();
    if (colorSpace >= ChartColorSpaceCMYK1 && colorSpace <= ChartColorSpaceCMYK4) {
        // The number of extra colours is the enum's numeric value less one, so the loop depends on
        // how the enum is numbered: a value of 3 would write PLUS_1_COLOR and PLUS_2_COLOR.
        for (int n = 1; n <= colorSpace - 1; ++n)
            stream << QString("PLUS_%1_COLOR\t").arg(n) << TestChartInfo::plusNColorText(chart->plusNColor(n)) << "\n";
        stream << "\n";
    }
    return true;
}

bool CGATSQuorlenFile::writeCGATSFieldHeader(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& o)
{
    // Density names are passed only when density is written, because the rows carry those values
    // under the same flag.
    return writeFieldHeader(stream, *chart, o, "SAMPLE_ID", "SPECTRAL_NM", o.writeDensity ? densityFieldNames() : QStringList(),
                            LOG_HERE);
}

// Every colorimetric value of this dialect is derived from one L*a*b* (of the spectrum under the
// options' illuminant and observer, else the stored one); the Moldrin5 dialect converts its spectrum
// for each instead, so the two rows only look alike.
bool CGATSQuorlenFile::writeCGATSFieldData(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& o,
                                           int condition)
{
    const bool colorimetric = o.writeXyz || o.writeXyY || o.writeLab || o.writeLch;
    // Looked up once for all rows. densityFieldNames() has made its own lookup, so the setting
    // must not change between field names and data.
    const int densitySpace = selectedDensitySpace();
    // The paper densities stay zero unless minus-paper is chosen and a paper patch is found, so
    // the rows can subtract them in every case.
    KvCT::DensityColorValue paperVisual(QVector<double>{0, 0, 0}, KV_CS_DENSITY_VISUAL);
    KvCT::DensityColorValue paperDensity(QVector<double>{0, 0, 0}, densitySpace);
    if (o.writeDensity && o.writeMinusPaper) {
        KvCT::Patch paper;
        if (PaperWhite::find(paper, chart->patchList())) {
            PaperWhite::density(paper, condition, paperVisual);
            PaperWhite::density(paper, condition, paperDensity);
        }
    }
    return writeDataBlock(stream, *chart, o, LOG_HERE, [&](const KvCT::Patch& patch, int i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        const bool hasMeasured = patch.measuredColor(condition, measured);
        KvCT::LabColorValue lab;
        bool hasLab = false;
        KvCT::ColorValue* value = nullptr;
        // A spectrum takes precedence over a stored Lab value, because only the spectrum can
        // follow the chosen illuminant and observer; a stored value is used as it is. The
        // conversion also runs when no colorimetric column is wanted, and its failure then throws
        // as well.
        if (hasMeasured && measured->colorValue(KV_CS_SPECTRAL, value)) {
            KvCT::SpectralColorValue* spectrum = nullptr;
            value->asSpectral(spectrum);
            if (!spectrum || !spectrum->convertTo(lab, o.illuminant, o.observer))
                CGATS_THROW("writeCGATSFieldData() : error converting to Lab");
            hasLab = true;
        } else if (hasMeasured && measured->colorValue(KV_CS_LAB, value)) {
            KvCT::LabColorValue* stored = nullptr;
            value->asLab(stored);
            // A null pointer leaves hasLab false, which matters only if a colorimetric column is
            // wanted.
            if (stored) {
                lab = *stored;
                hasLab = true;
            }
        }
        if (colorimetric && !hasLab) {
            // A short row would shift every later column: the patch cannot be written.
            CGATS_THROW(QString("writeCGATSFieldData() : patch %1 has no colorimetric data").arg(i + 1));
        }
        // XYZ and xyY share one conversion from lab, so the two cannot disagree.
        if (o.writeXyz || o.writeXyY) {
            KvCT::XYZColorValue xyz;
            if (!lab.convertTo(xyz))
                CGATS_THROW("writeCGATSFieldData() : error converting Lab to XYZ");
            if (!writeXyzFields(stream, xyz, o))
                CGATS_THROW("writeCGATSFieldData() : error converting XYZ to xyY");
        }
        if (o.writeLab) {
            writeValue(stream, lab.L(), 8, 2, o);
            writeValue(stream, lab.a(), 8, 2, o);
            writeValue(stream, lab.b(), 8, 2, o);
        }
        if (o.writeLch && !writeLch(stream, lab, o))
            CGATS_THROW("writeCGATSFieldData() : error converting to Lch");
        if (o.writeSpectrum) {
            KvCT::SpectralColorValue* spectrum = nullptr;
            if (!hasMeasured || !measured->spectralValue(spectrum))
                CGATS_THROW("writeCGATSFieldData() : did not find spectral measured color.");
            QVector<double> values = spectrum->coordinates();
            // From 380 to 730 nm in steps of 10 there are 36 values. Skipping two (380 and 390)
            // and taking 31 leaves 400 to 700 nm. A spectrum of another length is written whole,
            // whichever range is chosen.
            if (!o.use380To730Range && values.size() == 36)
                values = values.mid(2, 31);
            writeSpectrum(stream, values, o);
        }
        if (o.writeDensity) {
            KvCT::SpectralColorValue* spectrum = nullptr;
            KvCT::DensityColorValue visual(KV_CS_DENSITY_VISUAL);
            KvCT::DensityColorValue density(densitySpace);
            // Both densities are computed from the spectrum. The tests must keep this order, as
            // spectrum is set by spectralValue() and used by the conversions after it.
            if (!hasMeasured || !measured->spectralValue(spectrum) || !spectrum->convertTo(visual)
                || !spectrum->convertTo(density))
                CGATS_THROW("writeCGATSFieldData() : did not find spectral reflectance or density.");
            // Gives -10000 for a coordinate that does not exist, so the row keeps its number of
            // columns.
            auto coordinate = [](const KvCT::DensityColorValue& d, int k) {
                return d.coordinates().size() > k ? d.coordinates().at(k) : -10000.0;
            };
            // The same decision as the field names: one value for Type 1 and Type 2, four otherwise.
            if (densitySpace == KV_CS_DENSITY_TYPE1 || densitySpace == KV_CS_DENSITY_TYPE2) {
                writeValue(stream, coordinate(density, 0) - coordinate(paperDensity, 0), 8, 2, o);
            } else {
                // With minus-paper, a visual density of 1.25 on paper of 0.05 is written as 1.20.
                writeValue(stream, coordinate(visual, 0) - coordinate(paperVisual, 0), 8, 2, o);
                // Index 2 goes under D_RED, 1 under D_GREEN and 0 under D_BLUE, so the coordinates
                // are written from last to first to match the field names.
                for (int k : {2, 1, 0})
                    writeValue(stream, coordinate(density, k) - coordinate(paperDensity, k), 8, 2, o);
            }
        }
    });
}

// Expects the names in file order, because the page is counted across calls in pageCounter. A name
// that is not a location code returns false and leaves both the counter and the location alone.
bool CGATSQuorlenFile::locationFromSampleName(int sampleId, const QString& name, KvCT::PatchLocation& location)
{
    // Each "A1" starts the next page (the Moldrin5 dialect has one page).
    LocationCode code;
    if (!parseLocationCode(name, code))
        return false;
    // Counted before the sample is placed, so A1 itself lands on the new page. For the names A1,
    // A2, A1 the first two share a page and the third opens the next.
    if (name == "A1")
        ++pageCounter;
    placeAtCode(code, sampleId, pageCounter, location);
    return true;
}
