#pragma once

#include "Cxf3MeasurementFile1_1.h"
#include "PatchList.h"

#include "CorvexLink.h"

#include <QMap>
#include <QString>

// One side of a device link as the build takes it: the printer profile, its engine colour space (29
// none), its chart's patches, the measurement condition to read and its perceptual settings.
struct LinkBuildSide {
    QString profilePath;
    int colorSpace = 29;
    PatchList_t patches;
    int condition = -1;
    double saturation = 0.0;
    double contrast = 0.0;
};

// Everything a device-link build reads of the workflow, copied before the long engine call. Per-ink
// values are indexed cyan 0, magenta 1, yellow 2, black 3, red 4, green 5, blue 6.
struct LinkBuildRequest {
    LinkBuildSide sides[2];       // 0 source profile (the link's input), 1 destination profile
    int profileVersion = 1;       // 0 version 2, else version 4
    int colorMapping = 0;         // 0 relative with black-point compensation, 1 perceptual, 2 absolute, 3 relative
    int linkType = 1;             // "LinkBlackGenerationType" 0-5
    bool preserve[7] = {};
    int toneRange[7] = {};
    int colorRange[7] = {};
    int solidInkMapping[7] = {0, 0, 0, 1, 0, 0, 0};
    int blackStart = 30, blackWidth = 100, maxBlack = 100, blackCurve = 0;
    bool maximumBlack = false, intelligentBlack = true;
    int totalInkCoverage = 400;
    int gridPoints = 17;
    double sourceSmoothing = 100.0, destinationSmoothing = 100.0;
    QMap<QString, QString> settings; // the link settings, written into the link's metadata
};

// The 1.0 device-link document: it builds no profiles.
class Cxf3LinkProfileFile : public Cxf3MeasurementFile1_1
{
public:
    explicit Cxf3LinkProfileFile(LogStream* log);
    ~Cxf3LinkProfileFile() override;

    // The 1.0 document refuses: it logs the refusal and gives false.
    virtual bool createLinkProfile(const LinkBuildRequest& request, const QString& path, int& status,
                                   KvProgressControlRef progress);

    // code 2: the 1.0 document; code 3: the current one; else null.
    static Cxf3LinkProfileFile* create(const QString& path, int code);
};

// The current device-link document: builds the link from the two sides and the settings.
class Cxf3LinkProfileFile1_1 : public Cxf3LinkProfileFile
{
public:
    explicit Cxf3LinkProfileFile1_1(LogStream* log);
    ~Cxf3LinkProfileFile1_1() override;

    // Builds the link at path. status receives the engine's status (CX_ABORTED after a stop). A stopped
    // build is a failure: nothing is written and the result is false.
    bool createLinkProfile(const LinkBuildRequest& request, const QString& path, int& status,
                           KvProgressControlRef progress) override;
    // One side's colours into the parameters (the engine's "source" side when engineSource).
    virtual bool setLinkData(KvLinkProfileParamsRef params, const PatchList_t& patches, bool engineSource,
                             int condition, int colorSpace);
    // New link parameters (KvLinkProfileParamsRelease) from the request, or false with nothing handed out.
    bool linkProfileParams(const LinkBuildRequest& request, KvLinkProfileParamsRef& out);

    bool setColorLinkType(KvLinkProfileParamsRef params);
    bool setProfileBlackGeneration(KvLinkProfileParamsRef params, const LinkBuildRequest& request);
    bool setPreserveBlackLinkType(KvLinkProfileParamsRef params);
    bool setSaveInkBlackGeneration(KvLinkProfileParamsRef params);
    bool setCustomBlackGeneration(KvLinkProfileParamsRef params, const LinkBuildRequest& request);
    bool setSpectralLinkType(KvLinkProfileParamsRef params);

    // The engine gamut-mapping code of a "ColorMapping" value (-1 for none).
    static int gamutMappingCode(int colorMapping);
};
