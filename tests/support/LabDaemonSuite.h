// The suite fixture of a plug-in's end-to-end tests: one private lab (lab), the lab's model as the
// tests read it (model), "kvdd app" with the plug-in (daemon) and, for a suite that turns the
// instrument by hand, its control file (controlFile), all kept for the whole suite; the suite's
// SetUpTestSuite makes them, closeSuite() ends them, the daemon first. `Suite` is the fixture
// itself, so that each suite keeps members of its own. For test targets that link
// lumeroc_test_lab and lumeroc_test_daemon. Header only.
#pragma once

#include "DaemonProcess.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace lumeroc::test {

template <class Suite>
class LabDaemonSuite : public ::testing::Test
{
protected:
    static void TearDownTestSuite() { closeSuite(); }

    static void closeSuite()
    {
        daemon.reset();
        model.reset();
        lab.reset();
    }

    static inline std::unique_ptr<TestLab> lab;
    static inline std::unique_ptr<virtuallab::VirtualLab> model;
    static inline std::unique_ptr<DaemonProcess> daemon;
    static inline QString controlFile;
};

} // namespace lumeroc::test
