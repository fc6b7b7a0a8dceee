// The suite fixture of a plug-in's end-to-end tests: one private lab (lab), the lab's model as the
// tests read it (model), "kvdd app" with the plug-in (daemon) and, for a suite that turns the
// instrument by hand, its control file (controlFile), all kept for the whole suite; the suite's
// SetUpTestSuite makes them (with the steps below), closeSuite() ends them, the daemon first.
// `Suite` is the fixture itself, so that each suite keeps members of its own. For test targets
// that link lumeroc_test_lab and lumeroc_test_daemon and define KVDD_PATH. Header only. The steps
// that can fail do so with a fatal failure: a set-up calls them under ASSERT_NO_FATAL_FAILURE.
#pragma once

#include "DaemonProcess.h"
#include "InstrumentControl.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumeroc::test {

template <class Suite>
class LabDaemonSuite : public ::testing::Test
{
protected:
    static void TearDownTestSuite() { closeSuite(); }

    // One more instrument in the lab's list (before the lab is written); its index there.
    static int addInstrument(const QJsonObject& instrument)
    {
        lab->addInstrument(instrument);
        return int(lab->json().value(QStringLiteral("instruments")).toArray().size()) - 1;
    }

    // Writes the lab and returns its file; with a serial, controlFile becomes that instrument's
    // control file in the lab's folder.
    static QString writeLab(const char* controlSerial = nullptr)
    {
        const QString labPath = lab->write();
        if (controlSerial)
            controlFile = QFileInfo(labPath).dir().filePath(QStringLiteral("controls/%1.json").arg(QLatin1String(controlSerial)));
        return labPath;
    }

    // The written lab as the tests read it (model).
    static void loadModel()
    {
        QString error;
        model = lab->load(&error);
        ASSERT_TRUE(model) << error.toStdString();
    }

    // "kvdd app" (daemon) with the plug-ins, each by its built file and the name it has beside the
    // daemon; not started yet.
    static void makeDaemon(const std::vector<std::pair<QString, QString>>& plugins)
    {
        daemon = std::make_unique<DaemonProcess>(QStringLiteral(KVDD_PATH));
        for (const auto& [path, fileName] : plugins)
            daemon->addPlugin(path, fileName);
    }

    // Starts the daemon on the written lab, with more of its environment.
    static void startDaemon(const QString& labPath, std::map<std::string, std::string> environment = {})
    {
        environment["LUMEROC_VIRTUAL_LAB"] = labPath.toStdString();
        std::string failure;
        ASSERT_TRUE(daemon->start(environment, &failure)) << failure;
    }

    // A hand at the instrument: reads its control file, changes it and writes it back.
    static void hands(const std::function<void(virtuallab::InstrumentControl&)>& change)
    {
        virtuallab::InstrumentControl control = virtuallab::InstrumentControl::read(controlFile);
        change(control);
        ASSERT_TRUE(control.write(controlFile));
    }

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
