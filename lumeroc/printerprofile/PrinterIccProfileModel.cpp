/*
 * Answers the profile step's questions about the measured chart and starts the build of its
 * profile. Name, ICC version and CxF choice are read from and written to the shared settings
 * record, while patches and title come from the chart, so nothing is cached here.
 * startProfilingThread prepares the base class's thread and starts it; a start that fails is
 * reported through the same finish handler with its reason in m_lastError. fitToMeasurements
 * separately compares a finished profile with the chart's readings.
 */
#include "PrinterIccProfileModel.h"

#include "ColorValue.h"
#include "CreateProfileThread.h"
#include "EngineCodes.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "LightingInfo.h"
#include "OBCInfo.h"
#include "PrinterOptimizationBridge.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfilePageSupport.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "WorkflowTypes.h"

#include <QLocale>

#include <algorithm>

// The four objects are kept as plain pointers and not deleted here, so they must outlive the
// model. The queries treat a null chart as one without title or patches.
PrinterIccProfileModel::PrinterIccProfileModel(TestChartInfo* chart, ProfileSettingsInfo* settings,
                                               LightingInfo* lighting, OBCInfo* obc)
    : m_chart(chart)
    , m_settings(settings)
    , m_lighting(lighting)
    , m_obc(obc)
{
}

PrinterIccProfileModel::~PrinterIccProfileModel() = default;

bool PrinterIccProfileModel::isCancelledStatus(int kvStatus)
{
    return kvStatus == PrinterProfileBuildBridge::CanceledStatus;
}

void PrinterIccProfileModel::clearProfileName() { m_settings->setProfileFileName(QString()); }
void PrinterIccProfileModel::setProfileName(const QString& name) { m_settings->setProfileFileName(name); }
// The name the settings hold; without one, a name proposed from the chart's title (under a Japanese
// or Chinese locale from its patch count), kept as the settings' name.
QString PrinterIccProfileModel::profileName()
{
    const QString stored = m_settings->profileFileName();
    if (!stored.isEmpty())
        return stored;
    QString base = chartTitle();
    const QLocale::Language language = QLocale().language();
    if (language == QLocale::Japanese || language == QLocale::Chinese)
        base = QStringLiteral("Chart %1 Patches").arg(m_chart ? m_chart->patches().size() : 0);
    const QString proposed = defaultProfileName(base);
    // From here on the proposal counts as the stored name: a later change of the chart's title
    // does not alter it until clearProfileName() empties it.
    m_settings->setProfileFileName(proposed);
    return proposed;
}

bool PrinterIccProfileModel::isDataComplete()
{
    // A chart without patches is not complete, whatever isCompletelyMeasured() says of it.
    return m_chart && !m_chart->patches().isEmpty() && m_chart->isCompletelyMeasured();
}

int PrinterIccProfileModel::measuredPatchCount()
{
    int count = 0;
    if (m_chart)
        for (const KvCT::Patch& patch : qAsConst(m_chart->patches()))
            count += patch.measurementCount() > 0 ? 1 : 0;
    return count;
}

bool PrinterIccProfileModel::hasMeasurements() { return measuredPatchCount() > 0; }

PatchList_t PrinterIccProfileModel::measuredPatches()
{
    // Uses the same test as measuredPatchCount(), so the list's length and that count agree; the
    // chart's order is kept.
    PatchList_t measured;
    if (m_chart)
        for (const KvCT::Patch& patch : qAsConst(m_chart->patches()))
            if (patch.measurementCount() > 0)
                measured.append(patch);
    return measured;
}

bool PrinterIccProfileModel::includeCxfData() { return m_settings->enableCxfData(); }
void PrinterIccProfileModel::setIncludeCxfData(bool include) { m_settings->setEnableCxfData(include); }

int PrinterIccProfileModel::iccVersion() const { return m_settings->iccVersion(); }
void PrinterIccProfileModel::setIccVersion(int version)
{
    // Any other version is ignored and the settings keep the one they had: 3 changes nothing.
    if (version == 2 || version == 4)
        m_settings->setIccVersion(version);
}

int PrinterIccProfileModel::buildProgress() const
{
    // The optimisation workflow runs on a bridge of its own, so the current workflow decides which
    // progress is read.
    const eWorkflowType type = ProfilePageSupport::currentWorkflowType();
    return type == WorkflowPrinterProfileOptimization ? PrinterOptimizationBridge::instance()->optimizationProgress()
                                                      : PrinterProfileBuildBridge::instance()->buildProgress();
}

QString PrinterIccProfileModel::chartTitle() const
{
    return m_chart ? m_chart->titleString() : QString();
}

void PrinterIccProfileModel::setChartTitle(const QString& title)
{
    if (m_chart)
        m_chart->setTitleString(title);
}

// The return value decides whether fit may be used: on a false return part way through, count and
// largest can hold values while mean is still 0.
bool PrinterIccProfileModel::fitToMeasurements(const QString& profile, Fit& fit) const
{
    fit = Fit();
    if (!m_chart)
        return false;
    const int device = KvCT::EngineCodes::colorSpaceToEngineCode(KvCT::ColorValue::profileColorSpace(profile));
    if (device == KV_CS_UNKNOWN)
        return false;
    const int condition = m_chart->selectedMeasurementCondition();
    double sum = 0;
    for (const KvCT::Patch& patch : qAsConst(m_chart->patches())) {
        KvCT::ColorValue* target = nullptr;
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::LabColorValue read;
        // A patch lacking device values in the profile's space or a reading under the condition is
        // skipped and not counted. With differences of 1, 2 and 3 and one unread patch, count is
        // 3, mean 2 and largest 3.
        if (!patch.targetColorValue(device, target) || !target || !patch.measuredColor(condition, measured)
            || !measured || !measured->labValue(read))
            continue;
        KvCT::LabColorValue predicted;
        // A failed prediction ends the whole comparison, unlike a missing reading, which only
        // drops its patch.
        if (!predicted.importWithProfile(profile, target->coordinates()))
            return false;
        const double dE = read.deltaE(4, predicted);
        if (dE < 0)
            return false;
        sum += dE;
        fit.largest = std::max(fit.largest, dE);
        ++fit.count;
    }
    if (fit.count > 0)
        fit.mean = sum / fit.count;
    return fit.count > 0;
}

void PrinterIccProfileModel::startProfilingThread(const QString& name)
{
    m_lastError.clear();
    // The base class goes first; the thread and the temporary path are fetched after it.
    IccProfileModel::startProfilingThread(name);
    CreateProfileThread* thread = profilingThread();
    if (tempProfilePath().isEmpty()) {
        // The reason is set before the finish handler is called, so that buildErrorText() can
        // already return it.
        m_lastError = tr("The profile name gives no file name.");
        onProfilingThreadFinished(false, 1);
        return;
    }
    // The profile is the read chart's: the basic-mode and consumer printer pages change the chart's
    // colour space with the printer and tell only the patch set, so settings left on another colour
    // space would give the engine device values of one space and parameters of another.
    const int chartSpace = m_chart && m_settings ? int(m_chart->colorSpace()) : -1;
    if (chartSpace >= ChartColorSpaceRGB && chartSpace <= ChartColorSpaceCMYK4 && m_settings->colorSpace() != chartSpace)
        m_settings->setColorSpace(chartSpace);
    // Profile and OBC data are not arguments of startPrinterBuild(), so they have to be set before
    // it.
    thread->setProfileToOptimize(m_profileToOptimize);
    thread->setObcInfo(m_obc);
    if (!thread->startPrinterBuild(m_chart, m_settings, m_lighting, tempProfilePath())) {
        m_lastError = tr("The profile build could not start.");
        onProfilingThreadFinished(false, 1);
    }
}

void PrinterIccProfileModel::cancelProfileCreation()
{
    // Without a thread there is nothing to cancel and the call does nothing.
    if (CreateProfileThread* thread = profilingThread())
        thread->cancel();
}

QString PrinterIccProfileModel::buildErrorText() const
{
    // The base class's text takes precedence; m_lastError fills in for builds that failed before
    // they started.
    const QString failure = IccProfileModel::buildErrorText();
    return failure.isEmpty() ? m_lastError : failure;
}
