/*
 * Declares a reader that cannot write: both save methods just return false. Reading a header fills
 * the target code and production date, which the getters then hand out.
 */
#pragma once

#include "LogLocation.h"
#include "CGATSFile.h"

// Reader of IT8.7/1 and IT8.7/2 reference files of scanner targets.
class CGATSIT8CIELabFile : public CGATSFile
{
public:
    CGATSIT8CIELabFile();
    ~CGATSIT8CIELabFile() override;

    int loadReference(const QString& path, QList<KvCT::Patch>& patches) override;
    bool save(const QString&, TestChartInfo*) override { return false; }
    bool saveWithOptions(const QString&, TestChartInfo*, int) override { return false; }
    int referenceTargetCode() const override { return targetCode; }
    QString productionDate() const override { return productionDateText; }
    bool readHeader(QTextStream& stream, CGATSHeaderInfo& header) override;
    bool readBody(QTextStream& stream, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches) override;
    int expectedFieldCount(const CGATSHeaderInfo& header) const override;
    // False for each name: sample names place no patch here, which the HCT reader changes.
    bool locationFromSampleName(int, const QString&, KvCT::PatchLocation&) override { return false; }
    ReadScope readScope() const override { return ReadScope::LabReference; }

    // Stays -1 while no target is recognised; meaningful only after readHeader.
    int targetCode = -1;
    // The quoted header text as it stands; the HCT reader composes month/day/year instead.
    QString productionDateText;

protected:
    int loadReferenceFile(const QString& path, QList<KvCT::Patch>& patches, const QMessageLogContext& where, bool waitCursor);
};
