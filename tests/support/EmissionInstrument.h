// For the display tests that measure the X screen through "kvdd app" and the spectrel plug-in: a
// private lab with the daemon reading it, the shared spectrel controller brought to what the
// instruction page leaves behind (connected, white-calibrated, in the spot emission mode, with that
// mode delivered to the listeners), and a wait until the X screen shows a painted colour. Header
// only; every wait is bounded.
#pragma once

#include "DaemonProcess.h"
#include "DisplayPrediction.h"
#include "TestLab.h"

#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "DisplayProfileUtil.h"
#include "SpectrelDeviceController.h"
#include "SpectrelDeviceControllerListener.h"

#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QColor>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace lumeroc::test {

// Hears, on the GUI thread, the instrument's mode changes, the end of its calibrations and what
// else it told (states and failure codes, for a message when the preparation fails).
class ModeListener : public TorvaneDevice::SpectrelDeviceControllerListener
{
public:
    std::string mode;
    std::optional<int> calibrated;   // the code of the last calibration that ended
    std::string heard;

    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string changed) override
    {
        QMetaObject::invokeMethod(&m_receiver, [this, changed] { mode = changed; }, Qt::QueuedConnection);
    }
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController*, int state) override
    {
        note(" state " + std::to_string(state));
    }
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>&) override {}
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController*, bool, int code) override
    {
        QMetaObject::invokeMethod(
            &m_receiver,
            [this, code] {
                calibrated = code;
                heard += " calibrated " + std::to_string(code);
            },
            Qt::QueuedConnection);
    }
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController*, int) override {}
    void deviceControllerDidFail(TorvaneDevice::DeviceController*, int code) override
    {
        note(" failure " + std::to_string(code));
    }
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController*,
                                             const std::map<std::string, std::string>&) override {}
    void deviceControllerDidChangeDevice(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController*, bool) override {}

private:
    void note(const std::string& text)
    {
        QMetaObject::invokeMethod(&m_receiver, [this, text] { heard += text; }, Qt::QueuedConnection);
    }

    QObject m_receiver;
};

// What a failed preparation found, on the test's standard error; false.
inline bool emissionInstrumentFailed(TorvaneDevice::DeviceController* c, const char* step, const ModeListener* heard)
{
    std::cerr << "the instrument was not made ready (" << step << "): connected " << c->isConnected() << ", state "
              << c->state() << ", mode \"" << c->mode() << "\", command pending " << c->isCommandPending()
              << "; heard:" << (heard ? heard->heard : std::string(" nothing")) << "\n";
    return false;
}

// True once the spectrel controller is connected, calibrated and in the spot emission mode.
inline bool prepareEmissionInstrument(int waitMs)
{
    auto* c = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel));
    if (!c)
        return false;
    if (!QTest::qWaitFor([c] { return c->isConnected() && (c->state() == 1 || c->state() == 3); }, waitMs))
        return emissionInstrumentFailed(c, "connected and idle", nullptr);
    if (c->state() == 3 && c->mode() == DeviceConstants::kKvDeviceModeSpotEmission)
        return true;   // still as the previous test left it
    // The mode change reaches the listeners queued; a page made current before it has been
    // delivered would take it for a change during its run. A listener added after the factory
    // hears it after the factory has.
    ModeListener heard;
    c->addListener(&heard);
    const auto fail = [&](const char* step) {
        c->removeListener(&heard);
        return emissionInstrumentFailed(c, step, &heard);
    };
    for (int step = 0; step < 3; ++step)
        c->updateState();
    // The mode is asked for only after the calibration has answered: the plug-in refuses a mode
    // change while it calibrates (8, calibration in progress). An instrument that was calibrated
    // before (by an earlier run) does not need calibration while the new one runs, so that flag
    // does not tell when it has ended.
    c->calibrate();
    if (!QTest::qWaitFor([&] { return heard.calibrated.has_value(); }, waitMs) || *heard.calibrated != 0)
        return fail("calibrated");
    c->updateState();
    c->setPendingMode(DeviceConstants::kKvDeviceModeSpotEmission);
    if (!QTest::qWaitFor([&] { return c->state() == 3 && heard.mode == DeviceConstants::kKvDeviceModeSpotEmission; },
                         waitMs))
        return fail("emission mode");
    c->removeListener(&heard);
    return true;
}

// True once the X screen shows the colour at `at` (within `levels` per channel).
inline bool screenShowsAt(virtuallab::ScreenReader& reader, const QPoint& at, const QColor& colour, int waitMs,
                          int levels = 0)
{
    return QTest::qWaitFor(
        [&] {
            std::vector<virtuallab::ScreenReader::Rgb> pixels;
            QString error;
            return reader.readPixels(at, 1, pixels, &error) && pixels.size() == 1
                && std::abs(pixels[0][0] - colour.red()) <= levels && std::abs(pixels[0][1] - colour.green()) <= levels
                && std::abs(pixels[0][2] - colour.blue()) <= levels;
        },
        waitMs);
}

// True once the centre of the primary screen shows the colour (within one level).
inline bool screenShows(virtuallab::ScreenReader& reader, const QColor& colour, int waitMs)
{
    return screenShowsAt(reader, QGuiApplication::primaryScreen()->geometry().center(), colour, waitMs, 1);
}

// How well a finished run's profile predicts the lab's display seen through the profile's own
// video LUT (500 random colours, Little CMS).
inline PredictionError profileAccuracy(virtuallab::VirtualLab& model, const QString& profilePath)
{
    QVector<unsigned short> extracted;
    if (!DisplayProfileUtil::extractDisplayLuts(profilePath, extracted))
        return {};
    const std::vector<std::uint16_t> luts(extracted.begin(), extracted.end());
    return predictionError(
        profilePath,
        [&](int r, int g, int b) {
            const virtuallab::Xyz xyz = model.colorimetry().absoluteXyz(model.display().emissionThroughLut(r, g, b, luts));
            return std::array<double, 3>{xyz.X, xyz.Y, xyz.Z};
        },
        500, 28);
}

// A private copy of the default virtual lab with "kvdd app" and the spectrel plug-in reading it,
// kept for a whole test suite; the spectrophotometer is made the default display instrument.
class SpectrelLab
{
public:
    static constexpr const char* kHandheldPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";

    // Writes the lab and loads its model (which gives the X output the lab display's EDID), then
    // starts the daemon. Empty on success, else what failed.
    // prepare may change the lab before it is written.
    std::string start(const QString& kvddPath, const QString& pluginPath,
                      std::unique_ptr<virtuallab::VirtualLab>* model = nullptr,
                      const std::function<void(TestLab&)>& prepare = {})
    {
        m_lab = std::make_unique<TestLab>();
        if (prepare)
            prepare(*m_lab);
        m_labFile = m_lab->write().toStdString();
        QString error;
        std::unique_ptr<virtuallab::VirtualLab> loaded = m_lab->load(&error);
        if (!loaded)
            return error.toStdString();
        if (model)
            *model = std::move(loaded);
        m_daemon = std::make_unique<DaemonProcess>(kvddPath);
        m_daemon->addPlugin(pluginPath, QStringLiteral("spectrel.kvdevice"));
        const std::string failure = startDaemon();
        DeviceSettings::instance()->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kSpectrelName));
        return failure;
    }

    // The daemon (again) on the lab file as it is now, with the handheld found.
    std::string startDaemon()
    {
        std::string failure;
        if (!m_daemon->start({{"LUMEROC_VIRTUAL_LAB", m_labFile}}, &failure))
            return failure.empty() ? std::string("the daemon did not start") : failure;
        return m_daemon->waitForDevices({kHandheldPath}) ? std::string() : std::string("no handheld instrument");
    }

    TestLab& lab() { return *m_lab; }
    DaemonProcess& daemon() { return *m_daemon; }

    ~SpectrelLab()
    {
        m_daemon.reset();
        m_lab.reset();
    }

private:
    std::unique_ptr<TestLab> m_lab;
    std::string m_labFile;
    std::unique_ptr<DaemonProcess> m_daemon;
};

} // namespace lumeroc::test
