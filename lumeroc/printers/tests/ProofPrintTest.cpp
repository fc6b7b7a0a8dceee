// The proof printed as a user prints it: the page's Print sends the output chart as one raw CMYK job
// to the virtual lab's printer behind a private CUPS scheduler (started before anything of this
// program asks for printers: libcups keeps the server it first finds); the sheet in the paper tray
// carries all 24 patches with the model's ink values, and read as the lab's instrument reads them
// (M2) the in-gamut patches match the reference.
#include "ChildProcess.h"
#include "FreePort.h"
#include "MessageBoxes.h"
#include "PaperTray.h"
#include "PrintDialogs.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ProofFixture.h"
#include "RasterPage.h"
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

#include <cmath>
#include <map>

using lumeroc::test::ScopedOverride;

namespace {

double deltaE2000(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

} // namespace

TEST(ProofPrint, PrintLandsTheTwentyFourPatchesOnTheVirtualPrinter)
{
    // The virtual lab's printer behind a private scheduler; the print dialog names its queue.
    const QString queue = QStringLiteral("Lumeroc-Proof-Printer");
    lumeroc::test::TestLab lab;
    lab.write();
    qputenv("LUMEROC_VIRTUAL_LAB", lab.path().toUtf8());
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    const int port = lumeroc::test::freeLoopbackPort();
    ASSERT_TRUE(cups.addQueue(queue, QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(port),
                              QStringLiteral(VIRTUAL_PRINTER_PPD), &error))
        << error.toStdString();
    std::string why;
    const pid_t device = os::ChildProcess::start(
        VIRTUAL_PRINTER_PATH, {"--port", std::to_string(port), "--queue", queue.toStdString(), "--dpi", "300"}, 0, &why);
    ASSERT_GT(device, 0) << why;
    struct End {
        pid_t pid;
        ~End()
        {
            os::ChildProcess::terminate(pid, 5000);
            qunsetenv("LUMEROC_VIRTUAL_LAB");
        }
    } end{device};
    ASSERT_TRUE(QTest::qWaitFor([port] { return lumeroc::test::loopbackPortAnswers(port); }, 20000));
    ScopedOverride<PrintDialogPresenter> dialog(&setPrintDialogPresenter,
                                                [&](QPrinter* printer, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                    printer->setPrinterName(queue);
                                                    return int(QDialog::Accepted);
                                                });
    QStringList boxes;
    ScopedOverride<MessagePresenter> messages(&setMessagePresenter,
                                              [&](int, QWidget*, const QString&, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                  boxes << text;
                                                  return int(QMessageBox::Ok);
                                              });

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
    const std::vector<printerlab::Lab> readings = printerlab::measure(printed);
    double sum = 0;
    int inGamut = 0;
    for (int i = 0; i < 24; ++i) {
        double reference[3];
        ASSERT_TRUE(model.labOf(i, reference));
        if (model.markerOf(i) != 0)
            continue;
        sum += deltaE2000({{readings[std::size_t(i)][0], readings[std::size_t(i)][1], readings[std::size_t(i)][2]}},
                          {{reference[0], reference[1], reference[2]}});
        ++inGamut;
    }
    std::cout << "printed proof: " << inGamut << " in gamut, mean CIEDE2000 " << sum / inGamut << "\n";
    EXPECT_LE(sum / inGamut, 1.5);
}
