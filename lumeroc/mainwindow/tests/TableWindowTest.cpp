// The scanning table through the window as a new user takes it, on "kvdd app" with the
// spectrophotometer plug-in (the default lab's table), a private CUPS scheduler and the virtual
// printer behind its queue "Lumeroc-Virtual-Printer": Printer > Profiling, CMYK, the generated patch
// set; the Test Chart page for the table with its own default layout on A5, saved; every page
// printed with Print, the print dialog taken as it comes (the queue's own paper); the Measurement
// step's table page: calibration, the three corners, every row of every page; green once; the run
// saved as ".mxf" and exported as CGATS through the window's Save; Profile Settings: ink limit 280,
// heavy black from 20; ICC Profile: named, built into the colour folder and a hot folder; the
// profile dropped back on the Profile Settings page after the settings and the light were changed.
// Judged: the sheets against the chart's layout (the lab's patch finder), every reading against the
// lab's printer model of what is printed at its place and of its own target (CIEDE2000 through
// lcms2), the file by the CxF3 schema (xmllint), the profile by iccdump and by ArgyllCMS's profcheck
// on the exported readings (txt2ti3) beside colprof's profile of the same readings. Pictures of the
// pages when LUMEROC_SCREENSHOT_DIR is set.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CGATSFile.h"
#include "ColorValue.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DeviceMessagePresenter.h"
#include "DravikStyleSliderWidget.h"
#include "IccProfileForm.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "KvShrinkWidget.h"
#include "KeltDeviceController.h"
#include "KeltMeasurementView.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "LightingParametersView.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementForm.h"
#include "MeasurementModel.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetEditorForm.h"
#include "PatchSetEditorModel.h"
#include "PatchSetEditorView.h"
#include "PatchSetForm.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PrintDialogs.h"
#include "PrinterIccProfileView.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "TestChartForm.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "ChildProcess.h"
#include "DaemonProcess.h"
#include "FreePort.h"
#include "InstrumentControl.h"
#include "PageEvents.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "CxfSchemaCheck.h"
#include "TableRun.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace KvCT;
using lumeroc::test::ScopedOverride;
using virtuallab::MeasurementCondition;
using namespace lumeroc::test::table;

namespace {

// Five A5 pages of the table's default layout (24 rows of 16); the chart runs down its columns
// through every page, so each page prints 13 or 14 of them.
constexpr int kPatches = 1617;

int greens(const QSignalSpy& spy)
{
    int n = 0;
    for (const QList<QVariant>& call : spy)
        n += call.at(1).toBool();
    return n;
}

// Accepts the next file dialog with `path` (and the name filter `filter` when given) once it is up.
void answerFileDialog(const QString& path, const QString& filter = QString())
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, filter] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        timer->deleteLater();
    });
    timer->start();
}

// Runs a program in `folder`, at most ten minutes; true when it exits with 0.
bool runTool(const QString& folder, const QString& program, const QStringList& arguments, QString* output)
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

// profcheck's average CIEDE2000 of a profile against the readings of a ".ti3"; negative when it
// does not run.
double profcheckAverage(const QString& folder, const QString& ti3, const QString& profile)
{
    QString out;
    if (!runTool(folder, QStringLiteral("profcheck"), {QStringLiteral("-k"), ti3, profile}, &out)) {
        ADD_FAILURE() << out.toStdString();
        return -1;
    }
    // "Profile check complete, errors(CIEDE2000): max. = 2.1, avg. = 0.4, RMS = 0.6"
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("avg\\. = ([0-9.]+)")).match(out);
    EXPECT_TRUE(m.hasMatch()) << out.toStdString();
    std::cout << "profcheck " << QFileInfo(profile).fileName().toStdString() << ": " << out.trimmed().toStdString()
              << std::endl;
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

} // namespace

using TableWindow = TableRun;

TEST_F(TableWindow, TheDefaultTableChartIsPrintedAtItsSizeAndReadOnTheTable)
{
    const MainFrameForm& f = window->form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    ASSERT_EQ(f._scrollArea->widget(), patchPage);
    enter(patchPage->form()._numberPatchesTss, kPatches);
    ASSERT_EQ(kPatches, models.chart()->patchCount());

    // Test Chart: the table's layout with its defaults on A5 (portrait: the sheet lies on the table whole).
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* chartPage = qobject_cast<TestChartView*>(f._scrollArea->widget());
    ASSERT_NE(chartPage, nullptr);
    const TestChartForm& t = chartPage->form();
    chooseText(t.deviceTypeComboBox, QStringLiteral("Kelt 2"));
    ASSERT_EQ(3, models.chart()->measurementDevice());
    const int a5 = t.paperFormatComboBox->findText(QStringLiteral("A5"), Qt::MatchContains);
    ASSERT_GE(a5, 0);
    chooseText(t.paperFormatComboBox, t.paperFormatComboBox->itemText(a5));
    TestChartInfo& chart = *models.chart();
    EXPECT_TRUE(chart.usePatchSettingDefaults());
    EXPECT_EQ(0, chart.paperOrientation());
    EXPECT_DOUBLE_EQ(8.0, chart.patchSizeWidthMm()) << "the table's default patch";
    EXPECT_EQ(16, chart.numberPatchColumns()) << "A5 takes 16 columns of 8 mm";
    const int pages = chart.numberPatchPages();
    ASSERT_GE(pages, 2);
    std::cout << "table chart: " << chart.numberPatchRows() << " x " << chart.numberPatchColumns() << " patches of "
              << chart.patchSizeWidthMm() << " x " << chart.patchSizeHeightMm() << " mm, " << pages << " pages"
              << std::endl;
    const QString saved = home.filePath(QStringLiteral("table.txf"));
    {
        ScopedOverride<TestChartView::SaveFileDialog> dialog(
            &TestChartView::setSaveFileDialog, [&](QWidget*, const QString&, const QString&, const QString&, QString* filter) {
                *filter = QStringLiteral("Test chart files (*.txf)");
                return saved;
            });
        QTest::mouseClick(f._saveButton, Qt::LeftButton);
    }
    ASSERT_TRUE(QFileInfo::exists(saved)) << boxes.join('\n').toStdString();
    snapshot(QStringLiteral("table-run-testchart.png"));

    // Print: the dialog is accepted with the queue's own settings, its paper included. One job,
    // a sheet a page.
    QString paperShown;
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         p->setPrinterName(QString::fromLatin1(kQueue));
                                                         paperShown = p->pageLayout().pageSize().name();
                                                         return int(QDialog::Accepted);
                                                     });
    const QString job = printed([&] { QTest::mouseClick(chartPage->form()._btnPrint, Qt::LeftButton); });
    ASSERT_FALSE(job.isEmpty());
    QFile jobFile(QDir(lab->trayFolder()).filePath(job));
    ASSERT_TRUE(jobFile.open(QIODevice::ReadOnly));
    const QJsonObject jobJson = QJsonDocument::fromJson(jobFile.readAll()).object();
    const QJsonArray sheets = jobJson.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(pages, sheets.size()) << "a sheet a page";

    KeltMeasurementView* page = tablePage();
    ASSERT_NE(page, nullptr) << "the scanning table's page, as the table is attached";
    QSignalSpy green(page, &MeasurementViewBase::sgWorkflowStepSetGreen);
    double worst = 0;
    int read = 0, misplaced = 0;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        // The operator lays sheet p on the table (the newest chart in the tray is the one there).
        QJsonObject one = jobJson;
        one[QStringLiteral("pages")] = QJsonArray{sheets.at(p - 1)};
        const QString sheet = QStringLiteral("on-the-table-%1.chart.json").arg(p);
        lab->placeChart(sheet, QJsonDocument(one).toJson());
        QString error;
        const auto printedSheet = virtuallab::PaperTray(lab->trayFolder()).load(sheet, &error);
        ASSERT_TRUE(printedSheet) << error.toStdString();
        std::cout << "sheet " << p << " on " << paperShown.toStdString() << ": " << printedSheet->raster()->widthMm()
                  << " x " << printedSheet->raster()->heightMm() << " mm, grid " << printedSheet->rows() << " x "
                  << printedSheet->columns() << ", pitch " << printedSheet->pitchX() << " x " << printedSheet->pitchY()
                  << " mm" << std::endl;
        // The chart at its own size: the patch pitch the lab finds is the layout's.
        EXPECT_NEAR(printedSheet->pitchX(), chart.patchSizeWidthMm(), 0.1);
        EXPECT_NEAR(printedSheet->pitchY(), chart.patchSizeHeightMm(), 0.1);
        if (p == 1)
            snapshot(QStringLiteral("table-run-measurement.png"));
        readSheet(*page, sheet, p, patchesOnPage(p));
        ASSERT_FALSE(HasFatalFailure());
        worst = std::max(worst, printedAgainstModel(*model, *printedSheet, chart, KV_CS_CMYK, p, &read, &misplaced));
    }
    EXPECT_FALSE(boxes.join('\n').contains(QStringLiteral("Incorrect corner point selection")))
        << "the default chart passes the table's geometry check\n" << boxes.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.isCompletelyMeasured(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return greens(green) >= 1; }, kWaitMs)) << boxes.join('\n').toStdString();
    EXPECT_EQ(1, greens(green)) << "green once, when the last page is read";
    snapshot(QStringLiteral("table-run-measured.png"));
    std::cout << "table run: " << read << " readings, worst CIEDE2000 against the printed model " << worst
              << ", patches not where the chart says " << misplaced << std::endl;
    EXPECT_EQ(0, misplaced) << "every patch printed where the measurement model reads it";
    int unread = 0, conditions = 0;
    const double own = worstAgainstModel(*model, chart, KV_CS_CMYK, &unread, &conditions);
    EXPECT_EQ(0, unread);
    EXPECT_EQ(3, conditions) << "dual scan: M0, M1 and M2";
    EXPECT_LT(own, 0.5) << "every patch's readings against the model of its own target";

    // Save as ".mxf" through the window's Save button; the file passes the CxF3 schema.
    const QString folder = WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK);
    const QString run = QDir(folder).filePath(QStringLiteral("table-run.mxf"));
    answerFileDialog(run);
    QTest::mouseClick(f._saveButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(run); }, kWaitMs));
    EXPECT_EQ(QString(), displaytest::schemaErrors(run));

    // The readings exported as CGATS (L*a*b*) through the same Save: a file a condition read.
    const int condition = chart.selectedMeasurementCondition();
    const QString cgats = QDir(folder).filePath(QStringLiteral("table-run.txt"));
    answerFileDialog(cgats, QStringLiteral("Quorlen CGATS CIELab (*.txt)"));
    QTest::mouseClick(f._saveButton, Qt::LeftButton);
    const QString exported = CGATSFile::outputPath(cgats, condition);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(exported); }, kWaitMs))
        << exported.toStdString() << " " << QDir(folder).entryList(QDir::Files).join(' ').toStdString();

    // Profile Settings: ink limit 280, heavy black from 20; version 2, which the peer tools read.
    WorkflowView* steps = f._workflowFrame;
    QTest::mouseClick(steps->profileSettingsButton(), Qt::LeftButton);
    ASSERT_EQ(StepProfileSettings, window->currentStep());
    auto* settingsPage = qobject_cast<PrinterProfileSettingsView*>(window->pageForStep(StepProfileSettings));
    ASSERT_NE(settingsPage, nullptr);
    ASSERT_EQ(f._scrollArea->widget(), settingsPage);
    settingsPage->inkLimitBox()->setValue(280);
    chooseData(settingsPage->blackCurveBox(), 5);   // Heavy
    settingsPage->blackStartBox()->setValue(20);
    chooseData(settingsPage->findChild<QComboBox*>(QStringLiteral("_iccVersionComboBox")), 2);
    ProfileSettingsInfo* settings = models.profileSettings();
    ASSERT_DOUBLE_EQ(280.0, settings->inkLimit());
    ASSERT_EQ(5, settings->blackCurveType());
    ASSERT_EQ(20, int(settings->blackStart()));
    const int light = models.lighting()->standardIlluminant();
    snapshot(QStringLiteral("table-run-settings.png"));

    // ICC Profile: a name, the user's colour folder and a hot folder, Create.
    QTemporaryDir hot;
    ScopedOverride<IccProfileView::FolderChooser> chooser(&IccProfileView::setFolderChooser,
                                                          [&](QWidget*, const QString&) { return hot.path(); });
    QTest::mouseClick(steps->iccProfileButton(), Qt::LeftButton);
    ASSERT_EQ(StepIccProfile, window->currentStep());
    auto* iccPage = qobject_cast<PrinterIccProfileView*>(window->pageForStep(StepIccProfile));
    ASSERT_NE(iccPage, nullptr);
    QSignalSpy progress(iccPage, &IccProfileView::sgUpdateProgressValue);
    QSignalSpy finished(iccPage->model(), &IccProfileModel::sgProfileCreationFinish);
    QTest::mouseClick(iccPage->form().btnHotFolferPlus, Qt::LeftButton);
    iccPage->form().userLevelCheckBox->setChecked(true);
    iccPage->form().profileNameLineEdit->setText(QStringLiteral("Table Press"));
    QTest::mouseClick(iccPage->form().createProfileButton, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(900000)) << boxes.join('\n').toStdString();
    ASSERT_TRUE(finished.first().at(0).toBool()) << finished.first().at(1).toString().toStdString();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(100, progress.last().at(0).toInt());
    snapshot(QStringLiteral("table-run-profile.png"));
    const QString profile = IccProfileModel::userColorFolder() + QStringLiteral("Table Press.icm");
    ASSERT_TRUE(QFileInfo::exists(profile));
    EXPECT_EQ(QStringList{"Table Press.icm"}, QDir(hot.path()).entryList(QDir::Files));

    QString dump;
    EXPECT_TRUE(runTool(home.path(), QStringLiteral("iccdump"), {QStringLiteral("-v3"), profile}, &dump));
    EXPECT_FALSE(dump.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();

    // The exported readings as ArgyllCMS takes them: our profile against them, beside colprof's
    // profile of the same readings.
    QString out;
    ASSERT_TRUE(runTool(home.path(), QStringLiteral("txt2ti3"), {exported, QStringLiteral("readings")}, &out))
        << out.toStdString();
    const QString ti3 = home.filePath(QStringLiteral("readings.ti3"));
    ASSERT_TRUE(QFileInfo::exists(ti3)) << out.toStdString();
    ASSERT_TRUE(runTool(home.path(), QStringLiteral("colprof"), {QStringLiteral("-qm"), QStringLiteral("readings")}, &out))
        << out.toStdString();
    const double ours = profcheckAverage(home.path(), ti3, profile);
    const double peer = profcheckAverage(home.path(), ti3, home.filePath(QStringLiteral("readings.icc")));
    RecordProperty("profcheck_ours", QString::number(ours, 'f', 3).toStdString());
    RecordProperty("profcheck_peer", QString::number(peer, 'f', 3).toStdString());
    EXPECT_GE(ours, 0.0);
    EXPECT_LE(ours, 1.0);
    EXPECT_LE(ours, peer + 0.2);

    // Other settings and another light; the built profile dropped on the Profile Settings page
    // gives the settings and the light it was built with back.
    QTest::mouseClick(steps->lightingButton(), Qt::LeftButton);
    ASSERT_EQ(StepLightingParameters, window->currentStep());
    auto* lighting = qobject_cast<LightingParametersView*>(window->pageForStep(StepLightingParameters));
    ASSERT_NE(lighting, nullptr);
    lighting->on_cbIlluminantType_activated(0);
    lighting->on_cbCieIlluminants_activated(lighting->cieIlluminantsBox()->findData(int(KV_ILLUMINANT_F11)));
    ASSERT_EQ(int(KV_ILLUMINANT_F11), models.lighting()->standardIlluminant());
    ASSERT_NE(light, int(KV_ILLUMINANT_F11));
    QTest::mouseClick(steps->profileSettingsButton(), Qt::LeftButton);
    ASSERT_EQ(StepProfileSettings, window->currentStep());
    settingsPage->inkLimitBox()->setValue(320);
    chooseData(settingsPage->blackCurveBox(), 1);
    settingsPage->blackStartBox()->setValue(0);
    ASSERT_DOUBLE_EQ(320.0, settings->inkLimit());
    boxes.clear();
    lumeroc::test::dropOnPage(settingsPage, QUrl::fromLocalFile(profile));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(StepProfileSettings, window->currentStep());
    EXPECT_DOUBLE_EQ(280.0, settings->inkLimit());
    EXPECT_EQ(5, settings->blackCurveType());
    EXPECT_EQ(20, int(settings->blackStart()));
    EXPECT_EQ(light, models.lighting()->standardIlluminant());
    EXPECT_DOUBLE_EQ(280.0, settingsPage->inkLimitBox()->value()) << "the page shows the record";
    EXPECT_EQ(5, settingsPage->blackCurveBox()->currentData().toInt());
    EXPECT_EQ(20, settingsPage->blackStartBox()->value());
    snapshot(QStringLiteral("table-run-settings-dropped.png"));

    // The same profile dropped on the Profile Settings step's button takes its settings too.
    settingsPage->inkLimitBox()->setValue(320);
    chooseData(settingsPage->blackCurveBox(), 1);
    settingsPage->blackStartBox()->setValue(0);
    ASSERT_EQ(1, settings->blackCurveType());
    lumeroc::test::dropOnPage(steps->profileSettingsButton(), QUrl::fromLocalFile(profile));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(280.0, settings->inkLimit());
    EXPECT_EQ(5, settings->blackCurveType());
    EXPECT_EQ(20, int(settings->blackStart()));
    EXPECT_DOUBLE_EQ(280.0, settingsPage->inkLimitBox()->value());
}
