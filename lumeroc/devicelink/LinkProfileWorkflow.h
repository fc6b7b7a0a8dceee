#pragma once

#include "LinkProfileInfo.h"
#include "LinkProfileModel.h"
#include "LinkProfileSettingsModel.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include "CorvexPrinter.h"

#include <QString>

#include <memory>
#include <mutex>

class GamutDescription;
struct LinkBuildRequest;

// The workflow object of the device-link workflow (type 20): the one holder of device-link state. It
// loads the two printer profiles (side 0 the source, side 1 the destination), owns the settings
// record, builds the link on the profile-creation thread with an engine progress control, and keeps
// the settings from one activation to the next and in ".lwxf" workflow documents.
class LinkProfileWorkflow : public WorkFlow
{
    Q_OBJECT

public:
    LinkProfileWorkflow();
    ~LinkProfileWorkflow() override;

    // The current workflow when it is a device-link workflow, else null, without the error line
    // WorkFlow::currentLinkProfileWorkflow writes: the pages are built and refreshed under other
    // workflows too.
    static LinkProfileWorkflow* ifCurrent() { return dynamic_cast<LinkProfileWorkflow*>(WorkFlow::current()); }

    void setIntOption(int option) override;
    bool save(const QString& path, QMap<QString, QString>& attributes) override;
    bool load(const QString& path, QMap<QString, QString>& attributes) override;
    // The profiles the last loaded document names that are not there, a paragraph each.
    QString loadNotice() const override;
    void setMeasurementCondition(int role, int condition) override;
    void attachMeasurementPage() override;
    void detachMeasurementPage() override;
    // Runs on the profile-creation thread: writes the link to the profile model's temporary path.
    bool createProfile(int& status) override;
    virtual int workflowStep() const;

    LinkProfileInfo& info() { return m_info; }
    const LinkProfileInfo& info() const { return m_info; }
    void setLinkProfileInfo(const LinkProfileInfo& info) { m_info = info; }
    LinkProfileModel* profileModel() { return &m_profileModel; }
    // The black curve of the link settings page, from this workflow's record.
    LinkProfileSettingsModel* settingsModel() { return &m_settingsModel; }

    static int roleOfSide(int side) { return side == 1 ? 1 : 0; }
    QString profilePath(int side) const;
    void setProfilePath(int side, const QString& path);
    bool colorSpace(int side, int& out) const;
    void setColorSpace(int side, int code);
    bool isSourceRGB() const { return m_info.sourceColorSpace == 5; }
    bool isDestinationRGB() const { return m_info.destinationColorSpace == 5; }
    bool isSourceUnknown() const { return m_info.sourceColorSpace == 29; }
    bool isDestinationUnknown() const { return m_info.destinationColorSpace == 29; }
    TestChartInfo* testChartInfo(int side);
    void setTestChartInfo(int side, const TestChartInfo& chart);
    void setMeasurementCalibration(int side, int standard);
    int measurementCalibration(int side) const;
    double perceptualContrast(int side) const;
    void setPerceptualContrast(int side, double value);
    double perceptualSaturation(int side) const;
    void setPerceptualSaturation(int side, double value);
    bool hasOwnData(int side) const;
    void setHasOwnData(int side, bool own);
    double smoothing(int side) const;
    void setSmoothing(int side, double value);
    // Per ink (InkChannel); an ink outside 0-6 is ignored by the setters and gives false or 0.
    bool preserveColor(int ink) const;
    void setPreserveColor(int ink, bool on);
    int toneRange(int ink) const;
    void setToneRange(int ink, int percent);
    int colorRange(int ink) const;
    void setColorRange(int ink, int percent);
    int solidInkMapping(int ink) const;
    void setSolidInkMapping(int ink, int mapping);
    int linkBlackGenerationType() const { return m_info.linkBlackGenerationType; }
    // "ProfileVersion" from a version text: 0 (version 2) when it contains "2", else 1.
    void setProfileVersion(const QString& text) { m_info.profileVersion = text.contains(QLatin1Char('2')) ? 0 : 1; }
    // A side whose profile file exists and whose chart carries measurements.
    bool isSideLoaded(int side) const;

    bool settingsToMap(QMap<QString, QString>& map) const;
    bool settingsFromMap(const QMap<QString, QString>& map);
    bool workflowToMap(QMap<QString, QString>& map) const;
    bool workflowFromMap(const QMap<QString, QString>& map);

    // Grid points of the link's table by the destination colour space and "LinkTableSize" (0 when none).
    int linkTableGridPoints() const;
    // The upper bound of "TotalInkCoverage" for the two sides' colour spaces.
    int maxTotalInkCoverage() const;

    // A printer profile of this program taken as the side's profile. A file the engine cannot read as
    // a profile gives false with the engine's reason in failure (when given), for the page to show.
    bool loadProfile(int side, const QString& path, QString* failure = nullptr);
    // Stops a build in progress; true when the engine took the stop or no build runs.
    bool cancelBuild();
    bool saveLastSettings();
    // Where the settings of the last device link are kept: the user's data folder.
    static QString lastSettingsPath();
    // What a build reads of the workflow, copied on the build thread before the long engine call.
    void buildRequest(LinkBuildRequest& request) const;

    GamutDescription* sourceGamut = nullptr;
    GamutDescription* destinationGamut = nullptr;
    bool showSourceGamut = true;
    bool showDestinationGamut = true;

signals:
    void sgUpdateProgressValue(int value);
    void sgUpdateMetaInfo(const QString& text);
    void sgUpdateMetaInfoSource(const QString& text);
    void sgUpdateMetaInfoDestination(const QString& text);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgUpdateView();
    void sgClearLinkProfileResults();
public slots:
    void onProfileTimeout();

private:
    using Control = std::shared_ptr<KvProgressControl>;
    Control progressControl() const;

    LinkProfileModel m_profileModel;
    LinkProfileSettingsModel m_settingsModel;
    LinkProfileInfo m_info;
    QString m_loadNotice;
    TestChartInfo m_charts[2];
    bool m_ownData[2] = {false, false};
    double m_contrast[2] = {0.0, 0.0};
    double m_saturation[2] = {0.0, 0.0};
    // The build thread creates and releases the control; the GUI thread polls and stops it. Both take
    // it under the lock, and a holder keeps it alive while it uses it.
    mutable std::mutex m_controlMutex;
    Control m_control;
    int m_progressFloor = 0;
};
