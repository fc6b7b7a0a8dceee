// Printer > Linearization through the window, as a user takes it: the linear chart's patches
// measured on the virtual lab's printer, the Linearization step shows its page with Create enabled,
// Create writes "lin.rxf" (valid CxF3 by xmllint) and turns the step green; the iterative button
// starts Printer > Profiling whose 1000-patch chart is made on that result (other device values than
// the plain chart's); a result chosen in the asset tree loads on the page. Pictures of the page when
// LUMEROC_SCREENSHOT_DIR is set.
#include "CmykColorValue.h"
#include "CxfSchemaCheck.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "LabColorValue.h"
#include "LinearizationCurvePlot.h"
#include "LinearizationView.h"
#include "MainFrame.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "ScopedOverride.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowButton.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lumeroc::test::ScopedOverride;

QList<QVector<double>> cmykTargets(const PatchList_t& patches)
{
    QList<QVector<double>> out;
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* value = nullptr;
        out << (patch.targetColorValue(KV_CS_CMYK, value) && value ? value->coordinates() : QVector<double>());
    }
    return out;
}

class MainFrameLinearizationTest : public lumeroc::test::TempHomeTest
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
        window->resize(1400, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The chart's patches printed on the lab's printer and read as spectra (M2), as the instrument
    // pages leave them: the profiling chart's generator takes a result's spectra.
    void measureChart(MeasurementModel* model)
    {
        lumeroc::test::TestLab testLab;
        QString error;
        std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
        const virtuallab::Paper* paper = lab->printer().paper(QString());
        ASSERT_TRUE(paper);
        TestChartInfo measured(*model->chart());
        for (KvCT::Patch& patch : measured.patches()) {
            KvCT::ColorValue* target = nullptr;
            ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target) && target);
            std::vector<double> coverage;
            for (double v : target->coordinates())
                coverage.push_back(v / 100.0);
            const auto s = lab->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2).values();
            patch.addMeasuredColor(2, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
        }
        measured.setSelectedMeasurementCondition(2);
        model->replaceChart(measured);
    }

    void snapshot(const QString& name)
    {
        lumeroc::test::styledSnapshot(*window, name, QStringLiteral(LUMEROC_STYLESHEET));
    }

    bool boxTextsContain(const QString& text) const
    {
        for (const QString& box : boxes)
            if (box.contains(text))
                return true;
        return false;
    }

    QStringList boxes;
    ScopedOverride<MessagePresenter> presenter{
        &setMessagePresenter, [this](int, QWidget*, const QString&, const QString& text,
                                     QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            boxes << text;
            return int(QMessageBox::No);
        }};
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

} // namespace

TEST_F(MainFrameLinearizationTest, LinearizeThenProfileOnTheResult)
{
    const MainFrameForm& f = window->form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterLinearization, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileLinearization);
    auto* page = qobject_cast<LinearizationView*>(window->pageForStep(StepLinearization));
    ASSERT_NE(page, nullptr) << "the Linearization step has its page";
    MeasurementModel* model = page->model();
    ASSERT_EQ(model->chart(), models.chart());
    ASSERT_EQ(model->chart()->patchCount(), 4 * 28 + 1);

    // The user steps on to the Linearization step; before the chart is measured Create waits.
    WorkflowView* steps = f._workflowFrame;
    QTest::mouseClick(steps->linearizationButton(), Qt::LeftButton);
    ASSERT_EQ(window->currentStep(), StepLinearization);
    EXPECT_EQ(f._scrollArea->widget(), page) << "the page is on show";
    EXPECT_FALSE(page->_btnCreate->isEnabled());
    measureChart(model);
    EXPECT_TRUE(page->_btnCreate->isEnabled());
    EXPECT_EQ(page->curvePlot()->pointCount(0), 29);

    page->_linearizationNameLineEdit->setText(QStringLiteral("lin"));
    QTest::mouseClick(page->_btnCreate, Qt::LeftButton);
    const QString result = WorkspaceUtilities::linearizationResultsFolder(ChartColorSpaceCMYK) + QStringLiteral("lin.rxf");
    ASSERT_TRUE(QFileInfo::exists(result)) << boxes.join('\n').toStdString();
    EXPECT_EQ(displaytest::schemaErrors(result), QString());
    EXPECT_TRUE(page->_linearizationSuccessLabel->isVisible());
    auto* iterative = steps->findChild<QWidget*>(QStringLiteral("_iterativeProcessButton"));
    ASSERT_NE(iterative, nullptr);
    EXPECT_TRUE(iterative->isEnabled());
    snapshot(QStringLiteral("linearization-window.png"));

    // The plain 1000-patch profiling chart, for comparison.
    PatchSetModel* patchSet = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet))->model();
    // "2nd iteration": Printer > Profiling on the result.
    QTest::mouseClick(iterative, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    EXPECT_EQ(models.chart()->linearMeasurements(), QStringLiteral("lin"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    patchSet->setPatchCount(1000);
    const QList<QVector<double>> linearised = cmykTargets(patchSet->groupPatches(QStringLiteral("Core")));
    ASSERT_EQ(linearised.size(), 1000);
    patchSet->selectLinearization(QCoreApplication::translate("PatchSetModel", "None"));
    const QList<QVector<double>> plain = cmykTargets(patchSet->groupPatches(QStringLiteral("Core")));
    ASSERT_EQ(plain.size(), 1000);
    EXPECT_NE(linearised, plain) << "the result shapes the chart";

    // Back in Printer > Linearization, the result chosen in the asset tree loads on the page.
    window->startWorkflow(WorkflowPrinterProfileLinearization, ChartColorSpaceCMYK);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileLinearization);
    page->_linearizationNameLineEdit->setText(QStringLiteral("typed"));
    QMetaObject::invokeMethod(page, "onLinearizationMeasurementDropped", Q_ARG(QString, result));
    EXPECT_EQ(page->_linearizationNameLineEdit->text(), QStringLiteral("lin"));
    EXPECT_TRUE(model->chart()->isCompletelyMeasured());
    EXPECT_EQ(WorkflowSettings::instance()->lastMeasurements(WorkflowPrinterProfileLinearization), result);

    // A result from elsewhere (not copied into the workspace when loaded) is placed in the results
    // folder when profiling starts on it, so the profiling chart finds it.
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("Press lin.rxf"));
    ASSERT_TRUE(QFile::copy(result, elsewhere));
    boxes.clear();
    QMetaObject::invokeMethod(page, "onLinearizationMeasurementDropped", Q_ARG(QString, elsewhere));
    EXPECT_EQ(page->_linearizationNameLineEdit->text(), QStringLiteral("Press lin"));
    QTest::mouseClick(iterative, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    EXPECT_EQ(models.chart()->linearMeasurements(), QStringLiteral("Press lin"));
    EXPECT_TRUE(QFileInfo::exists(WorkspaceUtilities::linearizationResultsFolder(ChartColorSpaceCMYK) +
                                  QStringLiteral("Press lin.rxf")));
    EXPECT_FALSE(boxTextsContain(QStringLiteral("Invalid linearization file")));
}
