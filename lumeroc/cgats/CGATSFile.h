#pragma once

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
    virtual bool parseDataLine(const QString& line, const CGATSHeaderInfo* header, KvCT::Patch& patch) = 0;

    static CGATSFile* openForRead(const QString& path, CGATSOptionsInfo& options);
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

    // A data line split into its values: commas read as periods, leading white space dropped.
    static QStringList splitDataLine(const QString& line);
    static int channelCount(int colorSpace);
    // Writer services shared by the dialects.
    static QString sampleNameText(const KvCT::Patch& patch, int columnsPerPage, bool useLocationCode);
    static QStringList deviceFieldNames(int channels);
    static QString number(double value, int width, int decimals);
    // The field names up to the spectrum that both dialects write, in their order; the dialect names
    // the sample-id field and the spectral prefix. False when the first patch's target cannot be written.
    static bool writtenFieldNames(const CGATSOptionsInfo& options, const KvCT::Patch& first,
                                  const QString& sampleIdField, const QString& spectralPrefix, QStringList& names);
    static void writeDataFormat(QTextStream& stream, const QStringList& names);
    // A data row's leading values: sample id (the row number when the patch has none), sample name
    // and the target's device values; false when the patch has no target.
    static bool writeRowStart(QTextStream& stream, const KvCT::Patch& patch, int index, int columnsPerPage,
                              const CGATSOptionsInfo& options);

    int pageCounter = 0;
    int layoutRows = 0;
    int layoutColumns = 0;
    QStringList headerLines;
    bool locationsValid = false;
    bool colorimetricPercent = false;
    bool spectralPercent = false;

protected:
    // Fills headerLines with every line before BEGIN_DATA; false for an empty or single-line file.
    bool collectHeaderLines(QTextStream& stream);
    // Reads the data lines after BEGIN_DATA (at most the announced count, never past END_DATA or the end).
    bool readDataLines(QTextStream& stream, const QString& marker, int count, QStringList& lines);
    // Decides once per file whether XYZ and spectral columns are percentages.
    void decidePercentScales(const QStringList& lines, const CGATSHeaderInfo& header);
    void askMeasurementCondition(CGATSHeaderInfo& header);
    int finishReferenceLoad(QFile& file, QTextStream& stream, QList<KvCT::Patch>& patches, const QString& location,
                            bool waitCursor);
    // Stores one colour value as a measured value of the header's condition.
    static void storeMeasured(KvCT::Patch& patch, int condition, KvCT::ColorValue* value);
    // Reads the own and Moldrin5 column groups after the sample name; false when values run out.
    bool parseColorGroups(const QStringList& parts, int& index, const CGATSHeaderInfo* header, KvCT::Patch& patch,
                          bool convertLch);
};
