// The display calibration library end to end: the lab's monitor is driven over its DDC/CI bridge
// while the lab's spectrophotometer, through "kvdd app" with the spectrel plug-in, reads what this
// X display (xvfb-run) shows through the monitor. The library sees only the readings that come
// back through the daemon; the values it is judged by are computed here from the returned spectra
// with the engine's CIE functions, and checked against the lab model's own emission.

#include "Corvex.h"
#include "CorvexDisplays.h"
#include "DaemonProcess.h"
#include "DeviceClient.h"
#include "IMeasureObserver.h"
#include "IMessageObserver.h"
#include "KvHolder.h"
#include "MonitorState.h"
#include "ScreenPatch.h"
#include "TestLab.h"
#include "TorvaneDevice.h"
#include "Velmire.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

const char* kSpectrelPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
constexpr double kD50x = 0.34567, kD50y = 0.35850;

using namespace lumeroc::test::kv;

struct Response
{
    std::string command;
    int code = 0;
    std::string message;
    std::shared_ptr<const KvHolder<KvMeasurementSetRef>> set;
};

struct Responses
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Response> all;
};

Responses responses;

void observe(void*, KvDeviceCommandResponseRef r)
{
    Response record;
    readResponse(r, record);
    std::lock_guard<std::mutex> guard(responses.lock);
    responses.all.push_back(std::move(record));
    responses.changed.notify_all();
}

// Sends a command to the spectrophotometer and waits for its one response.
Response send(const char* name, std::vector<std::pair<const char*, const char*>> arguments = {})
{
    size_t from = 0;
    {
        std::lock_guard<std::mutex> guard(responses.lock);
        from = responses.all.size();
    }
    const auto command = KvAdopt(KvDeviceCommandCreate(str(name)));
    KvDeviceCommandSetDeviceName(command.get(), str("Spectrel"));
    KvDeviceCommandSetDevicePath(command.get(), str(kSpectrelPath));
    for (auto& [k, v] : arguments)
        KvDeviceCommandSetArgument(command.get(), str(k), str(v));
    __KvDeviceCenterSendCommand(KvDeviceCenterGetDistributedCenter(), command.get());
    std::unique_lock<std::mutex> guard(responses.lock);
    Response found{name, 9999, "no response", nullptr};
    responses.changed.wait_for(guard, std::chrono::seconds(60), [&] {
        for (size_t i = from; i < responses.all.size(); ++i) {
            if (responses.all[i].command == name) {
                found = responses.all[i];
                return true;
            }
        }
        return false;
    });
    return found;
}

CVAL::YxyColorValue yxy(const std::array<double, 3>& xyz)
{
    const double sum = xyz[0] + xyz[1] + xyz[2];
    return sum > 0.0 ? CVAL::YxyColorValue({xyz[1], xyz[0] / sum, xyz[1] / sum}) : CVAL::YxyColorValue();
}

std::array<double, 3> emissiveXyz(const double* spectrum)
{
    std::array<double, 3> xyz{};
    KvColorRef colour = KvConvertSpectralToXyz(spectrum, nullptr, 0, 36, nullptr);
    KvColorGetCoordinates(colour, xyz.data(), nullptr);
    KvColorRelease(colour);
    return xyz;
}

// The host's side of a calibration: shows each patch full screen and has the daemon's
// spectrophotometer read it.
class DaemonMeter : public IMeasureObserver
{
public:
    std::vector<int> completions;
    int measurements = 0;

    // A reading of the screen showing `rgb`; an invalid value when the instrument gave none.
    CVAL::YxyColorValue read(int r, int g, int b)
    {
        if (!m_patch.show(QColor(r, g, b))) {
            ADD_FAILURE() << "the patch did not show";
            return {};
        }
        // The calibration's own waits are skipped here (skipWaits), so nothing else spaces the readings:
        // the daemon pauses a client that sends more than 50 commands within one second, as a real
        // run's settling times never would. At most 40 a second, as a quick instrument would read.
        const qint64 since = m_lastMeasure.isValid() ? m_lastMeasure.elapsed() : kMeasureGapMs;
        if (since < kMeasureGapMs)
            QThread::msleep(static_cast<unsigned long>(kMeasureGapMs - since));
        m_lastMeasure.start();
        const Response reading = send("Measure");
        if (reading.code != 0 || !reading.set || KvMeasurementSetGetCount(reading.set->get()) != 1) {
            ADD_FAILURE() << "Measure: " << reading.code << " " << reading.message;
            return {};
        }
        KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(reading.set->get(), 0);
        for (size_t i = 0; i < KvMeasurementGetColorCount(m); ++i) {
            KvMeasurementColorRef c = KvMeasurementGetColorAtIndex(m, i);
            if (text(KvMeasurementColorGetColorSpace(c)) == "Spectral"
                && text(KvMeasurementColorGetAttribute(c, str("Illumination"))) == "Emission") {
                std::vector<double> spectrum(KvMeasurementColorGetNumberOfValues(c));
                KvMeasurementColorGetDoubleValues(c, spectrum.data());
                if (spectrum.size() == 36)
                    return yxy(emissiveXyz(spectrum.data()));
            }
        }
        ADD_FAILURE() << "no emission spectrum";
        return {};
    }

    void display() override {}
    void measure() override
    {
        ++measurements;
        CVAL::RgbColorValue rgb;
        target(rgb);
        CVAL::YxyColorValue value = read(int(std::lround(rgb.R())), int(std::lround(rgb.G())), int(std::lround(rgb.B())));
        done(value);
    }
    void complete(int statusCode) override { completions.push_back(statusCode); }

private:
    static constexpr qint64 kMeasureGapMs = 25;
    lumeroc::test::ScreenPatch m_patch;
    QElapsedTimer m_lastMeasure;
};

class Texts : public IMessageObserver
{
public:
    void update(const std::string& line) override { lines.push_back(line); }
    void statusUpdate(int) override {}
    std::vector<std::string> lines;
};

void skipWaits(int) {}

class CaldrakeDaemon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lumeroc::test::ScreenPatch::available());
        const QString labPath = testLab.write();
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
        QFile::remove(lab->monitorStateFile());

        daemon = std::make_unique<lumeroc::test::DaemonProcess>(QStringLiteral(KVDD_PATH));
        daemon->addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        std::string failure;
        // The daemon's instrument and this process (the bridge to the monitor) share the lab.
        ASSERT_TRUE(daemon->start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &failure)) << failure;
        KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
        KvDeviceCenterRegisterSourceName(centre, str("caldrake-test"));
        KvDeviceCenterRegisterCommandResponseObserver(centre, const_cast<char*>("Spectrel"), str("Spectrel"), observe, 1);
        ASSERT_TRUE(daemon->waitForDevices({kSpectrelPath}));
        ASSERT_EQ(send("Calibrate").code, 0);
        ASSERT_EQ(send("SetMode", {{"Mode", "SingleEmission"}}).code, 0);
        int status = -1;
        KvSetLinearLUTs(0, &status);
        ASSERT_EQ(status, 0);

        Velmire::testSetSleep(skipWaits);
        velmire = Velmire::getInstance();
        velmire->attach(&texts);
        ASSERT_TRUE(velmire->setCurrentDisplayDirect(QStringLiteral("LMR"), 0));
        ASSERT_TRUE(velmire->attach(&meter));
    }

    void TearDown() override
    {
        Velmire::shutDownInstance();
        Velmire::testSetSleep(nullptr);
        KvDeviceCenterUnregisterCommandResponseObserver(KvDeviceCenterGetDistributedCenter(),
                                                        const_cast<char*>("Spectrel"), str("Spectrel"));
        daemon.reset();
    }

    void waitForRun()
    {
        const std::size_t before = meter.completions.size();
        while (meter.completions.size() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        while (velmire->isCalibrationRunning())
            QThread::yieldCurrentThread();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    virtuallab::MonitorState monitor()
    {
        virtuallab::MonitorState s;
        QString error;
        EXPECT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), s, &error)) << error.toStdString();
        return s;
    }

    // What the lab model says the monitor emits for a code at the screen's centre.
    CVAL::YxyColorValue modelled(int r, int g, int b)
    {
        virtuallab::Spectrum light;
        QString error;
        EXPECT_TRUE(lab->monitorEmission(r, g, b, 0.5, 0.5, light, &error)) << error.toStdString();
        return yxy(emissiveXyz(light.values().data()));
    }

    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    std::unique_ptr<lumeroc::test::DaemonProcess> daemon;
    DaemonMeter meter;
    Texts texts;
    Velmire* velmire = nullptr;
};

TEST_F(CaldrakeDaemon, CalibratesTheLabMonitorThroughTheDaemonsInstrumentAndRestoresIt)
{
    // Full calibration: native gamut, D50, gamma 2.2; then 100 cd/m2.
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->setColorSpace(Velmire::DCS_NATIVE));
    ASSERT_TRUE(velmire->setWhitePointIlluminant(Velmire::CIE_D50));
    ASSERT_TRUE(velmire->setGamma(2.2));
    ASSERT_TRUE(velmire->setContrastRatioNative());
    ASSERT_TRUE(velmire->start());
    waitForRun();
    ASSERT_EQ(meter.completions, std::vector<int>{1});
    ASSERT_TRUE(velmire->startLuminanceCalibration(100.0));
    waitForRun();
    ASSERT_EQ(meter.completions, (std::vector<int>{1, 1}));
    std::cout << "readings through the daemon: " << meter.measurements << "\n";

    const CVAL::YxyColorValue white = meter.read(255, 255, 255);
    EXPECT_NEAR(white.x(), kD50x, 0.003);
    EXPECT_NEAR(white.y(), kD50y, 0.003);
    EXPECT_NEAR(white.Y(), 100.0, 1.0);
    const CVAL::YxyColorValue grey = meter.read(128, 128, 128);
    EXPECT_NEAR(std::log(grey.Y() / white.Y()) / std::log(128.0 / 255.0), 2.2, 0.1);
    // The instrument and the model agree on what the monitor now emits.
    const CVAL::YxyColorValue model = modelled(255, 255, 255);
    EXPECT_NEAR(white.x(), model.x(), 0.002);
    EXPECT_NEAR(white.y(), model.y(), 0.002);
    EXPECT_NEAR(white.Y(), model.Y(), model.Y() * 0.01);
    EXPECT_FALSE(monitor().osdLocked);
    EXPECT_EQ(monitor().pipelinePreset, 0);

    // Save, factory reset, load, send.
    QTemporaryDir folder;
    ASSERT_TRUE(velmire->stateSetCalibrationPath(folder.path()));
    QString identifier;
    ASSERT_TRUE(velmire->displayIdentifier(identifier));
    ASSERT_TRUE(velmire->stateSave(QStringLiteral("Daemon D50"), identifier));
    ASSERT_TRUE(velmire->factoryReset());
    const CVAL::YxyColorValue reset = meter.read(255, 255, 255);
    EXPECT_GT(std::abs(reset.x() - white.x()) + std::abs(reset.Y() - white.Y()) / 100.0, 0.005) << "the reset changed nothing";
    EXPECT_FALSE(velmire->stateLoad(QStringLiteral("Daemon D50"), QStringLiteral("LM-0002"))) << "another display's file";
    ASSERT_TRUE(velmire->stateLoad(QStringLiteral("Daemon D50"), identifier));
    ASSERT_TRUE(velmire->setCurrentPreset(Velmire::DP_CAL1));
    ASSERT_TRUE(velmire->startSendCalibration());
    waitForRun();
    ASSERT_EQ(meter.completions, (std::vector<int>{1, 1, 1}));
    const CVAL::YxyColorValue back = meter.read(255, 255, 255);
    EXPECT_NEAR(back.x(), white.x(), 0.002);
    EXPECT_NEAR(back.y(), white.y(), 0.002);
    EXPECT_NEAR(back.Y(), white.Y(), white.Y() * 0.01);
    EXPECT_FALSE(monitor().osdLocked);
    std::cout << "white x " << white.x() << " y " << white.y() << " Y " << white.Y() << "; grey Y " << grey.Y()
              << "; sent back x " << back.x() << " y " << back.y() << " Y " << back.Y() << "\n";
}

} // namespace
