/*
 * Writes a chart as tab separated CGATS text: header, data format, then rows. save derives the
 * options from the chart and calls writeFile, which runs the three writers on one stream. Column
 * names and row values come from separate methods that read the same CGATSOptionsInfo, so both
 * need the same options and the same column order. A patch that lacks the colour data its columns
 * need ends the block by an exception, which writeDataBlock turns into a logged false.
 */
#include "CGATSMoldrin5File.h"
#include "LogLocation.h"

#include "CGATSLog.h"
#include "CGATSSave.h"
#include "ChartNames.h"

#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"
#include "Exception.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {
const char* const kMoldrin5FileLocation = "Sources/Common/CGATSMoldrin5File";

// A macro, because __LINE__ has to expand where the error is thrown; in a function it would be the
// same line for each error.
#define CGATS_THROW(text) throw Exception(QString("%1:%2 -> %3").arg(kMoldrin5FileLocation).arg(__LINE__).arg(text))

QString instrumentName(int type)
{
    switch (type) {
    case 0: return "oxel";
    case 1: return measurementDeviceStoredName(1);
    case 2: return "Oxel Kelt";
    case 5: case 6: case 7: case 8: return "Oxel Tabro";
    default: return "Unknown";
    }
}

// Conditions outside 0 to 5, among them the -1 that save passes, give -1, which goes to convertTo
// unchanged.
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
    // Shifts the codes to start at 0: 2 gives 0 and 17 gives 15; anything outside gives -1.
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
        // The first patch speaks for the whole chart. An empty chart skips this block and fails
        // later in writeHeader.
        const bool located = chart->patches().first().location().isComplete();
        o.writeSampleName = located;
        o.writeSampleNameLocationCode = located;
    }
    // With -1 there is no measurement condition, and the header gets no MEASUREMENT_SOURCE line.
    return writeFile(path, chart, o, -1);
}

bool CGATSMoldrin5File::writeFile(const QString& path, TestChartInfo* chart, const CGATSOptionsInfo& o, int condition)
{
    return saveWholeFile(path, LOG_HERE, [&](QTextStream& stream) {
        // Has to come before the first write, since the header can hold a degree sign, which is
        // not ASCII.
        stream.setCodec("UTF-8");
        // The && chain fixes the order of the sections and stops at the first that fails.
        return writeHeader(stream, chart, condition) && writeCGATSFieldHeader(stream, chart, o)
            && writeCGATSFieldData(stream, chart, o, condition);
    });
}

// Needs a chart that is not null; save tests for it before it gets here.
bool CGATSMoldrin5File::writeHeader(QTextStream& stream, TestChartInfo* chart, int condition)
{
    const QDateTime now = QDateTime::currentDateTime();
    // A CGATS file opens with its identifier; the dialect's keywords follow on the next lines, its
    // row length first, by which readers (ours among them) know the dialect.
    stream << "CGATS.17\n";
    stream << "TVOROWLENGTH\t" << chart->numberPatchRows() << "\n";
    stream << "CREATED\t\"" << now.toString("MM/dd/yyyy") << "\t#Time:\t" << now.toString("hh:mm:ss") << "\"\n";
    // The line is left out for a single page, so its absence does not mean that the count is
    // unknown.
    if (chart->computedPageCount() > 1)
        stream << "NumberOfStrips\t" << chart->computedPageCount() << "\n";
    stream << "INSTRUMENTATION\t\"" << instrumentName(chart->measurementDevice()) << " ; Serial number "
           << chart->measurementDeviceSerialNumber() << "\"\n";
    if (condition != -1) {
        // Condition 2 ends the text with "Filter=UVcut". A condition without an entry, such as 3,
        // still gets the line, with nothing between the quotes.
        static const QMap<int, QString> filters{{0, "no"}, {1, "D50"}, {2, "UVcut"}};
        const QString source = filters.contains(condition)
            ? QString::fromUtf8("Illumination=D50\tObserverAngle=2\u00b0\tWhiteBase=Abs\tFilter=") + filters.value(condition)
            : QString();
        stream << "MEASUREMENT_SOURCE\t\"" << source << "\"\n";
    }
    stream << "ILLUMINATION_NAME\t\"D50\"\n";
    stream << "OBSERVER_ANGLE\t\"2\"\n";
    stream << "KEYWORD\t\"SampleID\"\n";
    // Tested before first() below, which needs a patch. By now most of the header is in the
    // stream, so false means the output is incomplete.
    if (chart->patches().isEmpty())
        return false;
    // The same test by which save turns on the name column.
    if (chart->patches().first().location().isComplete())
        stream << "KEYWORD\t\"SAMPLE_NAME\"\n";
    return true;
}

bool CGATSMoldrin5File::writeCGATSFieldHeader(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& o)
{
    // With the prefix "nm" the band at 400 is named "nm400". The empty list means that no further
    // columns follow.
    return writeFieldHeader(stream, *chart, o, "SampleID", "nm", {}, LOG_HERE);
}

// The colorimetric values of this dialect come from the spectrum (converted under the measurement
// condition's mode), L*a*b* from a stored one when the patch has it; the Quorlen dialect derives them
// all from one L*a*b* instead, so the two rows only look alike.
bool CGATSMoldrin5File::writeCGATSFieldData(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& o,
                                            int condition)
{
    // The groups have to follow the order in writtenFieldNames: XYZ, xyY, L*a*b*, LCh, spectrum.
    // The callback has no result, so each failure is thrown.
    return writeDataBlock(stream, *chart, o, LOG_HERE, [&](const KvCT::Patch& patch, int) {
        KvCT::MeasuredColorValue* measured = nullptr;
        const bool hasMeasured = patch.measuredColor(condition, measured);
        KvCT::ColorValue* value = nullptr;
        KvCT::SpectralColorValue* spectrum = nullptr;
        // The && keeps measured from being used when the patch has no colour for this condition.
        const bool hasSpectrum = hasMeasured && measured->spectralValue(spectrum);
        if (o.writeXyz || o.writeXyY) {
            if (!hasSpectrum)
                CGATS_THROW("writeCGATSFieldData() : did not find spectral measured color.");
            KvCT::XYZColorValue xyz;
            if (!spectrum->convertTo(xyz, spectralConversionMode(condition)))
                CGATS_THROW("writeCGATSFieldData() : error converting to XYZ");
            if (!writeXyzFields(stream, xyz, o))
                CGATS_THROW("writeCGATSFieldData() : error converting to xyY");
        }
        if (o.writeLab) {
            KvCT::LabColorValue lab;
            KvCT::LabColorValue* stored = nullptr;
            // value and stored are set step by step along this chain, so the order of the calls
            // matters. If one step fails, the spectrum is the second choice, and without that the
            // row fails.
            if (hasMeasured && measured->colorValue(KV_CS_LAB, value) && value->asLab(stored)) {
                lab = *stored;
            } else if (hasSpectrum) {
                // The arguments are fixed here and in the LCh group below, so unlike XYZ this
                // conversion does not follow the condition.
                if (!spectrum->convertTo(lab, 1, 0))
                    CGATS_THROW("writeCGATSFieldData() : error converting to Lab");
            } else {
                CGATS_THROW("writeCGATSFieldData() : did not find spectrals or labs.");
            }
            writeValue(stream, lab.L(), 8, 2, o);
            writeValue(stream, lab.a(), 8, 2, o);
            writeValue(stream, lab.b(), 8, 2, o);
        }
        if (o.writeLch) {
            // Here only a spectrum counts: a stored L*a*b* that was enough for the group above
            // does not serve for LCh.
            if (!hasSpectrum)
                CGATS_THROW("writeCGATSFieldData() : did not find spectral measured color.");
            KvCT::LabColorValue lab;
            if (!spectrum->convertTo(lab, 1, 0))
                CGATS_THROW("writeCGATSFieldData() : error converting to Lab");
            if (!writeLch(stream, lab, o))
                CGATS_THROW("writeCGATSFieldData() : error converting to Lch");
        }
        if (o.writeSpectrum) {
            if (!hasSpectrum)
                CGATS_THROW("writeCGATSFieldData() : did not find spectral measured color.");
            writeSpectrum(stream, spectrum->coordinates(), o);
        }
    });
}

bool CGATSMoldrin5File::locationFromSampleName(int sampleId, const QString& name, KvCT::PatchLocation& location)
{
    // One page: unlike the Quorlen dialect, a code "A1" does not start another.
    LocationCode code;
    // A name that is no location code returns false and leaves location as it was.
    if (!parseLocationCode(name, code))
        return false;
    placeAtCode(code, sampleId, 1, location);
    return true;
}
