#pragma once

#include "Cxf3MeasurementFile.h"

class DisplayUniformityInfo;

// Screen-uniformity documents of version 1.0: one object type "UniformityMeasurement" with the
// emissive XYZ measurement of each grid position. Read only (the import of older files); the
// current version is Cxf3UniformityFile1_1.
class Cxf3UniformityFile : public Cxf3MeasurementFile
{
public:
    explicit Cxf3UniformityFile(LogStream* log);
    ~Cxf3UniformityFile() override;

    static const QString& objectType();   // "UniformityMeasurement"

    // Adds the condition-5 XYZ measurements of the patches as one object type; false for an empty
    // list or a patch without such a measurement.
    virtual bool addMeasuredColors(const QString& objectType, PatchList_t& patches, KvProfileParamsRef params);
    virtual bool addMeasuredColors(PatchList_t& patches);
    virtual bool getMeasuredColors(PatchList_t& patches);
    // 1.0 documents are not written any more.
    virtual bool saveAssetFile(DisplayUniformityInfo& run);
    // The import: the measurements of a 1.0 file, each with its colour temperature, checked by the
    // run's import check (exactly 9).
    virtual bool loadAssetFile(const QString& path, DisplayUniformityInfo& run);

    QString assetFilePath() const { return m_assetFilePath; }

protected:
    // The XYZ colours of an object type as patches with condition-5 measurements.
    bool readMeasuredColors(const QString& objectType, PatchList_t& patches);
    // Stores the colour temperature of each patch's condition-5 XYZ measurement in it.
    static bool addColorTemperatures(PatchList_t& patches);
    // Display profile parameters for the measurements; null when the engine refuses them, logged as
    // "<caller>(): KvProfileDisplayParamsCreate() failed. Error code = ...".
    KvProfileParamsRef createDisplayParams(const char* caller);

    QString m_assetFilePath;
};
