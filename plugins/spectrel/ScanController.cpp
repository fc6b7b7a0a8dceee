/*
 * Runs a chart scan on a detached thread and answers the host through responses sent on the run
 * loop. With no row named, the SDK scans the whole chart and calls back around each row, and a
 * complete row goes out as its own response. With a row named, that row is read as a strip at up
 * to two speeds, then patch by patch if no strip succeeds. The corner points give the row's
 * segment, and m_reversed carries the head's direction from strip to strip. Cancelling is polled
 * between steps; it does not interrupt a running SDK call here.
 */
#include "ScanController.h"

#include "KeltSdk.h"
#include "PluginValues.h"
#include "Spectrel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace TorvaneDevice;

namespace {

using pluginvalues::str;

} // namespace

ScanController::ScanController(Spectrel* owner)
    : m_owner(owner)
{
}

ScanController::~ScanController() = default;

// Returns as soon as the thread is launched; the outcome reaches the host later as one or more
// responses to the command.
void ScanController::start(KvDeviceCommandRef command)
{
    // Held in a member because the thread reads arguments from the command and builds responses
    // for it after this call has returned.
    m_command = KvAdopt(static_cast<KvDeviceCommandRef>(const_cast<void*>(KvCopy(command))));
    // The thread keeps the device class alive until it has answered.
    m_owner->retain();
    // The thread's last steps use this local copy, so they need no member of the controller once
    // run() is over.
    Spectrel* owner = m_owner;
    // Set before the thread exists: set afterwards, it could overwrite the false of a scan that
    // had already ended.
    owner->setScanActive(true);
    try {
        std::thread([this, owner] {
            {
                // The inner block ends the pool before the owner is released, so whatever the scan
                // left in the pool goes while the owner is still held.
                const auto pool = KvAdopt(KvAutoreleasePoolCreate());
                run();
            }
            owner->setScanActive(false);
            // Has to come last, since the owner may be gone after it.
            owner->release();
        }).detach();
    } catch (const std::system_error&) {
        // std::thread throws when the system can't create a thread. The lambda then never runs, so
        // the active flag and the extra retain are undone here instead.
        KvLogError("[ScanController::start] - could not start the scan thread\n");
        owner->setMeasuring(false);
        owner->setScanActive(false);
        owner->release();
    }
}

void ScanController::readArguments()
{
    // The host's device library names the chart arguments "ChartNumberOfRows", "ChartTopLeftX" and
    // so on; the short names ("Rows", "TopLeftX") are read where those are missing.
    KvDeviceCommandRef c = m_command.get();
    auto text = [c](const char* name, const char* shortName) {
        std::string value = DevicePlugin::argument(c, name);
        return value.empty() ? DevicePlugin::argument(c, shortName) : value;
    };
    auto number = [&](const char* name, const char* shortName) { return std::atoi(text(name, shortName).c_str()); };
    auto coordinate = [&](const char* name, const char* shortName) {
        return std::strtof(text(name, shortName).c_str(), nullptr);
    };
    // Missing or non-numeric text becomes 0 through atoi and strtof. For a single row, scanRow()
    // turns a row or column count below 1 away.
    m_rows = number("ChartNumberOfRows", "Rows");
    m_columns = number("ChartNumberOfColumns", "Columns");
    m_lastRowColumns = number("ChartNumberOfColumnsInLastRow", "LastRowColumns");
    const std::string row = text("ChartRowToScan", "RowToScan");
    // Emptiness is tested first because atoi would turn a missing row into 0, the first row. The
    // value -1 selects the whole-chart scan in run().
    m_rowToScan = row.empty() ? -1 : std::atoi(row.c_str());
    m_spotMeasureCount = number("ChartNumberOfMeasurementsPerSpot", "SpotMeasureCount");
    m_topLeft = {coordinate("ChartTopLeftX", "TopLeftX"), coordinate("ChartTopLeftY", "TopLeftY")};
    m_bottomLeft = {coordinate("ChartBotLeftX", "BotLeftX"), coordinate("ChartBotLeftY", "BotLeftY")};
    m_bottomRight = {coordinate("ChartBotRightX", "BotRightX"), coordinate("ChartBotRightY", "BotRightY")};
    // The fourth corner completes a parallelogram, so a chart lying at a slant works too. With top
    // left (10, 200), bottom left (10, 20) and bottom right (110, 25) it is (110, 205).
    m_topRight = {m_topLeft.x + (m_bottomRight.x - m_bottomLeft.x), m_topLeft.y + (m_bottomRight.y - m_bottomLeft.y)};
}

// A failure is logged and not returned, so the scan goes on with whatever value the option had.
void ScanController::setOption(const char* name, const std::string& value)
{
    m_owner->logIfError(name, m_owner->setOption(name, value));
}

void ScanController::setIntegerOption(const char* name, int value)
{
    setOption(name, std::to_string(value));
}

bool ScanController::hasLowResolution()
{
    return m_owner->option("HasLowResolution") == "1";
}

// Fills in the cancelled answer as well as reporting it, so a caller can simply return. The
// request itself stays set, so later checks in the same scan also see it; run() clears it at the
// end.
bool ScanController::checkCancelled(KvDeviceCommandResponseRef response)
{
    if (!m_owner->cancelRequested())
        return false;
    KvDeviceCommandResponseSetCode(response, kErrorCancelled);
    KvDeviceCommandResponseSetMessage(response, str("Measure Cancelled"));
    return true;
}

void ScanController::sendHome()
{
    // One lock spans the move and both option changes, so no other holder of this lock can put an
    // SDK call between them.
    std::lock_guard<std::recursive_mutex> guard(m_owner->deviceLock());
    setOption("OXELT_HoldPosition", "0");
    OXEL_MoveToHomePosition(m_owner->sdkDevice());
    setOption("OXELT_HoldPosition", "0");
}

// May be called many times for one command: a chart scan answers row by row. A null set gives a
// response without measurements, as for errors.
void ScanController::respond(int code, const char* message, KvMeasurementSetRef set)
{
    const auto response = KvAdopt(KvDeviceCommandResponseCreate(m_command.get()));
    KvDeviceCommandResponseSetCode(response.get(), code);
    KvDeviceCommandResponseSetMessage(response.get(), str(message));
    if (set)
        KvDeviceCommandResponseSetMeasurementSet(response.get(), set);
    m_owner->sendResponseOnRunLoop(response.get());
}

void ScanController::run()
{
    readArguments();
    // The former polling state is remembered here and handed back at the end, which both branches
    // reach.
    m_pollingWasActive = m_owner->pausePolling();
    m_owner->setMeasuring(true);
    if (m_rowToScan == -1) {
        // Cleared so that an error left from an earlier scan can't pass for a disconnection in
        // this one.
        m_rowReadError = 0;
        if (m_spotMeasureCount > 0)
            setOption("OXELT_ScanChartScanSpeed", "0");
        // The chart scan runs without the device-class lock: its row callbacks hand responses to
        // the run loop and wait for them, while commands on the run loop may need that lock.
        const int result = OXEL_ScanChart(m_owner->sdkDevice(), m_topLeft.x, m_topLeft.y, m_bottomLeft.x, m_bottomLeft.y,
                                          m_bottomRight.x, m_bottomRight.y, m_rows, m_columns, &rowStartCallback,
                                          &rowEndCallback, this);
        // The SDK's text is read before the head goes home (which would replace it).
        const std::string reason = result != 0 && result != kScanCancelled && result != kRowFailed
                                       ? std::string(m_owner->sdkErrorString())
                                       : std::string();
        // Cleared only after the scan has returned, since the row callbacks poll it; left set, it
        // would cancel the next scan at its first check.
        m_owner->setCancelRequested(false);
        m_owner->setMeasuring(false);
        sendHome();
        // A result of 0 sends nothing here, because ScanRowEndCallback() has already answered the
        // rows. kScanCancelled and kRowFailed are the codes the callbacks return to stop the scan.
        if (result == kScanCancelled)
            respond(kErrorCancelled, "Measure Cancelled", nullptr);
        else if (result == kRowFailed && m_rowReadError == OXEL_ERR_NOT_CONNECTED)
            // The cable pulled during the scan: said as such, so that the host keeps the rows it has.
            respond(m_owner->sdkError2Error(m_rowReadError), "The table was disconnected during the scan", nullptr);
        else if (result == kRowFailed)
            respond(kErrorUnknownDeviceError, "The table could not read a whole row of the chart", nullptr);
        else if (result != 0)
            // A failed chart scan is answered: without it the host would wait for rows that never
            // come.
            respond(m_owner->sdkError2Error(result), reason.c_str(), nullptr);
    } else {
        const auto response = KvAdopt(KvDeviceCommandResponseCreate(m_command.get()));
        // scanRow() only fills in the response. Sending it below, after the clean-up, means that
        // its early returns are answered as well.
        scanRow(response.get());
        m_owner->setCancelRequested(false);
        m_owner->setMeasuring(false);
        setOption("OXELT_HoldPosition", "0");
        // Between rows the head stays over the chart; it goes home after the last one, which is
        // row 11 of a 12-row chart.
        if (m_rowToScan == m_rows - 1)
            sendHome();
        m_owner->sendResponseOnRunLoop(response.get());
    }
    m_owner->resumePolling(m_pollingWasActive);
}

// The SDK takes plain function pointers, so the controller travels as the context that run()
// passed to OXEL_ScanChart.
int32_t ScanController::rowStartCallback(OXEL_DeviceHandle, int32_t, void* context)
{
    auto* self = static_cast<ScanController*>(context);
    if (self->m_owner->cancelRequested())
        return kScanCancelled;
    if (self->m_spotMeasureCount > 0)
        self->setOption("OXELT_ScanChartScanSpeed", "0");
    return 0;
}

int32_t ScanController::rowEndCallback(OXEL_DeviceHandle, int32_t row, void* context)
{
    return static_cast<ScanController*>(context)->ScanRowEndCallback(row);
}

// Sends a row to the host only if it was read without error and in full; otherwise the return
// value ends the scan and run() sends the error.
int ScanController::ScanRowEndCallback(int row)
{
    if (m_owner->cancelRequested())
        return kScanCancelled;
    const auto pool = KvAdopt(KvAutoreleasePoolCreate());
    const auto set = KvAdopt(KvMeasurementSetCreate());   // released before the pool
    const int result = m_owner->ReadMeasurementsFromDeviceIntoMeasurementSet(set.get(), row, -1);
    // Kept because the return value says no more than kRowFailed; run() needs the SDK's code to
    // tell a pulled cable from an incomplete row.
    m_rowReadError = result;
    m_owner->logIfError("ReadMeasurementsFromDeviceIntoMeasurementSet", result);
    const int count = int(KvMeasurementSetGetCount(set.get()));
    KvLogInfo("ScanController::ScanRowEndCallback, scanned %d columns", count);
    int answer = 0;
    // With 24 columns, 23 measurements make the row fail even when the read itself returned 0.
    if (result != 0 || count != m_columns) {
        answer = kRowFailed;
    } else {
        // Switched off before the last row is sent, so a host that acts on that response at once
        // no longer finds the device measuring.
        if (row == m_rows - 1)
            m_owner->setMeasuring(false);
        respond(0, "", set.get());
    }
    return answer;
}

// Works from its arguments alone and returns the line through the patch centres of one row, how
// many patches lie on it and the column of the first.
ScanController::RowSegment ScanController::rowSegment(Point topLeft, Point bottomLeft, Point bottomRight, int rows,
                                                      int columns, int row, int lastRowColumns)
{
    const Point topRight{topLeft.x + (bottomRight.x - bottomLeft.x), topLeft.y + (bottomRight.y - bottomLeft.y)};
    RowSegment s;
    // These defaults describe row 0, along the top edge. A chart of one row keeps them, which also
    // avoids dividing by rows - 1 = 0.
    s.expected = columns;
    s.fromX = topLeft.x;
    s.fromY = topLeft.y;
    s.toX = topRight.x;
    s.toY = topRight.y;
    // Both ends move down the left edge by row / (rows - 1) of its length. With the left edge from
    // y 200 to y 20 and 10 rows, row 3 moves by 180 * 3 / 9 = 60, to y 140.
    if (row > 0 && rows > 1) {
        const double dx = (double(topLeft.x) - bottomLeft.x) * row / (rows - 1);
        const double dy = (double(topLeft.y) - bottomLeft.y) * row / (rows - 1);
        s.fromX -= dx;
        s.fromY -= dy;
        s.toX -= dx;
        s.toY -= dy;
    }
    // A short last row is taken to sit at the right end, so its start moves in and its end stays.
    // With 11 columns from x 10 to x 110 and 6 patches in the last row, the fraction is 5 / 10,
    // the first column is 5 and the start is x 60.
    if (row > 0 && row == rows - 1 && lastRowColumns > 0 && columns > 1) {
        const double fraction = double(columns - lastRowColumns) / (columns - 1);
        s.expected = lastRowColumns;
        s.firstColumn = columns - lastRowColumns;
        s.fromX += (s.toX - s.fromX) * fraction;
        s.fromY += (s.toY - s.fromY) * fraction;
    }
    return s;
}

void ScanController::scanRow(KvDeviceCommandResponseRef response)
{
    // Remembered because spotFallback() changes the mode and has to put this one back.
    const std::string savedMode = m_owner->option("MeasurementMode");
    const bool dual = savedMode == "DualReflectanceSpot" || savedMode == "DualReflectanceScan";
    const bool dualScan = savedMode == "DualReflectanceScan";
    Point topLeft = m_topLeft, bottomLeft = m_bottomLeft, bottomRight = m_bottomRight;
    // The distance between neighbouring patch centres: 11 columns across 100 give 100 / 10 = 10. A
    // single column has no neighbour, so the whole width stands in and nothing is divided by 0.
    const double pitchX = m_columns > 1 ? std::hypot(double(bottomRight.x) - bottomLeft.x, double(bottomRight.y) - bottomLeft.y) / (m_columns - 1)
                                        : std::hypot(double(bottomRight.x) - bottomLeft.x, double(bottomRight.y) - bottomLeft.y);
    const double pitchY = m_rows > 1 ? std::hypot(double(topLeft.x) - bottomLeft.x, double(topLeft.y) - bottomLeft.y) / (m_rows - 1)
                                     : std::hypot(double(topLeft.x) - bottomLeft.x, double(topLeft.y) - bottomLeft.y);
    const bool measureFullInSpotMode = m_spotMeasureCount > 0;
    // The limit of 5 matches the five reading positions in the table of spotFallback().
    const int numMeasureForSpot = std::min(m_spotMeasureCount, 5);
    KvLogInfo("Beginning scan...\n");
    KvLogInfo("TopLeft: %f %f\n", double(m_topLeft.x), double(m_topLeft.y));
    KvLogInfo("TopRight: %f %f\n", double(m_topRight.x), double(m_topRight.y));
    KvLogInfo("BotLeft: %f %f\n", double(m_bottomLeft.x), double(m_bottomLeft.y));
    KvLogInfo("BotRight: %f %f\n", double(m_bottomRight.x), double(m_bottomRight.y));
    KvLogInfo("NumRows: %d NumCols %d lastRowNumCols %d\n", m_rows, m_columns, m_lastRowColumns);
    KvLogInfo("rowToScan: %d\n", m_rowToScan);
    KvLogInfo("measureFullInSpotMode: %d\n", int(measureFullInSpotMode));
    KvLogInfo("numMeasureForSpot: %d\n", numMeasureForSpot);
    KvLogInfo("PatchSizeX: %f\n", pitchX);
    KvLogInfo("PatchSizeY: %f\n", pitchY);
    {
        std::lock_guard<std::recursive_mutex> guard(m_owner->deviceLock());
        setOption("OXELT_HoldPosition", "0");
        setOption("OXELT_IsVisorCoordinate", "0");
    }
    if (m_rows < 1 || m_columns < 1) {
        sendHome();
        KvLogInfo("numrows <= 0 or numcols <= 0, bailling on scan\n");
        KvDeviceCommandResponseSetCode(response, 22);
        KvDeviceCommandResponseSetMessage(response, str(""));
        return;
    }
    if (m_rowToScan >= m_rows || m_rowToScan < 0) {
        // A row outside the chart: nothing there to read.
        KvDeviceCommandResponseSetCode(response, 22);
        KvDeviceCommandResponseSetMessage(response, str(""));
        return;
    }
    // The dual scan runs over a line one pitch shorter at either end: x 10 to 110 with pitch 10
    // becomes 20 to 100. Only the local copies move; the corners read from the command stay as
    // they are.
    if (dualScan) {
        const float shift = float(pitchX);
        topLeft.x += shift;
        bottomLeft.x += shift;
        bottomRight.x -= shift;
    }
    RowSegment segment = rowSegment(topLeft, bottomLeft, bottomRight, m_rows, m_columns, m_rowToScan, m_lastRowColumns);
    if (m_rowToScan == m_rows - 1)
        KvLogDebug("Scanning LastRow\n");
    // The first row starts from the left. Later rows take the direction the previous one left
    // behind, which makes the head run to and fro.
    if (m_rowToScan < 1)
        m_reversed = false;
    if (checkCancelled(response))
        return;
    KvLogInfo("KeltDeviceService::advancedMeasure - measuring row %d...\n", m_rowToScan);
    // A provisional success: the strip read, the spot fallback or a cancel replaces it before the
    // response is sent.
    KvDeviceCommandResponseSetCode(response, 0);
    KvDeviceCommandResponseSetMessage(response, str(""));
    // The option takes a whole number, so the fraction is cut off: a pitch of 10.7 is passed as
    // 10.
    setIntegerOption("OXELT_PatchLength", int(pitchX));
    int maxSpeed, minSpeed;
    {
        std::lock_guard<std::recursive_mutex> guard(m_owner->deviceLock());
        maxSpeed = std::atoi(m_owner->option("OXELT_SuggestedMaxScanSpeed").c_str());
        minSpeed = std::atoi(m_owner->option("OXELT_SuggestedMinScanSpeed").c_str());
        KvLogInfo("maxSpeed: %d\n", maxSpeed);
        KvLogInfo("minSpeed: %d\n", minSpeed);
        setIntegerOption("OXELT_ScanSpeed", maxSpeed);
    }
    // When several readings per patch are asked for, strips are skipped and the row goes straight
    // to spot mode.
    if (!measureFullInSpotMode) {
        const bool lowResolution = hasLowResolution();
        // The second try is slower, halfway between the suggested limits: 100 and 40 give 100
        // first, then 70.
        const int speeds[2] = {maxSpeed, (minSpeed + maxSpeed) / 2};
        // Each round scans the whole segment, with its ends swapped when m_reversed is set, so the
        // strip starts on the side where the last one stopped.
        for (int speed : speeds) {
            if (checkCancelled(response))
                return;
            setIntegerOption("OXELT_ScanSpeed", speed);
            if (lowResolution)
                setOption("LowResolution", "1");
            KvLogInfo("        \n");
            KvLogInfo("Scanning Row {%d} with:\n", m_rowToScan);
            KvLogInfo("    Number Of Columns: %d\n", segment.expected);
            KvLogInfo("    Reversed: %d\n", int(m_reversed));
            KvLogInfo("    Speed: %d\n", speed);
            KvLogInfo("    From: { %f, %f }\n", segment.fromX, segment.fromY);
            KvLogInfo("    To: { %f, %f }\n", segment.toX, segment.toY);
            if (dualScan)
                setIntegerOption("PatchesPerLine", segment.expected);
            // The strip read is the one long call made outside the device-class lock.
            int result = m_reversed ? OXEL_Scan(m_owner->sdkDevice(), float(segment.toX), float(segment.toY), float(segment.fromX), float(segment.fromY))
                                    : OXEL_Scan(m_owner->sdkDevice(), float(segment.fromX), float(segment.fromY), float(segment.toX), float(segment.toY));
            m_owner->logIfError("OXEL_Scan", result);
            // A cancel that arrived during the long strip read is noticed here, before its samples
            // are used.
            if (checkCancelled(response))
                return;
            int count;
            {
                std::lock_guard<std::recursive_mutex> guard(m_owner->deviceLock());
                count = OXEL_GetNumberOfAvailableSamples(m_owner->sdkDevice());
            }
            // A strip counts only if the SDK offers exactly the expected number of samples and
            // reported no error. With 11 expected and 10 found, the loop goes on to the slower
            // speed, and after that to spot mode.
            if (count != segment.expected) {
                KvLogError("OXEL_Scan - looking for %d cols but only got %d\n", segment.expected, count);
                result = OXEL_ERR_STRIP_READ;
            } else if (result == 0) {
                const auto set = KvAdopt(KvMeasurementSetCreate());
                const int read = m_owner->ReadMeasurementsFromDeviceIntoMeasurementSet(set.get(), m_rowToScan, segment.firstColumn);
                // The head now stands at the other end, so the next row runs back from there. Dual
                // scans keep their direction.
                if (!dualScan)
                    m_reversed = !m_reversed;
                KvDeviceCommandResponseSetCode(response, m_owner->sdkError2Error(read));
                KvDeviceCommandResponseSetMessage(response, str(""));
                // A failed transfer of the samples is answered with its error and without a set;
                // the strip isn't tried again.
                if (read == 0)
                    KvDeviceCommandResponseSetMeasurementSet(response, set.get());
                return;
            }
            // A failed strip has moved the head too, so the second try runs back the other way.
            if (!dualScan)
                m_reversed = !m_reversed;
        }
    }
    if (checkCancelled(response))
        return;
    // Reached when no strip was wanted or when neither speed gave a full row.
    spotFallback(response, segment, dual, savedMode, pitchX, pitchY);
}

// Positions the head on the patches one at a time and reads them into a single set. The result is
// true only if no step failed or was cancelled; the response carries the same outcome, so
// scanRow() can ignore it.
bool ScanController::spotFallback(KvDeviceCommandResponseRef response, const RowSegment& segment, bool dual,
                                  const std::string& savedMode, double pitchX, double pitchY)
{
    KvLogInfo("Trying to scan in spot mode\n");
    const int firstColumn = segment.firstColumn;
    KvLogInfo("numColumnsExpeted: %d, firstColumToScan: %d\n", segment.expected, firstColumn);
    // From here on the loop is left only by its end or by breaks, so the code that restores the
    // mode is reached on a cancel or an error too.
    setOption("MeasurementMode", dual ? "DualReflectanceSpot" : "ReflectanceSpot");
    const bool full = m_spotMeasureCount > 0;
    const int readings = full ? std::min(m_spotMeasureCount, 5) : 1;
    // A sixth of the pitch keeps the extra readings well inside the patch: with a pitch of 12 they
    // lie 2 from the centre, where the neighbour's border would be about 6 away.
    const double dx = pitchX / 6, dy = pitchY / 6;
    KvLogInfo("patch size x: %f patch size y: %f\n", pitchX, pitchY);
    KvLogInfo("fourthPatchX x: %f fourthPatchY: %f\n", dx, dy);
    const auto set = KvAdopt(KvMeasurementSetCreate());
    int last = 0;
    bool cancelled = false;
    bool failed = false;
    for (int k = 0; k < segment.expected && !failed && !cancelled; ++k) {
        if ((cancelled = checkCancelled(response)))
            break;
        // Counts from the segment's first column, so a short last row keeps its place in the
        // chart: with first column 5, k = 2 is column 7.
        const int column = firstColumn + k;
        // A row of one patch: its centre is the segment's start.
        const double fraction = segment.expected > 1 ? double(k) / (segment.expected - 1) : 0.0;
        // Centres are spread evenly from end to end. From x 60 to x 110 with 6 patches, k = 2
        // gives the fraction 0.4 and x 80.
        const double cx = segment.fromX + (segment.toX - segment.fromX) * fraction;
        const double cy = segment.fromY + (segment.toY - segment.fromY) * fraction;
        // The centre comes first, so a single reading lands there; further ones take the four
        // diagonal positions around it. With dx = dy = 2 and the centre at (80, 20), reading 1 is
        // at (78, 22).
        static const int offsets[5][2] = {{0, 0}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
        for (int p = 0; p < readings; ++p) {
            if ((cancelled = checkCancelled(response)))
                break;
            const float x = float(cx + offsets[p][0] * dx);
            const float y = float(cy + offsets[p][1] * dy);
            KvLogInfo("measuring in spot mode with measureIndex patch part %d for column %d \n", p, column);
            {
                // The lock is held for one SDK call at a time, not for the whole row, so that
                // commands on the run loop can get it in between.
                std::lock_guard<std::recursive_mutex> guard(m_owner->deviceLock());
                last = OXEL_SetPosition(m_owner->sdkDevice(), x, y);
                m_owner->logIfError("OXEL_SetPosition", last);
            }
            // Checked again after the move, so a cancel during it saves the reading.
            if ((cancelled = checkCancelled(response)))
                break;
            // A failed move skips both the trigger and the read, which keeps its error code in
            // last for the response.
            if (last == 0) {
                std::lock_guard<std::recursive_mutex> guard(m_owner->deviceLock());
                last = OXEL_TriggerMeasurement(m_owner->sdkDevice());
                m_owner->logIfError("OXEL_TriggerMeasurement", last);
            }
            if (last == 0)
                last = m_owner->ReadMeasurementsFromDeviceIntoMeasurementSet(set.get(), m_rowToScan, column);
            // One failed reading gives up the whole row; the patches read so far are not sent.
            if (last != 0) {
                failed = true;
                break;
            }
        }
        m_reversed = !m_reversed;
        if (!cancelled && !failed)
            cancelled = checkCancelled(response);
    }
    {
        std::lock_guard<std::recursive_mutex> guard(m_owner->deviceLock());
        m_owner->logIfError("MeasurementMode", m_owner->setOption("MeasurementMode", savedMode));
    }
    // After a cancel the response already holds the answer of checkCancelled(), which must not be
    // overwritten with the code of the last step.
    if (!cancelled) {
        KvDeviceCommandResponseSetCode(response, m_owner->sdkError2Error(last));
        KvDeviceCommandResponseSetMessage(response, KvAdopt(KvStringCreateWithCString(m_owner->sdkErrorString())).get());
        // Measurements are attached only if the last step succeeded, so a response with an error
        // code carries no partial row.
        if (last == 0)
            KvDeviceCommandResponseSetMeasurementSet(response, set.get());
    }
    return !cancelled && last == 0;
}
