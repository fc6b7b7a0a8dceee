// The scanning table's window runs: one private CUPS scheduler with the virtual printer behind its
// queue "Lumeroc-Virtual-Printer", one virtual lab and one "kvdd app" with the spectrophotometer
// plug-in (the default lab's table) for the test program; charts printed with Print and every sheet
// read on the Measurement step's table page as the operator does. The window is opened and driven
// on the shared window-test support (DrivenMainWindow, WindowDriver): its buttons pressed as a
// user presses them, its boxes answered by the driver (Yes where a box asks, else OK). Header
// only, for the programs that print and read on the table.
#pragma once

#include "DaemonProcess.h"
#include "DeviceDaemonClose.h"
#include "DeviceMessagePresenter.h"
#include "DravikStyleSliderWidget.h"
#include "DrivenMainWindow.h"
#include "KeltDeviceController.h"
#include "KeltMeasurementView.h"
#include "LabCommand.h"
#include "LabPrinterReadings.h"
#include "LabColorValue.h"
#include "LightingParametersModel.h"
#include "LightingParametersView.h"
#include "MeasuredColorValue.h"
#include "MainFrame.h"
#include "MeasurementWidgetForm.h"
#include "ModelFactory.h"
#include "PaperTray.h"
#include "Patch.h"
#include "PrintDialogs.h"
#include "PrintedChart.h"
#include "PrintedSheet.h"
#include "PrinterProfileSettingsView.h"
#include "IccProfileStep.h"
#include "PrivateCups.h"
#include "ProfileSettingsInfo.h"
#include "ScopedOverride.h"
#include "SliderEntry.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
#include "TestLab.h"
#include "VirtualPrinterQueue.h"
#include "VirtualLab.h"
#include "VirtualPrinterQueue.h"
#include "WorkflowButton.h"
#include "WorkflowSettings.h"
#include "WindowDriver.h"
#include "WindowSteps.h"
#include "WindowStepsChart.h"
#include "WorkflowView.h"
#include "CxfWrapper.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace lumeroc::test::table {

using lumeroc::test::ScopedOverride;
using KvCT::LabColorValue;
using KvCT::MeasuredColorValue;
using KvCT::SpectralColorValue;
using virtuallab::MeasurementCondition;

inline const char* const kQueue = "Lumeroc-Virtual-Printer";
inline const char* const kTablePath = "\\\\?\\usb#vid_7e57&pid_0602#KT-2001#{virtuallab}";
inline constexpr int kWaitMs = 180000;

using lumeroc::test::deltaE2000;
using lumeroc::test::enter;
using lumeroc::test::modelLab;
using lumeroc::test::worstAgainstModel;
using lumeroc::test::WindowDriver;

// The profile's absolute colorimetric Lab (Little CMS, D50) of CMYK values in percent; empty when
// the profile does not open.
inline std::vector<std::array<double, 3>> profileLab(const QString& profile, const QList<QVector<double>>& inks)
{
    cmsHPROFILE device = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform = device ? cmsCreateTransform(device, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL,
                                                          INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE)
                                     : nullptr;
    cmsCloseProfile(labProfile);
    if (device)
        cmsCloseProfile(device);
    std::vector<std::array<double, 3>> out;
    if (!transform)
        return out;
    for (const QVector<double>& v : inks) {
        const double cmyk[4] = {v.value(0), v.value(1), v.value(2), v.value(3)};
        cmsCIELab lab;
        cmsDoTransform(transform, cmyk, &lab, 1);
        out.push_back({{lab.L, lab.a, lab.b}});
    }
    cmsDeleteTransform(transform);
    return out;
}

// What the table read for each patch of a chart page against the lab model of what is printed at
// the patch's place on the sheet (row and column of the page's grid); the worst CIEDE2000 over the
// conditions read. `misplaced` counts the patches whose own device values are not what is printed
// at their place at the printer's nearest 8-bit levels (within 0.01 of a level of halfway either).
inline double printedAgainstModel(const virtuallab::VirtualLab& lab, const virtuallab::PrintedChart& sheet, TestChartInfo& chart,
                           int engineSpace, int page, int* read, int* misplaced)
{
    double worst = 0;
    const virtuallab::Paper* paper = lab.printer().paper(QString());
    for (const KvCT::Patch& patch : chart.patches()) {
        if (patch.location().page() != page)
            continue;
        const PrintedPlace printed = printedAt(sheet, patch.location());
        KvCT::ColorValue* target = nullptr;
        if (patch.targetColorValue(engineSpace, target) && target) {
            const QVector<double>& inks = target->coordinates();
            bool same = int(printed.levels.size()) >= inks.size();
            for (int i = 0; same && i < inks.size(); ++i)
                same = std::abs(inks[i] * 2.55 - printed.levels[std::size_t(i)]) <= 0.51;
            *misplaced += !same;
        }
        for (auto [condition, code] : kEveryCondition) {
            MeasuredColorValue* measured = nullptr;
            LabColorValue got;
            if (!patch.measuredColor(code, measured) || !measured || !measured->labValue(got))
                continue;
            LabColorValue want;
            EXPECT_TRUE(printLab(lab.printer(), printed.coverage, *paper, condition, want));
            const double dE = deltaE2000(want, got);
            EXPECT_LT(dE, 0.5) << "page " << page << " row " << patch.location().row() << " column "
                               << patch.location().column() << " condition " << code;
            worst = std::max(worst, dE);
            ++*read;
        }
    }
    return worst;
}

using lumeroc::test::measuredOnPage;

// Runs a program in `folder`, at most ten minutes; true when it exits with 0.
inline bool runTool(const QString& folder, const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    const bool finished = process.waitForFinished(600000);
    *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// profcheck's average CIEDE2000 of a profile against the readings of a ".ti3" (its maximum in
// `max` when given); negative when it does not run.
inline double profcheckAverage(const QString& folder, const QString& ti3, const QString& profile, double* max = nullptr)
{
    QString out;
    if (!runTool(folder, QStringLiteral("profcheck"), {QStringLiteral("-k"), ti3, profile}, &out)) {
        ADD_FAILURE() << out.toStdString();
        return -1;
    }
    // "Profile check complete, errors(CIEDE2000): max. = 2.1, avg. = 0.4, RMS = 0.6"
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("avg\\. = ([0-9.]+)")).match(out);
    EXPECT_TRUE(m.hasMatch()) << out.toStdString();
    if (max) {
        const QRegularExpressionMatch most = QRegularExpression(QStringLiteral("max\\. = ([0-9.]+)")).match(out);
        *max = most.hasMatch() ? most.captured(1).toDouble() : -1;
    }
    std::cout << "profcheck " << QFileInfo(profile).fileName().toStdString() << ": " << out.trimmed().toStdString()
              << std::endl;
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// The grid points per input channel of the first colour table of a profile's tag as Little CMS reads
// it; 0 when the profile or the table is missing.
inline int gridPoints(const QString& profile, cmsTagSignature tag)
{
    cmsHPROFILE h = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    if (!h)
        return 0;
    int points = 0;
    if (const auto* lut = static_cast<const cmsPipeline*>(cmsReadTag(h, tag)))
        for (cmsStage* stage = cmsPipelineGetPtrToFirstStage(lut); stage && points == 0; stage = cmsStageNext(stage))
            if (cmsStageType(stage) == cmsSigCLutElemType)
                points = int(static_cast<const _cmsStageCLutData*>(cmsStageData(stage))->Params->nSamples[0]);
    cmsCloseProfile(h);
    return points;
}

// One scheduler, printer, lab and daemon for the program: the device centre of a test process
// connects once.
class TableRun : public lumeroc::test::TempHomeTest
{
protected:
    // What a program adds to the suite's lab and daemon: a change of the lab before it is written,
    // a step once it is written (its path), more plug-ins (path, name), devices to wait for and
    // entries of the daemon's environment.
    struct SuiteExtras
    {
        std::function<void(lumeroc::test::TestLab&)> lab;
        std::function<void(const QString&)> written;
        QList<QPair<QString, QString>> plugins;
        std::vector<std::string> devices;
        std::map<std::string, std::string> daemonEnvironment;
    };

    static void SetUpTestSuite() { setUpSuite(SuiteExtras()); }

    static void setUpSuite(const SuiteExtras& extras)
    {
        TorvaneDevice::DeviceMessagePresenter::setPresenter([](const QString&, const QString&, const QString&) {});
        cups = std::make_unique<lumeroc::test::PrivateCups>();
        QString error;
        ASSERT_TRUE(cups->start(&error)) << error.toStdString();
        lab = std::make_unique<lumeroc::test::TestLab>();
        if (extras.lab)
            extras.lab(*lab);
        labPath = lab->write();
        if (extras.written)
            extras.written(labPath);
        model = lab->load(&error);
        ASSERT_TRUE(model) << error.toStdString();
        qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
        std::string why;
        printer = std::make_unique<lumeroc::test::VirtualPrinterQueue>();
        ASSERT_TRUE(printer->start(*cups, kQueue, 150, &why)) << why;
        daemon = std::make_unique<lumeroc::test::DaemonProcess>(QStringLiteral(KVDD_PATH));
        daemon->addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        for (const auto& plugin : extras.plugins)
            daemon->addPlugin(plugin.first, plugin.second);
        std::map<std::string, std::string> environment = extras.daemonEnvironment;
        environment["LUMEROC_VIRTUAL_LAB"] = labPath.toStdString();
        ASSERT_TRUE(daemon->start(environment, &why)) << why;
        std::vector<std::string> devices{kTablePath};
        devices.insert(devices.end(), extras.devices.begin(), extras.devices.end());
        ASSERT_TRUE(daemon->waitForDevices(devices));
    }

    static void TearDownTestSuite()
    {
        lumeroc::test::closeDeviceDaemon(daemon);
        printer.reset();
        model.reset();
        lab.reset();
        cups.reset();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    void SetUp() override { ASSERT_TRUE(opened.exposed()); }

    void snapshot(const QString& name)
    {
        lumeroc::test::styledSnapshot(*window, name, QStringLiteral(LUMEROC_STYLESHEET));
    }

    // A button of the step bar pressed where it is (lumeroc::test::pressStep), then until the
    // window has settled: the page slid in, the boxes it raised answered.
    void pressStep(QWidget* step)
    {
        lumeroc::test::pressStep(step);
        EXPECT_TRUE(driver.settle());
    }

    // "title: text" of every box the driver answered since its messages were last taken, a line each.
    std::string boxTexts() const { return driver.messages().join('\n').toStdString(); }

    // The paper whose name contains `part` chosen from the Test Chart page's list.
    bool choosePaper(const Ui::TestChartForm& t, const QString& part)
    {
        const int index = t.paperFormatComboBox->findText(part, Qt::MatchContains);
        EXPECT_GE(index, 0) << part.toStdString();
        return index >= 0 && driver.choose(t.paperFormatComboBox, t.paperFormatComboBox->itemText(index));
    }

    // The chart that the printer lays in the tray after `print`; empty when none came.
    QString printed(const std::function<void()>& print)
    {
        const virtuallab::PaperTray tray(lab->trayFolder());
        const QStringList before = tray.charts();
        print();
        QString added;
        lumeroc::test::awaitPrintedChart(tray, *cups, before, &added, kWaitMs,
                                         QString::fromStdString("the virtual printer " + printer->state() + "\n"));
        return added;
    }

    // Saves the chart through the window's Save button, the dialog answered with `path`.
    void saveChart(const QString& path)
    {
        driver.answerNextFileDialog(path, QStringLiteral("Test chart files (*.txf)"));
        EXPECT_TRUE(driver.click(window->form()._saveButton));
    }

    // The Measurement step's scanning-table page.
    KeltMeasurementView* tablePage()
    {
        pressStep(window->form()._workflowFrame->measurementButton());
        EXPECT_EQ(StepMeasurement, window->currentStep());
        auto* container = qobject_cast<MeasurementWidgetForm*>(window->form().scrollAreaWidgetContents->page());
        EXPECT_NE(container, nullptr);
        // The step picks its page for the connected instrument once it shows (again).
        if (container) {
            EXPECT_TRUE(WindowDriver::waitFor(
                [&] { return qobject_cast<KeltMeasurementView*>(container->shownPage()) != nullptr; }, kWaitMs))
                << "the scanning-table page shows";
        }
        return container ? qobject_cast<KeltMeasurementView*>(container->shownPage()) : nullptr;
    }

    // Reads the sheet lying on the table as the operator does: Measure, the arm over the three
    // corner patches of the sheet with a press of the button at each, the corners confirmed (the
    // message box answers Ok), then the page reads every row. `turned`: the sheet lies a quarter
    // turned (placed so with lumeroc-lab place --turned), the corners as it lies.
    void readSheet(KeltMeasurementView& page, const QString& sheetChart, int chartPage, int patchesOnPage,
                   bool turned = false)
    {
        auto* controller = KeltMeasurementView::sharedController();
        ASSERT_NE(controller, nullptr);
        // Ready: idle, or done with the page before (the table takes the next page from there).
        ASSERT_TRUE(WindowDriver::waitFor([&] {
            return (controller->state() == 1 || controller->state() == 107) && page.form().measureButton->isEnabled();
        }, kWaitMs))
            << "state " << controller->state();
        ASSERT_EQ(chartPage, page.currentPage());
        QString error;
        const auto sheet = virtuallab::PaperTray(lab->trayFolder()).load(sheetChart, &error, 0, turned);
        ASSERT_TRUE(sheet) << error.toStdString();
        // The columns holding a patch on this page: a table chart's column runs through every page,
        // so the pages after its last column ended hold one column fewer.
        int columns = 0;
        for (const KvCT::Patch& patch : models.chart()->patches())
            if (patch.location().page() == chartPage)
                columns = std::max(columns, patch.location().column() + 1);
        EXPECT_EQ(columns, sheet->columns())
            << "the lab finds the page's columns on the sheet: " << sheet->rows() << " rows, pitch " << sheet->pitchX()
            << " x " << sheet->pitchY() << " mm, first patch at " << sheet->patchCentre(0).x() << ", "
            << sheet->patchCentre(0).y() << " mm on a sheet of " << sheet->raster()->widthMm() << " x "
            << sheet->raster()->heightMm() << " mm";
        // The corners the prompts name: the patches at the top left, the bottom left and the bottom
        // right of the page. Where the bottom row ends short the last patch of that row is the
        // bottom right one; with a single patch there the spot the scene's crosshair marks (the
        // grid's corner) is pressed instead.
        const int rows = models.chart()->rowsOnPage(chartPage);
        ASSERT_GT(rows, 0);
        int bottomRow = 0;
        for (const KvCT::Patch& patch : models.chart()->patches())
            if (patch.location().page() == chartPage && patch.location().row() == rows - 1)
                bottomRow = std::max(bottomRow, patch.location().column() + 1);
        const int lastColumn = bottomRow >= 2 ? bottomRow - 1 : columns - 1;
        if (lastColumn < columns - 1)
            std::cout << "page " << chartPage << ": the bottom row ends short (" << bottomRow << " of " << columns
                      << "); its last patch pressed as the bottom right corner" << std::endl;
        // A corner is pressed once the table awaits it: the prompt shown, and no command of the
        // controller's still awaited (on the first corner the electrostatic foil is switched on; while
        // its answer is awaited the controller drops readings nobody asked for, a press among them).
        auto prompted = [&](int position) {
            const QString prompt = QStringLiteral("Set position %1").arg(position);
            return WindowDriver::waitFor([&] {
                return page.form()._messageLabel->text().startsWith(prompt) && controller->state() == 100 + position
                    && !controller->isCommandPending();
            }, kWaitMs);
        };
        auto press = [&](int row, int column) { ASSERT_TRUE(lumeroc::test::pressTable(labPath, row, column)); };
        ASSERT_TRUE(driver.click(const_cast<QPushButton*>(page.form().measureButton)));
        ASSERT_TRUE(prompted(1)) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
        press(0, 0);
        ASSERT_TRUE(prompted(2)) << controller->state();
        press(rows - 1, 0);
        ASSERT_TRUE(prompted(3)) << controller->state();
        press(rows - 1, lastColumn);
        ASSERT_TRUE(WindowDriver::waitFor([&] { return measuredOnPage(*models.chart(), chartPage) == patchesOnPage; }, kWaitMs))
            << measuredOnPage(*models.chart(), chartPage) << " of " << patchesOnPage << "; state " << controller->state()
            << " " << page.form()._messageLabel->text().toStdString() << " " << page.errorText().toStdString()
            << "\nsheet " << sheet->rows() << " x " << sheet->columns() << " pitch " << sheet->pitchX() << " x "
            << sheet->pitchY() << "; chart patch " << models.chart()->patchSizeWidthMm() << " x "
            << models.chart()->patchSizeHeightMm() << "\n" << boxTexts();
    }

    // The Test Chart step laid out for the table with its defaults on A5 (portrait: the sheet lies
    // on the table whole) and printed with Print, the print dialog taken as it comes: the job the
    // printer made, a sheet a page. Empty when nothing was printed.
    QJsonObject printForTheTable()
    {
        const Ui::MainFrameForm& f = window->form();
        pressStep(f._workflowFrame->formWidgetE());
        EXPECT_EQ(StepTestChart, window->currentStep());
        auto* chartPage = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
        if (!chartPage) {
            ADD_FAILURE() << "the Test Chart page is not on show";
            return {};
        }
        const Ui::TestChartForm& t = chartPage->form();
        EXPECT_TRUE(driver.choose(t.deviceTypeComboBox, QStringLiteral("Kelt 2")));
        EXPECT_TRUE(choosePaper(t, QStringLiteral("A5")));
        ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter, lumeroc::test::printDialogChoosing(kQueue));
        const QString job = printed([&] { EXPECT_TRUE(driver.click(t._btnPrint)); });
        QFile file(QDir(lab->trayFolder()).filePath(job));
        if (job.isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        EXPECT_EQ(models.chart()->numberPatchPages(), json.value(QStringLiteral("pages")).toArray().size())
            << "a sheet a page";
        return json;
    }

    // Each printed page of `job` laid on the table (the newest chart in the tray is the one there,
    // "<name>-<page>.chart.json") and read on the Measurement step's table page, until the chart is
    // completely measured.
    void readOnTheTable(const QJsonObject& job, const QString& name)
    {
        KeltMeasurementView* page = tablePage();
        ASSERT_NE(page, nullptr) << "the scanning table's page, as the table is attached";
        const QJsonArray sheets = job.value(QStringLiteral("pages")).toArray();
        ASSERT_FALSE(sheets.isEmpty());
        for (int p = 1; p <= sheets.size(); ++p) {
            SCOPED_TRACE(p);
            QJsonObject one = job;
            one[QStringLiteral("pages")] = QJsonArray{sheets.at(p - 1)};
            const QString sheet = QStringLiteral("%1-%2.chart.json").arg(name).arg(p);
            lab->placeChart(sheet, QJsonDocument(one).toJson());
            readSheet(*page, sheet, p, patchesOnPage(p));
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_NO_FATAL_FAILURE(waitForTheMeasurementClosed(*page));
    }

    // Every patch holds its reading once the last row is delivered; the chart's measurement
    // condition and calibration are settled, and the run leaves the Measurement step, only when the
    // table reports the page finished and the page closes the measurement with its closing message.
    void waitForTheMeasurementClosed(KeltMeasurementView& page)
    {
        ASSERT_TRUE(WindowDriver::waitFor([&] {
            return models.chart()->isCompletelyMeasured()
                && page.form()._messageLabel->text().startsWith(QStringLiteral("Measurement completed"));
        }, kWaitMs)) << page.form()._messageLabel->text().toStdString();
    }

    // Profile Settings for a run whose checks judge the forward (A2B) tables, the files and the pages,
    // never the reverse ones: the B2A tables at "Small" (17 points a channel), chosen on the page as a
    // user does. The default, "Medium" (33), costs a CMYK build about ten CPU seconds more.
    void chooseSmallReverseTables()
    {
        pressStep(window->form()._workflowFrame->profileSettingsButton());
        ASSERT_EQ(StepProfileSettings, window->currentStep());
        auto* page = qobject_cast<PrinterProfileSettingsView*>(window->pageForStep(StepProfileSettings));
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::openSections(driver, {"_tablesButton"}));
        auto* box = driver.byName<QComboBox>(QStringLiteral("_bToATableSizeComboBox"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(driver.choose(box, QStringLiteral("Small")));
        ASSERT_EQ(0, models.profileSettings()->bToATableSize());
    }

    // Lighting: the CIE illuminants, of them `illuminant` (its data in the page's list), chosen on
    // the step's page.
    void chooseCieIlluminant(int illuminant)
    {
        pressStep(window->form()._workflowFrame->lightingButton());
        ASSERT_EQ(StepLightingParameters, window->currentStep());
        auto* page = qobject_cast<LightingParametersView*>(window->pageForStep(StepLightingParameters));
        ASSERT_NE(page, nullptr);
        auto* kinds = driver.byName<QComboBox>(QStringLiteral("cbIlluminantType"));
        ASSERT_NE(kinds, nullptr);
        ASSERT_TRUE(driver.choose(kinds, kinds->itemText(0)));
        QComboBox* cie = page->cieIlluminantsBox();
        const int index = cie->findData(illuminant);
        ASSERT_GE(index, 0) << illuminant;
        ASSERT_TRUE(driver.choose(cie, cie->itemText(index)));
        ASSERT_EQ(illuminant, models.lighting()->standardIlluminant());
    }

    int patchesOnPage(int chartPage)
    {
        int n = 0;
        for (const KvCT::Patch& patch : models.chart()->patches())
            n += patch.location().page() == chartPage;
        return n;
    }

    // Files of another calibration standard are taken as they are declared, without a dialog.
    ScopedOverride<CxfWrapper::CalibrationAnswer> calibration{
        &CxfWrapper::setCalibrationAnswer, [](const CxfWrapper::CalibrationQuestion&, int& target, int& source) {
            target = source;
            return true;
        }};
    // The window of the test: an advanced user's, driven; questions answered Yes, notices OK (the
    // table's corner confirmations among them).
    lumeroc::test::DrivenMainWindow opened{lumeroc::test::DrivenMainWindow::NoNode, {QMessageBox::Yes, QMessageBox::Ok}};
    ModelFactory& models = opened.models;
    std::unique_ptr<MainFrame>& window = opened.window;
    WindowDriver& driver = opened.driver();

    inline static std::unique_ptr<lumeroc::test::PrivateCups> cups;
    inline static std::unique_ptr<lumeroc::test::TestLab> lab;
    inline static std::unique_ptr<virtuallab::VirtualLab> model;
    inline static std::unique_ptr<lumeroc::test::DaemonProcess> daemon;
    inline static QString labPath;
    inline static std::unique_ptr<lumeroc::test::VirtualPrinterQueue> printer;
};

} // namespace lumeroc::test::table
