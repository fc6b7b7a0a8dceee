// Printer > Linearization through the window, as a user takes it, on "kvdd app" with the
// spectrophotometer plug-in (the default lab's scanning table), a private CUPS scheduler and the
// virtual printer: the linear chart printed with Print and read on the table; the Linearization step
// shows its page with Create enabled, Create writes "lin.rxf" (valid CxF3 by xmllint) and turns the
// step green; the iterative button starts Printer > Profiling whose 1000-patch chart is made on that
// result (other device values than the plain chart's), printed, read and built on the ICC Profile
// step; "2nd iteration" there optimises that profile with a chart printed and read once the lab's
// cyan spreads more: 400 held-out patches of the changed printer are predicted better after
// (Little CMS, mean CIEDE2000). A result chosen in the asset tree loads on the page. Pictures of the
// pages when LUMEROC_SCREENSHOT_DIR is set.
#include "CmykColorValue.h"
#include "CxfSchemaCheck.h"
#include "DemoWorkflowButton.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "KvShrinkWidget.h"
#include "LinearizationCurvePlot.h"
#include "LinearizationView.h"
#include "MeasurementModel.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PrinterIccProfileView.h"
#include "TableRun.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <iostream>
#include <random>

using namespace lumeroc::test::table;

namespace {

QList<QVector<double>> cmykTargets(const PatchList_t& patches)
{
    QList<QVector<double>> out;
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* value = nullptr;
        out << (patch.targetColorValue(KV_CS_CMYK, value) && value ? value->coordinates() : QVector<double>());
    }
    return out;
}

// Mean CIEDE2000 of the profile's absolute colorimetric Lab (Little CMS, D50) of each device value
// against the lab's print of it read under `condition`; negative when the profile does not open.
double meanAgainstLab(const QString& profile, const QList<QVector<double>>& devices, const virtuallab::VirtualLab& lab,
                      MeasurementCondition condition)
{
    const std::vector<std::array<double, 3>> predicted = profileLab(profile, devices);
    if (predicted.empty())
        return -1;
    double sum = 0;
    for (int i = 0; i < devices.size(); ++i) {
        const LabColorValue printed = modelLab(lab, devices[i], condition);
        const cmsCIELab p{predicted[std::size_t(i)][0], predicted[std::size_t(i)][1], predicted[std::size_t(i)][2]};
        const cmsCIELab read{printed.L(), printed.a(), printed.b()};
        sum += cmsCIE2000DeltaE(&p, &read, 1, 1, 1);
    }
    return sum / devices.size();
}

} // namespace

class MainFrameLinearizationTest : public TableRun
{
protected:
    bool boxTextsContain(const QString& text) const
    {
        for (const QString& box : driver.messages())
            if (box.contains(text))
                return true;
        return false;
    }

    // The ICC Profile step: `name`, Create; the path of the profile in the colour folder, empty
    // when the build failed.
    QString buildProfile(const QString& name)
    {
        const QList<QVariant> finished = lumeroc::test::buildOnTheIccPage(driver, name, 900000);
        if (finished.isEmpty())
            return QString();
        EXPECT_TRUE(finished.at(0).toBool()) << finished.at(1).toString().toStdString();
        const QString made = IccProfileModel::userColorFolder() + name + WorkspaceUtilities::kProfileExtension;
        EXPECT_TRUE(QFileInfo::exists(made)) << made.toStdString();
        return QFileInfo::exists(made) ? made : QString();
    }
};

TEST_F(MainFrameLinearizationTest, LinearizeThenProfileOnTheResult)
{
    const Ui::MainFrameForm& f = window->form();
    // The user chooses a CMYK printer in the selector: its printer workflows are offered. The
    // selector is hidden in this edition, as the printer workflows are (see startPrinterWorkflow):
    // the choice goes in as the list sends it.
    f.cbColorSpace->setCurrentIndex(ChartColorSpaceCMYK);
    emit f.cbColorSpace->activated(ChartColorSpaceCMYK);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterWorkflow(driver, f.btnPrinterLinearization, ChartColorSpaceCMYK));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileLinearization);
    auto* page = qobject_cast<LinearizationView*>(window->pageForStep(StepLinearization));
    ASSERT_NE(page, nullptr) << "the Linearization step has its page";
    MeasurementModel* linearModel = page->model();
    ASSERT_EQ(linearModel->chart(), models.chart());
    ASSERT_EQ(linearModel->chart()->patchCount(), 4 * 28 + 1);

    // The user steps on to the Linearization step; before the chart is measured Create waits.
    WorkflowView* steps = f._workflowFrame;
    pressStep(steps->linearizationButton());
    ASSERT_EQ(window->currentStep(), StepLinearization);
    EXPECT_EQ(f.scrollAreaWidgetContents->page(), page) << "the page is on show";
    EXPECT_FALSE(page->_btnCreate->isEnabled());

    // The linear chart printed and read on the table.
    const QJsonObject linearJob = printForTheTable();
    ASSERT_FALSE(linearJob.isEmpty());
    readOnTheTable(linearJob, QStringLiteral("linear"));
    ASSERT_FALSE(HasFatalFailure());
    pressStep(steps->linearizationButton());
    ASSERT_EQ(window->currentStep(), StepLinearization);
    EXPECT_TRUE(page->_btnCreate->isEnabled());
    EXPECT_EQ(page->curvePlot()->pointCount(0), 29);

    ASSERT_TRUE(driver.type(page->_linearizationNameLineEdit, QStringLiteral("lin")));
    ASSERT_TRUE(driver.click(page->_btnCreate));
    const QString result = WorkspaceUtilities::linearizationResultsFolder(ChartColorSpaceCMYK) + QStringLiteral("lin.rxf");
    ASSERT_TRUE(QFileInfo::exists(result)) << boxTexts();
    EXPECT_EQ(displaytest::schemaErrors(result), QString());
    EXPECT_TRUE(page->_linearizationSuccessLabel->isVisible());
    auto* iterative = steps->findChild<QWidget*>(QStringLiteral("_iterativeProcessButton"));
    ASSERT_NE(iterative, nullptr);
    EXPECT_TRUE(iterative->isEnabled());
    snapshot(QStringLiteral("linearization-window.png"));

    // "2nd iteration": Printer > Profiling on the result; its 1000-patch chart against the plain one.
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    PatchSetModel* patchSet = patchPage->model();
    driver.takeMessages();   // the table's corner confirmations
    pressStep(iterative);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    EXPECT_EQ(models.chart()->linearMeasurements(), QStringLiteral("lin"));
    EXPECT_TRUE(driver.messages().isEmpty()) << boxTexts();
    enter(patchPage->form()._numberPatchesTss, 1000);
    const QList<QVector<double>> linearised = cmykTargets(patchSet->groupPatches(QStringLiteral("Core")));
    ASSERT_EQ(linearised.size(), 1000);
    patchSet->selectLinearization(QCoreApplication::translate("PatchSetModel", "None"));
    const QList<QVector<double>> plain = cmykTargets(patchSet->groupPatches(QStringLiteral("Core")));
    ASSERT_EQ(plain.size(), 1000);
    EXPECT_NE(linearised, plain) << "the result shapes the chart";
    patchSet->selectLinearization(QStringLiteral("lin"));
    ASSERT_EQ(linearised, cmykTargets(patchSet->groupPatches(QStringLiteral("Core"))));

    // The linearised chart printed, read on the table and built.
    const QJsonObject profilingJob = printForTheTable();
    ASSERT_FALSE(profilingJob.isEmpty());
    readOnTheTable(profilingJob, QStringLiteral("linearised"));
    ASSERT_FALSE(HasFatalFailure());
    const int condition = models.chart()->selectedMeasurementCondition();
    ASSERT_GE(condition, 0);
    ASSERT_LE(condition, 2);
    // Profile Settings: the reverse tables at "Small"; both profiles are judged through their
    // forward tables, and the optimisation corrects the forward model.
    chooseSmallReverseTables();
    ASSERT_FALSE(HasFatalFailure());
    const QString first = buildProfile(QStringLiteral("Lin Press"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(17, gridPoints(first, cmsSigBToA1Tag)) << "the reverse tables the settings page chose";
    EXPECT_EQ(17, gridPoints(first, cmsSigAToB1Tag)) << "the forward tables at the default size";
    snapshot(QStringLiteral("linearization-profile.png"));
    ASSERT_TRUE(iterative->isEnabled()) << "a built profile opens the second iteration";

    // The lab's cyan spreads more; "2nd iteration" optimises the profile with a chart made for it,
    // printed and read on the changed printer.
    daemon->stop();
    lab->set(QStringLiteral("printer.colorants[0].dotGain"), 0.22);
    lab->write();
    std::string why;
    ASSERT_TRUE(daemon->start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
    ASSERT_TRUE(daemon->waitForDevices({kTablePath}));
    QString error;
    const std::unique_ptr<virtuallab::VirtualLab> changed = lab->load(&error);
    ASSERT_TRUE(changed) << error.toStdString();

    driver.takeMessages();
    pressStep(iterative);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileOptimization);
    EXPECT_TRUE(driver.messages().isEmpty()) << boxTexts();
    EXPECT_TRUE(patchSet->hasOptimizationProfile()) << "the profile just built is the one to optimise";
    EXPECT_EQ(QFileInfo(patchSet->optimizationProfilePath()).canonicalFilePath(), QFileInfo(first).canonicalFilePath());
    // The page shows the profile it was handed.
    EXPECT_EQ(patchPage->form().cbSourceProfiles->currentText(), QFileInfo(first).fileName());
    ASSERT_TRUE(patchPage->form()._numberOfPatchesWidget->isEnabled());
    // One sheet of the table's layout.
    enter(patchPage->form()._numberPatchesTss, 300);
    ASSERT_GE(models.chart()->patchCount(), 300);
    snapshot(QStringLiteral("linearization-optimisation-patchset.png"));
    const QJsonObject optimisationJob = printForTheTable();
    ASSERT_FALSE(optimisationJob.isEmpty());
    readOnTheTable(optimisationJob, QStringLiteral("optimisation"));
    ASSERT_FALSE(HasFatalFailure());
    const QString optimised = buildProfile(QStringLiteral("Lin Press_opt"));
    ASSERT_FALSE(optimised.isEmpty());
    snapshot(QStringLiteral("linearization-optimised.png"));

    // 400 held-out device values (seeded, at most 300 % in all) of the changed printer.
    std::mt19937 random(77);
    std::uniform_real_distribution<double> uniform(0.0, 100.0);
    QList<QVector<double>> heldOut;
    for (int i = 0; i < 400; ++i) {
        QVector<double> v(4);
        for (double& x : v)
            x = uniform(random);
        const double total = v[0] + v[1] + v[2] + v[3];
        if (total > 300.0)
            for (double& x : v)
                x *= 300.0 / total;
        heldOut << v;
    }
    const MeasurementCondition read[3] = {MeasurementCondition::M0, MeasurementCondition::M1, MeasurementCondition::M2};
    const double before = meanAgainstLab(first, heldOut, *changed, read[condition]);
    const double after = meanAgainstLab(optimised, heldOut, *changed, read[condition]);
    std::cout << "held-out patches of the changed printer, mean CIEDE2000: " << before << " before, " << after
              << " after the second iteration" << std::endl;
    RecordProperty("held_out_before_after", QStringLiteral("%1 %2").arg(before).arg(after).toStdString());
    ASSERT_GE(before, 0.0);
    ASSERT_GE(after, 0.0);
    EXPECT_LT(after, before);

    // Back in Printer > Linearization, the result chosen in the asset tree loads on the page.
    window->startWorkflow(WorkflowPrinterProfileLinearization, ChartColorSpaceCMYK);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileLinearization);
    page->_linearizationNameLineEdit->setText(QStringLiteral("typed"));
    QMetaObject::invokeMethod(page, "onLinearizationMeasurementDropped", Q_ARG(QString, result));
    EXPECT_EQ(page->_linearizationNameLineEdit->text(), QStringLiteral("lin"));
    EXPECT_TRUE(linearModel->chart()->isCompletelyMeasured());
    EXPECT_EQ(WorkflowSettings::instance()->lastMeasurements(WorkflowPrinterProfileLinearization), result);

    // A result from elsewhere (not copied into the workspace when loaded) is placed in the results
    // folder when profiling starts on it, so the profiling chart finds it.
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("Press lin.rxf"));
    ASSERT_TRUE(QFile::copy(result, elsewhere));
    driver.takeMessages();
    QMetaObject::invokeMethod(page, "onLinearizationMeasurementDropped", Q_ARG(QString, elsewhere));
    EXPECT_EQ(page->_linearizationNameLineEdit->text(), QStringLiteral("Press lin"));
    pressStep(iterative);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    EXPECT_EQ(models.chart()->linearMeasurements(), QStringLiteral("Press lin"));
    EXPECT_TRUE(QFileInfo::exists(WorkspaceUtilities::linearizationResultsFolder(ChartColorSpaceCMYK) +
                                  QStringLiteral("Press lin.rxf")));
    EXPECT_FALSE(boxTextsContain(QStringLiteral("Invalid linearization file")));
}
