/*
 * Runs a monitor's hardware calibration by tying the page options, the measuring device and the
 * shared Velmire library instance together. startCalibration copies the options into the library
 * and starts a run; the library then asks through the observers, patches go out as sgDisplayColor,
 * and readings come back through deviceControllerDidReceiveMeasurement to the observer's done().
 * m_runActive tells such a run from the sending of a stored calibration, which has its own two
 * observers. A full run ends in finishRun, which puts the monitor's levels back after a failure
 * before sgFinished goes out. The uniformity methods lead the library through separate steps that
 * must keep their order.
 */
#include "DisplayController.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "Exception.h"
#include "FileObserver.h"
#include "FileUtilities.h"
#include "LoadCalibrationMeasureObserver.h"
#include "LoadCalibrationMessageObserver.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "PrecalMessageObserver.h"
#include "RgbColorValue.h"
#include "SharedConstants.h"
#include "Velmire.h"
#include "VelmireMeasureObserver.h"
#include "YxyColorValue.h"

#include "Corvex.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {




// Fetched at every use rather than kept in a member. Preset, targets and the open display live in
// this one instance, so whatever one controller sets there holds for the others too.
Velmire* velmire()
{
    return Velmire::getInstance();
}

// The options hold -1 until the user picks primaries on the options page; the profile is then
// built for the display's native primaries (choice 6), and the library calibrates to them too.
int colorSpaceFromChoice(int choice)
{
    // Indexed by the choice: -1 becomes 6 and gives 7, and choice 9 gives 8. Choices 7 and 8 both
    // give 0; for these two startCalibration also sends the primaries from the options.
    static const int map[] = {1, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9};
    if (choice == -1)
        choice = 6;
    // The range is tested before the lookup, so choice 11 gives -1 instead of reading past the
    // eleven entries.
    return choice >= 0 && choice <= 10 ? map[choice] : -1;
}

// Throws instead of returning an error value. setHue and setSaturation do not catch it, so an axis
// outside 0..5 leaves them as an exception, not as false.
Velmire::eAxisColor axisFromChoice(int axis)
{
    if (axis < 0 || axis > 5)
        throw Exception(QStringLiteral("Unknown axis color %1.").arg(axis));
    return Velmire::eAxisColor(axis);
}

// The strict counterpart of presetFromSettings: an unset preset (-1) throws here, while there it
// turns into CAL1. applyCurrentPreset uses this one, so it never writes to a preset the user did
// not pick.
Velmire::eDisplayPreset presetFromChoice(int preset)
{
    if (preset < 1 || preset > 3)
        throw Exception(QStringLiteral("Unknown preset %1.").arg(preset));
    return Velmire::eDisplayPreset(preset);   // 1..3 are CAL1..CAL3
}

// The library's log files go to the per-user data folder; one observer for the whole program.
void attachFileObserver()
{
    // The pointer is set before the attach, so a later controller returns early even if the attach
    // failed; the failure is logged once. The observer is not deleted, as the library may log
    // until the program ends.
    static FileObserver* observer = nullptr;
    if (observer)
        return;
    observer = new FileObserver;
    // The folder is set before the attach, so the observer knows where to write from the first
    // library message on.
    observer->setLogDirectory(FileUtilities::instance()->userDataFolder());
    if (!velmire()->attach(observer))
        displayLog()->error(LOG_HERE, QStringLiteral("Failed to attach logger to the velmire"));
}

} // namespace

// Creates the four observers and wires those of a calibration run. They reach the library only
// later: the run's pair through attachObservers, the load pair through sendStoredCalibration,
// which also connects the load observer's end signal.
DisplayController::DisplayController(DisplayProfileOptionsInfo* options, const std::string& settingsName)
    : BaseDisplayController(options, settingsName)
    , m_measureObserver(std::make_unique<VelmireMeasureObserver>())
    , m_precalObserver(std::make_unique<PrecalMessageObserver>())
    , m_loadMessageObserver(std::make_unique<LoadCalibrationMessageObserver>())
    , m_loadMeasureObserver(std::make_unique<LoadCalibrationMeasureObserver>())
{
    attachFileObserver();
    connect(m_measureObserver.get(), &VelmireMeasureObserver::sgMeasure, this, &DisplayController::onTakeMeasurement);
    connect(m_measureObserver.get(), &VelmireMeasureObserver::sgDisplayColor, this, &DisplayController::onDisplayColor);
    connect(m_measureObserver.get(), &VelmireMeasureObserver::sgCalibrationComplete, this,
            &DisplayController::onCalibrationComplete);
}

DisplayController::~DisplayController()
{
    // The library must not call observers that are gone.
    if (Velmire* v = velmire()) {
        // The cancel comes before the detaches because it travels through m_measureObserver, which
        // the library must still know at that point.
        if (m_runActive && v->isCalibrationRunning())
            cancelRun(0);
        v->detach(m_measureObserver.get());
        v->detach(m_precalObserver.get());
        v->detach(m_loadMeasureObserver.get());
        v->detach(m_loadMessageObserver.get());
        // The controllers go when the program ends: the monitor is left with its menu unlocked and
        // no pipeline open (a run that was just cancelled does so itself).
        v->shutDown();
    }
}

// Makes the library call this controller's run observers; without it no patch or measurement
// request arrives. If the second attach fails the first stays in place, and the destructor
// detaches both in any case.
bool DisplayController::attachObservers()
{
    if (!velmire()->attach(m_measureObserver.get())) {
        displayLog()->error(LOG_HERE, QStringLiteral("Failed to attach measure observer to the velmire"));
        return false;
    }
    if (!velmire()->attach(m_precalObserver.get())) {
        displayLog()->error(LOG_HERE, QStringLiteral("Failed to attach message observer to the velmire"));
        return false;
    }
    return true;
}

// Never fails: a value outside 1..3 is logged and becomes CAL1. The two messages only tell a
// preset that was never chosen (-1) from one that is out of range, such as 7.
int DisplayController::presetFromSettings(int preset)
{
    if (preset >= 1 && preset <= 3)
        return preset;   // Velmire::DP_CAL1..DP_CAL3
    if (preset == -1)
        displayLog()->error(LOG_HERE,
                            QStringLiteral("WARNING: Calibration preset has not been set. Defaulting to CAL1."));
    else
        displayLog()->error(LOG_HERE,
                            QStringLiteral("WARNING: Unknown calibration preset %1. Defaulting to CAL1.").arg(preset));
    return Velmire::DP_CAL1;
}

// Ends a run that never got going. It bypasses onCalibrationComplete and finishRun, so the
// monitor's levels are not written here.
void DisplayController::failStart(int status)
{
    m_runActive = false;
    // With the flag cleared, undoCalibration has nothing to undo and finalizeCalibration keeps
    // nothing.
    if (options())
        options()->setHardwareCalibrated(false);
    // Queued: the page hears the end after startCalibration has returned, like a library run.
    QMetaObject::invokeMethod(
        this, [this, status] { emit sgFinished(true, status); }, Qt::QueuedConnection);
}

// Sends preset, uniformity and targets to the library, reads the monitor's present levels and then
// starts the run. There is no return value: a start that fails is reported through sgFinished like
// any other end, so the page has a single place to wait.
void DisplayController::startCalibration()
{
    DisplayProfileOptionsInfo* o = options();
    Velmire* v = velmire();
    if (!o) {
        displayLog()->error(LOG_HERE, QStringLiteral("No display profile options."));
        failStart(StatusInitFailed);
        return;
    }
    const int preset = presetFromSettings(o->displayPreset());
    // A refused preset does not stop the run, unlike a refused target below: the run goes on in
    // CAL1, and the log says so.
    if (!v->setCurrentPreset(Velmire::eDisplayPreset(preset))) {
        displayLog()->error(LOG_HERE, QStringLiteral("Failed to set the preset. Defaulting to CAL1"));
        v->setCurrentPreset(Velmire::DP_CAL1);
    }
    // The monitor's own uniformity correction during the run (switched back afterwards).
    if (!v->setUniformityInCalibration(Customization::instance()->uniformityInHardwareCalibration()))
        displayLog()->error(LOG_HERE, QStringLiteral("Failed to set Uniformity."));
    // Every target must take: a run with a target left from before calibrates to the wrong one.
    QStringList failed;
    // Collects the names of the refused targets instead of stopping at the first, so one log line
    // lists them all, for instance "setColorSpace, setGamma failed".
    auto check = [&failed](bool ok, const char* what) {
        if (!ok)
            failed << QLatin1String(what);
    };
    check(v->setColorSpace(Velmire::eDisplayColorSpace(colorSpaceFromChoice(o->colorSpaceType))), "setColorSpace");
    switch (o->whitePointKind) {
    case 2: {
        const QList<double> uv = o->whiteUpVpCoordinates();
        const double u = uv.value(0), vp = uv.value(1);
        // The denominator of the CIE 1976 u'v' to xy conversion, x = 9u'/d and y = 4v'/d. For u'
        // 0.1978 and v' 0.4683, d is 1.1868 - 7.4928 + 12 = 5.694, which gives x 0.3126 and y
        // 0.3290, close to D65.
        const double d = 6.0 * u - 16.0 * vp + 12.0;
        // The test for zero comes first in the && so that the division is skipped; the white point
        // then counts as a failed target.
        check(d != 0.0 && v->setWhitePoint(9.0 * u / d, 4.0 * vp / d), "setWhitePoint");
        break;
    }
    case 3:
        // Indexes 0 to 3 stand for D50, D55, D65 and D75, the order whitePointName uses for its
        // names. Any other index is handed on as -1, and the library's answer decides whether the
        // run starts.
        check(v->setWhitePointIlluminant(Velmire::eCIEIlluminant(o->illuminantIndex >= 0 && o->illuminantIndex <= 3
                                                                      ? o->illuminantIndex
                                                                      : -1)),
              "setWhitePointIlluminant");
        break;
    case 4:
        check(v->setWhitePointNative(), "setWhitePointNative");
        break;
    case 0:
        // The overload with one argument takes a colour temperature, the one with two takes x and
        // y.
        check(v->setWhitePoint(double(o->colorTemperature)), "setWhitePoint");
        break;
    default: {
        // Kinds 1, 5, 6: the stored white.
        const QList<double> white = o->whitePointCoordinates();
        // Elements 1 and 2 go out as x and y; element 0 is not needed. A list with fewer than
        // three entries counts as a failed target and is not indexed.
        check(white.size() >= 3 && v->setWhitePoint(white[1], white[2]), "setWhitePoint");
        break;
    }
    }
    // Type 2 asks for the sRGB curve, which is not a plain power function and so has a call of its
    // own. The other types are sent as the gamma number in the options.
    if (o->gammaType == 2) {
        check(v->setGammaSrgb(), "setGammaSrgb");
    } else {
        displayLog()->info(QStringLiteral("DisplayController::startCalibration: Setting gamma = %1.").arg(o->gammaValue));
        // Logs the value of the shared options instance next to that of the options in use, so
        // that a difference between the two shows in the log. Only the latter is sent.
        displayLog()->info(QStringLiteral("DisplayController::startCalibration: DPOI gamma = %1.")
                               .arg(DisplayProfileOptionsInfo::instance()->gammaValue));
        check(v->setGamma(o->gammaValue), "setGamma");
    }
    // These are the two choices colorSpaceFromChoice maps to 0, so the library learns their
    // primaries only from these calls. For the other choices the primaries in the options are left
    // unsent.
    if (o->colorSpaceType == 7 || o->colorSpaceType == 8) {
        check(v->setRedPrimary(o->redPrimary().first, o->redPrimary().second), "setRedPrimary");
        check(v->setGreenPrimary(o->greenPrimary().first, o->greenPrimary().second), "setGreenPrimary");
        check(v->setBluePrimary(o->bluePrimary().first, o->bluePrimary().second), "setBluePrimary");
    }
    // Choice 3 means the display's native luminance, so the number in the options is ignored. The
    // contrast ratio below works likewise, with type 0 as the native case.
    if (o->luminanceChoice == 3)
        check(v->setNativeLuminance(), "setNativeLuminance");
    else
        check(v->setLuminance(o->luminance), "setLuminance");
    if (o->contrastRatioType != 0)
        check(v->setContrastRatio(double(o->contrastRatio)), "setContrastRatio");
    else
        check(v->setContrastRatioNative(), "setContrastRatioNative");
    check(v->setConstantBrightness(m_constantBrightness), "setConstantBrightness");
    if (!failed.isEmpty()) {
        displayLog()->error(LOG_HERE, QStringLiteral("Calibration not started: %1 failed.").arg(failed.join(", ")));
        failStart(StatusInitFailed);
        return;
    }
    // Read as late as possible, once the targets are accepted and before start() lets the library
    // change the monitor. Afterwards the levels from before the run could no longer be found out.
    rememberMonitorLevels();
    // The note of an earlier failed run would otherwise be appended to this run's failure text.
    m_restoreNote.clear();
    // Set before start(), because a request may arrive as soon as the library runs: cancelRun and
    // the deferred measurement both do nothing while this is false. failStart clears it again if
    // the start fails.
    m_runActive = true;
    if (!v->start()) {
        displayLog()->error(LOG_HERE, QStringLiteral("Calibration not started: start failed."));
        failStart(StatusInitFailed);
    }
}

// Picks the display by serial number where the library can tell several apart, or else by the one
// connection found. On false, status gives the reason; a false with OpenDone means there were no
// options to open from.
bool DisplayController::openDisplay(int& status)
{
    status = OpenDone;
    DisplayProfileOptionsInfo* o = options();
    if (!o)
        return false;
    const QString maker = o->displayManufacturerId;
    std::vector<std::uint16_t> ids;
    // This call also fills ids, and the lines below rely on them when it returns false. No id
    // means nothing is connected. Two ids are refused as well, since without the serial number
    // there is no telling which display is meant.
    if (velmire()->isMultipleConnectionSupported(maker, ids)) {
        if (velmire()->setCurrentDisplay(maker, o->displaySerialNumber))
            return true;
        displayLog()->error(LOG_HERE, QStringLiteral("Failed to set the display in the calibrator. Serial Number: '%1'.")
                                                .arg(o->displaySerialNumber));
        status = OpenRefused;
        return false;
    }
    if (ids.empty()) {
        status = OpenNoConnection;
        return false;
    }
    if (ids.size() > 1) {
        status = OpenSeveralConnections;
        return false;
    }
    // Exactly one id is left here, so the display can be opened by it without its serial number.
    if (velmire()->setCurrentDisplayDirect(maker, ids[0]))
        return true;
    displayLog()->error(LOG_HERE, QStringLiteral("Failed to set the display in the calibrator. MFGID: '%1'.").arg(maker));
    status = OpenRefused;
    return false;
}

// The result is fixed at true; nothing the library call reports is passed on.
bool DisplayController::closeDisplay()
{
    velmire()->closeCurrentDisplay();
    return true;
}

// Copies a reading into the value type the observer takes, in the order Y, x, y. With a null
// reading done() is still called, with a default value, so the library gets an answer to its
// request.
void DisplayController::observerDone(KvCT::YxyColorValue* measured)
{
    CVAL::YxyColorValue value;
    if (measured)
        value.setValue(measured->Y(), measured->x(), measured->y());
    else
        displayLog()->info(QStringLiteral("DisplayController::observerDone(): Yxy is NULL."));
    m_measureObserver->done(value);
}

// Runs the luminance step alone, with only the target as its input. The levels are not read here,
// so m_before keeps what the last startCalibration found.
void DisplayController::startLuminanceCalibration(double targetLuminance)
{
    m_runActive = true;
    // A failed start goes through onCalibrationComplete, not failStart, so that a registered
    // luminance handler hears of it. The call is queued and therefore arrives after this method
    // has returned.
    if (!velmire()->startLuminanceCalibration(targetLuminance)) {
        displayLog()->error(LOG_HERE, QStringLiteral("Luminance calibration not started."));
        m_runActive = false;
        // The waiting page hears the failure like any other end of the run.
        QMetaObject::invokeMethod(
            this, [this] { onCalibrationComplete(StatusInitFailed); }, Qt::QueuedConnection);
    }
}

bool DisplayController::stateSetCalibrationPath(const QString& path) { return velmire()->stateSetCalibrationPath(path); }
bool DisplayController::stateCalibrationPath(QString& path) { return velmire()->stateCalibrationPath(path); }
bool DisplayController::stateProfileName(QString& name) { return velmire()->stateProfileName(name); }
bool DisplayController::colorSpaceName(QString& name) { return velmire()->colorSpaceName(name); }

// Tries the most telling name first: native, then a standard illuminant, then the coordinates with
// four decimals, such as "x 0.3127, y 0.3290". False only when the library cannot give coordinates
// either.
bool DisplayController::whitePointName(QString& name)
{
    if (velmire()->isWhitePointNative()) {
        name = tr("Native");
        return true;
    }
    Velmire::eCIEIlluminant illuminant = Velmire::CIE_NONE;
    if (velmire()->whitePointIlluminant(illuminant) && illuminant != Velmire::CIE_NONE) {
        static const char* const names[] = {"D50", "D55", "D65", "D75"};
        // The enum value is the index, so this holds only while D50 to D75 are 0 to 3 in this
        // order; CIE_NONE is ruled out by the condition above.
        name = QLatin1String(names[illuminant]);
        return true;
    }
    double x = 0, y = 0;
    if (!velmire()->whitePoint(x, y))
        return false;
    name = QStringLiteral("x %1, y %2").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4);
    return true;
}

bool DisplayController::whitePoint(double& x, double& y) { return velmire()->whitePoint(x, y); }
bool DisplayController::redPrimary(double& x, double& y) { return velmire()->redPrimary(x, y); }
bool DisplayController::greenPrimary(double& x, double& y) { return velmire()->greenPrimary(x, y); }
bool DisplayController::bluePrimary(double& x, double& y) { return velmire()->bluePrimary(x, y); }
bool DisplayController::stateColorMatrix(std::vector<double>& matrix) { return velmire()->stateColorMatrix(matrix); }

// False means that there is no name to show, not that something failed: the target is then a
// number, to be had from luminance(). gammaName and gamma() are split the same way.
bool DisplayController::luminanceName(QString& name)
{
    if (!velmire()->isNativeLuminance())
        return false;
    name = tr("Native");
    return true;
}

bool DisplayController::luminance(double& value) { return velmire()->luminance(value); }

bool DisplayController::gammaName(QString& name)
{
    if (!velmire()->isGammaSrgb())
        return false;
    name = QStringLiteral("sRGB");
    return true;
}

bool DisplayController::gamma(double& value) { return velmire()->gamma(value); }
bool DisplayController::isSaveCalibrationSupported() { return velmire()->isSaveCalibrationSupported(); }
bool DisplayController::isUsingContrastAdjustment() { return velmire()->isUsingContrastAdjustment(); }

// The serial number of the display in the options goes along with the name. stateLoad passes the
// same pair, so both calls should be made with the same display in the options.
bool DisplayController::stateSave(const QString& name)
{
    return velmire()->stateSave(name, options() ? options()->displaySerialNumber : QString());
}

bool DisplayController::stateLoad(const QString& name)
{
    return velmire()->stateLoad(name, options() ? options()->displaySerialNumber : QString());
}

bool DisplayController::stateIsCalibrationLoaded() { return velmire()->stateIsCalibrationLoaded(); }

// Adds to both lists in step, so files[i] belongs to headers[i], in order of file name. The lists
// are not cleared: pass empty ones, or a true result may stem from entries that were already
// there.
bool DisplayController::readCalibrationHeaders(const QString& folder, QStringList& files, QList<QStringList>& headers)
{
    const QFileInfoList list = QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoDotAndDotDot,
                                                         QDir::Name);
    for (const QFileInfo& info : list) {
        QString variant, schema, identifier;
        const QString path = info.canonicalFilePath();
        // canonicalFilePath is empty for a file that no longer exists or a link that leads
        // nowhere. Such files, and those whose header cannot be read, are passed over, so one bad
        // file does not hide the others.
        if (path.isEmpty() || !velmire()->readCalibrationHeader(path, variant, schema, identifier))
            continue;
        files << path;
        headers << QStringList{variant, schema, identifier};
    }
    return !files.isEmpty();
}

// Qt delivers a signal once per connection, so connecting twice would report the end of a send
// twice. The flag keeps it to one connection and makes repeated calls harmless.
void DisplayController::connectSendComplete(bool on)
{
    if (on && !m_sendCompleteConnected) {
        connect(m_loadMeasureObserver.get(), &LoadCalibrationMeasureObserver::sgSendComplete, this,
                &DisplayController::onSendCalibrationFinished);
        m_sendCompleteConnected = true;
    } else if (!on && m_sendCompleteConnected) {
        disconnect(m_loadMeasureObserver.get(), &LoadCalibrationMeasureObserver::sgSendComplete, this,
                   &DisplayController::onSendCalibrationFinished);
        m_sendCompleteConnected = false;
    }
}

// Sends the calibration the library has already loaded, for instance through stateLoad. True means
// only that the send has begun; its end arrives as sgSendComplete. m_runActive is left alone,
// which is how cancelCalibration tells a send from a run.
bool DisplayController::sendStoredCalibration()
{
    try {
        if (!stateIsCalibrationLoaded())
            throw Exception(QStringLiteral("No calibration data."));
        const int preset = presetFromSettings(options() ? options()->displayPreset() : -1);
        if (!velmire()->setCurrentPreset(Velmire::eDisplayPreset(preset)))
            throw Exception(QStringLiteral("setCurrentPreset failed."));
        // The wiring has to be in place before startSendCalibration, or the first messages, or
        // even the end, could be missed.
        connectSendComplete(true);
        // The observer gets its controller before it is attached, so no library message reaches it
        // without one.
        m_loadMessageObserver->setDisplayController(this);
        // The casts name the interface and thereby choose which kind of observer is attached.
        velmire()->attach(static_cast<IMessageObserver*>(m_loadMessageObserver.get()));
        velmire()->attach(static_cast<IMeasureObserver*>(m_loadMeasureObserver.get()));
        // updateProgress never lets these values fall, so without the reset a second send would
        // start at the 100 the first one reached.
        m_sendProgress = m_stepProgress = m_tableProgress = 0.0f;
        if (!velmire()->startSendCalibration()) {
            // Nothing runs: nothing will report, so the send's wiring comes off here.
            connectSendComplete(false);
            velmire()->detach(static_cast<IMessageObserver*>(m_loadMessageObserver.get()));
            velmire()->detach(static_cast<IMeasureObserver*>(m_loadMeasureObserver.get()));
            throw Exception(QStringLiteral("startSendCalibration failed."));
        }
        return true;
    } catch (const Exception& e) {
        displayLog()->error(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

namespace {
// How long the end of a run waits for the library's run thread to end, and how often it looks.
constexpr int kRunThreadEndMs = 5000;
// With a look every 10 ms, the 5000 ms above allow about 500 looks before finishRun goes on
// regardless.
constexpr int kRunThreadPollMs = 10;
} // namespace

// Only asks for the end, which is reported later by the run or the send itself. True is also the
// answer when nothing runs, so it does not show that something was stopped.
bool DisplayController::cancelCalibration()
{
    if (!velmire()->isCalibrationRunning())
        return true;
    // The automatic display control's run, or else the send of a stored calibration.
    if (m_runActive)
        cancelRun(StatusUserCanceled);
    else
        m_loadMeasureObserver->cancel(StatusSendCanceled);
    return true;
}

void DisplayController::rememberMonitorLevels()
{
    Velmire* v = velmire();
    // Cleared first, so that a failed read below leaves the levels unknown and an earlier run's
    // levels are not written back.
    m_before = Levels();
    double backlight = 0.0, contrast = -1.0;
    if (!v->getBacklight(backlight))
        return;
    // Contrast is read only if the library adjusts it. Otherwise it stays at -1, which tells
    // restoreMonitorLevels to leave the monitor's contrast alone.
    if (v->isUsingContrastAdjustment() && !v->contrast(contrast))
        return;
    m_before = Levels{true, backlight, contrast};
    displayLog()->info(QStringLiteral("DisplayController: the monitor's backlight %1, contrast %2 before the run.")
                           .arg(backlight)
                           .arg(contrast));
}

// Writes the remembered levels back and returns a sentence for the user in each case. When the
// write fails, the sentence names the levels so that they can be set by hand.
QString DisplayController::restoreMonitorLevels()
{
    if (!m_before.known)
        return tr("The monitor's backlight and contrast from before the run are not known: check them in its menu.");
    Velmire* v = velmire();
    const bool backlight = v->setBacklight(m_before.backlight);
    // A negative contrast counts as done without a write. Both results are taken before they are
    // judged, so a refused backlight does not keep the contrast from being restored.
    const bool contrast = m_before.contrast < 0.0 || v->setContrast(m_before.contrast);
    const QString levels = m_before.contrast < 0.0
        ? tr("backlight %1").arg(m_before.backlight)
        : tr("backlight %1, contrast %2").arg(m_before.backlight).arg(m_before.contrast);
    if (backlight && contrast) {
        displayLog()->info(QStringLiteral("DisplayController: the monitor's levels put back (%1).").arg(levels));
        return tr("The monitor was put back to its levels from before the run (%1).").arg(levels);
    }
    int count = 0;
    QString last;
    const QString why = v->displayFaults(count, last) && !last.isEmpty() ? tr(" (the display %1)").arg(last) : QString();
    displayLog()->error(LOG_HERE, QStringLiteral("The monitor's levels could not be put back (%1)%2.").arg(levels, why));
    // The arg() with two strings fills both places in one pass, so a percent sign with a digit in
    // the display's fault text is not taken for a placeholder.
    return tr("The monitor could not be put back to its levels from before the run%1: set them in its menu (%2).")
        .arg(why, levels);
}

// Puts back first the preset, then the levels, and reports on both. An empty string means that
// there was nothing to undo.
QString DisplayController::undoCalibration()
{
    if (!options() || !options()->isHardwareCalibrated())
        return QString();
    // Cleared before the work, so a second call returns at once and finalizeCalibration will not
    // keep what is being undone.
    options()->setHardwareCalibrated(false);
    const bool preset = velmire()->undoCalibration();
    if (!preset)
        displayLog()->error(LOG_HERE, QStringLiteral("The calibration preset could not be put back."));
    // Done even if the preset could not be put back, since the two are independent.
    const QString levels = restoreMonitorLevels();
    return (preset ? tr("The monitor's calibration preset was put back as it was before the run.")
                   : tr("The monitor's calibration preset could not be put back as it was before the run."))
        + QLatin1Char(' ') + levels;
}

// Builds the message from up to three parts: the cause, the display's own last fault, and what
// became of the monitor's levels. finishRun stores that last note before it queues sgFinished, so
// a page asking from its slot gets all of them.
QString DisplayController::calibrationFailureText(int statusCode) const
{
    int count = 0;
    QString last;
    const bool answered = statusCode != StatusUserCanceled && velmire()->displayFaults(count, last) && count > 0
        && !last.isEmpty();
    QString text = statusCode == StatusUserCanceled ? tr("The calibration was cancelled.")
                                                    : calibrationErrorText(statusCode, answered);
    // Many of the error texts end in line breaks; trimming them first leaves exactly one between
    // the parts.
    if (answered)
        text = text.trimmed() + QLatin1Char('\n') + tr("The display %1.").arg(last);
    if (!m_restoreNote.isEmpty())
        text = text.trimmed() + QLatin1Char('\n') + m_restoreNote;
    return text;
}

QString DisplayController::calibrationRemarks() const
{
    int count = 0;
    QString last;
    if (!velmire()->displayFaults(count, last) || count == 0)
        return QString();
    // tr() puts count in place of %n and lets a translation choose its plural form by it; arg()
    // then fills %1 with the last fault.
    return tr("The display refused or did not take %n of the messages it was sent; each was sent again until it was "
              "taken (the last: it %1).",
              "", count)
        .arg(last);
}

// The fraction is dropped and the low eight bits are kept: 127.9 goes out as 127, while 256 would
// wrap to 0. Callers therefore have to stay within 0..255; setSaturation converts the same way.
bool DisplayController::setHue(int axis, float value)
{
    return velmire()->setHue(axisFromChoice(axis), std::uint8_t(int(value) & 0xFF));
}

bool DisplayController::setSaturation(int axis, float value)
{
    return velmire()->setSaturation(axisFromChoice(axis), std::uint8_t(int(value) & 0xFF));
}

// setCurrentPreset makes the choice in the library, and sendCurrentPreset, which takes no
// argument, acts on it, so their order matters. An unset preset throws inside the try and comes
// out as false.
bool DisplayController::applyCurrentPreset()
{
    try {
        const Velmire::eDisplayPreset preset = presetFromChoice(options() ? options()->displayPreset() : -1);
        if (!velmire()->setCurrentPreset(preset))
            throw Exception(QStringLiteral("setCurrentPreset() failed."));
        if (!velmire()->sendCurrentPreset())
            throw Exception(QStringLiteral("sendCurrentPreset() failed."));
        return true;
    } catch (const Exception& e) {
        displayLog()->error(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

// The caller's vector is replaced only after a successful read; on false it keeps what it held.
// scan treats its ids likewise.
bool DisplayController::getHueSaturation(std::vector<unsigned char>& values)
{
    std::vector<std::uint8_t> read;
    if (!velmire()->getHueSaturation(read))
        return false;
    values.assign(read.begin(), read.end());
    return true;
}

// Both outputs are written even when the call fails, so the return value decides whether they mean
// anything.
bool DisplayController::firmwareVersion(int& major, int& minor)
{
    std::uint8_t a = 0, b = 0;
    const bool ok = velmire()->firmwareVersion(a, b);
    major = a;
    minor = b;
    return ok;
}

bool DisplayController::isFirmwareVersionSupported() { return velmire()->isFirmwareVersionSupported(); }
bool DisplayController::sendDisableOsdControls() { return velmire()->sendDisableOsdControls(); }
bool DisplayController::sendEnableOsdControls() { return velmire()->sendEnableOsdControls(); }

bool DisplayController::scan(const QString& display, std::vector<unsigned short>& ids)
{
    std::vector<std::uint16_t> found;
    if (!velmire()->scan(display, found))
        return false;
    ids.assign(found.begin(), found.end());
    return true;
}

bool DisplayController::setCurrentDisplayDirect(const QString& display, int id)
{
    return velmire()->setCurrentDisplayDirect(display, id);
}

void DisplayController::setMessageReceiver(QObject* receiver)
{
    m_precalObserver->setReceiver(receiver);
}

// Joins the cause with advice on the connection and on power cycling. With displayAnswered both
// pieces of advice are empty: status 16 then leaves only "Error sending the input table data to
// the display." and its line break, which calibrationFailureText trims.
QString DisplayController::calibrationErrorText(int status, bool displayAnswered)
{
    // A display that answered (and refused) is not helped by checking its connection.
    const QString e =
        displayAnswered ? QString() : tr("Error communicating with the display.\nPlease verify the USB connection.\n\n");
    const QString p = displayAnswered ? QString() : tr("Power cycle the display, restart the application and try again.\n");
    const QString r = tr("Please restart the application and try again.");
    const QString c = tr("Please connect the device and try again.");
    switch (status) {
    case 0: return tr("Calibration failed.");
    case 1: return tr("Calibration successful");
    case 2: return tr("Could not initialize calibration.\n") + p;
    case 3: return tr("Could not initialize the colorspace of the display.\n") + e + p;
    case 4: return tr("Could not initialize color matching library.");
    case 5: return tr("Could not apply the colorspace to the display.\n") + p;
    case 6: return tr("Could not close the colorspace to the display.\n") + p;
    case 7: return tr("Could not set the display's default luminance.\n") + e + p;
    case 8: return tr("Could not set the display's maximum luminance.\n") + e + p;
    // calibrationFailure words a question of its own for this code and does not come here for it.
    case 9: return QStringLiteral("SET_LUMINANCE_FAILED");
    case 10:
        return tr("Could not set optimum contrast. Please set the monitor to a different preset, restart the "
                  "application, and try again.");
    case 11: return tr("Measurement error while setting contrast.\n") + r;
    case 12: return tr("Could not measure calibration color patches.\n") + r;
    case 13: return tr("Could not send measurements to the color matching library.");
    case 14: return tr("Could not build the color transforms.");
    case 15: return tr("Could not compute the input table data.");
    case 16: return tr("Error sending the input table data to the display.\n") + e + p;
    case 17: return tr("Could not compute the color matrix.");
    case 18: return tr("Error sending the color matrix to the display.\n") + e + p;
    case 19: return tr("Could not compute the output table data.");
    case 20: return tr("Error sending the output table data to the display.\n") + e + p;
    case 21: return tr("The measurement device is not connected.\n") + c;
    case 22: return tr("The measurement device encountered an error.\n") + c;
    case 23: return tr("The measurement device failed to take a measurement correctly. Please try again.");
    case 24: return tr("Could not get calibration patches from the color matching library.");
    case 25: return tr("Could not set the display preset (CAL1 or CAL2 (or CAL3 if supported)).\n") + e + p;
    case 26: return tr("Could not prepare the display for calibration.\n") + e + p;
    case 27: return tr("Could not restore the display control settings.\n") + e + p;
    case 28: return tr("Internal error: undefined thread operation.");
    case 29: return QStringLiteral("INIT_UNIFORMITY_FAILED");
    case 30: return QStringLiteral("SET_UNIFORMITY_FAILED");
    case 31: return QStringLiteral("PRELUT_STATE_FAILED");
    case 32: return QStringLiteral("POSTLUT_STATE_FAILED");
    case 33: return QStringLiteral("MATRIX_STATE_FAILED");
    case 34: return tr("Timeout waiting for measurement.\n") + r;
    default: return tr("Unknown error %1 occurred. Please restart the application and try again.").arg(status);
    }
}

// The first string is a question the user can accept or cancel, the second a plain failure; at
// most one of them is filled. Success and the user's own cancel leave both empty, so nothing is
// shown.
BaseDisplayController::CalibrationFailure DisplayController::calibrationFailure(int statusCode) const
{
    // The user's own cancel needs no box: the page says it and what became of the monitor.
    if (statusCode == 1 || statusCode == StatusUserCanceled)
        return {};
    // Code 9 need not end the calibration: the luminance reached may be good enough, so target and
    // result are shown side by side for the user to decide.
    if (statusCode == 9) {
        QString text = tr("Could not achieve the desired luminance.\n\n");
        double desired = 0, achieved = 0;
        if (velmire()->desiredLuminance(desired) && velmire()->achievedLuminance(achieved))
            text += tr("Target Luminance:\t %1\nLuminance Achieved:\t %2").arg(desired).arg(achieved);
        else
            text += tr("Internal error.");
        text += tr("\n\nClick OK to accept the luminance achieved and continue with measurements.\n\nClick Cancel to "
                   "cancel the calibration process \n(Use the Display Settings page to set a new target luminance).");
        return {text, QString()};
    }
    return {QString(), calibrationFailureText(statusCode)};
}

// Only stores the choice. The library learns of it in startCalibration, so a change made during a
// run takes effect with the next one.
bool DisplayController::setConstantBrightness(bool on)
{
    m_constantBrightness = on;
    return true;
}

bool DisplayController::testApplyColorSpace() { return velmire()->testApplyColorSpace(); }
// The flag tested here is set by finishRun on status 1 and cleared by failStart and
// undoCalibration, so after an undo this returns false without calling the library.
bool DisplayController::finalizeCalibration()
{
    // Only a calibration this run made in the monitor is kept; a run without one (automatic
    // display control off, or failed) has nothing in the library to finalize.
    if (!options() || !options()->isHardwareCalibrated()) {
        displayLog()->info(QStringLiteral("DisplayController::finalizeCalibration: the display was not calibrated in this run."));
        return false;
    }
    return velmire()->finalizeCalibration();
}

// Tells the library through the measure observer to give up; the end then comes back through
// onCalibrationComplete. Both conditions are needed: a late device error after the run does
// nothing, and a send in progress, for which m_runActive is false, is not touched.
void DisplayController::cancelRun(int status)
{
    if (m_runActive && velmire()->isCalibrationRunning())
        m_measureObserver->cancel(unsigned(status));
}

void DisplayController::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The call may come on another thread. The lambda holds its own copy of the measurements, as
    // the caller's vector may be gone when the queued call runs; of the controller only the
    // pointer is copied.
    if (QThread::currentThread() != thread()) {
        // The library's observer belongs to the GUI thread; hand the records over there.
        QMetaObject::invokeMethod(
            this, [this, controller, measurements] { deviceControllerDidReceiveMeasurement(controller, measurements); },
            Qt::QueuedConnection);
        return;
    }
    displayLog()->info(QStringLiteral("entered deviceControllerDidReceiveMeasurement"));
    if (!controller) {
        displayLog()->info(QStringLiteral("deviceControllerDidReceiveMeasurement: Controller is NULL"));
        return;
    }
    KvCT::MeasuredColorValue value(5, nullptr);
    // Only the first record is used. A failure here is merely logged; whether the run ends is
    // decided by the lookup of the Yxy value that follows.
    if (measurements.empty() || !processMeasurements(measurements.front(), value))
        displayLog()->error(LOG_HERE, QStringLiteral("Error with measurement data"));
    KvCT::ColorValue* held = nullptr;
    KvCT::YxyColorValue* yxy = nullptr;
    if (!value.colorValue(KV_CS_YXY, held) || !held) {
        // Without a value the library would wait for this patch for ever: the run ends.
        displayLog()->error(LOG_HERE, QStringLiteral("Failed to get Yxy color value from measured color value"));
        cancelRun(StatusBadMeasurement);
        return;
    }
    if (!held->asYxy(yxy) || !yxy) {
        displayLog()->error(LOG_HERE, QStringLiteral("YxyColorValue is NULL"));
        cancelRun(StatusBadMeasurement);
        return;
    }
    CVAL::YxyColorValue reading({yxy->Y(), yxy->x(), yxy->y()});
    displayLog()->info(QStringLiteral("deviceControllerDidReceiveMeasurement: calling _measureObserver->done()"));
    // Hands the reading to the observer the library is waiting on, which lets the run move to its
    // next step.
    m_measureObserver->done(reading);
}

void DisplayController::deviceOffScreen()
{
    // Left to itself the library would wait for the reading until its own watchdog gave up.
    cancelRun(StatusDeviceError);
    BaseDisplayController::deviceOffScreen();
}

void DisplayController::onDisplayColor(KvCT::RgbColorValue& rgb)
{
    // The library asks for the reading right after the patch, queued behind it: the pages paint
    // the patch and wait for it to settle in their slots, handling events meanwhile, and a
    // reading taken then would be of the patch before (seen with the library's pause short and
    // the machine loaded). The reading waits until the pages are done with the patch.
    m_displaying = true;
    // The pages' slots run inside this emit and may handle events, so onTakeMeasurement can be
    // entered before it returns. It then sees m_displaying and only notes the request.
    emit sgDisplayColor(rgb);
    m_displaying = false;
    // The exchange reads and clears the note in one step, so a request never carries over to the
    // next patch. m_runActive is tested because the run may have ended while the slots handled
    // events; no reading is wanted then.
    if (std::exchange(m_measureDeferred, false) && m_runActive)
        onTakeMeasurement();
}

void DisplayController::onTakeMeasurement()
{
    if (m_displaying) {
        m_measureDeferred = true;
        return;
    }
    // False means that no reading will arrive, so the run is ended instead of being left waiting
    // for one.
    if (!takeMeasurement())
        cancelRun(StatusDeviceError);
}

// Clears m_runActive first, so that from here on device errors and deferred requests no longer act
// on a finished run.
void DisplayController::onCalibrationComplete(int statusCode)
{
    m_runActive = false;
    if (QObject* handler = luminanceCompletionHandler()) {
        // A luminance run with a handler ends here: no levels are restored and sgFinished is not
        // emitted. The slot is looked up by name at run time, so renaming it or changing its int
        // argument breaks the call without a compile error.
        QMetaObject::invokeMethod(handler, "onLuminanceCalibrationComplete", Qt::DirectConnection,
                                  Q_ARG(int, statusCode));
        return;
    }
    displayLog()->error(LOG_HERE, QStringLiteral("Calibration complete: code = %1").arg(statusCode));
    finishRun(statusCode, QDeadlineTimer(kRunThreadEndMs));
}

// Calls itself again by timer until the library's thread has ended, so the GUI keeps handling
// events meanwhile. The deadline is handed along unchanged, which bounds the whole wait and not
// each step. A successful run has no levels to write and passes straight through.
void DisplayController::finishRun(int statusCode, QDeadlineTimer deadline)
{
    const bool failed = statusCode != 1;
    // The library reports a run's end from its run thread just before that thread ends, and refuses
    // to write the monitor while it runs: the levels go back once it has ended.
    if (failed && velmire()->isCalibrationRunning() && !deadline.hasExpired()) {
        QTimer::singleShot(kRunThreadPollMs, this, [this, statusCode, deadline] { finishRun(statusCode, deadline); });
        return;
    }
    // Also reached when the deadline has passed with the thread still running; if the write is
    // refused then, the note tells the user to set the levels by hand.
    if (failed)
        m_restoreNote = restoreMonitorLevels();
    // Set before sgFinished is queued, so a page that finalizes or undoes the calibration in its
    // slot finds the right state.
    if (options())
        options()->setHardwareCalibrated(!failed);
    // The run's last status codes reach the page through one more queued hop than the end of the
    // run does: the end waits behind them, so the page shows every step before it closes.
    QMetaObject::invokeMethod(
        this, [this, failed, statusCode] { emit sgFinished(failed, statusCode); }, Qt::QueuedConnection);
}

// Undoes the wiring of sendStoredCalibration and reports the outcome. Status 1 is success, as for
// a run.
void DisplayController::onSendCalibrationFinished(int statusCode)
{
    qDebug().nospace() << "onSendCalibrationFinished(" << statusCode << ")";
    bool success = false;
    QString message;
    if (statusCode == 1) {
        success = true;
        message = tr("Calibration loaded successfully.");
    } else if (statusCode == StatusSendCanceled) {
        message = tr("Load canceled by user.");
    } else {
        message = tr("Load Calibration error. Status code = %1.").arg(statusCode);
    }
    // The wiring comes off before the signal goes out. A slot that starts the next send at once
    // would otherwise have its new observers detached right after.
    connectSendComplete(false);
    velmire()->detach(static_cast<IMessageObserver*>(m_loadMessageObserver.get()));
    velmire()->detach(static_cast<IMeasureObserver*>(m_loadMeasureObserver.get()));
    emit sgSendComplete(success, message);
}

void DisplayController::updateProgress(int code)
{
    // The weights add up to 40 either way. With contrast adjustment it is 4 x 5 + 5 + 5 + 10;
    // without it the contrast step counts 0 and the luminance step 10, so 4 x 5 + 0 + 10 + 10.
    float weight = 0.0f;
    switch (code) {
    case 11: case 12: case 13: case 14: weight = 5.0f; break;
    case 1: weight = velmire()->isUsingContrastAdjustment() ? 5.0f : 0.0f; break;
    case 2: weight = velmire()->isUsingContrastAdjustment() ? 5.0f : 10.0f; break;
    case 7: weight = 10.0f; break;
    default: break;
    }
    // The steps take 40 of the 100; the table uploads the other 60, block by block as the library
    // reports them (code 9), by the share of the tables' blocks sent.
    m_stepProgress = std::min(40.0f, m_stepProgress + weight);
    // Starts from the share known so far, and the result can only grow up to 1, so an odd report
    // from the library does not turn the bar back.
    float tables = m_tableProgress;
    if (code == 9 && velmire()->lutProgress(tables))
        m_tableProgress = std::max(m_tableProgress, std::min(1.0f, tables));
    // With all steps done and half of the blocks sent this gives 40 + 60 x 0.5 = 70. The max keeps
    // the bar from moving backwards.
    m_sendProgress = std::min(100.0f, std::max(m_sendProgress, m_stepProgress + 60.0f * m_tableProgress));
    emit sgSendProgress(m_sendProgress);
}

// Turns the step codes of a send into text. They are a different set from the status codes at its
// end: 1 means the contrast step here, but success in onSendCalibrationFinished.
void DisplayController::updateMessage(int code)
{
    // Code 9 comes again and again while the tables are uploaded. Skipping it keeps the text of
    // the current table on screen; updateProgress makes use of it instead.
    if (code == 9)
        return;
    QString text;
    switch (code) {
    case 0: break;
    case 11: text = tr("Setting preset..."); break;
    case 12: text = tr("Disable the on-screen display menus..."); break;
    case 13: text = tr("Initialize color pipeline..."); break;
    case 14: text = tr("Loading uniformity..."); break;
    case 1: text = tr("Loading display contrast..."); break;
    case 2: text = tr("Loading display luminance..."); break;
    case 7: text = tr("Loading color matrix..."); break;
    case 6: text = tr("Loading input gamma tables..."); break;
    case 8: text = tr("Loading output gamma tables..."); break;
    case 15: text = tr("Update color pipeline..."); break;
    default: text = QStringLiteral("Load Calibration unexpected status = %1.").arg(code); break;
    }
    emit sgSendMessage(text);
}

namespace {

// Patches from RGB target and (Y, x, y) measurement triples, from `first` on, `count` of them.
CVAL::PatchList uniformityPatches(const std::vector<double>& targets, const std::vector<double>& measurements,
                                  std::size_t first, std::size_t count)
{
    CVAL::PatchList patches;
    // Patch i takes the numbers 3i to 3i + 2 of both lists, so patch 2 reads 6, 7 and 8. Nothing
    // is checked here: the callers make sure that the lists are equally long and reach that far.
    for (std::size_t i = first; i < first + count; ++i) {
        CVAL::CalibrationPatch p;
        p.targetColor()->setValue(targets[3 * i], targets[3 * i + 1], targets[3 * i + 2]);
        p.measuredColor()->setValue(measurements[3 * i], measurements[3 * i + 1], measurements[3 * i + 2]);
        patches.append(p);
    }
    return patches;
}

} // namespace

// Opens the display for itself and closes it again, so a display that was already open is closed
// afterwards. If opening fails there is nothing to close.
bool DisplayController::resetUniformity()
{
    int status = OpenDone;
    if (!openDisplay(status))
        return false;
    const bool reset = status == OpenDone && velmire()->resetUniformity();
    closeDisplay();
    return reset;
}

bool DisplayController::uniformitySetPrimaryMeasurements(const std::vector<double>& targets,
                                                         const std::vector<double>& measurements)
{
    try {
        // Three numbers make one patch, so nine targets and nine measurements give three patches;
        // a list that is empty or has a rest is refused before anything reaches the library.
        if (targets.empty() || targets.size() != measurements.size() || targets.size() % 3 != 0)
            throw Exception(QStringLiteral("Size error in primary measurements."));
        if (!velmire()->uniformitySetPrimaryMeasurements(uniformityPatches(targets, measurements, 0, targets.size() / 3)))
            throw Exception(QStringLiteral("Could not set primary measurements for uniformity correction."));
        return true;
    } catch (const Exception& e) {
        displayLog()->error(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

bool DisplayController::uniformitySetGridMeasurements(unsigned rows, unsigned columns, const std::vector<double>& targets,
                                                      const std::vector<double>& measurements)
{
    try {
        if (targets.size() != measurements.size() || targets.size() % 3 != 0)
            throw Exception(QStringLiteral("Target count does not equal Measurement count."));
        const std::size_t count = measurements.size() / 3;
        // Widening rows to size_t before the multiplication keeps the product from wrapping at 32
        // bits on 64-bit systems, where a huge grid could otherwise seem to match a small list.
        if (count != std::size_t(rows) * columns)
            throw Exception(QStringLiteral("Incorrect number of measurements. Expected %1, got %2.")
                                .arg(qulonglong(rows) * columns)
                                .arg(qulonglong(count)));
        // The limit is tested before the casts to int. The grid size has to be known to the
        // library before the cells are filled below.
        if (rows > 64 || columns > 64 || !velmire()->uniformitySetGridSize(int(rows), int(columns)))
            throw Exception(QStringLiteral("uniformitySetGridSize failed."));
        // k counts the patches row by row, so the lists must be in that order: in a grid with 5
        // columns, row 1, column 2 is patch 7 and reads the numbers 21 to 23. If a cell is
        // refused, the earlier ones stay set in the library.
        std::size_t k = 0;
        for (unsigned i = 0; i < rows; ++i) {
            for (unsigned j = 0; j < columns; ++j, ++k) {
                if (!velmire()->uniformitySetGridMeasurements(int(i), int(j), uniformityPatches(targets, measurements, k, 1)))
                    throw Exception(QStringLiteral("Could not set grid measurements for uniformity correction."));
            }
        }
        return true;
    } catch (const Exception& e) {
        displayLog()->error(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

// Takes no measurements of its own: the library has to be given the primary and grid measurements
// beforehand. The correction is switched off, the scaling computed, set and saved, and the
// correction switched on again; the first step that fails ends the sequence.
bool DisplayController::applyUniformityCorrection()
{
    bool succeeded = false;
    bool switchedOff = false;
    Velmire* v = velmire();
    try {
        if (!v)
            throw Exception(QStringLiteral("Velmire failed to get instance."));
        if (!v->setUniformity(false))
            throw Exception(QStringLiteral("setUniformity failed."));
        // Tells the handler below whether there is anything to switch back on. It also keeps the
        // handler away from v when there is no instance, since that exception is thrown before
        // this line.
        switchedOff = true;
        if (!v->uniformityStart())
            throw Exception(QStringLiteral("uniformityStart failed."));
        std::vector<std::uint16_t> scaling;
        if (!v->uniformityComputeScaling(scaling))
            throw Exception(QStringLiteral("uniformityComputeScaling failed."));
        if (!v->uniformitySetScaling(scaling))
            throw Exception(QStringLiteral("uniformitySetScaling failed."));
        if (!v->uniformitySave())
            throw Exception(QStringLiteral("uniformitySave failed."));
        // If this last step fails, the handler tries the same call once more, but the result is
        // still false.
        if (!v->setUniformity(true))
            throw Exception(QStringLiteral("setUniformity failed."));
        succeeded = true;
    } catch (const Exception& e) {
        displayLog()->error(LOG_HERE, QString::fromUtf8(e.what()));
        // The monitor keeps the grid it had unless new values were kept: switch it back on.
        if (switchedOff && !v->setUniformity(true))
            displayLog()->error(LOG_HERE, QStringLiteral("setUniformity failed."));
    }
    displayLog()->info(succeeded ? QStringLiteral("Uniformity correction succeeded.")
                                 : QStringLiteral("Uniformity correction failed."));
    return succeeded;
}
