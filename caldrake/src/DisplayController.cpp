/*
 * Drives one monitor through a calibration: it opens the transport, exchanges checksummed packets,
 * reads settings back to verify them and turns grid measurements into uniformity scaling. Runs
 * execute on a worker thread whose signals feed the logger and the attached measure observer, and
 * a watchdog timer cancels a run that goes quiet. Commands go through m_connection, which points
 * at either the hardware or the loopback; the loopback and the observer can be swapped only
 * between runs. A colour space must be set before start(), and for uniformity the centre must be
 * measured before the cells, and every cell before the scaling is computed.
 */
#include "DisplayController.h"

#include "IMeasureObserver.h"
#include "LabDisplayController.h"
#include "Logger.h"
#include "LoopbackConnection.h"
#include "MccsDisplayController.h"
#include "PatchColors.h"
#include "Velmire.h"

#include <algorithm>
#include <limits>

namespace caldrake {

DisplayController::DisplayController()
    : m_thread(this)
    , m_loopback(std::make_unique<LoopbackConnection>())
{
    createCalibrationState();
    Logger* logger = Logger::instance();
    // Direct: the logger hands calls from the run's thread over to its own thread itself.
    connect(&m_thread, qOverload<const QString&>(&ObserverThread::sgMessage), logger,
            qOverload<const QString&>(&Logger::message), Qt::DirectConnection);
    connect(&m_thread, qOverload<int>(&ObserverThread::sgMessage), logger, &Logger::statusMessage,
            Qt::DirectConnection);
    connect(&m_thread, &ObserverThread::sgError, logger, &Logger::error, Qt::DirectConnection);
    connect(&m_thread, qOverload<int, const QString&>(&ObserverThread::sgMessage), logger,
            qOverload<int, const QString&>(&Logger::message), Qt::DirectConnection);
    // The watchdog allows 40 seconds of silence; onRefreshMonitor() starts the count again.
    m_monitorTimer.setInterval(40000);
    connect(&m_monitorTimer, &QTimer::timeout, this, &DisplayController::onMonitorTimeout);
    connect(&m_thread, &CalibrateThread::sgEnableMonitor, this, &DisplayController::onEnableMonitor);
    // With this as the context object, a signal emitted on the run's thread is queued, and
    // sgEndCalibration is emitted from the controller's own thread.
    connect(&m_thread, &CalibrateThread::sgComplete, this, [this] { emit sgEndCalibration(); });
}

// The run is cancelled and waited for first, because it may still be using the uniformity object
// and the state that are freed after it.
DisplayController::~DisplayController()
{
    m_thread.cancel(1);
    m_thread.wait();
    KvDisplayUniformObjectRefRelease(m_uniformity);
    deleteCalibrationState();
}

bool DisplayController::createCalibrationState()
{
    m_state = std::make_unique<CalibrationState>();
    return m_state != nullptr;
}

bool DisplayController::deleteCalibrationState()
{
    m_state.reset();
    return true;
}

namespace {
// Shared by all controllers. While it is set, factory() hands out controllers without opening a
// display or checking its EDID.
std::atomic<bool> g_fakeOpen{false};
} // namespace

bool DisplayController::setFakeOpen(bool fake)
{
    // Returns the earlier setting, so a caller can put it back afterwards.
    return g_fakeOpen.exchange(fake);
}

void DisplayController::setDemoPatches(const CVAL::PatchList& patches)
{
    std::lock_guard<std::mutex> guard(m_demoLock);
    m_demoPatches = patches;
}

bool DisplayController::demoPatches(CVAL::PatchList& patches) const
{
    std::lock_guard<std::mutex> guard(m_demoLock);
    // The copy is made even when the list is empty, so a false return also empties the caller's
    // list.
    patches = m_demoPatches;
    return !patches.isEmpty();
}

// The answer of operations that a display type does not support: it logs and fails, so a derived
// class overrides just the ones its monitors have.
bool DisplayController::doesNotApply()
{
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("This operation does not apply to the selected display."));
    return false;
}


bool DisplayController::uniformitySetGridSize(int rows, int columns)
{
    if (rows < 1 || columns < 1 || rows > 32 || columns > 32)
        return false;
    // A new grid starts without cell measurements; the centre's, when already given (the host
    // gives them before the grid), go into the fresh engine object again.
    KvDisplayUniformObjectRefRelease(m_uniformity);
    // Cleared so that uniformitySetPrimaryMeasurements() creates a new engine object instead of
    // using the released one.
    m_uniformity = nullptr;
    m_gridRows = rows;
    m_gridColumns = columns;
    m_primarySet = false;
    m_cellsSet.assign(std::size_t(rows * columns), false);
    // A copy is passed because the callee assigns m_primaryPatches, which a reference would alias.
    // If the engine refuses the centre again, this returns false although the new grid size is
    // already stored.
    if (!m_primaryPatches.isEmpty())
        return uniformitySetPrimaryMeasurements(CVAL::PatchList(m_primaryPatches));
    return true;
}

bool DisplayController::uniformitySetPrimaryMeasurements(const CVAL::PatchList& patches)
{
    int error = 0;
    if (!m_uniformity)
        m_uniformity = KvDisplayUniformObjectRefCreate(&error);
    PatchColors colors(patches);
    // The centre cell comes from integer division: a grid of 3 by 5 gives row 1, column 2. Empty
    // or unconvertible patches never reach the engine.
    if (error == 0 && colors.ok && !patches.isEmpty())
        KvDisplayUniformityObjectSetPrimaryTarget(m_uniformity, colors.targets.data(), colors.measured.data(),
                                                  patches.size(), m_gridRows / 2, m_gridColumns / 2, &error);
    m_primarySet = error == 0 && colors.ok && !patches.isEmpty();
    // A refused centre is forgotten, so a later change of grid size does not submit it again.
    m_primaryPatches = m_primarySet ? patches : CVAL::PatchList();
    // The engine starts the cells again with a new centre.
    m_cellsSet.assign(m_cellsSet.size(), false);
    if (!m_primarySet)
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("KvDisplayUniformityObjectSetPrimaryTarget failed, err = %1.").arg(error));
    return m_primarySet;
}

bool DisplayController::uniformityDeviceGridSize(int& rows, int& columns) const
{
    int r = 0, c = 0;
    deviceGrid(r, c);
    if (r == 0 || c == 0) {
        // Without a grid fixed by the device, n measured cells give 2n + 1 nodes, covering the
        // edges, the cell centres and the borders between cells. Three rows give nodes at 0, 1/6,
        // 2/6 up to 1, and nodes 1, 3 and 5 fall on the cell centres.
        r = m_gridRows > 0 ? 2 * m_gridRows + 1 : 0;
        c = m_gridColumns > 0 ? 2 * m_gridColumns + 1 : 0;
    }
    if (r == 0 || c == 0) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Uniformity grid size has not been set."));
        return false;
    }
    rows = r;
    columns = c;
    return true;
}

bool DisplayController::uniformitySetGridMeasurements(int row, int column, const CVAL::PatchList& patches)
{
    // A centre that was accepted guarantees that the engine object exists, and the range tests
    // keep the index into m_cellsSet within bounds.
    if (!m_primarySet || row < 0 || column < 0 || row >= m_gridRows || column >= m_gridColumns || patches.isEmpty())
        return false;
    PatchColors colors(patches);
    int error = colors.ok ? 0 : 1;
    // The position of the cell's centre as a fraction of the screen: with 3 rows, row 0 lies at
    // 1/6, row 1 at 0.5 and row 2 at 5/6. The engine call below takes the column position before
    // the row position.
    const double rowPosition = (2.0 * row + 1) / (2.0 * m_gridRows);
    const double columnPosition = (2.0 * column + 1) / (2.0 * m_gridColumns);
    if (error == 0)
        KvDisplayUniformityObjectSetSecondaryPatches(m_uniformity, colors.targets.data(), colors.measured.data(),
                                                     patches.size(), columnPosition, rowPosition, &error);
    if (error != 0) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("KvDisplayUniformityObjectSetSecondaryPatches failed, err = %1.").arg(error));
        return false;
    }
    m_cellsSet[std::size_t(row * m_gridColumns + column)] = true;
    return true;
}

// Puts the monitor's uniformity correction into the state the calibration wants and remembers the
// old one for restoreUniformity(). When the stage is absent, the state already fits or a command
// fails, m_uniformityBefore stays -1 and there is nothing to put back.
bool DisplayController::sendUniformity()
{
    m_uniformityBefore = -1;
    if (!hasUniformityStage())
        return true;
    bool on = false;
    if (!getUniformity(on))
        return false;
    if (on == m_uniformityInCalibration)
        return true;
    Logger::instance()->message(5, QStringLiteral("Uniformity correction %1 for the calibration (it was %2).")
                                       .arg(m_uniformityInCalibration ? QStringLiteral("on") : QStringLiteral("off"),
                                            on ? QStringLiteral("on") : QStringLiteral("off")));
    if (!setUniformity(m_uniformityInCalibration))
        return false;
    m_uniformityBefore = on ? 1 : 0;
    return true;
}

bool DisplayController::restoreUniformity()
{
    if (m_uniformityBefore < 0)
        return true;
    const bool on = m_uniformityBefore == 1;
    // Forgotten before the write, so a second call does nothing, even when this write fails.
    m_uniformityBefore = -1;
    Logger::instance()->message(5, QStringLiteral("Uniformity correction put back %1.").arg(on ? QStringLiteral("on")
                                                                                                 : QStringLiteral("off")));
    return setUniformity(on);
}

// Appends one red, green, blue triple for each node, row by row, without clearing the vector
// first, so the caller should pass an empty one. A failure partway leaves the nodes already
// computed in it.
bool DisplayController::uniformityComputeScaling(std::vector<std::uint16_t>& scaling)
{
    if (!m_primarySet) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Primary measurements for uniformity have not been set."));
        return false;
    }
    // The engine needs all cells. A new grid size or a new centre resets these flags, so the cells
    // must be given again after either.
    if (m_cellsSet.empty() || std::find(m_cellsSet.begin(), m_cellsSet.end(), false) != m_cellsSet.end()) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Grid measurements for uniformity have not been set."));
        return false;
    }
    int error = 0;
    const DisplayColorSpace* space = m_state->colorSpace();
    // An explicit white (kind 0) or a standard illuminant (kind 2) is handed to the engine with
    // white point type 1. Any other kind, or no colour space at all, selects type 0.
    if (space && (space->whitePointKind() == 0 || space->whitePointKind() == 2)) {
        if (space->whitePointKind() == 2) {
            // The stored illuminant number is one below the engine's: D65 is held as 2 and passed
            // as 3.
            KvDisplayUniformityObjectSetWhiteChromaticityToStandard(m_uniformity, space->illuminant() + 1, &error);
        } else {
            const double xy[2] = {space->whitePoint().x(), space->whitePoint().y()};
            KvColorRef white = KvColorCreate(xy, 2, KV_CS_XY, nullptr, nullptr);
            KvDisplayUniformityObjectSetWhiteChromaticity(m_uniformity, white, &error);
            KvColorRelease(white);
        }
        KvDisplayUniformityObjectSetWhitePointType(m_uniformity, 1, &error);
    } else {
        KvDisplayUniformityObjectSetWhitePointType(m_uniformity, 0, &error);
    }
    if (error != 0) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Failed to set white point for uniformity."));
        return false;
    }
    int rows = 0, columns = 0;
    deviceGrid(rows, columns);
    // Same fallback as uniformityDeviceGridSize(), so the number of triples matches the size that
    // method reports.
    if (rows == 0 || columns == 0) {
        rows = 2 * m_gridRows + 1;
        columns = 2 * m_gridColumns + 1;
    }
    const int maximum = uniformityMaxCode();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Nodes run from edge to edge: of 7 columns, column 0 lies at 0, column 3 at 0.5 and
            // column 6 at 1. A single row or column is placed in the middle, which also avoids
            // dividing by zero.
            KvColorRef factors = KvDisplayUniformityObjectGetScalingValues(
                m_uniformity, columns > 1 ? j / double(columns - 1) : 0.5, rows > 1 ? i / double(rows - 1) : 0.5, &error);
            double f[3] = {1, 1, 1};
            if (error == 0)
                KvColorGetCoordinates(factors, f, &error);
            KvColorRelease(factors);
            if (error != 0) {
                Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Scaling of row %1, column %2 failed, err = %3.")
                                                             .arg(i).arg(j).arg(error));
                return false;
            }
            // Factors of 1 or more are capped at the largest code; smaller ones are scaled and
            // truncated. If the largest code were 1023, a factor of 0.98 would give 1002.
            for (double v : f)
                scaling.push_back(v < 1.0 ? std::uint16_t(v * maximum) : std::uint16_t(maximum));
            Logger::instance()->message(5, QStringLiteral("Node %1, %2: R G B = %3\t %4\t %5")
                                               .arg(i).arg(j).arg(f[0], 0, 'f', 4).arg(f[1], 0, 'f', 4).arg(f[2], 0, 'f', 4));
        }
    }
    return true;
}

bool DisplayController::uniformitySetScaling(const std::vector<std::uint16_t>&)
{
    return doesNotApply();
}

// Chooses the controller class by maker, opens the display and returns it open, or null on
// failure. Any non-blank code other than the lab maker's selects the MCCS controller, so a wrong
// code is noticed only when the EDID is compared below.
std::unique_ptr<DisplayController> DisplayController::factory(const QString& maker, int index)
{
    Logger::instance()->message(QStringLiteral("DisplayController::factory('%1', index=%2)").arg(maker).arg(index));
    std::unique_ptr<DisplayController> controller;
    // The maker is the EDID's three-letter code, matched exactly.
    if (maker.trimmed().toUpper() == QLatin1String(LabDisplayController::kMaker))
        controller = std::make_unique<LabDisplayController>();
    else if (!maker.trimmed().isEmpty())
        controller = std::make_unique<MccsDisplayController>();
    else {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Unknown display manufacturer '%1'.").arg(maker));
        return nullptr;
    }
    if (g_fakeOpen)
        return controller;
    if (!controller->open(index))
        return nullptr;
    // The display must be the maker's: its EDID names the maker, exactly.
    const QString found = controller->edidMaker();
    if (found != maker.trimmed().toUpper()) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("The display at index %1 is made by '%2', not '%3'.")
                                                     .arg(index).arg(found, maker));
        controller->close();
        return nullptr;
    }
    return controller;
}

// Reads the 128-byte base block of the EDID: the write sets the read offset to 0 and the read then
// fetches from there. The buffer is overwritten even when the result is false.
bool DisplayController::readEdid(Bytes& edid)
{
    if (!m_connection)
        return false;
    edid.assign(128, 0);
    if (!m_connection->write({0xA0, 0x00}, QStringLiteral("EDID offset"), false)
        || !m_connection->read(0xA1, edid, QStringLiteral("EDID"), false))
        return false;
    int sum = 0;
    for (std::uint8_t b : edid)
        sum += b;
    // The bytes of a valid block sum to a multiple of 256. The header bytes are tested as well
    // because a block of zeros would pass the sum alone.
    return sum % 256 == 0 && edid[0] == 0 && edid[1] == 0xff && edid[7] == 0;
}

QString DisplayController::edidMaker()
{
    Bytes edid;
    if (!readEdid(edid))
        return {};
    // The maker is three 5-bit letters in big-endian order with A = 1. Bytes 0x04 0x43 give 1, 2
    // and 3, which is "ABC".
    const int id = (edid[8] << 8) | edid[9];
    QString maker;
    for (int shift : {10, 5, 0}) {
        const int letter = (id >> shift) & 0x1f;
        // Five bits can also hold 0 and 27 to 31, which are no letters. The empty result then
        // makes factory() refuse the display.
        if (letter < 1 || letter > 26)
            return {};
        maker += QLatin1Char(char('A' + letter - 1));
    }
    return maker;
}

std::unique_ptr<DisplayController> DisplayController::factoryBySerial(const QString& maker, const QString& serial)
{
    Logger::instance()->message(QStringLiteral("DisplayController::factory('%1', '%2')").arg(maker, serial));
    // Tries indexes 0 to 9 in turn. factory() opens each display it accepts, so one whose serial
    // number differs is closed again before the next is tried.
    for (int index = 0; index < 10; ++index) {
        auto controller = factory(maker, index);
        if (!controller)
            continue;
        QString found;
        // The serial number must be the display's, exactly.
        if (controller->getSerialNumber(found) && found == serial)
            return controller;
        controller->close();
    }
    Logger::instance()->message(QStringLiteral("Could not match display serial number '%1'.").arg(serial));
    return nullptr;
}

// Takes ownership of the transport. m_connection does not own what it points at, so it is
// redirected at once; this also ends the use of the loopback.
void DisplayController::setConnection(std::unique_ptr<DisplayConnection> connection)
{
    m_hardware = std::move(connection);
    m_connection = m_hardware.get();
}

// Redirects commands to the loopback without closing the hardware, which stays owned here. While
// it is attached, close() and isOpen() act on the loopback, whereas open(), releaseHardware() and
// retakeHardware() still address the hardware.
bool DisplayController::attachLoopback(IMessageObserver* observer)
{
    if (!observer || m_thread.isRunning())
        return false;
    m_loopback->setObserver(observer);
    m_connection = m_loopback.get();
    return true;
}

bool DisplayController::detachLoopback(IMessageObserver* observer)
{
    if (m_thread.isRunning())
        return false;
    m_loopback->clearObserver(observer);
    m_connection = m_hardware.get();
    return true;
}

bool DisplayController::open(int index)
{
    if (!m_hardware)
        return false;
    std::uint16_t opened = 0;
    // The transport takes a 16-bit index, so anything outside that range is refused before the
    // cast could wrap it onto another display.
    if (!(index >= 0 && index < 0x10000 && m_hardware->open(std::uint16_t(index), opened)))
        return false;
    // Kept for retakeHardware(), which opens the same index again after releaseHardware() has
    // closed it.
    m_openIndex = index;
    return true;
}

bool DisplayController::releaseHardware()
{
    return m_hardware && m_hardware->isOpen() && m_hardware->close();
}

bool DisplayController::retakeHardware()
{
    std::uint16_t opened = 0;
    return m_hardware && m_openIndex >= 0 && m_hardware->open(std::uint16_t(m_openIndex), opened);
}

bool DisplayController::close()
{
    if (!m_connection) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("No connection."));
        return false;
    }
    return m_connection->close();
}

bool DisplayController::isOpen()
{
    if (!m_connection) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("No connection."));
        return false;
    }
    return m_connection->isOpen();
}

bool DisplayController::getSerialNumber(QString& serial)
{
    Bytes edid;
    if (!readEdid(edid))
        return false;
    // The base block has four 18-byte descriptors, starting at byte 54. Tag 0xff marks the serial
    // number text: up to 13 characters from byte 5, ended by a line feed and padded with spaces.
    for (int at : {54, 72, 90, 108}) {
        if (edid[std::size_t(at)] == 0 && edid[std::size_t(at + 3)] == 0xff) {
            serial = QString::fromLatin1(reinterpret_cast<const char*>(edid.data()) + at + 5, 13)
                         .section(QLatin1Char('\n'), 0, 0)
                         .trimmed();
            return true;
        }
    }
    // Without a text descriptor the 32-bit number in bytes 12 to 15 is used, lowest byte first: 01
    // 02 00 00 becomes "513". The unsigned cast keeps a top byte of 0x80 or more from making it
    // negative.
    serial = QString::number(edid[12] | (edid[13] << 8) | (edid[14] << 16) | (uint(edid[15]) << 24));
    return true;
}

QString DisplayController::displayIdentifier()
{
    QString serial;
    return getSerialNumber(serial) ? serial : QString();
}

bool DisplayController::attachMeasureObserver(IMeasureObserver* observer)
{
    if (!observer || m_thread.isRunning())
        return false;
    // Attaching the same observer again succeeds without connecting it twice, which would deliver
    // each signal to it twice.
    if (m_measureObserver == observer)
        return true;
    if (m_measureObserver)
        detachMeasureObserver(m_measureObserver);
    m_measureObserver = observer;
    observer->setThread(&m_thread);
    connect(&m_thread, &CalibrateThread::sgDisplay, observer, &IMeasureObserver::display);
    connect(&m_thread, &CalibrateThread::sgMeasure, observer, &IMeasureObserver::measure);
    connect(&m_thread, &CalibrateThread::sgComplete, observer, &IMeasureObserver::complete);
    return true;
}

bool DisplayController::detachMeasureObserver(IMeasureObserver* observer)
{
    if (!observer || observer != m_measureObserver || m_thread.isRunning())
        return false;
    disconnect(&m_thread, nullptr, observer, nullptr);
    // Also removes the refresh connection that onEnableMonitor() makes from the observer to this
    // controller.
    disconnect(observer, nullptr, this, nullptr);
    observer->setThread(nullptr);
    m_measureObserver = nullptr;
    return true;
}

// Returns the target colour space, or null after logging. The caller passes its own location so
// that the log names the method that needed it.
DisplayColorSpace* DisplayController::colorSpaceChecked(const QString& location) const
{
    DisplayColorSpace* space = m_state ? m_state->colorSpace() : nullptr;
    if (!space)
        Logger::instance()->error(location, QStringLiteral("Display color space must set first."));
    return space;
}

bool DisplayController::start()
{
    if (!colorSpaceChecked(CALDRAKE_HERE))
        return false;
    if (!m_connection || !m_connection->isOpen()) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("No connection."));
        return false;
    }
    // Cleared before the run begins, so the count and the last fault describe this run alone.
    clearDisplayFaults();
    return m_thread.startOperation(1);
}

bool DisplayController::startLuminanceCalibration(double luminance)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(luminance > 0.0))
        return false;
    return m_thread.startOperation(2, luminance);
}

bool DisplayController::contrastCalibration()
{
    return m_thread.startOperation(3);
}

bool DisplayController::startSendCalibration()
{
    if (!m_state)
        return false;
    clearDisplayFaults();
    return m_thread.startOperation(4);
}

bool DisplayController::completeCalibration(IMeasureObserver*, int*)
{
    return applyColorSpace();
}

bool DisplayController::setHue(int, std::uint8_t)
{
    return doesNotApply();
}

bool DisplayController::setSaturation(int, std::uint8_t)
{
    return doesNotApply();
}

bool DisplayController::getHueSaturation(std::vector<std::uint8_t>&)
{
    return doesNotApply();
}

bool DisplayController::firmwareVersion(std::uint8_t&, std::uint8_t&)
{
    return doesNotApply();
}

bool DisplayController::setCalTimeForCurrentPreset()
{
    return doesNotApply();
}

bool DisplayController::getCalibrationTime(QDateTime&, int)
{
    return doesNotApply();
}

bool DisplayController::testGetColorMatrix(std::vector<double>&)
{
    return notYetImplemented();
}

bool DisplayController::notYetImplemented()
{
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Not Yet Implemented."));
    return false;
}

bool DisplayController::sendLiteral(const Bytes& packet)
{
    if (!m_connection) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("No connection."));
        return false;
    }
    return m_connection->write(packet, QStringLiteral("sendLiteral"), true);
}

bool DisplayController::shutDown()
{
    m_monitorTimer.stop();
    // A closed display was left as it should be when it was closed.
    if (!m_connection || !m_connection->isOpen())
        return true;
    // Unapplied tables are dropped; the on-screen controls are given back.
    const bool closed = !isColorSpaceOpen() || closeColorSpace();
    // The controls are given back first in the expression, so a failed close cannot skip that
    // step; the result still reports either failure.
    return sendEnableOsdControls() && closed;
}

// Sends another preset and then the current one again. sendCurrentPreset() takes no argument, so
// the member is changed for the first send and put back for the second. Only the second send
// decides the result.
bool DisplayController::refreshCurrentPreset()
{
    const int preset = m_currentPreset;
    m_currentPreset = preset == Velmire::DP_CAL1 ? Velmire::DP_CAL2 : Velmire::DP_CAL1;
    sendCurrentPreset();
    m_currentPreset = preset;
    return sendCurrentPreset();
}

bool DisplayController::enableLuminanceCalibration(bool enable)
{
    const bool previous = m_luminanceCalibration;
    m_luminanceCalibration = enable;
    return previous;
}

bool DisplayController::lutProgress(float& progress) const
{
    // Nothing is being counted when the total is zero; this also prevents a division by zero, and
    // the output keeps its value.
    if (m_lutBlocksTotal == 0)
        return false;
    // Converted before dividing, since integer division would stay at 0 until the last block: 3 of
    // 12 blocks gives 0.25.
    progress = float(m_lutBlocksSent.load()) / float(m_lutBlocksTotal);
    return true;
}

// Frames a payload as a DDC/CI message: destination, source, length with the top bit set, payload
// and an XOR checksum over everything before it. Payload 01 10 becomes 6E 51 82 01 10 AC. The
// length has seven bits, so a payload must stay below 128 bytes.
Bytes DisplayController::packet(const Bytes& payload)
{
    Bytes p;
    p.reserve(payload.size() + 4);
    p.push_back(0x6E);
    p.push_back(0x51);
    p.push_back(std::uint8_t(0x80 | payload.size()));
    for (std::uint8_t b : payload)
        p.push_back(b);
    std::uint8_t sum = 0;
    for (std::uint8_t b : p)
        sum ^= b;
    p.push_back(sum);
    return p;
}

// Reads one DDC/CI reply and checks it before handing over its payload. payloadSize counts the
// opcode, so it is at least 1, and the three extra bytes are source, length and checksum. On
// failure the caller's payload is left alone.
bool DisplayController::readReply(std::uint8_t opcode, std::size_t payloadSize, Bytes& payload,
                                  const QString& description)
{
    Bytes reply(payloadSize + 3);
    if (!m_connection || !m_connection->read(0x6F, reply, description, true))
        return false;
    // The checksum of a reply starts from 0x50, the host address that the message is checked
    // against but that is not in the buffer. The loop leaves out the last byte, which is the
    // checksum itself.
    std::uint8_t sum = 0x50;
    for (std::size_t i = 0; i + 1 < reply.size(); ++i)
        sum ^= reply[i];
    QString problem;
    if (reply[0] != 0x6E)
        problem = QStringLiteral("source address 0x%1").arg(reply[0], 2, 16, QLatin1Char('0'));
    else if (reply[1] != (0x80 | payloadSize))
        problem = QStringLiteral("length byte 0x%1").arg(reply[1], 2, 16, QLatin1Char('0'));
    else if (reply.back() != sum)
        problem = QStringLiteral("checksum");
    else if (reply[2] != opcode)
        problem = QStringLiteral("opcode 0x%1").arg(reply[2], 2, 16, QLatin1Char('0'));
    // A null message has length byte 0x80, that is, no payload. It fails the length test above,
    // since a payload of 8 expects 0x88, and is recorded as no answer rather than as a damaged
    // reply.
    const bool nothingYet = reply[0] == 0x6E && reply[1] == 0x80;
    // Read after the display's answer time, the null message is a message it did not act on.
    if (!problem.isEmpty())
        noteDisplayFault(nothingYet ? DisplayFault::NoAnswer : DisplayFault::BadReply,
                         nothingYet ? description : description + QStringLiteral(" (") + problem + QLatin1Char(')'));
    if (!problem.isEmpty()) {
        Logger::instance()->message(QStringLiteral("%1: reply refused (%2).").arg(description, problem));
        return false;
    }
    // The opcode stays as the first byte of the payload; source, length and checksum are dropped.
    payload.assign(reply.begin() + 2, reply.end() - 1);
    return true;
}

void DisplayController::noteDisplayFault(DisplayFault fault, const QString& what)
{
    QString text;
    switch (fault) {
    case DisplayFault::Refused:
        text = QStringLiteral("refused %1: it acknowledged it and kept what it had").arg(what);
        break;
    case DisplayFault::NotAcknowledged:
        text = QStringLiteral("did not acknowledge %1").arg(what);
        break;
    case DisplayFault::NoAnswer:
        text = QStringLiteral("did not answer %1").arg(what);
        break;
    case DisplayFault::BadReply:
        text = QStringLiteral("answered %1 with a reply that failed its check").arg(what);
        break;
    }
    Logger::instance()->message(QStringLiteral("Display fault: the display %1.").arg(text));
    // The text is built and logged before locking, so the lock covers only the count and the text,
    // which change together.
    std::lock_guard<std::mutex> guard(m_faultLock);
    ++m_faultCount;
    m_lastFault = text;
}

void DisplayController::clearDisplayFaults()
{
    std::lock_guard<std::mutex> guard(m_faultLock);
    m_faultCount = 0;
    m_lastFault.clear();
}

int DisplayController::displayFaultCount() const
{
    std::lock_guard<std::mutex> guard(m_faultLock);
    return m_faultCount;
}

// Takes the lock separately from displayFaultCount(), so a fault noted between the two calls can
// make the count and the text belong to different moments.
QString DisplayController::lastDisplayFault() const
{
    std::lock_guard<std::mutex> guard(m_faultLock);
    return m_lastFault;
}

// Repeats a write until the transport accepts it or m_retryCount attempts are used up. Each failed
// attempt counts as a fault, so a write that succeeds on the third try returns true and still adds
// two faults.
bool DisplayController::faultTolerantWrite(const Bytes& packet, const QString& description, bool withDelay,
                                           bool logRetries)
{
    if (Logger::instance()->wantsDetail())
        Logger::instance()->message(QStringLiteral("DisplayController::faultTolerantWrite"));
    // Testing the connection here makes a missing one end in the same logged failure as attempts
    // that ran out.
    for (int attempt = 0; m_connection && attempt < m_retryCount; ++attempt) {
        const bool ok = withDelay ? m_connection->writeLiteralWithDelay(packet, description, 100, logRetries)
                                  : m_connection->write(packet, description, true);
        if (ok)
            return true;
        noteDisplayFault(DisplayFault::NotAcknowledged, description);
        if (logRetries)
            Logger::instance()->message(QStringLiteral("DisplayController::faultTolerantWrite retry ----------------"));
    }
    Logger::instance()->message(QStringLiteral("DisplayController::faultTolerantWrite failed."));
    return false;
}

// What tells the backlight from the contrast in a verified write: the name the log gives each step, the
// commands, whether the monitor is given a moment before the read-back, and the lowest contrast the
// monitor keeps (a lower one reads back as it).
struct DisplayController::LevelControl
{
    const char* verifyName;
    const char* readBackFailure;
    const char* retryName;
    bool (DisplayController::*send)(std::uint16_t);
    bool (DisplayController::*receive)(std::uint16_t&);
    bool (DisplayController::*readBack)(double&);
    bool settleFirst;
    double lowest;
};

// No level lies below the lowest double, so the low-level exception in sendLevelAndVerify() never
// applies to the backlight.
const DisplayController::LevelControl DisplayController::kBrightness = {
    "sendBrightnessAndVerify", "receiveBrightnessAndRetry()", "receiveBrightnessAndRetry",
    &DisplayController::test_sendBackLight, &DisplayController::test_receiveBackLight,
    &DisplayController::receiveBrightnessAndRetry, true, std::numeric_limits<double>::lowest()};

// With a lowest contrast of 25, sending 20 and reading back 25 counts as success.
const DisplayController::LevelControl DisplayController::kContrast = {
    "sendContrastAndVerify", "receiveContrast()", "receiveContrastAndRetry",
    &DisplayController::test_sendContrast, &DisplayController::test_receiveContrast,
    &DisplayController::receiveContrastAndRetry, false, 25.0};

// Sends a level and accepts it only when the monitor reads back the same value, starting over
// after any failed step. The level must be a whole number within 16 bits: it is truncated for
// sending, while the comparison uses it as given.
bool DisplayController::sendLevelAndVerify(const LevelControl& control, double level)
{
    const QString label = QStringLiteral("%1(%2)").arg(QLatin1String(control.verifyName)).arg(level);
    for (int i = 0; i < m_retryCount; ++i) {
        if (i >= 1)
            Logger::instance()->message(QStringLiteral("%1 retry --------------").arg(label));
        if (!(this->*control.send)(std::uint16_t(int(level)))) {
            Logger::instance()->message(QStringLiteral("%1 failed.\n").arg(label));
            continue;
        }
        // When reading is turned off, a send that succeeded is all the proof there is.
        if (!m_readCommands)
            return true;
        // Waits delay kind 0, by default 100 ms, so that the read-back does not come before the
        // monitor has taken over the value.
        if (control.settleFirst)
            m_connection->waitDelay(0);
        double received = -1.0;
        // The read-back has its own retries inside this loop: with a retry count of 3, one call
        // can make up to 9 reads.
        if (!(this->*control.readBack)(received)) {
            Logger::instance()->message(
                QStringLiteral("%1: %2 failed.\n").arg(label, QLatin1String(control.readBackFailure)));
            continue;
        }
        if (received == level || (level < control.lowest && received == control.lowest))
            return true;
        // Only a value that was read and differs is noted as refused; failed sends and reads have
        // already moved on to the next attempt.
        noteDisplayFault(DisplayFault::Refused, QStringLiteral("the %1 %2 (it reads %3)")
                                                    .arg(&control == &kBrightness ? QStringLiteral("backlight")
                                                                                  : QStringLiteral("contrast"))
                                                    .arg(level)
                                                    .arg(received));
        Logger::instance()->message(
            QStringLiteral("%1 failed. expected %2, received %3.\n").arg(label).arg(level).arg(received));
    }
    return false;
}

// Returns the first value that can be read, without judging it. After the last failed attempt the
// output keeps what the caller put in.
bool DisplayController::receiveLevelAndRetry(const LevelControl& control, double& level)
{
    for (int i = 0; i < m_retryCount; ++i) {
        std::uint16_t value = 0;
        if ((this->*control.receive)(value)) {
            level = value;
            return true;
        }
        Logger::instance()->message(QStringLiteral("%1() retry --------------").arg(QLatin1String(control.retryName)));
    }
    return false;
}

bool DisplayController::sendBrightnessAndVerify(double brightness)
{
    return sendLevelAndVerify(kBrightness, brightness);
}

bool DisplayController::receiveBrightnessAndRetry(double& brightness)
{
    return receiveLevelAndRetry(kBrightness, brightness);
}

bool DisplayController::sendContrastAndVerify(double contrast)
{
    // Checked before anything is sent, so a monitor without contrast control receives no contrast
    // command and no retries are spent on it.
    if (!m_usingContrastAdjustment) {
        Logger::instance()->message(QStringLiteral("Error Setting Contrast - Contrast setting not supported by this display"));
        return false;
    }
    return sendLevelAndVerify(kContrast, contrast);
}

bool DisplayController::receiveContrastAndRetry(double& contrast)
{
    if (!m_usingContrastAdjustment) {
        Logger::instance()->message(QStringLiteral("Error Receiving Contrast - Contrast setting not supported by this display"));
        return false;
    }
    return receiveLevelAndRetry(kContrast, contrast);
}

// Arms or disarms the watchdog of a run. Arming needs an observer, because its refresh signal is
// what keeps the timer from expiring; without one the request is ignored and the watchdog stays
// off. Repeating the current setting does not restart the timer.
void DisplayController::onEnableMonitor(bool enable)
{
    if (enable == m_monitorEnabled)
        return;
    if (enable && m_measureObserver) {
        connect(m_measureObserver, &IMeasureObserver::sgRefreshMonitor, this, &DisplayController::onRefreshMonitor,
                Qt::UniqueConnection);
        m_monitorTimer.start();
        m_monitorEnabled = true;
    } else if (!enable) {
        m_monitorTimer.stop();
        if (m_measureObserver)
            disconnect(m_measureObserver, &IMeasureObserver::sgRefreshMonitor, this, &DisplayController::onRefreshMonitor);
        m_monitorEnabled = false;
    }
}

void DisplayController::onRefreshMonitor()
{
    // Starting a running timer begins its 40 seconds again. The flag is tested so that a refresh
    // arriving after disarming does not set the timer going once more.
    if (m_monitorEnabled)
        m_monitorTimer.start();
}

void DisplayController::onMonitorTimeout()
{
    Logger::instance()->error(CALDRAKE_HERE,
                              QStringLiteral("DisplayController::onMonitorTimeout() ****************************************"));
    // Disarmed before the cancel, so the timer cannot expire a second time while the run is still
    // winding down.
    onEnableMonitor(false);
    m_thread.cancel(34);
}

} // namespace caldrake
