// The data compare folder: tolerances, statistics against an independent computation and ArgyllCMS
// colverify on CGATS files both read, loading that keeps a set on failure, the reports judged by an
// HTML parser, poppler and xmllint, and saves that never destroy a file.
#include "CGATSFile.h"
#include "CompareStatistics.h"
#include "CmykColorValue.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "DataSetView.h"
#include "ColorChart.h"
#include "IlluminationConditionWidget.h"
#include "MeasurementConditionWidget.h"
#include "DeltaETolerance.h"
#include "JapanDeltaETolerance.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "MeasurementDetailControl.h"
#include "PatchVariant.h"
#include "QADataReportWriter.h"
#include "PublishedPrintingConditions.h"
#include "ReportFiles.h"
#include "StandardCriteria.h"
#include "ThresholdProxyModel.h"
#include "Tolerance.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "XMLIDEAllianceFile.h"
#include "CriteriaStats.h"
#include "ProgramOutput.h"

#include "DataAnalysisTestSupport.h"
#include "BoxTexts.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>

using namespace datest;
using datest::de2000;

using lumeroc::test::fileBytes;
using lumeroc::test::runProgram;

namespace {

// Plain Euclidean distance in L*a*b*, so the order of the two colours does not matter: differences
// of 3, 4 and 0 give 5. It is written out here so that the statistics test does not borrow the
// program's own formula.
double de76(const Lab& x, const Lab& y)
{
    return std::sqrt(std::pow(x.L - y.L, 2) + std::pow(x.a - y.a, 2) + std::pow(x.b - y.b, 2));
}

using Stats = lumeroc::test::CriteriaStats;
using lumeroc::test::statsOf;

// Fixture whose tests each start from two CGATS files of one chart in a fresh temporary folder:
// run.ti3 with the readings chart.a and reference.ti3 with the readings chart.b. Both come from
// the same chart, so the patches of one have partners in the other when a test compares them.
class DataAnalysisTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        // A fatal check here ends the set-up and keeps the test body from running, so nothing is
        // written to or read from a folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        chart = makeChart();
        writeTi3(dir.filePath("run.ti3"), chart, chart.a);
        writeTi3(dir.filePath("reference.ti3"), chart, chart.b);
    }
    // Joins the name to the folder without touching the disk, so tests also use it for files they
    // are about to write and for ones that must stay missing.
    QString path(const QString& name) const { return dir.filePath(name); }
    // The run as data set A and its reference as B, compared on the view.
    void compareRunWithReference(DataAnalysisModel& model, DataAnalysisView& view)
    {
        // The data has to be loaded into slots 1 and 2 before the comparison. A failed ASSERT
        // returns from this helper alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
        // stop their own test too.
        ASSERT_TRUE(model.loadCgats(path("run.ti3"), 1));
        ASSERT_TRUE(model.loadCgats(path("reference.ti3"), 2));
        ASSERT_TRUE(view.compareDataSets());
    }

    // Declared first among these members and therefore destroyed last: the folder and its files go
    // after the overrides below have ended.
    QTemporaryDir dir;
    Chart chart;
    // A member rather than a local of SetUp, so the workflow type holds for the whole test body
    // and ends with the fixture.
    lumeroc::test::ScopedWorkflowType workflow{WorkflowDataAnalysis, ChartColorSpaceCMYK};
    // The lambda answers 0 whenever loading asks for the measurement condition, so no load waits
    // for a person to choose.
    lumeroc::test::ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 0; }};
    lumeroc::test::BoxTexts messages;
};

} // namespace

// Pins the rounding that comes before the comparison with the limit. The same excess can pass in
// one class and fail in another: 1.52 against 1.5 fails in kind 0, while 3.4 against 3 passes in
// kind 1.
TEST(ToleranceTest, EachClassRoundsAsItsRuleSays)
{
    struct Case {
        int kind;   // 0 Tolerance, 1 DeltaETolerance, 2 JapanDeltaETolerance
        double value, measured;
        bool passes;
    };
    // Kind 0 compares unrounded, and a value equal to the limit passes. Kind 1 rounds to whole
    // numbers: 3.4 becomes 3 and passes, 3.5 becomes 4 and fails. Kind 2 behaves as if rounded to
    // the limit's own precision: 3.49 against 3 counts as 3, and 2.54 against 2.5 as 2.5, while
    // 2.55 counts as 2.6. NaN has to fail in each class, although a test written as "not greater
    // than the limit" would let it through.
    const Case cases[] = {
        {1, 3, 3.4, true},  {1, 3, 3.5, false}, {0, 1.5, 1.52, false}, {0, 1.5, 1.5, true},
        {1, 4, 3.9, true},  {1, 3, 3.9, false}, {2, 3, 3.49, true},    {2, 2.5, 2.54, true},
        {2, 2.5, 2.55, false}, {1, 3, NAN, false}, {2, 2.5, NAN, false}, {0, 3, NAN, false},
        {1, 3, INFINITY, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.value << " " << c.measured);
        // The nested conditional needs one common pointer type for its last two branches, so it
        // compiles because one of those two classes derives from the other. The result is then
        // held as the base class, and passes() is asked through it.
        std::unique_ptr<Tolerance> t(c.kind == 0   ? new Tolerance("t", c.value)
                                     : c.kind == 1 ? new DeltaETolerance("t", c.value)
                                                   : new JapanDeltaETolerance("t", c.value));
        t->setMeasured(c.measured);
        EXPECT_EQ(t->passes(), c.passes);
    }
    StandardCriteria standard;
    // Code 1 starts with the limit 3 and is then raised to 15. Code 8 was never added, so setting
    // its limit must not create an entry, and looking it up gives null.
    standard.addTolerance(1, new Tolerance("a", 3));
    standard.setTolerance(1, 15);
    standard.setTolerance(8, 50);   // unknown: logged, nothing added
    EXPECT_EQ(standard.tolerance(1)->value(), 15);
    EXPECT_EQ(standard.tolerance(8), nullptr);
}

// Checks the percentile maximum (code 13), the mean of the lowest 90 % (code 6) and the mean of
// the highest 10 % (code 7) on sets small enough to work out by hand, down to an empty one.
TEST(CompareStatisticsTest, PercentileRowsAndSplitsOnSmallSets)
{
    // Expected results for n patches whose differences are 1 to n. With n = 10 the lowest nine
    // average (1 + ... + 9) / 9 = 5, and the highest part is the single value 10. With n = 5 the
    // position 4.5 becomes 5, which leaves the highest part empty: value 0, count 0. An empty set
    // still counts as computed, with zeros.
    struct Case {
        int n;
        double max90, low90, high10;
        int lowCount, highCount;
    };
    // n = 10: p = 9; the largest of the lowest nine is 9; n = 5: p = 5, every patch is in the lowest part.
    const Case cases[] = {{10, 9, 5, 10, 9, 1}, {5, 5, 3, 0, 5, 0}, {1, 1, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        QStandardItemModel model(c.n, 4);
        for (int r = 0; r < c.n; ++r) {
            model.setItem(r, 2, new QStandardItem);
            // Column 2 is where the statistics look for the difference, as in the view's compared
            // set. The value is stored as a double, not as text, because text would sort 10 before
            // 9.
            model.item(r, 2)->setData(double(c.n - r), Qt::DisplayRole);   // descending, to be sorted
        }
        // Each code gets a fresh criterion with its own threshold filter, so no threshold from one
        // computation reaches the next. The lambda returns nothing, which ASSERT_TRUE needs inside
        // a function.
        auto check = [&](int code, double value, int count) {
            Tolerance t("t");
            t.appendFilter(new ThresholdProxyModel);
            const CompareStatistics::Result r = CompareStatistics::compute(code, &t, &model);
            ASSERT_TRUE(r.computed) << code;
            EXPECT_NEAR(r.value, value, 1e-9) << code;
            EXPECT_EQ(r.count, count) << code;
            // The model is used again by the next check, so the criterion lets go of it before it
            // goes out of scope.
            t.setSourceModel(nullptr);
        };
        // The expected count comes from percentilePosition itself, so for code 13 this line ties
        // the count to that function, while the value is checked against the table.
        check(13, c.max90, CompareStatistics::percentilePosition(c.n, 0.9));
        check(6, c.low90, c.lowCount);
        check(7, c.high10, c.highCount);
    }
    // A criterion without a threshold filter at its end is an internal error, not a number.
    QStandardItemModel model(3, 4);
    Tolerance plain("t");
    EXPECT_FALSE(CompareStatistics::compute(6, &plain, &model).computed);
    // Two decimals, then the count in brackets after padding. The decimal point follows the
    // system's locale, so the expected text is adapted in the same way; it holds a single dot,
    // which makes the replacement exact.
    EXPECT_EQ(CompareStatistics::format(1.5, 20), QStringLiteral("1.50         (20)").replace('.', QLocale::system().decimalPoint()));
}

// matchDataSets works on both lists in place. Patches without a partner are dropped, and A is put
// into B's order. If nothing corresponds it returns false and both lists keep their sizes.
TEST(MatchDataSetsTest, CorrespondsByCmykTargetWithinATenth)
{
    // Builds patches that have a CMYK target and no measurement, named P1, P2 and so on by
    // position, so that a name tells afterwards which list and place it came from.
    auto list = [](std::initializer_list<std::initializer_list<double>> targets) {
        PatchList_t patches;
        int i = 0;
        for (const auto& t : targets) {
            KvCT::Patch p;
            p.addTargetColor(new KvCT::CmykColorValue(QVector<double>(t)));
            p.setSampleName(QStringLiteral("P%1").arg(++i));
            patches << p;
        }
        return patches;
    };
    // An absent target gives an empty vector, so a wrong patch shows up as a failed comparison and
    // not as a null pointer being read.
    auto cmyk = [](const KvCT::Patch& p) {
        KvCT::ColorValue* v = nullptr;
        return p.targetColorValue(9, v) && v ? v->coordinates() : QVector<double>();
    };
    // A's first patch is 0.05 away from B's second and still pairs with it, white pairs with
    // white, and 50/50 has no partner. Two pairs remain, in B's order: white first, then cyan.
    PatchList_t a = list({{100, 0, 0, 0.05}, {50, 50, 0, 0}, {0, 0, 0, 0}});
    PatchList_t b = list({{0, 0, 0, 0}, {100, 0, 0, 0}});
    ASSERT_TRUE(DataAnalysisModel::matchDataSets(a, b));
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(cmyk(a[0]), (QVector<double>{0, 0, 0, 0}));
    // The matched patch keeps A's own target, 0.05 included; it is not overwritten with B's. Its
    // name is taken from B, though: it was P1 in A and is P2 afterwards.
    EXPECT_EQ(cmyk(a[1]), (QVector<double>{100, 0, 0, 0.05}));
    EXPECT_EQ(a[1].sampleName(), QStringLiteral("P2"));   // B's location

    // The nearest pair differs by exactly 0.1 in one channel and the others by far more, so the
    // limit itself is excluded and no pair is found.
    PatchList_t c = list({{0, 0, 0, 0.1}, {50, 0, 0, 0}});
    PatchList_t d = list({{0, 0, 0, 0}, {20, 0, 0, 0}});
    EXPECT_FALSE(DataAnalysisModel::matchDataSets(c, d));   // exactly 0.1 does not correspond
    EXPECT_EQ(c.size(), 2);
    EXPECT_EQ(d.size(), 2);
}

// Holds the view's figures against two outside witnesses: differences and statistics worked out
// here from the chart's colours, and colverify run on the very same files.
TEST_F(DataAnalysisTest, StatisticsEqualAnIndependentComputationAndColverify)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.loadCgats(path("run.ti3"), 1)) << qPrintable(model.errorText());
    ASSERT_TRUE(model.loadCgats(path("reference.ti3"), 2)) << qPrintable(model.errorText());
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    // One difference formula in three forms: the number the view is given, the option colverify
    // needs for it, and the function used here. A null flag means that colverify's default, the
    // plain 1976 distance, is already the right one; -k selects CIEDE2000.
    struct Formula {
        int type;
        const char* colverifyFlag;
        double (*de)(const Lab&, const Lab&);
    };
    const Formula formulas[] = {{1, nullptr, de76}, {4, "-k", de2000}};
    for (const Formula& f : formulas) {
        SCOPED_TRACE(f.type);
        // The formula has to be set before comparing, because the differences are stored in the
        // compared set. The comparison is therefore repeated for each formula.
        view.onSetDeltaEType(f.type);
        ASSERT_TRUE(view.compareDataSets()) << qPrintable(view.messageText());
        QVector<double> values;
        for (int i = 0; i < chart.a.size(); ++i)
            values << f.de(chart.b[i], chart.a[i]);
        // Fetched again after each comparison and not kept from the round before. The row count is
        // a fatal check because item() returns null for a row that does not exist. Rows are
        // expected in the chart's order, so row i belongs to chart patch i.
        QStandardItemModel* compared = view.comparedSet();
        ASSERT_EQ(compared->rowCount(), values.size());
        for (int i = 0; i < values.size(); ++i)
            ASSERT_NEAR(compared->item(i, 2)->data(Qt::DisplayRole).toDouble(), values[i], 0.005) << i;
        const Stats s = statsOf(values);
        StandardCriteria* standard = view.currentCriteria();
        // Pairs each criterion code with the statistic computed here. The allowance of 0.005 is
        // half a unit of the second decimal.
        const struct {
            int code;
            double expected;
        } rows[] = {{1, s.mean}, {8, s.max}, {20, s.sd}, {6, s.low90}, {7, s.high10}, {21, s.sdLow90}, {22, s.sdHigh10}, {13, s.max90}};
        for (const auto& r : rows)
            EXPECT_NEAR(standard->tolerance(r.code)->measured(), r.expected, 0.005) << r.code;
        EXPECT_NEAR(view.averageDeltaEAll(), s.mean, 0.005);

        // 95 % point over the same compared set.
        Tolerance p95("95");
        // The 95 % point is computed through a criterion made here, with the threshold filter that
        // compute() requires at its end.
        p95.appendFilter(new ThresholdProxyModel);
        EXPECT_NEAR(CompareStatistics::compute(12, &p95, compared).value, s.max95, 0.005);
        // The compared set belongs to the view and is used further below, so this local criterion
        // is detached from it first.
        p95.setSourceModel(nullptr);

        // ArgyllCMS reads the same two files.
        QStringList args;
        if (f.colverifyFlag)
            args << f.colverifyFlag;
        // Reference first, then the run, the same roles as data sets B and A in the view.
        args << path("reference.ti3") << path("run.ti3");
        const QString out = runProgram("colverify", args);
        // Takes the summary line for the whole set: the first capture is the peak, compared with
        // code 8, and the second the average, compared with code 1. The pattern steps over
        // whatever stands between "Total errors" and the colon.
        const QRegularExpressionMatch m =
            QRegularExpression(R"(Total errors[^:]*:\s*peak\s*=\s*([0-9.]+),\s*avg\s*=\s*([0-9.]+))").match(out);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(out);
        EXPECT_NEAR(standard->tolerance(8)->measured(), m.captured(1).toDouble(), 0.005);
        EXPECT_NEAR(standard->tolerance(1)->measured(), m.captured(2).toDouble(), 0.005);
    }
    // The magenta-heavy patches lead: the largest difference has full magenta.
    QStandardItemModel* compared = view.comparedSet();
    // The view still holds the last formula's comparison, CIEDE2000. The strict comparison keeps
    // the first row when several share the maximum. Because rows follow the chart, the row number
    // also finds the patch's inks, where index 1 is magenta.
    int worst = 0;
    for (int i = 1; i < compared->rowCount(); ++i)
        if (compared->item(i, 2)->data(Qt::DisplayRole).toDouble() > compared->item(worst, 2)->data(Qt::DisplayRole).toDouble())
            worst = i;
    EXPECT_GE(chart.cmyk[worst][1], 50.0);
    // Difference first and row second, so sorting the pairs orders them by difference and carries
    // the row along. The five largest stand at the end, read as size - 1 down to size - 5.
    QVector<QPair<double, int>> order;
    for (int i = 0; i < compared->rowCount(); ++i)
        order << qMakePair(compared->item(i, 2)->data(Qt::DisplayRole).toDouble(), i);
    std::sort(order.begin(), order.end());
    for (int k = 1; k <= 5; ++k)
        EXPECT_GT(chart.cmyk[order[order.size() - k].second][1], 0.0) << k;
    view.resize(1200, 760);
    view.show();
    lumeroc::test::styledSnapshot(view, "dataanalysis-compare.png", QStringLiteral(LUMEROC_STYLESHEET));
}

// Each bad file is loaded into a slot that already holds a good set, so a loader that cleared or
// filled the slot before it had finished checking would show up in the size, the name or the
// condition.
TEST_F(DataAnalysisTest, AFailedLoadKeepsTheSetAndAOneLineFileReadsOnceUnderItsOwnName)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.loadCgats(path("run.ti3"), 1));
    // Taken before the first bad load. The three values together stand for the state of slot 1
    // that a failure must leave alone.
    const int before = model.getDataSetA().size();
    const QString name = model.getDataSetAName();
    const int conditionBefore = model.getSelectedMeasurementCondition(1);

    QFile broken(path("broken.ti3"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("CTI3\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L\nEND_DATA_FORMAT\nBEGIN_DATA\n1 x\n");
    // Closing flushes the buffered bytes; without it the loader could meet an empty or shortened
    // file and fail for another reason. The same holds for the two files that follow.
    broken.close();
    QFile notANumber(path("nan.ti3"));
    ASSERT_TRUE(notANumber.open(QIODevice::WriteOnly));
    // Apart from the value "nan" this file is well formed, with four fields, one set and its end
    // mark, so the load gets as far as the check for finite values.
    notANumber.write("CTI3\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                     "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 nan 0 0\nEND_DATA\n");
    notANumber.close();
    QFile huge(path("huge.ti3"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // More than a mebibyte without a single line break: 5 bytes of heading and 1,048,576 letters
    // on one line.
    huge.write("CTI3 " + QByteArray(1024 * 1024, 'x'));
    huge.close();
    // missing.ti3 and broken.mxf are never written, so they stand for files that cannot be opened,
    // once for each of the two endings used in these tests.
    for (const QString& bad : {path("broken.ti3"), path("nan.ti3"), path("huge.ti3"), path("missing.ti3"), path("broken.mxf")}) {
        SCOPED_TRACE(qPrintable(bad));
        EXPECT_FALSE(model.loadFile(bad, 1));
        EXPECT_FALSE(model.errorText().isEmpty());
        // What is wrong with it, not only its name.
        if (bad.endsWith(QLatin1String("broken.ti3"))) {
            EXPECT_TRUE(model.errorText().contains(QLatin1String("It holds no patch."))) << qPrintable(model.errorText());
        }
        if (bad.endsWith(QLatin1String("nan.ti3"))) {
            EXPECT_TRUE(model.errorText().contains(QLatin1String("Data set 1: a value is not a finite number.")))
                << qPrintable(model.errorText());
        }
        EXPECT_EQ(model.getDataSetA().size(), before);
        EXPECT_EQ(model.getDataSetAName(), name);
        EXPECT_EQ(model.getSelectedMeasurementCondition(1), conditionBefore);
    }

    // The same patches again, now written with the flag for a one-line file. Reading its content
    // twice would double the count, so the size must equal the chart's own. The set's name is the
    // full path, not the bare file name.
    writeTi3(path("oneline.ti3"), chart, chart.b, true);
    ASSERT_TRUE(model.loadCgats(path("oneline.ti3"), 2)) << qPrintable(model.errorText());
    EXPECT_EQ(model.getDataSetB().size(), chart.b.size());
    EXPECT_EQ(model.getDataSetBName(), path("oneline.ti3"));
}

// A file name ends up in labels, HTML and PDF. It has to come out of each as the same characters,
// without turning into markup or being used as a placeholder.
TEST_F(DataAnalysisTest, HostileNamesStayTextInTheHtmlAndPdfReports)
{
    // The name joins a tag, an ampersand, both kinds of quote and %2, which a later QString::arg
    // call would replace if the name had already been put into the template. Its content is a copy
    // of the reference, so the name is the difference being tested.
    const QString hostile = QStringLiteral("<b>&\"%2'.ti3");
    ASSERT_TRUE(QFile::copy(path("reference.ti3"), path(hostile)));
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.loadCgats(path("run.ti3"), 1));
    ASSERT_TRUE(model.loadCgats(path(hostile), 2));
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    ASSERT_TRUE(view.compareDataSets());
    // A QLabel guesses by default whether its text is rich text, and a name with a tag could be
    // taken for it. The plain format switches that guess off.
    EXPECT_EQ(view._dataSetBLabel->textFormat(), Qt::PlainText);

    QString error;
    ASSERT_TRUE(view.saveReport(path("report.html"), false, error)) << qPrintable(error);
    const QString parsed = runProgram("python3", {QStringLiteral(LUMEROC_FIXTURES) + "/htmltext.py", path("report.html")});
    const QStringList lines = parsed.split('\n');
    // Compares a whole line of the parser's output, so the name must come back as one piece of
    // text with its characters intact. A "TAG b" line would mean that the <b> in the name had
    // become an element.
    EXPECT_TRUE(lines.contains(QStringLiteral("TEXT ") + hostile)) << qPrintable(parsed.left(3000));
    EXPECT_FALSE(lines.contains(QStringLiteral("TAG b")));
    EXPECT_FALSE(parsed.contains("TAG img") || parsed.contains("TAG script"));
    // The same report with a plain name holds the same elements.
    ASSERT_TRUE(QFile::copy(path("reference.ti3"), path("plain.ti3")));
    DataAnalysisModel plainModel(nullptr, nullptr, nullptr);
    ASSERT_TRUE(plainModel.loadCgats(path("run.ti3"), 1));
    ASSERT_TRUE(plainModel.loadCgats(path("plain.ti3"), 2));
    DataAnalysisView plainView(&plainModel, DataAnalysisView::CompareMode);
    ASSERT_TRUE(plainView.compareDataSets());
    ASSERT_TRUE(plainView.saveReport(path("plain.html"), false, error)) << qPrintable(error);
    const QStringList plain =
        runProgram("python3", {QStringLiteral(LUMEROC_FIXTURES) + "/htmltext.py", path("plain.html")}).split('\n');
    // Keeps just the element lines of both reports and compares them in order, so markup added or
    // lost through the name would show even if its tag were not one of those named above.
    EXPECT_EQ(lines.filter(QRegularExpression("^TAG ")), plain.filter(QRegularExpression("^TAG ")));

    // The PDF beside it leaves the HTML as it was, renders on every page and reads as text.
    const QByteArray html = fileBytes(path("report.html"));
    ASSERT_TRUE(view.saveReport(path("report.pdf"), true, error)) << qPrintable(error);
    EXPECT_EQ(fileBytes(path("report.html")), html);
    EXPECT_TRUE(fileBytes(path("report.pdf")).startsWith("%PDF-"));
    const QString text = runProgram("pdftotext", {"-layout", path("report.pdf"), "-"});
    EXPECT_TRUE(text.contains(hostile)) << qPrintable(text.left(2000));
    // The sign is U+2206, the increment, not the Greek capital delta U+0394. The two look alike
    // but do not match in a search.
    EXPECT_TRUE(text.contains(QStringLiteral("Average \u2206E, all patches")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maximum \u2206E, all patches")));
    EXPECT_TRUE(text.contains(view.overallPass() ? "Passed." : "Failed."));
    // Writes one PNG for each page, with names starting with "page", at a resolution low enough to
    // count pixels quickly.
    runProgram("pdftoppm", {"-r", "30", "-png", path("report.pdf"), path("page")});
    const QStringList pages = QDir(dir.path()).entryList({"page*.png"});
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages) {
        const QImage image(dir.filePath(page));
        // Counts the pixels darker than middle grey. A blank page would have none, so more than 50
        // shows that something was drawn on it.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 50) << qPrintable(page);
    }
    // Looks for hidden files with "report" in their names, such as a temporary file left behind by
    // a save. Names starting with a dot are listed only because QDir::Hidden is given.
    const QStringList left = QDir(dir.path()).entryList({".*report*"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(' '));
}

// The comparison succeeds first and its data is spoiled afterwards, so each save starts normally
// and fails while it is at work, not at an early check for missing data.
TEST_F(DataAnalysisTest, FailedSavesKeepOldFilesByteIdentical)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    ASSERT_NO_FATAL_FAILURE(compareRunWithReference(model, view));
    for (const char* name : {"old.html", "old.pdf", "old.xml"}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    // Set B's patches lose their measurements after the comparison: every writer meets a patch
    // without Lab part way and must leave the old file alone.
    for (KvCT::Patch& p : model.getDataSetB())
        p.clearMeasuredColors();
    // The compared set holds its own patch values in column 1, so clearing the model's list does
    // not reach them. Row 3 is given a cleared patch by hand; rows 0 to 2 are left as they were,
    // so a writer gets past three rows before it fails.
    view.comparedSet()->item(3, 1)->setData(QVariant::fromValue(model.getDataSetB().at(3)), Qt::UserRole);
    QString error;
    EXPECT_FALSE(view.saveReport(path("old.html"), false, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(view.saveReport(path("old.pdf"), true, error));
    EXPECT_FALSE(view.exportXml(path("old.xml"), {}, error));
    for (const char* name : {"old.html", "old.pdf", "old.xml"})
        EXPECT_EQ(fileBytes(path(name)), QByteArray("old contents")) << name;
    // The folder does not exist, so this save fails when it opens its target, before any data
    // matters. The next check then covers the leftovers of all four failed saves.
    EXPECT_FALSE(view.saveReport(path("no/such/folder/r.pdf"), true, error));
    EXPECT_EQ(QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden).size(), 0);
}

// Each output of the page under the faults of a save (a read-only folder, the disk full halfway, a
// kill halfway): the old file byte for byte or the whole new one, and the page's message naming the
// file and the system's cause.
TEST_F(DataAnalysisTest, EveryOutputSurvivesTheFaultsOfItsSave)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    ASSERT_NO_FATAL_FAILURE(compareRunWithReference(model, view));
    // Gives the three kinds of output one signature, target and error text in and success out, so
    // that the same loop can put each through the faults. The lambdas refer to the view, which
    // outlives the table.
    const struct {
        const char* name;
        std::function<bool(const QString&, QString&)> save;
    } outputs[] = {
        {"report.html", [&](const QString& target, QString& error) { return view.saveReport(target, false, error); }},
        {"report.pdf", [&](const QString& target, QString& error) { return view.saveReport(target, true, error); }},
        {"report.xml", [&](const QString& target, QString& error) { return view.exportXml(target, {}, error); }},
    };
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name);
        // Each output gets a folder of its own, since one of the faults takes away the right to
        // write in it and leftovers of one output must not be counted against another.
        const QString folder = path(QStringLiteral("faults-") + QLatin1String(output.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/") + QLatin1String(output.name);
        // Adapts the page's save to the helper, which works with std::string. The message is
        // handed over on success as well as on failure, and the result is returned unchanged.
        lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "an older report\n", [&](std::string& message) {
            QString error;
            const bool saved = output.save(target, error);
            message = error.toStdString();
            return saved;
        });
    }
}

TEST_F(DataAnalysisTest, TheXmlMatchesItsGrammarWithOneReferenceAndSamplePerPatch)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    ASSERT_NO_FATAL_FAILURE(compareRunWithReference(model, view));
    IDEAllianceOptionsInfo options;
    // \x01 is a control character that XML 1.0 does not allow even in escaped form. The
    // hexadecimal escape ends at ">", which is not a hexadecimal digit. The expected output below
    // escapes &, < and >, and drops the control character.
    options.company = QStringLiteral("Print & Co <\x01>");
    options.jobID = QStringLiteral("J-42");
    options.substrate = QStringLiteral("Gloss \"200\"");
    QString error;
    ASSERT_TRUE(view.exportXml(path("report.xml"), options, error)) << qPrintable(error);
    // Starts at a value that does not mean success, so the check for 0 cannot pass by accident if
    // no exit code is stored.
    int code = -1;
    const QString out = runProgram("xmllint", {"--noout", "--relaxng", QStringLiteral(LUMEROC_FIXTURES) + "/qualityreport.rng",
                                        path("report.xml")}, &code);
    EXPECT_EQ(code, 0) << qPrintable(out);
    const QString xml = QString::fromUtf8(fileBytes(path("report.xml")));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_FALSE(xml.contains("Score"));
    // The raw string needs the delimiter "re" because the pattern itself contains a bracket
    // followed by a quote, which would end a plain raw string early. The captures are the sample's
    // number and its difference.
    const QRegularExpression sample(R"re(<Sample Id="Sample\.(\d+)"[^>]*DeltaE="([-0-9.e]+)")re");
    int samples = 0;
    // The loop counts the samples as it goes. Each number is used as a row of the compared set,
    // counted from 0, so a sample written with another patch's difference is noticed, not just a
    // missing one.
    for (auto it = sample.globalMatch(xml); it.hasNext(); ++samples) {
        const auto m = it.next();
        const int i = m.captured(1).toInt();
        EXPECT_NEAR(m.captured(2).toDouble(), view.comparedSet()->item(i, 2)->data(Qt::DisplayRole).toDouble(), 1e-4);
    }
    EXPECT_EQ(samples, chart.a.size());
    // The space after the name limits the count to elements that carry attributes and leaves out
    // longer names that begin the same way.
    EXPECT_EQ(xml.count("<Reference "), chart.a.size());
    EXPECT_TRUE(xml.contains("CompanyName=\"Print &amp; Co &lt;&gt;\""));
    EXPECT_TRUE(xml.contains("<MeasurementDevice Model=\"Unknown\"/>")) << "no chart, no instrument";
}

// The report's instrument is the chart's, by the name the printer quality check gives it: a chart
// laid out for an instrument the check does not offer has an unknown one.
TEST_F(DataAnalysisTest, TheXmlNamesTheChartsInstrument)
{
    // Declared before the model, which is given its address, so it is destroyed after it.
    TestChartInfo shared;
    DataAnalysisModel model(&shared, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    ASSERT_NO_FATAL_FAILURE(compareRunWithReference(model, view));
    // Device numbers with the names expected in the report. -1, 9 and 10 all have to give
    // "Unknown" and must neither fail the export nor leave the element out.
    const struct {
        int device;
        const char* model;
    } cases[] = {{1, "Spectrel 2"}, {7, "Tabro 2"}, {4, "Kelt (Compatibility Mode)"},
                 {-1, "Unknown"},   {9, "Unknown"}, {10, "Unknown"}};
    for (const auto& c : cases) {
        // The device changes after the comparison, and the next export has to show the new one, so
        // the name is looked up at export time. The same file is written again in each round.
        shared.setMeasurementDevice(c.device);
        QString error;
        ASSERT_TRUE(view.exportXml(path("report.xml"), {}, error)) << qPrintable(error);
        const QString xml = QString::fromUtf8(fileBytes(path("report.xml")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<MeasurementDevice Model=\"%1\"/>").arg(QLatin1String(c.model))))
            << c.device;
    }
}
namespace {

// The longest run of coloured (not grey) pixels on any line of the picture, and the horizontal
// extent of its dark pixels (the table's rules and text).
struct PageLook {
    int colourRun = 0;
    // Starting values that any dark pixel replaces. On a page without one, right minus left stays
    // far below zero, so the check of the table's width fails as it should.
    int darkLeft = 1 << 30, darkRight = -1;
};

// Goes through the picture once, line by line, and gathers both measures. The run is counted anew
// on each line, so colour at the end of one line never joins colour at the start of the next.
PageLook lookAt(const QImage& image)
{
    PageLook look;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The gap between the strongest and the weakest channel is 0 for any grey. More than
            // 60 counts as coloured, which leaves out faintly tinted pixels; one such pixel ends
            // the run.
            const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            run = spread > 60 ? run + 1 : 0;
            look.colourRun = std::max(look.colourRun, run);
            // Judged by brightness alone, so dark colours count as well as black: qGray of pure
            // blue is 255 * 5 / 32 = 39.
            if (qGray(c.rgb()) < 100) {
                look.darkLeft = std::min(look.darkLeft, x);
                look.darkRight = std::max(look.darkRight, x);
            }
        }
    }
    return look;
}

} // namespace

TEST_F(DataAnalysisTest, ThePdfReportHasSwatchesAcrossTheLandscapePageAndNamesTheConditions)
{
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    ASSERT_NO_FATAL_FAILURE(compareRunWithReference(model, view));
    QString error;
    ASSERT_TRUE(view.saveReport(path("report.html"), false, error)) << qPrintable(error);
    // Every group of the table's head spans exactly the cells of a patch row: no empty column.
    const QString html = QString::fromUtf8(fileBytes(path("report.html")));
    const int head = html.indexOf("<thead>"), body = html.indexOf("<tbody>");
    ASSERT_GT(head, 0);
    ASSERT_GT(body, head);
    // The text from the start of the head to its first closing row tag, which is the row of
    // groups. If a group had no colspan it would add nothing to the sum, so each has to state its
    // span, even a span of one.
    const QString groupRow = html.mid(head, html.indexOf("</tr>", head) - head);
    int spanned = 0;
    QRegularExpressionMatchIterator spans = QRegularExpression("colspan=\"(\\d+)\"").globalMatch(groupRow);
    while (spans.hasNext())
        spanned += spans.next().captured(1).toInt();
    // Cut out in the same way from the body: the first patch row, whose cells are counted by their
    // opening tags.
    const QString firstRow = html.mid(body, html.indexOf("</tr>", body) - body);
    EXPECT_EQ(firstRow.count("<td"), spanned) << qPrintable(groupRow + firstRow);

    ASSERT_TRUE(view.saveReport(path("report.pdf"), true, error)) << qPrintable(error);
    const QString text = runProgram("pdftotext", {"-layout", path("report.pdf"), "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("Measurement condition of data set 1\\s+M0 \\(UV Included\\)")))
        << qPrintable(text.left(2000));
    EXPECT_TRUE(text.contains(QRegularExpression("Measurement condition of data set 2\\s+M0 \\(UV Included\\)")));
    EXPECT_TRUE(text.contains("Data set 1") && text.contains("Data set 2"));
    runProgram("pdftoppm", {"-r", "40", "-png", path("report.pdf"), path("look")});
    const QStringList pages = QDir(dir.path()).entryList({"look*.png"});
    ASSERT_GE(pages.size(), 2);
    // The second page is the one measured, which is why at least two are required above. entryList
    // sorts by name, so index 1 is page 2.
    const QImage page(dir.filePath(pages.at(1)));
    ASSERT_FALSE(page.isNull());
    const PageLook look = lookAt(page);
    // A swatch is about a centimetre wide (16 pixels at 40 dpi), not a hairline.
    EXPECT_GE(look.colourRun, 12);
    // The table runs across the landscape page, margins aside.
    EXPECT_GT(page.width(), page.height());
    // Multiplies before dividing because these are integers: a page 468 pixels wide gives 468 * 8
    // / 10 = 374, whereas 8 / 10 on its own would be 0.
    EXPECT_GT(look.darkRight - look.darkLeft, page.width() * 8 / 10) << look.darkLeft << ".." << look.darkRight;
}

TEST_F(DataAnalysisTest, TheDataSetPageShowsItsPatchGridCalibrationAndTheConditionWarning)
{
    // The data compare workflow keeps the two sets' conditions and words their mismatch.
    struct DataCompareWorkflow {
        // Sets the global current workflow, which the destructor deletes again. The object is
        // declared ahead of the model and the pages, so the workflow outlives them and is also
        // removed when a fatal check leaves the test early.
        DataCompareWorkflow() { WorkFlow::setCurrentWorkflow(WorkflowDataAnalysis); }
        ~DataCompareWorkflow() { delete WorkFlow::current(); }
    } current;
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    // Two pages on one model, each tied to its own slot, so what one page changes in the model can
    // be seen from the other.
    DataSetView a(&model, 1), b(&model, 2);
    ASSERT_TRUE(a.loadFile(path("run.ti3"))) << qPrintable(a._messageLabel->text());
    ASSERT_TRUE(b.loadFile(path("reference.ti3"))) << qPrintable(b._messageLabel->text());
    // 41 patches: six whole roots, so seven samples a row, 1428 scene units apart.
    const int n = model.getDataSetA().size();
    ASSERT_EQ(n, 41);
    QList<QPointF> places;
    for (QGraphicsItem* item : a.chart()->items())
        places << item->pos();
    ASSERT_EQ(places.size(), n);
    // Column 6 is used, so a row has seven places. The last patch has index 40 = 5 * 7 + 5, which
    // puts it in row 5, column 5, both counted from 0, and leaves the 42nd place empty.
    EXPECT_TRUE(places.contains(QPointF(6 * 1428, 0)));
    EXPECT_TRUE(places.contains(QPointF(5 * 1428, 5 * 1428))) << "the last of 41 is the sixth of the sixth row";
    EXPECT_FALSE(places.contains(QPointF(6 * 1428, 5 * 1428)));

    auto* standard = a._calibrationWidget->findChild<QLabel*>(QStringLiteral("_calibrationLbl"));
    ASSERT_NE(standard, nullptr);
    // The value goes straight into the model, and the page is then refreshed by hand, so the check
    // covers what onModelUpdated reads from the model.
    model.setDataSetACalibration(4);
    a.onModelUpdated();
    EXPECT_EQ(standard->text(), QStringLiteral("NIST - NIST"));

    // The user reads set B under another condition: set A's page shows the workflow's warning with
    // both sets' conditions.
    auto* warning = a._conditionWidget->findChild<QWidget*>(QStringLiteral("illumWarningWidget"));
    ASSERT_NE(warning, nullptr);
    // isHidden instead of isVisible: the page has not been shown yet, so isVisible would be false
    // for its children in any case, while isHidden tells whether the warning itself is held back.
    EXPECT_TRUE(warning->isHidden());
    // The choice is made on page B and the warning is expected on page A, so it has to travel
    // through the shared model. Page A reads it when it is refreshed.
    b.onConditionChosen(2);
    a.onModelUpdated();
    EXPECT_FALSE(warning->isHidden());
    // The list is searched in two ways below. Joined into one string, it finds the heading as part
    // of a longer text; as a list, contains() wants a label whose whole text is "M0" or "M2".
    QStringList texts;
    for (QLabel* label : warning->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.join('|').contains(QStringLiteral("Measurement Condition Mismatch."))) << qPrintable(texts.join('|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("Data set A:")) && texts.contains(QStringLiteral("Data set B:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("M0")) && texts.contains(QStringLiteral("M2"))) << qPrintable(texts.join('|'));
    a.resize(1200, 700);
    a.show();
    lumeroc::test::styledSnapshot(a, "dataset-page-a.png", QStringLiteral(LUMEROC_STYLESHEET));
}

// A page whose model goes first (the models of a window may end before its pages) holds no
// pointer to it: shown, resized, hidden and destroyed afterwards, it asks nothing of it.
TEST_F(DataAnalysisTest, PagesOutlivingTheirModelHoldNoPointerToIt)
{
    // Made with new so that it can be deleted while the two pages, which live on the stack, are
    // still there. With all three on the stack in this order the model would go last.
    auto* shortLived = new DataAnalysisModel(nullptr, nullptr, nullptr);
    DataAnalysisView view(shortLived, DataAnalysisView::CompareMode);
    DataSetView set(shortLived, 1);
    ASSERT_TRUE(set.loadFile(path("run.ti3"))) << qPrintable(set._messageLabel->text());
    delete shortLived;
    EXPECT_EQ(view.model(), nullptr);
    // The casts give the list one element type, since the two pages are of different classes.
    for (QWidget* page : {static_cast<QWidget*>(&view), static_cast<QWidget*>(&set)}) {
        page->resize(900, 600);
        page->show();
        // The first resize comes before the page is shown and this one after, so both the layout
        // on showing and the resize of a visible page run without a model.
        page->resize(1000, 700);
        page->hide();
    }
    // The label keeps its text after the model has gone. It shows the bare file name, while the
    // model's own data set name is the full path.
    EXPECT_EQ(set._nameLabel->text(), QStringLiteral("run.ti3"));
}

TEST(ReportFilesTest, ATypedEndingDecidesTheFormatAndAPlainNameFollowsTheFilter)
{
    const QString html = QStringLiteral("HTML (*.html)"), pdf = QStringLiteral("PDF (*.pdf)");
    const struct {
        const char* typed;
        QString filter;
        const char* path;
        bool pdf;
    } cases[] = {
        {"/r/report.pdf", html, "/r/report.pdf", true},   {"/r/report.html", pdf, "/r/report.html", false},
        {"/r/Report.PDF", html, "/r/Report.PDF", true},   {"/r/report.htm", pdf, "/r/report.htm", false},
        {"/r/report", pdf, "/r/report.pdf", true},        {"/r/report", html, "/r/report.html", false},
        {"/r/report.v2", pdf, "/r/report.v2.pdf", true},
    };
    for (const auto& c : cases) {
        // Starts with the opposite of the expected answer, so the check passes only if reportPath
        // really sets it.
        bool isPdf = !c.pdf;
        EXPECT_EQ(ReportFiles::reportPath(QString::fromLatin1(c.typed), c.filter, isPdf), QString::fromLatin1(c.path)) << c.typed;
        EXPECT_EQ(isPdf, c.pdf) << c.typed;
    }
}

// Two reference printing conditions of published data as the data compare's data sets: each data set
// page takes its document (1617 patches, the data file's L*a*b* as M0 readings) and the two compare.
TEST_F(DataAnalysisTest, TwoPublishedPrintingConditionsLoadAsDataSetsAndCompare)
{
    const QString folder = QStringLiteral("/usr/share/color/icc/");
    ASSERT_TRUE(QFileInfo::exists(folder + "TR006.ti3")) << "the published data of the package icc-profiles-free (scripts/setup installs it)";
    const lumeroc::test::ScopedWorkflowType type(WorkflowDataAnalysis, ChartColorSpaceCMYK);
    // Each condition's name with the data file its values are checked against. The name also
    // serves as the name of the document written to the temporary folder.
    const std::pair<const char*, const char*> conditions[] = {{"GRACoL 2006 Coated 1", "TR006.ti3"},
                                                              {"SWOP 2006 Coated 3", "TR003.ti3"}};
    for (const auto& c : conditions) {
        QString reason;
        ASSERT_TRUE(PublishedPrintingConditions::writeReference(QString::fromLatin1(c.first),
                                                                path(QString::fromLatin1(c.first) + ".mxf"), reason))
            << reason.toStdString();
    }
    DataAnalysisModel model(nullptr, nullptr, nullptr);
    DataSetView a(&model, 1), b(&model, 2);
    ASSERT_TRUE(a.loadFile(path("GRACoL 2006 Coated 1.mxf"))) << qPrintable(a._messageLabel->text());
    ASSERT_TRUE(b.loadFile(path("SWOP 2006 Coated 3.mxf"))) << qPrintable(b._messageLabel->text());
    // Points at the model's own lists without copying them, which is fine while nothing reloads
    // the sets inside the loop.
    const std::pair<const PatchList_t*, const char*> sets[] = {{&model.getDataSetA(), "TR006.ti3"},
                                                               {&model.getDataSetB(), "TR003.ti3"}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.second);
        ASSERT_EQ(set.first->size(), 1617);
        // The file's first data set (paper), read here.
        QFile file(folder + set.second);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
        // The whole line must equal BEGIN_DATA, so BEGIN_DATA_FORMAT further up is not taken for
        // it, and the line after it is the first set. simplified() reduces runs of blanks to one,
        // so that split() gives no empty fields.
        const QStringList paper = lines.value(lines.indexOf(QStringLiteral("BEGIN_DATA")) + 1).simplified().split(' ');
        // Fatal, because fields 8 to 10 are read below as L*, a* and b*.
        ASSERT_EQ(paper.size(), 11);
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::LabColorValue lab;
        // The order of the conditions matters: the lookup fills the pointer, the pointer is
        // tested, and only then is it used to read the L*a*b* value.
        ASSERT_TRUE(set.first->first().measuredColor(0, measured) && measured && measured->labValue(lab));
        // Compared exactly and not within a margin: the published numbers have to pass through the
        // written document and its loading unchanged.
        EXPECT_EQ(lab.L(), paper[8].toDouble());
        EXPECT_EQ(lab.a(), paper[9].toDouble());
        EXPECT_EQ(lab.b(), paper[10].toDouble());
    }
    DataAnalysisView view(&model, DataAnalysisView::CompareMode);
    EXPECT_TRUE(view.compareDataSets());
}
