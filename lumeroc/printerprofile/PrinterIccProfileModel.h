#pragma once

#include "IccProfileModel.h"

class LightingInfo;
class OBCInfo;
class ProfileSettingsInfo;
class QTimer;
class TestChartInfo;

// The ICC profile step of the printer workflows: the profile is named in the shared settings record,
// built on the profiling thread from the measured chart, the settings and the viewing light, then
// copied to the chosen colour folders and the hot folder. The optimisation workflow corrects the profile
// chosen with setProfileToOptimize. A build stopped by the user ends with the bridge's CanceledStatus:
// no file, no message.
class PrinterIccProfileModel : public IccProfileModel
{
    Q_OBJECT

public:
    PrinterIccProfileModel(TestChartInfo* chart, ProfileSettingsInfo* settings, LightingInfo* lighting, OBCInfo* obc);
    ~PrinterIccProfileModel() override;

    static bool isCancelledStatus(int kvStatus);

    void clearProfileName() override;
    void setProfileName(const QString& name) override;
    QString profileName() override;
    bool isDataComplete() override;
    int measuredPatchCount() override;
    bool hasMeasurements() override;
    PatchList_t measuredPatches() override;
    bool isAmbientMonitoringAvailable() override { return false; }
    bool includeCxfData() override;
    void setIncludeCxfData(bool include) override;
    void startProfilingThread(const QString& name) override;
    void cancelProfileCreation() override;

    void setProfileToOptimize(const QString& path) { m_profileToOptimize = path; }
    QString profileToOptimize() const { return m_profileToOptimize; }
    // The ICC version of the settings: 2 or 4.
    int iccVersion() const;
    void setIccVersion(int version);
    // The build's progress 0-100, -1 without a build.
    int buildProgress() const;
    // The chart's title, which names the next profile.
    QString chartTitle() const;
    void setChartTitle(const QString& title);

    // A profile against the chart it was built from: CIEDE2000 between each patch's reading under the
    // chart's selected condition and the profile's colour (absolute colorimetric) for the patch's
    // device values. False when the profile cannot be read or no patch has both.
    struct Fit {
        int count = 0;
        double mean = 0;
        double largest = 0;
    };
    bool fitToMeasurements(const QString& profile, Fit& fit) const;

protected:
    QString buildErrorText() const override;

private:
    TestChartInfo* m_chart;
    ProfileSettingsInfo* m_settings;
    LightingInfo* m_lighting;
    OBCInfo* m_obc;
    QString m_profileToOptimize;
    QString m_lastError;
};
