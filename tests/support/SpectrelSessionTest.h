// The fixture base of the run tests whose suite works on "kvdd app" with the spectrel plug-in over a
// private copy of the default virtual lab, this process its client (EmissionInstrument.h's
// SpectrelLab): the session started for the suite, its lab changed first as the suite asks, and
// every test skipped without an X display. For test targets that define KVDD_PATH and
// SPECTREL_PLUGIN_PATH and link lumeroc_test_lab and lumeroc_test_daemon. Header only.
#pragma once

#include "EmissionInstrument.h"
#include "ScreenPatch.h"
#include "TestLab.h"

#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace lumeroc::test {

class SpectrelSessionTest : public ::testing::Test
{
protected:
    static void TearDownTestSuite()
    {
        model.reset();
        session.reset();
    }

    // The lab (changed by `prepare` before it is written), its model and the daemon reading it;
    // nothing without an X display. Called from the suite's SetUpTestSuite.
    static void startSession(const std::function<void(TestLab&)>& prepare = {})
    {
        if (!ScreenPatch::available())
            return;
        session = std::make_unique<SpectrelLab>();
        const std::string failure =
            session->start(QStringLiteral(KVDD_PATH), QStringLiteral(SPECTREL_PLUGIN_PATH), &model, prepare);
        ASSERT_TRUE(failure.empty()) << failure;
    }

    // Skips without an X display: a test's own set-up calls this first and returns when the test
    // IsSkipped().
    void SetUp() override
    {
        if (!ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
    }

    static inline std::unique_ptr<SpectrelLab> session;
    static inline std::unique_ptr<virtuallab::VirtualLab> model;
};

} // namespace lumeroc::test
