#pragma once

#include "CorvexPrinter.h"
#include "Cxf3MeasurementFile1_1.h"

#include <functional>

class LightingInfo;
class ProfileSettingsInfo;

// Printer ICC profiles as documents: a profile built by this program carries the CxF3 document it was
// built from (targets, measurements, settings, printer parameters). The document reads such a profile
// back as a chart, tells the profile's colour space and whether its settings can be reloaded, and (the
// current version) builds a new printer profile, which the engine writes with the document embedded.
// This class is a profile whose embedded document is of version 1.0: it loads as a 1.0 measurement
// document and refuses to build profiles.
class Cxf3ProfileFile : public Cxf3MeasurementFile1_1
{
public:
    explicit Cxf3ProfileFile(LogStream* log);
    ~Cxf3ProfileFile() override;

    // code 2: a 1.0 document, 3: a current one, other codes null. path is the profile to be written.
    static Cxf3ProfileFile* create(const QString& path, int code);
    // The document for an existing profile by the version of its embedded CxF (1: none, an external
    // profile; 0: an unknown stamp, read as external; 2, 3); null when the engine cannot open the profile.
    static Cxf3ProfileFile* openForRead(const QString& path, int& code);

    using Cxf3MeasurementFile1_1::load;
    bool load(TestChartInfo& chart, int workflowType) override;
    // Builds the printer profile at the document's path from the chart's measurements under its selected
    // condition, the settings and the lighting; progress lets another thread follow and stop the build.
    // status receives the engine's status: a stopped build answers true with the engine's stop status
    // and leaves no file.
    virtual bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                             KvProgressControlRef progress, int* status);
    // The engine colour-space code of the opened profile (RGB 5, CMYK 9, CMYK+1..4 13-16).
    virtual bool colorSpace(int& space);
    // Whether the printer profile settings can be read back from the profile's document.
    virtual bool carriesProfileSettings() const { return true; }
    virtual bool openProfile(const QString& path, const QString& cxfText);

    QString profilePath() const { return m_profilePath; }

protected:
    QString m_profilePath;
    KvProfileRef m_profile = nullptr;
};

// A profile whose embedded document is of the current version: loads as a current measurement document
// and builds printer profiles.
class Cxf3ProfileFile1_1 : public Cxf3ProfileFile
{
public:
    using Cxf3ProfileFile::Cxf3ProfileFile;
    using Cxf3ProfileFile::load;
    bool load(TestChartInfo& chart, int workflowType) override;
    bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                     KvProgressControlRef progress, int* status) override;
};

// Any other profile (no embedded document, or one of an unknown stamp): its patches are the profile's
// colorimetric A2B table sampled, and the user says under which measurement condition they count.
class Cxf3ExternalProfileFile : public Cxf3ProfileFile
{
public:
    using Cxf3ProfileFile::Cxf3ProfileFile;
    using Cxf3ProfileFile::load;
    bool load(TestChartInfo& chart, int workflowType) override;
    bool carriesProfileSettings() const override { return false; }

    // Asks the user for the measurement condition (0 M0, 1 M1, 2 M2); the default runs the condition
    // dialog. Tests replace it. Answers the one it replaced.
    using ConditionQuestion = std::function<int()>;
    static ConditionQuestion setConditionQuestion(ConditionQuestion question);
};
