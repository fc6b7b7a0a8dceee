/*
 * Simulates one measuring device whose readings come from the virtual lab. A program sets
 * MeasurementMode, calls calibrate() and then trigger(), which tests both through checkReady(),
 * reads the screen, the ambient light or the placed chart, and stores the result with
 * setSamples(). spectrum() and tristimulus() then serve the stored samples in the form the options
 * ask for. A table follows the same steps, but needs its instrument seated and reads the sheet at
 * m_position. Nothing here locks, so calls must be made under SdkRuntime's mutex.
 */
#include "SimulatedDevice.h"

#include "InstrumentControl.h"
#include "SdkInstrument.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace spectrelsim {

using virtuallab::LabInstrument;
using virtuallab::MeasurementCondition;
using virtuallab::PrintedChart;
using virtuallab::Spectrum;

namespace {

// setOption() accepts this value, so a program can leave a mode, but calibrate() and checkReady()
// refuse to work in it.
const QString kModeUndefined = QStringLiteral("MeasurementModeUndefined");

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Settable options and their initial values; "*" in the allowed list takes any text.
struct SettableOption
{
    const char* key;
    const char* initial;
    const char* allowed;            // ";"-separated values, "*" any, "#" a number
};

// The constructor copies these rows into m_options, and a key found there is writable. A new
// option needs just a row here, unless setting it must do something more, which belongs in
// setOption(). option() looks here first, so a key repeated in fixedOptions() would hide the fixed
// value.
const SettableOption kSettable[] = {
    {"RecognitionKey", "RecognitionDisabled", "RecognitionDisabled;RecognitionBasic;RecognitionPosition"},
    {"ColorSpaceDescription.Type", "CIELab", "CIELab;CIEXYZ"},
    {"Colorimetric.Illumination", "D50", "D50;D65;A"},
    {"Colorimetric.Observer", "TwoDegree", "TwoDegree"},
    {"ResultIndexKey", "", "*"},
    {"LowResolution", "0", "0;1"},
    {"PatchesPerLine", "0", "#"},
    {"AdaptiveMeasurement", "0", "0;1"},
    {"ScanDirectionKey", "0", "0;1;2"},   // either way, left to right, right to left
    {"PrecisionCalibration", "0", "0;1"},
    {"SimulateLampRestore", "0", "0;1"},
    {"IndicatorLedKey", "IndicatorLedOff",
     "IndicatorLedSucceeded;IndicatorLedFailed;IndicatorLedWrongRow;IndicatorLedWait4LeftScan;"
     "IndicatorLedWait4RightScan;IndicatorLedWait4Scan;IndicatorLedOff"},
    {"OnMeasurementSuccessNoLedIndication", "0", "0;1"},
    {"Sim.Chart", "", "*"},
    {"Sim.Page", "0", "#"},
    {"Sim.Row", "0", "#"},
    {"Sim.Column", "0", "#"},
    {"Sim.ScreenPosition", "", "*"},
    {"OXELT_HoldPosition", "0", "0;1"},
    {"OXELT_IsVisorCoordinate", "1", "0;1"},
    {"OXELT_PatchLength", "0", "#"},
    {"OXELT_ScanSpeed", "100", "#"},
    {"OXELT_ScanChartScanSpeed", "1", "#"},
    {"OXELT_EnableElectrostaticFoil", "1", "0;1"},
    {"OXELT_EnableElectrostaticFoilButton", "1", "0;1"},
};

bool valueAllowed(const char* allowed, const QString& value)
{
    const QString list = QLatin1String(allowed);
    if (list == QLatin1String("*"))
        return true;
    // This tests for a number, not for a whole or positive one: "1.5" and "-3" pass, "abc" does
    // not.
    if (list == QLatin1String("#")) {
        bool ok = false;
        value.toDouble(&ok);
        return ok;
    }
    return list.split(QLatin1Char(';')).contains(value);
}

} // namespace

// Faults are taken from the device's own lab entry, so a table fires the faults listed for the
// table and not those of its seated instrument. Features, serial number and hands file come from
// the instrument.
SimulatedDevice::SimulatedDevice(OXEL_DeviceHandle handle, const virtuallab::VirtualLab& lab,
                                 const LabInstrument& device, const LabInstrument& instrument, EventSink events)
    : m_handle(handle), m_lab(lab), m_device(device), m_instrument(instrument), m_events(std::move(events)),
      m_faults(device.faults)
{
    // The table's settings are accepted by a hand-held instrument too, where they do nothing.
    for (const SettableOption& o : kSettable)
        m_options[QLatin1String(o.key)] = QLatin1String(o.initial);
    m_mode = kModeUndefined;
    m_position = QPointF(0.0, 0.0);
}

void SimulatedDevice::setOpen(bool open)
{
    m_open = open;
    // Closing drops the samples; mode, options and calibration are still there when the device is
    // opened again.
    if (!open)
        m_samples.clear();
}

// Decides which of the two calibrations applies and whether samples are treated as light sources
// or as reflecting surfaces. The prefix covers both the spot and the scan form of the ambient
// mode.
bool SimulatedDevice::isEmissiveMode() const
{
    return m_mode == QLatin1String("EmissionSpot") || m_mode.startsWith(QLatin1String("AmbientLight"));
}

bool SimulatedDevice::isDualMode() const
{
    return m_mode.startsWith(QLatin1String("DualReflectance"));
}

bool SimulatedDevice::isScanMode() const
{
    return m_mode.endsWith(QLatin1String("Scan"));
}

bool SimulatedDevice::isVisorCoordinate() const
{
    const auto it = m_options.find(QStringLiteral("OXELT_IsVisorCoordinate"));
    return it != m_options.end() && it->second == QLatin1String("1");
}

QStringList SimulatedDevice::availableModes() const
{
    QStringList modes;
    // On a table just the reflectance modes can appear, so an instrument that measures emission
    // only has an empty list there, and setOption() then accepts nothing but the undefined mode.
    const bool emissionOnly = m_instrument.feature(QStringLiteral("emissionOnly"));
    if (!emissionOnly)
        modes << QStringLiteral("ReflectanceSpot") << QStringLiteral("ReflectanceScan");
    if (!isTable()) {
        modes << QStringLiteral("EmissionSpot");
        if (m_instrument.feature(QStringLiteral("ambientLight")))
            modes << QStringLiteral("AmbientLightSpot") << QStringLiteral("AmbientLightScan");
    }
    if (!emissionOnly && m_instrument.feature(QStringLiteral("uvLed")))
        modes << QStringLiteral("DualReflectanceSpot") << QStringLiteral("DualReflectanceScan");
    return modes;
}

// The names become the keys of each sample, so they decide what ResultIndexKey can select later.
// The order of the tests matters: the emissive modes come first because they give one result
// whatever the filters and LEDs, and the UV-cut filter is tested before the UV LED because it
// leaves M2 alone.
QStringList SimulatedDevice::resultIndexesForMode() const
{
    if (m_mode == QLatin1String("EmissionSpot"))
        return {QStringLiteral("Emission")};
    if (m_mode.startsWith(QLatin1String("AmbientLight")))
        return {QStringLiteral("Ambient")};
    // A dual reading with the UV LED takes both passes, UV included and excluded, in the hand and
    // on the table alike.
    if (isDualMode() && m_instrument.feature(QStringLiteral("uvLed")))
        return {QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")};
    if (isDualMode())
        return {QStringLiteral("M1"), QStringLiteral("M2")};
    if (m_instrument.feature(QStringLiteral("uvCutFilter")))
        return {QStringLiteral("M2")};
    if (m_instrument.feature(QStringLiteral("uvLed")))
        return {QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")};
    return {QStringLiteral("M0")};
}

// Built anew at each call, because several values follow the current mode, calibration and
// samples.
std::map<QString, QString> SimulatedDevice::fixedOptions() const
{
    std::map<QString, QString> o;
    o[QStringLiteral("SerialNumber")] = m_instrument.serial;
    o[QStringLiteral("DevicePath")] = m_instrument.devicePath;
    o[QStringLiteral("HWRevision")] = m_instrument.hwRevision;
    o[QStringLiteral("FirmwareVersion")] = m_instrument.firmware;
    o[QStringLiteral("SupplierName")] = QStringLiteral("Lumeroc virtual lab");
    o[QStringLiteral("MeasurementMode")] = m_mode;
    o[QStringLiteral("AvailableMeasurementModes")] = availableModes().join(QLatin1Char(';'));
    const auto& calibration = isEmissiveMode() ? m_emissiveCalibration : m_reflectiveCalibration;
    // Whole seconds, cut off and not rounded: 90.7 seconds read as "90". The steady clock keeps
    // the age right when the system time is changed. "-1" stands for no calibration of the current
    // kind.
    o[QStringLiteral("TimeSinceLastCalibration")] = calibration
        ? QString::number(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - *calibration).count())
        : QStringLiteral("-1");
    // Once samples exist, the list stored with them is reported, so it names what spectrum() can
    // find.
    o[QStringLiteral("AvailableResultIndexesKey")] =
        (m_samples.empty() ? resultIndexesForMode() : m_sampleIndexes).join(QLatin1Char(';'));
    o[QStringLiteral("AvailableRecognitionsKey")] = QStringLiteral("RecognitionDisabled;RecognitionBasic;RecognitionPosition");
    o[QStringLiteral("MeasurementGeometryKey")] = QStringLiteral("45/0");
    const QString direction = m_options.at(QStringLiteral("ScanDirectionKey"));
    // Derived from the direction the program asked for, not from how the last strip was read.
    o[QStringLiteral("LastScanDirectionKey")] = direction == QLatin1String("1")   ? QStringLiteral("LeftToRight")
                                                : direction == QLatin1String("2") ? QStringLiteral("RightToLeft")
                                                                                  : QStringLiteral("Undefined");
    // Just RecognitionBasic reports the sample count; with the other two settings this is 0.
    o[QStringLiteral("RecognitionRecognizedPatches")] =
        QString::number(m_options.at(QStringLiteral("RecognitionKey")) == QLatin1String("RecognitionBasic") ? sampleCount() : 0);
    o[QStringLiteral("HasUVLed")] = flag(m_instrument.feature(QStringLiteral("uvLed")));
    o[QStringLiteral("HasUVcutFilter")] = flag(m_instrument.feature(QStringLiteral("uvCutFilter")));
    o[QStringLiteral("HasWavelengthLed")] = flag(m_instrument.feature(QStringLiteral("wavelengthLed")));
    o[QStringLiteral("HasZebraRulerSensor")] = flag(m_instrument.feature(QStringLiteral("zebraRulerSensor")));
    o[QStringLiteral("HasIndicatorLed")] = flag(m_instrument.feature(QStringLiteral("indicatorLed")));
    o[QStringLiteral("HasAmbientLight")] = flag(m_instrument.feature(QStringLiteral("ambientLight")));
    o[QStringLiteral("HasLowResolution")] = flag(m_instrument.feature(QStringLiteral("lowResolution")));
    o[QStringLiteral("IsEmssionOnly")] = flag(m_instrument.feature(QStringLiteral("emissionOnly")));
    // A plain instrument lists M0, one with a UV LED M0, M1 and M2, and one with a UV-cut filter
    // M2 alone.
    QStringList illuminations;
    if (!m_instrument.feature(QStringLiteral("uvCutFilter")))
        illuminations << QStringLiteral("M0");
    if (m_instrument.feature(QStringLiteral("uvLed")))
        illuminations << QStringLiteral("M1");
    if (m_instrument.feature(QStringLiteral("uvLed")) || m_instrument.feature(QStringLiteral("uvCutFilter")))
        illuminations << QStringLiteral("M2");
    o[QStringLiteral("AvailableIlluminationsKey")] = illuminations.join(QLatin1Char(';'));
    o[QStringLiteral("MaxRulerLength")] = m_instrument.feature(QStringLiteral("zebraRulerSensor")) ? QStringLiteral("650") : QStringLiteral("0");
    o[QStringLiteral("1004")] = QStringLiteral("0");
    o[QStringLiteral("Sim.Seated")] = flag(m_seated);
    if (isTable()) {
        o[QStringLiteral("OXELT_DevicePath")] = m_device.devicePath;
        o[QStringLiteral("OXELT_SerialNumber")] = m_device.serial;
        // The table tells its firmware as one number, major * 256 + minor ("1.8.0" is 264).
        const QStringList parts = m_device.firmware.split(QLatin1Char('.'));
        // Parts after the second are ignored, so "1.12.3" gives 256 + 12 = 268. A text without a
        // dot is passed on unchanged.
        o[QStringLiteral("OXELT_FirmwareVersion")] =
            parts.size() >= 2 ? QString::number(parts[0].toInt() * 256 + parts[1].toInt()) : m_device.firmware;
        o[QStringLiteral("OXELT_HWAppearance")] = m_device.hwRevision;
        // The head's travel, from the table's top-left corner (the lab's "tableSize").
        o[QStringLiteral("OXELT_TravelWidth")] = QString::number(m_device.tableWidth);
        o[QStringLiteral("OXELT_TravelHeight")] = QString::number(m_device.tableHeight);
        o[QStringLiteral("OXELT_SuggestedMaxScanSpeed")] = QStringLiteral("100");
        o[QStringLiteral("OXELT_SuggestedMinScanSpeed")] = QStringLiteral("20");
    }
    return o;
}

std::optional<QString> SimulatedDevice::option(const QString& key) const
{
    // Settable options are tried first, which saves building the fixed map for them. An empty
    // result means an unknown key, and setOption() uses that to tell unknown from read-only.
    const auto settable = m_options.find(key);
    if (settable != m_options.end())
        return settable->second;
    const auto fixed = fixedOptions();
    const auto it = fixed.find(key);
    if (it == fixed.end())
        return std::nullopt;
    return it->second;
}

// Clears what was done in the mode while m_mode keeps its value. The next trigger() is refused
// until calibrate() has run again.
void SimulatedDevice::resetMeasurementMode()
{
    invalidateCalibration();
    m_samples.clear();
}

void SimulatedDevice::invalidateCalibration()
{
    m_reflectiveCalibration.reset();
    m_emissiveCalibration.reset();
}

OXEL_Result SimulatedDevice::setOption(const QString& key, const QString& value, QString* error)
{
    // The keys handled up to the table lookup have effects of their own and are not in m_options,
    // so they must be dealt with first.
    if (key == QLatin1String("MeasurementMode")) {
        if (value != kModeUndefined && !availableModes().contains(value)) {
            *error = QStringLiteral("the instrument has no measurement mode \"%1\"").arg(value);
            return OXEL_ERR_INVALID_OPTION;
        }
        // Setting the same mode again keeps the samples. Calibrations survive a change of mode:
        // going from ReflectanceSpot to ReflectanceScan needs no new one, going to EmissionSpot
        // uses the other.
        if (value != m_mode)
            m_samples.clear();
        m_mode = value;
        return OXEL_SUCCESS;
    }
    if (key == QLatin1String("Sim.PressButton")) {
        // Any value counts as a press. The event goes to the sink given at construction, which
        // SdkRuntime connects to the event thread.
        m_events(m_handle, OXEL_EVENT_BUTTON_PRESSED);
        return OXEL_SUCCESS;
    }
    // A hand-held device falls through to the lookup below and gets the read-only error. On a
    // table, an event is sent just when the state changes, so writing the same value twice reports
    // one arrival or departure.
    if (key == QLatin1String("Sim.Seated") && isTable()) {
        const bool seated = value == QLatin1String("1");
        if (seated != m_seated) {
            m_seated = seated;
            m_events(m_handle, seated ? OXEL_EVENT_ARRIVAL : OXEL_EVENT_DEPARTURE);
        }
        return OXEL_SUCCESS;
    }
    if (key == QLatin1String("Reset")) {
        if (value != QLatin1String("MeasurementMode")) {
            *error = QStringLiteral("a device resets only \"MeasurementMode\"");
            return OXEL_ERR_INVALID_OPTION;
        }
        resetMeasurementMode();
        return OXEL_SUCCESS;
    }
    const auto it = m_options.find(key);
    if (it == m_options.end()) {
        *error = option(key) ? QStringLiteral("the option \"%1\" is read-only").arg(key)
                             : QStringLiteral("unknown option \"%1\"").arg(key);
        return OXEL_ERR_INVALID_OPTION;
    }
    // The check comes before the assignment, so a refused value leaves the old one in place.
    for (const auto& o : kSettable) {
        if (key == QLatin1String(o.key) && !valueAllowed(o.allowed, value)) {
            *error = QStringLiteral("the option \"%1\" does not take \"%2\"").arg(key, value);
            return OXEL_ERR_INVALID_OPTION;
        }
    }
    it->second = value;
    // Row and column are mirrored as numbers because trigger() counts with them and writes the
    // next position back to the options.
    if (key == QLatin1String("Sim.Row"))
        m_row = value.toInt();
    else if (key == QLatin1String("Sim.Column"))
        m_column = value.toInt();
    return OXEL_SUCCESS;
}

OXEL_Result SimulatedDevice::calibrate(QString* error)
{
    if (isTable() && !m_seated) {
        *error = QStringLiteral("the instrument is not seated in the table");
        return OXEL_ERR_NOT_SEATED;
    }
    if (m_mode == kModeUndefined || m_mode.isEmpty()) {
        *error = QStringLiteral("no measurement mode is set");
        return OXEL_ERR_WRONG_MODE;
    }
    // Works once: the option falls back to "0" as the event is sent, so the next calibration sends
    // none unless the option is set again.
    if (m_options[QStringLiteral("SimulateLampRestore")] == QLatin1String("1")) {
        m_options[QStringLiteral("SimulateLampRestore")] = QStringLiteral("0");
        m_events(m_handle, OXEL_EVENT_LAMP_RESTORE);
    }
    (isEmissiveMode() ? m_emissiveCalibration : m_reflectiveCalibration) = std::chrono::steady_clock::now();
    // Calibrating brings the arm back to the origin, so a program must move it again before it
    // measures a patch.
    if (isTable())
        m_position = QPointF(0.0, 0.0);
    return OXEL_SUCCESS;
}

// Seat, mode and calibration are tested in this order, and the first that fails gives the result.
// The calibration must be of the kind the mode uses; its age is not looked at.
OXEL_Result SimulatedDevice::checkReady(QString* error) const
{
    if (isTable() && !m_seated) {
        *error = QStringLiteral("the instrument is not seated in the table");
        return OXEL_ERR_NOT_CONNECTED;
    }
    const auto& calibration = isEmissiveMode() ? m_emissiveCalibration : m_reflectiveCalibration;
    if (m_mode == kModeUndefined || m_mode.isEmpty()) {
        *error = QStringLiteral("no measurement mode is set");
        return OXEL_ERR_WRONG_MODE;
    }
    if (!calibration) {
        *error = QStringLiteral("the instrument needs to be calibrated");
        return OXEL_ERR_CALIBRATION_NEEDED;
    }
    return OXEL_SUCCESS;
}

std::unique_ptr<PrintedChart> SimulatedDevice::currentChart(QString* error) const
{
    // The sheet the operator placed (the hands file: a table's is its seated instrument's) wins
    // over the one the program named. On the table a sheet laid turned lies turned under the arm;
    // a hand-held instrument reads a turned sheet down its columns instead (trigger).
    const virtuallab::InstrumentControl hands = virtuallab::InstrumentControl::read(m_instrument.controlFile);
    // Sheet and page fall back separately: a hands file with a sheet but no page uses that sheet
    // with the page from Sim.Page. The file is read at each call, so a sheet swapped between two
    // measurements is seen by the second.
    return m_lab.paperTray().load(hands.sheet.value_or(m_options.at(QStringLiteral("Sim.Chart"))), error,
                                  hands.page.value_or(m_options.at(QStringLiteral("Sim.Page")).toInt()),
                                  isTable() && hands.turned);
}

Sample SimulatedDevice::readPatch(const PrintedChart& chart, int index) const
{
    Sample sample;
    // One reading is taken per result name. A negative index reads the bare paper instead of a
    // patch.
    for (const QString& name : resultIndexesForMode()) {
        const MeasurementCondition condition = virtuallab::conditionFromName(name).value_or(MeasurementCondition::M0);
        sample[name] = index >= 0 ? m_lab.readPatch(chart, index, condition) : m_lab.readPaper(chart, condition);
    }
    return sample;
}

// The position is in the chart's own coordinates, the ones patchCentre() gives to
// SdkRuntime::moveArmTo(), so the arm may also lie between patches.
Sample SimulatedDevice::readAt(const PrintedChart& chart, const QPointF& position) const
{
    Sample sample;
    for (const QString& name : resultIndexesForMode()) {
        const MeasurementCondition condition = virtuallab::conditionFromName(name).value_or(MeasurementCondition::M0);
        sample[name] = m_lab.readAt(chart, position, condition);
    }
    return sample;
}

// Result names and kind are stored with the samples, so later reads follow the mode in which they
// were taken. An injected failure passes an empty list here to leave nothing to read.
void SimulatedDevice::setSamples(std::vector<Sample> samples)
{
    m_samples = std::move(samples);
    m_sampleIndexes = resultIndexesForMode();
    m_samplesEmissive = isEmissiveMode();
}

void SimulatedDevice::keepSamples(int n)
{
    // With five samples, n = 3 keeps the first three, n = 8 repeats the fifth three times and n =
    // 0 drops them. An empty set stays empty, since there is no last sample to repeat.
    if (m_samples.empty() || n < 0)
        return;
    const Sample last = m_samples.back();
    m_samples.resize(std::size_t(n), last);
}

OXEL_Result SimulatedDevice::trigger(QString* error)
{
    const OXEL_Result ready = checkReady(error);
    if (ready != OXEL_SUCCESS)
        return ready;
    // Readings gather in a local list and are stored at the end, so a trigger that fails on the
    // way leaves the earlier samples untouched.
    std::vector<Sample> samples;
    if (m_mode == QLatin1String("EmissionSpot")) {
        // Three sources in rising priority: the lab file's position, the option
        // Sim.ScreenPosition, and the hands file. An option text such as "120, 45" is taken; one
        // that is not two whole numbers leaves the lab file's position.
        std::optional<QPoint> position = m_instrument.screenPosition;
        static const QRegularExpression pair(QStringLiteral("^\\s*(\\d+)\\s*,\\s*(\\d+)\\s*$"));
        const auto match = pair.match(m_options.at(QStringLiteral("Sim.ScreenPosition")));
        if (match.hasMatch())
            position = QPoint(match.captured(1).toInt(), match.captured(2).toInt());
        // Where the person holds it now, when the control file says.
        if (const auto held = virtuallab::InstrumentControl::read(m_instrument.controlFile).screen)
            position = held;
        Spectrum radiance;
        if (!m_lab.readScreen(position, radiance, error))
            return OXEL_ERR_NO_DATA;
        samples.push_back({{QStringLiteral("Emission"), radiance}});
    } else if (m_mode.startsWith(QLatin1String("AmbientLight"))) {
        // Both ambient modes give one reading, the scan as well as the spot.
        samples.push_back({{QStringLiteral("Ambient"), m_lab.readAmbient()}});
    } else {
        // The operator's hands file, when it says where the instrument is held, moves it there
        // (as the options Sim.Row, Sim.Column and Sim.Page do).
        bool fromRight = false, turned = false;
        // A table skips this because its place is m_position, not a row and column.
        if (!isTable()) {
            const virtuallab::InstrumentControl hands = virtuallab::InstrumentControl::read(m_instrument.controlFile);
            if (hands.row)
                m_row = *hands.row;
            if (hands.column)
                m_column = *hands.column;
            // The page has to be stored before currentChart() runs, and it stays set for later
            // measurements.
            if (hands.page)
                m_options[QStringLiteral("Sim.Page")] = QString::number(*hands.page);
            fromRight = hands.fromRight;
            turned = hands.turned;
        }
        const auto chart = currentChart(error);
        if (!chart)
            return OXEL_ERR_NO_DATA;
        if (isTable()) {
            // Measuring does not move the arm: a second trigger without a move reads the same
            // place.
            samples.push_back(readAt(*chart, m_position));
        } else if (isScanMode() && turned) {
            // The sheet turned a quarter: the strip is the sheet's column, top to bottom.
            const int column = std::clamp(m_row, 0, std::max(0, chart->columns() - 1));
            for (int r = 0; r < chart->rows(); ++r) {
                // Cells without a patch have a negative index and are left out. With ten patches
                // in rows of four, column 3 gives two samples, not three.
                const int index = chart->patchIndex(r, column);
                if (index >= 0)
                    samples.push_back(readPatch(*chart, index));
            }
            if (fromRight)
                std::reverse(samples.begin(), samples.end());
            // While the sheet is turned, m_row counts its columns. With five columns, reading
            // column 4 makes the next strip column 0.
            m_row = column + 1 < chart->columns() ? column + 1 : 0;
            m_column = 0;
        } else if (isScanMode()) {
            // A strip: the operator's row, left to right; the next read takes the next row.
            const int row = std::clamp(m_row, 0, chart->rows() - 1);
            // columnsInRow() is asked for this row, so a short last row gives fewer samples than
            // the others.
            for (int c = 0; c < chart->columnsInRow(row); ++c)
                samples.push_back(readPatch(*chart, chart->patchIndex(row, c)));
            // Scanned from the right, the strip delivers its patches right to left.
            if (fromRight)
                std::reverse(samples.begin(), samples.end());
            // After the last row the next strip is the first again. A row named in the hands file
            // replaces this advance at the next trigger.
            m_row = row + 1 < chart->rows() ? row + 1 : 0;
            m_column = 0;
        } else {
            // A spot: the operator's patch; the next read takes the next patch in reading order.
            int index = chart->patchIndex(m_row, m_column);
            // A position outside the chart, or on an empty cell, falls back to the first patch.
            if (index < 0)
                index = 0;
            samples.push_back(readPatch(*chart, index));
            // In a chart of 24 patches, index 23 is followed by 0. The index is turned back into
            // row and column so that a short last row is stepped over correctly.
            const int next = index + 1 < chart->patchCount() ? index + 1 : 0;
            m_row = chart->rowOf(next);
            m_column = chart->columnOf(next);
        }
        // Written back so that a program reading Sim.Row and Sim.Column sees where the next
        // measurement will take place.
        m_options[QStringLiteral("Sim.Row")] = QString::number(m_row);
        m_options[QStringLiteral("Sim.Column")] = QString::number(m_column);
    }
    setSamples(std::move(samples));
    return OXEL_SUCCESS;
}

// The caller provides room for 36 values, which are written on success alone.
OXEL_Result SimulatedDevice::spectrum(int sample, float values[36], QString* error) const
{
    if (sample < 0 || sample >= sampleCount()) {
        *error = QStringLiteral("there is no sample %1").arg(sample);
        return OXEL_ERR_NO_DATA;
    }
    const QString index = m_options.at(QStringLiteral("ResultIndexKey"));
    const Sample& s = m_samples[std::size_t(sample)];
    // An empty ResultIndexKey takes the sample's first result; otherwise the name must match a
    // result the sample holds.
    const auto it = index.isEmpty() ? s.begin() : s.find(index);
    if (it == s.end()) {
        *error = QStringLiteral("the sample has no result for \"%1\"").arg(index);
        return OXEL_ERR_NO_DATA;
    }
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        values[i] = float(it->second[i]);
    return OXEL_SUCCESS;
}

OXEL_Result SimulatedDevice::tristimulus(int sample, float values[3], QString* error) const
{
    float raw[36];
    // Going through spectrum() applies ResultIndexKey and the same errors to the colour values.
    const OXEL_Result result = spectrum(sample, raw, error);
    if (result != OXEL_SUCCESS)
        return result;
    Spectrum s;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        s[i] = raw[i];
    const virtuallab::Colorimetry& cie = m_lab.colorimetry();
    // The illuminant enters at this point and not when measuring, so one set of samples can be
    // read under D50 and then, after changing the option, under D65.
    const Spectrum illuminant = cie.illuminant(m_options.at(QStringLiteral("Colorimetric.Illumination")));
    virtuallab::Xyz xyz;
    virtuallab::Xyz white;
    if (m_samplesEmissive) {
        xyz = cie.absoluteXyz(s);
        // Light sources are judged against the display's full white, so its luminance sets the
        // white level.
        const double whiteY = cie.absoluteXyz(m_lab.display().emission(1.0, 1.0, 1.0)).Y;
        white = cie.reflectiveXyz(Spectrum(1.0), illuminant);
        // The illuminant's white is on a scale where Y is 100 and is brought to the display's
        // level. With a whiteY of 250, an X of 96 becomes 96 * 250 / 100 = 240, so the white keeps
        // the illuminant's hue.
        white = {white.X * whiteY / 100.0, whiteY, white.Z * whiteY / 100.0};
    } else {
        xyz = cie.reflectiveXyz(s, illuminant);
        // A surface that reflects everything, under the same illuminant, is the white for
        // reflecting samples.
        white = cie.reflectiveXyz(Spectrum(1.0), illuminant);
    }
    const bool asXyz = m_options.at(QStringLiteral("ColorSpaceDescription.Type")) == QLatin1String("CIEXYZ");
    virtuallab::handOutTriStimulus(xyz, virtuallab::Colorimetry::lab(xyz, white), asXyz, values);
    return OXEL_SUCCESS;
}

} // namespace spectrelsim
