// The measurement model on the real engine: order check, patch locations, the chart-reader layout,
// measurement files (judged by xmllint against the CxF3 schema and by lcms2's IT8 parser) and
// averaging.
#include "MeasurementModel.h"
#include "MeasuredRgbChart.h"
#include "MeasurementOrder.h"
#include "MeasurementQuestions.h"

#include "BoxRecorder.h"
#include "CGATSOptionsInfo.h"
#include "CorvexCxf3.h"
#include "CorvexString.h"
#include "Cxf3PatchSetFile.h"
#include "Customization.h"
#include "ProfilesDirectory.h"
#include "CxfSchemaCheck.h"
#include "LabColorValue.h"
#include "MainLogText.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "PatchControlItem.h"
#include "PatchGridScene.h"
#include "RgbColorValue.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "SpectralColorValue.h"
#include "PublishedPrintingConditions.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

using namespace KvCT;
using lumeroc::test::BoxRecorder;
using lumeroc::test::ScopedWorkflowType;
using measurementtest::setUpRgbChart;
using measurementtest::spectrumOf;

namespace {

// A smooth reflectance (36 bands from 380 nm) of a patch; `shift` moves it a little for another
// reading of the same patch.
QVector<double> reflectance(int index, double shift)
{
    // Without the shift each band lies between 0.05 and 0.85: the sine term runs from 0 to 1 and
    // the brightness factor takes one of 0.4, 0.55, 0.7, 0.85 and 1.0 by index % 5. A shift as
    // small as those used here keeps the values positive.
    QVector<double> r(36);
    for (int b = 0; b < 36; ++b) {
        const double x = b / 35.0;
        // The shift is added after every product, so averaging several readings of one patch gives
        // exactly the curve for the averaged shift. The averaging test computes its expected
        // spectra that way; a shift that scaled the curve would break it.
        r[b] = 0.05 + 0.8 * (0.5 + 0.5 * std::sin(3.0 * x + index * 0.7)) * (0.4 + 0.6 * ((index % 5) / 4.0)) + shift;
    }
    return r;
}

// n RGB patches, each with M0 and M2 spectra (KVGA), on a hand-held chart of `columns` columns.
PatchList_t measuredRgbPatches(int n, double shift = 0)
{
    PatchList_t patches;
    for (int i = 0; i < n; ++i) {
        Patch patch;
        // The three channels step with periods 4, 3 and 7, so patch 5 gets 85, 255, 212.5. The
        // combination repeats after 84 patches, which means the larger charts hold several patches
        // of one colour and a patch has to be told by its position, not by its target.
        patch.setTargetColor(new RgbColorValue(255.0 * (i % 4) / 3, 255.0 * (i % 3) / 2, 255.0 * (i % 7) / 6));
        QVector<double> m2 = reflectance(i, shift);
        QVector<double> m0 = m2;
        // M0 sits 0.01 above M2 in every band, so a test that mixes up the two conditions sees a
        // difference far larger than its tolerance.
        for (double& v : m0)
            v += 0.01;
        patch.addMeasuredColor(0, new SpectralColorValue(m0, 1));
        patch.addMeasuredColor(2, new SpectralColorValue(m2, 1));
        patches << patch;
    }
    return patches;
}

} // namespace

TEST(MeasurementOrder, HypothesesAndRejections)
{
    const QColor white(255, 255, 255), red(200, 20, 20), blue(20, 20, 200), green(20, 200, 20), black(0, 0, 0);
    // A row of readings may hold one more than the targets. The shifted results mean that the
    // first reading is left out before the comparison, forwards or backwards.
    struct Case {
        const char* what;
        QList<QColor> targets, measured;
        double tolerance;
        int expected;
    };
    // In the second case, dropping white leaves green, blue, red, which reversed is the target
    // order. In the case with patch 0 far off, the row is its own mirror image, so reversing it
    // changes nothing: the outer patches are 441.7 apart and the three inner ones 0. Their mean is
    // 176.7, which a limit of 230.4 on the mean alone would let through.
    const Case cases[] = {
        {"paper white first, rest forward", {red, blue}, {white, red, blue}, 0.6, MeasureOrder_ForwardShifted},
        {"reversed with the extra reading first", {red, blue, green}, {white, green, blue, red}, 0.6,
         MeasureOrder_BackwardShifted},
        {"reversed", {red, blue, green}, {green, blue, red}, 0.6, MeasureOrder_Backward},
        {"equal sums read as laid out", {red, red}, {red, red}, 0.6, MeasureOrder_Forward},
        {"three targets, two readings", {red, blue, green}, {red, blue}, 0.6, MeasureOrder_Invalid},
        {"one target needs no check", {red}, {black, white}, 0.6, MeasureOrder_Forward},
        {"patch 0 far in both directions", {white, red, red, red, white}, {black, red, red, red, black}, 0.6,
         MeasureOrder_Invalid},
        {"tolerance 0 refuses any difference", {red, blue}, {QColor(201, 20, 20), QColor(21, 20, 200)}, 0.0,
         MeasureOrder_Invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkMeasurementOrder(c.targets, c.measured, c.tolerance), c.expected) << c.what;
}

// Checks that the limit for targets other than RGB can be reached at all, by running one wrong row
// against an explicit limit of 576 and then against the limit the model derives.
TEST(MeasurementOrder, NonRgbDefaultLimitCanRejectAWrongRow)
{
    // Row 4 read where row 3 is framed: every patch far off in both directions. With 384 x 1.5 = 576
    // nothing could ever be refused; the non-RGB limit is now as reachable as the RGB one.
    const QList<QColor> framed{QColor(250, 250, 250), QColor(240, 230, 220), QColor(255, 255, 200)};
    // Read forwards the distances are about 416, 371 and 394, and backwards they are just as
    // large. Two sRGB colours can be at most 441.7 apart (255 times the root of 3), so 576 lets
    // every row pass while 64 refuses this one.
    const QList<QColor> other{QColor(10, 10, 10), QColor(20, 0, 30), QColor(0, 0, 40)};
    EXPECT_NE(checkMeasurementOrder(framed, other, 1.5, 576.0), MeasureOrder_Invalid);
    EXPECT_DOUBLE_EQ(measureOrderLimit(1.5, false), 64.0);
    EXPECT_DOUBLE_EQ(measureOrderLimit(0.6, true), 230.4);
    EXPECT_EQ(checkMeasurementOrder(framed, other, 1.5, measureOrderLimit(1.5, false)), MeasureOrder_Invalid);
    // The counterpart to the refusal: a row compared with itself has distance 0 and must still
    // pass the tight limit.
    EXPECT_EQ(checkMeasurementOrder(framed, framed, 1.5, measureOrderLimit(1.5, false)), MeasureOrder_Forward);
}

TEST(MeasurementOrder, OneSaturatedPatchDoesNotRefuseANonRgbRowReadInPlace)
{
    // A printed CMYK row read in its place: most patches close to their targets' sRGB, a solid
    // off by some 72 (the printer's ink is not the target's sRGB). The same row read one row off:
    // far on average. The model's limits keep the first and refuse the second.
    const double patchLimit = measureOrderPatchLimit(1.5, false);
    // Two limits work together: no single patch may be further off than the patch limit, and the
    // row's mean must stay within the lower mean limit. With a tolerance of 1.5 these are 128 and
    // 64; for RGB at 0.6 both come to 230.4.
    const double meanLimit = measureOrderLimit(1.5, false);
    EXPECT_DOUBLE_EQ(patchLimit, 128.0);
    EXPECT_DOUBLE_EQ(measureOrderPatchLimit(0.6, true), 230.4);
    const QList<QColor> targets{QColor(250, 250, 250), QColor(0, 160, 230), QColor(230, 0, 126),
                                QColor(128, 128, 128), QColor(255, 240, 0),  QColor(60, 60, 60)};
    // The distances to the targets are about 12, 27, 72, 5, 21 and 3. The largest is under 128 and
    // the mean is about 23, so the row passes both limits although its third patch lies above 64.
    const QList<QColor> inPlace{QColor(245, 246, 240), QColor(20, 150, 215), QColor(180, 45, 100),
                                QColor(125, 124, 126), QColor(250, 235, 20), QColor(62, 58, 60)};
    // Guards the premise of the test. If the colours were edited so that the third patch fell
    // under the mean limit, the cases below would pass without showing that two limits are needed.
    ASSERT_GT(rgbDistance(targets.at(2), inPlace.at(2)), meanLimit);
    // Here every patch read forwards is more than 128 from its target, the first by about 364, and
    // the mean is near 279. Backwards the first patch comes close (52), but the second is still
    // 179 off.
    const QList<QColor> rowBelow{QColor(40, 40, 40), QColor(250, 250, 250), QColor(0, 0, 0),
                                 QColor(240, 60, 40), QColor(20, 20, 120), QColor(220, 220, 220)};
    struct Case { const char* what; QList<QColor> measured; int expected; };
    const Case cases[] = {
        {"read in place", inPlace, MeasureOrder_Forward},
        {"read in place, backwards", {inPlace.rbegin(), inPlace.rend()}, MeasureOrder_Backward},
        {"the neighbouring row", rowBelow, MeasureOrder_Invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkMeasurementOrder(targets, c.measured, 1.5, patchLimit, meanLimit), c.expected) << c.what;
        // One limit for both, as before: the saturated patch alone refused the row in its place.
        if (c.expected != MeasureOrder_Invalid) {
            // The overload with one limit applies it to each patch as well, so the 72 of the third
            // patch exceeds 64 and refuses the row in either direction.
            EXPECT_EQ(checkMeasurementOrder(targets, c.measured, 1.5, meanLimit), MeasureOrder_Invalid) << c.what;
        }
    }
}

TEST(MeasurementModel, PatchLocationsByInstrument)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    // The first line holds the chart and the index of the patch looked at, the second the expected
    // place. Rows and columns count from 0, pages from 1.
    struct Case {
        int device, patches, pages, rows, columns, index;
        int row, column, page;
    };
    // On the scanning table a column runs through both pages before the next begins: with three
    // rows a page, patches 0 to 2 are on page 1, 3 to 5 on page 2, and patch 6 returns to page 1
    // at the top of column 1. The chart reader fills a page first: 2 x 2 is 4 patches, so patch 4
    // opens page 2.
    const Case cases[] = {
        {1, 10, 1, 5, 2, 3, 3, 0, 1}, {1, 10, 1, 5, 2, 5, 0, 1, 1},  // hand-held strips, one page of five rows
        {1, 10, 2, 3, 2, 3, 0, 0, 2},                                 // the same on three rows a page
        {2, 12, 2, 3, 2, 4, 1, 0, 2}, {2, 12, 2, 3, 2, 6, 0, 1, 1},  // scanning table
        {5, 6, 2, 2, 2, 4, 0, 0, 2},  {5, 6, 2, 2, 2, 5, 1, 0, 2},   // chart reader, column-major per page
    };
    for (const Case& c : cases) {
        TestChartInfo chart;
        setUpRgbChart(chart, measuredRgbPatches(c.patches), c.rows, c.columns);
        // Has to follow setUpRgbChart, which sets instrument 1 for every chart.
        chart.setMeasurementDevice(c.device);
        MeasurementModel model(nullptr, &chart);
        model.assignPatchLocations(c.pages, c.rows, c.columns);
        // The location is read from the chart and not from the model: the model writes the places
        // into the patches of the record it was given.
        const PatchLocation& at = chart.patches().at(c.index).location();
        EXPECT_EQ(at.row(), c.row) << "device " << c.device << " patch " << c.index;
        EXPECT_EQ(at.column(), c.column) << "device " << c.device << " patch " << c.index;
        EXPECT_EQ(at.page(), c.page) << "device " << c.device << " patch " << c.index;
    }
    // Measurement mode follows the instrument.
    TestChartInfo chart;
    MeasurementModel model(nullptr, &chart);
    // Each triple is the instrument, the mode set before and the mode expected after. Instrument 3
    // keeps 4 but turns 0 into 2, instruments 2 and 9 turn 2 into 1, and instrument 0 keeps 3.
    const int modes[][3] = {{3, 4, 4}, {3, 0, 2}, {2, 2, 1}, {0, 3, 3}, {9, 2, 1}};
    for (const auto& m : modes) {
        // One chart and model serve all triples, so instrument and mode are both set anew each
        // time; otherwise the mode adjusted in the previous pass would carry over.
        chart.setMeasurementDevice(m[0]);
        chart.setMeasurementMode(m[1]);
        model.adjustMeasurementMode();
        EXPECT_EQ(chart.measurementMode(), m[2]) << "device " << m[0];
    }
}

// Follows the layout numbers out to text attributes and back in, then to the cases where there is
// no layout to give.
TEST(MeasurementModel, ChartReaderLayoutAttributes)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    TestChartInfo chart;
    setUpRgbChart(chart, measuredRgbPatches(4), 2, 12);
    chart.setMeasurementDevice(5);
    // Patch sizes are given in centimetres, while the attributes below are in millimetres: twelve
    // columns of 1.4 cm make the bar 168.0 wide, and 0.6 cm makes it 6.0 high.
    chart.setPatchSizeWidthCm(1.4);
    chart.setPatchSizeHeightCm(0.6);
    MeasurementModel model(nullptr, &chart);
    QMap<QString, QString> attributes;
    ASSERT_TRUE(model.writeTabroTestChartInfo(attributes));
    EXPECT_EQ(attributes.value("NumberOfColumns"), "12");
    // The leading blank belongs to the value. Numbers are written with one decimal in at least
    // four characters, so 6.0 is padded and 12.0 is not.
    EXPECT_EQ(attributes.value("BarSizeY"), " 6.0");
    EXPECT_EQ(attributes.value("BarSizeX"), "168.0");
    EXPECT_EQ(attributes.value("DistBarToFirstLine"), "12.0");
    EXPECT_EQ(attributes.value("MarkerPatchDistance"), "10.5");

    // Read back (exact keys only), then an attribute set without any layout key zeroes it.
    attributes.insert("markersdistance", "99");
    // The lower-case key added above carries 99. Matching keys without regard to case could let it
    // replace the real distance, and the 182 expected below would then fail.
    model.readTabroTestChartInfo(attributes);
    // From here the model is asked under the printer QA workflow, where its answer follows what
    // was last read: a layout after the full set, none after a set that holds only a foreign key.
    ScopedWorkflowType qa(WorkflowPrinterQA, ChartColorSpaceRGB);
    TabroTestChartInfo info;
    EXPECT_TRUE(model.tabroTestChartInfo(info));
    EXPECT_FLOAT_EQ(info.MarkersDistance, 182.0f);
    model.readTabroTestChartInfo({{"Other", "1"}});
    EXPECT_FALSE(model.tabroTestChartInfo(info));

    // Patches under 6 mm give no computed layout.
    chart.setPatchSizeHeightCm(0.59);
    // 0.59 cm is 5.9 mm, just below the bound. The 6.0 mm height used above did give a layout, so
    // the bound itself is still accepted.
    EXPECT_FALSE(model.computeTabroTestChartInfo(info));
}

// Gives each test its own temporary folder and an RGB printer profiling workflow. GoogleTest
// builds a new fixture for each test, so files written by one test cannot be seen in the folder of
// another, and the folder is removed with the fixture.
class MeasurementFilesTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to write to a
    // path built from a folder that was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
    // As a member it is in force before SetUp and through the whole test body. A test that needs
    // another workflow for a few lines opens a further one in an inner block.
    ScopedWorkflowType type{WorkflowPrinterProfileDod, ChartColorSpaceRGB};
};

// The CxF3 data a profile carries load like a measurement file; a profile without any loads
// nothing and leaves the chart as it was.
TEST_F(MeasurementFilesTest, MeasurementsOfAProfileLoadIntoTheChart)
{
    TestChartInfo chart;
    setUpRgbChart(chart, measuredRgbPatches(8), 4, 2);
    MeasurementModel model(nullptr, &chart);
    model.updatePatchLayout();
    // The data to embed comes from a real save, so the profile carries the same document a
    // measurement file would hold.
    ASSERT_TRUE(model.saveCxfFile(path("run.mxf")));
    QFile saved(path("run.mxf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray cxf = saved.readAll();
    const QString plain = path("plain.icc");
    const QString profile = path("run.icc");
    // The plain copy is both the input for embedding and, untouched by it, the profile without
    // data for the refusal below. QFile::copy does not overwrite, which is no hindrance in a new
    // folder.
    ASSERT_TRUE(QFile::copy(ProfilesDirectory::instance()->srgbProfilePath(), plain));
    {
        CorvexString input(plain), output(profile);
        int status = -1;
        // No length is passed, so the call depends on the terminating zero that QByteArray keeps
        // behind its data. Input and output are different files, which leaves the plain profile as
        // it was.
        KvProfileEmbedCxfData(input.uniString(), output.uniString(), cxf.constData(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
    }

    TestChartInfo back;
    back.setColorSpace(ChartColorSpaceRGB);
    MeasurementModel reader(nullptr, &back);
    // The spy has to be connected before the loads, since it records only signals sent after its
    // creation.
    QSignalSpy standard(&reader, &MeasurementModel::sgSetMeasurementCalibration);
    ASSERT_FALSE(reader.loadMeasurementsFromProfile(plain)) << "no CxF3 data";
    EXPECT_EQ(back.patchCount(), 0);
    ASSERT_TRUE(reader.loadMeasurementsFromProfile(profile));
    ASSERT_EQ(back.patchCount(), 8);
    EXPECT_GE(standard.count(), 1);
    // Both conditions are compared. spectrumOf returns an empty list for a condition that is
    // missing, so a reading lost on the way shows up as nothing against 36 bands.
    for (int i = 0; i < 8; ++i)
        for (int condition : {0, 2})
            EXPECT_EQ(spectrumOf(back.patches().at(i), condition), spectrumOf(chart.patches().at(i), condition))
                << "patch " << i << " condition " << condition;
}

TEST_F(MeasurementFilesTest, CxfSaveIsValidAndReloadsEqual)
{
    TestChartInfo chart;
    setUpRgbChart(chart, measuredRgbPatches(12), 6, 2);
    MeasurementModel model(nullptr, &chart);
    model.updatePatchLayout();
    // A chart-reader chart without a layout is saved all the same (without the layout).
    chart.setMeasurementDevice(5);
    // The layout was made for instrument 1 and the instrument changed afterwards, so the model has
    // no chart-reader layout to write at this point.
    ASSERT_TRUE(model.saveCxfFile(path("run1.mxf")));
    // The check returns the validator's messages as text; an empty string means that the document
    // fits the schema.
    EXPECT_EQ(displaytest::schemaErrors(path("run1.mxf")), QString());
    // Hidden files are counted too, because a temporary file may carry a leading dot and would
    // otherwise go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left behind";

    TestChartInfo back;
    back.setColorSpace(ChartColorSpaceRGB);
    MeasurementModel reader(nullptr, &back);
    QString error;
    ASSERT_TRUE(reader.loadMeasurementFile(path("run1.mxf"), error)) << error.toStdString();
    ASSERT_EQ(back.patchCount(), 12);
    for (int i = 0; i < 12; ++i) {
        for (int condition : {0, 2}) {
            const QVector<double> a = spectrumOf(chart.patches().at(i), condition);
            const QVector<double> b = spectrumOf(back.patches().at(i), condition);
            // Fatal, because the loop below indexes both lists by the size of the first.
            ASSERT_EQ(a.size(), b.size());
            // The tolerance of 1e-6 is far below the 0.01 between M0 and M2, so exchanged
            // conditions still fail.
            for (int k = 0; k < a.size(); ++k)
                EXPECT_NEAR(a[k], b[k], 1e-6) << "patch " << i << " condition " << condition;
        }
    }
}

// A measurement file's save under a read-only folder, a full disk and a kill halfway: the old file
// whole or none, the reason naming the file and the system's cause; the log's line gains the cause.
TEST_F(MeasurementFilesTest, CxfSavesSurviveFaultsWithTheirReason)
{
    TestChartInfo chart;
    setUpRgbChart(chart, measuredRgbPatches(12), 6, 2);
    MeasurementModel model(nullptr, &chart);
    model.updatePatchLayout();
    // The faults get a subfolder of their own, so that taking away write permission does not touch
    // the fixture's folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("saves")));
    const QString folder = path(QStringLiteral("saves"));
    const QString target = QDir(folder).filePath(QStringLiteral("run.mxf"));
    // The helper repeats the save under its faults with the given old content in place. The lambda
    // hands back success as its result and the reason through the message, which is filled in on
    // every attempt.
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "<old/>", [&](std::string& message) {
        QString reason;
        const bool saved = model.saveCxfFile(target, &reason);
        message = reason.toStdString();
        return saved;
    });
    // This save passes no reason pointer, so the log is where the cause can be found. The
    // read-only guard lives inside the lambda and ends with it, before the log text is examined.
    const QString log = lumeroc::test::mainLogDuring([&] {
        lumeroc::test::ScopedReadOnlyFolder readOnly(folder.toStdString());
        EXPECT_FALSE(model.saveCxfFile(target));
    });
    // The system's text is fetched at run time instead of being written out, so the expectation
    // holds in whatever wording and language the C library uses for EACCES.
    EXPECT_TRUE(log.contains(QStringLiteral("Could not save file, error opening file: %1: %2")
                                 .arg(target, QString::fromLocal8Bit(std::strerror(EACCES)))))
        << log.toStdString();
}

TEST_F(MeasurementFilesTest, AveragingThreeFilesAndRefusals)
{
    // The mean of the three shifts is 0.002. It differs from each single shift, so returning one
    // of the files unchanged would not pass for an average.
    const double shifts[] = {0.0, 0.012, -0.006};
    QStringList files;
    for (int f = 0; f < 3; ++f) {
        TestChartInfo chart;
        setUpRgbChart(chart, measuredRgbPatches(10, shifts[f]), 5, 2);
        MeasurementModel model(nullptr, &chart);
        files << path(QString("avg%1.mxf").arg(f));
        ASSERT_TRUE(model.saveCxfFile(files.last()));
    }
    TestChartInfo shared;
    // The chart starts with readings at shift 0. These are 0.002 away from the expected mean, so a
    // load that reported success but left the chart alone would fail the comparison at 1e-6.
    setUpRgbChart(shared, measuredRgbPatches(10), 5, 2);
    MeasurementModel model(nullptr, &shared);
    QString error;
    ASSERT_TRUE(model.loadMeasurementFiles(files, error)) << error.toStdString();
    EXPECT_EQ(shared.titleString(), "MultipleFilesAveraged");
    ASSERT_EQ(shared.patchCount(), 10);
    const double mean = (shifts[0] + shifts[1] + shifts[2]) / 3;
    for (int i = 0; i < 10; ++i) {
        const QVector<double> got = spectrumOf(shared.patches().at(i), 2);
        const QVector<double> want = reflectance(i, mean);
        ASSERT_EQ(got.size(), want.size());
        for (int b = 0; b < got.size(); ++b)
            EXPECT_NEAR(got[b], want[b], 1e-6) << "patch " << i << " band " << b;
    }

    // 100 against 99 patches: the full text, the chart untouched.
    QStringList counted;
    // Both counts use a grid of 10 by 10; with 99 patches its last cell stays empty. The first
    // file in the list sets the expected number, and the message names the files without folder or
    // extension.
    for (int n : {100, 99}) {
        TestChartInfo chart;
        setUpRgbChart(chart, measuredRgbPatches(n), 10, 10);
        MeasurementModel writer(nullptr, &chart);
        counted << path(QString("count%1.mxf").arg(n));
        ASSERT_TRUE(writer.saveCxfFile(counted.last()));
    }
    // Kept to compare against after each refusal below, by count and by the spectrum of one patch.
    const PatchList_t before = shared.patchList();
    EXPECT_FALSE(model.loadMeasurementFiles(counted, error));
    EXPECT_EQ(error, "Cannot average measurement files.\nAll files must have the same number of patches.\n\n"
                     "Expected: 100\nFound: 99\n\nFile1: count100\nFile2: count99");
    EXPECT_EQ(shared.titleString(), "MultipleFilesAveraged");
    ASSERT_EQ(shared.patchCount(), before.size());
    EXPECT_EQ(spectrumOf(shared.patches().at(3), 2), spectrumOf(before.at(3), 2));

    // A file that is gone, one cut inside its version and one whose body breaks: the text the page
    // shows names the file and why (the line); no box of the reader's own, the chart untouched.
    QFile second(files[1]);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray bytes = second.readAll();
    // The broken files are cut from a valid one. Ending it just before the Application tag leaves
    // the header unfinished, and the first closing ColorRGB tag is the one taken out for the break
    // in the body.
    const int version = bytes.indexOf("<cc:Tag Name=\"Application\"");
    const QByteArray colourEnd("</cc:ColorRGB>");
    const int colour = bytes.indexOf(colourEnd);
    // indexOf returns -1 when the text is not found, so these checks stop the test before a wrong
    // cut. The second also makes sure that the break lies behind the header, so that the version
    // part of that file still reads.
    ASSERT_GT(version, 0);
    ASSERT_GT(colour, version);
    struct Refusal
    {
        const char* name;
        QByteArray text; // empty: no file
        // Holds a %1 that is replaced by the path of the broken file once that path is known, in
        // the loop.
        QString begins;
        QString told;
    };
    const Refusal refusals[] = {
        {"gone", {}, QStringLiteral("Could not open file: \n\n%1\n\n"), QStringLiteral("No such file")},
        {"cut in its version", bytes.left(version), QStringLiteral("Error reading CxF version information: \n\n%1\n\n"),
         QStringLiteral("line %1").arg(bytes.left(version).count('\n') + 1)},
        {"an element left open", QByteArray(bytes).remove(colour, colourEnd.size()),
         QStringLiteral("Error reading CxF file: \n\n%1\n\n"), QStringLiteral("<ColorRGB> of line")},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const QString broken = path(QStringLiteral("broken %1.mxf").arg(QLatin1String(r.name)));
        if (!r.text.isEmpty()) {
            // The file object ends with this block, which closes it and writes out its buffer
            // before the model reads the file.
            QFile out(broken);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(r.text) == r.text.size());
        }
        // The good file comes first, so the refusal arises when one file has already been read.
        // The chart must stay as it was even then.
        EXPECT_FALSE(model.loadMeasurementFiles({files[0], broken}, error));
        EXPECT_TRUE(error.startsWith(r.begins.arg(broken))) << error.toStdString();
        EXPECT_TRUE(error.contains(r.told)) << error.toStdString();
        ASSERT_EQ(shared.patchCount(), before.size());
    }
}

TEST_F(MeasurementFilesTest, CgatsPerConditionReadByLcms)
{
    TestChartInfo chart;
    setUpRgbChart(chart, measuredRgbPatches(8), 4, 2);
    MeasurementModel model(nullptr, &chart);
    model.updatePatchLayout();
    CGATSOptionsInfo options;
    options.writeLab = true;
    QStringList written;
    ASSERT_TRUE(model.saveCgatsFile(path("chart.txt"), options, &written));
    // The name asked for serves as a pattern: the condition is put before the extension, one file
    // for each condition present. The name itself is not written, as checked further down.
    EXPECT_EQ(written, (QStringList{path("chart_M0.txt"), path("chart_M2.txt")}));
    for (const char* name : {"chart_M0.txt", "chart_M2.txt"}) {
        // lcms2 returns a null handle when it cannot parse the file, so this doubles as a syntax
        // check by an independent reader. The handle belongs to the caller and is freed at the end
        // of each pass.
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path(name)).constData());
        ASSERT_NE(it8, nullptr) << name;
        EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"), 8.0) << name;
        cmsIT8Free(it8);
    }
    EXPECT_FALSE(QFileInfo::exists(path("chart.txt")));
    // Counts folders and hidden entries as well, so the two written files must be everything that
    // the save left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);

    // A folder that cannot be written leaves the earlier files as they were.
    const QByteArray earlier = [&] {
        QFile f(path("chart_M0.txt"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The folder "missing" was not created, so the save has nowhere to write. The earlier export
    // is read before and after to show that it did not change.
    EXPECT_FALSE(model.saveCgatsFile(path("missing/chart.txt"), options));
    QFile f(path("chart_M0.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
}

// The scanning table's chart runs each column down its first page and on down the second: 900
// patches, 24 rows of 19 columns a page. Its export keeps that patch order, and every patch's name
// (column letter, row over both pages) is its own.
TEST_F(MeasurementFilesTest, ATwoPageTableChartExportsOneNameAPatchInPatchOrder)
{
    // A page holds 24 x 19 = 456 patches, so 900 need two pages. The second is not quite full: 912
    // places, 900 patches.
    TestChartInfo chart;
    setUpRgbChart(chart, measuredRgbPatches(900), 24, 19);
    // Set before the layout is made, because the way patches run over the pages depends on the
    // instrument.
    chart.setMeasurementDevice(3);
    MeasurementModel model(nullptr, &chart);
    model.updatePatchLayout();
    // Column A takes patches 0 to 23 on page 1, so patch 24 is the first that goes to page 2.
    ASSERT_EQ(chart.patches().at(24).location().page(), 2);
    for (int version : {0, 3}) {
        SCOPED_TRACE(version);
        CGATSOptionsInfo options;
        options.version = version;
        ASSERT_TRUE(model.saveCgatsFile(path(QString("table%1.txt").arg(version)), options));
        const QString m2 = path(QString("table%1_M2.txt").arg(version));
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(m2).constData());
        ASSERT_NE(it8, nullptr);
        ASSERT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"), 900.0);
        // The name of the number column differs between the versions, and looking up the wrong one
        // would give -1 instead of a column.
        const int id = cmsIT8FindDataFormat(it8, version == 3 ? "SampleID" : "SAMPLE_ID");
        const int sample = cmsIT8FindDataFormat(it8, "SAMPLE_NAME");
        QSet<QString> names;
        for (int row = 0; row < 900; ++row) {
            // The sample numbers count from 1 in patch order, so row 0 must hold 1. Sorting the
            // export by page would break the run at row 24.
            EXPECT_EQ(cmsIT8GetDataRowColDbl(it8, row, id), row + 1.0);
            names.insert(QString::fromLatin1(cmsIT8GetDataRowCol(it8, row, sample)));
        }
        // A set keeps a repeated name once, so 900 entries prove that no name occurs twice.
        // Counting rows afresh on each page would name patch 24 A1 again.
        EXPECT_EQ(names.size(), 900);
        EXPECT_STREQ(cmsIT8GetDataRowCol(it8, 23, sample), "A24");   // the last row of page 1's column A
        EXPECT_STREQ(cmsIT8GetDataRowCol(it8, 24, sample), "A25");   // that column's first row on page 2
        // Over both pages a column has 48 rows, so index 48 begins the next letter.
        EXPECT_STREQ(cmsIT8GetDataRowCol(it8, 48, sample), "B1");
        cmsIT8Free(it8);
    }
}

TEST_F(MeasurementFilesTest, DecliningAnotherColourSetupKeepsTheChart)
{
    // A CMYK CGATS file (written by our writer from a CMYK chart) on an RGB workflow, declined.
    TestChartInfo cmyk;
    PatchList_t patches;
    for (int i = 0; i < 4; ++i) {
        Patch patch;
        QVector<double> c{25.0 * i, 10, 0, 5};
        patch.setTargetColor(ColorValue::colorValueFactory(KV_CS_CMYK));
        ColorValue* target = nullptr;
        // The patch gives out a pointer to the target it holds, so setting the coordinates through
        // it fills in the patch's own colour. The cyan values run 0, 25, 50, 75.
        patch.targetColorByIndex(0, target);
        target->setCoordinates(c);
        patch.addMeasuredColor(2, new SpectralColorValue(reflectance(i, 0), 1));
        patches << patch;
    }
    setUpRgbChart(cmyk, patches, 2, 2);
    // Has to come after setUpRgbChart, which marks every chart as RGB.
    cmyk.setColorSpace(ChartColorSpaceCMYK);
    {
        // The CMYK workflow holds just for the writing. The block ends before the load, which must
        // meet the fixture's RGB workflow for the question to arise.
        ScopedWorkflowType asCmyk(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
        MeasurementModel writer(nullptr, &cmyk);
        CGATSOptionsInfo options;
        ASSERT_TRUE(writer.saveCgatsFile(path("cmyk.txt"), options));
    }
    TestChartInfo shared;
    setUpRgbChart(shared, measuredRgbPatches(6), 3, 2);
    shared.setTitleString("mine");
    MeasurementModel model(nullptr, &shared);
    // Answers each message box with Cancel and records it, so the test runs without a user.
    BoxRecorder cancel(QMessageBox::Cancel);
    // This helper runs the whole exchange: it lets the model read the file, puts the question and
    // passes on the answer. The title set above shows whether anything of the declined file
    // reached the chart.
    EXPECT_EQ(measurementquestions::loadCgatsFile(model, path("cmyk_M2.txt")), MeasurementModel::CgatsCancelled);
    ASSERT_EQ(cancel.size(), 1);
    EXPECT_TRUE(cancel.titledTexts().first().contains("could not be loaded into this workflow"));
    EXPECT_EQ(shared.patchCount(), 6);
    EXPECT_EQ(shared.colorSpace(), ChartColorSpaceRGB);
    EXPECT_EQ(shared.titleString(), "mine");

    // The model itself asks nothing: the file waits, read, until the page has the answer; agreed,
    // the workflow changes to CMYK and the chart takes the file.
    BoxRecorder none(QMessageBox::Cancel);
    // The first of two steps. The model keeps what it read and returns, with chart and title
    // unchanged, until finishCgatsLoad brings the answer.
    EXPECT_EQ(model.loadCgatsFile(path("cmyk_M2.txt")), MeasurementModel::CgatsNeedsColorSetupChange);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(model.colorSetupQuestion().startsWith("The document cmyk_M2 could not be loaded"));
    EXPECT_EQ(shared.patchCount(), 6);
    EXPECT_EQ(shared.titleString(), "mine");
    // Created after the first step, so its count belongs to finishing the load alone.
    QSignalSpy loaded(&model, &MeasurementModel::sgMeasurementFileLoaded);
    EXPECT_EQ(model.finishCgatsLoad(true), MeasurementModel::CgatsLoaded);
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_EQ(shared.patchCount(), 4);
    EXPECT_EQ(shared.colorSpace(), ChartColorSpaceCMYK);
    EXPECT_EQ(WorkflowModel::currentColorSpace(), ChartColorSpaceCMYK);
    EXPECT_EQ(shared.titleString(), "cmyk_M2");
    EXPECT_TRUE(model.colorSetupQuestion().isEmpty()) << "nothing waits any more";
    // Finishing uses up the waiting file. A second call finds nothing and reports cancelled, even
    // with consent, so a repeated answer cannot load the file twice.
    EXPECT_EQ(model.finishCgatsLoad(true), MeasurementModel::CgatsCancelled);
    EXPECT_TRUE(none.isEmpty());
}

// A file the model could not open it leaves for the page to say, and the load says it once.
TEST_F(MeasurementFilesTest, AFileThatWouldNotOpenIsToldOnceByTheLoad)
{
    TestChartInfo shared;
    setUpRgbChart(shared, measuredRgbPatches(6), 3, 2);
    MeasurementModel model(nullptr, &shared);
    const QString absent = path("absent.txt");
    BoxRecorder boxes(QMessageBox::Ok);
    // Called directly, the model returns a result and keeps the text in cgatsNotice. The helper
    // called further down does the same load and shows that text.
    EXPECT_EQ(model.loadCgatsFile(absent), MeasurementModel::CgatsNotOpened);
    EXPECT_TRUE(boxes.isEmpty()) << "the model tells, the page shows";
    EXPECT_EQ(model.cgatsNotice(), QString("Error opening CGATS file: \n\n%1.").arg(absent));
    EXPECT_EQ(measurementquestions::loadCgatsFile(model, absent), MeasurementModel::CgatsNotOpened);
    // The recorder has been active since before the direct call, so one box in total means that
    // the text is shown once and by the helper.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().kind, kMessageCritical);
    EXPECT_EQ(boxes.first().text, model.cgatsNotice());
    EXPECT_EQ(shared.patchCount(), 6);
}

TEST_F(MeasurementFilesTest, BarcodeFindsTheChartWhateverItsSeparators)
{
    // The name is put in upper case and an underscore becomes an asterisk; hyphen, blank, dot and
    // asterisk stay. A chart name and a scanned code can then be compared in this form.
    EXPECT_EQ(normalizedBarcodeName("abc_1.txf"), "ABC*1.TXF");
    EXPECT_EQ(normalizedBarcodeName("A-b .*x"), "A-B .*X");
}

TEST(MeasurementModel, OpticalBrightenersFromThePaperPatch)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    struct Case { double m0L, m2L; bool brightened; };
    // The differences M0 minus M2 are 1.5, 1.0 and 0, and only the first counts as brightened. The
    // threshold therefore lies at 1.0 or above, and below 1.5.
    const Case cases[] = {{95.0, 93.5, true}, {95.0, 94.0, false}, {95.0, 95.0, false}};
    for (const Case& c : cases) {
        PatchList_t patches;
        for (int i = 0; i < 3; ++i) {
            Patch patch;
            // Patch 1 and 2 share the largest sum: the first of them is the paper.
            patch.setTargetColor(i == 0 ? new RgbColorValue(10, 10, 10) : new RgbColorValue(255, 255, 255));
            // Patches 0 and 2 read 50 against 20, a difference of 30. Taking either of them for
            // the paper would report brighteners in every case, so the two false cases also check
            // which patch is chosen.
            patch.addMeasuredColor(0, new LabColorValue(i == 1 ? c.m0L : 50, 0, 0));
            patch.addMeasuredColor(2, new LabColorValue(i == 1 ? c.m2L : 20, 0, 0));
            patches << patch;
        }
        TestChartInfo chart;
        setUpRgbChart(chart, patches, 3, 1);
        MeasurementModel model(nullptr, &chart);
        EXPECT_EQ(model.isOpticalBrightenerPresent(), c.brightened) << c.m0L << " vs " << c.m2L;
    }
}

TEST(MeasurementModel, FinalizeAddsLabAndKeepsTheStandardWithoutAConversion)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    TestChartInfo chart;
    setUpRgbChart(chart, measuredRgbPatches(3), 3, 1);
    chart.setCalibrationStandard(1);
    chart.setAnchorCalibration(2); // no KVGA->HKDI correction is known
    MeasurementModel model(nullptr, &chart);
    QSignalSpy calibration(&model, &MeasurementModel::sgSetMeasurementCalibration);
    model.finalizeMeasurement();
    EXPECT_EQ(chart.calibrationStandard(), 1) << "never relabelled";
    // The page is told the standard once, even though no conversion took place.
    ASSERT_EQ(calibration.count(), 1);
    MeasuredColorValue* measured = nullptr;
    ColorValue* lab = nullptr;
    ASSERT_TRUE(chart.patches().at(1).measuredColor(2, measured));
    EXPECT_TRUE(measured->colorValue(KV_CS_LAB, lab));
    // Finalizing leaves each patch with its index equal to its position in the list, counted from
    // 0.
    EXPECT_EQ(chart.patches().at(2).index(), 2);
}

// The chart page's cells point at the chart's patches. Finishing a measurement (a conversion to
// the anchor's standard, Lab added) keeps every patch where it is: a cell painted while the model
// still announces the new standard, before any redraw, reads a live patch of the chart.
TEST(MeasurementModel, FinalizeKeepsThePatchesTheChartCellsPointAt)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    struct Case { int from, to; };
    // The pairs cover a standard that already matches the anchor's and a difference in each
    // direction.
    for (const Case c : {Case{1, 1}, Case{1, 2}, Case{2, 1}}) {
        TestChartInfo chart;
        setUpRgbChart(chart, measuredRgbPatches(6), 3, 2);
        chart.setCalibrationStandard(c.from);
        chart.setAnchorCalibration(c.to);
        MeasurementModel model(nullptr, &chart);
        // The cells are drawn from the patches' rows, columns and pages, so the places must be
        // assigned before drawPage. Three rows of two columns put all six patches on page 1.
        model.updatePatchLayout();
        PatchGridScene scene;
        scene.setSceneRect(0, 0, 600, 600);
        scene.drawPage(&model, 1);
        ASSERT_EQ(scene.controlItems().size(), 6);
        QImage picture(300, 300, QImage::Format_RGB32);
        // The pixels are not examined; rendering matters because it makes each cell read its
        // patch. The painter is local so that it ends with each call, as a picture takes one
        // painter at a time.
        auto paintCells = [&] {
            QPainter painter(&picture);
            scene.render(&painter);
        };
        int seen = 0;
        // The connection has no receiver object, so the lambda runs directly inside the signal,
        // while finalizeMeasurement has not yet returned. That is the moment at which the cells
        // must still be valid.
        QObject::connect(&model, &MeasurementModel::sgSetMeasurementCalibration, [&](int) {
            for (PatchControlItem* cell : scene.controlItems()) {
                // Compares addresses, not contents, and does so without reading through the cell's
                // pointer. A list rebuilt with equal patches would fail here, before the painting
                // below follows those pointers.
                const bool live = std::any_of(chart.patches().cbegin(), chart.patches().cend(),
                                              [&](const Patch& p) { return &p == cell->patch(); });
                EXPECT_TRUE(live) << "cell " << cell->row() << "," << cell->column();
                seen += live;
            }
            paintCells();
        });
        model.finalizeMeasurement();
        // Six means one signal with six live cells. A signal that did not come would leave 0,
        // which the checks inside the lambda alone would not notice.
        EXPECT_EQ(seen, 6) << c.from << " -> " << c.to;
        paintCells();
        // And the cells see what finishing wrote: Lab beside every spectrum.
        for (PatchControlItem* cell : scene.controlItems()) {
            MeasuredColorValue* measured = nullptr;
            ColorValue* lab = nullptr;
            ASSERT_TRUE(cell->patch()->measuredColor(2, measured));
            EXPECT_TRUE(measured->colorValue(KV_CS_LAB, lab)) << c.from << " -> " << c.to;
        }
    }
}

TEST(MeasurementModel, ReadingsOfAnotherStandardAskBeforeClearing)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    TestChartInfo chart;
    setUpRgbChart(chart, measuredRgbPatches(4), 4, 1);
    // The readings now count as made under standard 2, so the model cannot take them over as KVGA
    // and the switch has to clear them.
    chart.setCalibrationStandard(2);
    MeasurementModel model(nullptr, &chart);
    EXPECT_TRUE(model.kvgaSwitchClearsMeasurements());
    {
        BoxRecorder keep(QMessageBox::Cancel);
        // Declining returns false and leaves both the standard and the readings, as checked after
        // the block.
        EXPECT_FALSE(measurementquestions::switchToKvgaCalibration(model));
        EXPECT_EQ(keep.size(), 1);
    }
    EXPECT_EQ(chart.calibrationStandard(), 2) << "never relabelled";
    EXPECT_TRUE(chart.hasAnyMeasurements());
    {
        BoxRecorder clear(QMessageBox::Ok);
        EXPECT_TRUE(measurementquestions::switchToKvgaCalibration(model));
        // The recorder joins title and text with a colon, so one comparison covers the application
        // name in the title and the model's wording of the question.
        EXPECT_EQ(clear.titledTexts(), QStringList{Customization::instance()->applicationName() + ": "
                                           + MeasurementModel::kvgaSwitchQuestion()});
    }
    EXPECT_EQ(chart.calibrationStandard(), 1);
    EXPECT_FALSE(chart.hasAnyMeasurements());
    // Already KVGA, or nothing measured yet: no question.
    EXPECT_FALSE(model.kvgaSwitchClearsMeasurements());
    BoxRecorder none(QMessageBox::Cancel);
    // True here means that the KVGA standard is in force, whether or not a question was needed.
    EXPECT_TRUE(measurementquestions::switchToKvgaCalibration(model));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(MeasurementFilesTest, BarcodeSearchInTheTestChartsFolder)
{
    const QString folder = WorkspaceUtilities::testChartsFolder(ChartColorSpaceRGB);
    // mkpath also succeeds when the folder is already there, so the test does not depend on who
    // created it.
    ASSERT_TRUE(QDir().mkpath(folder));
    // The files stay empty, as the search goes by name. The second one is there to be passed over.
    for (const char* name : {"ABC_1.txf", "other.txf"}) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TestChartInfo chart;
    MeasurementModel model(nullptr, &chart);
    struct Case { const char* barcode; const char* found; };
    // Code and file name are compared in their normalized form, with the extension optional. An
    // underscore and an asterisk therefore match each other, but a hyphen does not. The result
    // carries the name as spelled on disk, and an empty name stands for nothing found.
    const Case cases[] = {{"ABC_1", "ABC_1.txf"}, {"ABC*1", "ABC_1.txf"}, {"abc_1.TXF", "ABC_1.txf"},
                          {"ABC-1", ""},          {"missing", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(model.findTestChartByBarcode(c.barcode).fileName(), QString::fromLatin1(c.found)) << c.barcode;
}

// A reference printing condition of published data loads as the printer profiling workflow's
// measurements: the measurement step takes its document whole, 1617 CMYK patches, each with the
// data file's L*a*b* as its M0 reading.
TEST(MeasurementModel, AReferencePrintingConditionLoadsAsThePrinterWorkflowsMeasurements)
{
    const QString data = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
    ASSERT_TRUE(QFileInfo::exists(data)) << "the published data of the package icc-profiles-free (scripts/setup installs it)";
    const ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    QTemporaryDir dir;
    const QString document = QDir(dir.path()).filePath(QStringLiteral("FOGRA39L.mxf"));
    QString reason;
    // Writes the condition as a measurement document, which is then loaded like any other file.
    // The expected values are taken from the data file directly, so the comparison spans both
    // writing and loading.
    ASSERT_TRUE(PublishedPrintingConditions::writeReference(QStringLiteral("FOGRA39L"), document, reason))
        << reason.toStdString();

    // The first data set of the file (paper) and its last, read here.
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    // indexOf on a string list matches whole lines, so a line such as BEGIN_DATA_FORMAT is not
    // mistaken for the start of the data.
    const int begin = lines.indexOf(QStringLiteral("BEGIN_DATA"));
    ASSERT_GT(begin, 0);
    const QStringList first = lines.value(begin + 1).simplified().split(' ');
    // Data set n stands n lines below the marker, so set 1617 belongs to patch 1616. value()
    // returns an empty string past the end, which splits into a single field and fails the size
    // check instead of reading out of range.
    const QStringList last = lines.value(begin + 1617).simplified().split(' ');
    ASSERT_EQ(first.size(), 11);
    ASSERT_EQ(last.size(), 11);

    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    MeasurementModel model(nullptr, &chart);
    QString error;
    ASSERT_TRUE(model.loadMeasurementFile(document, error)) << error.toStdString();
    ASSERT_EQ(chart.patchCount(), 1617);
    EXPECT_EQ(chart.colorSpace(), ChartColorSpaceCMYK);
    // Pairs a patch index with the fields of its line. Checking both ends shows that the order is
    // kept and that no set is lost or added between them.
    const std::pair<int, QStringList> rows[] = {{0, first}, {1616, last}};
    for (const auto& row : rows) {
        const Patch& patch = chart.patches().at(row.first);
        ColorValue* cmyk = nullptr;
        MeasuredColorValue* measured = nullptr;
        LabColorValue lab;
        // The pointer is tested in the same condition, so the test stops here before a null value
        // could be used below.
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, cmyk) && cmyk) << row.first;
        ASSERT_TRUE(patch.measuredColor(0, measured) && measured && measured->labValue(lab)) << row.first;
        // Field 0 is skipped; fields 1 to 4 hold the CMYK values and 8 to 10 the L*a*b* values.
        // The comparison is exact, so the numbers must come through writing and loading without
        // rounding.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(cmyk->coordinates()[k], row.second[1 + k].toDouble()) << row.first;
        EXPECT_EQ(lab.L(), row.second[8].toDouble()) << row.first;
        EXPECT_EQ(lab.a(), row.second[9].toDouble()) << row.first;
        EXPECT_EQ(lab.b(), row.second[10].toDouble()) << row.first;
    }
}
