// The room of a window test that prints a chart to the lab's printer and reads it with the lab's
// free hand-held instrument: a private CUPS scheduler (first: libcups keeps the server it first
// finds), the lab with only that instrument attached (no scanning table, so that the chart is laid
// out for it and its page shows; its UV LED on when asked, so that dual scan reads M0, M1 and M2),
// written and named in LUMEROC_VIRTUAL_LAB, the lab's printer as the queue kQueue at 150 dpi and
// "kvdd app" with the spectrel plug-in, up once the instrument is listed. For programs registered
// with PLUGINS spectrel PRINTER. Header only.
#pragma once

#include "DaemonProcess.h"
#include "PrivateCups.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "VirtualPrinterQueue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lumeroc::test {

class HandheldRoom
{
public:
    static constexpr const char* kQueue = "Lumeroc-Virtual-Printer";
    static constexpr const char* kHandheld = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";

    void start(bool uvLed)
    {
        QString error;
        ASSERT_TRUE(cups.start(&error)) << error.toStdString();
        if (uvLed)
            lab.set(QStringLiteral("instruments[0].features.uvLed"), true);
        handheld = lab.json().value(QStringLiteral("instruments")).toArray().at(0);
        lab.json()[QStringLiteral("instruments")] = QJsonArray{handheld};
        labPath = lab.write();
        labModel = lab.load(&error);
        ASSERT_TRUE(labModel) << error.toStdString();
        handsFile = labModel->instrument(QStringLiteral("SP2-1001"))->controlFile;
        qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
        std::string why;
        ASSERT_TRUE(printer.start(cups, kQueue, 150, &why)) << why;
        daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
        ASSERT_TRUE(daemon.waitForDevices({kHandheld}));
    }

    // Plugs the hand-held instrument in or pulls it out, as the lab file lists it.
    void plug(bool in)
    {
        lab.json()[QStringLiteral("instruments")] = in ? QJsonArray{handheld} : QJsonArray{};
        lab.write();
    }

    PrivateCups cups;
    TestLab lab;
    QJsonValue handheld; // the instrument's entry in the lab file
    QString labPath;
    std::unique_ptr<virtuallab::VirtualLab> labModel;
    QString handsFile; // the operator's hands on the instrument
    VirtualPrinterQueue printer;
    DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
};

} // namespace lumeroc::test
