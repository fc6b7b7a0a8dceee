#pragma once

#include "Cxf3MeasurementFile1_1.h"

class OBCInfo;

// The documents of optical-brightener compensation (OBC): a printed chart measured under M0 and M2, the
// grey standards ("GrayTarget", and their measurements per condition on the base name "Gray") and the
// OBC record's state as custom attributes. The OBC parameters page saves and reopens them, also from the
// document embedded in a profile. Reads fill the caller's chart and OBC record only when the whole
// document was read: a damaged or foreign document gives false, a log line, and both as they were.
// This class is a document of version 1.0: the chart's and the grey patches' targets with their M0 and
// M2 measurements, the chart's printer parameters and the chart's settings and OBC state as attributes,
// written and read as one text by CxfWrapper; Cxf3OBCParametersFile1_1 is the current version.
class Cxf3OBCParametersFile : public Cxf3MeasurementFile1_1
{
public:
    using Cxf3MeasurementFile1_1::Cxf3MeasurementFile1_1;

    // code 2: a 1.0 document, 3: a current one, other codes null; the path is set.
    static Cxf3OBCParametersFile* create(const QString& path, int code);
    // The document of a file by its version (code receives it; null for another version or a file that
    // cannot be read, with why in failure); its name is the file's base name.
    static Cxf3OBCParametersFile* openForRead(const QString& path, int& code, QString& failure);
    // The document embedded in a profile, read from its text (no path); null when the profile has none.
    static Cxf3OBCParametersFile* openForReadFromProfile(const QString& profilePath, int& code);

    using Cxf3MeasurementFile1_1::load;
    virtual bool load(TestChartInfo& chart, OBCInfo& obc);
    virtual bool loadFromProfile(TestChartInfo& chart, OBCInfo& obc);
    // The whole text into the document's patches, grey patches, attributes and calibration standard;
    // they change only when the whole text was read.
    virtual bool readOBCData(const QString& text);
    // The document's patches, grey patches and attributes into the chart and the OBC record.
    virtual bool updateModel(TestChartInfo& chart, OBCInfo& obc);
    // The chart, the record's grey patches, the chart's settings and the record's state into the stream.
    virtual bool saveOBCMeasurements(TestChartInfo& chart, OBCInfo& obc);
    // saveOBCMeasurements, then the file (written through a temporary file).
    virtual bool saveOBCFile(TestChartInfo& chart, OBCInfo& obc);

    const PatchList_t& grayPatches() const { return m_grayPatches; }

    static const QString grayType, grayTargetType;

protected:
    // The version code of a file; false, with the reason logged and in failure, for a file that cannot
    // be read or carries no version.
    static bool readFileVersion(const QString& path, int& code, QString& failure);
    // Whether the patch holds measurements of both M0 and M2.
    static bool hasM0AndM2(const KvCT::Patch& patch);

    PatchList_t m_grayPatches;
};

// OBC parameter documents of the current version: the measurement document's object types.
class Cxf3OBCParametersFile1_1 : public Cxf3OBCParametersFile
{
public:
    using Cxf3OBCParametersFile::Cxf3OBCParametersFile;
    using Cxf3OBCParametersFile::load;

    bool load(TestChartInfo& chart, OBCInfo& obc) override;
    bool loadFromProfile(TestChartInfo& chart, OBCInfo& obc) override;
    // The chart's targets and measurements, then (when the record has grey patches) the grey targets,
    // the record's attributes and the grey measurements of every condition the first grey patch holds.
    bool saveOBCMeasurements(TestChartInfo& chart, OBCInfo& obc) override;

    // "GrayTarget" into the grey patches and the record's patches.
    virtual bool readGrayTargets(OBCInfo& obc);
    virtual bool readOBCAttributes(OBCInfo& obc);
};
