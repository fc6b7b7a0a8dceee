// The lab's table scanner served by "kvdd app" with the tabro plug-in, for the tests that read a
// chart from the lab's tray with it outside a window (lumeroc/devices, lumeroc/devicelink). For test
// targets that link lumeroc_test_lab and lumeroc_test_daemon, with KVDD_PATH and TABRO_PLUGIN_PATH
// defined. Header only.
#pragma once

#include "DaemonProcess.h"
#include "InstrumentControl.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace lumeroc::test {

// Sets the lab's table scanner (TR-3001) to find the chart of the lab's tray on it when it scans,
// then starts `daemon` with the tabro plug-in on the lab file at `labPath`. Call it in
// ASSERT_NO_FATAL_FAILURE.
inline void startTableScannerDaemon(DaemonProcess& daemon, const QString& labPath)
{
    virtuallab::InstrumentControl control;
    control.chart = true;
    ASSERT_TRUE(control.write(QFileInfo(labPath).dir().filePath(QStringLiteral("controls/TR-3001.json"))));
    daemon.addPlugin(QStringLiteral(TABRO_PLUGIN_PATH), QStringLiteral("Tabro.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &failure)) << failure;
}

} // namespace lumeroc::test
