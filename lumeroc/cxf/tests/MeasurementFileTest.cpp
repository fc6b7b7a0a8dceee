// Measurement documents: version 1.1 with M0, M1 and M2 sets and custom attributes, version 1.0 as
// earlier releases wrote it, and the measurements kept in a profile.
#include "Cxf3MeasurementOnlyFile1_1.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "TempHome.h"
#include "TestChartInfo.h"

#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"

#include <QFile>

#include <lcms2.h>

#include <memory>

namespace {

PatchList_t measured(int n, const QList<int>& conditions)
{
    return cxftest::measuredPatches(n, conditions, 0.2, 0.1, false);
}

class MeasurementFileTest : public cxftest::DocumentTest
{
protected:
    const cxftest::CriticalMessages quiet;
};

} // namespace

TEST_F(MeasurementFileTest, Version1_1KeepsEveryConditionAndTheAttributes)
{
    const QString path = home.filePath(QStringLiteral("chart.cxf"));
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCalibrationStandard(1);
    chart.setPatches(measured(6, {0, 1, 2}), QStringLiteral("All"));
    {
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(path, true, CxfVersion1_1));
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
        ASSERT_NE(nullptr, current);
        ASSERT_TRUE(current->saveMeasurementsToFile(chart, {{QStringLiteral("Operator"), QStringLiteral("Åsa")}}));
    }
    int code = -1;
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, code));
    ASSERT_EQ(CxfVersion1_1, code);
    TestChartInfo back;
    ASSERT_TRUE(file->load(back, WorkflowPrinterProfileDod));
    ASSERT_EQ(6, back.patchCount());
    QList<int> conditions;
    back.measurementConditionsOfFirstPatch(conditions);
    std::sort(conditions.begin(), conditions.end());
    EXPECT_EQ((QList<int>{0, 1, 2}), conditions);
    EXPECT_EQ(1, back.calibrationStandard());
    EXPECT_EQ(QStringLiteral("chart"), back.titleString());
    QString value;
    EXPECT_TRUE(file->customAttribute(QStringLiteral("Operator"), value));
    EXPECT_EQ(QStringLiteral("Åsa"), value);
    QString name;
    EXPECT_TRUE(file->measurementObjectName(2, QStringLiteral("Measurement"), name));
    EXPECT_EQ(QStringLiteral("M2_Measurement"), name);
    EXPECT_FALSE(file->measurementObjectName(5, QStringLiteral("Measurement"), name));
}

TEST_F(MeasurementFileTest, Version1_0AsEarlierReleasesWroteIt)
{
    EXPECT_THROW(Cxf3MeasurementFile::create(QStringLiteral("x.cxf"), false, CxfVersion1_0), Exception);
    EXPECT_EQ(nullptr, Cxf3MeasurementFile::create(QStringLiteral("x.cxf"), true, 7));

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
    f.close();
    int code = -1;
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, code));
    ASSERT_EQ(CxfVersion1_0, code);
    // The chart had no standard: the user is asked; with no conversion known and nothing declared,
    // its measurements stay of an unknown standard (they are not labelled with the recommended one).
    bool asked = false;
    const cxftest::CalibrationAnswer accept([&](const QString&, bool, int&, int&) { return asked = true; });
    TestChartInfo back;
    ASSERT_TRUE(file->load(back, WorkflowPrinterProfileDod));
    EXPECT_TRUE(asked);
    EXPECT_EQ(0, back.calibrationStandard());
    EXPECT_EQ(3, back.patchCount());
    EXPECT_EQ(2, back.selectedMeasurementCondition());
    QList<int> conditions;
    back.measurementConditionsOfFirstPatch(conditions);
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
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    ASSERT_TRUE(cmsSaveProfileToFile(lab, plain.toUtf8().constData()));
    cmsCloseProfile(lab);
    const QString withCxf = home.filePath(QStringLiteral("with-cxf.icc"));
    int status = -1;
    KvUniStringRef in = KvUniStringCreateWithUTF8(plain.toUtf8().constData(), &status);
    KvUniStringRef out = KvUniStringCreateWithUTF8(withCxf.toUtf8().constData(), &status);
    KvProfileEmbedCxfData(in, out, text.toUtf8().constData(), &status);
    KvUniStringRelease(in);
    KvUniStringRelease(out);
    ASSERT_EQ(CX_SUCCESS, status);

    Cxf3MeasurementFile file(nullptr);
    PatchList_t patches;
    ASSERT_TRUE(file.loadFromProfileData(withCxf, patches, KV_CS_CMYK, 2));
    EXPECT_EQ(4, patches.size());
    KvCT::MeasuredColorValue* m2 = nullptr;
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
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(path, false, CxfVersion1_1));
        auto* only = dynamic_cast<Cxf3MeasurementOnlyFile1_1*>(file.get());
        ASSERT_NE(nullptr, only);
        ASSERT_TRUE(only->saveWorkflowMeasurements(chart, {{QStringLiteral("Rows"), QStringLiteral("18")}}));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("ObjectType=\"Target\""));
    int code = -1;
    std::unique_ptr<Cxf3MeasurementOnlyFile1_1> file(Cxf3MeasurementOnlyFile1_1::openForRead(path, code));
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
    unmeasured->setMeasurementsOptional(true);
    TestChartInfo blank;
    ASSERT_TRUE(unmeasured->saveWorkflowMeasurements(blank, {}));
    EXPECT_EQ(nullptr, Cxf3MeasurementOnlyFile1_1::create(empty, CxfVersion1_0));
}
