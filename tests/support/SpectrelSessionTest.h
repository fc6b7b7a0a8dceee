// The fixture base of the run tests whose suite works on "kvdd app" with the spectrel plug-in over a
// private copy of the default virtual lab, this process its client (EmissionInstrument.h's
// SpectrelLab): the session started for the suite, its lab changed first as the suite asks, and
// every test skipped without an X display. For test targets that define KVDD_PATH and
// SPECTREL_PLUGIN_PATH and link lumeroc_test_lab and lumeroc_test_daemon. Header only.
#pragma once

#include "EmissionInstrument.h"
#include "LabCommand.h"
#include "ScreenPatch.h"
#include "TestLab.h"

#include "VirtualLab.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

    // The cable of the lab's first instrument (the free handheld one) pulled through the lab's
    // operator command: the daemon finds it unplugged; its serial in `serial`. The lab this suite
    // writes from then on is the file as the command left it.
    static void unplugInstrument(QString* serial = nullptr)
    {
        TestLab& lab = session->lab();
        const QJsonObject first = lab.json().value(QStringLiteral("instruments")).toArray().at(0).toObject();
        const QString pulled = first.value(QStringLiteral("serial")).toString();
        if (serial)
            *serial = pulled;
        ASSERT_NO_FATAL_FAILURE(cable(QStringLiteral("unplug"), pulled));
    }
    // The cable of that instrument pushed in again, as the lab's operator command does.
    static void plugInstrument(const QString& serial) { ASSERT_NO_FATAL_FAILURE(cable(QStringLiteral("plug"), serial)); }

    static inline std::unique_ptr<SpectrelLab> session;
    static inline std::unique_ptr<virtuallab::VirtualLab> model;

private:
    static void cable(const QString& command, const QString& serial)
    {
        TestLab& lab = session->lab();
        ASSERT_TRUE(labCommand(lab.path(), {command, serial}));
        QFile written(lab.path());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        lab.json() = QJsonDocument::fromJson(written.readAll()).object();
    }
};

} // namespace lumeroc::test
