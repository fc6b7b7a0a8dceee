// Printer > OBC Profiling through the window as a new user takes it, judged as a viewer in the booth
// sees the print: a lab with brightened paper (0.3) and a D50 booth with 25 % of D50's ultraviolet.
// Patch Set 1617; the chart laid out for the scanning table, printed with Print to the virtual
// printer behind a private CUPS scheduler and read sheet by sheet on the table page through "kvdd
// app" (dual scan: M0 and M2 in one pass); OBC: the grey chart generated on the page and printed
// with its Print button to the same printer, the printed sheet looked at with the lab's viewer tool
// (each column's row nearest the lab's grey card of its grade, as the viewer sees both in the
// booth) and that row clicked in the page's preview; Lighting: D50; ICC Profile: Build. Paper
// white plus the 60 lightest of 300 held-out patches through the profile (absolute colorimetric,
// Little CMS): the OBC profile's mean CIEDE2000 is at most 1.0 and at most 40 % of the better of
// the profiles built from the table's M0 or M2 readings alone. A second Build gives the same
// profile (no double correction). Pictures of the steps when LUMEROC_SCREENSHOT_DIR is set.
#include "TableRun.h"

#include "CreateProfileThread.h"
#include "DemoWorkflowButton.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "LightingParametersModel.h"
#include "LightingParametersView.h"
#include "OBCInfo.h"
#include "OBCParametersModel.h"
#include "OBCParametersView.h"
#include "OBCTestChartScene.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PatchWithLabel.h"
#include "PrinterIccProfileView.h"
#include "ProfileSettingsInfo.h"
#include "WorkflowModel.h"

#include "BoothCheckSet.h"
#include "GreyStandards.h"
#include "VirtualPrinterQueue.h"

#include <QCheckBox>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace lumeroc::test::table;

constexpr double kBoothUv = 0.25;
constexpr int kBuildMs = 1500000;

using lumeroc::test::coverageOf;

// The chart with only the table's readings under `condition`, kept as M2 (the condition a profile
// build takes).
void keepOnly(TestChartInfo& chart, int condition)
{
    PatchList_t patches = chart.patchList();
    for (KvCT::Patch& patch : patches) {
        MeasuredColorValue* measured = nullptr;
        ASSERT_TRUE(patch.measuredColor(condition, measured) && measured) << condition;
        auto* kept = new MeasuredColorValue(*measured);
        kept->setMeasurementCondition(2);
        patch.clearMeasuredColors();
        patch.setMeasuredColor(kept);
    }
    chart.setPatches(patches, QStringLiteral("All"));
}

// The grey chart's cells on its printed sheet (mm), column by column. Its greys touch and a row's
// inks may print at the same 8-bit levels as the next row's, so the lab finds the columns along a
// line across the chart and each column's ends along it; the rows divide the column evenly.
std::vector<std::vector<QPointF>> greyCells(const virtuallab::PrintedChart& sheet, int rows)
{
    const virtuallab::RasterPage& raster = *sheet.raster();
    if (sheet.patchCount() < 1)
        return {};
    const double across = sheet.patchCentre(0).y();
    const std::vector<QPointF> columns = raster.stripSegments({0, across}, {raster.widthMm(), across});
    if (columns.size() != 4u) {
        ADD_FAILURE() << columns.size() << " columns across the sheet at " << across << " mm";
        return {};
    }
    auto inked = [&](double x, double y) {
        const std::vector<std::uint8_t> v = raster.valuesAt({x, y});
        return std::any_of(v.begin(), v.end(), [](std::uint8_t c) { return c != 0; });
    };
    constexpr double kStep = 0.05;
    std::vector<std::vector<QPointF>> cells;
    for (const QPointF& column : columns) {
        double top = across, bottom = across;
        while (top > 0 && inked(column.x(), top - kStep))
            top -= kStep;
        while (bottom < raster.heightMm() && inked(column.x(), bottom + kStep))
            bottom += kStep;
        if (!cells.empty()) {
            EXPECT_NEAR(cells[0].front().y(), top + (bottom - top) / rows / 2, 0.2) << "the columns start level";
        }
        std::vector<QPointF> cell;
        for (int r = 0; r < rows; ++r)
            cell.emplace_back(column.x(), top + (r + 0.5) * (bottom - top) / rows);
        cells.push_back(cell);
    }
    return cells;
}

// A profile built from the chart with the window's own settings and light (the OBC record when given).
QString buildDirect(eWorkflowType type, TestChartInfo& chart, ModelFactory& models, OBCInfo* obc, const QString& path)
{
    CreateProfileThread thread(type);
    if (obc)
        thread.setObcInfo(obc);
    QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    if (!thread.startPrinterBuild(&chart, models.profileSettings(), models.lighting(), path) || !finished.wait(kBuildMs)
        || !finished.at(0).at(0).toBool())
        return QString();
    return path;
}

// Each device value's Lab through the profile, absolute colorimetric (Little CMS).
QVector<cmsCIELab> throughProfile(const QString& path, const QList<QVector<double>>& devices)
{
    QVector<cmsCIELab> out;
    cmsHPROFILE profile = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
    if (!profile)
        return out;
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    if (t) {
        for (const QVector<double>& d : devices) {
            cmsCIELab v;
            cmsDoTransform(t, d.constData(), &v, 1);
            out << v;
        }
        cmsDeleteTransform(t);
    }
    cmsCloseProfile(lab);
    cmsCloseProfile(profile);
    return out;
}

double meanError(const QString& path, const QList<QVector<double>>& devices, const std::vector<virtuallab::Lab>& seen)
{
    const QVector<cmsCIELab> got = throughProfile(path, devices);
    if (got.size() != devices.size())
        return 1e9;
    double sum = 0;
    for (int i = 0; i < got.size(); ++i) {
        const cmsCIELab truth{seen[std::size_t(i)].L, seen[std::size_t(i)].a, seen[std::size_t(i)].b};
        sum += cmsCIE2000DeltaE(&got[i], &truth, 1, 1, 1);
    }
    return sum / got.size();
}

class OBCNewUserWindow : public TableRun
{
protected:
    // The suite's lab prints on brightened paper.
    static void SetUpTestSuite()
    {
        SuiteExtras extras;
        extras.lab = [](lumeroc::test::TestLab& testLab) {
            testLab.set(QStringLiteral("printer.papers[0].brightener.strength"), 0.3);
        };
        setUpSuite(extras);
    }

    // ICC Profile: the name typed, Build pressed; the profile in the user's colour folder.
    QString buildOnThePage(const QString& name)
    {
        const QList<QVariant> finished = lumeroc::test::buildOnTheIccPage(driver, name, kBuildMs);
        if (finished.isEmpty() || !finished.at(0).toBool()) {
            ADD_FAILURE() << (finished.isEmpty() ? "no end" : finished.at(1).toString().toStdString());
            return {};
        }
        return IccProfileModel::userColorFolder() + name + QStringLiteral(".icm");
    }

    // The booth's mean CIEDE2000 of the profiles built (see the file's head).
    struct Errors {
        double obc = -1, m0 = -1, m2 = -1;
    };
    void runToProfiles(Errors& errors);

};

} // namespace

void OBCNewUserWindow::runToProfiles(Errors& errors)
{
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterWorkflow(driver, f.btnPrinterOBCProfiling, ChartColorSpaceCMYK));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileOBC);

    // Patch Set: 1617; the chart laid out for the table, printed on the brightened paper and read
    // on the table page (dual scan: M0 and M2).
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), patchPage);
    enter(patchPage->form()._numberPatchesTss, 1617);
    TestChartInfo* chart = models.chart();
    ASSERT_EQ(1617, chart->patchCount());
    const QJsonObject job = printForTheTable();
    ASSERT_FALSE(job.isEmpty());
    snapshot(QStringLiteral("obc-new-user-testchart.png"));
    readOnTheTable(job, QStringLiteral("obc-chart"));
    ASSERT_FALSE(HasFatalFailure());
    snapshot(QStringLiteral("obc-new-user-measured.png"));
    ASSERT_TRUE(chart->hasM0Measurements());
    int unread = 0, conditions = 0;
    const double worstRead = worstAgainstModel(*model, *chart, KV_CS_CMYK, &unread, &conditions);
    EXPECT_EQ(0, unread);
    EXPECT_LT(worstRead, 0.5) << "the table's readings against the lab's model of the printed patches";
    std::cout << "chart: " << chart->patchCount() << " patches on " << chart->numberPatchPages()
              << " sheets, worst reading against the printed model " << worstRead << std::endl;
    TestChartInfo asRead(*chart);   // for the M0-only and M2-only profiles

    // OBC: generate the grey chart and print it; the viewer tool looks at the printed sheet in the
    // booth and picks each column's row, the test clicks it.
    pressStep(f._workflowFrame->obcButton());
    auto* obcPage = qobject_cast<OBCParametersView*>(window->pageForStep(StepOBC));
    ASSERT_NE(obcPage, nullptr);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), obcPage);
    ASSERT_TRUE(obcPage->generateButton()->isEnabled());
    QSignalSpy generated(obcPage->model(), &OBCParametersModel::sgOBCGreyChartThreadFinished);
    ASSERT_TRUE(driver.click(obcPage->generateButton()));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return !generated.isEmpty(); }, 120000));
    ASSERT_TRUE(driver.settle());
    OBCInfo* obc = models.obcInfo();
    ASSERT_EQ(obc->patches().size(), 76);
    const int rowsPerColumn = obc->patches().size() / 4;
    ASSERT_TRUE(obcPage->printButton()->isVisible());
    ASSERT_TRUE(obcPage->printButton()->isEnabled());
    QString greyJob;
    {
        ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                         lumeroc::test::printDialogChoosing(kQueue));
        greyJob = printed([&] { EXPECT_TRUE(driver.click(obcPage->printButton())); });
    }
    ASSERT_FALSE(greyJob.isEmpty()) << "the grey chart reaches the printer";
    QString error;
    const auto greySheet = virtuallab::PaperTray(lab->trayFolder()).load(greyJob, &error);
    ASSERT_TRUE(greySheet) << error.toStdString();
    const std::vector<std::vector<QPointF>> cells = greyCells(*greySheet, rowsPerColumn);
    ASSERT_EQ(4u, cells.size());
    // The lab's N8, N6.5, N5 and N3.5 grey standards as the viewer sees them in the booth.
    cmsCIELab standards[4];
    for (int c = 0; c < 4; ++c) {
        const virtuallab::Lab v = model->printer().viewedLab(virtuallab::greyStandard(c));
        standards[c] = {v.L, v.a, v.b};
    }
    const char* letters = "ABCDEFGHIJKLMNOPQRS";
    const virtuallab::Paper* paper = model->printer().paper(QString());
    QVector<int> chosen;
    double worstPrediction = 0;
    for (int c = 0; c < 4; ++c) {
        int best = -1;
        double bestError = 1e9;
        for (int r = 0; r < rowsPerColumn; ++r) {
            // What is printed in the cell is the generated grey at the printer's 8-bit levels.
            const KvCT::Patch& grey = obc->patches()[c * rowsPerColumn + r];
            KvCT::ColorValue* target = nullptr;
            ASSERT_TRUE(grey.targetColorValue(KV_CS_CMYK, target) && target);
            std::vector<double> printedInks;
            for (std::uint8_t v : greySheet->raster()->valuesAt(cells[std::size_t(c)][std::size_t(r)]))
                printedInks.push_back(v / 255.0);
            ASSERT_EQ(4u, printedInks.size());
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(target->coordinates()[k] * 2.55, printedInks[std::size_t(k)] * 255.0, 0.51)
                    << "column " << c << " row " << r << " ink " << k;
            // The grey's predicted readings against the lab's reading of the printed cell.
            for (auto [condition, code] : {std::pair{MeasurementCondition::M0, 0}, std::pair{MeasurementCondition::M2, 2}}) {
                MeasuredColorValue* predicted = nullptr;
                LabColorValue got;
                ASSERT_TRUE(grey.measuredColor(code, predicted) && predicted && predicted->labValue(got));
                const auto s = model->printer().reflectance(printedInks, *paper, condition).values();
                LabColorValue want;
                ASSERT_TRUE(SpectralColorValue(QVector<double>(s.begin(), s.end()), 1).convertTo(want, 1, 0));
                worstPrediction = std::max(worstPrediction, deltaE2000(want, got));
            }
            const virtuallab::Lab seen = model->printer().viewedLab(printedInks, *paper, kBoothUv);
            const cmsCIELab a{seen.L, seen.a, seen.b};
            const double e = cmsCIE2000DeltaE(&a, &standards[c], 1, 1, 1);
            if (e < bestError) {
                bestError = e;
                best = r;
            }
        }
        ASSERT_GE(best, 0);
        chosen << best;
        PatchWithLabel* cell = obcPage->scene()->cell(QString(QLatin1Char(letters[best])), c);
        ASSERT_NE(cell, nullptr) << "column " << c << " row " << best;
        ASSERT_TRUE(driver.clickAt(obcPage->chartView()->viewport(),
                                   obcPage->chartView()->mapFromScene(cell->sceneBoundingRect().center())));
    }
    EXPECT_EQ(obc->grayPatchIndices(), chosen);
    std::cout << "grey standards in the booth:";
    for (const cmsCIELab& v : standards)
        std::cout << " (" << v.L << ", " << v.a << ", " << v.b << ")";
    std::cout << std::endl;
    // The greys' readings the generator predicts hold for the printed cells (0.94 seen).
    EXPECT_LT(worstPrediction, 1.5);
    std::cout << "viewer's rows on the printed grey chart " << chosen[0] << ' ' << chosen[1] << ' ' << chosen[2] << ' '
              << chosen[3] << "; the greys' predicted readings against the printed cells: worst CIEDE2000 "
              << worstPrediction << std::endl;
    snapshot(QStringLiteral("obc-new-user-grey-chart.png"));

    // Profile Settings: the reverse tables at "Small"; every profile here is judged through its
    // forward tables.
    chooseSmallReverseTables();
    ASSERT_FALSE(HasFatalFailure());

    // Lighting: D50.
    ASSERT_NO_FATAL_FAILURE(chooseCieIlluminant(1));

    // ICC Profile: build, twice.
    driver.takeMessages();
    const QString first = buildOnThePage(QStringLiteral("Booth OBC"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(17, gridPoints(first, cmsSigBToA1Tag)) << "the reverse tables the settings page chose";
    EXPECT_EQ(17, gridPoints(first, cmsSigAToB1Tag)) << "the forward tables at the default size";
    snapshot(QStringLiteral("obc-new-user-icc-profile.png"));
    const QString second = buildOnThePage(QStringLiteral("Booth OBC again"));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(driver.messages().isEmpty()) << boxTexts();

    // The profiles from one condition alone, for comparison.
    QTemporaryDir folder;
    TestChartInfo m0(asRead), m2(asRead);
    keepOnly(m0, 0);
    keepOnly(m2, 2);
    ASSERT_FALSE(HasFatalFailure());
    const QString m0Profile =
        buildDirect(WorkflowPrinterProfileDod, m0, models, nullptr, folder.filePath(QStringLiteral("m0.icc")));
    const QString m2Profile =
        buildDirect(WorkflowPrinterProfileDod, m2, models, nullptr, folder.filePath(QStringLiteral("m2.icc")));
    TestChartInfo again(asRead);
    // The same OBC build outside the window, for comparison with the page's.
    const QString direct =
        buildDirect(WorkflowPrinterProfileOBC, again, models, obc, folder.filePath(QStringLiteral("obc.icc")));
    ASSERT_FALSE(direct.isEmpty());
    ASSERT_FALSE(m0Profile.isEmpty());
    ASSERT_FALSE(m2Profile.isEmpty());

    // Paper white and the 60 lightest of 300 held-out patches, as the viewer sees them in the booth.
    const lumeroc::test::BoothCheckSet check = lumeroc::test::boothCheckSet(model->printer(), *paper, kBoothUv);
    const QList<QVector<double>>& devices = check.devices;
    const std::vector<virtuallab::Lab>& seen = check.seen;
    const double obcError = meanError(first, devices, seen);
    const double m0Error = meanError(m0Profile, devices, seen);
    const double m2Error = meanError(m2Profile, devices, seen);
    EXPECT_NEAR(meanError(direct, devices, seen), obcError, 1e-6) << "the page builds what the records give";
    std::cout << "mean dE00 in the booth: OBC " << obcError << ", M0 " << m0Error << ", M2 " << m2Error << std::endl;
    RecordProperty("obc_mean_dE00", QString::number(obcError, 'f', 3).toStdString());
    errors = {obcError, m0Error, m2Error};

    // The second build corrected the chart's readings as the first did, not again.
    const QVector<cmsCIELab> a = throughProfile(first, devices), b = throughProfile(second, devices);
    ASSERT_EQ(a.size(), devices.size());
    ASSERT_EQ(b.size(), devices.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_LT(cmsDeltaE(&a[i], &b[i]), 1e-6) << i;
    EXPECT_TRUE(chart->isCompletelyMeasured());
}

// The OBC profile's booth error is at most 40 % of the better single-condition profile's. On the
// printed 1617-patch chart read on the table, matched against the lab's grey cards: OBC 0.096, M0
// 0.788, M2 0.492 (20 % of M2); the viewer's rows 7 9 5 7. The dark columns' greys show the
// brightener faintly and their shares stray: counted alike with the light ones they gave about half
// the better single profile's error.
TEST_F(OBCNewUserWindow, TheViewersGreyChoicesMakeTheProfileMatchTheBooth)
{
    Errors errors;
    runToProfiles(errors);
    if (HasFatalFailure())
        return;
    EXPECT_LE(errors.obc, 1.0);
    EXPECT_LE(errors.obc, 0.4 * std::min(errors.m0, errors.m2));
    RecordProperty("obc_share_of_best_single", QString::number(errors.obc / std::min(errors.m0, errors.m2), 'f', 3).toStdString());
}
