// Test charts with their measurements through CxF3 text, measurement blocks, calibration standards and
// profile parameters as CxF3.
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "TempHome.h"
#include "TestChartInfo.h"

#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"

namespace {

PatchList_t measuredPatches(int n, const QList<int>& conditions)
{
    return cxftest::measuredPatches(n, conditions, 0.1, 0.0, true);
}

double firstBand(const KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* value = nullptr;
    if (!patch.measuredColor(condition, value) || !value)
        return -1;
    QVector<KvColorRef> list;
    PatchList_t one{patch};
    if (!KvCT::PatchVec(&one).kvMeasurementsOfTypes(condition, KvCT::ColorTypeList({KV_CS_SPECTRAL}), list) || list.isEmpty())
        return -1;
    double values[36] = {};
    KvColorGetCoordinates(list[0], values, nullptr);
    return values[0];
}

class CxfWrapperTest : public lumeroc::test::TempHomeTest
{
};

} // namespace

TEST_F(CxfWrapperTest, MeasuredChartsRoundTripWithTheirConditionsAndStandard)
{
    struct Case {
        QList<int> conditions;
        QString group;
    };
    const Case cases[] = {{{0, 2}, CxfWrapper::uvMeasurementType}, {{2}, CxfWrapper::measurementType}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        chart.setTitleString(QStringLiteral("Measured"));
        chart.setCalibrationStandard(2); // HKDI
        chart.setPatches(measuredPatches(4, c.conditions), QStringLiteral("All"));
        const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 3);
        ASSERT_FALSE(text.isEmpty());

        // The chart reader: targets, settings and the standard (recorded where the writer put it).
        TestChartInfo back;
        ASSERT_TRUE(CxfWrapper::instance()->deSerializeTestChartInfoFromCxf(text, back, WorkflowPrinterProfileDod, StepTestChart));
        EXPECT_EQ(4, back.patchCount());
        EXPECT_EQ(QStringLiteral("Measured"), back.titleString());
        EXPECT_EQ(2, back.calibrationStandard());

        // The measurement reader of an open stream.
        const QByteArray utf8 = text.toUtf8();
        KvStreamHandle stream = KvCxf3OpenStream(nullptr);
        ASSERT_TRUE(KvCxf3ReadStream(stream, utf8.constData(), nullptr));
        PatchList_t patches;
        QMap<QString, QString> attributes;
        int standard = -1;
        ASSERT_TRUE(CxfWrapper::instance()->deSerializeMeasurementsFromCxf(stream, patches, attributes, standard, false,
                                                                           -1, WorkflowPrinterProfileDod));
        KvCxf3CloseStream(stream, nullptr);
        ASSERT_EQ(4, patches.size());
        EXPECT_EQ(2, standard);
        EXPECT_EQ(QStringLiteral("Measured"), attributes.value(QStringLiteral("TitleString")));
        EXPECT_NEAR(0.13, firstBand(patches[3], 2), 1e-12);
        if (c.conditions.contains(0)) {
            EXPECT_NEAR(0.18, firstBand(patches[3], 0), 1e-12);
        }
    }
}

TEST_F(CxfWrapperTest, ChartsWithoutPatchesOrMeasurements)
{
    TestChartInfo empty;
    EXPECT_TRUE(CxfWrapper::instance()->serializeTestChartInfoToCxf(empty, 1).isEmpty());

    // A measured chart saved as a patch set keeps only its targets.
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(measuredPatches(3, {2}), QStringLiteral("All"));
    const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 1);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QLatin1String("ReflectanceSpectrum")));
    EXPECT_EQ(QStringLiteral("300"), CxfWrapper::instance()->getCustomAttributeFromCxf(text, QStringLiteral("InkLimit")));
    EXPECT_EQ(QString(), CxfWrapper::instance()->getCustomAttributeFromCxf(text, QStringLiteral("Absent")));

    TestChartInfo back;
    back.setCalibrationStandard(5);
    ASSERT_TRUE(CxfWrapper::instance()->deSerializeTestChartInfoFromCxf(text, back, WorkflowPatchSetEditor, StepPatchSet));
    EXPECT_EQ(5, back.calibrationStandard()) << "no recorded standard leaves the chart's";
    TestChartInfo untouched;
    untouched.setPatches(measuredPatches(2, {}), QStringLiteral("All"));
    EXPECT_FALSE(CxfWrapper::instance()->deSerializeTestChartInfoFromCxf(QStringLiteral("<broken"), untouched,
                                                                          WorkflowPatchSetEditor, StepPatchSet));
    EXPECT_EQ(2, untouched.patchCount());
}

TEST_F(CxfWrapperTest, StandardsByNameAndParameters)
{
    EXPECT_EQ(1, CxfWrapper::calibrationStandardFromName(QStringLiteral("kvga")));
    EXPECT_EQ(2, CxfWrapper::calibrationStandardFromName(QStringLiteral("X-HKDI")));
    EXPECT_EQ(0, CxfWrapper::calibrationStandardFromName(QStringLiteral("something")));
    EXPECT_EQ(0, CxfWrapper::calibrationStandardFromName(QStringLiteral("unknown KVGA")));

    KvProfileParamsRef params = KvProfilePrinterParamsCreate(nullptr);
    KvProfilePrinterParamsSetSaturation(params, 42, nullptr);
    const QString text = CxfWrapper::instance()->profileParamsToCxf(params);
    KvProfileParamsRelease(params);
    KvProfileParamsRef back = CxfWrapper::instance()->profileParamsFromCxf(text);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(42.0, KvProfileParamsGetNumber(back, "Saturation", nullptr));
    KvProfileParamsRelease(back);
    EXPECT_EQ(nullptr, CxfWrapper::instance()->profileParamsFromCxf(QStringLiteral("<x/>")));
    EXPECT_EQ(nullptr, CxfWrapper::instance()->openCxfFileStream(home.filePath(QStringLiteral("missing.cxf"))));
}
