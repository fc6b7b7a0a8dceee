// The room of a window test that prints a chart to the lab's printer and reads it with an
// instrument of the lab through "kvdd app": a private CUPS scheduler (first: libcups keeps the
// server it first finds), the lab as the test lays it out, written and named in
// LUMEROC_VIRTUAL_LAB, the lab's printer as the queue kQueue and the daemon with the instrument's
// plug-in, up once the instrument is listed; and the rooms of the hand-held instrument and of the
// chart reader. For programs registered with PLUGINS <the plug-in> PRINTER. Header only.
#pragma once

#include "DaemonProcess.h"
#include "LabCommand.h"
#include "PrintDialogs.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "VirtualPrinterQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace lumeroc::test {

class PrintRoom
{
public:
    static constexpr const char* kQueue = "Lumeroc-Virtual-Printer";

    // `layOut` changes the lab before it is written, `written` (when given) follows once it is; the
    // printer prints at `dpi`; the daemon runs the plug-in at `plugin` (file `name`) with
    // `environment` besides the lab's name.
    void start(const std::function<void(TestLab&)>& layOut, const std::function<void()>& written, int dpi,
               const QString& plugin, const QString& name, const char* device,
               std::map<std::string, std::string> environment = {})
    {
        QString error;
        ASSERT_TRUE(cups.start(&error)) << error.toStdString();
        layOut(lab);
        labPath = lab.write();
        if (written) {
            ASSERT_NO_FATAL_FAILURE(written());
        }
        labModel = lab.load(&error);
        ASSERT_TRUE(labModel) << error.toStdString();
        qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
        std::string why;
        ASSERT_TRUE(printer.start(cups, kQueue, dpi, &why)) << why;
        daemon.addPlugin(plugin, name);
        environment["LUMEROC_VIRTUAL_LAB"] = labPath.toStdString();
        ASSERT_TRUE(daemon.start(environment, &why)) << why;
        ASSERT_TRUE(daemon.waitForDevices({device}));
    }

    PrivateCups cups;
    TestLab lab;
    QString labPath;
    std::unique_ptr<virtuallab::VirtualLab> labModel;
    VirtualPrinterQueue printer;
    DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
};

// The lab with only its free hand-held instrument attached (no scanning table, so that the chart
// is laid out for it and its page shows; its UV LED on when asked, so that dual scan reads M0, M1
// and M2), the printer at 150 dpi and its queue chosen in the print dialog, the hand-held's
// plug-in at `plugin`.
class HandheldRoom : public PrintRoom
{
public:
    static constexpr const char* kHandheld = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";

    void start(bool uvLed, const QString& plugin)
    {
        const auto onlyTheHandheld = [&](TestLab& laidOut) {
            if (uvLed)
                laidOut.set(QStringLiteral("instruments[0].features.uvLed"), true);
            const QJsonValue handheld = laidOut.json().value(QStringLiteral("instruments")).toArray().at(0);
            laidOut.json()[QStringLiteral("instruments")] = QJsonArray{handheld};
        };
        ASSERT_NO_FATAL_FAILURE(
            PrintRoom::start(onlyTheHandheld, {}, 150, plugin, QStringLiteral("spectrel.kvdevice"), kHandheld));
    }

    // The print dialog answered as a user who chooses the room's queue and prints.
    ScopedOverride<PrintDialogPresenter> printDialog{&setPrintDialogPresenter, printDialogChoosing(kQueue)};
};

// The lab's chart reader (the second generation: its UV LED) beside the lab's own instruments,
// its paper feed holding the tray's newest chart or empty (`chartFed`), the printer at 300 dpi, the
// reader's plug-in at `plugin` with `environment`; the operator feeds it through the lab's command.
class ReaderRoom : public PrintRoom
{
public:
    static constexpr const char* kReader = "\\\\?\\usb#vid_7e57&pid_0611#TR-3001#{virtuallab}";

    void start(bool chartFed, const QString& plugin, const std::map<std::string, std::string>& environment = {})
    {
        const auto withTheReader = [](TestLab& laidOut) {
            laidOut.addInstrument(QJsonObject{{"family", "Tabro"}, {"serial", "TR-3001"}, {"vendorId", "0x7e57"},
                                              {"productId", "0x0611"}, {"features", QJsonObject{{"uvLed", true}}}});
        };
        // The feed is laid before the daemon starts: the reader's first look finds it.
        const auto fed = [&] {
            if (chartFed) {
                ASSERT_NO_FATAL_FAILURE(feed(0));
            } else {
                ASSERT_TRUE(labCommand(labPath, {QStringLiteral("take"), QStringLiteral("TR-3001")}));
            }
        };
        ASSERT_NO_FATAL_FAILURE(
            PrintRoom::start(withTheReader, fed, 300, plugin, QStringLiteral("Tabro.kvdevice"), kReader, environment));
    }

    // Sheet `sheet` (from 0) of the tray's newest chart laid into the reader's feed.
    void feed(int sheet)
    {
        ASSERT_TRUE(labCommand(labPath, {QStringLiteral("place"), QStringLiteral("TR-3001"), QStringLiteral("--newest"),
                                         QString::number(sheet + 1)}));
    }
};

} // namespace lumeroc::test
