// The data compare and QA report pages in the window under xvfb: Tools > Data Analysis starts on the
// data-set A page, the asset tree's loads fill both data-set pages, the compare step compares them,
// and a finished display QA run ends on the QA report page with the verdict. Pictures of both pages
// when LUMEROC_SCREENSHOT_DIR is set.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CGATSFile.h"
#include "ColorValue.h"
#include "CriteriaPassFailWidget.h"
#include "CxfWrapper.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisTestSupport.h"
#include "DataAnalysisView.h"
#include "DataSetView.h"
#include "DemoWorkflowButton.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceInfo.h"
#include "LabColorValue.h"
#include "LinearizationView.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PatchGridScene.h"
#include "PatchSetModel.h"
#include "PatchVariant.h"
#include "PatchSetView.h"
#include "PrinterModel.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "StandardCriteria.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "Tolerance.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "XYZColorValue.h"

#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <algorithm>

using lumeroc::test::ScopedOverride;

namespace {

class DataAnalysisWindowTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
        MainFrameOptions options;
        options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
        window->resize(1500, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    bool shows(QWidget* page)
    {
        return QTest::qWaitFor([page] { return page->isVisible(); }, 5000);
    }

    QStringList messages;
    ScopedOverride<MessagePresenter> presenter{
        &setMessagePresenter,
        [this](int, QWidget*, const QString&, const QString& text, QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            messages << text;
            return int(QMessageBox::Ok);
        }};
    ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 0; }};
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

} // namespace

TEST_F(DataAnalysisWindowTest, DataAnalysisComparesTheSetsTheAssetTreeLoads)
{
    QTemporaryDir dir;
    const datest::Chart chart = datest::makeChart();
    datest::writeTi3(dir.filePath("run1.ti3"), chart, chart.b);
    datest::writeTi3(dir.filePath("run2.ti3"), chart, chart.a);
    ASSERT_TRUE(window->form().btnDataAnalysis->isEnabled());
    QTest::mouseClick(window->form().btnDataAnalysis, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDataAnalysis);
    DataSetView* a = window->dataSetView(1);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(shows(a));

    auto* tree = qobject_cast<AssetTreeView*>(window->form()._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    emit tree->sgLoadInDataSetAPage(dir.filePath("run1.ti3"));
    emit tree->sgLoadInDataSetBPage(dir.filePath("run2.ti3"));
    EXPECT_EQ(a->_nameLabel->text(), QStringLiteral("run1.ti3")) << qPrintable(a->_messageLabel->text());
    EXPECT_EQ(window->dataSetView(2)->_nameLabel->text(), QStringLiteral("run2.ti3"));

    window->onWorkflowButtonPressed(StepComparison);
    DataAnalysisView* compare = window->dataCompareView();
    ASSERT_TRUE(shows(compare));
    ASSERT_TRUE(compare->btnCompare->isEnabled());
    QTest::mouseClick(compare->btnCompare, Qt::LeftButton);
    ASSERT_NE(compare->comparedSet(), nullptr) << qPrintable(compare->messageText());
    EXPECT_EQ(compare->comparedSet()->rowCount(), chart.a.size());
    EXPECT_TRUE(compare->btnSaveReport->isEnabled());
    EXPECT_FALSE(compare->_rowValue[1]->text().isEmpty());
    lumeroc::test::styledSnapshot(*window, "dataanalysis-window.png", QStringLiteral(LUMEROC_STYLESHEET));
}

TEST_F(DataAnalysisWindowTest, AFinishedDisplayQARunEndsOnTheQAReportPage)
{
    auto* measurementView = qobject_cast<DisplayQAMeasurementView*>(window->pageForStep(StepDisplayQAMeasurement));
    ASSERT_NE(measurementView, nullptr);
    DisplayQAMeasurementModel* model = measurementView->model();
    DisplayQAReferenceInfo* record = model->record();
    record->displayName = QStringLiteral("Lab <Display> %2");
    record->referencePatches.clear();
    record->measuredPatches.clear();
    const double rgb[][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}, {0, 0, 0}};
    const double labs[][3] = {{100, 0, 0}, {54.3, 80.8, 69.9}, {87.8, -79.3, 80.99}, {29.6, 68.3, -112}, {53.6, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        KvCT::Patch reference;
        reference.addTargetColor(new KvCT::RgbColorValue(QVector<double>{rgb[i][0], rgb[i][1], rgb[i][2]}));
        reference.addMeasuredColor(2, new KvCT::LabColorValue(labs[i][0], labs[i][1], labs[i][2]));
        KvCT::Patch measured = reference;
        measured.clearMeasuredColors();
        measured.addMeasuredColor(5, new KvCT::LabColorValue(labs[i][0] + 0.8, labs[i][1] - 0.5 * i, labs[i][2] + 0.3));
        measured.addMeasuredColorValue(5, new KvCT::XYZColorValue(QVector<double>{0.3 + 0.05 * i, 0.35, 0.3}));
        record->referencePatches << reference;
        record->measuredPatches << measured;
    }
    WorkflowModel::setCurrentWorkflowType(WorkflowDisplayQA, WorkflowModel::currentColorSpace());
    model->onMeasurementsDone(true);
    DataAnalysisView* report = window->qaReportView();
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->comparedSet(), nullptr) << qPrintable(report->messageText());
    EXPECT_EQ(report->comparedSet()->rowCount(), 6);
    EXPECT_EQ(report->currentCriteria()->name(), QStringLiteral("Display Quality"));
    // Per patch the difference of the run's own values: reference against measured, delta E 2000.
    for (int i = 0; i < 6; ++i) {
        cmsCIELab ref{labs[i][0], labs[i][1], labs[i][2]};
        cmsCIELab meas{labs[i][0] + 0.8, labs[i][1] - 0.5 * i, labs[i][2] + 0.3};
        EXPECT_NEAR(report->comparedSet()->item(i, 2)->data(Qt::DisplayRole).toDouble(),
                    cmsCIE2000DeltaE(&ref, &meas, 1, 1, 1), 1e-6)
            << i;
    }
    EXPECT_TRUE(report->_deltaESettingsWidget->isVisibleTo(report));
    EXPECT_TRUE(report->btnAddToTrending->isVisibleTo(report));
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), report->overallPass() ? "PASS" : "FAIL");
    window->onWorkflowButtonPressed(StepQAReport);
    EXPECT_TRUE(shows(report));
    lumeroc::test::styledSnapshot(*window, "qareport-window.png", QStringLiteral(LUMEROC_STYLESHEET));

    // A failed run clears the page.
    model->onMeasurementsDone(false);
    EXPECT_EQ(report->comparedSet(), nullptr);
    EXPECT_EQ(report->passFailWidget->_resultsPassFailValLabel->text(), QStringLiteral("N/A"));
}

namespace {

// The chart of a measurement model printed on a printer model and read as spectra (M2).
void printAndRead(MeasurementModel* model, const virtuallab::PrinterModel& printer)
{
    const virtuallab::Paper* paper = printer.paper(QString());
    ASSERT_TRUE(paper);
    TestChartInfo measured(*model->chart());
    for (KvCT::Patch& patch : measured.patches()) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(9, target) && target);
        std::vector<double> coverage;
        for (double v : target->coordinates())
            coverage.push_back(v / 100.0);
        patch.clearMeasuredColors();
        const auto s = printer.reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2).values();
        patch.addMeasuredColor(2, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
    }
    measured.setSelectedMeasurementCondition(2);
    model->replaceChart(measured);
}

QString output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// As a new user: Printer > Profiling, CMYK, a 400-patch chart printed on the lab's printer and read
// (run1.mxf); again with the magenta's dot gain raised (run2.mxf); Tools > Data Analysis with A and B
// from the asset tree, compared with delta E 2000: the magenta-heavy patches top the list, and the
// saved report reads as text with its criteria and verdict.
TEST_F(DataAnalysisWindowTest, TwoPrintsOfOneChartDifferWhereTheMagentaGainRose)
{
    QTemporaryDir dir;
    lumeroc::test::TestLab testLab;
    QString error;
    const std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();

    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(window->form().btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    PatchSetModel* patchSet = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet))->model();
    patchSet->setPatchCount(400);
    ASSERT_GE(models.chart()->numberCorePatches(), 400);
    auto* linearization = qobject_cast<LinearizationView*>(window->pageForStep(StepLinearization));
    ASSERT_NE(linearization, nullptr);
    MeasurementModel* measurement = linearization->model();
    printAndRead(measurement, lab->printer());
    ASSERT_TRUE(models.chart()->isCompletelyMeasured());
    ASSERT_TRUE(measurement->saveCxfFile(dir.filePath("run1.mxf")));

    virtuallab::PrinterSettings gained = lab->printer().settings();
    ASSERT_GE(gained.colorants.size(), 4u);
    gained.colorants[1].dotGain += 0.12;
    const std::unique_ptr<virtuallab::PrinterModel> second =
        virtuallab::PrinterModel::create(gained, lab->colorimetry(), &error);
    ASSERT_TRUE(second) << error.toStdString();
    printAndRead(measurement, *second);
    ASSERT_TRUE(measurement->saveCxfFile(dir.filePath("run2.mxf")));

    QTest::mouseClick(window->form().btnDataAnalysis, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDataAnalysis);
    auto* tree = qobject_cast<AssetTreeView*>(window->form()._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    emit tree->sgLoadInDataSetAPage(dir.filePath("run1.mxf"));
    emit tree->sgLoadInDataSetBPage(dir.filePath("run2.mxf"));
    // A measurement file shows the name it was saved under.
    ASSERT_TRUE(window->dataSetView(1)->_nameLabel->text().startsWith(QStringLiteral("run1")))
        << qPrintable(window->dataSetView(1)->_messageLabel->text());
    ASSERT_TRUE(window->dataSetView(2)->_nameLabel->text().startsWith(QStringLiteral("run2")))
        << qPrintable(window->dataSetView(2)->_messageLabel->text());

    window->onWorkflowButtonPressed(StepComparison);
    DataAnalysisView* compare = window->dataCompareView();
    ASSERT_TRUE(shows(compare));
    compare->onSetDeltaEType(4);
    QTest::mouseClick(compare->btnCompare, Qt::LeftButton);
    QStandardItemModel* set = compare->comparedSet();
    ASSERT_NE(set, nullptr) << qPrintable(compare->messageText());
    const int n = set->rowCount();
    ASSERT_GE(n, 400);

    // Order by delta E: the largest tenth carries far more magenta than the chart on average, and
    // the paper and the patches without magenta hardly move.
    struct Entry {
        double dE, magenta;
    };
    QVector<Entry> entries;
    double allMagenta = 0, noMagentaMax = 0;
    for (int r = 0; r < n; ++r) {
        const KvCT::Patch p = set->item(r, 0)->data(Qt::UserRole).value<KvCT::Patch>();
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(p.targetColorValue(9, target) && target);
        const double dE = set->item(r, 2)->data(Qt::DisplayRole).toDouble();
        entries << Entry{dE, target->coordinates()[1]};
        allMagenta += target->coordinates()[1];
        if (target->coordinates()[1] == 0)
            noMagentaMax = std::max(noMagentaMax, dE);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.dE > y.dE; });
    double topMagenta = 0;
    const int top = n / 10;
    for (int i = 0; i < top; ++i) {
        // Dot gain moves the tints, never paper or the solid.
        EXPECT_GT(entries[i].magenta, 0.0) << i;
        EXPECT_LT(entries[i].magenta, 100.0) << i;
        topMagenta += entries[i].magenta;
    }
    EXPECT_GT(topMagenta / top, 1.15 * allMagenta / n);
    EXPECT_LT(noMagentaMax, 0.05);
    EXPECT_GT(entries.first().dE, 2.0);
    RecordProperty("largest_dE2000", QString::number(entries.first().dE, 'f', 3).toStdString());

    // The grid shows a cell per compared patch; the patch under the mouse shows both Lab values.
    EXPECT_GE(compare->patchGridScene()->items().size(), n);
    compare->onPatchMouseHover(set, 0);
    EXPECT_TRUE(compare->_currentPatchDataLeft->text().startsWith(QStringLiteral("Patch 1:")))
        << qPrintable(compare->_currentPatchDataLeft->text());
    EXPECT_FALSE(compare->_currentPatchDataRight->text().isEmpty());

    QString saveError;
    ASSERT_TRUE(compare->saveReport(dir.filePath("report.html"), false, saveError)) << qPrintable(saveError);
    ASSERT_TRUE(compare->saveReport(dir.filePath("report.pdf"), true, saveError)) << qPrintable(saveError);
    const QString text = output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath("report.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("run1"))) << qPrintable(text.left(1500));
    EXPECT_TRUE(text.contains(QStringLiteral("run2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Average \u2206E, all patches")));
    EXPECT_TRUE(text.contains(compare->overallPass() ? "Passed." : "Failed."));
    lumeroc::test::styledSnapshot(*window, "dataanalysis-two-prints.png", QStringLiteral(LUMEROC_STYLESHEET));
}
