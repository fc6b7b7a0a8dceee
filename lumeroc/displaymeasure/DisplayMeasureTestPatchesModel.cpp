/*
 * Measures the patches of a display profile, has the profile built and then takes white and black
 * through it. Each reading goes into the current patch; a finished list is handed to the engine
 * and the store, and the second list, with spot and image patches behind it, follows the first.
 * The build runs in a thread on a lent engine object, and its finish handler loads the profile's
 * tables and opens the white and black steps. m_status carries the step from call to call, while
 * m_uniformityPhase sends the same path through the uniformity primaries instead.
 */
#include "DisplayMeasureTestPatchesModel.h"

#include "BaseDisplayController.h"
#include "DisplayControllerTable.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayPacing.h"
#include "DisplayRunEngineObject.h"

#include "ColorValue.h"
#include "CorvexTarget.h"
#include "CreateProfileThread.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayProfileWrapper.h"
#include "Logger.h"
#include "MonitorSettingsUtil.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "Utilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include "Corvex.h"
#include "CorvexCxf3.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int kEmissive = DisplayMeasurementInfo::kEmissive;
// A build that failed without a status of its own: the page shows its verification message.
constexpr int kBuildFailed = 1;

void logError(const QMessageLogContext& where, const QString& message)
{
    displayLog()->error(where, message);
}

bool hasXyzOrSpectral(const KvCT::MeasuredColorValue& reading)
{
    KvCT::ColorValue* value = nullptr;
    return reading.colorValue(KV_CS_SPECTRAL, value) || reading.colorValue(KV_CS_XYZ, value);
}

// Gives the RGB target on the 0 to 255 scale that currentPatchColor divides by. With no RGB
// target, or fewer than three coordinates, it returns false and leaves rgb as it was.
bool rgbTarget(const KvCT::Patch& patch, QVector<double>& rgb)
{
    KvCT::ColorValue* value = nullptr;
    if (!patch.targetColorValue(KV_CS_RGB, value) || !value || value->coordinates().size() < 3)
        return false;
    rgb = value->coordinates();
    return true;
}

// A spot or image patch as the run shows it: its own targets in their order (a spot colour's first
// is the colour as delivered, which its previews draw), its device value the one the engine chose
// to show (`shown`), whatever else the engine gives after them.
void keepOwnTargetsInOrder(const KvCT::Patch& own, KvCT::Patch& shown)
{
    // Each colour space is taken once, the patch's own first. Own targets Lab, RGB and shown
    // targets RGB, XYZ give Lab, the shown RGB, XYZ: the shown RGB fills the own RGB's place and
    // is then skipped in the second loop.
    QVector<KvCT::ColorValue*> targets;
    QVector<int> spaces;
    const auto take = [&](KvCT::ColorValue* value) {
        if (KvCT::ColorValue* copy = value ? value->clone() : nullptr) {
            targets.append(copy);
            spaces.append(copy->colorSpace());
        }
    };
    KvCT::ColorValue* value = nullptr;
    KvCT::ColorValue* device = nullptr;
    for (int i = 0; own.targetColorByIndex(i, value); ++i)
        if (!spaces.contains(value->colorSpace()))
            take(value->colorSpace() == KV_CS_RGB && shown.targetColorValue(KV_CS_RGB, device) ? device : value);
    for (int i = 0; shown.targetColorByIndex(i, value); ++i)
        if (!spaces.contains(value->colorSpace()))
            take(value);
    // The list is emptied only after the copies exist, because the device value and the extra
    // targets are read from shown itself. The copies are handed to shown and not deleted here.
    shown.clearTargetColors();
    for (KvCT::ColorValue* target : targets)
        shown.addTargetColor(target);
}

// Returns false for a patch without an emissive reading in XYZ, which is how the two log methods
// pass over patches that have none.
bool emissiveXyz(const KvCT::Patch& patch, QVector<double>& xyz)
{
    KvCT::MeasuredColorValue* reading = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(kEmissive, reading) || !reading->colorValue(KV_CS_XYZ, value) || !value
        || value->coordinates().size() < 3)
        return false;
    xyz = value->coordinates();
    return true;
}

QString fixed(double value)
{
    // Pads to eight characters so that the log columns line up: 12.5 becomes 12.5000 with one
    // space before it.
    return QStringLiteral("%1").arg(value, 8, 'f', 4, QLatin1Char(' '));
}

// A profile file name: an .icc or .icm name stays, anything else gets .icc. A slash in the
// display's name (a date, a model "A/B") stays part of the name, not a folder.
QString profileFileName(const QString& name)
{
    // An empty name ends as tmpKvProfile.icc, and a name such as A/B 27 as A-B 27.icc.
    QString base = name.isEmpty() ? QStringLiteral("tmpKvProfile") : name;
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (base.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive)
        || base.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
        return base;
    return base + QStringLiteral(".icc");
}

} // namespace

DisplayMeasureTestPatchesModel::DisplayMeasureTestPatchesModel(DisplayProfileOptionsInfo* options,
                                                               DisplayMeasurementInfo* store)
    : m_options(options)
    , m_store(store)
    , m_targetSource(std::make_unique<CorvexTarget>())
    , m_lutLoader(&DisplayProfileUtil::setDisplayLutsFromProfile)
{
}

DisplayMeasureTestPatchesModel::~DisplayMeasureTestPatchesModel()
{
    // The thread's destructor cancels a running build and waits for it; only then may the engine
    // object go back to the options.
    delete m_profilingThread;
    m_lease.reset();
}

void DisplayMeasureTestPatchesModel::setTargetSource(std::unique_ptr<CorvexTarget> source)
{
    // A null source is ignored, so the present one stays and the fetching code can use
    // m_targetSource without a check.
    if (source)
        m_targetSource = std::move(source);
}

BaseDisplayController* DisplayMeasureTestPatchesModel::displayController() const
{
    // A source set on this object goes before the shared table. The result can be null, which
    // deliverLuminanceReading checks.
    return m_controllerSource ? m_controllerSource() : DisplayControllerTable::instance().displayController();
}

bool DisplayMeasureTestPatchesModel::onPageShown()
{
    m_firstPass = true;
    m_measuredCount = 0;
    // Each run measures its own uniformity primaries: a phase left from an earlier run would skip
    // them (and the grid) or take the new run's white for the uniformity step's.
    m_uniformityPhase = 0;
    // While a lease is out, a build may still be working on the engine object, so the options are
    // told to release it only when there is none.
    if (!m_lease)
        m_options->releaseDisplayProfileObject();
    const DisplayPacing& pacing = DisplayPacing::current();
    if (pacing.modelSettleMs > 0)
        Utilities::sleep(pacing.modelSettleMs);
    PatchList_t all;
    m_store->appendAllPatches(all);
    m_totalPatches = all.size();
    // Any fixed estimate above -2 is taken as it stands, in milliseconds. Otherwise each patch
    // counts for its two pauses plus one second for the reading.
    if (m_fixedEstimate > -2)
        m_estimatedDuration = m_fixedEstimate;
    else
        m_estimatedDuration = m_totalPatches * (pacing.paintSettleMs + pacing.measureDelayMs + 1000);
    m_status = PreCalStatus_MeasureTestPatches;
    m_profilingDone = false;
    m_patchesRead = 0;
    m_targetSource->restart();
    const bool fetched = fetchNextTargetList();
    // Both passes by the lists the patch-set step stored (the first one now the engine's own).
    m_firstPassSize = m_currentTargets.size();
    PatchList_t stored;
    m_store->appendAllPatches(stored);
    m_runTotal = stored.size();
    if (fetched && m_uniformityPhase != 1) {
        emit sgStatusMessage(remainingTimeText(0));
        announcePatch();
    }
    return fetched;
}

KvDisplayProfileObjectRef DisplayMeasureTestPatchesModel::profileObject()
{
    return currentDisplayProfileObject(m_options);
}

// Picks the list by uniformity phase and pass and sets the index back to its first patch; true
// means there is at least one patch to show. It does not switch the pass itself, so m_firstPass
// must be cleared before the second list is fetched.
bool DisplayMeasureTestPatchesModel::fetchNextTargetList()
{
    m_currentIndex = 0;
    m_currentTargets.clear();
    m_targetSource->setProfileObject(profileObject());
    QString failure;
    if (m_uniformityPhase == 1) {
        // The engine has shown both of its lists by now; the uniformity primaries replace them.
        if (!m_targetSource->getUniformityPatches(m_currentTargets)) {
            m_currentTargets.clear();
            failure = QStringLiteral("getUniformityPatches() failed.");
        }
    } else if (!m_targetSource->nextList(m_currentTargets)) {
        failure = QStringLiteral("nextList() failed.");
    } else if (m_currentTargets.isEmpty()) {
        failure = QStringLiteral("KvDisplayProfileObjectGetNextTarget() returned 0 patches.");
    } else if (m_firstPass) {
        // The engine's list replaces the stored one before any reading comes in, so the counts
        // taken from the store afterwards match what is really shown.
        m_store->setMeasurements(0, m_currentTargets);
    } else {
        m_store->setMeasurements(1, m_currentTargets);
        PatchList_t extra = m_store->measurements(2);
        const int spotCount = extra.size();
        extra.append(m_store->measurements(3));
        if (!extra.isEmpty()) {
            KvDisplayProfileObjectRef object = m_options->profileObject.object();
            PatchList_t shown = object ? DisplayProfileWrapper::getOptimizedTargets(object, extra) : PatchList_t();
            // Spot and image patches go through the engine in one call and are matched by
            // position, so the answer counts only if it has one patch for each sent. Otherwise, or
            // without an engine object, none of them is appended to the run.
            if (shown.size() == extra.size()) {
                for (int i = 0; i < extra.size(); ++i)
                    keepOwnTargetsInOrder(extra[i], shown[i]);
                const PatchList_t spots = shown.mid(0, spotCount);
                const PatchList_t images = shown.mid(spotCount);
                // The order iterative, spots, images is fixed: setDisplayMeasurements cuts the
                // measured list apart again by the sizes stored here.
                m_currentTargets.append(spots);
                m_currentTargets.append(images);
                m_store->setMeasurements(2, spots);
                m_store->setMeasurements(3, images);
            }
        }
    }
    if (!failure.isEmpty()) {
        logError(LOG_HERE, failure);
        return false;
    }
    // A uniformity list that was fetched without an error but is empty sets no failure text, so it
    // is turned down here.
    return !m_currentTargets.isEmpty();
}

QColor DisplayMeasureTestPatchesModel::currentPatchColor() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_currentTargets.size()) {
        logError(LOG_HERE, QStringLiteral("Not enough patches in the list or the index is wrong."));
        return QColor(Qt::black);
    }
    QVector<double> rgb;
    if (!rgbTarget(m_currentTargets[m_currentIndex], rgb))
        return QColor(Qt::black);
    QColor colour;
    // The targets are scaled from 0 to 255 down to the 0 to 1 that setRgbF accepts: 127.5 gives
    // 0.5, while 260 would give about 1.02 and is held at 1.
    colour.setRgbF(qBound(0.0, rgb[0] / 255.0, 1.0), qBound(0.0, rgb[1] / 255.0, 1.0),
                   qBound(0.0, rgb[2] / 255.0, 1.0), 1.0);
    return colour;
}

PreCalStatus DisplayMeasureTestPatchesModel::processMeasurement(const KvCT::MeasuredColorValue& reading)
{
    displayLogInfo(QStringLiteral("DisplayMeasureTestPatchesModel::processMeasurement, uniformityPhase = %1.")
                .arg(m_uniformityPhase));
    // A reading with neither kind of data is refused before anything changes. The code is returned
    // but not kept in m_status, so the same patch stays current for another reading.
    if (!hasXyzOrSpectral(reading)) {
        logError(LOG_HERE, QStringLiteral("No XYZ or Spectral data."));
        return PreCalStatus_NoXYZData;
    }
    if (m_status == PreCalStatus_MeasureTestPatches)
        m_status = processPatchMeasurement(reading);
    // The luminance adjustment's readings go to the controller whether or not the build is done
    // (its library waits for each one).
    if (m_status == PreCalStatus_UniformitySetLuminance) {
        if (!deliverLuminanceReading(reading)) {
            logError(LOG_HERE, QStringLiteral("Error occurred in PreCalStatus_UniformitySetLuminance."));
            m_status = PreCalStatus_SetMeasureError;
        }
        return m_status;
    }
    // Until the build has ended, a reading cannot move the state on to white or black; those two
    // are meant to be taken with the new profile's tables loaded.
    if (!m_profilingDone)
        return m_status;
    switch (m_status) {
    case PreCalStatus_TestPatchesDone:
        displayLogInfo(QStringLiteral("Done measuring test patches. Setting the next state to Measure White."));
        m_status = PreCalStatus_MeasureWhite;
        break;
    case PreCalStatus_MeasureWhite:
        m_status = storeMeasuredPoint(reading, true) ? PreCalStatus_MeasureBlack : PreCalStatus_SetMeasureError;
        break;
    case PreCalStatus_MeasureBlack:
        m_status = storeMeasuredPoint(reading, false) ? PreCalStatus_ResultsDone : PreCalStatus_SetMeasureError;
        break;
    default:
        break;
    }
    return m_status;
}

// Needs XYZ coordinates: a reading that carries only a spectrum gives false, which the caller
// turns into PreCalStatus_SetMeasureError.
bool DisplayMeasureTestPatchesModel::storeMeasuredPoint(const KvCT::MeasuredColorValue& reading, bool white)
{
    const QString name = white ? QStringLiteral("White") : QStringLiteral("Black");
    displayLogInfo(QStringLiteral("Received %1 measurement. ").arg(name));
    KvCT::ColorValue* value = nullptr;
    if (!reading.colorValue(KV_CS_XYZ, value) || !value || value->coordinates().size() < 3) {
        logError(LOG_HERE, QStringLiteral("Error occurred processing %1 measurement.").arg(name.toLower()));
        return false;
    }
    const QVector<double>& c = value->coordinates();
    // The reference picks which result in the shared options is written, so a repeated measurement
    // simply replaces the earlier point.
    KvCT::XYZColorValue& point = white ? m_options->measuredWhiteResult : m_options->measuredBlackResult;
    point = KvCT::XYZColorValue(c[0], c[1], c[2]);
    displayLogInfo(QStringLiteral("%1 Point Measurement: X=%2, Y=%3, Z=%4.").arg(name).arg(point.X()).arg(point.Y()).arg(point.Z()));
    displayLogInfo(white ? QStringLiteral("Setting the next state to Measure black. ")
                         : QStringLiteral("Setting the next state to Results Done. "));
    return true;
}

bool DisplayMeasureTestPatchesModel::deliverLuminanceReading(const KvCT::MeasuredColorValue& reading)
{
    BaseDisplayController* controller = displayController();
    if (!controller)
        return false;
    KvCT::ColorValue* held = nullptr;
    KvCT::XYZColorValue xyz;
    KvCT::SpectralColorValue* spectrum = nullptr;
    // XYZ is used when the reading has it; only without it is the spectrum converted. Either way
    // the controller gets Yxy.
    if (reading.colorValue(KV_CS_XYZ, held) && held && held->coordinates().size() >= 3) {
        const QVector<double>& c = held->coordinates();
        xyz = KvCT::XYZColorValue(c[0], c[1], c[2]);
    } else if (!(reading.colorValue(KV_CS_SPECTRAL, held) && held && held->asSpectral(spectrum) && spectrum
                 && spectrum->convertTo(xyz, 0))) {
        return false;
    }
    KvCT::YxyColorValue yxy;
    if (!xyz.toYxy(yxy))
        return false;
    // The argument points to a local value, so it is valid only until this call returns.
    controller->observerDone(&yxy);
    return true;
}

// Stores the reading and decides what comes next: another patch, the second list, or the end of
// the primaries or of the whole run. When it returns PreCalStatus_MeasureTestPatches the index
// already stands on the next patch, so currentPatchColor gives the colour to show.
PreCalStatus DisplayMeasureTestPatchesModel::processPatchMeasurement(const KvCT::MeasuredColorValue& reading)
{
    // Nothing to store the reading in (the engine gave no list): the run cannot go on.
    if (m_currentIndex < 0 || m_currentIndex >= m_currentTargets.size()) {
        logError(LOG_HERE, QStringLiteral("Not enough patches in the list or the index is wrong."));
        return PreCalStatus_SetTargetError;
    }
    KvCT::Patch& patch = m_currentTargets[m_currentIndex];
    patch.setMeasuredColor(new KvCT::MeasuredColorValue(reading));
    KvCT::MeasuredColorValue* stored = nullptr;
    // Reading the value back under kEmissive shows that it was stored as an emissive measurement,
    // the kind the log methods look up later.
    if (!patch.measuredColor(kEmissive, stored))
        return PreCalStatus_SetTargetError;
    // Uniformity primaries are left out of the patch progress, just as announcePatch stays silent
    // for them.
    if (m_uniformityPhase != 1)
        ++m_patchesRead;
    if (m_currentIndex + 1 < m_currentTargets.size()) {
        ++m_currentIndex;
        updateRemainingTime();
        announcePatch();
        return PreCalStatus_MeasureTestPatches;
    }
    // The primaries' readings go to their own place in the store and end the step here, without
    // passing through setDisplayMeasurements to the engine.
    if (m_uniformityPhase == 1) {
        m_store->setUniformityMeasurements(m_currentTargets);
        return PreCalStatus_UniformityDone;
    }
    // This must come before m_firstPass is cleared, because the flag tells the method which stored
    // lists the readings belong to. It also gives the engine the first readings before the second
    // list is asked for.
    if (!setDisplayMeasurements(m_currentTargets)) {
        logError(LOG_HERE, QStringLiteral("Error occurred setting patch measurements."));
        return PreCalStatus_SetMeasureError;
    }
    if (m_firstPass) {
        m_firstPass = false;
        if (!fetchNextTargetList())
            return PreCalStatus_SetTargetError;
        // The size of the second list is known only now, so the total is corrected. With 30
        // patches read and 50 fetched it becomes 80, and the next patch is announced as 31 of 80.
        m_runTotal = m_firstPassSize + m_currentTargets.size();
        announcePatch();
        return PreCalStatus_MeasureTestPatches;
    }
    logMeasurementSummary();
    return PreCalStatus_TestPatchesDone;
}

// Hands the readings to the engine first and to the store second; a refusal by either makes the
// result false, and the run then ends in PreCalStatus_SetMeasureError.
bool DisplayMeasureTestPatchesModel::setDisplayMeasurements(PatchList_t& measured)
{
    KvDisplayProfileObjectRef object = profileObject();
    if (!object || !DisplayProfileWrapper::setPatches(object, measured)) {
        logError(LOG_HERE, QStringLiteral("Failed to set the display Measurements in the profile object."));
        return false;
    }
    logPostCalibrationMeasurements(measured);
    if (!m_firstPass) {
        displayLogInfo(QStringLiteral("storing iterative patch data.\n"));
        const int iterative = m_store->measurements(1).size();
        const int spots = m_store->measurements(2).size();
        // The measured list is split by the stored sizes: with 50 iterative, 10 spot and 4 image
        // patches the parts start at 0, 50 and 60. The chain stops at the first part the store
        // refuses.
        const bool ok = m_store->setDisplayMeasurements(1, measured.mid(0, iterative))
            && m_store->setDisplayMeasurements(2, measured.mid(iterative, spots))
            && m_store->setDisplayMeasurements(3, measured.mid(iterative + spots));
        if (!ok)
            logError(LOG_HERE, QStringLiteral(" DisplayMeasureTestPatchesModel::setDisplayMeasurements(): Error setting Display Iterative patch set."));
        return ok;
    }
    if (!m_store->setDisplayMeasurements(0, measured)) {
        logError(LOG_HERE, QStringLiteral(" DisplayMeasureTestPatchesModel::setDisplayMeasurements(): Error setting first display patch set."));
        return false;
    }
    return true;
}

void DisplayMeasureTestPatchesModel::updateRemainingTime()
{
    if (m_uniformityPhase == 1) {
        emit sgStatusMessage(tr("Measuring uniformity patches. This may take up to 30 minutes."));
        return;
    }
    // This counter drives only the time text. It goes up when a list has a further patch, so the
    // step from the first list to the second is counted in m_patchesRead but not here.
    ++m_measuredCount;
    emit sgStatusMessage(remainingTimeText(m_measuredCount));
}

QString DisplayMeasureTestPatchesModel::remainingTimeText(int counted) const
{
    const float fraction = m_totalPatches > 0 ? 1.0f - float(counted) / float(m_totalPatches) : 0.0f;
    // The added minute rounds the remainder up. An estimate of 180000 ms with 45 of 90 patches
    // counted leaves 1.5 minutes, cut to 1 and shown as 2; below one full minute the sum is 1 and
    // the other text is used. Without patches the fraction is 0, which also gives that text.
    const int minutes = int(double(m_estimatedDuration) * double(fraction) / 60000.0) + 1;
    if (minutes > 1)
        return tr("Approximately %1 minutes remaining...").arg(minutes);
    return tr("Less than 1 minute remaining...");
}

void DisplayMeasureTestPatchesModel::announcePatch()
{
    if (m_uniformityPhase == 1 || m_currentTargets.isEmpty())
        return;
    // The patch on show is one past those read. The larger of the two numbers is the total, so the
    // position cannot exceed it: 12 read with a total of 10 is announced as 13 of 13.
    emit sgPatchProgress(m_patchesRead + 1, qMax(m_runTotal, m_patchesRead + 1));
}

void DisplayMeasureTestPatchesModel::logPostCalibrationMeasurements(const PatchList_t& patches)
{
    displayLogInfo(QStringLiteral("Post-calibration patch measurements -----------------------------------------------"));
    for (const KvCT::Patch& patch : patches) {
        QVector<double> rgb, xyz;
        if (rgbTarget(patch, rgb) && emissiveXyz(patch, xyz))
            displayLogInfo(QStringLiteral("RGB:\t %1\t %2\t %3\t XYZ:\t %4\t %5\t %6")
                        .arg(fixed(rgb[0]), fixed(rgb[1]), fixed(rgb[2]), fixed(xyz[0]), fixed(xyz[1]), fixed(xyz[2])));
    }
}

// Reads the patches back from the store, so it has to run after setDisplayMeasurements has put the
// last readings there. The RGB and XYZ sections are numbered separately, each counting only the
// patches that have such values.
void DisplayMeasureTestPatchesModel::logMeasurementSummary()
{
    PatchList_t all;
    m_store->appendAllPatches(all);
    QString display = QStringLiteral("----------RGB Values------------------- \n");
    int n = 0;
    for (const KvCT::Patch& patch : all) {
        QVector<double> rgb;
        if (rgbTarget(patch, rgb))
            display += QStringLiteral("%1\t%2\t%3\t%4\n").arg(n++).arg(rgb[0]).arg(rgb[1]).arg(rgb[2]);
    }
    display += QStringLiteral("----------XYZ values------------------- \n");
    QString measurement = QStringLiteral("----------RGB to Yxy Values------------------- \n")
        + QStringLiteral("----------XYZ to Yxy Values------------------- \n");
    n = 0;
    for (const KvCT::Patch& patch : all) {
        QVector<double> xyz;
        if (!emissiveXyz(patch, xyz))
            continue;
        display += QStringLiteral("%1\t%2\t%3\t%4\n").arg(n).arg(xyz[0]).arg(xyz[1]).arg(xyz[2]);
        const double sum = xyz[0] + xyz[1] + xyz[2];
        // Chromaticity is X and Y divided by the sum: 30, 40, 30 gives Y 40, x 0.3, y 0.4. A
        // reading of all zeros would divide by zero, so it gets no line, but its number is still
        // used up to keep both sections in step.
        if (sum > 0)
            measurement += QStringLiteral("%1\t%2\t%3\t%4\n").arg(n).arg(xyz[1]).arg(xyz[0] / sum).arg(xyz[1] / sum);
        ++n;
    }
    displayLogInfo(display);
    Logger::instance(Customization::instance()->measurementLogFileName())->info(measurement);
}

// Phase 1 reopens patch measuring and phase 2 goes on to white, while 0 leaves the status alone.
// The primaries are not fetched here: fetchNextTargetList looks at the phase when it is next
// called.
void DisplayMeasureTestPatchesModel::setUniformityPhase(int phase)
{
    m_uniformityPhase = phase;
    if (phase == 1)
        m_status = PreCalStatus_MeasureTestPatches;
    else if (phase == 2)
        m_status = PreCalStatus_MeasureWhite;
    else if (phase != 0)
        logError(LOG_HERE, QStringLiteral("This should never happen."));
}

bool DisplayMeasureTestPatchesModel::isProfiling() const
{
    return m_profilingThread && m_profilingThread->isRunning();
}

void DisplayMeasureTestPatchesModel::startProfilingThread()
{
    if (isProfiling())
        return;
    // The finished thread goes before its lease, as in the destructor, and both go before the
    // engine object is looked up and lent again.
    delete m_profilingThread;
    m_profilingThread = nullptr;
    m_lease.reset();
    const eWorkflowType type = displayRunWorkflowType();
    KvDisplayProfileObjectRef object = profileObject();
    m_lease = object ? m_options->profileObject.lend() : nullptr;
    if (!m_lease) {
        logError(LOG_HERE, QStringLiteral("Failed to serialize DisplayInfo"));
        // No thread was made, so the failure is signalled directly; m_profilingDone and m_status
        // keep their values.
        emit sgProfilingDone(12);
        return;
    }
    m_profilingThread = new CreateProfileThread(type);
    if (m_builder)
        m_profilingThread->setDisplayProfileBuilder(m_builder);
    // The queued connection runs the handler from this object's event loop instead of inside the
    // emitting code. The thread may still be finishing at that moment, which is why the handler
    // waits for it.
    connect(m_profilingThread, &CreateProfileThread::sgProfilingThreadFinished, this,
            &DisplayMeasureTestPatchesModel::onProfilingThreadFinished, Qt::QueuedConnection);
    // The built profile goes to a folder of this run's own (mode 0700, a fresh name): a fixed name in
    // the shared temporary folder could be taken, or be a link planted there, by another user.
    m_profileFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumeroc-display-XXXXXX"));
    if (!m_profileFolder->isValid()) {
        logError(LOG_HERE, QStringLiteral("Could not make a temporary folder for the profile: %1")
                               .arg(m_profileFolder->errorString()));
        m_profileFolder.reset();
        m_profilePath.clear();
        m_lease.reset();
        // False with status 0 becomes kBuildFailed in the handler, so a build that could not start
        // is reported through the same signal as one that failed.
        onProfilingThreadFinished(false, 0);
        return;
    }
    // The path is good only as long as m_profileFolder lives: QTemporaryDir removes its folder,
    // profile included, when it is destroyed, as happens when the next build replaces it.
    m_profilePath = m_profileFolder->filePath(profileFileName(m_options->name()));
    // The measurement travels inside the engine object; the profile carries no separate document.
    if (!m_profilingThread->startDisplayBuild(m_lease->object(), QString(), m_profilePath, false)) {
        // Nothing is running on the engine object after a refused start, so the lease can be given
        // back at once.
        m_lease.reset();
        onProfilingThreadFinished(false, 0);
    }
}

void DisplayMeasureTestPatchesModel::onProfilingThreadFinished(bool ok, int status)
{
    // The thread must be at its end before the lease is dropped, or the engine object would go
    // back to the options while still in use.
    if (m_profilingThread && m_profilingThread->isRunning())
        m_profilingThread->wait();
    m_lease.reset();
    // Set after a failed build too: it says that the build is over, not that it worked.
    m_profilingDone = true;
    // Taken now because the branches below may overwrite m_status with the white step.
    const bool luminanceStep = m_status == PreCalStatus_UniformitySetLuminance;
    const bool success = ok && status == 0;
    // Records the build alone: it stays true when loading the tables then fails with code 82 or
    // 125.
    m_options->profileBuilt = success;
    int code = status;
    // A result of false with status 0 would otherwise look like success to the receiver. So false
    // with 0 is sent as 1, while a status other than 0 is passed on as it is.
    if (!ok && status == 0)
        code = kBuildFailed;
    if (success && QFileInfo::exists(m_profilePath)) {
        if (m_lutLoader(m_profilePath, m_options->displayIndex)) {
            // A monitor that holds its own calibration takes the profile's tables into itself
            // before white and black are measured, so they are measured as the profile will run.
            MonitorSettingsUtil* monitor = MonitorSettingsUtil::instance();
            QString error;
            // Only a hardware calibrated display that is also an interface monitor needs its
            // internal tables set; the others go straight on to white. If setting them fails, the
            // status is not moved to white and the code says why.
            if (!m_options->isHardwareCalibrated() || !monitor->isInterfaceMonitor(m_options->displayIndex)) {
                m_status = PreCalStatus_MeasureWhite;
            } else if (monitor->setInternalLuts(m_options->displayIndex, m_profilePath, error)) {
                m_status = PreCalStatus_MeasureWhite;
            } else {
                logError(LOG_HERE, error.isEmpty() ? QStringLiteral("Failed to set the monitor's internal LUTs.") : error);
                code = 125;
            }
        } else {
            logError(LOG_HERE, QStringLiteral("Failed to apply luts from profile: %1 to display index: %2")
                                   .arg(m_profilePath)
                                   .arg(m_options->displayIndex));
            code = 82;
        }
    } else if (success) {
        logError(LOG_HERE,
                 QStringLiteral("Failed to apply luts from profile: %1 to display index: %2 because file does not exist. ")
                     .arg(m_profilePath)
                     .arg(m_options->displayIndex));
        code = 82;
    }
    // A build that ends during the luminance adjustment after a uniformity correction leaves the
    // readings with the calibration controller; the page measures white once that is done.
    if (luminanceStep)
        m_status = PreCalStatus_UniformitySetLuminance;
    // Sent last, so a directly connected receiver finds the new status, the finished flag and
    // profileBuilt already in place.
    emit sgProfilingDone(code);
}

double DisplayMeasureTestPatchesModel::targetLuminance() const
{
    return m_options->targetLuminance();
}

int DisplayMeasureTestPatchesModel::displayIndex() const
{
    return m_options->displayIndex;
}
