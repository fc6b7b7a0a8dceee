// A printer profiling run saved part-way through the window and opened again, as a user does it:
// Printer > Profiling, CMYK, a chart read on the virtual lab's printer with one patch left unread, the
// Lighting and Profile Settings steps set; "Save Workflow" (the file dialog answered), Home, a fresh
// run started and left, then the document opened from the landing page's saved-workflow list; Home,
// a fresh run again, and the document opened through its "Load Workflow". Each time the window comes back on the Profile Settings step
// with the settings, the light and every reading the run had; the unread patch is still unread. The
// saved document is judged by xmllint against the CxF3 core schema.
#include "CxfWrapper.h"
#include "Customization.h"
#include "DemoWorkflowButton.h"
#include "EditionChoice.h"
#include "IccProfileModel.h"
#include "iPhotoButton.h"
#include "SlidingStackedWidget.h"
#include "LightingInfo.h"
#include "LightingParametersView.h"
#include "LinearizationView.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PrinterProfileSettingsView.h"
#include "SliderEntry.h"
#include "ProfileSettingsInfo.h"
#include "ScopedOverride.h"
#include "LabPrinterReadings.h"
#include "ShownMainWindowTest.h"
#include "StringsFactory.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestChartInfo.h"
#include "WorkflowAssetTreeView.h"
#include "WorkflowAssetView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

using lumeroc::test::ScopedOverride;

const int kUnread = 23;

// The spectrum of a patch's M2 reading; empty when it has none.
QVector<double> m2Spectrum(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* spectrum = nullptr;
    if (!patch.measuredColor(2, measured) || !measured || !measured->colorValue(KV_CS_SPECTRAL, spectrum) || !spectrum)
        return {};
    return spectrum->coordinates();
}

QList<QVector<double>> readings(TestChartInfo& chart)
{
    QList<QVector<double>> all;
    for (const KvCT::Patch& patch : chart.patches())
        all << m2Spectrum(patch);
    return all;
}

// The first item of the model whose text is `text`, searched depth first.
QModelIndex findItem(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == text)
            return index;
        const QModelIndex inner = findItem(model, text, index);
        if (inner.isValid())
            return inner;
    }
    return {};
}

class PrinterWorkflowDocumentWindowTest : public lumeroc::test::ShownMainWindowTest
{
protected:
    PrinterWorkflowDocumentWindowTest() : ShownMainWindowTest(QMessageBox::No, 1400, 900) {}

    void SetUp() override
    {
        // The suite edition, which offers every workflow.
        previousEdition = Customization::exchange(suite.get());
        ASSERT_NO_FATAL_FAILURE(openWindow());
        // The message boxes the pages open themselves (not through the presenter) are noted and
        // answered OK by the driver, as a user closes them.
        driver->setMessageAnswers({QMessageBox::Ok});
    }

    void TearDown() override
    {
        ShownMainWindowTest::TearDown();
        Customization::exchange(previousEdition);
    }

    iPhotoButton* barButton(const char* name) const
    {
        auto* button = window->findChild<iPhotoButton*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, button) << name;
        return button;
    }

    // Printer > Profiling on CMYK through the landing page's button, with a chart of n patches.
    void startProfiling(int n)
    {
        const Ui::MainFrameForm& f = window->form();
        if (!f.printerWidgetButton->isChecked())
            QTest::mouseClick(f.printerWidgetButton, Qt::LeftButton);
        ASSERT_TRUE(lumeroc::test::WindowDriver::waitFor([&] { return f.btnPrinterProfiling->isVisible(); }, 10000))
            << "the printer section is open";
        WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
        QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
        ASSERT_EQ(WorkflowPrinterProfileDod, WorkflowModel::currentWorkflowType());
        qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet))->model()->setPatchCount(n);
        ASSERT_GE(models.chart()->patchCount(), n);
    }

    // What the run must have back: the step, the settings on the page and in the record, the light,
    // every reading.
    void expectTheSavedRun(const char* how)
    {
        SCOPED_TRACE(how);
        EXPECT_EQ(WorkflowPrinterProfileDod, WorkflowModel::currentWorkflowType());
        EXPECT_EQ(StepProfileSettings, window->currentStep());
        auto* settingsPage = qobject_cast<PrinterProfileSettingsView*>(window->pageForStep(StepProfileSettings));
        ASSERT_NE(nullptr, settingsPage);
        EXPECT_EQ(window->form().scrollAreaWidgetContents->page(), settingsPage) << "the Profile Settings page is on show";
        EXPECT_DOUBLE_EQ(280.0, models.profileSettings()->inkLimit());
        EXPECT_EQ(5, models.profileSettings()->blackCurveType());
        EXPECT_EQ(20, int(models.profileSettings()->blackStart()));
        EXPECT_EQ(280, int(settingsPage->_inkLimitTss->data()));
        EXPECT_EQ(5, int(settingsPage->_separationRangeTss->data()));
        EXPECT_EQ(20, int(settingsPage->_blackStartHueLikenessTss->data()));
        EXPECT_EQ(int(KV_ILLUMINANT_F11), models.lighting()->standardIlluminant());
        const QList<QVector<double>> back = readings(*models.chart());
        ASSERT_EQ(saved.size(), back.size());
        int read = 0;
        for (int i = 0; i < back.size(); ++i) {
            ASSERT_EQ(saved[i].size(), back[i].size()) << "patch " << i;
            for (int b = 0; b < back[i].size(); ++b)
                ASSERT_NEAR(saved[i][b], back[i][b], 1e-6) << "patch " << i << " band " << b;
            read += back[i].isEmpty() ? 0 : 1;
        }
        EXPECT_EQ(back.size() - 1, read);
        EXPECT_TRUE(back[kUnread].isEmpty());
        EXPECT_FALSE(models.chart()->isCompletelyMeasured());
    }

    // Home, then a fresh run of the same kind: the records are the fresh run's when the document is
    // opened. With backHome the fresh run is left for the landing page again.
    void homeAndAFreshRun(bool backHome)
    {
        ASSERT_TRUE(barButton("barHome")->isVisible());
        barButton("barHome")->click();
        ASSERT_EQ(StepLandingsPage, window->currentStep());
        startProfiling(60);
        ASSERT_FALSE(models.chart()->hasAnyMeasurements());
        ASSERT_NE(280.0, models.profileSettings()->inkLimit());
        if (!backHome)
            return;
        barButton("barHome")->click();
        ASSERT_EQ(StepLandingsPage, window->currentStep());
    }

    const std::unique_ptr<Customization> suite{Customization::create(Edition::Suite)};
    Customization* previousEdition = nullptr;
    QList<QVector<double>> saved;
};

} // namespace

TEST_F(PrinterWorkflowDocumentWindowTest, APartReadRunSavedHomeAndOpenedComesBackWhereItWas)
{
    startProfiling(120);
    auto* linearization = qobject_cast<LinearizationView*>(window->pageForStep(StepLinearization));
    ASSERT_NE(nullptr, linearization);
    // The chart's patches printed on the lab's printer and read as spectra (M2), all but one.
    lumeroc::test::readOnLabPrinter(linearization->model(), kUnread);
    ASSERT_TRUE(models.chart()->hasAnyMeasurements());
    ASSERT_FALSE(models.chart()->isCompletelyMeasured());
    saved = readings(*models.chart());

    WorkflowView* steps = window->form()._workflowFrame;
    QTest::mouseClick(steps->lightingButton(), Qt::LeftButton);
    ASSERT_EQ(StepLightingParameters, window->currentStep());
    auto* lighting = qobject_cast<LightingParametersView*>(window->pageForStep(StepLightingParameters));
    ASSERT_NE(nullptr, lighting);
    lighting->on_cbIlluminantType_activated(0);
    lighting->on_cbCieIlluminants_activated(lighting->cieIlluminantsBox()->findData(int(KV_ILLUMINANT_F11)));
    ASSERT_EQ(int(KV_ILLUMINANT_F11), models.lighting()->standardIlluminant());

    QTest::mouseClick(steps->profileSettingsButton(), Qt::LeftButton);
    ASSERT_EQ(StepProfileSettings, window->currentStep());
    auto* settingsPage = qobject_cast<PrinterProfileSettingsView*>(window->pageForStep(StepProfileSettings));
    ASSERT_NE(nullptr, settingsPage);
    lumeroc::test::enter(settingsPage->_inkLimitTss, 280);
    lumeroc::test::stepTo(settingsPage->_separationRangeTss, 5);   // Heavy
    lumeroc::test::enter(settingsPage->_blackStartHueLikenessTss, 20);
    ASSERT_DOUBLE_EQ(280.0, models.profileSettings()->inkLimit());

    // Save Workflow: the dialog offers the printer profiling folder; the user names the job.
    const QString folder = WorkspaceUtilities::printerWorkflowsFolder(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    ASSERT_FALSE(folder.isEmpty());
    const QString path = QDir(folder).filePath(QStringLiteral("Press job.pwxf"));
    driver->answerNextFileDialog(path);
    barButton("barSaveWorkflow")->click();
    ASSERT_TRUE(QFile::exists(path)) << messages().join('\n').toStdString();
    QProcess lint;
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                           QStringLiteral(LUMEROC_CXF_SCHEMA), path});
    ASSERT_TRUE(lint.waitForFinished(120000));
    EXPECT_EQ(0, lint.exitCode()) << lint.readAll().toStdString();
    // A name typed without the extension, and one with another: each document gets the workflow's
    // extension, by which Load and the list of saved workflows find it.
    for (const QString& typed : {QStringLiteral("Press job kept"), QStringLiteral("Press job.v2")}) {
        const QString named = QDir(folder).filePath(typed);
        driver->answerNextFileDialog(named);
        barButton("barSaveWorkflow")->click();
        ASSERT_TRUE(driver->settle());
        EXPECT_TRUE(QFile::exists(named + QStringLiteral(".pwxf"))) << typed.toStdString();
        EXPECT_FALSE(QFile::exists(named)) << typed.toStdString();
    }

    // Home, a fresh run, Home; the document from the landing page's list of saved workflows.
    homeAndAFreshRun(true);
    ASSERT_FALSE(HasFatalFailure());
    WorkflowAssetTreeView* list = window->form()._savedWorkflowView->workflowTreeView();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(window->form().btnSwitchToSavedWorkflow->isVisible());
    QTest::mouseClick(window->form().btnSwitchToSavedWorkflow, Qt::LeftButton);
    ASSERT_TRUE(lumeroc::test::WindowDriver::waitFor([&] {
        return list->isVisible() && window->form().leftAssetStackWidget->currentIndex() == MyWorkflowPageIndex;
    }, 10000));
    list->expandAll();
    const QModelIndex entry = findItem(list->model(), QStringLiteral("Press job.pwxf"));
    ASSERT_TRUE(entry.isValid()) << "the saved run is listed";
    EXPECT_TRUE(findItem(list->model(), QStringLiteral("Press job kept.pwxf")).isValid());
    list->scrollTo(entry);
    const QPoint at = list->visualRect(entry).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    expectTheSavedRun("from the saved-workflow list");
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printer-workflow-reopened.png"),
                                  QStringLiteral(LUMEROC_STYLESHEET));

    // Home, a fresh run; the document through Load Workflow.
    homeAndAFreshRun(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(barButton("barLoadWorkflow")->isVisible());
    driver->answerNextFileDialog(path);
    barButton("barLoadWorkflow")->click();
    expectTheSavedRun("through Load Workflow");
    // No box on the way but the Patch Set page's own notice about a measured chart (a box the page
    // opens itself, not through the program's message functions; kept as a property).
    const QStringList boxes = driver->takeMessages();
    const QStringList ownBoxes = boxes.filter(QStringLiteral("The workflow contains measured data."));
    EXPECT_EQ(ownBoxes.size(), boxes.size()) << boxes.join('\n').toStdString();
    RecordProperty("own_message_boxes", ownBoxes.join(QLatin1Char('\n')).toStdString());
    if (!ownBoxes.isEmpty())
        std::cout << "boxes the pages opened themselves:\n" << ownBoxes.join(QLatin1Char('\n')).toStdString() << std::endl;
}
