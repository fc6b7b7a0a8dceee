/*
 * Runs the measurement step as a chain of calls over two borrowed records, the options and the
 * measurement store. onPageShown settles the DDC and pre-calibration choices and announces them;
 * onStartMeasure then notes the current profile, loads linear LUTs and empties the store.
 * onMeasurementsDone relies on that noted path to put the display back, and either announces the
 * readings or drops them. Loading takes another path: a document is read into scratch records,
 * moved into the shared ones, announced, and handed to the engine object.
 */
#include "DisplayMeasurementModel.h"

#include "DDCBlockedDisplays.h"
#include "MonitorSettingsUtil.h"
#include "QuitDisplayHandler.h"

#include "ColorToolsLogger.h"
#include "Cxf3DisplayMeasurementFile.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayProfileWrapper.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"
#include "ProfilesDirectory.h"
#include "WorkflowSettings.h"

#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "LogStream.h"
#include "Utilities.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Log stream index shared by saving, loading and the error for a profile that is not found, so all
// their messages end up in one stream.
constexpr int kCxfStream = 1;

bool hardwareCalibrationOnly()
{
    return Customization::instance()->hardwareCalibrationOnly();
}

// The range test depends on the order of the enum values: a type outside WorkflowDisplayProfile to
// WorkflowEasyProjectorProfile falls back to WorkflowDisplayProfile. Moving enumerators changes
// which workflows pass through here.
eWorkflowType displayWorkflowType()
{
    const eWorkflowType type = CurrentWorkflow::type();
    return type >= WorkflowDisplayProfile && type <= WorkflowEasyProjectorProfile ? type : WorkflowDisplayProfile;
}

} // namespace

// Both pointers are borrowed and used without a null check, so the two records must exist and
// outlive the model.
DisplayMeasurementModel::DisplayMeasurementModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store)
    : m_options(options)
    , m_store(store)
    , m_blocked(&DDCBlockedDisplays::isBlocked)   // the blocked-displays file; a test may replace it
{
}

DisplayMeasurementModel::~DisplayMeasurementModel() = default;

int DisplayMeasurementModel::displayIndex() const
{
    return m_options->displayIndex;
}

PatchList_t DisplayMeasurementModel::allPatches() const
{
    PatchList_t patches;
    m_store->appendAllPatches(patches);
    return patches;
}

// Goes into the options alone, whereas the DDC choice is also written to the workflow settings.
void DisplayMeasurementModel::setPreCalibration(bool on)
{
    m_options->preCalibration = on;
}

void DisplayMeasurementModel::setDDCCalibration(bool on)
{
    m_options->enableDDC = on;
    // Kept for the next display profiling run, also after a restart.
    WorkflowSettings::instance()->setAutomaticDisplayControl(on);
}

// Pre-calibration survives only if the user wants it, the edition is not limited to hardware
// calibration, and luminance is not taken from the measurement together with a native white point
// or an Apple display. Example: preCalibration true, native white point, luminance from
// measurement gives false.
bool DisplayMeasurementModel::effectivePreCalibration()
{
    bool result = false;
    if (!hardwareCalibrationOnly()) {
        const bool nativeLuminance = m_options->isLuminanceFromMeasurement();
        result = m_options->preCalibration && !(m_options->isWhitePointNative() && nativeLuminance)
            && !(m_options->appleDisplay && nativeLuminance);
    }
    // The result replaces the stored choice, so a choice switched off here stays off on the next
    // call, even if the options that ruled it out have changed, until setPreCalibration(true) is
    // called.
    m_options->preCalibration = result;
    return result;
}

// In a hardware-only edition the user's choice is ignored and the options decide: with
// colorSpaceType 3 the result is true even if enableDDC was false. In other editions the stored
// choice stands.
bool DisplayMeasurementModel::effectiveDDCCalibration()
{
    bool result = m_options->enableDDC;
    if (hardwareCalibrationOnly())
        result = !(m_options->colorSpaceType == 6 && m_options->isLuminanceFromMeasurement());
    // Tested last so that a blocked display wins over both the user's choice and the hardware-only
    // rule.
    if (isDisplayBlockedForDDC())
        result = false;
    m_options->enableDDC = result;
    return result;
}

// An empty check function counts as not blocked. The check is asked again on each call, so a
// change of displayName takes effect at once.
bool DisplayMeasurementModel::isDisplayBlockedForDDC() const
{
    return m_blocked && m_blocked(m_options->displayName);
}

// Differs from preCalLock only by the blocked-display test. A blocked display with luminance not
// taken from measurement, in an edition that is not hardware-only, gives true here and false
// there.
bool DisplayMeasurementModel::ddcLock() const
{
    const bool nativeLuminance = m_options->isLuminanceFromMeasurement();
    return hardwareCalibrationOnly() || isDisplayBlockedForDDC() || (m_options->appleDisplay && nativeLuminance)
        || (m_options->isWhitePointNative() && nativeLuminance);
}

bool DisplayMeasurementModel::preCalLock() const
{
    const bool nativeLuminance = m_options->isLuminanceFromMeasurement();
    return hardwareCalibrationOnly() || (m_options->appleDisplay && nativeLuminance)
        || (m_options->isWhitePointNative() && nativeLuminance);
}

// Only kinds 0 and 1 are required; gaps in other kinds do not hold the step back.
bool DisplayMeasurementModel::measurementsComplete() const
{
    return m_store->isComplete(0) && m_store->isComplete(1);
}

int DisplayMeasurementModel::measuredPatchCount() const
{
    int count = 0;
    for (const KvCT::Patch& patch : allPatches()) {
        // A patch counts only if the lookup succeeds and also yields a non-null reading, so
        // patches not yet measured are left out.
        KvCT::MeasuredColorValue* reading = nullptr;
        if (patch.measuredColor(DisplayMeasurementInfo::kEmissive, reading) && reading)
            ++count;
    }
    return count;
}

bool DisplayMeasurementModel::fastModeOn() const
{
    return WorkflowSettings::instance()->fastModeOn();
}

void DisplayMeasurementModel::setFastModeOn(bool on)
{
    WorkflowSettings::instance()->setFastModeOn(on);
}

void DisplayMeasurementModel::onPageShown()
{
    const bool ddcLocked = ddcLock();
    emit sgDDC(effectiveDDCCalibration(), ddcLocked);
    const bool preCalLocked = preCalLock();
    emit sgPreCal(effectivePreCalibration(), preCalLocked);
}

void DisplayMeasurementModel::onStartMeasure(bool ambientAvailable)
{
    const int display = m_options->displayIndex;
    // Must be noted before the run changes the display, because onMeasurementsDone reinstalls the
    // profile from this path.
    m_options->beforeProfilePath = ProfilesDirectory::instance()->displayProfilePath(display);
    if (m_quitHandler)
        m_quitHandler->rememberStartLuts();
    if (m_linearLuts)
        m_linearLuts(display);
    else
        DisplayProfileUtil::setLinearLuts(display);
    displayLog()->info(QStringLiteral("DisplayMeasurementModel::onStartMeasure ==========="));
    // Calibrated in hardware only once this run's calibration says so.
    m_options->setHardwareCalibrated(false);
    m_store->clearAllMeasurements();
    // Without ambient support both options named by ambientUnavailableText are switched off, the
    // second only if a setter was supplied.
    if (!ambientAvailable) {
        m_options->veilmend = false;
        if (m_setSmartControl)
            m_setSmartControl(false);
    }
    // Desktop composition stays off during the run; onMeasurementsDone turns it on again whether
    // the run succeeded or not.
    Utilities::instance()->setDwmComposition(false);
}

void DisplayMeasurementModel::onMeasurementsDone(bool success)
{
    const QString flag = success ? QStringLiteral("1") : QStringLiteral("0");
    Logger* log = displayLog();
    log->info(QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(%1) =================").arg(flag));
    const QString previous = m_options->beforeProfilePath;
    // A display that had no profile before the run names none: only a named one that is gone is a fault.
    if (!previous.isEmpty() && !QFileInfo::exists(previous))
        log->error(LOG_HERE,
                   QStringLiteral("Before profile: %1 does not exist").arg(previous));
    // A monitor that keeps its own settings remembers them as they were measured ("after"); the
    // profile built from these readings goes on top of them. Then the display goes back to its
    // state before the run: the monitor's settings from before its calibration, the previous profile.
    QString error;
    const int display = m_options->displayIndex;
    MonitorSettingsUtil::instance()->saveSettings(display, false);
    bool restored = false;
    if (m_restorer) {
        restored = m_restorer(previous, display, error);
    } else {
        const bool settings = MonitorSettingsUtil::instance()->restoreSettings(display, true);
        // The install call stands left of &&, so the profile is reinstalled even when restoring
        // the monitor settings failed. Both must succeed for the display to count as restored.
        restored = DisplayProfileUtil::installDisplayProfile(previous, display, error) && settings;
        if (!settings)
            error = QStringLiteral("Failed to restore the original display LUTs for display: %1\n").arg(display) + error;
    }
    // Linear LUTs are the fallback when the earlier state cannot be brought back. This does not
    // affect the readings, which are kept or cleared by the success flag alone.
    if (!restored) {
        log->error(LOG_HERE, error);
        log->info(QStringLiteral("Setting linear luts..."));
        if (m_linearLuts)
            m_linearLuts(display);
        else
            DisplayProfileUtil::setLinearLuts(display);
    }
    log->info(QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(%1): check success =================").arg(flag));
    if (success) {
        log->info(QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(%1): sgDisplayMeasurementsUpdated "
                                 "=================")
                      .arg(flag));
        emit sgDisplayMeasurementsUpdated(tr("Default Measurement"));
    } else {
        log->info(
            QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(%1): clearMeasurements =================").arg(flag));
        m_store->clearAllMeasurements();
    }
    Utilities::instance()->setDwmComposition(true);
}

bool DisplayMeasurementModel::saveMeasurements(const QString& path)
{
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(kCxfStream));
    return file.saveToFile(*m_options, *m_store, path, true);
}

bool DisplayMeasurementModel::loadMeasurements(const QString& path)
{
    return load(path, Source::Document);
}

// A missing profile is rejected before load, so no animation signal goes out for it.
bool DisplayMeasurementModel::loadMeasurementsFromProfile(const QString& path)
{
    if (!QFile::exists(path)) {
        if (LogStream* log = KvCT::ColorToolsLogger::stream(kCxfStream))
            log->error(LOG_HERE,
                       QStringLiteral("Profile not found - %1").arg(path));
        return false;
    }
    return load(path, Source::Profile);
}

bool DisplayMeasurementModel::load(const QString& path, Source source)
{
    // Sent before anything is read, so listeners get these signals for a document that later fails
    // too.
    for (eWorkflowStep step : {StepDisplayProfileOptions, StepDisplayProfileSettings, StepMonitorPatchSet,
                               StepDisplayMeasurement})
        emit sgAnimateUpdate(step);
    // Read everything into scratch records first: the reader empties the records it is given before
    // it knows whether the document is whole.
    const auto read = [&](DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& store) {
        Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(kCxfStream));
        return source == Source::Profile ? file.loadFromProfile(path, options, store, StepDisplayMeasurement)
                                         : file.loadFromFile(path, options, store, StepDisplayMeasurement);
    };
    DisplayProfileOptionsInfo scratchOptions;
    // The scratch options start from the defaults of the current workflow, since the reader is to
    // work on a record of that type.
    scratchOptions.reset(displayWorkflowType());
    DisplayMeasurementInfo scratch;
    if (!read(scratchOptions, scratch))
        return false;
    // The document is good: now the shared options (whose engine object and display selection stay
    // the run's) and then, in one step, the store. A document that changed in between fails here
    // with the store as it was.
    DisplayMeasurementInfo unused;
    if (!read(*m_options, unused))
        return false;
    m_store->takeFrom(scratch);
    afterLoad(path);
    return true;
}

// The title is the file name without its last suffix: "room.day.cxf" becomes "room.day". The name
// is stored before sgDisplayMeasurementsUpdated, so a directly connected slot already finds it in
// the options. The engine result is not passed on; the load still counts as successful.
void DisplayMeasurementModel::afterLoad(const QString& path)
{
    const QString base = QFileInfo(path).completeBaseName();
    emit sgUpdateIndependentTitleString(base);
    m_options->settingsName = base;
    emit sgDisplayMeasurementsUpdated(base);
    emit sgUpdateView();
    handStoredMeasurementsToEngine();
}

bool DisplayMeasurementModel::handStoredMeasurementsToEngine()
{
    // A lent profile object is left alone: nothing is released or rebuilt.
    if (m_options->profileObject.isLent())
        return false;
    // Parameters are created before the old object is released, so a failure here leaves that
    // object in place.
    KvProfileParamsRef params = m_options->createDisplayParams(displayWorkflowType());
    if (!params)
        return false;
    m_options->releaseDisplayProfileObject();
    KvDisplayProfileObjectRef object = DisplayProfileWrapper::adoptNewObject(*m_options, params);
    if (!object)
        return false;
    bool ok = true;
    for (int kind : m_store->kinds()) {
        // Incomplete kinds are skipped without counting as a failure. With the call placed before
        // "&& ok", the remaining kinds are still handed over after one has failed.
        if (m_store->isComplete(kind))
            ok = DisplayProfileWrapper::setPatches(object, m_store->measurements(kind)) && ok;
    }
    if (m_store->hasFlareMeasurements())
        ok = DisplayProfileWrapper::addFlareMeasurements(object, m_store->measurementList(),
                                                         m_options->ambientIlluminance)
            && ok;
    return ok;
}

bool DisplayMeasurementModel::ambientSmartControl() const
{
    return m_getSmartControl && m_getSmartControl();
}

// Builds one line per affected option: with both on, the list is "Veilgard" and "Roomtune", each
// ending in a line break. The text is set only when the list is not empty.
bool DisplayMeasurementModel::ambientUnavailableText(QString& text) const
{
    QString list;
    if (m_options->veilmend)
        list = tr("Veilgard\n");
    if (ambientSmartControl())
        list += tr("Roomtune\n");
    if (list.isEmpty())
        return false;
    text = tr("The device in use does not support ambient measurements. As a result, the following option(s) will be "
              "disabled: \n%1")
               .arg(list);
    return true;
}

bool DisplayMeasurementModel::uniformityPrimaryMeasurements(QVector<KvColorRef>& targets, QVector<KvColorRef>& readings)
{
    // The engine colours stay the store's patches': work on the stored list itself.
    auto& patches = const_cast<PatchList_t&>(m_store->uniformityMeasurements());
    KvCT::PatchVec vec(&patches);
    // Both calls are made before their results are combined, so the readings are still requested
    // when the targets fail.
    const bool haveTargets = vec.kvTargets(targets);
    const bool haveReadings = vec.kvMeasurements(DisplayMeasurementInfo::kEmissive, KV_CS_XYZ, readings);
    return haveTargets && haveReadings;
}
