// Printer-QA workflow documents of version 1.0, written and read as one text: what the CxF3 core
// schema says of them (xmllint), what they give back, the second try of the printer profiling
// workflow reader, and the texts that are refused without touching the caller's lists.
#include "ColorValue.h"
#include "Cxf3ControlWedgeMeasurementFile.h"
#include "Cxf3OBCProfileFile.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "ExpectRead.h"

#include <QFile>

#include <memory>

namespace {

class PrinterQAWorkflowTextTest : public cxftest::DocumentTest
{
protected:
    QString path(const char* name) { return home.filePath(QString::fromLatin1(name)); }
};

QVector<double> targetOf(const KvCT::Patch& patch)
{
    KvCT::ColorValue* value = nullptr;
    if (!patch.targetColor(value) || !value)
        return {};
    return value->coordinates();
}

QVector<double> m2Of(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(2, measured) || !measured || !measured->colorValue(KV_CS_SPECTRAL, value) || !value)
        return {};
    return value->coordinates();
}

// Targets and M2 spectra of two lists agree value for value.
void expectSameLists(const PatchList_t& expected, const PatchList_t& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QVector<double> t0 = targetOf(expected[i]), t1 = targetOf(actual[i]);
        const QVector<double> m0 = m2Of(expected[i]), m1 = m2Of(actual[i]);
        ASSERT_EQ(t0.size(), t1.size()) << "patch " << i;
        ASSERT_EQ(m0.size(), m1.size()) << "patch " << i;
        for (int k = 0; k < t0.size(); ++k)
            EXPECT_NEAR(t0[k], t1[k], 1e-9) << "target of patch " << i;
        for (int k = 0; k < m0.size(); ++k)
            EXPECT_NEAR(m0[k], m1[k], 1e-9) << "M2 band " << k << " of patch " << i;
    }
}

} // namespace

TEST_F(PrinterQAWorkflowTextTest, Version1_0DocumentIsValidAndReopensEqual)
{
    const PatchList_t wedge = cxftest::measuredPatches(6, {2}, 0.2, 0.1, false);
    const PatchList_t reference = cxftest::measuredPatches(4, {}, 0.3, 0.1, false); // not measured yet
    const QMap<QString, QString> attributes{{QStringLiteral("ControlWedgeType"), QStringLiteral("Strip")},
                                            {QStringLiteral("ReferenceFileName"), QStringLiteral("press.cxf")}};
    const QString file = path("weekly.pwxf");
    {
        std::unique_ptr<Cxf3ControlWedgeMeasurementFile> doc(Cxf3ControlWedgeMeasurementFile::create(file, CxfVersion1_0));
        ASSERT_TRUE(doc);
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        PatchList_t w = wedge, r = reference;
        ASSERT_TRUE(doc->saveWorkflow(w, r, chart, attributes));
    }
    EXPECT_EQ(QString(), cxftest::schemaErrors({file}));

    // The printer-QA reader of the file's version.
    {
        int code = -1;
        std::unique_ptr<Cxf3ControlWedgeMeasurementFile> doc(Cxf3ControlWedgeMeasurementFile::openForRead(file, code, lumeroc::test::ExpectRead()));
        ASSERT_TRUE(doc);
        EXPECT_EQ(int(CxfVersion1_0), code);
        PatchList_t w, r;
        QMap<QString, QString> back;
        TestChartInfo chart;
        ASSERT_TRUE(doc->loadWorkflow(w, r, chart, back));
        expectSameLists(wedge, w);
        expectSameLists(reference, r);
        EXPECT_TRUE(m2Of(r.value(0)).isEmpty());
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            EXPECT_EQ(it.value(), back.value(it.key())) << it.key().toStdString();
    }

    // The printer profiling workflow reader of 1.0 documents: not a profiling document, so its second
    // try takes it as a printer-QA one and leaves the profiling records alone.
    {
        cxftest::RecordingLog log;
        int code = -1;
        std::unique_ptr<Cxf3OBCProfileFile> doc(Cxf3OBCProfileFile::openForRead(file, code, lumeroc::test::ExpectRead()));
        ASSERT_TRUE(doc);
        EXPECT_EQ(int(CxfVersion1_0), code);
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceRGB);
        OBCInfo obc;
        ProfileSettingsInfo settings;
        LightingInfo lighting;
        QMap<QString, QString> back;
        ASSERT_TRUE(doc->loadWorkflow(chart, obc, settings, lighting, back));
        EXPECT_TRUE(doc->loadedPrinterQA());
        EXPECT_EQ(ChartColorSpaceCMYK, chart.colorSpace());
        EXPECT_TRUE(chart.patchList().isEmpty());
        expectSameLists(wedge, doc->printerQAWedge());
        expectSameLists(reference, doc->printerQAReference());
        EXPECT_EQ(QStringLiteral("Strip"), back.value(QStringLiteral("ControlWedgeType")));
    }
}

TEST_F(PrinterQAWorkflowTextTest, RefusedListsAndTextsLeaveTheCallersListsAsTheyWere)
{
    CxfWrapper& wrapper = *CxfWrapper::instance();
    // A wedge measured in part would come back without what it held: no text.
    PatchList_t partly = cxftest::measuredPatches(3, {2}, 0.2, 0.1, false);
    partly += cxftest::measuredPatches(2, {}, 0.2, 0.1, false);
    EXPECT_TRUE(wrapper.serializePrinterQAWorkflowToCxf(partly, {}, {}).isEmpty());
    PatchList_t referencePartly = partly;
    EXPECT_TRUE(wrapper.serializePrinterQAWorkflowToCxf(cxftest::measuredPatches(2, {2}, 0.2, 0.1, false),
                                                        referencePartly, {})
                    .isEmpty());

    // Texts the reader refuses: garbage, a document of another kind, one without a wedge.
    const QString referenceOnly =
        wrapper.serializePrinterQAWorkflowToCxf({}, cxftest::measuredPatches(3, {2}, 0.2, 0.1, false), {});
    ASSERT_FALSE(referenceOnly.isEmpty());
    const QString good = wrapper.serializePrinterQAWorkflowToCxf(cxftest::measuredPatches(3, {2}, 0.2, 0.1, false),
                                                                 {}, {});
    ASSERT_FALSE(good.isEmpty());
    QString damaged = good;
    damaged.truncate(good.size() / 2);
    const struct {
        const char* what;
        QString text;
    } refused[] = {
        {"empty", QString()},
        {"not XML", QStringLiteral("no document")},
        {"cut in half", damaged},
        {"no control wedge", referenceOnly},
    };
    for (const auto& c : refused) {
        const PatchList_t before = cxftest::measuredPatches(2, {2}, 0.5, 0.1, false);
        PatchList_t wedge = before, reference = before;
        QMap<QString, QString> attributes{{QStringLiteral("kept"), QStringLiteral("yes")}};
        EXPECT_FALSE(wrapper.deSerializePrinterQAWorkflowFromCxf(c.text, wedge, reference, attributes)) << c.what;
        expectSameLists(before, wedge);
        expectSameLists(before, reference);
        EXPECT_EQ(QStringLiteral("yes"), attributes.value(QStringLiteral("kept"))) << c.what;
    }

    // A 1.0 document saved without a wedge would not open again: refused with its reason.
    cxftest::RecordingLog log;
    Cxf3ControlWedgeMeasurementFile old(&log.stream);
    old.setFilePath(path("none.pwxf"));
    PatchList_t none, reference = cxftest::measuredPatches(2, {2}, 0.2, 0.1, false);
    TestChartInfo chart;
    EXPECT_FALSE(old.saveWorkflow(none, reference, chart, {}));
    EXPECT_FALSE(QFile::exists(path("none.pwxf")));
}
