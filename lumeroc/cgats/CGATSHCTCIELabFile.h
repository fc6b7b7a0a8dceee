/*
 * Replaces the header parsing, sample name placement and read scope of the IT8 reader; body
 * reading and the getters for target code and date stay inherited.
 */
#pragma once

#include "CGATSIT8CIELabFile.h"

// Reader of the reference files of the HCT targets.
class CGATSHCTCIELabFile : public CGATSIT8CIELabFile
{
public:
    int loadReference(const QString& path, QList<KvCT::Patch>& patches) override;
    bool readHeader(QTextStream& stream, CGATSHeaderInfo& header) override;
    bool locationFromSampleName(int sampleId, const QString& sampleName, KvCT::PatchLocation& location) override;
    ReadScope readScope() const override { return ReadScope::LabReferenceByLocation; }
};
