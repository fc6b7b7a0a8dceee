// The test-chart record: defaults, copies, units, page layout and its settings as CxF3 attributes.
#include "TestChartInfo.h"

#include "LabColorValue.h"
#include "Patch.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Builds n patches that carry nothing but their index 0 to n-1. That is enough here because the
// tests look at how many patches a record has and how they fall into groups and pages, not at
// their colours.
PatchList_t chartPatches(int n)
{
    PatchList_t list;
    for (int i = 0; i < n; ++i) {
        KvCT::Patch p;
        p.setIndex(i);
        list << p;
    }
    return list;
}

} // namespace

// Pins the values of a fresh record. The codes reappear as text when the record is written: paper
// format 16 as Letter, orientation 1 as Landscape, unit 2 as mm, and colour space -1 as "Please
// select...", the state before a choice.
TEST(TestChartInfo, DefaultsCopiesAndInkLimit)
{
    TestChartInfo chart;
    EXPECT_EQ(300, chart.inkLimit());
    EXPECT_EQ(5.0, chart.printMarginTop());
    EXPECT_EQ(50.0, chart.pageWidth());
    EXPECT_EQ(16, chart.paperFormat());
    EXPECT_EQ(1, chart.paperOrientation());
    EXPECT_EQ(2, chart.dimensionUnit());
    EXPECT_EQ(28, chart.numLinearSteps());
    EXPECT_EQ(2, chart.measurementMode());
    EXPECT_EQ(50, chart.darkLightRatio());
    EXPECT_EQ(-1, chart.colorSpace());
    EXPECT_EQ(-1, chart.testChartType());
    EXPECT_EQ(-1, chart.selectedMeasurementCondition());
    EXPECT_TRUE(chart.useStandardPaperFormat());
    EXPECT_TRUE(chart.usePatchSettingDefaults());

    QSignalSpy inkSpy(&chart, &TestChartInfo::sgInkLimitUpdated);
    // A value below the floor is raised, not refused: 100 becomes 140. The signal carries the
    // stored 140 and not the 100 that was passed in, so a listener can show it as it comes.
    chart.setInkLimit(100);
    EXPECT_EQ(140, chart.inkLimit());
    ASSERT_EQ(1, inkSpy.count());
    EXPECT_EQ(140, inkSpy.at(0).at(0).toInt());
    // 150 lies above the floor of 140 seen above, yet the copy reads 200 once an extra ink is set.
    // The lowest ink limit a record reports therefore cannot be taken as 140 when extra inks are
    // in play.
    chart.setInkLimit(150);
    PlusNColor orange;
    orange.name = QStringLiteral("Orange");
    orange.index = 1;
    chart.setPlusNColor(1, orange);
    TestChartInfo copy(chart);
    EXPECT_EQ(200, copy.inkLimit());
    EXPECT_EQ(orange, copy.plusNColor(1));
    EXPECT_NE(chart.plusNColorInfo(), copy.plusNColorInfo()) << "the copy owns a copy of the extra inks";
    // The workflow decides where the number goes. For the QA workflow 2 becomes the calibration
    // standard and the anchor stays at -1; for the printer profile workflow 3 becomes the anchor.
    chart.setMeasurementCalibration(2, WorkflowPrinterQA);
    EXPECT_EQ(2, chart.calibrationStandard());
    EXPECT_EQ(-1, chart.getAnchorCalibration());
    chart.setMeasurementCalibration(3, WorkflowPrinterProfileDod);
    EXPECT_EQ(3, chart.getAnchorCalibration());
}

TEST(TestChartInfo, UnitsAndPageLayout)
{
    TestChartInfo chart;
    // The unit goes first, so that the 1.0 below counts as one inch. The getter gives it back in
    // the record's unit, while the Cm getter converts: 1 in is 2.54 cm.
    chart.setDimensionUnit(0);
    chart.setPrintMarginTop(1.0);
    EXPECT_DOUBLE_EQ(1.0, chart.printMarginTop());
    EXPECT_DOUBLE_EQ(2.54, chart.printMarginTopCm());

    // 6 rows of 8 columns hold 48 patches a page, so 100 patches need three pages: 48, 48 and a
    // last one with 4.
    chart.setNumberPatchRows(6);
    chart.setNumberPatchColumns(8);
    chart.setPatches(chartPatches(100), QStringLiteral("All"));
    EXPECT_EQ(100, chart.numberCorePatches()) << "all into Core when no counts are stored";
    EXPECT_EQ(3, chart.computedPageCount());
    // The device changes after the patches are set and the layout follows without setting them
    // again. With device 1 the last page shrinks to the rows it uses, and its 4 patches fit in one
    // row of 8; with device 3 it keeps all 6 rows.
    chart.setMeasurementDevice(1);
    EXPECT_EQ(6, chart.rowsOnPage(1));
    EXPECT_EQ(1, chart.rowsOnPage(3));
    chart.setMeasurementDevice(3);
    EXPECT_EQ(6, chart.rowsOnPage(3));

    // With device 4 the last page loses columns instead of rows. A page holds 5 x 10 = 50 patches,
    // so 90 patches leave 40 for page two, and 40 / 5 rows gives 8 columns.
    TestChartInfo compat;
    compat.setMeasurementDevice(4);
    compat.setNumberPatchRows(5);
    compat.setNumberPatchColumns(10);
    compat.setPatches(chartPatches(90), QStringLiteral("All"));
    EXPECT_EQ(2, compat.computedPageCount());
    EXPECT_EQ(10, compat.columnsOnPage(1));
    EXPECT_EQ(8, compat.columnsOnPage(2));
    // Zero rows give a page no capacity to divide by; the count then falls back to one page
    // although 90 patches are still set.
    compat.setNumberPatchRows(0);
    EXPECT_EQ(1, compat.computedPageCount());
}

TEST(TestChartInfo, ADefaultRecordWritesTheDocumentedAttributes)
{
    TestChartInfo chart;
    const QMap<QString, QString> m = chart.serializeToCxf();
    // The total is pinned as well as the sample values below, so an attribute added to or dropped
    // from the written record fails here even when it is not in the list.
    EXPECT_EQ(51, m.size());
    const QMap<QString, QString> expected = {
        {"TitleString", ""},
        {"PaperFormat", "Paper Size Letter  216 x 279 mm"},
        {"PaperOrientation", "Landscape"},
        {"DimensionUnit", "mm"},
        {"InkLimit", "300"},
        {"PrintMarginTop", "5.00"},
        {"PageWidth", "50.00"},
        {"PatchSizeWidthPercent", "0"},
        {"numLinearSteps", "28"},
        {"UsePatchSettingDefaults", "True"},
        {"LockWriteProtection", "False"},
        {"ColorSpace", "Please select..."},
        {"SelectedMeasurementCondition", "Unknown"},
        {"TestChartType", ""},
    };
    for (auto e = expected.cbegin(); e != expected.cend(); ++e)
        EXPECT_EQ(e.value(), m.value(e.key())) << e.key().toStdString();

    TestChartInfo back;
    // Set to something other than the default, so that the -1 expected below shows that reading
    // "Please select..." resets the colour space and does not merely leave it alone.
    back.setColorSpace(2);
    back.deSerializeFromCxf(m, WorkflowPrinterProfileDod, 8);
    EXPECT_EQ(0, back.testChartType()) << "an unset chart type comes back as 0";
    EXPECT_EQ(-1, back.colorSpace());
}

// Fills a record, writes it and reads it into a fresh one, once per unit. Where the first test
// pins a default, the value set here differs from it (ink limit 280 for 300, linear steps 21 for
// 28, defaults flag false for true), so an attribute that is not read back shows up. The unit
// alone equals its default in the millimetre pass.
TEST(TestChartInfo, EveryAttributeRoundTripsInMillimetresAndInches)
{
    for (int unit : {2, 0}) {
        SCOPED_TRACE(unit);
        TestChartInfo chart;
        chart.setDimensionUnit(unit);
        chart.setTitleString(QStringLiteral("Épreuve"));
        chart.setPaperFormat(2);
        chart.setPaperOrientation(0);
        chart.setMeasurementDevice(5);
        chart.setMeasurementDeviceSerialNumber(4711);
        chart.setMeasurementPerPatch(3);
        chart.setMeasurementMode(4);
        chart.setLowTestChartResolution(true);
        chart.setOptimizeProfile(QStringLiteral("/p/printer.icc"));
        chart.setImagePath(QStringLiteral("/p/image.tif"));
        chart.setTestChartType(9);
        chart.setColorSpace(3);
        chart.setInkLimit(280);
        chart.setColorCorrectionPatchCount(2);
        chart.setPrintMarginTop(unit == 2 ? 7.5 : 0.5);
        chart.setPrintMarginBottom(unit == 2 ? 8 : 1);
        chart.setPrintMarginLeft(unit == 2 ? 9 : 0.25);
        chart.setPrintMarginRight(unit == 2 ? 10 : 0.75);
        chart.setHeaderEdgeSizePercent(12);
        chart.setPatchSizeWidthPercent(87.5);
        chart.setPatchSizeHeightPercent(90.25);
        chart.setPatchSizeWidthValue(unit == 2 ? 6.5 : 0.25);
        chart.setPatchSizeHeightValue(unit == 2 ? 7.5 : 0.3);
        chart.setUsePatchSettingDefaults(false);
        chart.setUseLegacyTestChart(true);
        chart.setDarkLightRatio(60);
        chart.setPageWidth(unit == 2 ? 210 : 8.5);
        chart.setPageHeight(unit == 2 ? 297 : 11);
        chart.setNumberPatchPages(2);
        chart.setNumberPatchRows(18);
        chart.setNumberPatchColumns(28);
        chart.setLockWriteProtection(true);
        chart.setWriteProtected(true);
        chart.setBarCodeEnabled(true);
        chart.setTightMarginsEnabled(true);
        chart.setScramblePatches(true);
        chart.setNumLinearSteps(21);
        chart.setLinearMeasurements(QStringLiteral("/p/linear.cxf"));
        // The extra ink is compared as a whole after the trip, so its fields are given a spread of
        // values: a name beyond ASCII, a negative and a fractional number, and a flag that is
        // false.
        PlusNColor green;
        green.name = QStringLiteral("Grün");
        green.L = 55.5;
        green.a = -60.25;
        green.b = 20;
        green.preserveGamut = false;
        green.curveKind = 3;
        green.neutralAmount = 40;
        green.hueLikeness = 70;
        green.index = 2;
        chart.setPlusNColor(2, green);
        chart.setPatches(chartPatches(10), QStringLiteral("Core"));
        chart.setImagePatches(chartPatches(3));

        const QMap<QString, QString> m = chart.serializeToCxf();
        // The text of the paper size follows the record's unit: 210 x 297 mm divided by 25.4 and
        // rounded to one decimal gives 8.3 x 11.7 in. Reading has to find format 2 from either
        // wording.
        EXPECT_EQ(unit == 2 ? QStringLiteral("Paper Size A4  210 x 297 mm") : QStringLiteral("Paper Size A4  8.3 x 11.7 in"),
                  m.value(QStringLiteral("PaperFormat")));
        TestChartInfo back; // millimetres: the document's unit comes first
        QSignalSpy inkSpy(&back, &TestChartInfo::sgInkLimitUpdated);
        back.deSerializeFromCxf(m, WorkflowPrinterProfileDod, 8);
        // Reading a document changes the ink limit from 300 to 280 without the signal that the
        // setter sends.
        EXPECT_EQ(0, inkSpy.count());
        EXPECT_EQ(unit, back.dimensionUnit());
        EXPECT_EQ(2, back.paperFormat());
        EXPECT_TRUE(back.useStandardPaperFormat());
        EXPECT_EQ(0, back.paperOrientation());
        EXPECT_EQ(5, back.measurementDevice());
        EXPECT_EQ(4711, back.measurementDeviceSerialNumber());
        EXPECT_EQ(3, back.measurementPerPatch());
        EXPECT_EQ(4, back.measurementMode());
        EXPECT_TRUE(back.lowTestChartResolution());
        EXPECT_EQ(chart.optimizeProfile(), back.optimizeProfile());
        EXPECT_EQ(chart.imagePath(), back.imagePath());
        EXPECT_EQ(9, back.testChartType());
        EXPECT_EQ(3, back.colorSpace());
        EXPECT_EQ(280, back.inkLimit());
        EXPECT_EQ(2, back.colorCorrectionPatchCount());
        EXPECT_DOUBLE_EQ(chart.printMarginTop(), back.printMarginTop());
        EXPECT_DOUBLE_EQ(chart.printMarginRight(), back.printMarginRight());
        EXPECT_EQ(12, back.headerEdgeSizePercent());
        EXPECT_EQ(87.5, back.patchSizeWidthPercent());
        EXPECT_EQ(90.25, back.patchSizeHeightPercent());
        // Patch sizes are compared in millimetres in both passes, so the inch values are checked
        // after conversion: 0.25 in is 6.35 mm and 0.3 in is 7.62 mm. The tolerance leaves room
        // for rounding in the written text.
        EXPECT_NEAR(chart.patchSizeWidthMm(), back.patchSizeWidthMm(), 0.005);
        EXPECT_NEAR(chart.patchSizeHeightMm(), back.patchSizeHeightMm(), 0.005);
        EXPECT_FALSE(back.usePatchSettingDefaults());
        EXPECT_TRUE(back.useLegacyTestChart());
        EXPECT_EQ(60, back.darkLightRatio());
        EXPECT_NEAR(chart.pageWidth(), back.pageWidth(), 0.001);
        EXPECT_NEAR(chart.pageHeight(), back.pageHeight(), 0.001);
        EXPECT_EQ(2, back.numberPatchPages());
        EXPECT_EQ(18, back.numberPatchRows());
        EXPECT_EQ(28, back.numberPatchColumns());
        EXPECT_TRUE(back.lockWriteProtection());
        EXPECT_TRUE(back.writeProtected());
        EXPECT_TRUE(back.barCodeEnabled());
        EXPECT_TRUE(back.tightMarginsEnabled());
        EXPECT_TRUE(back.scramblePatches());
        EXPECT_EQ(21, back.numLinearSteps());
        EXPECT_EQ(chart.linearMeasurements(), back.linearMeasurements());
        EXPECT_EQ(green, back.plusNColor(2));
        EXPECT_EQ(QStringLiteral("Épreuve"), back.titleString());
        // The group counts split a flat list of the document's patches again.
        back.setPatches(chartPatches(13), QStringLiteral("All"));
        // The new record received only the counts 10 and 3 with the attributes, and they divide
        // the 13 patches. Without stored counts the whole list would go to Core, as in the layout
        // test.
        EXPECT_EQ(10, back.numberCorePatches());
        EXPECT_EQ(3, back.numberImagePatches());
    }
}

// What reading does with unknown, malformed or absent values, and which attributes it takes for a
// given workflow and number in the last argument.
TEST(TestChartInfo, ReadingRulesAndScopes)
{
    TestChartInfo chart;
    chart.setWriteProtected(true);
    QSignalSpy graySpy(&chart, &TestChartInfo::sgGrayChartTypeUpdated);
    chart.deSerializeFromCxf({{QStringLiteral("PaperFormat"), QStringLiteral("Paper Size Huge")},
                              {QStringLiteral("InkLimit"), QStringLiteral("120")},
                              {QStringLiteral("LowTestChartResolution"), QStringLiteral("true")},
                              {QStringLiteral("SelectedMeasurementCondition"), QStringLiteral("M1 (D50)")},
                              {QStringLiteral("MeasurementDevice"), QStringLiteral("No such meter")},
                              {QStringLiteral("PLUS_1_COLOR"), QStringLiteral("too|few")}},
                             WorkflowPrinterProfileDod, 8);
    // Unknown names fall back to 0, for the paper with the standard flag cleared as well. The ink
    // limit is raised to 140 as in the setter, lower-case "true" does not count as true, and an
    // extra ink with too few fields stays at its default. Write protection, which the document
    // does not mention, is cleared.
    EXPECT_EQ(0, chart.paperFormat());
    EXPECT_FALSE(chart.useStandardPaperFormat());
    EXPECT_EQ(140, chart.inkLimit());
    EXPECT_FALSE(chart.lowTestChartResolution());
    EXPECT_EQ(1, chart.selectedMeasurementCondition());
    EXPECT_FALSE(chart.writeProtected());
    EXPECT_EQ(0, chart.measurementDevice());
    ASSERT_EQ(1, graySpy.count());
    EXPECT_FALSE(graySpy.at(0).at(0).toBool());
    EXPECT_EQ(PlusNColor(), chart.plusNColor(1));

    chart.deSerializeFromCxf({{QStringLiteral("SelectedMeasurementCondition"), QStringLiteral("Custom")},
                              {QStringLiteral("MeasurementDevice"), QStringLiteral("Spectrel 2nd Generation")}},
                             WorkflowPrinterProfileDod, 8);
    // The first document left condition 1 and device 0 behind, so both results come from this
    // second reading: "Custom" has no code of its own and gives -1.
    EXPECT_EQ(-1, chart.selectedMeasurementCondition());
    EXPECT_EQ(1, chart.measurementDevice());

    TestChartInfo scoped;
    scoped.setLockWriteProtection(true);
    scoped.deSerializeFromCxf({{QStringLiteral("PaperFormat"), QStringLiteral("Paper Size A4  210 x 297 mm")},
                               {QStringLiteral("PrinterName"), QStringLiteral("P")},
                               {QStringLiteral("TitleString"), QStringLiteral("T")}},
                              WorkflowPatchSetEditor, 6);
    // In the patch set editor the paper and printer entries are skipped, so the format keeps its
    // default 16 although the document says A4; the title is taken.
    EXPECT_EQ(16, scoped.paperFormat());
    EXPECT_EQ(QString(), scoped.printerName());
    EXPECT_EQ(QStringLiteral("T"), scoped.titleString());
    // Locked again so that the unlocking checked below belongs to the second reading. With 5 as
    // the last argument the title "U" is ignored and "T" stays, but the lock is still cleared.
    scoped.setLockWriteProtection(true);
    scoped.deSerializeFromCxf({{QStringLiteral("TitleString"), QStringLiteral("U")}}, WorkflowPatchSetEditor, 5);
    EXPECT_EQ(QStringLiteral("T"), scoped.titleString());
    EXPECT_FALSE(scoped.lockWriteProtection());

    // Scanning-mode documents from elsewhere.
    TestChartInfo strip;
    strip.deSerializeFromCxf({{QStringLiteral("MeasurementMode"), QStringLiteral("strip scan")},
                              {QStringLiteral("MeasurementScanningMode"), QStringLiteral("x")}},
                             WorkflowPrinterProfileDod, 8);
    // A fresh record has mode 2, so the 1 comes from the document.
    EXPECT_EQ(1, strip.measurementMode());
}
