// Printing a chart from the Test Chart page of printer profiling, on the program started the real
// way (its own start-up, so with the Qt plug-in folders it leaves): the print dialog lists the
// room's CUPS queue, the user chooses it and presses Print, and the sheets reach the lab's tray.
// A CMYK chart goes to the queue as the program's own PostScript, an RGB chart through Qt's
// printing.
#include "PaperTray.h"
#include "WindowTest.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::ProgramRoom;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kLandingStep = 2;

// The print dialog's list of printers: the combo box that offers the queue.
QComboBox* printerList(QDialog& dialog)
{
    for (QComboBox* combo : dialog.findChildren<QComboBox*>())
        if (combo->isVisible() && combo->findText(QLatin1String(ProgramRoom::queueName())) >= 0)
            return combo;
    return nullptr;
}

QPushButton* printButton(QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible() && WindowDriver::visibleText(button) == QLatin1String("Print"))
            return button;
    return nullptr;
}

} // namespace

TEST(PrintRoad, TheTestChartPagePrintsThroughTheDialogOntoTheQueue)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(kLandingStep));
    ASSERT_NE(room().cups(), nullptr);
    const virtuallab::PaperTray tray(room().lab().trayFolder());

    for (const QString& printer : {QStringLiteral("CMYK Printer"), QStringLiteral("RGB Printer")}) {
        SCOPED_TRACE(printer.toStdString());
        if (window.currentStep() != kLandingStep) {
            ASSERT_TRUE(window.clickName(QStringLiteral("barHome")));
            ASSERT_TRUE(window.settle());
            ASSERT_TRUE(window.waitForStep(kLandingStep));
        }
        ASSERT_TRUE(window.clickText(QStringLiteral("Advanced")));
        ASSERT_TRUE(window.settle());
        ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), printer));
        ASSERT_TRUE(window.settle());
        ASSERT_TRUE(window.clickName(QStringLiteral("btnPrinterProfiling")));
        ASSERT_TRUE(window.settle());
        // Next through the steps before the chart (the patch set) to the Test Chart page.
        for (int step = 0; step < 6 && !window.byName(QStringLiteral("_btnPrint")); ++step) {
            ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
            ASSERT_TRUE(window.settle());
        }
        auto* print = window.byName<QPushButton>(QStringLiteral("_btnPrint"));
        ASSERT_NE(print, nullptr) << "the Test Chart page, at step " << window.currentStep();
        window.screenshot(QStringLiteral("print-road-chart-") + printer.section(QLatin1Char(' '), 0, 0).toLower());

        QStringList offered;
        bool printed = false;
        window.answerNextDialog(QStringLiteral("QPrintDialog"), [&](QDialog& dialog) {
            QComboBox* printers = printerList(dialog);
            if (!printers) {
                ADD_FAILURE() << "the print dialog lists no queue named " << ProgramRoom::queueName();
                dialog.reject();
                return;
            }
            for (int i = 0; i < printers->count(); ++i)
                offered << printers->itemText(i);
            window.screenshot(QStringLiteral("print-road-dialog-") + printer.section(QLatin1Char(' '), 0, 0).toLower());
            QPushButton* ok = printButton(dialog);
            if (!window.choose(printers, QLatin1String(ProgramRoom::queueName())) || !ok || !window.click(ok)) {
                ADD_FAILURE() << "the queue could not be chosen and printed to";
                dialog.reject();
                return;
            }
            printed = true;
        });
        const QStringList before = tray.charts();
        ASSERT_TRUE(window.click(print));
        ASSERT_TRUE(window.settle());
        ASSERT_TRUE(printed) << window.takeMessages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(offered.contains(QLatin1String(ProgramRoom::queueName()))) << offered.join(", ").toStdString();
        QString sheet;
        EXPECT_TRUE(WindowDriver::waitFor(
            [&] {
                for (const QString& name : tray.charts())
                    if (!before.contains(name))
                        sheet = name;
                return !sheet.isEmpty();
            },
            120000))
            << room().cups()->errorLog().right(3000).toStdString();
        EXPECT_TRUE(WindowDriver::waitFor([&] { return room().cups()->idle(); }, 120000));
        EXPECT_EQ(window.takeMessages(), QStringList()) << "no box on the way";
    }
}
