// The quality standards beyond the compare statistics: the two patch-list filters, the proof-chart
// standard with its wedge masks, the display thresholds, the trend entry and the hue difference
// column against an independent computation.
#include "CmykColorValue.h"
#include "Customization.h"
#include "CompareStatistics.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQATrendingFile.h"
#include "DravikStyleSliderWidget.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MainLogText.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "PatchListProxyModel.h"
#include "PatchVariant.h"
#include "QualityStandards.h"
#include "RgbColorValue.h"
#include "XYZColorValue.h"
#include "QuorlenSettings.h"
#include "StandardCriteria.h"
#include "Tolerance.h"

#include "DataAnalysisTestSupport.h"
#include "IndexMaskProxyModel.h"
#include "ModelCheck.h"
#include "TargetSetProxyModel.h"
#include "ThresholdProxyModel.h"
#include "BoxTexts.h"
#include "PublishedTi3.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "QAReferenceLab.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <lcms2.h>

#include <cmath>

using namespace datest;

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A compared set: per row a patch with a CMYK target, its delta E (column 2) and delta H (3).
struct Row {
    QVector<double> cmyk;
    double dE, dH;
};

std::unique_ptr<QStandardItemModel> comparedSet(const QVector<Row>& rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows.size(), 4);
    for (int r = 0; r < rows.size(); ++r) {
        KvCT::Patch p;
        p.addTargetColor(new KvCT::CmykColorValue(rows[r].cmyk));
        auto* first = new QStandardItem;
        first->setData(QVariant::fromValue(p), Qt::UserRole);
        model->setItem(r, 0, first);
        model->setItem(r, 1, new QStandardItem);
        model->setItem(r, 2, new QStandardItem);
        model->item(r, 2)->setData(rows[r].dE, Qt::DisplayRole);
        model->setItem(r, 3, new QStandardItem);
        model->item(r, 3)->setData(rows[r].dH, Qt::DisplayRole);
    }
    return model;
}

int accepted(QSortFilterProxyModel& filter, QStandardItemModel* model)
{
    filter.setSourceModel(model);
    return filter.rowCount();
}

} // namespace

TEST(PatchListFilterTest, ListsReadAsTheirFormatsSayAndKeysTruncate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The comma list: a comment, full lines with trailing commas, a two-value line, a repeated
    // patch and a last line without comma or line end.
    writeText(dir.filePath("iso.txt"), "// C, M, Y, K\r\n0.00, 0.00, 0.00, 0.00,\r\n55.00, 0.00, 0.00, 10.00,\r\n"
                                       "40.00, 70.00,\r\n0.00, 0.00, 0.00, 0.00,\r\n100.00, 100.00, 0.00, 0.00");
    // The numbered list: three comments, numbered lines, a short line.
    writeText(dir.filePath("outer.txt"), "// a\r\n// b\r\n// c\r\n1 100 0 0 0\r\n7 0 100 0 0\r\n9 0 0 100\r\n");
    writeText(dir.filePath("comments.txt"), "// only\r\n// comments\r\n");

    Iso12642ProxyModel iso;
    EXPECT_TRUE(iso.loadPatchSet(dir.filePath("iso.txt")));
    EXPECT_EQ(iso.keyCount(), 3);
    OuterGamutProxyModel outer;
    EXPECT_TRUE(outer.loadPatchSet(dir.filePath("outer.txt")));
    EXPECT_EQ(outer.keyCount(), 2);
    Iso12642ProxyModel empty, missing;
    EXPECT_FALSE(empty.loadPatchSet(dir.filePath("comments.txt")));
    EXPECT_FALSE(missing.loadPatchSet(dir.filePath("none.txt")));
    // A second list adds to the first.
    EXPECT_TRUE(outer.loadPatchSet(dir.filePath("outer.txt")));
    EXPECT_EQ(outer.keyCount(), 2);

    EXPECT_EQ(PatchListProxyModel::keyOf(55, 0, 0, 10), QStringLiteral("c5500m0y0k1000"));
    auto set = comparedSet({{{55, 0, 0, 10}, 1, 0},
                            {{54.999, 0, 0, 10}, 1, 0},   // truncated to 5499: not the list's 55
                            {{100, 100, 0, 0}, 1, 0},
                            {{100, 0, 0, 0}, 1, 0},
                            {{0, 100, 0, 0}, 1, 0},
                            {{0, 0, 100, 0}, 1, 0}});
    EXPECT_EQ(accepted(iso, set.get()), 2);
    EXPECT_EQ(accepted(outer, set.get()), 2);
    EXPECT_EQ(accepted(empty, set.get()), 0);
    // A list named ahead is read when the filter is first asked, once.
    OuterGamutProxyModel later;
    later.setPatchSetPath(dir.filePath("outer.txt"));
    EXPECT_EQ(later.keyCount(), 0);
    EXPECT_EQ(accepted(later, set.get()), 2);
    EXPECT_EQ(later.keyCount(), 2);
    EXPECT_EQ(accepted(later, set.get()), 2);
    iso.setSourceModel(nullptr);
    outer.setSourceModel(nullptr);
    empty.setSourceModel(nullptr);
    later.setSourceModel(nullptr);

    // A limit over a list that selects no patch judges nothing (neither pass nor fail).
    Tolerance none("Outer gamut:", 3);
    auto* filter = new OuterGamutProxyModel;
    filter->loadPatchSet(dir.filePath("comments.txt"));
    none.appendFilter(filter);
    const CompareStatistics::Result r = CompareStatistics::compute(5, &none, set.get());
    EXPECT_TRUE(r.computed);
    EXPECT_EQ(r.count, 0);
    EXPECT_FALSE(none.judges());
    Tolerance some("Outer gamut:", 3);
    auto* full = new OuterGamutProxyModel;
    full->loadPatchSet(dir.filePath("outer.txt"));
    some.appendFilter(full);
    EXPECT_EQ(CompareStatistics::compute(5, &some, set.get()).count, 2);
    EXPECT_TRUE(some.judges());
    none.setSourceModel(nullptr);
    some.setSourceModel(nullptr);
}

// The standards' filters, chained as a tolerance chains them, under Qt's model checker while their
// thresholds and lists change and the compared set itself grows and shrinks: every change announced
// as views rely on.
TEST(PatchListFilterTest, TheFiltersPassTheModelChecker)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeText(dir.filePath("iso.txt"), "0, 0, 0, 0,\r\n100, 0, 0, 0,\r\n0, 100, 0, 0,\r\n");
    auto set = comparedSet({{{0, 0, 0, 0}, 1, 0}, {{100, 0, 0, 0}, 3, 0}, {{0, 100, 0, 0}, 0.5, 0},
                            {{0, 0, 100, 0}, 2, 0}, {{50, 50, 0, 0}, 4, 0}});
    IndexMaskProxyModel mask({3});
    ThresholdProxyModel threshold;
    TargetSetProxyModel targets(9);   // CMYK
    Iso12642ProxyModel list;
    mask.setSourceModel(set.get());
    threshold.setSourceModel(&mask);
    targets.setSourceModel(&threshold);
    list.setSourceModel(&targets);
    lumeroc::test::ModelCheck checks[] = {lumeroc::test::ModelCheck(&mask), lumeroc::test::ModelCheck(&threshold),
                                         lumeroc::test::ModelCheck(&targets), lumeroc::test::ModelCheck(&list)};

    threshold.keepAtOrAbove(1.0);
    EXPECT_EQ(threshold.rowCount(), 3);
    threshold.keepBelow(3.0);
    targets.addColorValue(0, 100, 0, 0);
    targets.addColorValue(0, 0, 0, 0);
    targets.invalidate();
    EXPECT_EQ(targets.rowCount(), 2);
    ASSERT_TRUE(list.loadPatchSet(dir.filePath("iso.txt")));
    list.invalidate();
    EXPECT_EQ(list.rowCount(), 2);
    set->removeRow(0);
    EXPECT_EQ(list.rowCount(), 1);
    set->appendRow({new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem});
    threshold.reset();
    set->setData(set->index(0, 2), 0.25);
    list.sort(2);
    EXPECT_EQ(lumeroc::test::ModelCheck::failures(), QStringList());
    list.setSourceModel(nullptr);
    targets.setSourceModel(nullptr);
    threshold.setSourceModel(nullptr);
    mask.setSourceModel(nullptr);
}

TEST(JapanColor1617Test, MasksComeFirstAndEachCriterionSeesItsPatches)
{
    // Rows 0-1 the wedge's base set (kind 0), row 2 masked for paper (kind 1), rows 3-4 for the grey
    // maxima (kind 2), row 5 for the primaries (kind 4).
    const DataAnalysisView::IndexMaskSource masks = [](int type, int kind) -> QSet<int> {
        if (type != 13)
            return {};
        switch (kind) {
        case 0: return {0, 1};
        case 1: return {2};
        case 2: return {3};
        case 4: return {5};
        default: return {};
        }
    };
    StandardCriteria standard;
    QualityStandards::buildJapanColor1617(standard, 13, masks);
    EXPECT_EQ(standard.name(), QStringLiteral("Japan Color - 1617+22"));
    // No average of all patches and no highest-10 % row.
    EXPECT_EQ(standard.codeOfRow(1), 0);
    EXPECT_EQ(standard.codeOfRow(5), 0);
    const QMap<int, int> rows{{2, 2}, {3, 4}, {4, 5}, {7, 20}, {10, 10}, {11, 11}, {12, 12}, {13, 18}, {14, 19}};
    EXPECT_EQ(standard.rows(), rows);

    auto set = comparedSet({{{0, 0, 0, 0}, 9, 9},      // base: out of every criterion
                            {{100, 0, 0, 0}, 9, 9},    // base
                            {{0, 0, 0, 0}, 2, 0.1},    // paper, masked for the paper criterion only
                            {{8, 6, 6, 0}, 1, 1.9},    // grey, masked for the grey criterion
                            {{15, 11, 11, 0}, 1, 0.7}, // grey
                            {{0, 100, 0, 0}, 5, 3.0},  // magenta solid, masked for the solids
                            {{0, 0, 0, 0}, 1.25, 0.2}, // paper
                            {{100, 0, 0, 0}, 3, 2.5},  // cyan solid
                            {{0, 0, 100, 0}, 4, 1.0},  // yellow solid
                            {{0, 0, 100, 0}, 2, 3.0}});
    auto measured = [&](int code) {
        const CompareStatistics::Result r = CompareStatistics::compute(code, standard.tolerance(code), set.get());
        EXPECT_TRUE(r.computed) << code;
        return std::make_pair(r.value, r.count);
    };
    EXPECT_EQ(measured(2), std::make_pair(1.25, 1));        // paper: row 6 alone
    EXPECT_EQ(measured(20).second, 8);                      // every row but the base set
    EXPECT_EQ(measured(19), std::make_pair(0.7, 1));        // the grey maximum dH without row 3
    // Solids: cyan 3 (row 7), magenta masked (none: 0), yellow (4 + 2) / 2 = 3; largest 3 over 3 rows.
    EXPECT_EQ(measured(10), std::make_pair(3.0, 3));
    EXPECT_EQ(measured(18), std::make_pair(2.5, 3));        // dH: cyan 2.5, yellow (1 + 3) / 2 = 2
    EXPECT_TRUE(standard.tolerance(19)->passes());          // 0.7 <= 1.5
    for (Tolerance* t : standard.tolerances())
        t->setSourceModel(nullptr);

    // Another wedge type takes its own sets: none here, so nothing is masked.
    StandardCriteria other;
    QualityStandards::buildJapanColor1617(other, 14, masks);   // type 14 has no sets here
    EXPECT_EQ(CompareStatistics::compute(20, other.tolerance(20), set.get()).count, 10);
    for (Tolerance* t : other.tolerances())
        t->setSourceModel(nullptr);
}

TEST(JapanColor1617Test, TheWedgeTypeChoosesTheStandardOnTheQAPage)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::QAReportMode);
    view.setPrinterMode(true);
    const struct {
        int type;
        const char* name;
    } cases[] = {{2, "IDE Alliance"},  {9, "ISO 12647-7"},          {11, "Japan Color - 54"},
                 {13, "Japan Color - 1617+22"}, {14, "Japan Color - 1617+22"}, {-1, "Japan Color - 1617+22"}};
    for (const auto& c : cases) {
        view.selectCriteriaForReference(c.type);
        EXPECT_EQ(view.currentCriteria()->name(), QLatin1String(c.name)) << c.type;
    }
    EXPECT_EQ(view.currentCriteria(), view.japanColor1617(14));
    EXPECT_NE(view.japanColor1617(13), view.japanColor1617(14));
    // New tables rebuild both standards; the current one follows.
    view.setIndexMaskSource([](int, int kind) { return kind == 0 ? QSet<int>{0} : QSet<int>(); });
    EXPECT_EQ(view.currentCriteria(), view.japanColor1617(14));
    // The IDE Alliance and ISO standards judge the outer gamut: 3 and 4.
    view.selectCriteriaForReference(0);
    EXPECT_EQ(view.currentCriteria()->codeOfRow(4), 5);
    EXPECT_EQ(view.currentCriteria()->tolerance(5)->value(), 3);
    view.selectCriteriaForReference(8);
    EXPECT_EQ(view.currentCriteria()->tolerance(5)->value(), 4);
}

namespace {

// A finished display QA run of six patches: references (RGB targets, Lab) and the display's values.
DisplayQAReferenceInfo displayRun(const QString& hardwareId)
{
    DisplayQAReferenceInfo info;
    info.displayName = QStringLiteral("Lab display");
    info.displayHardwareId = hardwareId;
    info.referenceName = QStringLiteral("reference");
    lumeroc::test::addSixColourRun(info.referencePatches, info.measuredPatches, [](int i) {
        return std::array<double, 3>{{0.8, -1.5 * i, 0.3 * i}};
    });
    return info;
}

class DisplayQAReportTest : public lumeroc::test::TempHomeTest
{
protected:
    lumeroc::test::ScopedWorkflowType workflow{WorkflowDisplayQA, ChartColorSpaceRGB};
    lumeroc::test::BoxTexts messages;
};

} // namespace

TEST_F(DisplayQAReportTest, ThresholdSlidersJudgeTheRunAndAreKeptForTheNextOne)
{
    QuorlenSettings::instance()->setValue(QStringLiteral("DisplayQAAverageDeltaEThreshold"), 12.0);
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::QAReportMode);
    view.show();
    const DisplayQAReferenceInfo run = displayRun(QStringLiteral("LAB1234"));
    view.onDisplayQAMeasurements(run);
    ASSERT_NE(view.comparedSet(), nullptr) << qPrintable(view.messageText());
    EXPECT_TRUE(view._deltaESettingsWidget->isVisible());
    EXPECT_TRUE(view.btnAddToTrending->isVisible());
    EXPECT_FALSE(view.btnIDEAlliance->isVisible());
    EXPECT_EQ(view._aveargeDeltaEThresholdSlider->data(), 12.0f);
    EXPECT_EQ(view.currentCriteria()->tolerance(1)->value(), 12.0);
    ASSERT_TRUE(view.overallPass());
    const double mean = view.averageDeltaEAll();
    ASSERT_GT(mean, 1.0);
    // A limit below the rounded mean fails the run; raising it again passes.
    emit view._aveargeDeltaEThresholdSlider->dataChanged(float(std::floor(mean + 0.5) - 0.5));
    EXPECT_FALSE(view.overallPass());
    EXPECT_EQ(view._rowTest[1]->text(), QStringLiteral("Fail"));
    EXPECT_TRUE(view._rowTest[1]->isVisible() && view._rowTolerance[1]->isVisible() && view._standardLabel->isVisible())
        << "the report shows the standard it judges by, its tolerances and verdicts";
    emit view._aveargeDeltaEThresholdSlider->dataChanged(20.0f);
    EXPECT_TRUE(view.overallPass());
    emit view._maxDeltaEThresholdSlider->dataChanged(1.0f);
    EXPECT_FALSE(view.overallPass());
    EXPECT_EQ(view.currentCriteria()->tolerance(8)->value(), 1.0);
    view.hide();
    QuorlenSettings* settings = QuorlenSettings::instance();
    EXPECT_EQ(settings->value(QStringLiteral("DisplayQAAverageDeltaEThreshold")).toDouble(), 20.0);
    EXPECT_EQ(settings->value(QStringLiteral("DisplayQAMaxDeltaEThreshold")).toDouble(), 1.0);

    // Another page in another workflow leaves them alone; a new display page starts from them.
    {
        lumeroc::test::ScopedWorkflowType compare{WorkflowDataAnalysis, ChartColorSpaceCMYK};
        DataAnalysisView other(&model, DataAnalysisView::CompareMode);
        other.show();
        other.hide();
    }
    EXPECT_EQ(settings->value(QStringLiteral("DisplayQAAverageDeltaEThreshold")).toDouble(), 20.0);
    DataAnalysisModel model2(nullptr, nullptr, nullptr);
    DataAnalysisView next(&model2, DataAnalysisView::QAReportMode);
    EXPECT_EQ(next.currentCriteria()->tolerance(8)->value(), 1.0);
    // A stored value that is not a positive number falls back to the built-in one.
    settings->setValue(QStringLiteral("DisplayQAMaxDeltaEThreshold"), QStringLiteral("nan"));
    next.selectDisplayCriteria();
    EXPECT_EQ(next.currentCriteria()->tolerance(8)->value(), 50.0);
}

TEST_F(DisplayQAReportTest, AddToTrendingWritesTheRunsAverageOrSaysWhyNot)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::QAReportMode);
    QString error;
    EXPECT_FALSE(view.addToTrending(error));   // no run yet
    EXPECT_FALSE(error.isEmpty());

    view.onDisplayQAMeasurements(displayRun(QString()));
    ASSERT_NE(view.comparedSet(), nullptr);
    error.clear();
    EXPECT_FALSE(view.addToTrending(error));   // a display without identifier has no trend file
    EXPECT_FALSE(error.isEmpty());

    const QString key = QStringLiteral("LAB1234");
    view.onDisplayQAMeasurements(displayRun(key));
    ASSERT_NE(view.comparedSet(), nullptr);
    ASSERT_TRUE(view.btnAddToTrending->isEnabled());
    view.btnAddToTrending->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("This measurement was successfully added to the trend file."));
    const QMap<QString, double> entries = DisplayQATrendingFile::measurements(key);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_NEAR(entries.first(), view.averageDeltaEAll(), 0.005);

    // A trend file that does not parse is kept byte for byte and the user is told.
    QFile damaged(DisplayQATrendingFile::trendFilePath(key));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("<Trending><Measurement");
    damaged.close();
    view.btnAddToTrending->click();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_NE(messages.last(), QStringLiteral("This measurement was successfully added to the trend file."));
    QFile again(DisplayQATrendingFile::trendFilePath(key));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("<Trending><Measurement"));
}

TEST_F(DisplayQAReportTest, TheReportShowsTheDisplaysXYZInCandelasPerSquareMetre)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::QAReportMode);
    view.onDisplayQAMeasurements(displayRun(QStringLiteral("LAB1234")));
    ASSERT_NE(view.comparedSet(), nullptr) << qPrintable(view.messageText());
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(view.saveReport(dir.filePath("display.pdf"), true, error)) << qPrintable(error);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath("display.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QStringLiteral("(cd/m\u00B2)"))) << qPrintable(page.left(3000));
    // The first patch measured X 0.3, Y 0.35, Z 0.3 cd/m2: shown as measured, not scaled.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("0\\.300\\s+0\\.350\\s+0\\.300"))));
    EXPECT_FALSE(page.contains(QStringLiteral("35.000")));
    // The Lab columns say which is which: the reference first, then the display's measurement.
    EXPECT_TRUE(page.contains(QStringLiteral("Reference")) && page.contains(QStringLiteral("Measured")));
}

TEST_F(DisplayQAReportTest, EachFormulaAndTheHueDifferenceEqualLittleCmsAndTheHueAngleForm)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::QAReportMode);
    const DisplayQAReferenceInfo run = displayRun(QStringLiteral("LAB1"));
    view.onDisplayQAMeasurements(run);
    QStandardItemModel* set = view.comparedSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->rowCount(), 6);
    const double pi = std::acos(-1.0);
    QVector<QPair<cmsCIELab, cmsCIELab>> labs;
    for (int i = 0; i < 6; ++i) {
        KvCT::MeasuredColorValue *rm = nullptr, *mm = nullptr;
        KvCT::ColorValue *r = nullptr, *m = nullptr;
        ASSERT_TRUE(run.referencePatches[i].measuredColor(2, rm) && rm && rm->colorValue(1, r) && r);
        ASSERT_TRUE(run.measuredPatches[i].measuredColor(5, mm) && mm && mm->colorValue(1, m) && m);
        const QVector<double> a = r->coordinates(), b = m->coordinates();
        const double c1 = std::hypot(a[1], a[2]), c2 = std::hypot(b[1], b[2]);
        double dh = std::fabs(std::atan2(a[2], a[1]) - std::atan2(b[2], b[1]));
        if (dh > pi)
            dh = 2 * pi - dh;
        const double expected = 2 * std::sqrt(c1 * c2) * std::sin(dh / 2);
        EXPECT_NEAR(set->item(i, 3)->data(Qt::DisplayRole).toDouble(), expected, 1e-6) << i;
        labs << qMakePair(cmsCIELab{a[0], a[1], a[2]}, cmsCIELab{b[0], b[1], b[2]});
    }
    // The page's formula box: 2000 first, then 1976, each compared again at once.
    ASSERT_NE(view._cbxQADeltaE, nullptr);
    ASSERT_EQ(view._cbxQADeltaE->currentData().toInt(), 4);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(set->item(i, 2)->data(Qt::DisplayRole).toDouble(),
                    cmsCIE2000DeltaE(&labs[i].first, &labs[i].second, 1, 1, 1), 1e-6)
            << i;
    view._cbxQADeltaE->setCurrentIndex(view._cbxQADeltaE->findData(1));
    set = view.comparedSet();
    ASSERT_NE(set, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(set->item(i, 2)->data(Qt::DisplayRole).toDouble(), cmsDeltaE(&labs[i].first, &labs[i].second), 1e-6)
            << i;
}

// A reference that names the condition of its colours (a standard target) is compared under it,
// whatever condition its patches hold first; one that names none under its first; one that names
// a condition its patches do not hold is refused.
TEST_F(DisplayQAReportTest, TheReferenceIsComparedUnderTheConditionItNames)
{
    DisplayQAReferenceInfo run = displayRun(QStringLiteral("LAB1"));
    for (KvCT::Patch& p : run.referencePatches)   // M2 first, then other colours under M0
        p.addMeasuredColor(0, new KvCT::LabColorValue(50, 10, -10));
    const struct {
        int named, compared;
    } cases[] = {{-1, 2}, {0, 0}, {2, 2}, {1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        DataAnalysisModel model(nullptr, nullptr, nullptr);
        DataAnalysisView view(&model, DataAnalysisView::QAReportMode);
        view._cbxQADeltaE->setCurrentIndex(view._cbxQADeltaE->findData(1));
        run.referenceCondition = c.named;
        view.onDisplayQAMeasurements(run);
        if (c.compared < 0) {
            EXPECT_EQ(view.comparedSet(), nullptr);
            EXPECT_EQ(view.messageText(), QStringLiteral("The display QA reference holds no Lab values."));
            continue;
        }
        ASSERT_NE(view.comparedSet(), nullptr) << qPrintable(view.messageText());
        EXPECT_EQ(model.getSelectedMeasurementCondition(2), c.compared);
        for (int i = 0; i < run.referencePatches.size(); ++i) {
            KvCT::MeasuredColorValue *rm = nullptr, *mm = nullptr;
            KvCT::ColorValue *r = nullptr, *m = nullptr;
            ASSERT_TRUE(run.referencePatches[i].measuredColor(c.compared, rm) && rm && rm->colorValue(1, r) && r);
            ASSERT_TRUE(run.measuredPatches[i].measuredColor(5, mm) && mm && mm->colorValue(1, m) && m);
            const QVector<double> a = r->coordinates(), b = m->coordinates();
            EXPECT_NEAR(view.comparedSet()->item(i, 2)->data(Qt::DisplayRole).toDouble(),
                        std::sqrt(std::pow(a[0] - b[0], 2) + std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2)), 1e-6)
                << i;
        }
    }
}

TEST_F(DisplayQAReportTest, AProofChartReportLeavesTheWedgesOwnRowsOut)
{
    lumeroc::test::ScopedWorkflowType printer{WorkflowPrinterQA, ChartColorSpaceCMYK};
    // Twelve wedge patches; rows 0-2 are the wedge's base set and are not the chart's.
    PatchList_t measured, reference;
    for (int i = 0; i < 12; ++i) {
        KvCT::Patch p;
        p.addTargetColor(new KvCT::CmykColorValue(QVector<double>{double(8 * i), double(i % 3) * 40, 10, 0}));
        p.setSampleName(QStringLiteral("W%1").arg(i + 1));
        KvCT::Patch m = p;
        p.addMeasuredColor(2, new KvCT::LabColorValue(90 - 4 * i, 2 * i - 10, 5));
        m.addMeasuredColor(2, new KvCT::LabColorValue(90 - 4 * i + 0.5, 2 * i - 10 + 0.3 * (i % 3), 5.2));
        reference << p;
        measured << m;
    }
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::QAReportMode);
    view.setIndexMaskSource([](int type, int kind) { return type == 13 && kind == 0 ? QSet<int>{0, 1, 2} : QSet<int>(); });
    view.onPrinterQAReference(measured, QStringLiteral("wedge.mxf"), reference, QStringLiteral("reference.mxf"), 2, 13,
                              QStringLiteral("Proof chart"));
    ASSERT_NE(view.comparedSet(), nullptr) << qPrintable(view.messageText());
    EXPECT_EQ(view.currentCriteria(), view.japanColor1617(13));
    EXPECT_FALSE(view._deltaESettingsWidget->isVisibleTo(&view));
    EXPECT_FALSE(view.btnAddToTrending->isVisibleTo(&view));
    EXPECT_TRUE(view.btnIDEAlliance->isVisibleTo(&view));
    EXPECT_EQ(view.currentCriteria()->tolerance(20)->patchCount(), 9);
    // The lists of the characterization target are not shipped: those rows judge nothing.
    EXPECT_EQ(view._rowTest[3]->text(), QStringLiteral("-"));
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(view.saveReport(dir.filePath("proof.html"), false, error)) << qPrintable(error);
    QFile f(dir.filePath("proof.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_EQ(html.count(QStringLiteral("<td class=\"wr\"")), 9);
    // The first data row is wedge patch 4 (C 24), the base rows' C 0, 8 and 16 are not listed.
    const int first = html.indexOf(QStringLiteral("<td class=\"wr\""));
    ASSERT_GE(first, 0);
    EXPECT_TRUE(html.mid(first, 600).contains(QStringLiteral("&ensp;24&emsp;"))) << qPrintable(html.mid(first, 600));
    EXPECT_FALSE(html.contains(QStringLiteral("&ensp;8&emsp;&emsp;40&emsp;")));
    EXPECT_FALSE(html.contains(QStringLiteral("&ensp;16&emsp;&emsp;80&emsp;")));
    view.resize(1200, 760);
    view.show();
    lumeroc::test::styledSnapshot(view, "qareport-proof-chart.png", QStringLiteral(LUMEROC_STYLESHEET));
}

// The CMYK of each patch of a published characterisation data set, in patch-number order, read on
// their own (tests/support).
QVector<QVector<double>> publishedCmyk(const QString& path)
{
    QVector<QVector<double>> rows;
    for (const lumeroc::test::PublishedReading& row : lumeroc::test::readPublishedTi3(path))
        rows << QVector<double>{row.cmyk[0], row.cmyk[1], row.cmyk[2], row.cmyk[3]};
    return rows;
}

// The program's patch lists of the ISO 12642-2 target are the published chart's device values: the
// full list equals the IT8.7/4 data set's CMYK in its order, the outer-gamut list the values of its
// patch numbers there; and a standard's criteria over them count exactly the compared patches that
// are on the lists.
TEST_F(DisplayQAReportTest, TheTargetsPatchListsAreThePublishedValuesAndTheCriteriaCountThem)
{
    const QVector<QVector<double>> published = publishedCmyk(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"));
    ASSERT_EQ(published.size(), 1617) << "FOGRA39L.ti3 of the package icc-profiles-free (scripts/setup installs it)";
    const Iso12642ProxyModel registers;   // the lists are resources of the filters' library
    Q_UNUSED(registers)
    auto lines = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(path);
        QStringList list = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        while (!list.isEmpty() && list.first().startsWith(QLatin1String("//")))
            list.removeFirst();
        return list;
    };
    const QStringList full = lines(PatchLists::kIso12642Path);
    ASSERT_EQ(full.size(), published.size());
    for (int i = 0; i < full.size(); ++i) {
        QStringList parts = full[i].split(QLatin1Char(','));
        ASSERT_GE(parts.size(), 4) << i;
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(parts[k].trimmed().toDouble(), published[i][k]) << "patch " << i + 1 << " channel " << k;
    }
    const QStringList outer = lines(PatchLists::kOuterGamutPath);
    ASSERT_EQ(outer.size(), 226);
    QSet<int> outerNumbers;
    for (const QString& line : outer) {
        const QStringList parts = line.split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 5) << qPrintable(line);
        const int number = parts[0].toInt();
        ASSERT_TRUE(number >= 1 && number <= published.size()) << number;
        outerNumbers.insert(number);
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(parts[k + 1].toDouble(), published[number - 1][k]) << "outer patch " << number;
    }

    // The first 60 patches of the chart and three tints that are on no list; each measured 1 L* off.
    lumeroc::test::ScopedWorkflowType printer{WorkflowPrinterQA, ChartColorSpaceCMYK};
    PatchList_t measured, reference;
    QVector<QVector<double>> values = published.mid(0, 60);
    values << QVector<double>{1, 0, 0, 0} << QVector<double>{0, 1, 0, 0} << QVector<double>{0, 0, 3, 1};
    int onOuter = 0;
    for (int i = 0; i < values.size(); ++i) {
        KvCT::Patch p;
        p.addTargetColor(new KvCT::CmykColorValue(values[i]));
        KvCT::Patch m = p;
        p.addMeasuredColor(2, new KvCT::LabColorValue(90 - i, 2, 5));
        m.addMeasuredColor(2, new KvCT::LabColorValue(91 - i, 2, 5));
        reference << p;
        measured << m;
        onOuter += i < 60 && outerNumbers.contains(i + 1) ? 1 : 0;
    }
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::QAReportMode);
    view.onPrinterQAReference(measured, QStringLiteral("proof.mxf"), reference, QStringLiteral("reference.mxf"), 2, 13,
                              QStringLiteral("Chart"));
    ASSERT_NE(view.comparedSet(), nullptr) << qPrintable(view.messageText());
    StandardCriteria* standard = view.currentCriteria();
    const struct {
        int code, patches;
    } criteria[] = {{4, 60}, {5, onOuter}, {11, 60}};
    for (const auto& c : criteria) {
        SCOPED_TRACE(c.code);
        Tolerance* t = standard->tolerance(c.code);
        ASSERT_NE(t, nullptr);
        const CompareStatistics::Result r = CompareStatistics::compute(c.code, t, view.comparedSet());
        EXPECT_TRUE(r.computed);
        EXPECT_EQ(r.count, c.patches);
    }
}

TEST_F(DisplayQAReportTest, EachSetIsReadUnderItsOwnConditionAndAMissingValueStops)
{
    lumeroc::test::ScopedWorkflowType compare{WorkflowDataAnalysis, ChartColorSpaceCMYK};
    // A holds Lab under conditions 0 and 2, B under 0 and 2 too, with other values in each: set A is
    // read under 2 and B under 0, and only that pairing gives the expected differences.
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    PatchList_t a, b;
    QVector<double> expected;
    for (int i = 0; i < 8; ++i) {
        KvCT::Patch p;
        p.addTargetColor(new KvCT::CmykColorValue(QVector<double>{double(10 * i), 0, 0, 0}));
        KvCT::Patch q = p;
        const double L = 90 - 5 * i;
        p.addMeasuredColor(0, new KvCT::LabColorValue(L + 7, 0, 0));
        p.addMeasuredColor(2, new KvCT::LabColorValue(L, 1, 2));
        q.addMeasuredColor(0, new KvCT::LabColorValue(L + 0.5 * i, 1, 2 + 0.2 * i));
        q.addMeasuredColor(2, new KvCT::LabColorValue(L - 9, -3, 4));
        a << p;
        b << q;
        expected << std::hypot(0.5 * i, 0.2 * i);
    }
    model.getDataSetA() = a;
    model.getDataSetB() = b;
    model.setDataSetAName(QStringLiteral("a.mxf"));
    model.setDataSetBName(QStringLiteral("b.mxf"));
    model.setMeasurementConditionChoices(1, {0, 2});
    model.setMeasurementConditionChoices(2, {0, 2});
    model.setSelectedMeasurementCondition(1, 2);
    model.setSelectedMeasurementCondition(2, 0);
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    view.onSetDeltaEType(1);
    ASSERT_TRUE(view.compareDataSets()) << qPrintable(view.messageText());
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(view.comparedSet()->item(i, 2)->data(Qt::DisplayRole).toDouble(), expected[i], 1e-6) << i;

    // The quality-report XML names both conditions it compared, and the UV-cut one as such.
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(view.exportXml(dir.filePath("r.xml"), {}, error)) << qPrintable(error);
    QFile f(dir.filePath("r.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_EQ(xml.count(QStringLiteral("MeasurementConditionId=\"MeasurementCondition.2\"")), 8);
    EXPECT_EQ(xml.count(QStringLiteral("MeasurementConditionId=\"MeasurementCondition.0\"")), 8);

    // A patch without a value under its set's condition stops the comparison with a message.
    KvCT::Patch& broken = model.getDataSetA()[3];
    broken.clearMeasuredColors();
    broken.addMeasuredColor(0, new KvCT::LabColorValue(50, 0, 0));
    EXPECT_FALSE(view.compareDataSets());
    EXPECT_EQ(view.comparedSet(), nullptr);
    EXPECT_TRUE(view.messageText().contains(QLatin1String("Patch 4"))) << qPrintable(view.messageText());
    EXPECT_FALSE(view.btnSaveReport->isEnabled());
}
