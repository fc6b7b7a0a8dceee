#pragma once

#include "Cxf3PatchSetFile1_1.h"

// Measurement documents of version 1.0 and the measurement interface that every measurement-bearing
// document shares. A 1.0 document reads the measurement files of earlier releases through the CxF
// wrapper's measurement reader.
class Cxf3MeasurementFile : public Cxf3PatchSetFile1_1
{
public:
    explicit Cxf3MeasurementFile(LogStream* log);
    ~Cxf3MeasurementFile() override;

    // Factories: code 2 (1.0) and 3 (1.1); null for other codes. create throws Exception for a 1.0
    // document without targets; openForRead gives null and readVersion's message in failure for a
    // file whose version cannot be read.
    static Cxf3MeasurementFile* create(const QString& path, bool withTargets, int versionCode);
    static Cxf3MeasurementFile* openForRead(const QString& path, int& versionCode, QString& failure);

    using Cxf3PatchSetFile1_1::load;   // the document itself, as CxfIO reads it
    virtual bool load(TestChartInfo& chart, int workflowType);
    virtual bool measurementObjectName(int condition, const QString& base, QString& name);
    virtual bool measurementCondition(int& condition);
    // Targets and measurements of the CxF data kept in an ICC profile, read in memory.
    virtual bool loadFromProfileData(const QString& profilePath, PatchList_t& patches, int targetColorSpace,
                                     int condition);

    PatchList_t* patchList() { return &m_patches; }
    int patchCount() const { return m_patches.size(); }
    bool calibrationStandard(int& value) const;
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // The file a reader reads (nothing is opened yet), named after it (its base name).
    void setReadFile(const QString& path);

protected:
    int m_calibrationStandard = -1;
    QString m_name;
};
