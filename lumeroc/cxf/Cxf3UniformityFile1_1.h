#pragma once

#include "Cxf3UniformityFile.h"

// Screen-uniformity asset files (".duxf") of the current version: per grey level k of the run the
// object type "UniformityMeasurement_Grayk" with the emissive XYZ measurement of every grid
// position, in position order.
class Cxf3UniformityFile1_1 : public Cxf3UniformityFile
{
public:
    explicit Cxf3UniformityFile1_1(LogStream* log);
    ~Cxf3UniformityFile1_1() override;

    // A new document for version code 3; null for others.
    static Cxf3UniformityFile1_1* create(int versionCode);
    // The document of a file of version code 3 (code receives the file's code); null otherwise.
    static Cxf3UniformityFile1_1* openForRead(const QString& path, int& versionCode);

    static QString levelObjectType(int level);
    // The display name as it goes into a file name: separators and other characters no file name
    // may hold become "_", control characters go, at most 100 characters. The results page lists
    // a display's files by the same text.
    static QString fileNamePart(const QString& displayName);

    // Writes every level of the run to "<assetFolder>uni_<fileNamePart(display)>_<yyyyMMdd>_<hhmmss>.duxf".
    bool saveAssetFile(DisplayUniformityInfo& run) override;
    // Reads every level into the run's positions; the file must have one measurement per position.
    bool loadAssetFile(const QString& path, DisplayUniformityInfo& run) override;

    virtual bool addMeasuredColors(int level, PatchList_t& patches, KvProfileParamsRef params);
    virtual bool getMeasuredColors(int level, PatchList_t& patches);
    using Cxf3UniformityFile::addMeasuredColors;
    using Cxf3UniformityFile::getMeasuredColors;
};
