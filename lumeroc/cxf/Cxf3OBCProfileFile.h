#pragma once

#include "CorvexPrinter.h"
#include "Cxf3MeasurementFile1_1.h"

class LightingInfo;
class OBCInfo;
class ProfileSettingsInfo;

// The document of a printer profile corrected for the paper's optical brightener (OBC): the chart's
// M0 and M2 measurements, the grey standards ("GrayTarget", and their measurements per condition on the
// base name "Gray"), the OBC state, the settings and the lighting. The current version builds the
// corrected profile, the document embedded; the 1.0 class refuses. Here only the profile build: saving
// and opening OBC parameter documents and workflows belong to the OBC pages.
class Cxf3OBCProfileFile : public Cxf3MeasurementFile1_1
{
public:
    using Cxf3MeasurementFile1_1::Cxf3MeasurementFile1_1;

    // code 2: a 1.0 document, 3: a current one, other codes null. path is the profile to be written.
    static Cxf3OBCProfileFile* create(const QString& path, int code);

    // Builds the profile at the document's path: the chart's M2 spectra corrected by the grey standards
    // of obc (the chart keeps the corrected values), progress to follow and stop the build. status
    // receives the engine's status: a stopped build answers true with the engine's stop status.
    virtual bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                             OBCInfo& obc, KvProgressControlRef progress, int* status);

    static const QString grayType, grayTargetType;
};

class Cxf3OBCProfileFile1_1 : public Cxf3OBCProfileFile
{
public:
    using Cxf3OBCProfileFile::Cxf3OBCProfileFile;
    bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting, OBCInfo& obc,
                     KvProgressControlRef progress, int* status) override;

private:
    // The chart and OBC data, the settings and the lighting into the stream.
    bool saveOBCMeasurements(TestChartInfo& chart, OBCInfo& obc);
    // ... and the settings and lighting into params, which go into the stream too.
    bool writeWorkflowData(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting, OBCInfo& obc,
                           const QMap<QString, QString>& attributes, KvProfileParamsRef params);
};
