// Printing a chart from the Test Chart page of printer profiling, on the program started the real
// way (its own start-up, so with the Qt plug-in folders it leaves): the print dialog lists the
// room's CUPS queue, the user chooses it and presses Print, and the sheets reach the lab's tray.
// A CMYK chart goes to the queue as the program's own PostScript, an RGB chart through Qt's
// printing. An instrument plugged in again while the print dialog is open leaves the chart as the
// page showed it when Print was pressed.
//
// Then the printer road as a new user takes it: Printer >
// Profiling, CMYK, a small patch set; the Test Chart page laid out for the scanning table on A5
// (two pages, one of them ending with a short row); Print through the print dialog onto the room's
// CUPS queue; then, as the person at the lab does it with the lab's own command (lumeroc-lab),
// each printed page laid on the table and the table's button pressed over the three corner
// patches the page asks for; the readings exported through the window's Save; Profile Settings
// (version 2, which the peer tools read); ICC Profile: named and built. Judged from outside:
// ArgyllCMS's profcheck of the built profile against the exported readings (txt2ti3).
// Also: Cancel while the table waits for a corner takes the page back to its start at once and
// frees the window. The same road with the published IT8.7/4 chart, and a press profiled from a
// published printing condition loaded as its measurements.
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "FileDialogAnswer.h"
#include "IDeviceControllerListener.h"
#include "LabCommand.h"
#include "MainFrame.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PublishedTi3.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkspaceUtilities.h"
#include "WorkflowTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

using lumeroc::test::openSections;
using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::ProgramRoom;
using lumeroc::test::WindowDriver;

namespace {

// The print dialog's list of printers: the combo box that offers the queue.
QComboBox* printerList(QDialog& dialog)
{
    return lumeroc::test::printDialogPrinters(dialog, QLatin1String(ProgramRoom::queueName()));
}

QPushButton* printButton(QDialog& dialog)
{
    return lumeroc::test::printDialogPrintButton(dialog);
}

constexpr int kWaitMs = 180000;
// The table and the instrument seated in its arm, as `lumeroc-lab instruments` lists the default lab.
const char* const kTable = "KT-2001";

// Runs a program to its end (at most limitMs); its standard output, or a failure with its error.
bool runProgram(const QString& program, const QStringList& arguments, QString* output, int limitMs = 120000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000) || !process.waitForFinished(limitMs)) {
        ADD_FAILURE() << program.toStdString() << " did not run: " << process.errorString().toStdString();
        return false;
    }
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (output)
        *output = out;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                      << QString::fromLocal8Bit(process.readAllStandardError()).toStdString() << out.toStdString();
        return false;
    }
    return true;
}

// What the person at the lab does: the lab's command, on the room's lab.
bool lab(const QStringList& arguments, QString* output = nullptr)
{
    return lumeroc::test::labCommand(room().labPath(), arguments, output);
}

// The charts of the tray with their sheet counts, as `lumeroc-lab sheets` lists them.
QMap<QString, int> sheets()
{
    QMap<QString, int> found;
    QString out;
    if (!lab({QStringLiteral("sheets")}, &out))
        return found;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        found.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1, 1).toInt());
    return found;
}

// Waits for the chart a print lays into the tray, one that was not there `before`: its name in
// `chart` (empty until then) and its count of sheets in `pages`; false when none comes.
bool awaitPrintedChart(const QMap<QString, int>& before, QString* chart, int* pages = nullptr)
{
    return WindowDriver::waitFor(
        [&] {
            const QMap<QString, int> now = sheets();
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                if (!before.contains(it.key()) && it.value() > 0) {
                    *chart = it.key();
                    if (pages)
                        *pages = it.value();
                }
            return !chart->isEmpty();
        },
        kWaitMs);
}

QString labelText(WindowDriver& window, const QString& name)
{
    const auto* label = window.byName<QLabel>(name);
    return label ? label->text() : QString();
}

// The item of a combo box whose text starts with `start`.
QString itemStarting(QComboBox* combo, const QString& start)
{
    if (combo)
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(start))
                return combo->itemText(i);
    return QString();
}

bool printThroughTheDialog(WindowDriver& window, QStringList* offered, const QString& shot = QString());

// From the Patch Set step, Next to the Test Chart step, laid out for the scanning table.
void nextToTheTablesTestChart(WindowDriver& window)
{
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    auto* device = window.byName<QComboBox>(QStringLiteral("deviceTypeComboBox"));
    ASSERT_NE(device, nullptr) << "the Test Chart page, at step " << window.currentStep();
    ASSERT_TRUE(window.choose(device, QStringLiteral("Kelt 2")));
    ASSERT_TRUE(window.settle());
}

struct Road
{
    WindowDriver& window = program();
    QString chart;   // the tray's chart of the printed job
    int pages = 0;
    bool userLevelAsItCame = false;   // the ICC Profile page's "User level" before createProfile

    QString message() { return labelText(window, QStringLiteral("_messageLabel")); }
    QPushButton* measureButton() { return window.byName<QPushButton>(QStringLiteral("measureButton")); }
    QPushButton* cancelButton() { return window.byName<QPushButton>(QStringLiteral("cancelButton")); }

    bool prompted(int position)
    {
        const QString prompt = QStringLiteral("Set position %1").arg(position);
        return WindowDriver::waitFor([&] { return message().startsWith(prompt); }, kWaitMs);
    }

    // The patch grid of printed sheet `page` as the operator sees it on the paper: rows, columns,
    // and the patches of its last row.
    bool grid(int page, int* rows, int* columns, int* lastRow = nullptr)
    {
        QString error;
        const auto sheet = virtuallab::PaperTray(room().lab().trayFolder()).load(chart, &error, page - 1);
        if (!sheet) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        *rows = sheet->rows();
        *columns = sheet->columns();
        if (lastRow)
            *lastRow = sheet->lastRowColumns();
        return *rows > 0 && *columns > 0;
    }

    // Patch Set: `patches` patches; Test Chart: the table's layout on the paper whose name starts
    // with `paper`; Print, through the dialog, onto the queue: the job's chart in the tray.
    void layOutAndPrint(int patches, const QString& paper, const QString& shot)
    {
        QWidget* count = window.byName(QStringLiteral("_numberPatchesTss"));
        ASSERT_NE(count, nullptr) << "the Patch Set page, at step " << window.currentStep();
        ASSERT_TRUE(window.type(count->findChild<QLineEdit*>(QStringLiteral("lineEdit")), QString::number(patches), true));
        ASSERT_TRUE(window.settle());
        ASSERT_NO_FATAL_FAILURE(layOutAndPrintTheChart(paper, shot));
    }

    // From the Patch Set step with its chart: Test Chart laid out for the table on the paper whose
    // name starts with `paper`, printed through the dialog onto the queue.
    void layOutAndPrintTheChart(const QString& paper, const QString& shot)
    {
        ASSERT_NO_FATAL_FAILURE(nextToTheTablesTestChart(window));
        auto* papers = window.byName<QComboBox>(QStringLiteral("paperFormatComboBox"));
        ASSERT_NE(papers, nullptr);
        const QString chosen = itemStarting(papers, paper);
        ASSERT_FALSE(chosen.isEmpty()) << paper.toStdString();
        ASSERT_TRUE(window.choose(papers, chosen));
        ASSERT_TRUE(window.settle());
        window.screenshot(QStringLiteral("printer-road-test-chart-") + shot);
        const QMap<QString, int> before = sheets();
        ASSERT_TRUE(printThroughTheDialog(window, nullptr));
        chart.clear();
        ASSERT_TRUE(awaitPrintedChart(before, &chart, &pages))
            << room().cups()->errorLog().right(3000).toStdString();
        EXPECT_EQ(window.takeMessages(), QStringList()) << "no box on the way";
    }

    // A printed sheet laid on the table for chart page `page` (the page's own unless `sheet` names
    // another), Measure, the button pressed over the cells the page asks for (`corners`: row and
    // column from 1), then the page reads every row.
    void measure(int page, const std::array<std::pair<int, int>, 3>& corners, int sheet = 0)
    {
        ASSERT_TRUE(WindowDriver::waitFor([&] { return measureButton() && measureButton()->isEnabled(); }, kWaitMs))
            << message().toStdString();
        ASSERT_TRUE(lab({QStringLiteral("place"), QLatin1String(kTable), chart, QString::number(sheet > 0 ? sheet : page)}));
        ASSERT_TRUE(window.click(measureButton()));
        for (int position = 1; position <= 3; ++position) {
            ASSERT_TRUE(prompted(position)) << "page " << page << ": " << message().toStdString();
            if (page == 1 && position == 3)
                window.screenshot(QStringLiteral("printer-road-corner"));
            const auto& cell = corners[size_t(position - 1)];
            ASSERT_TRUE(lab({QStringLiteral("press"), QLatin1String(kTable), QString::number(cell.first),
                             QString::number(cell.second)}));
        }
    }

    // After page `page` is read: the prompt for the next sheet, or the end of the run.
    bool read(int page)
    {
        const QString next = page < pages ? QStringLiteral("Please place page %1").arg(page + 1)
                                          : QStringLiteral("Measurement completed");
        return WindowDriver::waitFor([&] { return message().startsWith(next); }, kWaitMs);
    }

    // Every printed sheet laid on the table in turn, its corners pressed, until the run is complete.
    void measureEveryPage()
    {
        window.setMessageAnswers({QMessageBox::Ok});
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            int rows = 0, columns = 0;
            ASSERT_TRUE(grid(page, &rows, &columns));
            ASSERT_NO_FATAL_FAILURE(measure(page, {{{1, 1}, {rows, 1}, {rows, columns}}}));
            ASSERT_TRUE(read(page)) << message().toStdString() << "\n" << window.takeMessages().join('\n').toStdString();
        }
        EXPECT_TRUE(message().startsWith(QStringLiteral("Measurement completed successfully"))) << message().toStdString();
        for (const QString& box : window.takeMessages())
            EXPECT_TRUE(box.contains(QStringLiteral("The corner patches have been located"))) << box.toStdString();
    }

    // The readings exported as CGATS into `folder` through the step's Save; the files written.
    QStringList exportReadings(const QString& folder)
    {
        const QString cgats = QDir(folder).filePath(QStringLiteral("readings.txt"));
        window.answerNextFileDialog(cgats, QStringLiteral("Quorlen CGATS CIELab (*.txt)"));
        QStringList written;
        EXPECT_EQ(WindowDriver::visibleText(window.byName(QStringLiteral("_saveButton"))), QStringLiteral("Save"));
        if (!window.clickName(QStringLiteral("_saveButton")) || !window.settle())
            return written;
        EXPECT_TRUE(WindowDriver::waitFor(
            [&] { return !(written = QDir(folder).entryList({QStringLiteral("readings*.txt")}, QDir::Files)).isEmpty(); },
            kWaitMs));
        // The box after the export names every file written.
        const QString exportBoxes = window.takeMessages().join('\n');
        for (const QString& file : written)
            EXPECT_TRUE(exportBoxes.contains(QDir(folder).filePath(file))) << exportBoxes.toStdString();
        return written;
    }

    // Next up to Profile Settings, its version 2 chosen (the peer tools read it) and the reverse
    // tables small.
    void toProfileSettings()
    {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
        for (int step = 0; step < 3 && !window.byName(QStringLiteral("_advancedSettingsButton")); ++step) {
            ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
            ASSERT_TRUE(window.settle());
        }
        // The sections open that the user folded before (or that start folded).
        ASSERT_NO_FATAL_FAILURE(openSections(window, {"_advancedSettingsButton", "_tablesButton"}));
        ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("_versionComboBox")), QStringLiteral("Version 2")));
        ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("_bToATableSizeComboBox")), QStringLiteral("Small")));
        ASSERT_TRUE(window.settle());
    }

    // From Profile Settings, Next to ICC Profile: the user's colour folder, the name `name`, Create;
    // the profile's path once the page shows the result.
    void createProfile(const QString& name, const QString& shot, QString* profile)
    {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
        auto* create = window.byName<QPushButton>(QStringLiteral("createProfileButton"));
        ASSERT_NE(create, nullptr) << "the ICC Profile page, at step " << window.currentStep();
        EXPECT_EQ(WindowDriver::visibleText(create), QStringLiteral("Create and save profile"));
        auto* user = window.byName<QCheckBox>(QStringLiteral("userLevelCheckBox"));
        ASSERT_NE(user, nullptr);
        userLevelAsItCame = user->isChecked();
        if (!user->isChecked()) {
            ASSERT_TRUE(window.click(user));
        }
        auto* nameField = window.byName<QLineEdit>(QStringLiteral("profileNameLineEdit"));
        ASSERT_NE(nameField, nullptr);
        // Typed over the proposed name (the driver types into a field as a user replaces its text).
        ASSERT_TRUE(window.type(nameField, name));
        ASSERT_TRUE(window.click(create));
        QLabel* summary = nullptr;
        ASSERT_TRUE(WindowDriver::waitFor(
            [&] { return (summary = window.byName<QLabel>(QStringLiteral("builtProfileSummary"))) != nullptr; }, 900000))
            << window.takeMessages().join('\n').toStdString();
        ASSERT_TRUE(window.settle());
        window.screenshot(shot);
        *profile = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                       .filePath(QStringLiteral("icc/%1.icm").arg(name));
        ASSERT_TRUE(QFileInfo::exists(*profile)) << summary->text().toStdString();
        EXPECT_TRUE(summary->text().contains(*profile)) << summary->text().toStdString();
        EXPECT_EQ(window.takeMessages(), QStringList());
    }
};

// ArgyllCMS's profcheck of `profile` against the readings of the M0 export among `written` (in
// `folder`), made a .ti3 by txt2ti3: its average and largest CIEDE2000.
void profcheck(const QString& folder, const QStringList& written, const QString& profile, double* mean, double* largest)
{
    // The profile is built from the readings without ultraviolet (M0), the settings' default.
    const QStringList m0 = written.filter(QStringLiteral("M0"));
    ASSERT_EQ(1, m0.size()) << written.join(' ').toStdString();
    QString out;
    ASSERT_TRUE(runProgram(QStringLiteral("txt2ti3"), {QDir(folder).filePath(m0.first()), QDir(folder).filePath(QStringLiteral("readings"))}, &out));
    ASSERT_TRUE(runProgram(QStringLiteral("profcheck"),
                           {QStringLiteral("-k"), QDir(folder).filePath(QStringLiteral("readings.ti3")), profile}, &out));
    const QRegularExpressionMatch figures =
        QRegularExpression(QStringLiteral("max\\. = ([0-9.]+), avg\\. = ([0-9.]+)")).match(out);
    ASSERT_TRUE(figures.hasMatch()) << out.toStdString();
    std::cout << "profcheck: " << out.trimmed().section(QLatin1Char('\n'), -1).toStdString() << std::endl;
    *largest = figures.captured(1).toDouble();
    *mean = figures.captured(2).toDouble();
}

// The advanced list, the printer's colour space and Printer > Profiling.
bool startPrinterProfiling(WindowDriver& window, const QString& colorSpace)
{
    return lumeroc::test::toAdvancedList(window)
           && window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), colorSpace) && window.settle()
           && window.clickName(QStringLiteral("btnPrinterProfiling")) && window.settle();
}

// CMYK printer profiling started from the Advanced list and Next up to its Measurement step.
void toCmykMeasurementStep(WindowDriver& window)
{
    ASSERT_TRUE(startPrinterProfiling(window, QStringLiteral("CMYK Printer")));
    for (int step = 0; step < 4 && window.currentStep() != StepMeasurement; ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_TRUE(window.waitForStep(StepMeasurement));
}

// The Test Chart page's Print, the print dialog answered with the room's queue and its Print
// button. The queues the dialog offered go to `offered`; `shot` names the dialog's picture.
bool printThroughTheDialog(WindowDriver& window, QStringList* offered, const QString& shot)
{
    bool printed = false;
    window.answerNextDialog(QStringLiteral("QPrintDialog"), [&](QDialog& dialog) {
        QComboBox* printers = printerList(dialog);
        if (!printers) {
            ADD_FAILURE() << "the print dialog lists no queue named " << ProgramRoom::queueName();
            dialog.reject();
            return;
        }
        for (int i = 0; offered && i < printers->count(); ++i)
            *offered << printers->itemText(i);
        if (!shot.isEmpty())
            window.screenshot(shot);
        QPushButton* ok = printButton(dialog);
        if (!window.choose(printers, QLatin1String(ProgramRoom::queueName())) || !ok || !window.click(ok)) {
            ADD_FAILURE() << "the queue could not be chosen and printed to";
            dialog.reject();
            return;
        }
        printed = true;
    });
    if (!window.clickName(QStringLiteral("_btnPrint")) || !window.settle())
        return false;
    if (!printed)
        ADD_FAILURE() << "nothing printed: " << window.takeMessages().join(QLatin1Char('\n')).toStdString();
    return printed;
}

} // namespace

// Basic mode as a new user takes it with the default lab, as the README tells it: the landing
// page's Printer Profiling, whose steps are Printer, Measurement, Lighting and ICC Profile; the
// lab's queue under "Select printer", A4 and the "Small" chart (400 patches) on the printer page,
// laid out for the scanning table the lab connects; "Print..." through the dialog; Measurement on
// the table, the sheet laid, Measure, and its corners pressed with the lab's command; Lighting as
// it comes (D50); ICC Profile: the file name given and "Create and save profile" pressed, the page
// saying where it saved the profile and how closely it fits; a CMYK output profile that Little CMS
// reads. (Basic mode offers no export of the readings: the Advanced road above judges a profile
// against them.)
TEST(PrinterRoad, TheBasicRoadFromPrinterToProfile)
{
    Road road;
    WindowDriver& window = road.window;
    ASSERT_NE(room().cups(), nullptr);
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    ASSERT_TRUE(window.clickText(QStringLiteral("Basic")));
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("basic-road-landing"));
    auto* entry = window.byName<QPushButton>(QStringLiteral("_printerProfilingButton"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(WindowDriver::visibleText(entry).simplified(), QStringLiteral("Printer Profiling"));
    ASSERT_TRUE(window.click(entry));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(lumeroc::test::stepNames(window), (QStringList{QStringLiteral("Printer"), QStringLiteral("Measurement"),
                                                             QStringLiteral("Lighting"), QStringLiteral("ICC Profile")}));
    window.screenshot(QStringLiteral("basic-road-printer"));
    EXPECT_NE(window.byText(QStringLiteral("Select printer:")), nullptr);
    auto* printers = window.byName<QComboBox>(QStringLiteral("_printerComboBox"));
    ASSERT_NE(printers, nullptr) << "the printer page, at step " << window.currentStep();
    ASSERT_TRUE(window.choose(printers, QLatin1String(ProgramRoom::queueName())));
    auto* papers = window.byName<QComboBox>(QStringLiteral("_paperComboBox"));
    ASSERT_NE(papers, nullptr);
    ASSERT_TRUE(window.choose(papers, itemStarting(papers, QStringLiteral("Paper Size A4 "))));
    auto* sizes = window.byName<QComboBox>(QStringLiteral("_testChartSizeComboBox"));
    ASSERT_NE(sizes, nullptr);
    ASSERT_TRUE(window.choose(sizes, itemStarting(sizes, QStringLiteral("Small"))));
    ASSERT_TRUE(window.settle());
    // The page lays the chart out for the instrument the lab connected last: the table, as the
    // program finds the default lab's instruments when it starts (this road runs first in this
    // program for that reason: the roads after it plug instruments in again in their own order).
    EXPECT_EQ(QStringLiteral("Kelt 2"), labelText(window, QStringLiteral("_deviceLabel")));
    window.screenshot(QStringLiteral("basic-road-printer"));

    EXPECT_EQ(WindowDriver::visibleText(window.byName(QStringLiteral("_btnPrint"))), QStringLiteral("Print..."));
    const QMap<QString, int> before = sheets();
    ASSERT_TRUE(printThroughTheDialog(window, nullptr));
    ASSERT_TRUE(awaitPrintedChart(before, &road.chart, &road.pages))
        << room().cups()->errorLog().right(3000).toStdString();
    EXPECT_EQ(window.takeMessages(), QStringList()) << "no box on the way";
    std::cout << "basic road: " << road.pages << " sheet(s)" << std::endl;

    // Measurement: the table's page; every sheet laid, Measure, and its corners pressed.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("basic-road-measurement"));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return road.measureButton() != nullptr; }, kWaitMs));
    EXPECT_EQ(WindowDriver::visibleText(road.measureButton()), QStringLiteral("Measure"));
    ASSERT_NO_FATAL_FAILURE(road.measureEveryPage());
    window.screenshot(QStringLiteral("basic-road-measured"));

    // Lighting (the default D50 kept), then ICC Profile: named and created.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_EQ(QStringLiteral("Lighting"), window.title());
    bool d50 = false;
    for (QComboBox* box : window.window().findChildren<QComboBox*>())
        d50 = d50 || (box->isVisible() && box->currentText().contains(QLatin1String("D50")));
    EXPECT_TRUE(d50) << "the Lighting page shows D50";
    window.screenshot(QStringLiteral("basic-road-lighting"));
    QString profile;
    ASSERT_NO_FATAL_FAILURE(road.createProfile(QStringLiteral("Basic Press"), QStringLiteral("basic-road-profile"), &profile));
    EXPECT_TRUE(road.userLevelAsItCame) << "the profile goes to the user's ICC folder as the page comes";
    // Where it saved the profile, and how closely it fits the Small chart's patches.
    const QString summary = WindowDriver::visibleText(window.byName(QStringLiteral("builtProfileSummary")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Against the 400 measured patches it was built from: mean CIEDE2000 ")))
        << summary.toStdString();
    // Little CMS takes it as a CMYK output profile.
    cmsHPROFILE read = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    ASSERT_NE(read, nullptr) << profile.toStdString();
    EXPECT_EQ(cmsSigOutputClass, cmsGetDeviceClass(read));
    EXPECT_EQ(cmsSigCmykData, cmsGetColorSpace(read));
    cmsCloseProfile(read);
}

TEST(PrintRoad, TheTestChartPagePrintsThroughTheDialogOntoTheQueue)
{
    WindowDriver& window = program();
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    ASSERT_NE(room().cups(), nullptr);
    const virtuallab::PaperTray tray(room().lab().trayFolder());

    for (const QString& printer : {QStringLiteral("CMYK Printer"), QStringLiteral("RGB Printer")}) {
        SCOPED_TRACE(printer.toStdString());
        ASSERT_TRUE(startPrinterProfiling(window, printer));
        // Next through the steps before the chart (the patch set) to the Test Chart page.
        for (int step = 0; step < 6 && !window.byName(QStringLiteral("_btnPrint")); ++step) {
            ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
            ASSERT_TRUE(window.settle());
        }
        ASSERT_NE(window.byName(QStringLiteral("_btnPrint")), nullptr) << "the Test Chart page, at step " << window.currentStep();
        window.screenshot(QStringLiteral("print-road-chart-") + printer.section(QLatin1Char(' '), 0, 0).toLower());

        QStringList offered;
        const QStringList before = tray.charts();
        ASSERT_TRUE(printThroughTheDialog(window, &offered,
                                          QStringLiteral("print-road-dialog-") + printer.section(QLatin1Char(' '), 0, 0).toLower()));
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

namespace {

// Hears an instrument family's controller connect and disconnect (after the pages registered
// before it, which the controller tells first).
struct ConnectionWatch : TorvaneDevice::IDeviceControllerListener
{
    std::atomic<int> connects{0}, disconnects{0};
    bool connected = true;
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int) override
    {
        const bool now = controller->isConnected();
        if (now != connected)
            ++(now ? connects : disconnects);
        connected = now;
    }
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>&) override {}
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string) override {}
    void deviceControllerDidFail(TorvaneDevice::DeviceController*, int) override {}
};

} // namespace

// The chart printed is the chart the page shows and the Measurement step reads: an instrument that
// connects while the print dialog is open (its cable pushed in again, with the lab's command)
// changes neither the chart's instrument nor its layout, during the dialog or after it.
TEST(PrintRoad, AnInstrumentConnectingUnderThePrintDialogLeavesTheChartAsPrinted)
{
    WindowDriver& window = program();
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    ASSERT_TRUE(startPrinterProfiling(window, QStringLiteral("CMYK Printer")));
    for (int step = 0; step < 6 && !window.byName(QStringLiteral("_btnPrint")); ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_NE(window.byName(QStringLiteral("_btnPrint")), nullptr) << "the Test Chart page, at step " << window.currentStep();
    namespace dc = DeviceConstants;
    auto* table = TorvaneDevice::DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierKelt);
    auto* handheld = TorvaneDevice::DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel);
    ASSERT_TRUE(table && handheld);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return table->isConnected() && handheld->isConnected(); }, kWaitMs));
    ASSERT_TRUE(window.settle());
    // What the page shows of the chart: the instrument, the pages and whether they lie landscape.
    const auto shown = [&] {
        auto* instrument = window.byName<QComboBox>(QStringLiteral("deviceTypeComboBox"));
        auto* pages = window.byName<QLabel>(QStringLiteral("_pageLabel"));
        auto* preview = window.byName<QLabel>(QStringLiteral("_previewLabel"));
        if (!instrument || !pages || !preview || !preview->pixmap())
            return QString();
        const QSize size = preview->pixmap()->size();
        return instrument->currentText() + QStringLiteral(" | ") + pages->text()
             + (size.width() > size.height() ? QStringLiteral(" | landscape") : QStringLiteral(" | portrait"));
    };
    const QString before = shown();
    ASSERT_FALSE(before.isEmpty());
    // The instrument the chart is not laid out for connects again: the page would follow it.
    const bool onTable = before.startsWith(QStringLiteral("Kelt"));
    TorvaneDevice::DeviceController* replugged = onTable ? handheld : table;
    const QString serial = onTable ? QStringLiteral("SP2-1001") : QLatin1String(kTable);
    ConnectionWatch watch;
    replugged->addListener(&watch);
    QString during;
    window.answerNextDialog(QStringLiteral("QPrintDialog"), [&](QDialog& dialog) {
        const bool heard = lab({QStringLiteral("unplug"), serial})
                        && WindowDriver::waitFor([&] { return watch.disconnects > 0; }, kWaitMs)
                        && lab({QStringLiteral("plug"), serial})
                        && WindowDriver::waitFor([&] { return watch.connects > 0; }, kWaitMs);
        QCoreApplication::processEvents();
        during = shown();
        window.screenshot(QStringLiteral("print-road-dialog-replugged"));
        dialog.reject();
        EXPECT_TRUE(heard) << serial.toStdString() << " was not unplugged and plugged in again";
    });
    ASSERT_TRUE(window.clickName(QStringLiteral("_btnPrint")));
    ASSERT_TRUE(window.settle());
    replugged->removeListener(&watch);
    EXPECT_EQ(before.toStdString(), during.toStdString()) << "under the dialog";
    EXPECT_EQ(before.toStdString(), shown().toStdString()) << "after the dialog";
    window.screenshot(QStringLiteral("print-road-after-replug"));
    EXPECT_EQ(window.takeMessages(), QStringList()) << "no box on the way";
}

TEST(PrinterRoad, PrintedPlacedPressedMeasuredBuilt)
{
    Road road;
    WindowDriver& window = road.window;
    ASSERT_NE(room().cups(), nullptr);
    ASSERT_TRUE(startPrinterProfiling(window, QStringLiteral("CMYK Printer")));

    ASSERT_NO_FATAL_FAILURE(road.layOutAndPrint(400, QStringLiteral("Paper Size A5 "), QStringLiteral("a5")));
    EXPECT_EQ(2, road.pages) << "two sheets";

    // Measurement: the table's page.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(WindowDriver::waitFor([&] { return road.measureButton() && road.measureButton()->isEnabled(); }, kWaitMs))
        << "the table's page is ready; step " << window.currentStep() << ": "
        << labelText(window, QStringLiteral("_messageLabel")).toStdString();
    window.screenshot(QStringLiteral("printer-road-measurement"));

    // The window is locked while the table waits for a corner; Cancel takes the page back to its
    // start at once and frees the window.
    QWidget* home = window.byName(QStringLiteral("barHome"));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(lab({QStringLiteral("place"), QLatin1String(kTable), road.chart, QStringLiteral("1")}));
    ASSERT_TRUE(window.click(road.measureButton()));
    ASSERT_TRUE(road.prompted(1)) << road.message().toStdString();
    EXPECT_FALSE(home->isEnabled());
    window.screenshot(QStringLiteral("printer-road-corner-wait"));
    ASSERT_TRUE(road.cancelButton() && road.cancelButton()->isEnabled());
    ASSERT_TRUE(window.click(road.cancelButton()));
    EXPECT_TRUE(WindowDriver::waitFor(
        [&] { return road.measureButton()->isEnabled() && road.message().startsWith(QStringLiteral("Press \"Measure\"")); },
        1000))
        << road.message().toStdString();
    EXPECT_TRUE(WindowDriver::waitFor([&] { return home->isEnabled(); }, 1000));

    // Each sheet on the table, its corners pressed where the page's markers are: the top left patch,
    // the bottom left one, and the bottom right cell of the page's grid. Before page 2 the first
    // sheet is laid there again by mistake: the page refuses its readings, and Cancel leaves the
    // page at its start and the window whole.
    window.setMessageAnswers({QMessageBox::Ok});
    int shortRows = 0;   // sheets whose last row is short of the grid's columns
    for (int page = 1; page <= road.pages; ++page) {
        SCOPED_TRACE(page);
        int rows = 0, columns = 0, lastRow = 0;
        ASSERT_TRUE(road.grid(page, &rows, &columns, &lastRow));
        std::cout << "sheet " << page << ": " << rows << " x " << columns << ", last row " << lastRow << std::endl;
        shortRows += lastRow < columns ? 1 : 0;
        if (page == 1) {
            // The last corner pressed a patch short of the bottom row's last printed patch (the
            // patch the prompt names; the page's marker shows the grid's corner, a cell further):
            // the page is read out of step and refused, named patch by patch; Retry leaves it unread.
            // (Its colours may look wrong first: the user goes on, as the question offers.)
            window.setMessageAnswer(QStringLiteral("The test chart colors differ"), QMessageBox::Ok);
            window.setMessageAnswer(QStringLiteral("do not fit the test chart"), QMessageBox::Retry);
            road.measure(page, {{{1, 1}, {rows, 1}, {rows, columns - 2}}});
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(WindowDriver::waitFor([&] { return road.measureButton()->isEnabled(); }, kWaitMs))
                << road.message().toStdString();
            const QStringList refusal = window.takeMessages().filter(QStringLiteral("do not fit the test chart"));
            ASSERT_EQ(1, refusal.size()) << road.message().toStdString();
            EXPECT_TRUE(refusal.first().contains(QStringLiteral("row "))) << refusal.first().toStdString();
            EXPECT_TRUE(road.message().contains(QStringLiteral("measure it again"))) << road.message().toStdString();
            window.screenshot(QStringLiteral("printer-road-refused"));
        }
        if (page == 2) {
            window.setMessageAnswer(QStringLiteral("The test chart colors differ"), QMessageBox::Cancel);
            road.measure(page, {{{1, 1}, {rows, 1}, {rows, columns}}}, 1);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(WindowDriver::waitFor([&] { return road.measureButton()->isEnabled(); }, kWaitMs))
                << road.message().toStdString();
            // Refused by its colours (the question answered Cancel) or, where they pass, by its
            // patches that do not fit page 2 (Retry), whichever of the page's checks finds it first.
            const QStringList boxes = window.takeMessages();
            const bool byColours = boxes.filter(QStringLiteral("The test chart colors differ")).size() == 1;
            const bool byPatches = boxes.filter(QStringLiteral("The readings of page 2 do not fit the test chart")).size() == 1;
            EXPECT_TRUE(byColours != byPatches) << boxes.join('\n').toStdString();
            EXPECT_TRUE(road.message().contains(byColours ? QStringLiteral("Lay page 2 on the table")
                                                          : QStringLiteral("please measure it again")))
                << road.message().toStdString();
            window.screenshot(QStringLiteral("printer-road-wrong-sheet"));
            for (const char* bar : {"barHome", "barSaveWorkflow", "_nextButton", "_saveButton"}) {
                QWidget* w = window.byName(QLatin1String(bar));
                EXPECT_TRUE(w && w->isEnabled()) << bar << " is there and answers";
            }
        }
        road.measure(page, {{{1, 1}, {rows, 1}, {rows, columns}}});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(road.read(page)) << road.message().toStdString() << "\n" << window.takeMessages().join('\n').toStdString();
    }
    EXPECT_TRUE(road.message().startsWith(QStringLiteral("Measurement completed successfully")))
        << road.message().toStdString();
    EXPECT_EQ(shortRows, 1) << "400 patches on two A5 sheets: one sheet ends with a short row, and was read whole";
    window.screenshot(QStringLiteral("printer-road-measured"));
    for (const QString& box : window.takeMessages())
        EXPECT_TRUE(box.contains(QStringLiteral("The corner patches have been located"))) << box.toStdString();

    // The readings exported as CGATS through the step's Save.
    // A folder of this run's own: files of an earlier run would answer for this one.
    const QTemporaryDir work(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("road-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const QString folder = work.path();
    const QStringList written = road.exportReadings(folder);
    ASSERT_FALSE(written.isEmpty());

    // Profile Settings: version 2, the reverse tables small.
    ASSERT_NO_FATAL_FAILURE(road.toProfileSettings());
    window.screenshot(QStringLiteral("printer-road-settings"));

    // The settings kept as a file through the window's Save, then a change undone by loading it back
    // through Load (the file's white point not taken, no copy into the workspace).
    const QString settingsFile = QDir(folder).filePath(QStringLiteral("Road settings.sxf"));
    window.answerNextFileDialog(settingsFile, QStringLiteral("Profile setting files (*.sxf)"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_saveButton")));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(settingsFile); }, kWaitMs));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(QStringLiteral("Road settings"), window.byName<QLabel>(QStringLiteral("_printerProfileSettingsLabel"))->text());
    auto* reverse = window.byName<QComboBox>(QStringLiteral("_bToATableSizeComboBox"));
    ASSERT_TRUE(window.choose(reverse, QStringLiteral("Large")));
    window.setMessageAnswer(QStringLiteral("Would you like to use the white point settings from the file that you "
                                           "selected to load?"),
                            QMessageBox::No);
    window.setMessageAnswer(QStringLiteral("Would you like to copy this file to the "), QMessageBox::No);
    window.answerNextFileDialog(settingsFile, QStringLiteral("Profile Settings (*.sxf )"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return reverse->currentText() == QStringLiteral("Small"); }, kWaitMs))
        << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(QStringLiteral("Road settings"), window.byName<QLabel>(QStringLiteral("_printerProfileSettingsLabel"))->text());
    EXPECT_EQ(QStringLiteral("Version 2"), window.byName<QComboBox>(QStringLiteral("_versionComboBox"))->currentText());
    window.takeMessages();

    // ICC Profile: the user's colour folder, a name, Create; the page shows the result.
    QString profile;
    ASSERT_NO_FATAL_FAILURE(road.createProfile(QStringLiteral("Road Press"), QStringLiteral("printer-road-profile"), &profile));

    // ArgyllCMS: the exported readings as a .ti3, our profile checked against them.
    double mean = 0, largest = 0;
    ASSERT_NO_FATAL_FAILURE(profcheck(folder, written, profile, &mean, &largest));
    RecordProperty("profcheck_mean_dE2000", QString::number(mean).toStdString());
    EXPECT_LE(mean, 0.1);
    EXPECT_LE(largest, 0.5);
}

// The standard charts made from the published data (ECI 2002, IT8.7/3, IT8.7/4) are among a CMYK
// printer's test charts in the asset tree; the IT8.7/4 chart, loaded on the Patch Set step, becomes
// the chart with its 1,617 patches; the Test Chart step lays it out for the table, it is printed,
// each sheet read on the table, the readings exported and a profile built from them. The export
// carries the published chart's device values in its order; ArgyllCMS's profcheck judges the
// profile against the exported readings.
TEST(PrinterRoad, TheIt874ChartIsLaidOutPrintedMeasuredAndProfiled)
{
    Road road;
    WindowDriver& window = road.window;
    ASSERT_NE(room().cups(), nullptr);
    ASSERT_TRUE(startPrinterProfiling(window, QStringLiteral("CMYK Printer")));
    EXPECT_EQ(lumeroc::test::stepNames(window),
              (QStringList{QStringLiteral("Patch Set"), QStringLiteral("Test Chart"), QStringLiteral("Measurement"),
                           QStringLiteral("Lighting"), QStringLiteral("Profile Settings"), QStringLiteral("ICC Profile")}));
    auto* count = window.byName<QWidget>(QStringLiteral("_numberPatchesTss"));
    ASSERT_NE(count, nullptr) << "the Patch Set page, at step " << window.currentStep();
    auto* tree = window.byName<QTreeView>(QStringLiteral("assetTreeView"));
    ASSERT_NE(tree, nullptr);
    for (const char* name : {"ECI 2002 CMYK visual.txf", "IT8.7-3 CMYK visual 1P Kelt Scan Moldrin5.txf",
                             "IT8.7-4 CMYK visual 1P Tabro.txf"}) {
        const QModelIndex row = lumeroc::test::listedRow(*tree, QLatin1String(name), kWaitMs);
        EXPECT_TRUE(row.isValid()) << "the tree lists " << name;
        EXPECT_EQ(row.parent().data().toString(), QStringLiteral("Test Charts")) << name;
    }
    // The page's Load, the file dialog answered with that chart of the test charts.
    window.setMessageAnswer(QStringLiteral("Would you like to copy this file to the "), QMessageBox::No);
    window.answerNextFileDialog(QDir(WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK))
                                    .filePath(QStringLiteral("IT8.7-4 CMYK visual 1P Tabro.txf")));
    EXPECT_EQ(WindowDriver::visibleText(window.byName(QStringLiteral("_importButton"))), QStringLiteral("Load"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")));
    ASSERT_TRUE(window.settle());
    auto* shown = count->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return shown->text() == QLatin1String("1617"); }, 10000))
        << "patches shown: " << shown->text().toStdString() << "; " << window.takeMessages().join('\n').toStdString();
    window.screenshot(QStringLiteral("printer-road-it874-patch-set"));

    ASSERT_NO_FATAL_FAILURE(road.layOutAndPrintTheChart(QStringLiteral("Paper Size A4 "), QStringLiteral("it874")));
    std::cout << "IT8.7/4 on A4: " << road.pages << " sheets" << std::endl;
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_NO_FATAL_FAILURE(road.measureEveryPage());
    window.screenshot(QStringLiteral("printer-road-it874-measured"));

    const QTemporaryDir work(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("road-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const QStringList written = road.exportReadings(work.path());
    const QStringList m0 = written.filter(QStringLiteral("M0"));
    ASSERT_EQ(1, m0.size()) << written.join(' ').toStdString();

    // The export's device values, read by Little CMS, are the published chart's in its order.
    const QVector<lumeroc::test::PublishedReading> published =
        lumeroc::test::readPublishedTi3(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"));
    ASSERT_EQ(1617, published.size()) << "icc-profiles-free's FOGRA39L.ti3";
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(QDir(work.path()).filePath(m0.first())).constData());
    ASSERT_NE(it8, nullptr);
    ASSERT_EQ(1617, int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")));
    int differing = 0;
    for (int row = 0; row < 1617; ++row)
        for (int ink = 0; ink < 4; ++ink) {
            const char* fields[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
            if (std::abs(cmsIT8GetDataRowColDbl(it8, row, cmsIT8FindDataFormat(it8, fields[ink]))
                         - published[row].cmyk[size_t(ink)]) > 1e-6 && differing++ < 5)
                ADD_FAILURE() << "patch " << row + 1 << " " << fields[ink] << ": "
                              << cmsIT8GetDataRowColDbl(it8, row, cmsIT8FindDataFormat(it8, fields[ink]))
                              << " against the published " << published[row].cmyk[size_t(ink)];
        }
    cmsIT8Free(it8);
    EXPECT_EQ(0, differing);

    ASSERT_NO_FATAL_FAILURE(road.toProfileSettings());
    QString profile;
    ASSERT_NO_FATAL_FAILURE(road.createProfile(QStringLiteral("Road IT8 Press"), QStringLiteral("printer-road-it874-profile"), &profile));
    double mean = 0, largest = 0;
    ASSERT_NO_FATAL_FAILURE(profcheck(work.path(), written, profile, &mean, &largest));
    EXPECT_LE(mean, 0.1);
    EXPECT_LE(largest, 0.5);
}

// A profile of a published printing condition: Printer > Profiling, the measurement step's Load,
// whose file dialog opens in the Measurements folder, answered with "FOGRA39L.mxf" of
// ReferenceMeasurements beside it, the workspace's reference conditions (the published L*a*b* of
// FOGRA39, no spectra), then Profile Settings and ICC Profile as for a chart read on the table.
// Little CMS judges the profile against the published file itself: its CMYK through the profile's
// colorimetric table (absolute: the published L*a*b* are of the paper's own white) against
// the published L*a*b* (CIEDE2000).
TEST(PrinterRoad, AProfileIsBuiltFromAPublishedPrintingCondition)
{
    Road road;
    WindowDriver& window = road.window;
    ASSERT_NO_FATAL_FAILURE(toCmykMeasurementStep(window));
    // The file dialog opens in the Measurements folder; the published conditions lie beside it, in
    // ReferenceMeasurements.
    QString openedIn;
    window.answerNextDialog(QStringLiteral("QFileDialog"), [&openedIn](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        openedIn = files.directory().absolutePath();
        lumeroc::test::fillFileDialog(files, QDir(openedIn).filePath(QStringLiteral("../ReferenceMeasurements/FOGRA39L.mxf")));
    });
    window.setMessageAnswer(QStringLiteral("Would you like to copy this file to the "), QMessageBox::No);
    window.setMessageAnswers({QMessageBox::Ok});
    ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")) && window.settle(kWaitMs));
    EXPECT_EQ(QDir(openedIn), QDir(WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK))) << openedIn.toStdString();
    EXPECT_EQ(QFileInfo(openedIn).fileName(), QStringLiteral("Measurements"));
    EXPECT_EQ(QFileInfo(QFileInfo(openedIn).path()).fileName(), QStringLiteral("ColorSpaceCMYK")) << openedIn.toStdString();
    EXPECT_EQ(window.takeMessages(), QStringList()) << "no box on the way";
    EXPECT_NE(window.byText(QStringLiteral("FOGRA39L")), nullptr) << "the page is titled with the condition";
    window.screenshot(QStringLiteral("printer-road-fogra39l-measurement"));

    ASSERT_NO_FATAL_FAILURE(road.toProfileSettings());
    QString profile;
    ASSERT_NO_FATAL_FAILURE(road.createProfile(QStringLiteral("Road FOGRA39L"), QStringLiteral("printer-road-fogra39l-profile"), &profile));

    const QVector<lumeroc::test::PublishedReading> published =
        lumeroc::test::readPublishedTi3(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"));
    ASSERT_EQ(1617, published.size()) << "icc-profiles-free's FOGRA39L.ti3";
    cmsHPROFILE built = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    ASSERT_NE(built, nullptr);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(built, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    ASSERT_NE(toLab, nullptr);
    std::vector<double> errors;
    for (const auto& reading : published) {
        cmsCIELab out;
        cmsDoTransform(toLab, reading.cmyk.data(), &out, 1);
        const cmsCIELab want{reading.lab[0], reading.lab[1], reading.lab[2]};
        errors.push_back(cmsCIE2000DeltaE(&out, &want, 1, 1, 1));
    }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(built);
    std::sort(errors.begin(), errors.end());
    double mean = 0;
    for (double e : errors)
        mean += e / double(errors.size());
    std::cout << "FOGRA39L through the built profile: mean " << mean << ", p95 " << errors[size_t(errors.size() * 95 / 100)]
              << ", largest " << errors.back() << " dE00" << std::endl;
    EXPECT_LE(mean, 0.1);
    EXPECT_LE(errors.back(), 1.0);
}

// The scanning table's chart on A4 portrait, as the page lays it out with its defaults: every patch
// within the table's reach, so the first sheet laid on the table reads whole.
TEST(PrinterRoad, TheTablesChartOnA4PortraitIsReadWhole)
{
    Road road;
    WindowDriver& window = road.window;
    ASSERT_TRUE(startPrinterProfiling(window, QStringLiteral("CMYK Printer")));
    ASSERT_NO_FATAL_FAILURE(road.layOutAndPrint(1000, QStringLiteral("Paper Size A4 "), QStringLiteral("a4")));
    ASSERT_GE(road.pages, 2);
    int rows = 0, columns = 0;
    ASSERT_TRUE(road.grid(1, &rows, &columns));
    std::cout << "A4 sheet 1: " << rows << " x " << columns << " of " << road.pages << " sheets" << std::endl;
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    window.setMessageAnswers({QMessageBox::Ok});
    road.measure(1, {{{1, 1}, {rows, 1}, {rows, columns}}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WindowDriver::waitFor([&] { return road.message().startsWith(QStringLiteral("Please place page 2")); },
                                      kWaitMs))
        << road.message().toStdString();
    for (const QString& box : window.takeMessages())
        EXPECT_TRUE(box.contains(QStringLiteral("The corner patches have been located"))) << box.toStdString();
}

// The partner printer's calibration chart, from the partner printers' list: the page shows the
// chart and Print sends it to the printer chosen on the page, the room's queue.
TEST(PartnerRoad, TheCalibrationChartIsShownAndPrinted)
{
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnPartnerPrinters")));
    ASSERT_TRUE(window.clickName(QStringLiteral("btnDastrinCalibration")));
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("partner-calibration-chart"));
    const QMap<QString, int> before = sheets();
    ASSERT_TRUE(printThroughTheDialog(window, nullptr));
    QString printed;
    EXPECT_TRUE(awaitPrintedChart(before, &printed))
        << room().cups()->errorLog().right(3000).toStdString();
    EXPECT_EQ(window.takeMessages(), QStringList()) << "no box on the way";
}


// A copy of the published condition broken at one line, loaded as a user loads any measurement
// document: the page's one box names the file, the line and the element the reader stopped at, and
// the chart keeps what it had. A break in the version information is told by the box of a file
// without a version.
TEST(MeasurementDocumentRoad, AMalformedDocumentIsRefusedWithItsLine)
{
    Road road;
    WindowDriver& window = road.window;
    ASSERT_NO_FATAL_FAILURE(toCmykMeasurementStep(window));
    QFile published(
        QDir(WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK)).filePath(QStringLiteral("FOGRA39L.mxf")));
    ASSERT_TRUE(published.open(QIODevice::ReadOnly)) << published.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(published.readAll()).split(QLatin1Char('\n'));
    // The third patch's lines: its cyan value and the end of its colour.
    int cyan = -1, close = -1;
    for (int i = 0, seen = 0; i < lines.size() && close < 0; ++i) {
        if (lines[i].contains(QLatin1String("<cc:Cyan>")) && ++seen == 3)
            cyan = i;
        if (cyan >= 0 && lines[i].contains(QLatin1String("</cc:ColorCMYK>")))
            close = i;
    }
    ASSERT_GT(close, cyan);
    ASSERT_GT(cyan, 0);
    const int creator = int(lines.indexOf(QRegularExpression(QStringLiteral("^\\s*<cc:Creator>.*</cc:Creator>$"))));
    ASSERT_GT(creator, 0);
    struct Case
    {
        const char* name;
        int line;            // 0-based line changed
        QString replacement; // its new text
        QString box;         // how the box begins
        QStringList told;    // every one of these is in the box
    };
    const QString invalid = QStringLiteral("Invalid measurement file");
    const Case cases[] = {
        {"a bad number", cyan, QStringLiteral("      <cc:Cyan>1O</cc:Cyan>"), invalid,
         {QStringLiteral("line %1, <Cyan>").arg(cyan + 1), QStringLiteral("\"1O\"")}},
        {"an element left open", close, QString(), invalid, {QStringLiteral("ColorCMYK line %1").arg(cyan)}},
        {"a version left open", creator, QStringLiteral("  <cc:Creator>A maker"),
         QStringLiteral("Error reading CxF version information"), {QStringLiteral("Creator line %1").arg(creator + 1)}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList broken = lines;
        broken[c.line] = c.replacement;
        const QString path = folder.filePath(QStringLiteral("Broken %1.mxf").arg(QLatin1String(c.name)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(broken.join(QLatin1Char('\n')).toUtf8()) > 0);
        file.close();
        window.setMessageAnswer(QStringLiteral("Would you like to copy this file to the "), QMessageBox::No);
        window.setMessageAnswers({QMessageBox::Ok});
        window.answerNextFileDialog(path);
        ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")) && window.settle(kWaitMs));
        QStringList boxes = window.takeMessages();
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [](const QString& box) { return box.contains(QLatin1String("Would you like to copy")); }),
                    boxes.end());
        ASSERT_EQ(1, boxes.size()) << "one box, the page's: " << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().contains(QStringLiteral(": ") + c.box)) << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains(path)) << boxes.first().toStdString();
        for (const QString& part : c.told)
            EXPECT_TRUE(boxes.first().contains(part)) << part.toStdString() << " in " << boxes.first().toStdString();
        if (c.line == cyan)
            window.screenshot(QStringLiteral("printer-road-malformed-measurement"));
    }
    EXPECT_EQ(window.byText(QStringLiteral("Broken a bad number")), nullptr) << "the page keeps its title";
    // The published document itself still loads, without a box.
    window.setMessageAnswer(QStringLiteral("Would you like to copy this file to the "), QMessageBox::No);
    window.answerNextFileDialog(published.fileName());
    ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")) && window.settle(kWaitMs));
    EXPECT_EQ(window.takeMessages(), QStringList());
    EXPECT_NE(window.byText(QStringLiteral("FOGRA39L")), nullptr);
}
