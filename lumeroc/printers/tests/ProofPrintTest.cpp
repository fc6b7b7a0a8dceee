// The proof printed as a user prints it: the page's Print sends the output chart as one raw CMYK job
// to the virtual lab's printer behind a private CUPS scheduler (started before anything of this
// program asks for printers: libcups keeps the server it first finds); the sheet in the paper tray
// carries all 24 patches with the model's ink values; as the lab's instrument reads them (M2) the
// in-gamut patches match the reference, and so do those read spot by spot with the lab's hand-held
// spectrophotometer through "kvdd app" (M2, D50).
#include "ChildProcess.h"
#include "Corvex.h"
#include "DaemonProcess.h"
#include "KvHolder.h"
#include "TorvaneDevice.h"
#include "FreePort.h"
#include "HandheldCommands.h"
#include "MessageBoxes.h"
#include "PaperTray.h"
#include "PrintDialogs.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "VirtualPrinterQueue.h"
#include "ProofFixture.h"
#include "RasterPage.h"
#include "BoxTexts.h"
#include "ScopedOverride.h"
#include "SievegridModel.h"
#include "SievegridView.h"
#include "TestLab.h"

#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <chrono>
#include <cmath>
#include <map>

using lumeroc::test::ScopedOverride;

namespace {

double deltaE2000(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// ---- the hand-held spectrophotometer through kvdd, this process a client of the device-services
// library (HandheldCommands.h)
using lumeroc::test::HandheldCommands;
using Response = HandheldCommands::Response;

} // namespace

TEST(ProofPrint, PrintLandsTheTwentyFourPatchesOnTheVirtualPrinter)
{
    // The virtual lab's printer behind a private scheduler; the print dialog names its queue.
    const QString queue = QStringLiteral("Lumeroc-Proof-Printer");
    lumeroc::test::TestLab lab;
    lab.write();
    const auto labVariable = lumeroc::test::scopedEnvironment("LUMEROC_VIRTUAL_LAB", lab.path().toUtf8());
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    lumeroc::test::VirtualPrinterQueue printer;
    std::string why;
    ASSERT_TRUE(printer.start(cups, queue, 300, &why)) << why;
    ScopedOverride<PrintDialogPresenter> dialog(&setPrintDialogPresenter,
                                                [&](QPrinter* chosen, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                    chosen->setPrinterName(queue);
                                                    return int(QDialog::Accepted);
                                                });
    lumeroc::test::BoxTexts boxes;

    QTemporaryDir folder;
    const QString profile = prooftest::buildVirtualPressProfile(folder.path());
    ASSERT_FALSE(profile.isEmpty());
    SievegridModel model;
    SievegridView page(&model);
    page.setActiveProfile(profile);
    ASSERT_TRUE(model.hasActiveProfile());
    const virtuallab::PaperTray tray(lab.trayFolder());
    const QStringList before = tray.charts();
    page.findChild<QPushButton*>(QStringLiteral("_btnPrint"))->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(SievegridView::TargetOverlay, page.processStep());
    QString added;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& name : tray.charts())
                if (!before.contains(name))
                    added = name;
            return !added.isEmpty();
        },
        120000))
        << cups.errorLog().right(3000).toStdString();
    const auto sheet = tray.load(added, &error, 0);
    ASSERT_TRUE(sheet && sheet->raster()) << error.toStdString();
    const virtuallab::RasterPage& raster = *sheet->raster();
    ASSERT_EQ(4, raster.channels());
    // Every ink value on the sheet and how much of it there is.
    std::map<quint32, int> area;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const std::uint8_t* p = raster.pixel(x, y);
            ++area[quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]];
        }
    const double patchPixels = std::pow(22.8 / 25.4 * raster.dpi(), 2);
    QList<printerlab::Device> printed;
    for (int i = 0; i < 24; ++i) {
        const QVector<double> v = model.outputOf(i);
        quint32 key = 0;
        printerlab::Device ink(4);
        for (int c = 0; c < 4; ++c) {
            const int byte = int(std::lround(v[c] * 2.55));
            key = key << 8 | quint32(byte);
            ink[c] = byte / 2.55;
        }
        EXPECT_GT(area[key], 0.5 * patchPixels) << "patch " << i + 1 << " is on the sheet";
        printed << ink;
    }
    // Read as the lab's instrument reads them (M2), the in-gamut patches match the reference.
    const std::vector<printerlab::Lab> model24 = printerlab::measure(printed);
    {
        double modelSum = 0;
        int modelInGamut = 0;
        for (int i = 0; i < 24; ++i) {
            double reference[3];
            ASSERT_TRUE(model.labOf(i, reference));
            if (model.markerOf(i) != 0)
                continue;
            modelSum += deltaE2000({{model24[std::size_t(i)][0], model24[std::size_t(i)][1], model24[std::size_t(i)][2]}},
                                   {{reference[0], reference[1], reference[2]}});
            ++modelInGamut;
        }
        std::cout << "printed proof as the lab prints it: " << modelInGamut << " in gamut, mean CIEDE2000 "
                  << modelSum / modelInGamut << "\n";
        EXPECT_LE(modelSum / modelInGamut, 1.5);
    }

    // The sheet read as a user reads it: the hand-held spectrophotometer through kvdd, calibrated,
    // spot by spot from the first patch the lab finds on the sheet, in reading order. Each reading is
    // the lab's print of one patch's ink values (the model's M2 measurement), and the in-gamut patches
    // read match the reference.
    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", lab.path().toStdString()}}, &failure)) << failure;
    KvDeviceCenterRegisterSourceName(KvDeviceCenterGetDistributedCenter(), HandheldCommands::str("proof-print-test"));
    HandheldCommands handheld;
    ASSERT_TRUE(daemon.waitForDevices({HandheldCommands::kPath}));
    ASSERT_EQ(0, handheld.send("SetMode", {{"Mode", "SingleReflectance"}}).code);
    const Response calibrated = handheld.send("Calibrate");
    ASSERT_EQ(0, calibrated.code) << calibrated.message;
    ASSERT_EQ(0, handheld.send("SetAttribute", {{"key", "Sim.Chart"}, {"value", added.toStdString()}}).code);
    ASSERT_EQ(0, handheld.send("SetAttribute", {{"key", "Sim.Row"}, {"value", "0"}}).code);
    ASSERT_EQ(0, handheld.send("SetAttribute", {{"key", "Sim.Column"}, {"value", "0"}}).code);
    // The spot after the last patch of the grid the lab finds on the sheet is its first again: every
    // reading is the print of one of the proof's patches, and the distinct ones are judged.
    std::map<int, std::array<double, 3>> read;
    for (int i = 0; i < 24; ++i) {
        const Response spot = handheld.send("Measure");
        ASSERT_EQ(0, spot.code) << "reading " << i + 1 << ": " << spot.message;
        std::array<double, 3> lab3{};
        ASSERT_TRUE(HandheldCommands::labUnder(spot.set ? spot.set->get() : nullptr, "M2", &lab3)) << "reading " << i + 1;
        int nearest = -1;
        double best = 1e9;
        for (int j = 0; j < 24; ++j) {
            const double d = deltaE2000(lab3, {{model24[std::size_t(j)][0], model24[std::size_t(j)][1], model24[std::size_t(j)][2]}});
            if (d < best)
                best = d, nearest = j;
        }
        EXPECT_LT(best, 0.5) << "reading " << i + 1 << " is the print of a proof patch";
        read[nearest] = lab3;
    }
    double sum = 0;
    int inGamut = 0;
    for (const auto& [i, lab3] : read) {
        double reference[3];
        ASSERT_TRUE(model.labOf(i, reference));
        if (model.markerOf(i) != 0)
            continue;
        sum += deltaE2000(lab3, {{reference[0], reference[1], reference[2]}});
        ++inGamut;
    }
    std::cout << "hand-held through kvdd: " << read.size() << " of 24 patches reached on the sheet\n";
    EXPECT_GE(read.size(), 12u);
    ASSERT_GT(inGamut, 0);
    std::cout << "printed proof read through kvdd: " << inGamut << " in gamut, mean CIEDE2000 " << sum / inGamut << "\n";
    EXPECT_LE(sum / inGamut, 1.5);
}
