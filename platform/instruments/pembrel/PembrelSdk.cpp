// The simulated consumer spectrophotometer SDK: the PEMBREL_ functions of PembrelSdk.h over the
// virtual lab. The instrument is the lab's first "Pembrel"; its control file holds what the
// person at the lab does with it: the dial ("dial"), the button ("button", a press count), the
// patch under its head ("patch", of the paper tray's chart: the option "Sim.Chart", else the one
// placed last; of a chart of several sheets, the sheet "page" names, from 0) and whether it is
// plugged in. While an event callback is registered, the SDK's
// event thread watches that file and reports every dial turn and button press.
#include "PembrelSdk.h"

#include "ControlFileWatch.h"
#include "InstrumentControl.h"
#include "SdkInstrument.h"
#include "VirtualLab.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using virtuallab::LabInstrument;
using virtuallab::MeasurementCondition;
using virtuallab::Spectrum;

namespace {

const char* const kPositions[] = {"Substrate", "WhiteTile", "Projector", "Ambient"};
const char* const kModes = "SingleReflectance;ScanningReflectance;SingleEmission;SingleAmbientLight";
// How often the event thread looks at the control file at the latest (a change wakes it at once).
constexpr auto kWatchInterval = std::chrono::milliseconds(40);

bool isReflective(const std::string& mode)
{
    return mode == "SingleReflectance" || mode == "ScanningReflectance";
}

// The position a mode measures at.
std::string positionOf(const std::string& mode)
{
    if (isReflective(mode))
        return "Substrate";
    if (mode == "SingleAmbientLight")
        return "Ambient";
    return "Projector";
}

struct Sample
{
    Spectrum spectrum;
    bool light = false;     // radiance or irradiance rather than a reflectance
};

class Instrument : public virtuallab::SdkInstrument
{
public:
    Instrument()
        : SdkInstrument(LabInstrument::Kind::DialSpectrophotometer,
                        {PEMBREL_OK, PEMBREL_ERR_LAB_UNAVAILABLE, PEMBREL_ERR_NOT_CONNECTED},
                        QStringLiteral("the lab has no Pembrel"), QStringLiteral("the Pembrel does not answer"))
    {
    }

    static Instrument& instance()
    {
        static Instrument instrument;
        return instrument;
    }

    int32_t fail(int32_t code, const QString& text) override
    {
        m_options["LastErrorText"] = text.toStdString();
        return code;
    }

    QString controlFile() const { return m_device ? m_device->controlFile : QString(); }

    virtuallab::InstrumentControl control() const { return virtuallab::InstrumentControl::read(m_device->controlFile); }

    // The dial's position; a position the instrument does not know reads as it is.
    std::string position() const { return control().dial.toStdString(); }

    const char* option(const std::string& name)
    {
        if (name == "LastErrorText")
            return m_options[name].c_str();
        if (open() != PEMBREL_OK)
            return nullptr;
        if (name == "SensorPosition") {
            m_position = position();
            return m_position.c_str();
        }
        const auto it = m_options.find(name);
        return it == m_options.end() ? nullptr : it->second.c_str();
    }

    int32_t setOption(const std::string& name, const std::string& value)
    {
        if (name == "Sim.LabFile") {
            useLabFile(QString::fromStdString(value));
            return open();
        }
        return call("PEMBREL_SetOption", [&]() -> int32_t {
            if (name == "Reset") {
                if (value != "Pembrel" && value != "All")
                    return fail(PEMBREL_ERR_INVALID_VALUE, QStringLiteral("Reset takes \"Pembrel\" or \"All\""));
                reset(value == "All");
                return PEMBREL_OK;
            }
            static const std::map<std::string, std::set<std::string>> writable = {
                {"MeasurementMode", {"SingleReflectance", "ScanningReflectance", "SingleEmission", "SingleAmbientLight"}},
                {"Recognition", {"RecognitionBasic", "RecognitionNone"}},
                {"ColorSpaceDescription.Type", {"CIELab", "CIEXYZ"}},
                {"Colorimetric.Illumination", {"D50", "D65", "A"}},
                {"Colorimetric.Observer", {"TwoDegree"}},
            };
            if (name == "Sim.Chart")
                return setChartOption(m_options, value, PEMBREL_ERR_INVALID_VALUE);
            const auto it = writable.find(name);
            if (it == writable.end())
                return fail(PEMBREL_ERR_INVALID_VALUE,
                            QStringLiteral("%1: no such option, or it cannot be set").arg(QString::fromStdString(name)));
            if (!it->second.count(value))
                return fail(PEMBREL_ERR_INVALID_VALUE, QStringLiteral("%1: the value \"%2\" is not accepted")
                                                           .arg(QString::fromStdString(name), QString::fromStdString(value)));
            m_options[name] = value;
            return PEMBREL_OK;
        });
    }

    int32_t isConnected()
    {
        return call("PEMBREL_IsConnected", [] { return int32_t(PEMBREL_OK); });
    }

    int32_t calibrate()
    {
        return call("PEMBREL_Calibrate", [this]() -> int32_t {
            if (position() != "WhiteTile")
                return fail(PEMBREL_ERR_WRONG_POSITION, QStringLiteral("turn the dial to the white tile to calibrate"));
            m_calibrated.insert(m_options["MeasurementMode"]);
            return PEMBREL_OK;
        });
    }

    int32_t trigger()
    {
        return call("PEMBREL_TriggerMeasurement", [this]() -> int32_t {
            const std::string mode = m_options["MeasurementMode"];
            m_samples.clear();
            const int injected = takeInjectedSamples();
            if (position() != positionOf(mode))
                return fail(PEMBREL_ERR_WRONG_POSITION, QStringLiteral("the dial is not set for %1").arg(QString::fromStdString(mode)));
            if (!m_calibrated.count(mode))
                return fail(PEMBREL_ERR_NOT_CALIBRATED, QStringLiteral("%1 is not calibrated").arg(QString::fromStdString(mode)));
            QString error;
            if (mode == "SingleAmbientLight") {
                m_samples.push_back({m_lab->readAmbient(), true});
            } else if (mode == "SingleEmission") {
                Sample s{{}, true};
                if (!m_lab->readScreen(m_device->screenPosition, s.spectrum, &error))
                    return fail(PEMBREL_ERR_LAB_UNAVAILABLE, error);
                m_samples.push_back(s);
            } else {
                const virtuallab::InstrumentControl hands = control();
                auto chart = m_lab->paperTray().load(hands.sheet.value_or(QString::fromStdString(m_options["Sim.Chart"])),
                                                     &error, hands.page.value_or(0));
                if (!chart)
                    return fail(PEMBREL_ERR_WRONG_POSITION, QStringLiteral("nothing to measure under the head: %1").arg(error));
                const int patch = hands.patch;
                auto read = [&](int index) {
                    const bool onChart = index >= 0 && index < chart->patchCount();
                    return Sample{onChart ? m_lab->readPatch(*chart, index, MeasurementCondition::M0)
                                          : m_lab->readPaper(*chart, MeasurementCondition::M0),
                                  false};
                };
                if (mode == "ScanningReflectance" && patch >= 0) {
                    // The whole row under the head, bare paper where a short row has no patch.
                    const int row = patch < chart->patchCount() ? chart->rowOf(patch) : patch / chart->columns();
                    for (int c = 0; c < chart->columns(); ++c)
                        m_samples.push_back(read(chart->patchIndex(row, c)));
                } else {
                    m_samples.push_back(read(patch));
                }
            }
            if (injected >= 0)
                m_samples.resize(std::size_t(injected), m_samples.empty() ? Sample{} : m_samples.front());
            return PEMBREL_OK;
        });
    }

    int32_t sampleCount()
    {
        return open() == PEMBREL_OK ? int32_t(m_samples.size()) : 0;
    }

    int32_t spectrum(int32_t index, float* out)
    {
        return call("PEMBREL_GetSpectrum", [&]() -> int32_t {
            if (index < 0 || std::size_t(index) >= m_samples.size())
                return fail(PEMBREL_ERR_NO_SAMPLE, QStringLiteral("no sample %1").arg(index));
            for (std::size_t i = 0; i < Spectrum::kBands; ++i)
                out[i] = float(m_samples[std::size_t(index)].spectrum[i]);
            return PEMBREL_OK;
        });
    }

    int32_t triStimulus(int32_t index, float* out)
    {
        return call("PEMBREL_GetTriStimulus", [&]() -> int32_t {
            if (index < 0 || std::size_t(index) >= m_samples.size())
                return fail(PEMBREL_ERR_NO_SAMPLE, QStringLiteral("no sample %1").arg(index));
            const Sample& s = m_samples[std::size_t(index)];
            const virtuallab::Colorimetry& cie = m_lab->colorimetry();
            const Spectrum light = cie.illuminant(QString::fromStdString(m_options["Colorimetric.Illumination"]));
            virtuallab::Xyz white = cie.reflectiveXyz(Spectrum(1.0), light);
            virtuallab::Xyz xyz;
            if (s.light) {
                xyz = cie.absoluteXyz(s.spectrum);
                const double scale = white.Y > 0.0 ? xyz.Y / white.Y : 0.0;
                white = {white.X * scale, white.Y * scale, white.Z * scale};
            } else {
                xyz = cie.reflectiveXyz(s.spectrum, light);
            }
            const virtuallab::Lab lab = white.Y > 0.0 ? virtuallab::Colorimetry::lab(xyz, white) : virtuallab::Lab{};
            virtuallab::handOutTriStimulus(xyz, lab, m_options["ColorSpaceDescription.Type"] == "CIEXYZ", out);
            return PEMBREL_OK;
        });
    }

    int32_t state()
    {
        if (open() != PEMBREL_OK)
            return 0;
        return position() == "WhiteTile" ? PEMBREL_STATE_ON_WHITE_TILE : PEMBREL_STATE_READY;
    }

private:
    void resetOptions() override { reset(true); }

    void reset(bool all)
    {
        m_samples.clear();
        clearInjectedSamples();
        if (all)
            m_calibrated.clear();
        const std::string chart = m_options.count("Sim.Chart") ? m_options["Sim.Chart"] : "";
        m_options = {
            {"LastErrorText", ""},
            {"MosselDeviceIdentifier", m_device->devicePath.toStdString()},
            {"SerialNumber", m_device->serial.toStdString()},
            {"MeasurementMode", "SingleReflectance"},
            {"AvailableMeasurementModes", kModes},
            {"ChipId", "PB-" + m_device->serial.toStdString()},
            {"VersionString", m_device->firmware.toStdString()},
            {"Supplier", "Lumeroc virtual lab"},
            {"Recognition", "RecognitionNone"},
            {"ColorSpaceDescription.Type", "CIELab"},
            {"Colorimetric.Illumination", "D50"},
            {"Colorimetric.Observer", "TwoDegree"},
            {"Sim.Chart", all ? "" : chart},
        };
    }

    std::map<std::string, std::string> m_options;
    std::string m_position;
    std::set<std::string> m_calibrated;
    std::vector<Sample> m_samples;
};

constexpr virtuallab::LockedCall<Instrument> locked;

// The event thread: runs while a callback is registered and reports what changed in the
// instrument's control file since it last looked.
class Events : public virtuallab::SdkEventThread<Events, PEMBREL_EventCallback>
{
public:
    ~Events() { stop(); }

    int32_t start(PEMBREL_EventCallback handler, void* context)
    {
        QString file;
        // The state the first look compares with: no file is no presses yet; a file that cannot be
        // read leaves the first good look to set it (presses before registration do not count).
        std::optional<virtuallab::InstrumentControl> now;
        const int32_t code = locked([&](Instrument& i) -> int32_t {
            const int32_t opened = i.open();
            if (opened == PEMBREL_OK) {
                file = i.controlFile();
                QString problem;
                now = virtuallab::InstrumentControl::tryRead(file, &problem);
                if (!now && problem.isEmpty())
                    now = virtuallab::InstrumentControl();
            }
            return opened;
        });
        if (code != PEMBREL_OK)
            return code;
        stop();
        std::lock_guard<std::mutex> guard(m_callbackLock);
        // The thread keeps its own share: a thread that stopped itself (detached) still waits on it.
        auto watch = std::make_shared<virtuallab::ControlFileWatch>(file);
        m_watch = watch;
        begin(handler, context, [this, file, now, watch] { run(file, now, *watch); });
        return PEMBREL_OK;
    }

    int32_t stop()
    {
        end([this] {
            if (m_watch)
                m_watch->wake();
        });
        return PEMBREL_OK;
    }

private:
    void run(const QString& file, std::optional<virtuallab::InstrumentControl> last, virtuallab::ControlFileWatch& watch)
    {
        std::unique_lock<std::mutex> guard(m_callbackLock);
        // Until the file changes or the next look is due; a stop wakes it.
        auto sleep = [&] {
            guard.unlock();
            watch.wait(kWatchInterval);
            guard.lock();
        };
        while (!m_stop) {
            guard.unlock();
            const std::optional<virtuallab::InstrumentControl> seen = virtuallab::InstrumentControl::tryRead(file);
            guard.lock();
            if (m_stop)
                break;
            if (!seen || !last) {
                // Missing or unreadable for this look: nothing changed that we know of. With no
                // state to compare with yet, the first good look sets it.
                if (!last)
                    last = seen;
                sleep();
                continue;
            }
            const virtuallab::InstrumentControl& now = *seen;
            if (now.attached && m_callback) {
                if (now.dial != last->dial) {
                    int index = -1;
                    for (int p = 0; p < 4; ++p)
                        index = now.dial == QLatin1String(kPositions[p]) ? p : index;
                    m_callback(PEMBREL_EVENT_DIAL, index, m_context);
                }
                for (int press = last->buttonPresses; press < now.buttonPresses && m_callback; ++press)
                    m_callback(PEMBREL_EVENT_BUTTON, 0, m_context);
            }
            last = now;
            sleep();
        }
    }

    std::shared_ptr<virtuallab::ControlFileWatch> m_watch;
};

} // namespace

// The entry points check their arguments and hand the call to the instrument under its lock
// (virtuallab/SdkInstrument.h). They read like those of tabro/ because both SDKs go through
// that machinery; what each call does is the instrument's own, above.
extern "C" {

int32_t PEMBREL_IsConnected(void)
{
    return locked([](Instrument& i) { return i.isConnected(); });
}

const char* PEMBREL_GetOption(const char* name)
{
    return virtuallab::getOptionCall<Instrument>(name);
}

int32_t PEMBREL_SetOption(const char* name, const char* value)
{
    return virtuallab::setOptionCall<Instrument>(name, value, PEMBREL_ERR_INVALID_VALUE);
}

int32_t PEMBREL_Calibrate(void)
{
    return locked([](Instrument& i) { return i.calibrate(); });
}

int32_t PEMBREL_TriggerMeasurement(void)
{
    return locked([](Instrument& i) { return i.trigger(); });
}

int32_t PEMBREL_GetSampleCount(void)
{
    return locked([](Instrument& i) { return i.sampleCount(); });
}

int32_t PEMBREL_GetSpectrum(float* spectrum, int32_t sample)
{
    if (!spectrum)
        return PEMBREL_ERR_INVALID_VALUE;
    return locked([&](Instrument& i) { return i.spectrum(sample, spectrum); });
}

int32_t PEMBREL_GetTriStimulus(float* values, int32_t sample)
{
    if (!values)
        return PEMBREL_ERR_INVALID_VALUE;
    return locked([&](Instrument& i) { return i.triStimulus(sample, values); });
}

int32_t PEMBREL_RegisterEventCallback(PEMBREL_EventCallback callback, void* context)
{
    if (!callback)
        return PEMBREL_ERR_INVALID_VALUE;
    return Events::instance().start(callback, context);
}

int32_t PEMBREL_UnregisterEventCallback(PEMBREL_EventCallback callback)
{
    if (Events::instance().callback() != callback)
        return PEMBREL_OK;
    return Events::instance().stop();
}

int32_t PEMBREL_GetInstrumentState(void)
{
    return locked([](Instrument& i) { return i.state(); });
}

} // extern "C"
