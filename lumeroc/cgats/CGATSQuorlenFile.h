#pragma once

#include "CGATSFile.h"

// The program's own CGATS dialect: reader and writer shared by its three flavours.
class CGATSQuorlenFile : public CGATSFile
{
public:
    CGATSQuorlenFile();
    ~CGATSQuorlenFile() override;

    bool save(const QString& path, TestChartInfo* chart) override;
    // The chart's measurements of a condition into the file the condition names (outputPath),
    // described by the given file's name; false for a chart without patches.
    bool saveWithOptions(const QString& path, TestChartInfo* chart, int measurementCondition) override;
    int referenceTargetCode() const override { return 0; }
    bool locationFromSampleName(int sampleId, const QString& sampleName, KvCT::PatchLocation& location) override;

    virtual QString illuminationName(int illuminant) const;

    bool writeHeader(QTextStream& stream, const QString& descriptor, TestChartInfo* chart, int measurementCondition);
    bool writeCGATSFieldHeader(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& options);
    bool writeCGATSFieldData(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& options,
                             int measurementCondition);

    // The density columns of the selected density type: one (Type 1, Type 2) or four.
    static QStringList densityFieldNames();

    CGATSOptionsInfo options;

protected:
    // Writes header, field format and data to path through a save file; false when anything failed.
    bool writeFile(const QString& path, const QString& descriptor, TestChartInfo* chart, int measurementCondition);
};
