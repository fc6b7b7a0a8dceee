#pragma once

#include "Cxf3PatchSetFile.h"

// Patch-set documents of the current version (1.1): the class every writing document class derives
// from. Writing colours stamps the document with the application and its version.
class Cxf3PatchSetFile1_1 : public Cxf3PatchSetFile
{
public:
    explicit Cxf3PatchSetFile1_1(LogStream* log);
    ~Cxf3PatchSetFile1_1() override;

    virtual bool hasTargets();
    virtual bool addTargetColors(const QString& objectType, int colorSpace, PatchList_t& list);
    virtual bool addUndefinedTarget();

    // The class that reads a patch-set file of the file's version (the path set, nothing parsed yet),
    // or null for an unknown version; code receives the version code. A file whose version cannot be
    // read gives null and readVersion's message in failure.
    static Cxf3PatchSetFile* openForRead(const QString& path, int& code, QString& failure);

    // A chart's patch groups (core, spot colours, spot-colour corrections, image), printer profile
    // parameters naming its extra inks, and its settings, into the stream (not written to a file).
    bool saveTestChartInfo(TestChartInfo& chart);
    // The patch groups of the current workflow colour space and the chart settings into a chart.
    bool loadColorSpacePatches(TestChartInfo& chart, int step);

    // One patch per colour of an object type in one colour space.
    bool getPatches(const QString& objectType, int colorSpace, PatchList_t& list);
    // The first target of every patch under an object type, with profile parameters (may be null).
    bool addPatchColors(const QString& objectType, PatchList_t& list, KvProfileParamsRef params);

protected:
    // Colours into the stream under an object type, without profile parameters; a refusal is logged
    // with the engine's status and message.
    bool addStreamColors(const QString& objectType, const KvColorRef* colors, int count);
};
