#pragma once

#include "LogLocation.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "TestChartInfo.h"

#include "Patch.h"
#include "PatchLocation.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

class QFile;
class QIODevice;
class QTemporaryFile;

namespace KvCT {
class LabColorValue;
class XYZColorValue;
}

// Dialect codes of CGATS files.
enum CGATSVersion : int {
    CGATSUnknown = -1,
    CGATSQuorlenSpectral = 0,
    CGATSQuorlenCIELab = 1,
    CGATSQuorlenCustom = 2,
    CGATSMoldrin5Spectral = 3,
    CGATSMoldrin5CIELab = 4,
    CGATSIT8CIELab = 5,
    CGATSHCTCIELab = 6
};

// Chart types of the device values a file carries (RGB, CMYK, CMYK + 1 to CMYK + 4 follow on).
enum CGATSTestChartType : int {
    CGATSChartTypeNone = -1,
    CGATSChartTypeRGB = 13,
    CGATSChartTypeCMYK = 14
};

// Illuminant and observer codes of the colour value library that CGATS values are read under.
constexpr int kIlluminantD50 = 1;
constexpr int kObserver2 = 0;

// Load status codes.
enum CGATSLoadStatus : int {
    CGATSLoaded = 0,
    CGATSDeclined = 1,
    CGATSError = 2,
    CGATSLayoutMismatch = 3,
    CGATSSingleLine = 4
};

// The base of every CGATS reader and writer: dialect recognition, the factory, the load operations,
// the header reader, the generic body loop, the chart layout and small services for the writers.
class CGATSFile : public QObject
{
public:
    CGATSFile();
    ~CGATSFile() override;

    virtual int loadReference(const QString& path, QList<KvCT::Patch>& patches);
    virtual int loadMeasurements(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches);
    virtual int loadChart(const QString& path, TestChartInfo* chart, CGATSHeaderInfo* header);
    // The file's data sets as they stand, for a caller with no one to ask: no question (the measured
    // values carry the condition the header states, -1 when it states none), no wait cursor, nothing
    // logged but a file that cannot be opened. CGATSLoaded, or CGATSError or CGATSSingleLine with
    // the reason in readFailure(); bounded as every read is (maxFileBytes, maxDataSets, maxLineChars).
    int loadUnattended(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches);
    virtual bool save(const QString& path, TestChartInfo* chart) = 0;
    virtual bool saveWithOptions(const QString& path, TestChartInfo* chart, int measurementCondition) = 0;
    virtual int referenceTargetCode() const;
    virtual QString productionDate() const;
    virtual bool readHeader(QTextStream& stream, CGATSHeaderInfo& header);
    virtual bool readBody(QTextStream& stream, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches);
    virtual int readDeviceCalibrationStandard(const QStringList& lines);
    virtual bool writeDeviceCalibrationStandard(QTextStream& stream, int standard);
    virtual int expectedFieldCount(const CGATSHeaderInfo& header) const;
    virtual bool locationFromSampleName(int sampleId, const QString& sampleName, KvCT::PatchLocation& location) = 0;
    // Fills one patch from one data line, every value from the column its field name gives: sample id
    // and location, the device target, and one measured value holding side by side every colour
    // representation the line carries (XYZ, xyY, L*a*b*, L*C*h, the spectrum on the program's bands).
    virtual bool parseDataLine(const QString& line, const CGATSHeaderInfo* header, KvCT::Patch& patch);

    // What a dialect's data lines give: everything, or the L*a*b* references of scanner targets (with
    // the location in the sample-name column, or in the sample-id column).
    enum class ReadScope { Everything, LabReference, LabReferenceByLocation };
    virtual ReadScope readScope() const { return ReadScope::Everything; }

    // A location code: an optional decimal block number, one capital letter and a decimal number
    // ("A1", "B12", "2B13"). Bounded: blocks up to kMaxLocationBlock, numbers from 1 to kMaxLocationNumber.
    struct LocationCode
    {
        int block = 0;     // 0 when the code has none
        int letter = 0;    // 1 for A to 26 for Z
        int number = 0;
    };
    static constexpr int kMaxLocationBlock = 999;
    static constexpr int kMaxLocationNumber = 99999;
    static bool parseLocationCode(const QString& name, LocationCode& code);
    // Places a patch at a location code's row and column on page (its sample id too) and widens the
    // layout to hold it; the dialects choose the page.
    void placeAtCode(const LocationCode& code, int sampleId, int page, KvCT::PatchLocation& location);

    // The largest file the readers take: far above any real chart (20,000 patches with spectra are
    // about 10 MB). What a reader holds grows with the patches, not the bytes (see maxDataSets), so a
    // file given by mistake or on purpose cannot make the program take gigabytes.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;
    // Opens file (its name set) for reading, as text unless binary, when it is a regular file of at
    // most maxFileBytes; else false, with an error line naming the file and the reason.
    static bool openBounded(QFile& file, const QMessageLogContext& where, bool binary = false);
    static bool openBounded(QFile& file, const QString& location, bool binary = false);
    // The longest line the readers take, in characters: a data line of the most bands and fields is a
    // small part of it. A longer line ends the read as an error, not held whole.
    static constexpr int maxLineChars = 1024 * 1024;
    // The most data sets (patches) a file may hold: each read patch costs about a kilobyte, so a
    // file of small lines under maxFileBytes would otherwise make millions of them.
    static constexpr int maxDataSets = 30000;
    // The most lines before BEGIN_DATA: keywords, comments and a format block of one field a line are
    // a few thousand at most. Every look through the header stops there, so a file of nothing but
    // short header lines costs what this many do.
    static constexpr int maxHeaderLines = 100000;
    // The next line of stream into line; false at the end, and false with tooLong set (and an error
    // line logged) when the line is longer than maxLineChars.
    static bool readLine(QTextStream& stream, QString& line, bool* tooLong = nullptr);
    // The value of a number field, or NaN when it is no finite number ("nan", "inf", "1e999", "x");
    // a decimal comma reads as a point.
    static double readNumber(const QString& text);

    static CGATSFile* openForRead(const QString& path, CGATSOptionsInfo& options);
    // The writer for options, once the folder of the file it will save (path with the measurement
    // condition's suffix) takes a new file; null otherwise, the path and the system's reason in the
    // log. The check leaves no file behind.
    static CGATSFile* openForWrite(const QString& path, CGATSOptionsInfo& options);
    static int detectVersion(QIODevice* device);
    static CGATSFile* create(CGATSOptionsInfo& options);
    // Line ends of a carriage-return-only text turned into line feeds.
    static QByteArray convertLineEndings(const QByteArray& source);
    // A private converted copy of the file, removed when the returned object is deleted; null on failure.
    static std::unique_ptr<QTemporaryFile> convertLineEndingsToTempFile(const QString& path);
    static const QMap<int, QString>& measurementConditionSuffixes();
    static QString defaultSuffix() { return ".txt"; }
    // The file a flavour save writes: the path without a ".txt" extension, the condition's suffix, ".txt".
    static QString outputPath(const QString& path, int measurementCondition);
    static void writeNumber(QTextStream& stream, const QString& text, bool usePeriodSeparator);
    // The short calibration-standard names as the files carry them (never translated).
    static const QMap<int, QString>& calibrationStandardFileNames();

    // The question for the measurement condition of a file that does not state it (answers 0, 1 or 2).
    using ConditionQuestion = std::function<int()>;
    // The calibration-standard question: (target, source, hasSpectral) -> false when declined.
    using CalibrationQuestion = std::function<bool(int& to, int& from, bool hasSpectral)>;
    // Each setter answers the question it replaced.
    static ConditionQuestion setConditionQuestion(ConditionQuestion question);
    static CalibrationQuestion setCalibrationQuestion(CalibrationQuestion question);
    static int askConditionQuestion();

    bool isSingleLineFile(const QString& firstLine) const;
    bool needsMeasurementCondition(const CGATSHeaderInfo& header) const;
    bool convertCalibration(int& from, int& to, QList<KvCT::Patch>& patches);
    void clearPatchLocations(QList<KvCT::Patch>& patches);

    static int intKeywordValue(const QStringList& lines, const QString& keyword);
    static QString stringKeywordValue(const QStringList& lines, const QString& keyword);
    static QString keywordText(const QStringList& lines, const QString& keyword);
    static int instrumentFromHeader(const QStringList& lines);
    static int serialNumberFromHeader(QStringList& lines);
    static int measurementConditionFromHeader(const QStringList& lines);
    bool parseFieldNames(const QStringList& lines, CGATSHeaderInfo& header);

    int paginate(const CGATSHeaderInfo& header, TestChartInfo* chart, QList<KvCT::Patch>& patches);
    int rotate(const CGATSHeaderInfo& header, TestChartInfo* chart, QList<KvCT::Patch>& patches);
    void sortBySampleId(QList<KvCT::Patch>& patches);

    // The channel count of a chart colour space (3 for RGB to 8 for CMYK + 4), 0 for none.
    static int channelCount(int colorSpace);
    // Writer services shared by the dialects.
    // The sample name a data line carries: the patch's location code (column letter, row on the whole
    // chart, unique over every page), or its own sample name ("-" when it has none).
    static QString sampleNameText(const KvCT::Patch& patch, int rowsPerPage, int columnsPerPage, bool useLocationCode);
    static QStringList deviceFieldNames(int channels);
    static QString number(double value, int width, int decimals);
    // The field names up to the spectrum that both dialects write, in their order; the dialect names
    // the sample-id field and the spectral prefix. False when the first patch's target cannot be written.
    static bool writtenFieldNames(const CGATSOptionsInfo& options, const KvCT::Patch& first,
                                  const QString& sampleIdField, const QString& spectralPrefix, QStringList& names);
    static void writeDataFormat(QTextStream& stream, const QStringList& names);
    // XYZ of a Y = 100 white, as the colour engine gives it, on the scale the options choose.
    static void writeXyz(QTextStream& stream, const QVector<double>& xyz, const CGATSOptionsInfo& options);
    // A sample name as a data line carries it: quoted unless it is a plain identifier, so that other
    // readers keep names such as "2B13" or names with blanks in one column.
    static QString sampleNameToken(const QString& name);
    // A data row's leading values: sample id (the row number when the patch has none), sample name
    // and the target's device values; false when the patch has no target.
    static bool writeRowStart(QTextStream& stream, const KvCT::Patch& patch, int index, const TestChartInfo& chart,
                              const CGATSOptionsInfo& options);
    // The field header the dialects write after their keywords: the field names up to the spectrum
    // (writtenFieldNames), then the dialect's own (after), as the data format. False, with the reason
    // logged from location, when the chart has no patches or its first patch's target cannot be written.
    static bool writeFieldHeader(QTextStream& stream, const TestChartInfo& chart, const CGATSOptionsInfo& options,
                                 const QString& sampleIdField, const QString& spectralPrefix, const QStringList& after,
                                 const QMessageLogContext& location);
    // Writes a row's values after its leading ones; throws Exception when the patch cannot be written.
    using RowValues = std::function<void(const KvCT::Patch& patch, int index)>;
    // The data block of the dialects: the count of sets, then a row per patch (the leading values by
    // writeRowStart, the rest by values) and the end. False, with the reason logged from location,
    // when the chart has no patches or a row cannot be written.
    static bool writeDataBlock(QTextStream& stream, const TestChartInfo& chart, const CGATSOptionsInfo& options,
                               const QMessageLogContext& location, const RowValues& values);
    // One number of a data row, tab after, in the decimal separator the options choose.
    static void writeValue(QTextStream& stream, double value, int width, int decimals, const CGATSOptionsInfo& options);
    // The XYZ and the x, y and Y of xyz that the options ask for; false when xyY is asked for and xyz
    // has no chromaticity.
    static bool writeXyzFields(QTextStream& stream, KvCT::XYZColorValue& xyz, const CGATSOptionsInfo& options);
    // The C* and h of lab, its L* first when the row does not carry L*a*b*; false when it does not convert.
    static bool writeLch(QTextStream& stream, KvCT::LabColorValue& lab, const CGATSOptionsInfo& options);
    // Spectral values on the scale the options choose (0 to 1, or percent).
    static void writeSpectrum(QTextStream& stream, const QVector<double>& values, const CGATSOptionsInfo& options);

    // Why the last read of this reader failed, for the person who can mend the file ("line 12: 5
    // values, the format names 7 fields"); empty after a read that succeeded or failed without one.
    QString readFailure() const { return failure; }

    int pageCounter = 0;
    int layoutRows = 0;
    int layoutColumns = 0;
    QStringList headerLines;
    bool locationsValid = false;
    bool colorimetricPercent = false;
    bool spectralPercent = false;

protected:
    // Keeps why for readFailure() (the first reason of a read: later ones follow from it) and
    // returns false, so that a failing check reads `return refuse(...)`.
    bool refuse(const QString& why);
    QString failure;

    // Fills headerLines with every line before BEGIN_DATA; false for an empty or single-line file.
    bool collectHeaderLines(QTextStream& stream);
    // Reads the data lines after BEGIN_DATA (at most the announced count, never past END_DATA or the end).
    bool readDataLines(QTextStream& stream, const QString& marker, int count, QStringList& lines);
    // Decides once per file whether XYZ and spectral columns are percentages.
    void decidePercentScales(const QStringList& lines, const CGATSHeaderInfo& header);
    void askMeasurementCondition(CGATSHeaderInfo& header);

    // The one load of every kind: measurements, charts and reference files differ only in these steps.
    struct LoadSteps
    {
        bool askCondition = false;      // ask for the measurement condition when the file has none
        bool waitCursor = true;
        bool requirePatches = false;    // an empty body is an error
        QString logLocation;            // where failures are logged from; nothing is logged when empty
    };
    int readFile(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches, const LoadSteps& steps);
};
