#pragma once

// The measurement pages' hand-held tests: a chart in the virtual lab's tray and "kvdd app" with the
// spectrel plug-in on that lab. For targets that define KVDD_PATH and SPECTREL_PLUGIN_PATH.
#include "DaemonProcess.h"
#include "HandheldPageSteps.h"
#include "TestLab.h"

#include <gtest/gtest.h>

#include <vector>

namespace measurementtest {

struct HandheldTray
{
    lumeroc::test::TrayChart tray;
    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};

    // `patches` (`rows` x `columns`, in reading order) placed in the lab's tray as `name`, and the
    // daemon started on that lab until the hand-held is announced.
    void start(lumeroc::test::TestLab& lab, const QString& name, int rows, int columns,
               const std::vector<std::vector<double>>& patches)
    {
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::placeTrayChart(lab, name, rows, columns, patches, tray));
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::startHandheldDaemon(daemon, tray.labPath));
    }
};

} // namespace measurementtest
