// Measurement documents: version 1.1 with M0, M1 and M2 sets and custom attributes, version 1.0 as
// earlier releases wrote it, the calibration question of a file of another standard, and the
// measurements kept in a profile.
#include "Cxf3MeasurementOnlyFile1_1.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "TempHome.h"
#include "TestChartInfo.h"

#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "ExpectRead.h"

#include <QFile>

#include <lcms2.h>

#include <memory>

namespace {

// The gap tests pick patches index by index out of several of these lists, so each call has to
// give n patches, also for an empty condition list, whose patches carry no reading.
PatchList_t measured(int n, const QList<int>& conditions)
{
    return cxftest::measuredPatches(n, conditions, 0.2, 0.1, false);
}

// The chart written as a current (1.1) measurement document with its targets; with optional
// measurements a patch without readings is written as a gap.
void writeCurrent(const QString& path, TestChartInfo& chart, bool optional,
                  const QMap<QString, QString>& attributes = {})
{
    // The second argument asks for a document with targets. A failed ASSERT in this helper only
    // returns from the helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
    // test as well.
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(path, true, CxfVersion1_1));
    auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
    ASSERT_NE(nullptr, current);
    // Set before the save, because the flag decides how the save treats patches without readings.
    if (optional)
        current->setMeasurementsOptional(true);
    ASSERT_TRUE(current->saveMeasurementsToFile(chart, attributes));
}

// The measurement document at path read into back as a printer profile's chart.
void readForProfile(const QString& path, TestChartInfo& back, bool optional)
{
    int code = -1;
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, code, lumeroc::test::ExpectRead()));
    ASSERT_NE(nullptr, file);
    // The flag belongs to the file object, not to the chart, so it has to be set again on the
    // reading side and before load.
    if (optional)
        file->setMeasurementsOptional(true);
    ASSERT_TRUE(file->load(back, WorkflowPrinterProfileDod));
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own, and GoogleTest
// makes a new fixture object for each test.
class MeasurementFileTest : public cxftest::DocumentTest
{
protected:
};

} // namespace

TEST_F(MeasurementFileTest, Version1_1KeepsEveryConditionAndTheAttributes)
{
    const QString path = home.filePath(QStringLiteral("chart.cxf"));
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCalibrationStandard(1);
    chart.setPatches(measured(6, {0, 1, 2}), QStringLiteral("All"));
    // The attribute's value has a letter outside ASCII, so a wrong text encoding on the way out or
    // back shows up in the comparison below.
    ASSERT_NO_FATAL_FAILURE(writeCurrent(path, chart, false, {{QStringLiteral("Operator"), QStringLiteral("Åsa")}}));
    int code = -1;
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, code, lumeroc::test::ExpectRead()));
    ASSERT_EQ(CxfVersion1_1, code);
    TestChartInfo back;
    ASSERT_TRUE(file->load(back, WorkflowPrinterProfileDod));
    ASSERT_EQ(6, back.patchCount());
    QList<int> conditions;
    // The order of the conditions is no part of what is tested, so the list is sorted before it is
    // compared.
    back.measurementConditionsOfFirstPatch(conditions);
    std::sort(conditions.begin(), conditions.end());
    EXPECT_EQ((QList<int>{0, 1, 2}), conditions);
    EXPECT_EQ(1, back.calibrationStandard());
    // No title was set on the chart; the one expected here is the file's name, chart.cxf, without
    // its suffix.
    EXPECT_EQ(QStringLiteral("chart"), back.titleString());
    QString value;
    // Attributes are asked of the file object, not of the chart that load filled.
    EXPECT_TRUE(file->customAttribute(QStringLiteral("Operator"), value));
    EXPECT_EQ(QStringLiteral("Åsa"), value);
    QString name;
    // The name is built from the condition and the suffix: 2 and "Measurement" give
    // "M2_Measurement". Condition 5 was not written to this document, so the second call has to
    // answer false.
    EXPECT_TRUE(file->measurementObjectName(2, QStringLiteral("Measurement"), name));
    EXPECT_EQ(QStringLiteral("M2_Measurement"), name);
    EXPECT_FALSE(file->measurementObjectName(5, QStringLiteral("Measurement"), name));
}

TEST_F(MeasurementFileTest, Version1_1OfAnotherStandardIsDeclaredOnlyAsTheUserAnswers)
{
    // A chart measured under HKDI, written in the current format.
    const QString path = home.filePath(QStringLiteral("hkdi.mxf"));
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    // Standard 2 is HKDI here; the same number has to come back as the question's source and as
    // the standard of each chart that loads.
    chart.setCalibrationStandard(2);
    chart.setPatches(measured(4, {0, 2}), QStringLiteral("All"));
    ASSERT_NO_FATAL_FAILURE(writeCurrent(path, chart, false));
    // One way of loading the same file. workflowDocument is handed to setMeasurementsOptional,
    // accept is what the user's answer returns, and asked tells whether the question is expected
    // at all.
    struct Case {
        const char* what;
        eWorkflowType type;
        bool workflowDocument;
        bool accept;
        bool asked;
    };
    // Only a printer profile load of a document not marked as a workflow's poses the question. The
    // last two cases have accept false and still load, since nobody is asked: one because of the
    // optional flag, the other because of the workflow type.
    for (const Case& c : {Case{"declined", WorkflowPrinterProfileDod, false, false, true},
                          Case{"declared", WorkflowPrinterProfileDod, false, true, true},
                          Case{"workflow document", WorkflowPrinterProfileDod, true, false, false},
                          Case{"optimisation", WorkflowPrinterProfileOptimization, false, false, false}}) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        // Made before load, which is where the question is posed. The lambda leaves both numbers
        // as it received them, so accepting declares the source standard; returning false makes
        // load throw an Exception.
        const cxftest::CalibrationAnswer answer([&](const CxfWrapper::CalibrationQuestion& posed, int&, int& source) {
            asked = true;
            EXPECT_FALSE(posed.canConvert) << "no conversion from HKDI is known";
            EXPECT_EQ(source, 2);
            return c.accept;
        });
        int code = -1;
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, code, lumeroc::test::ExpectRead()));
        ASSERT_NE(nullptr, file);
        file->setMeasurementsOptional(c.workflowDocument);
        TestChartInfo back;
        // An empty chart has no patches before or after a refused load, so the patch count alone
        // could not show a change; the title makes one visible.
        back.setTitleString(QStringLiteral("before"));
        if (c.asked && !c.accept) {
            EXPECT_THROW(file->load(back, c.type), Exception);
            EXPECT_EQ(0, back.patchCount()) << "a declined question leaves the chart as it was";
            EXPECT_EQ(QStringLiteral("before"), back.titleString());
        } else {
            ASSERT_TRUE(file->load(back, c.type));
            EXPECT_EQ(2, back.calibrationStandard()) << "HKDI, never relabelled";
            EXPECT_EQ(4, back.patchCount());
        }
        EXPECT_EQ(c.asked, asked);
        // For the cases that load without a question only the chart's own standard is checked, not
        // that of each spectrum.
        if (c.accept) {
            // The spectra carry the standard declared.
            for (const KvCT::Patch& patch : back.patches())
                for (int condition : {0, 2})
                    EXPECT_EQ(2, cxftest::spectrumStandard(patch, condition));
        }
    }
}

TEST_F(MeasurementFileTest, Version1_0AsEarlierReleasesWroteIt)
{
    // Two kinds of refusal that callers must tell apart: version 1.0 without targets throws, while
    // an unknown version number such as 7 gives a null pointer.
    EXPECT_THROW(Cxf3MeasurementFile::create(QStringLiteral("x.cxf"), false, CxfVersion1_0), Exception);
    EXPECT_EQ(nullptr, Cxf3MeasurementFile::create(QStringLiteral("x.cxf"), true, 7));

    // No calibration standard is set on this chart, which is what leads to the question further
    // down.
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(measured(3, {0, 2}), QStringLiteral("All"));
    // Earlier releases stamped only the engine's creator: stamp the text that way.
    QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 3);
    ASSERT_FALSE(text.isEmpty());
    const QString path = home.filePath(QStringLiteral("old.cxf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    // Closing flushes QFile's buffer; without it the reader could open a file whose last bytes are
    // not written yet.
    f.close();
    int code = -1;
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, code, lumeroc::test::ExpectRead()));
    ASSERT_EQ(CxfVersion1_0, code);
    // The chart had no standard: the user is asked; with no conversion known and nothing declared,
    // its measurements stay of an unknown standard (they are not labelled with the recommended one).
    bool asked = false;
    // The assignment is also the return value, so one expression records that the question came
    // and accepts it. Neither standard is changed.
    const cxftest::CalibrationAnswer accept([&](const CxfWrapper::CalibrationQuestion&, int&, int&) { return asked = true; });
    TestChartInfo back;
    ASSERT_TRUE(file->load(back, WorkflowPrinterProfileDod));
    EXPECT_TRUE(asked);
    // 0 is the unknown standard. Accepting the question must not turn it into a known one.
    EXPECT_EQ(0, back.calibrationStandard());
    EXPECT_EQ(3, back.patchCount());
    // The document holds conditions 0 and 2, and the load selects 2 of them.
    EXPECT_EQ(2, back.selectedMeasurementCondition());
    QList<int> conditions;
    back.measurementConditionsOfFirstPatch(conditions);
    // Checked with contains, so the order of the conditions does not matter and a further one
    // would not fail the test.
    EXPECT_TRUE(conditions.contains(0));
    EXPECT_TRUE(conditions.contains(2));
}

TEST_F(MeasurementFileTest, MeasurementsKeptInAProfile)
{
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(measured(4, {2}), QStringLiteral("All"));
    const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 3);
    checkDocument(text);
    const QString plain = home.filePath(QStringLiteral("plain.icc"));
    // An ordinary Lab profile from Little CMS serves twice: as the profile the measurements are
    // embedded into, and at the end as a profile that holds none.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    ASSERT_TRUE(cmsSaveProfileToFile(lab, plain.toUtf8().constData()));
    cmsCloseProfile(lab);
    const QString withCxf = home.filePath(QStringLiteral("with-cxf.icc"));
    int status = -1;
    KvUniStringRef in = KvUniStringCreateWithUTF8(plain.toUtf8().constData(), &status);
    KvUniStringRef out = KvUniStringCreateWithUTF8(withCxf.toUtf8().constData(), &status);
    KvProfileEmbedCxfData(in, out, text.toUtf8().constData(), &status);
    // Both strings are released before the status is checked, because a failing ASSERT leaves the
    // test at once and would skip the release.
    KvUniStringRelease(in);
    KvUniStringRelease(out);
    ASSERT_EQ(CX_SUCCESS, status);

    // Made without a document: loadFromProfileData is given the profile's path and fills a patch
    // list directly, with no TestChartInfo between.
    Cxf3MeasurementFile file(nullptr);
    PatchList_t patches;
    ASSERT_TRUE(file.loadFromProfileData(withCxf, patches, KV_CS_CMYK, 2));
    EXPECT_EQ(4, patches.size());
    KvCT::MeasuredColorValue* m2 = nullptr;
    // Index 3 is the last of the four patches, so this also shows that the readings reach the end
    // of the list.
    EXPECT_TRUE(patches[3].measuredColor(2, m2));
    PatchList_t none;
    EXPECT_FALSE(file.loadFromProfileData(plain, none, KV_CS_CMYK, 2));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(MeasurementFileTest, MeasurementOnlyDocumentsHaveNoTargets)
{
    const QString path = home.filePath(QStringLiteral("only.cxf"));
    TestChartInfo chart;
    chart.setPatches(measured(5, {2}), QStringLiteral("All"));
    {
        // With false as the second argument create gives the measurement-only class, which the
        // cast confirms. The block destroys the writer before the file is read back.
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(path, false, CxfVersion1_1));
        auto* only = dynamic_cast<Cxf3MeasurementOnlyFile1_1*>(file.get());
        ASSERT_NE(nullptr, only);
        ASSERT_TRUE(only->saveWorkflowMeasurements(chart, {{QStringLiteral("Rows"), QStringLiteral("18")}}));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Searches the raw bytes, so a target would be found wherever it stood in the document.
    EXPECT_FALSE(f.readAll().contains("ObjectType=\"Target\""));
    int code = -1;
    std::unique_ptr<Cxf3MeasurementOnlyFile1_1> file(Cxf3MeasurementOnlyFile1_1::openForRead(path, code, lumeroc::test::ExpectRead()));
    ASSERT_NE(nullptr, file);
    TestChartInfo back;
    ASSERT_TRUE(file->load(back, WorkflowMeasureChart));
    EXPECT_EQ(5, back.patchCount());
    QString rows;
    EXPECT_TRUE(file->customAttribute(QStringLiteral("Rows"), rows));
    EXPECT_EQ(QStringLiteral("18"), rows);

    // Saved before anything was measured: the placeholder.
    const QString empty = home.filePath(QStringLiteral("unmeasured.cxf"));
    std::unique_ptr<Cxf3MeasurementOnlyFile1_1> unmeasured(Cxf3MeasurementOnlyFile1_1::create(empty, CxfVersion1_1));
    // The chart saved here has no patches at all; as in a workflow, the flag is set before the
    // save.
    unmeasured->setMeasurementsOptional(true);
    TestChartInfo blank;
    ASSERT_TRUE(unmeasured->saveWorkflowMeasurements(blank, {}));
    // This class answers version 1.0 with a null pointer, whereas Cxf3MeasurementFile::create
    // throws when asked for the same kind of document.
    EXPECT_EQ(nullptr, Cxf3MeasurementOnlyFile1_1::create(empty, CxfVersion1_0));
}

namespace {

// The 36 bands of a patch's spectrum under a condition; empty without one.
QVector<double> bands(const KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    // The tests run in this order because each one needs the pointer set by the one before. A
    // missing condition, a null measurement and a colour without a spectrum all give the same
    // empty list.
    if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KV_CS_SPECTRAL, value))
        return {};
    // The buffer must hold as many values as KvColorGetCoordinates writes, so spectra with more
    // bands need a larger one. The result has either 36 entries or none, so comparing sizes in the
    // tests tells only whether a reading is there.
    QVector<double> out(36);
    int status = 0;
    KvColorGetCoordinates(value->kvUpdate(), out.data(), &status);
    return out;
}

} // namespace

// A workflow saved part-way keeps every measured patch of every condition; the patches that were not
// measured come back unmeasured. Whole sets are written as before (no patch tags).
TEST_F(MeasurementFileTest, PartMeasuredWorkflowKeepsItsMeasuredPatches)
{
    const int n = 7;
    const struct {
        const char* what;
        QList<int> noM0, noM2; // patches left without that condition
    } cases[] = {
        {"first patch unmeasured", {0}, {0}},
        {"middle patch unmeasured", {3}, {3}},
        {"last patch unmeasured", {6}, {6}},
        {"one patch without M2 only", {}, {2}},
        {"gaps differ per condition", {1, 5}, {0, 4, 6}},
        {"measured through", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Four versions of the same chart, one for each combination of conditions a patch can
        // have; the loop below takes each patch from the version that fits.
        const PatchList_t both = measured(n, {0, 2}), m0Only = measured(n, {0}), m2Only = measured(n, {2}),
                          none = measured(n, {});
        PatchList_t patches;
        // In the case "gaps differ per condition", patch 0 lacks only M2 and comes from m0Only,
        // patch 1 lacks only M0 and comes from m2Only, and patch 2 has both. In "first patch
        // unmeasured" patch 0 is in both lists and comes from none.
        for (int i = 0; i < n; ++i)
            patches << (c.noM0.contains(i) ? (c.noM2.contains(i) ? none[i] : m2Only[i])
                                            : (c.noM2.contains(i) ? m0Only[i] : both[i]));
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        chart.setCalibrationStandard(1);
        chart.setPatches(patches, QStringLiteral("All"));
        // The pointer difference is the case's index, giving part-0 to part-5. It needs c to be a
        // reference into the array; a copy would make the subtraction meaningless.
        const QString path = home.filePath(QStringLiteral("part-%1.cxf").arg(&c - cases));
        ASSERT_NO_FATAL_FAILURE(writeCurrent(path, chart, true));
        const QByteArray xml = cxftest::fileBytes(path);
        ASSERT_FALSE(xml.isEmpty());
        // One object is expected per reading and none for a gap: with gaps {1, 5} and {0, 4, 6}
        // that is 7 - 2 = 5 objects for M0 and 7 - 3 = 4 for M2.
        EXPECT_EQ(n - c.noM0.size(), xml.count("Object ObjectType=\"M0_Measurement\""));
        EXPECT_EQ(n - c.noM2.size(), xml.count("Object ObjectType=\"M2_Measurement\""));
        // Holds both ways: a single gap in either condition must bring patch tags into the
        // document, and a chart measured through must have none.
        EXPECT_EQ(c.noM0.isEmpty() && c.noM2.isEmpty(), !xml.contains("Patch.Index"));

        TestChartInfo back;
        ASSERT_NO_FATAL_FAILURE(readForProfile(path, back, true));
        // The count is that of the chart, not of the readings: with the last patch unmeasured six
        // readings per condition are stored and seven patches come back.
        ASSERT_EQ(n, back.patchCount());
        EXPECT_EQ(1, back.calibrationStandard());
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            for (int condition : {0, 2}) {
                const bool gap = (condition == 0 ? c.noM0 : c.noM2).contains(i);
                const QVector<double> read = bands(back.patches()[i], condition);
                // A gap must stay empty and not take the reading of a neighbouring patch, which is
                // what would happen if readings were assigned simply in the order they are stored.
                if (gap) {
                    EXPECT_TRUE(read.isEmpty());
                    continue;
                }
                const QVector<double> written = bands(patches[i], condition);
                // A lost reading gives 0 against 36 here and stops the test before the loop, which
                // would otherwise run zero times and pass.
                ASSERT_EQ(written.size(), read.size());
                for (int b = 0; b < read.size(); ++b)
                    EXPECT_NEAR(written[b], read[b], 1e-6);
            }
        }
    }
}

// A measurement file of a part-measured chart keeps what was measured, as a workflow does, and
// reopens with it; a part-measured set that names a patch twice or one beyond the chart is not read,
// the other sets are.
TEST_F(MeasurementFileTest, GapsOutsideWorkflowsAndDamagedPatchTags)
{
    const int n = 4;
    const PatchList_t both = measured(n, {0, 2}), m0Only = measured(n, {0});
    PatchList_t patches = both;
    // Patch 1 loses M2 only. The M0 set is therefore whole and untagged, while the M2 set is
    // tagged with the zero-based indices 0, 2 and 3.
    patches[1] = m0Only[1];
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(patches, QStringLiteral("All"));
    {
        const QString path = home.filePath(QStringLiteral("measurement-file.cxf"));
        ASSERT_NO_FATAL_FAILURE(writeCurrent(path, chart, false));
        TestChartInfo back;
        ASSERT_NO_FATAL_FAILURE(readForProfile(path, back, false));
        ASSERT_EQ(n, back.patchCount());
        for (int i = 0; i < n; ++i)
            for (int condition : {0, 2}) {
                const QVector<double> written = bands(patches[i], condition), got = bands(back.patches()[i], condition);
                ASSERT_EQ(written.size(), got.size()) << "patch " << i << " condition " << condition;
                for (int b = 0; b < got.size(); ++b)
                    EXPECT_NEAR(written[b], got[b], 1e-6);
            }
        // The loop above would also pass if the chart had been built without a gap; this line
        // makes sure there was one and that it came back.
        EXPECT_TRUE(bands(back.patches()[1], 2).isEmpty());
    }
    const QString path = home.filePath(QStringLiteral("workflow.cxf"));
    ASSERT_NO_FATAL_FAILURE(writeCurrent(path, chart, true));
    const QByteArray good = cxftest::fileBytes(path);
    const QByteArray last("Patch.Index\" Value=\"3\"");
    ASSERT_TRUE(good.contains(last)) << good.toStdString();
    // Each case swaps the tag of the last M2 reading: 9 lies beyond the four patches, 2 is already
    // taken by another reading, and x is no number.
    const struct {
        const char* what;
        QByteArray from, to;
    } cases[] = {{"beyond the chart", last, "Patch.Index\" Value=\"9\""},
                 {"twice", last, "Patch.Index\" Value=\"2\""},
                 {"not a number", last, "Patch.Index\" Value=\"x\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray text = good;
        // Replaces by position and length so that just one occurrence changes; the overload that
        // takes two byte arrays would change them all.
        text.replace(text.lastIndexOf(c.from), c.from.size(), c.to);
        const QString bad = home.filePath(QStringLiteral("bad.cxf"));
        ASSERT_TRUE(writeDamaged(bad, text));
        TestChartInfo back;
        ASSERT_NO_FATAL_FAILURE(readForProfile(bad, back, true));
        ASSERT_EQ(n, back.patchCount());
        for (int i = 0; i < n; ++i) {
            // The damaged M2 set is dropped as a whole, also for patches 0 and 2 whose own tags
            // are good, while M0 keeps its 36 bands on every patch.
            EXPECT_EQ(36, bands(back.patches()[i], 0).size()) << i;
            EXPECT_TRUE(bands(back.patches()[i], 2).isEmpty()) << i;
        }
    }
}

// A measurement-only document (no targets) of a part-read chart comes back with as many patches as the
// chart had, each reading on its own patch; a count that no chart has is refused.
TEST_F(MeasurementFileTest, MeasurementOnlyDocumentsKeepTheirGaps)
{
    const int n = 6;
    PatchList_t patches = measured(n, {2});
    // The first and the last patch are cleared. Without targets, nothing in the four readings left
    // shows that a patch follows them, so the sixth can only come back through the stored patch
    // count.
    for (int i : {0, 5})
        patches[i].clearMeasuredColors();
    TestChartInfo chart;
    chart.setPatches(patches, QStringLiteral("All"));
    const QString path = home.filePath(QStringLiteral("only-part.cxf"));
    {
        std::unique_ptr<Cxf3MeasurementOnlyFile1_1> file(Cxf3MeasurementOnlyFile1_1::create(path, CxfVersion1_1));
        ASSERT_NE(nullptr, file);
        file->setMeasurementsOptional(true);
        ASSERT_TRUE(file->saveWorkflowMeasurements(chart, {}));
    }
    const QByteArray good = cxftest::fileBytes(path);
    ASSERT_FALSE(good.isEmpty());
    EXPECT_FALSE(good.contains("MeasurementNotYetDefined")) << "the readings, not the placeholder";
    // Writes the bytes to a file, opens it as a workflow's document and loads it. The checks are
    // EXPECT and not ASSERT because ASSERT returns without a value, which a lambda returning bool
    // does not allow; hence the explicit return when no file was opened.
    const auto read = [&](const QByteArray& text, TestChartInfo& back) {
        const QString copy = home.filePath(QStringLiteral("copy.cxf"));
        EXPECT_TRUE(writeDamaged(copy, text));
        int code = -1;
        std::unique_ptr<Cxf3MeasurementOnlyFile1_1> file(Cxf3MeasurementOnlyFile1_1::openForRead(copy, code, lumeroc::test::ExpectRead()));
        EXPECT_NE(nullptr, file);
        if (!file)
            return false;
        file->setMeasurementsOptional(true);
        return file->load(back, WorkflowMeasureChart);
    };
    TestChartInfo back;
    ASSERT_TRUE(read(good, back));
    ASSERT_EQ(n, back.patchCount());
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // For the cleared patches 0 and 5 both lists are empty, so the size check alone proves the
        // gap and the loop has nothing to compare.
        const QVector<double> written = bands(patches[i], 2), got = bands(back.patches()[i], 2);
        ASSERT_EQ(written.size(), got.size());
        for (int b = 0; b < got.size(); ++b)
            EXPECT_NEAR(written[b], got[b], 1e-6);
    }
    // 3 is too small for the four readings on patches 1 to 4, and 999999 is far more than a chart
    // can have.
    for (const char* count : {"Value=\"3\"", "Value=\"999999\""}) {
        SCOPED_TRACE(count);
        QByteArray text = good;
        text.replace(QByteArray("Patch.Count\" Value=\"6\""), QByteArray("Patch.Count\" ") + count);
        // Guards the replacement: if the count were written differently, nothing would be replaced
        // and the undamaged document would be loaded instead.
        ASSERT_NE(good, text);
        TestChartInfo refused;
        // The return value is left aside; what counts is that no reading reaches the chart.
        read(text, refused);
        EXPECT_FALSE(refused.hasAnyMeasurements());
    }
}
