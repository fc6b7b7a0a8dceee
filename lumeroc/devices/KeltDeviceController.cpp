/*
 * Takes a chart scan on the table from the measured corners to the last row. The state word steers
 * it: nextStep() gives the successor of a state, refreshForState() holds the commands a state
 * needs, and didMeasure() reads an answer as a corner, a row or the end of a stop depending on the
 * state. Corners, chart size, row counter and stop request are shared under fieldLock().
 * setChart() and the three corners have to be in place before checkChartGeometry() and measure(),
 * which work from them.
 */
#include "KeltDeviceController.h"

#include "DeviceConstants.h"
#include "DeviceMessagePresenter.h"
#include "SpectrelDeviceController.h"

#include "KvDevice.h"

#include <QObject>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TorvaneDevice {

namespace dc = DeviceConstants;

KeltDeviceController::KeltDeviceController(std::unique_ptr<ICommandTimer> timer)
    : DeviceController(dc::kKvDeviceIdentifierKelt, std::move(timer))
{
}

KeltDeviceController::Corners KeltDeviceController::corners() const
{
    std::lock_guard<std::recursive_mutex> guard(fieldLock());
    return m_corners;
}

void KeltDeviceController::setCorners(const Corners& corners)
{
    std::lock_guard<std::recursive_mutex> guard(fieldLock());
    m_corners = corners;
}

int KeltDeviceController::rowToScan() const
{
    std::lock_guard<std::recursive_mutex> guard(fieldLock());
    return m_rowToScan;
}

int KeltDeviceController::illuminationCondition()
{
    return deviceIlluminationCondition();
}

bool KeltDeviceController::isIlluminationModeZero()
{
    auto device = currentDevice();
    return device && device->stringAttributeForKey(dc::kKvDeviceAttributeIlluminationMode).find('0') != std::string::npos;
}

void KeltDeviceController::requestFirmwareVersion()
{
    if (!currentDevice())
        return;
    // Sent untracked, so the question does not displace a command whose answer is awaited;
    // handleResponse() picks up the reply by its name.
    Command command("GetOption");
    command.setArgumentForKey("OXELT_FirmwareVersion", "key");
    sendDirectly(command);
}

void KeltDeviceController::setChart(int rows, int columns, bool lowResolution, int measurementsPerSpot, int columnsInLastRow)
{
    {
        // The numbers are stored before the command goes out, because its answer calls
        // updateState() in didCompleteCommand() and the scan then builds on them. A
        // measurementsPerSpot above 0 means one measure command per row; otherwise one command
        // covers the whole chart.
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_rows = rows;
        m_columns = columns;
        m_measurementsPerSpot = measurementsPerSpot;
        m_columnsInLastRow = columnsInLastRow;
    }
    sendCommand(attributeCommand(dc::kKvDeviceAttributeLowResolutionScan, lowResolution ? "yes" : "no"));
}

bool KeltDeviceController::checkChartGeometry(double patchPitchX, double patchPitchY, int chartType, int& errorKind)
{
    const Corners c = corners();
    int rows = 0;
    int columns = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        rows = m_rows;
        columns = m_columns;
    }
    auto distance = [](double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); };
    const double diagonal = distance(c.topLeftX, c.topLeftY, c.bottomRightX, c.bottomRightY);
    const double bottom = distance(c.bottomRightX, c.bottomRightY, c.bottomLeftX, c.bottomLeftY);
    const double left = distance(c.topLeftX, c.topLeftY, c.bottomLeftX, c.bottomLeftY);
    const double k = 180 / 3.14159;
    // With a right angle at the bottom left corner the diagonal is the hypotenuse and the two
    // other angles add up to 90. Sides of 30 and 40 with a diagonal of 50 give 36.9 + 53.1 = 90.
    const double angle = std::asin(bottom / diagonal) * k + std::asin(left / diagonal) * k;
    // Written as a negated comparison so that NaN is refused too: coinciding corners divide 0 by
    // 0, and a side longer than the diagonal is outside the range of asin.
    if (!(std::fabs(90 - angle) <= 2)) {
        errorKind = 0;
        setState(104, false);
        return false;
    }
    if (chartType == 13 || chartType == 18 || chartType == 19)
        return true;
    // The corners are the centres of the corner patches: the chart spans one pitch less than its
    // rows and columns, with no gap between the patches of a table chart. Measured against the
    // whole width plus a millimetre per patch, a wide chart of the program's own layout (16
    // columns of 8 mm: 120 mm between the corners, not 144) would be refused while a chart
    // turned a quarter on the table still has to be.
    const double expectedLeft = std::max(0, rows - 1) * patchPitchY;
    const double expectedBottom = std::max(0, columns - 1) * patchPitchX;
    // Ten rows and 16 columns of 8 mm expect 72 on the left and 120 at the bottom. Turned a
    // quarter, the sides measure 120 and 72, each 48 off, and the chart is refused; one whose
    // sides differ by 20 or less passes either way.
    if (std::fabs(left - expectedLeft) <= 20 && std::fabs(bottom - expectedBottom) <= 20)
        return true;
    errorKind = 1;
    setState(104, false);
    return false;
}

void KeltDeviceController::acceptChartGeometry()
{
    // A refused check left the state word at 104 without telling anyone; the scan that the user
    // asks for all the same answers in the scanning state only.
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_rowToScan = 0;
        m_stopRequested = false;
    }
    setState(4, false);
}

void KeltDeviceController::setIdle()
{
    setState(1, false);
}

void KeltDeviceController::setCancelled()
{
    setState(106, false);
}

// Only raises a flag. didMeasure() looks at it when the next row arrives in state 4, delivers that
// row and then calls stopScan().
void KeltDeviceController::requestStop()
{
    std::lock_guard<std::recursive_mutex> guard(fieldLock());
    m_stopRequested = true;
}

void KeltDeviceController::stopScan(const Command& scan)
{
    // The table answers the cancel at once, while a chart scan it reaches between two rows goes
    // on until its head is home and only then ends with one more answer of the scan: cancelled,
    // or the last row when the cancel came too late. Until then it refuses every other command
    // (the foil switched off in state 106, the next run's first steps), so the stop ends with that
    // answer, awaited under the scan's watch, and the cancel is sent untracked. A scan read row
    // by row, or one whose last row is in, has ended already.
    bool ended = false;
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        ended = m_measurementsPerSpot > 0 || m_rowToScan >= m_rows;
    }
    // State 5 comes before the cancel, so that an answer arriving right after it is taken as part
    // of the stop and not delivered as a row.
    setState(5, true);
    const bool awaited = !ended && awaitAnotherAnswer(scan);
    sendDirectly(Command(dc::kKvDeviceCommandCancelMeasure));
    // With no further answer to wait for, nothing else would call endStop() and the controller
    // would stay in state 5.
    if (!awaited)
        endStop();
}

void KeltDeviceController::endStop()
{
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_stopRequested = false;
    }
    // The state is set silently first, because refreshForState() acts on it and switches the foil
    // off for 106; the listeners hear of 106 once that command has been handed over.
    setState(106, false);
    refreshForState();
    broadcastState();
}

void KeltDeviceController::setElectrostaticFoil(bool on)
{
    if (!on) {
        sendCommand(attributeCommand(dc::kKvDeviceKeltAttributeEnableElectrostaticFoil, "no"));
        return;
    }
    // Switching on can take two commands: while the button attribute is not "yes" it is set first,
    // and didCompleteCommand() sends the foil command on its answer.
    auto device = currentDevice();
    if (!device)
        return;
    if (device->stringAttributeForKey(dc::kKvDeviceKeltAttributeEnableElectrostaticFoilButton) == "yes")
        sendCommand(attributeCommand(dc::kKvDeviceKeltAttributeEnableElectrostaticFoil, "yes"));
    else
        sendCommand(attributeCommand(dc::kKvDeviceKeltAttributeEnableElectrostaticFoilButton, "yes"));
}

void KeltDeviceController::parkArm()
{
    Command command(dc::kKvDeviceKeltCommandSetDevicePosition);
    command.setArgumentForKey("283.299988", "x");
    command.setArgumentForKey("137.199997", "y");
    sendCommand(command);
}

bool KeltDeviceController::tableTravel(double& width, double& height)
{
    auto device = currentDevice();
    if (!device)
        return false;
    // Both outputs are written even when a zero makes the result false; without a device they stay
    // untouched.
    width = device->floatAttributeForKey("OXELT_TravelWidth");
    height = device->floatAttributeForKey("OXELT_TravelHeight");
    return width > 0 && height > 0;
}

bool KeltDeviceController::isSecondGenerationInstrument()
{
    auto device = currentDevice();
    if (!device)
        return false;
    const std::string revision = device->stringAttributeForKey(dc::kKvDeviceHardwareRevision);
    // Only the first character counts, by its character code: "E1" and "Z" are true, "D9", "4" and
    // a lower-case "e" false.
    return !revision.empty() && revision[0] > 'D' && revision[0] <= 'Z';
}

bool KeltDeviceController::hasUVLed()
{
    return hasFeature(dc::kKvDeviceSpectrelFeatureHasUVLed);
}

void KeltDeviceController::measure()
{
    Command command(dc::kKvDeviceCommandMeasure);
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        if (m_rowToScan >= m_rows)
            return;
        command.setFloatArgumentForKey(m_corners.topLeftX, dc::kKvDeviceKeltCmdArgChartTopLeftX);
        command.setFloatArgumentForKey(m_corners.topLeftY, dc::kKvDeviceKeltCmdArgChartTopLeftY);
        command.setFloatArgumentForKey(m_corners.bottomLeftX, dc::kKvDeviceKeltCmdArgChartBotLeftX);
        command.setFloatArgumentForKey(m_corners.bottomLeftY, dc::kKvDeviceKeltCmdArgChartBotLeftY);
        command.setFloatArgumentForKey(m_corners.bottomRightX, dc::kKvDeviceKeltCmdArgChartBotRightX);
        command.setFloatArgumentForKey(m_corners.bottomRightY, dc::kKvDeviceKeltCmdArgChartBotRightY);
        command.setIntArgumentForKey(m_rows, dc::kKvDeviceKeltCmdArgChartNumberOfRows);
        command.setIntArgumentForKey(m_columns, dc::kKvDeviceKeltCmdArgChartNumberOfColumns);
        command.setIntArgumentForKey(m_columnsInLastRow, dc::kKvDeviceKeltCmdArgChartNumberOfColumnsInLastRow);
        // The row number counts from 0 and is passed only when rows are read one by one.
        if (m_measurementsPerSpot > 0)
            command.setIntArgumentForKey(m_rowToScan, dc::kKvDeviceKeltCmdArgChartRowToScan);
        command.setIntArgumentForKey(m_measurementsPerSpot, dc::kKvDeviceKeltCmdArgChartNumberOfMeasurementsPerSpot);
    }
    sendCommand(command);
}

int KeltDeviceController::readyStep()
{
    auto device = currentDevice();
    // State 100 is left out when the device is already in spot reflectance mode.
    return device && device->mode() == dc::kKvDeviceModeSpotReflectance ? 104 : 100;
}

int KeltDeviceController::nextStep()
{
    auto device = currentDevice();
    if (!device)
        return 0;
    const bool calibrated = device->calibrationStatus() == 1;
    // A full run goes 1, 2 if calibration is due, 100 if the mode differs, 104, 101, 102, 103,
    // 105, 4, 107 and back to 1. A stop leaves it through 5 and 106, also back to 1. State 2 falls
    // back to 1 while the device is still uncalibrated.
    switch (state()) {
    case 1:
        return calibrated ? readyStep() : 2;
    case 2:
        return calibrated ? readyStep() : 1;
    case 4:
        return 107;
    case 5:
        return 106;
    case 6:
    case 106:
    case 107:
        return 1;
    case 100:
        return 104;
    case 104:
        return 101;
    case 101:
        return 102;
    case 102:
        return 103;
    case 103:
        return 105;
    case 105:
        return 4;
    default:
        TORVANE_UNDEFINED_STEP();
    }
}

void KeltDeviceController::refreshForState()
{
    switch (state()) {
    case 4: {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_rowToScan = 0;
        m_stopRequested = false;
        break;
    }
    case 101:
        setElectrostaticFoil(true);
        break;
    case 104:
        parkArm();
        break;
    case 106:
    case 107:
        setElectrostaticFoil(false);
        break;
    default:
        break;
    }
}

void KeltDeviceController::didMeasure(const Command& command, const std::vector<Measurement>& measurements, int errorCode)
{
    if (state() == 5) {
        // The stopped scan: its rows are not delivered, and its end (cancelled, failed, not
        // answered in time, or the last row) is no failure but the end of the stop.
        bool ended = true;
        if (errorCode == 0 && !measurements.empty()) {
            std::lock_guard<std::recursive_mutex> guard(fieldLock());
            // Rows still arriving are counted so that the last one is recognised: with 10 rows and
            // 4 counted at the stop, a fifth makes 5 and the wait goes on until 10 or an answer
            // with an error.
            ended = ++m_rowToScan >= m_rows;
        }
        if (ended || !awaitAnotherAnswer(command))
            endStop();
        return;
    }
    if (errorCode != 0 || measurements.empty()) {
        reportFailure(errorCode);
        return;
    }
    const int current = state();
    if (current == 4) {
        bool stop = false;
        bool finished = false;
        bool nextRow = false;
        {
            // Counter and conditions are read under one lock and acted on after its release, so
            // the listeners are not called while the fields are held.
            std::lock_guard<std::recursive_mutex> guard(fieldLock());
            ++m_rowToScan;
            stop = m_stopRequested;
            finished = m_rowToScan == m_rows;
            nextRow = m_measurementsPerSpot > 0;
        }
        tellMeasurements(measurements);
        // The stop is tested before the end: asked for during the last row, it leads to 106
        // through stopScan() and not to 107. A whole-chart scan with rows left sends nothing here,
        // as its one command goes on answering row by row.
        if (stop)
            stopScan(command);
        else if (finished)
            updateState();
        else if (nextRow)
            measure();
        return;
    }
    if (current == 101 || current == 102 || current == 103) {
        Measurement first = measurements.front();
        // Without a representation there is no position to take, so the corner and the state stay
        // as they are and the corner can be measured again.
        if (first.representationCount() == 0)
            return;
        MeasurementRep rep = first.representationAtIndex(0);
        const float x = std::strtof(rep.attributeForKey("x").c_str(), nullptr);
        const float y = std::strtof(rep.attributeForKey("y").c_str(), nullptr);
        {
            std::lock_guard<std::recursive_mutex> guard(fieldLock());
            if (current == 101) {
                m_corners.topLeftX = x;
                m_corners.topLeftY = y;
            } else if (current == 102) {
                m_corners.bottomLeftX = x;
                m_corners.bottomLeftY = y;
            } else {
                m_corners.bottomRightX = x;
                m_corners.bottomRightY = y;
            }
        }
        updateState();
    }
}

void KeltDeviceController::didBeginCalibrate(const Command&)
{
    tellBeginCalibration();
}

void KeltDeviceController::didCalibrate(const Command&, int errorCode)
{
    if (errorCode != 0) {
        notifyListeners(errorCode);
        return;
    }
    tellCalibrated(true, 0);
}

void KeltDeviceController::didSetMode(const Command&, int errorCode)
{
    if (errorCode != 0) {
        reportFailure(errorCode);
        return;
    }
    tellCurrentMode();
}

void KeltDeviceController::didCompleteCommand(const Command& command, int errorCode)
{
    if (errorCode != 0) {
        reportFailure(errorCode);
        return;
    }
    if (command.name() != dc::kKvDeviceCommandSetAttribute)
        return;
    const std::string key = command.argumentForKey("key");
    // Second half of switching the foil on, as begun in setElectrostaticFoil().
    if (key == dc::kKvDeviceKeltAttributeEnableElectrostaticFoilButton && command.argumentForKey("value") == "yes")
        sendCommand(attributeCommand(dc::kKvDeviceKeltAttributeEnableElectrostaticFoil, "yes"));
    if (key == dc::kKvDeviceAttributeLowResolutionScan)
        updateState();
}

void KeltDeviceController::attributesDidChange(const std::map<std::string, std::string>& changes)
{
    tellAttributes(changes);
}

// A corner pressed while the foil command sent on entering the first corner is still answered: the
// page asks for the corner already, so the press is the operator's answer and is taken.
bool KeltDeviceController::takesUnaskedWhileAwaiting(const std::string& name) const
{
    const int current = state();
    return name == dc::kKvDeviceCommandMeasure && (current == 101 || current == 102 || current == 103);
}

bool KeltDeviceController::handleResponse(const CommandResponse& response)
{
    if (response.errorCode() != 0 || response.command().name() != "GetOption")
        return false;
    auto data = KvDeviceCommandResponseGetData(static_cast<KvDeviceCommandResponseRef>(response.ref()));
    if (!data)
        return false;
    const size_t length = KvDataGetLength(data);
    bool warn = false;
    int version = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        if (m_firmwareCheckPending && length > 2 && length < 128) {
            const std::string text(static_cast<const char*>(KvDataGetBytes(data)), length);
            version = std::atoi(text.c_str());
            // The version is one number, 256 times the major part plus the minor: 262 is 1 and 6,
            // shown as 1.06. The flag drops only when a warning is due, so repeated replies from
            // an old table do not warn again while it stays down.
            if (version < kFirstM1Firmware) {
                m_firmwareCheckPending = false;
                warn = true;
            }
        }
    }
    // Shown after the lock is released, so the message does not hold up threads that need the
    // fields.
    if (warn) {
        const QString text = QObject::tr("Your Kelt table runs firmware version %1.%2\n")
                                 .arg(version / 256)
                                 .arg(version % 256, 2, 10, QChar('0'));
        DeviceMessagePresenter::showInformation(
            QString(), text,
            QObject::tr("M1 measurements with the Spectrel 2 need Kelt firmware 1.07 or later. "
                        "Please update the table's firmware; the maker's support page tells how."));
    }
    return true;
}

void KeltDeviceController::didConnect()
{
    setState(1, true);
    requestFirmwareVersion();
}

} // namespace TorvaneDevice
