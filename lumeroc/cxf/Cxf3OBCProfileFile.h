#pragma once

#include "CorvexPrinter.h"
#include "Cxf3OBCParametersFile.h"

class LightingInfo;
class ProfileSettingsInfo;

// The document of a printer profile corrected for the paper's optical brightener (OBC): the OBC
// parameter document's content plus the printer profile settings, the lighting and the workflow
// attributes. The current version builds the corrected profile, the document embedded, and saves and
// loads a printer profiling workflow; the 1.0 class saves and loads workflows as one text written and
// read by CxfWrapper, and refuses to build profiles.
class Cxf3OBCProfileFile : public Cxf3OBCParametersFile1_1
{
public:
    using Cxf3OBCParametersFile1_1::Cxf3OBCParametersFile1_1;

    // code 2: a 1.0 document, 3: a current one, other codes null. path is the profile or workflow file.
    static Cxf3OBCProfileFile* create(const QString& path, int code);
    // The document of a workflow file by its version (null for another version or a file that cannot be
    // read, with why in failure).
    static Cxf3OBCProfileFile* openForRead(const QString& path, int& code, QString& failure);

    // Builds the profile at the document's path: the chart's M2 spectra corrected by the grey standards
    // of obc (the chart keeps the corrected values), progress to follow and stop the build. status
    // receives the engine's status: a stopped build answers true with the engine's stop status.
    virtual bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                             OBCInfo& obc, KvProgressControlRef progress, int* status);
    // The workflow document into the records and the attribute map; they change only when the whole
    // document was read (false, a log line and the records as they were otherwise).
    virtual bool loadWorkflow(TestChartInfo& chart, OBCInfo& obc, ProfileSettingsInfo& settings,
                              LightingInfo& lighting, QMap<QString, QString>& attributes);
    // The records and the attributes to the document's path (through a temporary file); measurements
    // may be missing.
    virtual bool saveOBCWorkflow(TestChartInfo& chart, OBCInfo& obc, ProfileSettingsInfo& settings,
                                 LightingInfo& lighting, const QMap<QString, QString>& attributes);

    // After a loadWorkflow that answered true: whether the document was a printer-QA one (a 1.0
    // document that is no printer profiling workflow is tried as one), and its lists. The chart then
    // only took the colour space CMYK; the other records are as they were.
    bool loadedPrinterQA() const { return m_loadedPrinterQA; }
    const PatchList_t& printerQAWedge() const { return m_printerQAWedge; }
    const PatchList_t& printerQAReference() const { return m_printerQAReference; }

protected:
    bool m_loadedPrinterQA = false;
    PatchList_t m_printerQAWedge;
    PatchList_t m_printerQAReference;
};

class Cxf3OBCProfileFile1_1 : public Cxf3OBCProfileFile
{
public:
    using Cxf3OBCProfileFile::Cxf3OBCProfileFile;
    bool saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting, OBCInfo& obc,
                     KvProgressControlRef progress, int* status) override;
    bool loadWorkflow(TestChartInfo& chart, OBCInfo& obc, ProfileSettingsInfo& settings, LightingInfo& lighting,
                      QMap<QString, QString>& attributes) override;
    bool saveOBCWorkflow(TestChartInfo& chart, OBCInfo& obc, ProfileSettingsInfo& settings, LightingInfo& lighting,
                         const QMap<QString, QString>& attributes) override;

private:
    // The chart and OBC data, the settings and the lighting into params, which go into the stream too.
    bool writeWorkflowData(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting, OBCInfo& obc,
                           const QMap<QString, QString>& attributes, KvProfileParamsRef params);
};
