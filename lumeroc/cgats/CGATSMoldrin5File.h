#pragma once

#include "CGATSFile.h"

// The Moldrin5 dialect: TVO header keywords, location-coded sample names, fixed-decimal numbers.
class CGATSMoldrin5File : public CGATSFile
{
public:
    CGATSMoldrin5File();
    ~CGATSMoldrin5File() override;

    bool save(const QString& path, TestChartInfo* chart) override;
    int referenceTargetCode() const override { return 1; }
    bool locationFromSampleName(int sampleId, const QString& sampleName, KvCT::PatchLocation& location) override;

    bool writeHeader(QTextStream& stream, TestChartInfo* chart, int measurementCondition);
    bool writeCGATSFieldHeader(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& options);
    bool writeCGATSFieldData(QTextStream& stream, TestChartInfo* chart, const CGATSOptionsInfo& options,
                             int measurementCondition);

    // Scanner target type of a reference target code: code - 2 for 2 to 17, else -1.
    static int referenceTargetType(int code);

protected:
    bool writeFile(const QString& path, TestChartInfo* chart, const CGATSOptionsInfo& options, int measurementCondition);
};
