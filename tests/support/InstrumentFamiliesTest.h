// The set-up of the tests with both display instrument families through "kvdd app": for the whole
// suite, a private copy of the virtual lab with a glimra3 colorimeter beside the spectrophotometer
// and a room of kRoomLux, and the daemon with the glimra3 and spectrel plug-ins reading it, this
// process its client. For test targets that define KVDD_PATH, GLIMRA3_PLUGIN_PATH and
// SPECTREL_PLUGIN_PATH and link the device services, lumeroc_test_lab, lumeroc_test_daemon and
// virtuallab. Header only.
#pragma once

#include "DaemonProcess.h"
#include "TestLab.h"

#include "DeviceController.h"
#include "InstrumentControl.h"
#include "VirtualLab.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lumeroc::test {

class InstrumentFamiliesTest : public ::testing::Test
{
protected:
    static constexpr double kRoomLux = 1000;

    static void SetUpTestSuite()
    {
        lab = std::make_unique<TestLab>();
        lab->addInstrument(QJsonObject{{"family", "Glimra3"}, {"name", "Glimra3"}, {"serial", "G3-3001"},
                                       {"vendorId", "0x7e57"}, {"productId", "0x0701"}});
        lab->set(QStringLiteral("display.ambient.illuminance"), kRoomLux);
        const QString labPath = lab->write();
        QString error;
        model = lab->load(&error);
        ASSERT_TRUE(model) << error.toStdString();
        daemon = std::make_unique<DaemonProcess>(QStringLiteral(KVDD_PATH));
        daemon->addPlugin(QStringLiteral(GLIMRA3_PLUGIN_PATH), QStringLiteral("glimra3.kvdevice"));
        daemon->addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        std::string failure;
        ASSERT_TRUE(daemon->start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &failure)) << failure;
        ASSERT_TRUE(daemon->waitForDevices({"\\\\?\\usb#vid_7e57&pid_0701#G3-3001#{virtuallab}",
                                            "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}"}));
    }

    static void TearDownTestSuite()
    {
        TorvaneDevice::DeviceController::destroySharedControllers();
        daemon.reset();
        model.reset();
        lab.reset();
    }

    // The colorimeter's ambient diffuser turned over its lens, or away from it (its control file).
    static void setDiffuser(bool over)
    {
        virtuallab::InstrumentControl control;
        control.diffuser = over;
        QString error;
        ASSERT_TRUE(control.write(model->instrument(QStringLiteral("G3-3001"))->controlFile, &error))
            << error.toStdString();
    }

    static inline std::unique_ptr<TestLab> lab;
    static inline std::unique_ptr<virtuallab::VirtualLab> model;
    static inline std::unique_ptr<DaemonProcess> daemon;
};

} // namespace lumeroc::test
