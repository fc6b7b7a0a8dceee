// The lab's colorimeter for the tests of the program's colorimeter side through "kvdd app": the
// instrument added to a private lab, and the daemon started with the glimra3 plug-in on that lab
// until the colorimeter is announced. For test targets that link lumeroc_test_lab and
// lumeroc_test_daemon, with KVDD_PATH and GLIMRA3_PLUGIN_PATH defined. Header only.
#pragma once

#include "DaemonProcess.h"
#include "TestLab.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace lumeroc::test {

// The colorimeter as the daemon publishes it.
inline const char* const kGlimra3Path = "\\\\?\\usb#vid_7e57&pid_0701#G3-3001#{virtuallab}";

// The colorimeter (serial G3-3001) among the lab's instruments.
inline void addGlimra3(TestLab& lab)
{
    lab.addInstrument(QJsonObject{{"family", "Glimra3"}, {"name", "Glimra3"}, {"serial", "G3-3001"},
                                  {"vendorId", "0x7e57"}, {"productId", "0x0701"}});
}

// "kvdd app" with the glimra3 plug-in on the lab at `labPath`, until the colorimeter is announced.
inline void startGlimra3Daemon(DaemonProcess& daemon, const QString& labPath)
{
    daemon.addPlugin(QStringLiteral(GLIMRA3_PLUGIN_PATH), QStringLiteral("glimra3.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &failure)) << failure;
    ASSERT_TRUE(daemon.waitForDevices({kGlimra3Path}));
}

} // namespace lumeroc::test
