/*
 * Runs calibration work on its own thread: a full calibration, a luminance search, a contrast
 * search or the sending of a stored calibration. startOperation() resets the shared flags and
 * starts the thread, and run() picks the operation, turns a thrown Failure into its code, puts the
 * display back and emits sgComplete(). Completion code 1 means success. Readings come from the
 * host: measurePatch() gives the observer a target and a slot, emits the display and measure
 * signals, then sleeps on m_wake until measurementDone() or cancel() sets m_answered under
 * m_waitLock. The matching engine needs a fixed order: parameters, matching object, patches,
 * build, and then the tables and matrix.
 */
#include "CalibrateThread.h"

#include "DisplayController.h"
#include "IMeasureObserver.h"
#include "IMessageObserver.h"
#include "Logger.h"
#include "Pause.h"
#include "PatchColors.h"

#include <utility>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace caldrake {

namespace {

// The caller owns the returned reference and must give it to KvColorRelease() once the engine has
// taken the value.
KvColorRef xyColor(const CVAL::xyColorValue& xy)
{
    const double v[2] = {xy.x(), xy.y()};
    return KvColorCreate(v, 2, KV_CS_XY, nullptr, nullptr);
}

} // namespace

CalibrateThread::CalibrateThread(DisplayController* controller)
    : m_controller(controller)
{
}

// The thread must have ended before the engine objects go, because run() works with them. cancel()
// wakes a run that sleeps in measurePatch(), without which wait() could block for as long as the
// host gives no answer.
CalibrateThread::~CalibrateThread()
{
    cancel(1);
    wait();
    releaseMatching();
}

// The matching object was made from the parameters, so it is released before them. Setting both
// pointers to null makes a second call do nothing, which lets createMatching() call this before it
// builds new ones.
void CalibrateThread::releaseMatching()
{
    if (m_matching)
        KvDisplayMatchingObjectRefRelease(m_matching);
    if (m_params)
        KvDisplayMatchingParamsRelease(m_params);
    m_matching = nullptr;
    m_params = nullptr;
}

// Operation 1 is the full calibration, 2 the luminance search, 3 the contrast search and 4 the
// sending of the stored calibration. True means that the thread was started; how the run went
// comes later through sgComplete(). The luminance argument is used for operation 2 alone.
bool CalibrateThread::startOperation(int operation, double luminance)
{
    // A run that has reported its end only returns: the next one (started from the end's
    // observer) waits for that, a run still working refuses it.
    if (isRunning() && !m_ended)
        return false;
    wait();
    m_ended = false;
    // Every run starts clean: no result, no cancel, no answer left from the run before.
    m_operation = operation;
    // 1 is the code for success, so a run that meets no failure reports it unless something
    // replaces it.
    m_result = 1;
    m_canceled = false;
    m_cancelCode = 0;
    if (operation == 2)
        m_targetLuminance = luminance;
    {
        std::lock_guard<std::mutex> guard(m_waitLock);
        m_answered = false;
    }
    // A new run: the log files begin again at its first text.
    Logger::instance()->startRun();
    // Started last, since the new thread reads the operation, the target and the flags set above.
    start();
    return true;
}

// Callable from another thread while a run works. The run is not broken off at once: it notices
// the flag at its next check, or straight away if it is waiting for a reading.
void CalibrateThread::cancel(int code)
{
    // The code is stored before the flag, so a run that sees m_canceled set also finds the code
    // that belongs to it.
    m_cancelCode = code;
    m_canceled = true;
    // Woken under the lock, on the flag: a cancel that comes before the wait is not lost.
    std::lock_guard<std::mutex> guard(m_waitLock);
    // The same flag serves an answer and a cancel, as the wait has one condition. measurePatch()
    // tells them apart afterwards by m_canceled.
    m_answered = true;
    m_wake.notify_all();
}

bool CalibrateThread::measurementDone()
{
    std::lock_guard<std::mutex> guard(m_waitLock);
    m_answered = true;
    m_wake.notify_all();
    return true;
}

// The output stays untouched while m_luminanceValid is false. findLuminance() sets that flag as
// its search begins, also when the search is part of a full calibration.
bool CalibrateThread::desiredLuminance(double& value) const
{
    if (m_luminanceValid)
        value = m_targetLuminance;
    return m_luminanceValid;
}

bool CalibrateThread::achievedLuminance(double& value) const
{
    if (m_luminanceValid)
        value = m_achievedLuminance;
    return m_luminanceValid;
}

// Leaves the current step by throwing, so nothing after the call runs. A pending cancel takes
// precedence: fail(12) in a run cancelled with code 40 throws 40, because the failed step is then
// most likely a result of the cancel.
void CalibrateThread::fail(int code)
{
    throw Failure{m_canceled ? m_cancelCode.load() : code};
}

void CalibrateThread::checkCanceled()
{
    if (m_canceled)
        throw Failure{m_cancelCode.load()};
}

// The thread's body. Whatever the operation did, the lines after the catch close the pipeline,
// restore the display and report one code. A clean-up step that fails replaces the code only when
// it is still 1, so an earlier failure such as 12 is what the host hears about.
void CalibrateThread::run()
{
    IMeasureObserver* observer = m_controller->measureObserver();
    if (!observer) {
        logError(CALDRAKE_HERE, QStringLiteral("No measurement observers."));
        status(IMessageObserver::CAL_EMPTY);
        // Set before the signal, as at the normal end, so that a slot which starts the next run at
        // once is not refused.
        m_ended = true;
        emit sgComplete(2);
        return;
    }
    int code = 1;
    try {
        switch (m_operation) {
        case 1:
            runFullCalibration(observer);
            break;
        case 2:
            if (!findLuminance(observer))
                fail(9);
            break;
        case 3: {
            int searchStatus = 0;
            // The search names its own reason in searchStatus, 10 or 11, which becomes the
            // completion code.
            if (!findOptimumContrast(observer, searchStatus))
                fail(searchStatus);
            break;
        }
        case 4:
            sendCalibration();
            break;
        default:
            logError(CALDRAKE_HERE, QStringLiteral("Undefined thread operation %1.").arg(m_operation));
            fail(28);
        }
        // Reached when no step threw. m_result is still 1 here unless completeCalibration(), which
        // is given its address, has changed it.
        code = m_result;
    } catch (const Failure& failure) {
        code = failure.code;
    }
    // A cancel that arrives after the last check of the operation is caught here, so even a run
    // whose steps all succeeded ends with the cancel code.
    if (m_canceled) {
        code = m_cancelCode;
        log(QStringLiteral("Thread Canceled."));
    }
    // The pipeline is closed before the preset and the uniformity correction are put back, since
    // the monitor holds back changes made while it is open.
    if (m_controller->isColorSpaceOpen() && !m_controller->closeColorSpace() && code == 1)
        code = 6;
    // Only a full calibration keeps a preset to return to. The exchange clears the flag, so the
    // kept preset is put back once. Codes set further down, 30 and 27, come too late to trigger
    // this.
    if (m_operation == 1 && code != 1 && std::exchange(m_presetKept, false))
        m_controller->undoPreset();
    if (!m_controller->restoreUniformity() && code == 1)
        code = 30;
    status(IMessageObserver::CAL_EMPTY);
    if (!m_controller->sendEnableOsdControls() && code == 1)
        code = 27;
    emit sgEnableMonitor(false);
    m_ended = true;
    emit sgComplete(code);
}

// Shows one patch and blocks until the host has measured it. False means a cancel or a reading
// that is not a valid colour; a cancel already pending on entry throws instead. The patch must
// outlive the wait, because the observer is given a pointer to its measured colour.
bool CalibrateThread::measurePatch(IMeasureObserver* observer, CVAL::CalibrationPatch& patch)
{
    checkCanceled();
    observer->setTarget(*patch.targetColor());
    observer->setMeasurement(patch.measuredColor());
    {
        // Cleared before the host is asked for anything, or a quick answer would be wiped out and
        // the wait would not end. A cancel that falls just before this reset has already set
        // m_canceled, which the check after the pause sees.
        std::lock_guard<std::mutex> guard(m_waitLock);
        m_answered = false;
    }
    emit sgDisplay();
    // Gives the display a second to show the colour before the reading is requested.
    Pause::sleep(1000);
    if (m_canceled)
        return false;
    emit sgMeasure();
    std::unique_lock<std::mutex> guard(m_waitLock);
    // The condition is tested before sleeping and after each wake-up, so an answer that came first
    // is not missed and a spurious wake-up does not count as one.
    m_wake.wait(guard, [this] { return m_answered; });
    return !m_canceled && patch.measuredColor()->isValid();
}

// The common start of a full calibration and of a send. The order matters: preset first, then the
// locked on-screen controls, the uniformity correction and last the open pipeline. Cancels are
// honoured between the steps, and each required step has its own failure code. A display without
// hybrid mode is only logged.
void CalibrateThread::prepareDisplay()
{
    checkCanceled();
    status(IMessageObserver::CAL_SET_PRESET);
    if (!m_controller->checkHybridModeOn())
        log(QStringLiteral("Hybrid Mode Not Supported"));
    require(m_controller->sendCurrentPreset(), 25);
    checkCanceled();
    status(IMessageObserver::CAL_DISABLE_OSD);
    require(m_controller->sendDisableOsdControls(), 26);
    checkCanceled();
    // The correction is switched before the pipeline opens: a monitor keeps what changes in an open
    // pipeline until it is applied, and the run measures before that.
    status(IMessageObserver::CAL_SET_UNIFORMITY);
    require(m_controller->initUniformity(), 29);
    require(m_controller->sendUniformity(), 30);
    checkCanceled();
    status(IMessageObserver::CAL_INIT_PIPELINE);
    require(m_controller->initColorSpace(), 3);
    checkCanceled();
}

// Sends the red, green and blue tables of one stage, 0 for the input side and 1 for the output
// side. The code argument is what a refused table ends the run with, and the channel is the log
// that receives the values.
void CalibrateThread::loadLuts(int stage, const std::vector<std::uint16_t> (&luts)[3], int code, int channel,
                               const QString& header)
{
    for (int c = 0; c < 3; ++c) {
        checkCanceled();
        require(m_controller->sendLut(stage, c, luts[c]), code);
    }
    // Stored in a second loop, after the display has taken all three, so a failure at blue does
    // not leave new red and green tables in the state beside an old blue one.
    for (int c = 0; c < 3; ++c)
        m_controller->state()->setLut(stage, c, luts[c]);
    logLuts(channel, header, luts);
}

// The log takes columns of doubles, so the 16-bit entries are converted first; each of them is
// represented exactly.
void CalibrateThread::logLuts(int channel, const QString& header, const std::vector<std::uint16_t> (&luts)[3])
{
    std::vector<double> columns[3];
    for (int c = 0; c < 3; ++c)
        columns[c].assign(luts[c].begin(), luts[c].end());
    Logger::instance()->message(channel, header, columns[0], columns[1], columns[2]);
}

// Translates the targets of the current colour space into engine parameters and creates the
// matching object from them. It must run before targets are requested or patches are set. After a
// false return m_params may still be held; the next call or the destructor releases it.
bool CalibrateThread::createMatching()
{
    releaseMatching();
    DisplayColorSpace* space = m_controller->colorSpaceChecked(CALDRAKE_HERE);
    if (!space) {
        logError(CALDRAKE_HERE, QStringLiteral("Cannot initialize color matching: no color space."));
        return false;
    }
    int error = 0;
    m_params = KvDisplayMatchingParamsCreate(&error);
    const auto check = [&](const QString& what) {
        if (error != 0)
            logError(CALDRAKE_HERE, QStringLiteral("%1 failed. Error = %2.").arg(what).arg(error));
        return error == 0;
    };
    if (!check(QStringLiteral("KvDisplayMatchingParamsCreate()")))
        return false;
    KvDisplayMatchingParamsSetNumberOfPreLutSteps(m_params, m_controller->lutSize(), &error);
    KvDisplayMatchingParamsSetNumberOfPostLutSteps(m_params, m_controller->lutSize(), &error);
    if (DisplayColorSpace::hasExplicitPrimaries(space->identifier())) {
        // The order of the setters matches the index of primary(): 0 red, 1 green, 2 blue.
        void (*const setters[3])(KvDisplayMatchingParamsRef, KvColorRef, int*) = {
            KvDisplayMatchingParamsSetRedChromaticity, KvDisplayMatchingParamsSetGreenChromaticity,
            KvDisplayMatchingParamsSetBlueChromaticity};
        for (int c = 0; c < 3; ++c) {
            KvColorRef xy = xyColor(space->primary(c));
            setters[c](m_params, xy, &error);
            KvColorRelease(xy);
            if (!check(QStringLiteral("Setting primary %1 for colorspace %2").arg(c).arg(space->identifier())))
                return false;
        }
    } else {
        // A space without explicit primaries is named to the engine by its code, and the engine
        // supplies the primaries.
        KvDisplayMatchingParamsSetRGBColorSpace(m_params, DisplayColorSpace::engineCode(space->identifier()), &error);
        if (!check(QStringLiteral("KvDisplayMatchingParamsSetRGBColorSpace()")))
            return false;
    }
    if (space->isGammaSrgb()) {
        KvDisplayMatchingParamsSetSRGBGamma(m_params, &error);
    } else {
        KvDisplayMatchingParamsSetGamma(m_params, space->gamma(), &error);
    }
    if (!check(QStringLiteral("KvDisplayMatchingParamsSetGamma()")))
        return false;
    switch (space->whitePointKind()) {
    case 0: {
        KvColorRef xy = xyColor(space->whitePoint());
        KvDisplayMatchingParamsSetWhiteChromaticity(m_params, xy, &error);
        KvColorRelease(xy);
        break;
    }
    case 2:
        // The illuminant is passed one higher than it is numbered here: CIE_D50, 0, goes as 1 and
        // CIE_D65, 2, goes as 3.
        KvDisplayMatchingParamsSetWhiteChromaticityToStandard(m_params, space->illuminant() + 1, &error);
        break;
    case 3:
        KvDisplayMatchingParamsSetWhiteChromaticityToNative(m_params, 1, &error);
        break;
    default:
        // No kind of white was chosen. A space with explicit primaries falls back on its own white
        // point; for the others there is nothing to pass, and the error is set by hand so that the
        // check below logs it and stops.
        if (!DisplayColorSpace::hasExplicitPrimaries(space->identifier()))
            error = 11;
        else {
            KvColorRef xy = xyColor(space->whitePoint());
            KvDisplayMatchingParamsSetWhiteChromaticity(m_params, xy, &error);
            KvColorRelease(xy);
        }
    }
    if (error != 0) {
        logError(CALDRAKE_HERE, QStringLiteral("Failed to set white point. Error Code: %1").arg(error));
        return false;
    }
    if (m_controller->isContrastRatioNative())
        KvDisplayMatchingParamsSetBlackPointToMinimumNeutral(m_params, &error);
    else
        KvDisplayMatchingParamsSetContrastRatio(m_params, m_controller->contrastRatio(), &error);
    if (!check(QStringLiteral("Setting the black point")))
        return false;
    // Bounds are given to the engine just for displays that scale their matrix coefficients;
    // otherwise the engine's own limits stay in force.
    if (m_controller->useCoefficientScaling()) {
        KvDisplayMatchingParamsSetMinimumMatrixDiagonalValue(m_params, m_controller->minMatrixDiagonal(), &error);
        KvDisplayMatchingParamsSetMaximumMatrixDiagonalValue(m_params, m_controller->maxMatrixDiagonal(), &error);
        KvDisplayMatchingParamsSetMinimumMatrixNonDiagonalValue(m_params, m_controller->minMatrixCoefficient(), &error);
        KvDisplayMatchingParamsSetMaximumMatrixNonDiagonalValue(m_params, m_controller->maxMatrixCoefficient(), &error);
        if (!check(QStringLiteral("Setting the matrix bounds")))
            return false;
        log(QStringLiteral("Matrix bounds: diagonal %1 to %2, off the diagonal %3 to %4.")
                .arg(m_controller->minMatrixDiagonal())
                .arg(m_controller->maxMatrixDiagonal())
                .arg(m_controller->minMatrixCoefficient())
                .arg(m_controller->maxMatrixCoefficient()));
    }
    log(QStringLiteral("Calibrate to colorspace %1, white kind %2, gamma %3")
            .arg(space->name())
            .arg(space->whitePointKind())
            .arg(space->isGammaSrgb() ? QStringLiteral("sRGB") : QString::number(space->gamma())));
    m_matching = KvDisplayMatchingObjectRefCreate(m_params, &error);
    return check(QStringLiteral("KvDisplayMatchingObjectRefCreate()"));
}

// Asks the engine which colours to show next and appends them to the list, keeping what it already
// holds. The new patches have a target but no reading yet. The engine's array is released here
// once its coordinates are copied.
bool CalibrateThread::getNextTargets(CVAL::PatchList& patches)
{
    int count = 0, error = 0;
    KvColorRef* targets = KvDisplayMatchingObjectGetNextTarget(m_matching, &count, &error);
    if (error != 0) {
        logError(CALDRAKE_HERE, QStringLiteral("KvDisplayMatchingObjectGetNextTarget() failed. Error = %1.").arg(error));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        double rgb[3] = {0, 0, 0};
        KvColorGetCoordinates(targets[i], rgb, &error);
        CVAL::CalibrationPatch patch;
        patch.targetColor()->setValue(rgb[0], rgb[1], rgb[2]);
        patches.append(patch);
    }
    KvReleaseChart(targets, count);
    return true;
}

// Hands the engine targets and readings as two parallel arrays: entry i of one belongs to entry i
// of the other, which is why a single count is enough.
bool CalibrateThread::setPatches(const CVAL::PatchList& patches)
{
    const PatchColors colors(patches);   // released on every way out
    if (!colors.ok) {
        logError(CALDRAKE_HERE, QStringLiteral("Error extracting KvColorRefs from patches."));
        return false;
    }
    const int error = KvDisplayMatchingObjectSetPatches(m_matching, colors.targets.data(), colors.measured.data(),
                                                        int(colors.targets.size()));
    if (error != 0) {
        logError(CALDRAKE_HERE, QStringLiteral("KvDisplayMatchingObjectSetPatches() failed. Error = %1.").arg(error));
        return false;
    }
    return true;
}

// Reads the three tables of one side from the engine, usable after the transforms are built. The
// count must be the lutSize() that createMatching() set as the number of steps, since the engine
// fills buffers of that length.
bool CalibrateThread::getLuts(bool pre, std::vector<std::uint16_t> (&luts)[3])
{
    const int n = m_controller->lutSize();
    std::vector<double> values[3] = {std::vector<double>(std::size_t(n)), std::vector<double>(std::size_t(n)),
                                     std::vector<double>(std::size_t(n))};
    const int error = pre ? KvDisplayMatchingGetPreLuts(m_matching, values[0].data(), values[1].data(), values[2].data(), n)
                          : KvDisplayMatchingGetPostLuts(m_matching, values[0].data(), values[1].data(), values[2].data(), n);
    if (error != 0) {
        logError(CALDRAKE_HERE, QStringLiteral("%1 failed. Error = %2.")
                                    .arg(pre ? QStringLiteral("KvDisplayMatchingGetPreLuts()")
                                             : QStringLiteral("KvDisplayMatchingGetPostLuts()"))
                                    .arg(error));
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        luts[c].clear();
        QStringList line;
        for (double v : values[c]) {
            // The engine's values run from 0 to 1 and become 16-bit codes. 0.5 gives 32767.5 and
            // rounds to 32768; 1.02 is clamped to 1 and gives 65535 instead of wrapping round to a
            // small number.
            luts[c].push_back(std::uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)));
            line << QString::number(luts[c].back());
        }
        emit sgMessage(pre ? 3 : 4, line.join(QLatin1Char(' ')));
    }
    return true;
}

// Prepares the display, settles contrast and luminance, measures in two rounds, builds the
// transforms and loads them. Contrast and backlight come before the patches because the readings
// hold for the state the monitor has then. Failures are logged and passed on to run(), which does
// the cleaning up.
void CalibrateThread::runFullCalibration(IMeasureObserver* observer)
{
    try {
        // What the preset holds now is put back if the run does not end well.
        m_presetKept = m_controller->keepPresetForUndo();
        if (!m_presetKept)
            log(QStringLiteral("The calibration preset could not be kept: a failed run cannot put it back."));
        prepareDisplay();
        if (!createMatching())
            fail(4);
        if (m_controller->isConstantBrightness()) {
            log(QStringLiteral("Default: Calibrating with constant luminance."));
        } else {
            log(QStringLiteral("Setting Factory Default Luminance."));
            emit sgEnableMonitor(true);
            if (!m_controller->setFactoryDefaultLuminance())
                fail(7);
            // In a cancelled run fail() throws the cancel code, so the 35 given here is not what
            // the host receives.
            if (m_canceled)
                fail(35);
            emit sgEnableMonitor(false);
        }
        Pause::sleep(2000);
        if (m_controller->isUsingContrastAdjustment()) {
            int searchStatus = 1;
            if (!findOptimumContrast(observer, searchStatus))
                fail(searchStatus);
            if (m_canceled)
                fail(36);
        }
        double desired = 0.0;
        DisplayColorSpace* space = m_controller->colorSpaceChecked(CALDRAKE_HERE);
        if (m_controller->isConstantBrightness()) {
            // With constant brightness the backlight is left alone. Otherwise the run measures at
            // the desired luminance when the display's behaviour depends on it and a target above
            // 0 is set, and at maximum luminance in the remaining cases. The assignment inside the
            // condition is reached only after the null check on the space.
            log(QStringLiteral("Max: Calibrating with constant luminance."));
        } else if (m_controller->luminanceAffectsCalibration() && space && !space->isNativeLuminance()
                   && (desired = space->luminance()) > 0.0) {
            log(QStringLiteral("Setting desired luminance before calibration since luminance affects calibration in "
                               "this display"));
            // findLuminance() takes its target from this member, which startOperation() fills for
            // operation 2 only.
            m_targetLuminance = desired;
            if (!findLuminance(observer))
                fail(9);
            emit sgEnableMonitor(false);
        } else {
            log(QStringLiteral("Setting Max Luminance."));
            if (!m_controller->setMaxLuminance())
                fail(8);
            if (m_canceled)
                fail(35);
        }

        CVAL::PatchList patches;
        const bool demo = m_controller->demoPatches(patches);
        if (demo) {
            // Demonstration data: the engine takes the given readings; nothing is measured.
            if (!setPatches(patches)) {
                logError(CALDRAKE_HERE, QStringLiteral("Error setting demo patches on"));
                fail(13);
            }
        }
        // Two rounds, because the engine chooses its next targets from the patches handed over so
        // far. Demonstration patches have been set already, so the loop is skipped for them.
        for (int i = 0; i < 2 && !demo; ++i) {
            if (!getNextTargets(patches)) {
                logError(CALDRAKE_HERE, QStringLiteral("Error getting target colors to measure."));
                fail(24);
            }
            observer->setTargetCount(unsigned(patches.size()));
            emit sgMessage(2, QStringLiteral("Iteration %1 of %2.").arg(i + 1).arg(2));
            emit sgMessage(2, QStringLiteral("Measuring %1 calibration patches...").arg(patches.size()));
            emit sgEnableMonitor(true);
            unsigned number = 1;
            // By reference, so that the reading lands in the list that setPatches() passes on.
            for (CVAL::CalibrationPatch& patch : patches) {
                observer->setTargetNumber(number++);
                status(i == 0 ? IMessageObserver::CAL_MEASURE_PATCHES_1 : IMessageObserver::CAL_MEASURE_PATCHES_2);
                if (!measurePatch(observer, patch)) {
                    logError(CALDRAKE_HERE, QStringLiteral("Error measuring primary."));
                    fail(12);
                }
            }
            emit sgEnableMonitor(false);
            if (!setPatches(patches)) {
                logError(CALDRAKE_HERE, QStringLiteral("Error setting patches on iteration %1.").arg(i));
                fail(13);
            }
        }

        status(IMessageObserver::CAL_BUILD_COLOR_TRANSFORM);
        log(QStringLiteral("Build color transform..."));
        // Needs the patches of both rounds, or the demonstration ones. The tables and the matrix
        // read below are results of this call.
        const int built = KvDisplayMatchingObjectBuildMatchingTransforms(m_matching);
        if (built != 0) {
            logError(CALDRAKE_HERE, QStringLiteral("KvDisplayMatchingObjectBuildMatchingTransforms() failed. Error = %1.").arg(built));
            fail(14);
        }
        CalibrationState* state = m_controller->state();
        std::vector<std::uint16_t> pre[3], post[3];
        if (!getLuts(true, pre))
            fail(15);
        status(IMessageObserver::CAL_LOAD_PRELUT_DATA);
        loadLuts(0, pre, 16, 3, QStringLiteral("Pre-LUTs"));

        std::vector<double> matrix(9);
        const int matrixError = KvDisplayMatchingGetMatrix(m_matching, matrix.data());
        if (matrixError != 0) {
            logError(CALDRAKE_HERE, QStringLiteral("KvDisplayMatchingGetMatrix() failed. Error = %1.").arg(matrixError));
            fail(17);
        }
        const double zeros[3] = {0, 0, 0};
        status(IMessageObserver::CAL_LOAD_COLOR_MATRIX);
        Logger::instance()->matrixMessage(2, matrix);
        // The offsets before and after the matrix are zero: the calibration uses the nine
        // coefficients alone.
        if (!m_controller->testSendColorMatrix(matrix, zeros, zeros))
            fail(18);
        if (!state->setColorMatrix(matrix))
            fail(33);

        status(IMessageObserver::CAL_LOAD_POSTLUT_DATA);
        if (!getLuts(false, post))
            fail(19);
        loadLuts(1, post, 20, 4, QStringLiteral("Post-LUTs"));

        // The state keeps what the monitor is set to, so that sending it back restores it.
        double brightness = 0.0, contrast = 0.0;
        if (!m_controller->receiveBrightnessAndRetry(brightness) || !state->setBrightness(brightness))
            fail(9);
        // With contrast adjustment off the monitor does not let its contrast be read or set: the
        // calibration holds for whatever contrast it has, and none is stored.
        if (!m_controller->isUsingContrastAdjustment())
            state->clearContrast();
        else if (!m_controller->receiveContrastAndRetry(contrast) || !state->setContrast(contrast))
            fail(10);
        // Receives the address of m_result, the code run() reports when nothing is thrown.
        if (!m_controller->completeCalibration(observer, &m_result))
            fail(5);
    } catch (const Failure& failure) {
        // Caught for the log line alone. It is thrown again so that run() still sees the code and
        // puts the kept preset back.
        log(QStringLiteral("Calibration exception, IMeasureObserver code = %1.").arg(failure.code));
        throw;
    }
}

// Restores the stored calibration without measuring anything. The state is checked for
// completeness before the display is touched, so an incomplete calibration changes nothing on the
// monitor. Contrast is required and sent only when contrast adjustment is in use.
void CalibrateThread::sendCalibration()
{
    CalibrationState* state = m_controller->state();
    const bool withContrast = m_controller->isUsingContrastAdjustment();
    const QString lacking = state->missing(withContrast);
    if (!lacking.isEmpty()) {
        logError(CALDRAKE_HERE, QStringLiteral("The calibration to send has no %1.").arg(lacking));
        // The missing part selects the code: brightness 9, contrast 10, an input table 31, an
        // output table 32, and anything else, which leaves the matrix, 18.
        fail(lacking == QLatin1String("brightness") ? 9 : lacking == QLatin1String("contrast") ? 10
                 : lacking.startsWith(QLatin1String("input"))                                 ? 31
                 : lacking.startsWith(QLatin1String("output"))                                ? 32
                                                                                              : 18);
    }
    try {
        prepareDisplay();
        status(IMessageObserver::CAL_SET_LUMINANCE);
        Pause::sleep(1000);
        if (!m_controller->sendBrightnessAndVerify(state->brightness()))
            fail(9);
        checkCanceled();
        if (withContrast) {
            status(IMessageObserver::CAL_SET_CONTRAST);
            Pause::sleep(1000);
            if (!m_controller->sendContrastAndVerify(state->contrast()))
                fail(10);
            checkCanceled();
        }
        std::vector<double> matrix;
        const double zeros[3] = {0, 0, 0};
        status(IMessageObserver::CAL_LOAD_COLOR_MATRIX);
        Pause::sleep(1000);
        if (!state->colorMatrix(matrix) || !m_controller->testSendColorMatrix(matrix, zeros, zeros))
            fail(18);
        checkCanceled();
        status(IMessageObserver::CAL_LOAD_PRELUT_DATA);
        Pause::sleep(1000);
        for (int c = 0; c < 3; ++c) {
            if (!m_controller->sendLut(0, c, state->lut(0, c)))
                fail(16);
        }
        status(IMessageObserver::CAL_LOAD_POSTLUT_DATA);
        Pause::sleep(1000);
        for (int c = 0; c < 3; ++c) {
            if (!m_controller->sendLut(1, c, state->lut(1, c)))
                fail(20);
        }
        status(IMessageObserver::CAL_UPDATE_PIPELINE);
        // The matrix and tables sent so far wait in the open pipeline; this puts them into effect.
        // It has to come before run() closes the pipeline.
        if (!m_controller->applyColorSpace())
            fail(5);
    } catch (const Failure& failure) {
        log(QStringLiteral("sendCalibration exception, IMeasureObserver code = %1.").arg(failure.code));
        throw;
    }
}

// Searches the backlight value whose white patch comes within 1 cd/m2 of m_targetLuminance. It
// starts at the top of the scale, so a target that is out of reach fails at the first reading. The
// monitor signal is left enabled; the caller or the end of run() switches it off.
bool CalibrateThread::findLuminance(IMeasureObserver* observer)
{
    emit sgEnableMonitor(true);
    status(IMessageObserver::CAL_SET_LUMINANCE);
    log(QStringLiteral("[LUMINANCE] Target luminance = %1.").arg(m_targetLuminance.load()));
    m_luminanceValid = true;
    // A bisection over the monitor's own backlight scale.
    const unsigned top = unsigned(m_controller->brightnessMax());
    // low and high enclose the values still possible. last holds the value tried before; top + 1
    // matches no real value, so the first pass cannot look like a repeat.
    unsigned brightness = top, low = 0, high = top, last = top + 1;
    CVAL::CalibrationPatch patch;
    patch.setTargetColor(255, 255, 255);
    for (;;) {
        // Not treated as a failure, since the reading that follows shows what the display really
        // gives.
        if (!m_controller->sendBrightnessAndVerify(brightness))
            log(QStringLiteral("[LUMINANCE] Brightness %1 was not confirmed by the display.").arg(brightness));
        if (!measurePatch(observer, patch)) {
            log(QStringLiteral("[LUMINANCE] Error measuring luminance."));
            return false;
        }
        const double y = patch.measuredColor()->Y();
        m_achievedLuminance = y;
        const double difference = y - m_targetLuminance;
        log(QStringLiteral("[LUMINANCE] Brightness %1: Luminance = %2 (Difference from Target = %3).")
                .arg(brightness).arg(y).arg(difference));
        if (std::abs(difference) <= 1.0) {
            status(IMessageObserver::CAL_EMPTY);
            log(QStringLiteral("[LUMINANCE] Luminance achieved is within tolerance."));
            m_controller->state()->setBrightness(brightness);
            return true;
        }
        // The same value twice means the interval cannot shrink further. With low 56 and high 57,
        // 57 too bright gives 57 - 1 / 2 = 57 again. The search then settles for that value with a
        // warning and still counts as successful.
        if (brightness == last) {
            status(IMessageObserver::CAL_WARN_LUMINANCE_ACCURACY);
            log(QStringLiteral("[LUMINANCE] Warning: Target luminance was not achieved with desired accuracy."));
            m_controller->state()->setBrightness(brightness);
            return true;
        }
        last = brightness;
        if (difference > 0) {
            high = brightness;
            // Example with top 100, target 120 and 2 cd/m2 per step: 100 reads 200, so 100 - 100 /
            // 2 = 50; that reads 100, so 50 + 51 / 2 = 75; then 63, 57 and 60, which reads 120.
            brightness = brightness - (brightness - low) / 2;
        } else {
            // Too dark at the upper end of the interval: nothing brighter is left to try. At the
            // first pass this is the top of the scale.
            if (brightness == high) {
                status(IMessageObserver::CAL_EMPTY);
                logError(CALDRAKE_HERE, QStringLiteral("[LUMINANCE] Maximum brightness could not achieve desired luminance."));
                return false;
            }
            low = brightness;
            // Rounded up, unlike the downward step. From low 56 with high 57 it gives 57; rounded
            // down it would stay at 56 and end the search on the darker value.
            brightness = brightness + (high - brightness + 1) / 2;
        }
    }
}

std::uint32_t CalibrateThread::deltaY(const CVAL::CalibrationPatch& probe, const CVAL::CalibrationPatch& reference) const
{
    return std::uint32_t(std::abs(probe.measuredColor()->Y() - reference.measuredColor()->Y()) * 1000.0);
}

// Finds the highest contrast at which neither white nor a pure primary is clipped. searchStatus
// has a meaning for the caller only when the result is false.
bool CalibrateThread::findOptimumContrast(IMeasureObserver* observer, int& searchStatus)
{
    int upperBound = 100;
    emit sgEnableMonitor(true);
    status(IMessageObserver::CAL_SET_CONTRAST);
    struct Colour
    {
        double r, g, b;
    };
    const Colour colours[4] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    int levels[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // upperBound goes in and out: the level found for one colour is where the next one starts,
        // so later colours need not search above it.
        if (!findMaxContrast(observer, colours[i].r, colours[i].g, colours[i].b, upperBound, levels[i], searchStatus)) {
            logError(CALDRAKE_HERE, QStringLiteral("[CONTRAST] findMaxContrast() failed, result = %1.").arg(searchStatus));
            emit sgEnableMonitor(false);
            return false;
        }
    }
    // The lowest level suits all four colours. With 92 for white, 88 for red and green and 85 for
    // blue, 85 is set.
    const int contrast = *std::min_element(std::begin(levels), std::end(levels));
    log(QStringLiteral("[CONTRAST] Contrast results: w=%1, r=%2, g=%3, b=%4. Setting contrast=%5.")
            .arg(levels[0]).arg(levels[1]).arg(levels[2]).arg(levels[3]).arg(contrast));
    if (m_controller->sendContrastAndVerify(contrast) && m_controller->state()->setContrast(contrast)) {
        status(IMessageObserver::CAL_EMPTY);
        emit sgEnableMonitor(false);
        return true;
    }
    searchStatus = 10;
    logError(CALDRAKE_HERE, QStringLiteral("[CONTRAST] Failed to set optimum contrast level."));
    emit sgEnableMonitor(false);
    return false;
}

// Bisects for one colour. A level counts as clipping when its luminance is nearly the same as at
// contrast 100, since lowering the contrast then changes nothing visible. On success level and
// upperBound hold the same value.
bool CalibrateThread::findMaxContrast(IMeasureObserver* observer, double red, double green, double blue,
                                      int& upperBound, int& level, int& searchStatus)
{
    searchStatus = 10;
    level = upperBound;
    observer->setTargetCount(1);
    observer->setTargetNumber(1);
    CVAL::CalibrationPatch reference, probe;
    reference.setTargetColor(std::uint16_t(red), std::uint16_t(green), std::uint16_t(blue));
    probe.setTargetColor(std::uint16_t(red), std::uint16_t(green), std::uint16_t(blue));
    bool failed = false;
    // If the starting level already differs enough from contrast 100, it is taken as it is. This
    // is the short way for the colours after the first, which start from a level that was lowered
    // before.
    if (checkInitialContrast(observer, reference, probe, upperBound, failed)) {
        log(QStringLiteral("[CONTRAST] Optimum contrast = %1.").arg(level));
        searchStatus = 1;
        return true;
    }
    // Without a reference reading the bisection would compare with nothing.
    if (failed)
        return false;
    const int limit = m_controller->contrastSearchLimit();
    int low = 0;
    bool clipping = true;
    // Starts at 2 because the initial check is logged as step 1. The upper limit ends the search
    // even if the readings are too unsteady to converge.
    for (int step = 2; step < 15; ++step) {
        if (low > upperBound) {
            searchStatus = 11;
            return false;
        }
        if (clipping) {
            upperBound = level;
            // The extra 1 makes the level move even when the halved distance is 0. If everything
            // clips, it falls from 100 to 49, 24, 11, 5, 2 and 0.
            level = level - (level - low) / 2 - 1;
        } else {
            low = level;
            // If 49 does not clip and 100 does, the next level is 49 + 51 / 2 + 1 = 75. If 75
            // clips, the downward step gives 75 - 26 / 2 - 1 = 61.
            level = low + (upperBound - low) / 2 + 1;
        }
        // Contrast 0 is not tried; the search leaves the loop and reports that all levels clip.
        if (level < 1)
            break;
        log(QStringLiteral("[CONTRAST] [%1] Set contrast = %2.").arg(step).arg(level));
        if (!m_controller->sendContrastAndVerify(level)) {
            searchStatus = 10;
            return false;
        }
        if (!measurePatch(observer, probe)) {
            logError(CALDRAKE_HERE, QStringLiteral("[CONTRAST] Error measuring contrast level."));
            searchStatus = 10;
            return false;
        }
        log(QStringLiteral("[CONTRAST] [%1] Target RGB, Measurement Yxy = %2\t %3\t%4\t\t %5\t %6\t %7")
                .arg(step)
                .arg(probe.targetColor()->R()).arg(probe.targetColor()->G()).arg(probe.targetColor()->B())
                .arg(probe.measuredColor()->Y()).arg(probe.measuredColor()->x()).arg(probe.measuredColor()->y()));
        const std::uint32_t delta = deltaY(probe, reference);
        log(QStringLiteral("[CONTRAST] DeltaY = %1 (%2 - %3). ---------------------")
                .arg(delta).arg(probe.measuredColor()->Y()).arg(reference.measuredColor()->Y()));
        // With a limit of 500, a delta of 250 still counts as clipping and the search goes down.
        if (delta < std::uint32_t(limit)) {
            clipping = true;
        } else if (std::abs(level - low) <= 1) {
            // This level does not clip and lies within 1 of the highest level known not to, so the
            // search has closed in. The bound is lowered for the next colour.
            upperBound = level;
            log(QStringLiteral("[CONTRAST] [%1] Optimum contrast = %2.").arg(step).arg(level));
            return true;
        } else {
            clipping = false;
        }
    }
    logError(CALDRAKE_HERE, QStringLiteral("[CONTRAST] All contrast levels appear to clip the colors."));
    searchStatus = 10;
    return false;
}

// Reads the reference at contrast 100 and the probe at the given level. False has two meanings,
// which failed separates: with failed set a command or reading went wrong, and without it the
// level still clips and the search must go on.
bool CalibrateThread::checkInitialContrast(IMeasureObserver* observer, CVAL::CalibrationPatch& reference,
                                           CVAL::CalibrationPatch& probe, int level, bool& failed)
{
    // Assumed until both readings are in, so that each early return reports a failure.
    failed = true;
    if (!m_controller->sendContrastAndVerify(100.0))
        return false;
    if (!measurePatch(observer, reference)) {
        logError(CALDRAKE_HERE, QStringLiteral("[CONTRAST] Error measuring contrast level."));
        return false;
    }
    if (!m_controller->sendContrastAndVerify(level))
        return false;
    if (!measurePatch(observer, probe)) {
        logError(CALDRAKE_HERE, QStringLiteral("[CONTRAST] Error measuring contrast level."));
        return false;
    }
    failed = false;
    const std::uint32_t delta = deltaY(probe, reference);
    log(QStringLiteral("[CONTRAST] [0] [1] Initial contrast level = %1. DeltaY = %2 (%3 - %4). ---------------------")
            .arg(level).arg(delta).arg(probe.measuredColor()->Y()).arg(reference.measuredColor()->Y()));
    return delta >= std::uint32_t(m_controller->contrastSearchLimit());
}

} // namespace caldrake
