// Failures that the engine bridge and the chart printer report, each shown by the page the user
// acted on, through the window of the program started the real way: a profile dropped on the
// window that this program did not make; a CMYK chart printed from the Test Chart page onto a queue
// that takes no PostScript; Check for Updates... of the program's menu without an update feed. Each
// box says what it said before, with its reason, and the page stays as it was. (A workflow object's
// refusal shown by its page: MeasureReferenceWindowTest.)
#include "Customization.h"
#include "DropEvents.h"
#include "MainFrame.h"
#include "PrivateCups.h"
#include "WindowSteps.h"
#include "WindowTest.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::WindowDriver;

// First in this program: the bridge gives one warning for a drop, then stays quiet for a moment.
// A damaged profile dropped on the window at the landing page: the page's one warning, titled with
// the application's name, says the profile was not made here; nothing opens.
TEST(PageBoxesWindow, AProfileTheBridgeRefusesIsTheWindowsOneWarning)
{
    WindowDriver& window = program();
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString damaged = dir.filePath(QStringLiteral("damaged profile.icc"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QByteArray(200, 'x')) == 200);
    file.close();

    window.takeMessages();
    window.setMessageAnswers({QMessageBox::Ok});
    lumeroc::test::dropUrl(&window.window(), QUrl::fromLocalFile(damaged));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(window.takeMessages(),
              QStringList{Customization::instance()->applicationName()
                          + QStringLiteral(": This profile was not created by Torvane\n"
                                           "and cannot be modified or optimized further.")});
    EXPECT_EQ(window.currentStep(), StepLandingsPage) << "a refused profile opens nothing";
}

// CMYK printer profiling's Test Chart page printed onto a queue whose printer takes no PostScript:
// the page says so, then that the chart did not print; nothing is queued.
TEST(PageBoxesWindow, ACmykChartOnAQueueWithoutPostScriptIsRefusedByThePage)
{
    WindowDriver& window = program();
    ASSERT_NE(room().cups(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rasterQueue = QStringLiteral("Lumeroc-Raster-Only");
    QString error;
    ASSERT_TRUE(room().cups()->addQueue(
        rasterQueue, QStringLiteral("socket://127.0.0.1:9/?snmp=false"),
        lumeroc::test::PrivateCups::writeRasterPpd(dir.filePath(QStringLiteral("raster.ppd")), false), &error))
        << error.toStdString();

    ASSERT_TRUE(lumeroc::test::toAdvancedList(window));
    ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), QStringLiteral("CMYK Printer")));
    ASSERT_TRUE(window.settle() && window.clickName(QStringLiteral("btnPrinterProfiling")) && window.settle());
    for (int step = 0; step < 6 && !window.byName(QStringLiteral("_btnPrint")); ++step)
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle());
    ASSERT_NE(window.byName(QStringLiteral("_btnPrint")), nullptr) << "the Test Chart page, at step " << window.currentStep();

    bool chosen = false;
    window.answerNextDialog(QStringLiteral("QPrintDialog"), [&](QDialog& dialog) {
        QComboBox* printers = lumeroc::test::printDialogPrinters(dialog, rasterQueue);
        QPushButton* print = lumeroc::test::printDialogPrintButton(dialog);
        if (!printers || !print || !window.choose(printers, rasterQueue) || !window.click(print)) {
            ADD_FAILURE() << "the queue " << rasterQueue.toStdString() << " could not be chosen and printed to";
            dialog.reject();
            return;
        }
        chosen = true;
    });
    window.takeMessages();
    window.setMessageAnswers({QMessageBox::Ok});
    ASSERT_TRUE(window.clickName(QStringLiteral("_btnPrint")) && window.settle());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(window.takeMessages(),
              (QStringList{QStringLiteral(": Error: CMYK Images can only be printed on PostScript devices."),
                           QStringLiteral(": Error printing cmyk image TIFF")}));
    EXPECT_TRUE(room().cups()->idle());
}

// The program's menu, Check for Updates... with no update feed set (the default): the main window
// that asked says where this program's updates come from, in a box titled with the application's
// name; nothing is fetched.
TEST(PageBoxesWindow, CheckForUpdatesWithoutAFeedIsTheWindowsNote)
{
    WindowDriver& window = program();
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    auto* bar = window.window().findChild<QMenuBar*>();
    auto* menu = window.window().findChild<QMenu*>(QStringLiteral("programMenu"));
    ASSERT_TRUE(bar && menu);
    QAction* check = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Check for Updates..."))
            check = action;
    ASSERT_NE(check, nullptr);

    window.takeMessages();
    window.setMessageAnswers({QMessageBox::Ok});
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(WindowDriver::waitFor([menu] { return menu->isVisible(); }, 10000)) << "the program's menu opens";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(check).center());
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(window.takeMessages(),
              QStringList{Customization::instance()->applicationName()
                          + QStringLiteral(": This program's updates come from your system's package manager (for "
                                           "example: apt update, then apt upgrade). No update feed is set.")});
    EXPECT_FALSE(menu->isVisible());
}
