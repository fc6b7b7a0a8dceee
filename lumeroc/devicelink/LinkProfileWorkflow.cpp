/*
 * Holds the state of a device-link job and builds the link from it. Side 0 is the source and side
 * 1 the destination; loadProfile fills a side, the setters adjust it, and buildRequest copies
 * everything into the request that createProfile gives to the engine. While a build runs,
 * onProfileTimeout and cancelBuild reach it through m_control, which is guarded by m_controlMutex
 * because they may run on another thread. The settings are written to and read from documents as
 * string maps, and attaching or detaching the pages restores or saves the last ones.
 */
#include "LinkProfileWorkflow.h"
#include "LogLocation.h"

#include "ColorToolsLogger.h"
#include "GamutDescription.h"
#include "CorvexSDKWrapper.h"
#include "Cxf3LinkProfileFile.h"
#include "Cxf3LinkProfileSettingsFile.h"
#include "Cxf3ProfileFile.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "LinkLog.h"
#include "OBCInfo.h"
#include "OverrideCursor.h"
#include "Patch.h"
#include "PatchVec.h"
#include "ProfileSettingsInfo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <cstddef>
#include <memory>


LinkProfileWorkflow::LinkProfileWorkflow() : WorkFlow(WorkflowDeviceLinkProfile) {}

LinkProfileWorkflow::~LinkProfileWorkflow()
{
    // A running build is told to stop before the members it uses go away; with none running this
    // does nothing.
    cancelBuild();
    // The gamut views that drew these shells are told through destroyed() and drop them.
    delete sourceGamut;
    delete destinationGamut;
}

void LinkProfileWorkflow::setIntOption(int option)
{
    m_info.workflowStep = option;
}

int LinkProfileWorkflow::workflowStep() const
{
    return m_info.workflowStep;
}

// A side other than 0 or 1 gives an empty path, which callers treat as no profile. The setter
// below ignores such a side.
QString LinkProfileWorkflow::profilePath(int side) const
{
    return side == 0 ? m_info.sourceProfileName : side == 1 ? m_info.destinationProfileName : QString();
}

void LinkProfileWorkflow::setProfilePath(int side, const QString& path)
{
    if (side == 0)
        m_info.sourceProfileName = path;
    else if (side == 1)
        m_info.destinationProfileName = path;
}

// The code 29 means that no colour space is set. For side 0 or 1, out is written even when the
// result is false, so an unset side leaves 29 in it; for another side out is untouched. A caller
// that wants to keep a default must read into a separate variable first.
bool LinkProfileWorkflow::colorSpace(int side, int& out) const
{
    if (side != 0 && side != 1)
        return false;
    out = side == 0 ? m_info.sourceColorSpace : m_info.destinationColorSpace;
    return out != 29;
}

void LinkProfileWorkflow::setColorSpace(int side, int code)
{
    if (side == 0)
        m_info.sourceColorSpace = code;
    else if (side == 1)
        m_info.destinationColorSpace = code;
    else
        return;
    linkLogInfo(QStringLiteral("input %1 cs = %2").arg(side).arg(code));
}

// Points into this object's own array: the pointer is valid as long as the workflow, and
// setTestChartInfo changes the chart behind it. Null for another side.
TestChartInfo* LinkProfileWorkflow::testChartInfo(int side)
{
    return side == 0 || side == 1 ? &m_charts[side] : nullptr;
}

void LinkProfileWorkflow::setTestChartInfo(int side, const TestChartInfo& chart)
{
    if (side == 0 || side == 1)
        m_charts[side] = chart;
}

// Writes into the stored chart, so a later setTestChartInfo for the same side replaces the value.
void LinkProfileWorkflow::setMeasurementCalibration(int side, int standard)
{
    if (side != 0 && side != 1)
        return;
    m_charts[side].setMeasurementCalibration(standard, workflowType());
    linkLogInfo(QStringLiteral("input %1 calibration = %2").arg(side).arg(standard));
}

// Returns -1 for a side that does not exist.
int LinkProfileWorkflow::measurementCalibration(int side) const
{
    return side == 0 || side == 1 ? m_charts[side].calibrationStandard() : -1;
}

// Roles 0 and 1 are also noted in their chart; the base class receives the condition for these and
// for other roles.
void LinkProfileWorkflow::setMeasurementCondition(int role, int condition)
{
    if (role == 0 || role == 1)
        m_charts[role].setSelectedMeasurementCondition(condition);
    WorkFlow::setMeasurementCondition(role, condition);
    linkLogInfo(QStringLiteral("input %1 meas. cond. = %2").arg(role).arg(condition));
}

// Contrast and saturation belong to one side's printer profile: loadProfile takes them from the
// settings stored in it. An unknown side reads as 0.0, and writing to one changes nothing.
double LinkProfileWorkflow::perceptualContrast(int side) const { return side == 0 || side == 1 ? m_contrast[side] : 0.0; }
void LinkProfileWorkflow::setPerceptualContrast(int side, double value)
{
    if (side == 0 || side == 1)
        m_contrast[side] = value;
}
double LinkProfileWorkflow::perceptualSaturation(int side) const { return side == 0 || side == 1 ? m_saturation[side] : 0.0; }
void LinkProfileWorkflow::setPerceptualSaturation(int side, double value)
{
    if (side == 0 || side == 1)
        m_saturation[side] = value;
}
bool LinkProfileWorkflow::hasOwnData(int side) const { return (side == 0 || side == 1) && m_ownData[side]; }
void LinkProfileWorkflow::setHasOwnData(int side, bool own)
{
    if (side == 0 || side == 1)
        m_ownData[side] = own;
}
// Unlike contrast and saturation, smoothing is part of m_info, the record that is turned into the
// settings map.
double LinkProfileWorkflow::smoothing(int side) const
{
    return side == 0 ? m_info.sourceSmoothing : side == 1 ? m_info.destinationSmoothing : 0.0;
}
void LinkProfileWorkflow::setSmoothing(int side, double value)
{
    if (side == 0)
        m_info.sourceSmoothing = value;
    else if (side == 1)
        m_info.destinationSmoothing = value;
}

namespace {

// Guards the per-ink arrays, which are indexed directly by the ink value. Both ends are included.
bool isInk(int ink)
{
    return ink >= InkCyan && ink <= InkBlue;
}

// One ink's entry of a per-ink setting; another index changes nothing.
template <class T, std::size_t N>
void setForInk(T (&values)[N], int ink, T value)
{
    // The test is against the ink range and not against N, so an array passed here needs an entry
    // for each ink up to InkBlue. T is deduced from the array and from the value, so their types
    // must match exactly.
    if (isInk(ink))
        values[ink] = value;
}

} // namespace

// An index outside the ink range reads as false here and as 0 in the numeric getters below.
bool LinkProfileWorkflow::preserveColor(int ink) const { return isInk(ink) && m_info.preserve[ink]; }
void LinkProfileWorkflow::setPreserveColor(int ink, bool on) { setForInk(m_info.preserve, ink, on); }
int LinkProfileWorkflow::toneRange(int ink) const { return isInk(ink) ? m_info.toneRange[ink] : 0; }
void LinkProfileWorkflow::setToneRange(int ink, int percent) { setForInk(m_info.toneRange, ink, percent); }
int LinkProfileWorkflow::colorRange(int ink) const { return isInk(ink) ? m_info.colorRange[ink] : 0; }
void LinkProfileWorkflow::setColorRange(int ink, int percent) { setForInk(m_info.colorRange, ink, percent); }
int LinkProfileWorkflow::solidInkMapping(int ink) const { return isInk(ink) ? m_info.solidInkMapping[ink] : 0; }
void LinkProfileWorkflow::setSolidInkMapping(int ink, int mapping) { setForInk(m_info.solidInkMapping, ink, mapping); }

// Tells whether a side can be used now, not whether it was once loaded: the file is looked up
// again at each call, so a profile deleted since then no longer counts. Its chart must also hold
// patches with at least one measurement condition.
bool LinkProfileWorkflow::isSideLoaded(int side) const
{
    if (side != 0 && side != 1)
        return false;
    const QString path = profilePath(side);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // PatchVec works on a pointer to a list, so it gets a local copy; the stored chart is not
    // touched by this const method.
    PatchList_t patches = m_charts[side].patchList();
    QList<int> conditions;
    return !patches.isEmpty() && KvCT::PatchVec(&patches).measurementConditions(conditions) && !conditions.isEmpty();
}

bool LinkProfileWorkflow::settingsToMap(QMap<QString, QString>& map) const
{
    m_info.settingsToMap(map);
    return true;
}

// False means that some fields were not taken; the others may have been applied already.
bool LinkProfileWorkflow::settingsFromMap(const QMap<QString, QString>& map)
{
    return m_info.settingsFromMap(map);
}

bool LinkProfileWorkflow::workflowToMap(QMap<QString, QString>& map) const
{
    m_info.workflowToMap(map);
    return true;
}

bool LinkProfileWorkflow::workflowFromMap(const QMap<QString, QString>& map)
{
    return m_info.workflowFromMap(map);
}

// Turns the table size, 0 to 4, into the grid points for the destination colour space. Size 2
// gives 17 for code 9 but 7 for code 14, as more inks need a coarser grid. An unknown size, or a
// colour space without a row, gives 0.
int LinkProfileWorkflow::linkTableGridPoints() const
{
    const int size = m_info.linkTableSize;
    if (size < 0 || size > 4)
        return 0;
    // The grid points of each table size, by destination colour space (RGB, CMYK, CMYK+1 to +4).
    static const struct {
        int colorSpace;
        int points[5];
    } grids[] = {{5, {3, 17, 33, 37, 45}}, {9, {3, 7, 17, 25, 33}}, {13, {6, 7, 10, 12, 17}},
                 {14, {4, 5, 7, 8, 11}},   {15, {3, 4, 5, 6, 7}},   {16, {2, 3, 4, 5, 6}}};
    for (const auto& grid : grids) {
        if (grid.colorSpace == m_info.destinationColorSpace)
            return grid.points[size];
    }
    return 0;
}

// The upper limit in percent, 100 for each ink. Code 9 and the codes below it give 400, as does an
// unset side; code 13 gives 13 * 100 - 800 = 500 and code 16 gives 800. The larger of the two
// sides wins, so 9 with 14 allows 600.
int LinkProfileWorkflow::maxTotalInkCoverage() const
{
    auto bound = [](int space) { return space != 29 && space > 9 ? space * 100 - 800 : 400; };
    return std::max(bound(m_info.sourceColorSpace), bound(m_info.destinationColorSpace));
}

// Reads and checks everything into local variables first and stores it only when the profile has
// proved usable, so a load that returns false leaves the side as it was.
bool LinkProfileWorkflow::loadProfile(int side, const QString& path, QString* failure)
{
    if (side != 0 && side != 1)
        return false;
    // A failure here is reported through the failure argument and shows no message; the later
    // checks show their own.
    const int kind = CorvexSDKWrapper::instance()->profileKindFlags(path, failure);
    if (kind < 4 || kind > 128)
        return false;
    OverrideCursor cursor(Qt::WaitCursor);
    int code = 0;
    std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openForRead(path, code));
    if (!document) {
        showCritical(QStringLiteral("Unsupported profile type.\n\n%1").arg(path));
        return false;
    }
    TestChartInfo chart;
    if (!document->load(chart, workflowType())) {
        showCritical(QStringLiteral("Error loading data from profile.\n\n%1").arg(path));
        return false;
    }
    int space = 29;
    if (!document->colorSpace(space)) {
        showCritical(QStringLiteral("Error reading colorspace.\n\n%1").arg(path));
        return false;
    }
    PatchList_t patches = chart.patchList();
    QList<int> conditions;
    KvCT::PatchVec(&patches).measurementConditions(conditions);
    if (patches.isEmpty() || conditions.isEmpty()) {
        showCritical(QStringLiteral("Cannot load this profile. No measurements found."));
        return false;
    }
    // Nothing below makes the load fail. The chart is stored before its calibration because
    // setMeasurementCalibration writes into the stored chart.
    setProfilePath(side, path);
    setColorSpace(side, space);
    setTestChartInfo(side, chart);
    setMeasurementCalibration(side, chart.calibrationStandard());
    const int role = roleOfSide(side);
    setMeasurementConditionEntry(role, conditions);
    removeMeasurementConditionEntry(role);

    const QString text = CxfWrapper::instance()->readCxfFromProfile(path);
    const bool own = document->carriesProfileSettings();
    // The whole printer workflow is read into temporary objects, but only saturation and contrast
    // are kept. If it cannot be read, the user is told and the profile still counts as loaded.
    if (own && !text.isEmpty()) {
        TestChartInfo scratch;
        OBCInfo obc;
        ProfileSettingsInfo settings;
        LightingInfo lighting;
        QMap<QString, QString> attributes;
        if (CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(text, scratch, obc, settings, lighting,
                                                                     workflowType(), attributes)) {
            setPerceptualSaturation(side, settings.saturation());
            setPerceptualContrast(side, settings.contrast());
        } else {
            showCritical(QStringLiteral("Cannot read printer profile parameters"));
        }
    }

    // The last of M0, M1 and M2 the first patch was measured under, unless the chart selects one of them.
    QList<int> found;
    // Patches measured under 0 and 2 give 2, unless the chart selects 0, which is then kept. A
    // chart selection that was not measured is ignored, and -1 remains if none of the three was
    // found. The list was checked above, so it has a first patch.
    int choice = -1;
    const KvCT::Patch& first = patches.first();
    for (int condition : {0, 1, 2}) {
        KvCT::MeasuredColorValue* value = nullptr;
        if (first.measuredColor(condition, value) && value) {
            found.append(condition);
            choice = condition;
        }
    }
    if (found.contains(chart.selectedMeasurementCondition()))
        choice = chart.selectedMeasurementCondition();
    setMeasurementCondition(role, choice);
    setHasOwnData(side, own);
    emit sgUpdateView();
    // Results on display belong to a link made from the previous profiles, so they are cleared.
    emit sgClearLinkProfileResults();
    return true;
}

// Hands out a copy that shares ownership. The caller can use the control after the lock is
// released, even if createProfile drops m_control in the meantime.
LinkProfileWorkflow::Control LinkProfileWorkflow::progressControl() const
{
    std::lock_guard<std::mutex> lock(m_controlMutex);
    return m_control;
}

// Copies the settings by value, so a setting changed while the engine works does not reach the
// running build.
void LinkProfileWorkflow::buildRequest(LinkBuildRequest& r) const
{
    for (int side = 0; side < 2; ++side) {
        LinkBuildSide& s = r.sides[side];
        s.profilePath = profilePath(side);
        // The result is not needed: an unset side passes on the code 29.
        colorSpace(side, s.colorSpace);
        s.patches = m_charts[side].patchList();
        s.condition = measurementCondition(roleOfSide(side));
        s.saturation = m_saturation[side];
        s.contrast = m_contrast[side];
    }
    r.profileVersion = m_info.profileVersion;
    r.colorMapping = m_info.colorMapping;
    r.linkType = m_info.linkBlackGenerationType;
    // The seven entries are the inks that isInk accepts, so the arrays in m_info and in the
    // request must keep the same order and length.
    for (int i = 0; i < 7; ++i) {
        r.preserve[i] = m_info.preserve[i];
        r.toneRange[i] = m_info.toneRange[i];
        r.colorRange[i] = m_info.colorRange[i];
        r.solidInkMapping[i] = m_info.solidInkMapping[i];
    }
    r.blackStart = m_info.blackStart;
    r.blackWidth = m_info.blackWidth;
    r.maxBlack = m_info.maxBlack;
    r.blackCurve = m_info.blackCurve;
    r.maximumBlack = m_info.maximumBlack;
    r.intelligentBlack = m_info.intelligentBlack;
    r.totalInkCoverage = m_info.totalInkCoverage;
    // Derived from the table size and the destination colour space; 0 if that pair has no entry.
    r.gridPoints = linkTableGridPoints();
    r.sourceSmoothing = m_info.sourceSmoothing;
    r.destinationSmoothing = m_info.destinationSmoothing;
    m_info.settingsToMap(r.settings);
}

// Builds the link into a temporary file and returns whether it succeeded, with the engine's status
// in the argument. Exceptions do not leave this method: they are logged and become a false result.
bool LinkProfileWorkflow::createProfile(int& status)
{
    linkLogInfo(QStringLiteral("START profile creation in createDeviceLinkProfile()"));
    // Counts as a failure until an engine call writes its own status.
    status = 1;
    bool result = true;
    QString path;
    try {
        {
            // The lock covers stopping the old control and installing the new one, so a poll or a
            // cancel sees one or the other. It is released when an exception leaves this block,
            // which matters because the mutex is locked again at the end.
            std::lock_guard<std::mutex> lock(m_controlMutex);
            if (m_control) {
                KvProgressControlStopProcess(m_control.get(), &status);
                if (status != 0)
                    throw Exception(QStringLiteral("%1 -> Failed calling KvProgressControlStopProcess()").arg(logLocation(LOG_HERE)));
                m_control.reset();
            }
            KvProgressControlRef control = KvProgressControlObjectCreate(100, &status);
            if (status != 0 || !control)
                throw Exception(QStringLiteral("%1 -> Failed to create progress control. Error Code: %2").arg(logLocation(LOG_HERE)).arg(status));
            // The release function is the deleter: the object is freed when its last holder lets
            // go, which may be a poll or a cancel still using it.
            m_control = Control(control, &KvProgressControlObjectRelease);
            m_progressFloor = 0;
        }
        // This copy keeps the control alive for the whole engine call. The mutex is not held
        // during the build, otherwise onProfileTimeout and cancelBuild would wait until it had
        // ended.
        const Control control = progressControl();
        LinkBuildRequest request;
        buildRequest(request);
        path = m_profileModel.tempProfilePath();
        Cxf3LinkProfileFile1_1 document(KvCT::ColorToolsLogger::stream(0));
        result = document.createLinkProfile(request, path, status, control.get());
        {
            // Once the engine has returned, polls find no control and emit nothing more.
            std::lock_guard<std::mutex> lock(m_controlMutex);
            m_control.reset();
        }
        if (status == CX_ABORTED) {
            // A stopped build made no profile: it ends as a failure and leaves no file.
            linkLogInfo(QStringLiteral("Device link profile build canceled."));
            result = false;
        } else if (status != 0) {
            throw Exception(QStringLiteral("%1 -> error creating device link profile. Error Code: %2").arg(logLocation(LOG_HERE)).arg(status));
        }
    } catch (const Exception& e) {
        linkLogInfo(QString::fromUtf8(e.what()));
        result = false;
    } catch (...) {
        linkLogError(LOG_HERE, QStringLiteral("Unknown Error createProfile"));
        result = false;
    }
    {
        // Repeated for the paths that left through an exception; resetting an empty control has no
        // effect.
        std::lock_guard<std::mutex> lock(m_controlMutex);
        m_control.reset();
    }
    // The path is still empty if the failure came before it was chosen. The document went out of
    // scope with the try block, so it no longer exists when a partial file is removed.
    if (!result && !path.isEmpty())
        QFile::remove(path);
    linkLogInfo(QStringLiteral("Done with LinkProfileWorkflow::createProfile()"));
    return result;
}

// Called by the page's timer. Without a running build it emits nothing, so the display keeps its
// last value.
void LinkProfileWorkflow::onProfileTimeout()
{
    const Control control = progressControl();
    if (!control)
        return;
    int status = 0;
    // The value is used directly as a percentage. With a floor of 0, a reading of 42 is shown as
    // "42%", while 130, a negative value or a failed call falls back to "0%".
    int value = KvProgressControlGetCurrentValue(control.get(), &status);
    if (status != 0 || value < m_progressFloor || value > 100)
        value = m_progressFloor;
    emit sgUpdateProgressValue(value);
    emit sgUpdateMetaInfo(QStringLiteral("%1%").arg(value));
}

// Returns true when there is nothing to stop. Otherwise the control stays in m_control:
// createProfile sees the aborted status, drops the control and deletes the unfinished file.
bool LinkProfileWorkflow::cancelBuild()
{
    const Control control = progressControl();
    if (!control)
        return true;
    int status = 0;
    KvProgressControlStopProcess(control.get(), &status);
    return status == 0;
}

QString LinkProfileWorkflow::lastSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/lastSettings.lsxf");
}

// Creates the folder first, since it may not exist on a first run; mkpath also succeeds if it is
// already there. Only the settings map is stored, not the workflow map that save() adds.
bool LinkProfileWorkflow::saveLastSettings()
{
    const QString path = lastSettingsPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path, 3));
    QMap<QString, QString> map;
    m_info.settingsToMap(map);
    return document->saveProfileSettings(map) && document->writeFile(path);
}

bool LinkProfileWorkflow::save(const QString& path, QMap<QString, QString>&)
{
    std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path, 3));
    QMap<QString, QString> map;
    // Both maps share one key space: if a key occurs in both, the setting written second wins.
    // load() reads the same map back into both parts.
    m_info.workflowToMap(map);
    m_info.settingsToMap(map);
    return document->saveProfileSettings(map) && document->writeFile(path);
}

// Takes the settings from the document and then loads the profiles it names. False means that the
// document could not be read or that a named profile failed to load; in the second case the
// settings have already been taken.
bool LinkProfileWorkflow::load(const QString& path, QMap<QString, QString>& attributes)
{
    std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path, 3));
    QMap<QString, QString> map;
    if (!document->loadProfileSettings(map))
        return false;
    // Fields the document holds wrongly keep their values (each is logged); the rest are taken.
    m_info.settingsFromMap(map);
    m_info.workflowFromMap(map);
    // Copies, because the names are needed again below for the notice and are written back from
    // there.
    const QString source = m_info.sourceProfileName, destination = m_info.destinationProfileName;
    // A side the document names is loaded; a side it leaves empty stays empty.
    bool ok = source.isEmpty() || loadProfile(0, source);
    // The destination is tried only if the source was loaded or is not named.
    ok = ok && (destination.isEmpty() || loadProfile(1, destination));
    setColorSpace(0, m_info.sourceColorSpace);
    setColorSpace(1, m_info.destinationColorSpace);
    m_loadNotice.clear();
    // The notice lists missing files only. A profile that exists but cannot be used shows up in
    // the return value and in the message from loadProfile.
    if (!source.isEmpty() && !QFileInfo::exists(source))
        m_loadNotice += QStringLiteral("Source Profile not found: %1\n\n").arg(source);
    if (!destination.isEmpty() && !QFileInfo::exists(destination))
        m_loadNotice += QStringLiteral("Destination Profile not found: %1").arg(destination);
    if (!m_loadNotice.isEmpty()) {
        // The names of missing profiles stay in the workflow, so the user can see which files the
        // document expects.
        m_info.sourceProfileName = source;
        m_info.destinationProfileName = destination;
    }
    // Written last, so the caller receives the state after both loads.
    m_info.workflowToMap(attributes);
    return ok;
}

// Set anew by each load() that could read its document; empty if the profiles named there were all
// found.
QString LinkProfileWorkflow::loadNotice() const
{
    return m_loadNotice;
}

void LinkProfileWorkflow::attachMeasurementPage()
{
    // The device-link pages connect to these signals when they exist; the settings of the last
    // device link come back.
    const QString path = lastSettingsPath();
    // Without a saved file, or with one that cannot be read, the current settings stay.
    if (QFileInfo::exists(path)) {
        std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path, 3));
        QMap<QString, QString> map;
        if (document->loadProfileSettings(map))
            m_info.settingsFromMap(map);
    }
    // Newly attached pages start clean: no old results, no profile information and neither
    // selection step marked as done.
    emit sgClearLinkProfileResults();
    emit sgUpdateMetaInfoSource(QString());
    emit sgUpdateMetaInfoDestination(QString());
    emit sgWorkflowStepSetGreen(StepSelectSourceProfile, false);
    emit sgWorkflowStepSetGreen(StepSelectDestinationProfile, false);
}

// The counterpart of attachMeasurementPage: the settings saved here are the ones it brings back. A
// failed save does not keep the page from being detached.
void LinkProfileWorkflow::detachMeasurementPage()
{
    saveLastSettings();
    WorkFlow::detachMeasurementPage();
}

// The next file of a unity batch defines its own.
