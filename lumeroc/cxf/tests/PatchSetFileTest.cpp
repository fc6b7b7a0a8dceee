// Patch-set documents: targets and chart settings written, stamped and read back into a chart.
#include "Cxf3PatchSetFile1_1.h"
#include "CxfTestSupport.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"
#include "TestChartInfo.h"

#include "ColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "CurrentWorkflow.h"
#include "ExpectRead.h"

#include <memory>

using namespace cxftest;
using lumeroc::test::ScopedWorkflowType;

namespace {

// Gives patch i the CMYK target {i, 10 + i, 20, 100 - i}, so no two patches in a list are alike
// and a later check can tell which one it holds. With n = 5 the last patch is {4, 14, 20, 96}.
// Magenta passes 100 percent once i exceeds 90, so keep n at 91 or below.
PatchList_t cmykPatches(int n)
{
    PatchList_t list;
    for (int i = 0; i < n; ++i) {
        const double v[4] = {double(i), 10.0 + i, 20.0, 100.0 - i};
        KvColorRef c = KvColorCreate(v, 4, KV_CS_CMYK, nullptr, nullptr);
        // Each call adds one patch to the list behind the pointer. The colour created in this pass
        // is released in the same pass, so the two calls must stay paired.
        KvCT::PatchVec(&list).kvAddTargets(&c, 1);
        KvColorRelease(c);
    }
    return list;
}

class PatchSetFileTest : public cxftest::DocumentTest
{
protected:
    // The documents under test keep writing to this log's stream. As a fixture member it outlives
    // the files declared in a test body, and each test starts with a fresh one.
    RecordingLog log;
};

} // namespace

TEST_F(PatchSetFileTest, APatchSetWithChartSettingsRoundTrips)
{
    const ScopedWorkflowType workflow(WorkflowPatchSetEditor, ChartColorSpaceCMYK);
    const QString path = home.filePath(QStringLiteral("set.cxf"));
    TestChartInfo chart;
    chart.setTitleString(QStringLiteral("Set"));
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setInkLimit(260);
    PatchList_t list = cmykPatches(5);
    {
        // The inner block destroys the writer before the path is opened again, so what is read
        // back can only come from the disk.
        Cxf3PatchSetFile1_1 file(&log.stream);
        ASSERT_TRUE(file.addTargetColors(QStringLiteral("Target"), KV_CS_CMYK, list));
        // The settings travel as custom attributes beside the targets. Title and ink limit are
        // compared below on a chart that started out without them.
        ASSERT_TRUE(file.addCustomAttributes(chart.serializeToCxf()));
        ASSERT_TRUE(file.writeFile(path));
    }
    // Starts at a value that is no expected result, so the check below proves that the call set
    // it.
    int code = -1;
    std::unique_ptr<Cxf3PatchSetFile> file(Cxf3PatchSetFile1_1::openForRead(path, code, lumeroc::test::ExpectRead()));
    ASSERT_EQ(CxfVersion1_1, code);
    ASSERT_TRUE(file);
    TestChartInfo back;
    ASSERT_TRUE(file->loadTestChartInfo(back)) << log.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(5, back.patchCount());
    KvCT::ColorValue* value = nullptr;
    // Index 4 is the last of the five patches. Only the presence of its CMYK target is checked
    // here, not its numbers.
    ASSERT_TRUE(back.patches()[4].targetColorValue(KV_CS_CMYK, value));
    EXPECT_EQ(QStringLiteral("Set"), back.titleString());
    EXPECT_EQ(260, back.inkLimit());
    EXPECT_EQ(ChartColorSpaceCMYK, back.colorSpace());
    QString title;
    // The title can also be read by its key, without going through a chart.
    EXPECT_TRUE(file->customAttribute(QStringLiteral("TitleString"), title));
    EXPECT_EQ(QStringLiteral("Set"), title);
}

TEST_F(PatchSetFileTest, AnUndefinedTargetLeavesTheListAlone)
{
    const QString path = home.filePath(QStringLiteral("undefined.cxf"));
    {
        Cxf3PatchSetFile1_1 file(&log.stream);
        ASSERT_TRUE(file.addUndefinedTarget());
        PatchList_t targets = cmykPatches(2);
        ASSERT_TRUE(file.addTargetColors(QStringLiteral("Target"), KV_CS_CMYK, targets));
        ASSERT_TRUE(file.writeFile(path));
    }
    Cxf3PatchSetFile1_1 file(&log.stream);
    file.setFilePath(path);
    ASSERT_TRUE(file.load());
    // One patch beforehand tells the outcomes apart: a cleared list would hold 0, a replaced one 2
    // and an extended one 3.
    PatchList_t list = cmykPatches(1);
    EXPECT_TRUE(file.getTargets(list));
    EXPECT_EQ(1, list.size());
    KvColorRef* colors = nullptr;
    unsigned count = 0;
    // The undefined target is stored as a single RGB colour under its own name. The returned array
    // belongs to the caller, who releases it with the count received.
    ASSERT_TRUE(file.getColors(QStringLiteral("TargetNotYetDefined"), KV_CS_RGB, colors, count, false));
    EXPECT_EQ(1u, count);
    KvColorArrayRelease(colors, int(count));
}

TEST_F(PatchSetFileTest, DocumentsOfOtherVersionsAndBrokenOnes)
{
    int code = -1;
    const QString foreign = QStringLiteral(LUMEROC_CXF_FIXTURES "/foreign-lab.cxf");
    EXPECT_EQ(nullptr, Cxf3PatchSetFile1_1::openForRead(foreign, code, lumeroc::test::ExpectRead()));
    // An unsupported document yields 0 along with the null pointer, not the -1 set above.
    EXPECT_EQ(0, code);

    // A document without "Target" leaves the chart untouched.
    const QString path = home.filePath(QStringLiteral("no-target.cxf"));
    {
        Cxf3PatchSetFile1_1 file(&log.stream);
        PatchList_t list = cmykPatches(2);
        ASSERT_TRUE(file.addTargetColors(QStringLiteral("CorePatch"), KV_CS_CMYK, list));
        ASSERT_TRUE(file.writeFile(path));
    }
    std::unique_ptr<Cxf3PatchSetFile> file(Cxf3PatchSetFile1_1::openForRead(path, code, lumeroc::test::ExpectRead()));
    // Opening succeeds even without the expected target, so the refusal comes from loading the
    // chart.
    ASSERT_TRUE(file);
    TestChartInfo chart;
    chart.setTitleString(QStringLiteral("Kept"));
    // Three patches against the document's two, so the count shows whether any were taken over.
    chart.setPatches(cmykPatches(3), QStringLiteral("All"));
    EXPECT_FALSE(file->loadTestChartInfo(chart));
    EXPECT_EQ(3, chart.patchCount());
    EXPECT_EQ(QStringLiteral("Kept"), chart.titleString());
}

TEST_F(PatchSetFileTest, AChartsPatchGroupsRoundTripInTheCurrentColorSpace)
{
    const ScopedWorkflowType workflow(WorkflowPatchSetEditor, ChartColorSpaceCMYK);
    const QString path = home.filePath(QStringLiteral("chart.cxf"));
    TestChartInfo chart;
    chart.setTitleString(QStringLiteral("Groups"));
    chart.setColorSpace(ChartColorSpaceCMYK);
    // The groups get different sizes (5, 4, 3 and 2), so one restored into the wrong place changes
    // a count.
    chart.setCorePatches(cmykPatches(5));
    // The spot colours first: setting them makes the chart's Spot group anew.
    chart.setSpotColors(cmykPatches(4));
    chart.setPatches(cmykPatches(3), QStringLiteral("Spot"));
    chart.setImagePatches(cmykPatches(2));
    {
        Cxf3PatchSetFile1_1 file(&log.stream);
        ASSERT_TRUE(file.saveTestChartInfo(chart)) << log.lines.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(file.writeFile(path));
    }
    Cxf3PatchSetFile1_1 file(&log.stream);
    file.setFilePath(path);
    ASSERT_TRUE(file.load());
    TestChartInfo back;
    // Appending would give 13 spot colours instead of the 4 saved.
    back.setSpotColors(cmykPatches(9)); // replaced, not added to
    ASSERT_TRUE(file.loadColorSpacePatches(back, StepPatchSet)) << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(5, back.corePatches().size());
    EXPECT_EQ(3, back.spotCorrectionPatches().size());
    EXPECT_EQ(2, back.imagePatches().size());
    EXPECT_EQ(4, back.spotColors().size());
    EXPECT_EQ(QStringLiteral("Groups"), back.titleString());
    const PatchList_t core = back.corePatches();
    KvCT::ColorValue* value = nullptr;
    ASSERT_TRUE(core[4].targetColorValue(KV_CS_CMYK, value));
    // Coordinate 1 is magenta: 10 + 4 for the patch at index 4.
    EXPECT_DOUBLE_EQ(14.0, value->coordinates().value(1));

    // Nothing in the current colour space: refused, the chart untouched.
    const ScopedWorkflowType rgbWorkflow(WorkflowPatchSetEditor, ChartColorSpaceRGB);
    TestChartInfo rgb;
    // The same loaded file is asked again, and only the workflow's colour space has changed. One
    // patch here against the file's five shows that nothing was copied.
    rgb.setCorePatches(cmykPatches(1));
    EXPECT_FALSE(file.loadColorSpacePatches(rgb, StepPatchSet));
    EXPECT_TRUE(log.contains(QStringLiteral("No patches in this CxF file match the current color space.")));
    EXPECT_EQ(1, rgb.corePatches().size());
}
