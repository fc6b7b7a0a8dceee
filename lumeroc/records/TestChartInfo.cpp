/*
 * Holds the settings and patches of one test chart and turns the settings into a text map and
 * back. Patches live in named groups in m_chartPatches; m_patches is a flat copy that the
 * measurement queries read, so a change to a group is followed by refreshFlatList() and then by a
 * check of the selected measurement condition. Spot colours are kept a second time in m_spotColors
 * as the source from which the chart's "Spot" group is made, either directly or as a cluster of
 * correction patches. Page, row and column figures are computed from the grid size and the patch
 * count.
 */
#include "TestChartInfo.h"

#include "ChartColorSpaces.h"
#include "ChartNames.h"
#include "ColorValue.h"
#include "MeasurementConditionNames.h"
#include "PaperFormats.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PrinterColorBridge.h"
#include "ProfileSettingsChoices.h"
#include "BridgeLog.h"

#include <algorithm>
#include <QCoreApplication>

#include <cmath>

namespace {

const QString kCore = QStringLiteral("Core");
const QString kImage = QStringLiteral("Image");
const QString kSpot = QStringLiteral("Spot");
// Stands for the whole chart, not for a group: setPatches() and groupPatches() compare with it
// before they go to the group store.
const QString kAll = QStringLiteral("All");

// The reader's flag test accepts exactly "True", so these spellings must stay as they are; other
// text, "true" included, reads back as false.
QString boolText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString lengthText(double mm)
{
    return QString::number(mm, 'f', 2);
}

// Six significant digits without trailing zeros: 33.3333333 becomes "33.3333" and 50 becomes "50".
QString percentText(double v)
{
    return QString::number(v, 'g', 6);
}

// The file style of the measurement condition names, untranslated.
const QMap<int, QString>& conditionFileNames()
{
    // The reader does not look these texts up but searches them for "M0", "M1" or "M2", so the
    // bracketed codes must survive any rewording.
    static const QMap<int, QString> names = {{-1, QStringLiteral("Unknown")},
                                             {0, QStringLiteral("UV included [M0]")},
                                             {1, QStringLiteral("[M1]")},
                                             {2, QStringLiteral("UV excluded [M2]")},
                                             {3, QStringLiteral("Custom")}};
    return names;
}

// The shared yardstick of the completeness tests below; hasAnyMeasurements() uses its own list of
// kinds.
KvCT::ColorTypeList acceptedKinds()
{
    return KvCT::ColorTypeList(KvCT::ColorValue::spectralXYZAndLabColorSpaces());
}

} // namespace

// The object allocated here belongs to this chart. reset() does not touch it, so it has to exist
// before anything asks for a colour.
TestChartInfo::TestChartInfo() : m_plusNColorInfo(new PlusNColorInfo)
{
    reset();
}

// QObject cannot be copied, so the base starts fresh and signal connections are not carried over.
// Ownership must be false before copyFrom() runs, or it would delete a pointer that this object
// never allocated.
TestChartInfo::TestChartInfo(const TestChartInfo& other) : QObject(), m_ownsPlusNColorInfo(false)
{
    copyFrom(other);
}

TestChartInfo& TestChartInfo::operator=(const TestChartInfo& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

TestChartInfo::~TestChartInfo()
{
    if (m_ownsPlusNColorInfo)
        delete m_plusNColorInfo;
}

// Assigns the fields directly instead of through the setters, so no signal goes out. The plus-N
// colour object keeps its contents, and the selected condition returns to -1 through
// clearPatches().
void TestChartInfo::reset()
{
    m_title.clear();
    m_paperFormat = 16;
    m_paperOrientation = 1;
    m_measurementDevice = 1;
    m_serialNumber = 0;
    m_testChartType = -1;
    m_dimensionUnit = 2;
    m_optimizeProfile.clear();
    m_inkLimit = 300;
    m_colorCorrectionPatchCount = 0;
    m_marginTop = m_marginBottom = m_marginLeft = m_marginRight = 5.0;
    m_headerEdgeSizePercent = 0;
    m_patchWidthPercent = m_patchHeightPercent = 0.0;
    m_patchWidth = m_patchHeight = 0.0;
    m_pageWidth = m_pageHeight = 50.0;
    m_pages = m_rows = m_columns = 0;
    m_lockWriteProtection = m_writeProtected = m_barCode = m_tightMargins = false;
    m_useStandardPaper = true;
    m_scramble = false;
    m_linearSteps = 28;
    m_linearMeasurements.clear();
    m_calibrationStandard = -1;
    m_anchorCalibration = -1;
    m_darkLightRatio = 50;
    m_colorSpace = ChartColorSpaceNone;
    m_lowResolution = false;
    m_measurementPerPatch = 0;
    m_measurementMode = 2;
    m_printerType = 0;
    m_printerName = QString();
    m_paperType = 0;
    m_paper = QString();
    m_usePatchDefaults = true;
    m_useLegacy = false;
    m_imagePath = QString();
    m_controlWedgeSelected = false;
    clearPatches();
    m_inkLimitSignalSuppressed = false;
}

void TestChartInfo::copyFrom(const TestChartInfo& o)
{
    m_title = o.m_title;
    m_paperFormat = o.m_paperFormat;
    m_paperOrientation = o.m_paperOrientation;
    m_measurementDevice = o.m_measurementDevice;
    m_serialNumber = o.m_serialNumber;
    m_testChartType = o.m_testChartType;
    m_dimensionUnit = o.m_dimensionUnit;
    m_optimizeProfile = o.m_optimizeProfile;
    m_inkLimit = std::max(o.m_inkLimit, 200);
    m_colorCorrectionPatchCount = o.m_colorCorrectionPatchCount;
    m_marginTop = o.m_marginTop;
    m_marginBottom = o.m_marginBottom;
    m_marginLeft = o.m_marginLeft;
    m_marginRight = o.m_marginRight;
    m_headerEdgeSizePercent = o.m_headerEdgeSizePercent;
    m_patchWidthPercent = o.m_patchWidthPercent;
    m_patchHeightPercent = o.m_patchHeightPercent;
    m_patchWidth = o.m_patchWidth;
    m_patchHeight = o.m_patchHeight;
    m_pageWidth = o.m_pageWidth;
    m_pageHeight = o.m_pageHeight;
    m_pages = o.m_pages;
    m_rows = o.m_rows;
    m_columns = o.m_columns;
    m_lockWriteProtection = o.m_lockWriteProtection;
    m_writeProtected = o.m_writeProtected;
    m_barCode = o.m_barCode;
    m_tightMargins = o.m_tightMargins;
    m_useStandardPaper = o.m_useStandardPaper;
    m_scramble = o.m_scramble;
    m_linearSteps = o.m_linearSteps;
    m_linearMeasurements = o.m_linearMeasurements;
    m_selectedCondition = o.m_selectedCondition;
    m_patches = o.m_patches;
    m_calibrationStandard = o.m_calibrationStandard;
    m_anchorCalibration = o.m_anchorCalibration;
    m_chartPatches.assign(o.m_chartPatches);
    m_spotColors.assign(o.m_spotColors);
    m_darkLightRatio = o.m_darkLightRatio;
    m_colorSpace = o.m_colorSpace;
    m_lowResolution = o.m_lowResolution;
    m_measurementPerPatch = o.m_measurementPerPatch;
    m_measurementMode = o.m_measurementMode;
    m_printerType = o.m_printerType;
    m_printerName = o.m_printerName;
    m_paperType = o.m_paperType;
    m_paper = o.m_paper;
    m_usePatchDefaults = o.m_usePatchDefaults;
    m_useLegacy = o.m_useLegacy;
    m_imagePath = o.m_imagePath;
    m_controlWedgeSelected = o.m_controlWedgeSelected;
    // The new copy is made before the old object is deleted, so a failed allocation leaves the old
    // one in place. Afterwards this chart owns its own object, even if the source only borrowed
    // its one. The source pointer is dereferenced and must not be null.
    PlusNColorInfo* copy = new PlusNColorInfo(*o.m_plusNColorInfo);
    if (m_ownsPlusNColorInfo)
        delete m_plusNColorInfo;
    m_plusNColorInfo = copy;
    m_ownsPlusNColorInfo = true;
}

// A null pointer is refused, so the current object stays in use. Passing the current pointer again
// deletes nothing and only changes who owns it. With owned false the caller must keep the object
// alive as long as this chart uses it.
void TestChartInfo::setPlusNColorInfo(PlusNColorInfo* info, bool owned)
{
    if (!info)
        return;
    if (m_ownsPlusNColorInfo && info != m_plusNColorInfo)
        delete m_plusNColorInfo;
    m_plusNColorInfo = info;
    m_ownsPlusNColorInfo = owned;
}

void TestChartInfo::setMeasurementDevice(int type)
{
    m_measurementDevice = type;
    // Sent on each call, even when the type stays the same; the value is true for types 1 and 3
    // only.
    emit sgGrayChartTypeUpdated(type == 1 || type == 3);
}

QString TestChartInfo::measurementDeviceName() const
{
    return measurementDeviceNames().value(m_measurementDevice);
}

void TestChartInfo::setInkLimit(int limit)
{
    // Values under 140 are raised before they are stored, and the signal carries the raised value:
    // setInkLimit(100) stores and reports 140.
    m_inkLimit = std::max(limit, 140);
    if (!m_inkLimitSignalSuppressed)
        emit sgInkLimitUpdated(m_inkLimit);
}

// The standard is always taken over, but the anchor stays at its earlier value in the three named
// workflows. A printer QA run with standard 2 after a different workflow with standard 1 leaves
// the anchor at 1.
void TestChartInfo::setMeasurementCalibration(int standard, eWorkflowType type)
{
    m_calibrationStandard = standard;
    if (type != WorkflowPrinterProfileOptimization && type != WorkflowPrinterQA && type != WorkflowDataAnalysis)
        m_anchorCalibration = standard;
}

// Must follow each change to a group, because counts, page figures and measurement queries work on
// m_patches and would otherwise see the old chart. The store is rebuilt first, since its flat list
// is what gets copied.
void TestChartInfo::refreshFlatList()
{
    m_chartPatches.rebuild();
    m_patches = m_chartPatches.patches();
}

// "All" hands the whole list to the store, any other name replaces a single group. The flat list
// is rebuilt before the condition is checked, as that check reads the first flat patch, and the
// signal comes last so that receivers see the finished state. A "Spot" list given here does not
// enter m_spotColors, so the next updateSpotColorCorrection() replaces or removes it.
void TestChartInfo::setPatches(const PatchList_t& list, const QString& group)
{
    if (group == kAll)
        m_chartPatches.setAllPatches(list);
    else
        m_chartPatches.setGroup(group, list);
    refreshFlatList();
    updateSelectedMeasurementCondition();
    emit sgTestChartUpdated();
}

// Does the same work as setPatches() with "Image" but sends no sgTestChartUpdated, so a caller
// whose listeners need to know must tell them itself.
void TestChartInfo::setImagePatches(const PatchList_t& list)
{
    m_chartPatches.setGroup(kImage, list);
    refreshFlatList();
    updateSelectedMeasurementCondition();
}

PatchList_t TestChartInfo::groupPatches(const QString& name)
{
    return name == kAll ? m_patches : m_chartPatches.group(name);
}

// Empties the chart but not m_spotColors, so a later updateSpotColorCorrection() puts the spot
// colours back into the chart.
void TestChartInfo::clearPatches()
{
    m_chartPatches.clear();
    m_patches.clear();
    m_selectedCondition = -1;
}

void TestChartInfo::setSpotColors(const PatchList_t& list)
{
    m_spotColors.setGroup(kSpot, list);
    updateSpotColorCorrection();
}

// Appends to the source list, not to the chart's group, which may hold a generated cluster; the
// cluster is then made anew from the longer list.
void TestChartInfo::addSpotColors(const PatchList_t& list)
{
    m_spotColors.appendToGroup(kSpot, list);
    updateSpotColorCorrection();
}

void TestChartInfo::clearSpotColors()
{
    m_spotColors.removeGroup(kSpot);
    m_chartPatches.removeGroup(kSpot);
    updateSpotColorCorrection();
}

void TestChartInfo::setColorCorrectionPatchCount(int count)
{
    m_colorCorrectionPatchCount = count;
    updateSpotColorCorrection();
}

void TestChartInfo::updateSpotColorCorrection()
{
    // Both 0 and -1 mean that no correction patches are wanted. The chart's group is then the
    // plain spot colours, or is removed when there are none.
    const bool correct = m_colorCorrectionPatchCount != 0 && m_colorCorrectionPatchCount != -1;
    if (correct && m_spotColors.groupCount(kSpot) > 0)
        generateSpotColorCorrectionPatches();
    else if (m_spotColors.groupCount(kSpot) > 0)
        m_chartPatches.setGroup(kSpot, m_spotColors.group(kSpot));
    else
        m_chartPatches.removeGroup(kSpot);
    // Needed for the two branches that only change the group; the generating branch has already
    // refreshed the list once.
    refreshFlatList();
    updateSelectedMeasurementCondition();
}

void TestChartInfo::generateSpotColorCorrectionPatches()
{
    // Repeats the caller's condition, so a call without a count or without spot colours changes
    // nothing.
    if (m_colorCorrectionPatchCount == 0 || m_colorCorrectionPatchCount == -1 || m_spotColors.groupCount(kSpot) == 0)
        return;
    // The cluster is made aside and takes the group's place only when complete; a chart whose cluster
    // cannot be made still carries its spot colours.
    PatchList_t cluster;
    // The input is m_spotColors, never the chart's group, so a repeated run does not build a
    // cluster out of an earlier cluster. Success with an empty result is handled like a failure.
    if (PrinterColorBridge::generateSpotColorCorrection(m_optimizeProfile, m_colorCorrectionPatchCount,
                                                        m_spotColors.group(kSpot), cluster) &&
        !cluster.isEmpty()) {
        m_chartPatches.setGroup(kSpot, cluster);
    } else {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Spot color correction patch generation failed."));
        m_chartPatches.setGroup(kSpot, m_spotColors.group(kSpot));
    }
    refreshFlatList();
}

bool TestChartInfo::addSpotColorsFromEngineColors(const QVector<KvColorRef>& colors)
{
    PatchList_t list;
    // The wrapper works on the local list through its address, so the targets added and converted
    // below end up in that list. It joins the spot colours only after both steps succeed; a
    // failure leaves the chart unchanged.
    KvCT::PatchVec patches(&list);
    if (!patches.kvAddTargets(colors.constData(), colors.size())) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Could not append KvColorRefs into list of patches"));
        return false;
    }
    if (!patches.convertTargetsToProfile(m_optimizeProfile)) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Failed to convert spectral color to lab or lab to profile color space. [%1]")
                             .arg(m_optimizeProfile));
        return false;
    }
    addSpotColors(list);
    return true;
}

bool TestChartInfo::convertSpotColorsWithProfile()
{
    // Converts a copy of the group and stores it only on success, so a failed conversion leaves
    // the spot colours as they were. The chart's group is then made again from the converted
    // colours.
    PatchList_t spots = m_spotColors.group(kSpot);
    if (!KvCT::PatchVec(&spots).convertTargetsToProfile(m_optimizeProfile)) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Failed to convert target colors with profile [%1]").arg(m_optimizeProfile));
        return false;
    }
    m_spotColors.setGroup(kSpot, spots);
    updateSpotColorCorrection();
    return true;
}

bool TestChartInfo::hasAnyMeasurements() const
{
    // PatchVec can change the list it is given, as clearMeasurements() shows, so the const queries
    // hand it a local copy.
    PatchList_t copy = m_patches;
    return KvCT::PatchVec(&copy).anyFirstMeasurementHasColorTypes(
        KvCT::ColorTypeList(KvCT::ColorValue::spectralAndLabColorSpaces()));
}

bool TestChartInfo::isCompletelyMeasured() const
{
    PatchList_t copy = m_patches;
    // An empty chart does not count as measured. hasUnmeasuredPatches() also returns false for it,
    // so the two are not opposites when there are no patches.
    return !copy.isEmpty() && KvCT::PatchVec(&copy).allFirstMeasurementsHaveColorTypes(acceptedKinds());
}

bool TestChartInfo::isCompletelyMeasuredForCondition(int condition) const
{
    PatchList_t copy = m_patches;
    return !copy.isEmpty() && KvCT::PatchVec(&copy).allMeasurementsHaveColorTypes(condition, acceptedKinds());
}

bool TestChartInfo::hasUnmeasuredPatches() const
{
    PatchList_t copy = m_patches;
    return !copy.isEmpty() && KvCT::PatchVec(&copy).anyFirstMeasurementLacksColorTypes(acceptedKinds());
}

bool TestChartInfo::hasM0Measurements() const
{
    PatchList_t copy = m_patches;
    return !copy.isEmpty() && KvCT::PatchVec(&copy).hasMeasurementConditions(QList<int>{0});
}

// Looks at the first patch only and takes it to speak for the chart. With no patches the caller's
// list is left as it came in.
void TestChartInfo::measurementConditionsOfFirstPatch(QList<int>& conditions) const
{
    if (!m_patches.isEmpty())
        m_patches.first().measurementConditions(conditions);
}

// Keeps the user's choice while the first patch still offers it. With conditions 2 and 1, a
// selection of 1 stays, a selection of 0 becomes 2, and an empty list gives -1.
void TestChartInfo::updateSelectedMeasurementCondition()
{
    QList<int> conditions;
    measurementConditionsOfFirstPatch(conditions);
    if (conditions.isEmpty())
        m_selectedCondition = -1;
    else if (!conditions.contains(m_selectedCondition))
        m_selectedCondition = conditions.first();
}

void TestChartInfo::clearMeasurements()
{
    KvCT::PatchVec(&m_patches).clearMeasurements();
    // The same value that updateSelectedMeasurementCondition() sets when the first patch reports
    // no condition.
    m_selectedCondition = -1;
}

int TestChartInfo::computedPageCount() const
{
    const int perPage = m_rows * m_columns;
    if (perPage < 1)
        return 1;
    // Rounds up: 100 patches on a grid of 10 rows and 8 columns give (100 + 79) / 80 = 2 pages. A
    // grid without cells has already returned 1, which also keeps this division from failing.
    return (patchCount() + perPage - 1) / perPage;
}

// Pages count from 1 and fill row by row. With 100 patches on 10 rows by 8 columns, page 1 has 10
// rows; page 2 holds the remaining 20 patches, which is 20 / 8 = 2 full rows and one more for the
// rest, so 3.
int TestChartInfo::computedRowsOnPage(int page) const
{
    const int last = computedPageCount();
    if (page < last)
        return m_rows;
    if (m_columns < 1)
        return 0;
    const int remaining = patchCount() - (last - 1) * m_columns * m_rows;
    return remaining / m_columns + (remaining % m_columns ? 1 : 0);
}

int TestChartInfo::rowsOnPage(int page) const
{
    // Only devices 0 and 1 get a shortened last page; the other listed types always report the
    // full grid, and an unlisted type yields -1, which callers must not use as a count.
    switch (m_measurementDevice) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 10:
        return m_rows;
    case 0: case 1:
        return computedRowsOnPage(page);
    default:
        return -1;
    }
}

int TestChartInfo::columnsOnPage(int page) const
{
    // Device 4 is the one type whose last page loses columns instead of rows.
    if (m_measurementDevice != 4)
        return m_columns;
    const int n = m_rows * m_columns;
    if (n < 1 || m_rows < 1)
        return m_columns;
    const int last = (patchCount() + n - 1) / n;
    if (page != last)
        return m_columns;
    // Drops only columns that are wholly empty. With 95 patches on 10 rows by 8 columns there are
    // 2 pages and 160 - 95 = 65 free cells; 65 / 10 = 6 columns go and 2 remain, the second one
    // partly filled.
    return m_columns - (last * n - patchCount()) / m_rows;
}

// Codes are written as names, and a code missing from its table comes out as an empty text because
// of QMap::value(). The keys must match those in deSerializeFromCxf() letter for letter.
// m_useStandardPaper is not written, as the reader derives it from the paper format.
QMap<QString, QString> TestChartInfo::serializeToCxf() const
{
    // Names go out untranslated, so that a document reads back in any language (none for the partner
    // meter's instrument name).
    QMap<QString, QString> m;
    m.insert(QStringLiteral("TitleString"), m_title);
    // The table of paper names depends on the dimension unit, so this text can be understood only
    // together with the "DimensionUnit" entry.
    m.insert(QStringLiteral("PaperFormat"), paperFormatNames(m_dimensionUnit != 0).value(m_paperFormat));
    m.insert(QStringLiteral("SelectedMeasurementCondition"), conditionFileNames().value(m_selectedCondition));
    m.insert(QStringLiteral("PaperOrientation"), paperOrientationNames().value(m_paperOrientation));
    m.insert(QStringLiteral("MeasurementDevice"), measurementDeviceStoredName(m_measurementDevice));
    m.insert(QStringLiteral("MeasurementDeviceSerialNumber"), QString::number(m_serialNumber));
    m.insert(QStringLiteral("MeasurementPerPatch"), QString::number(m_measurementPerPatch));
    m.insert(QStringLiteral("MeasurementMode"), measurementModeNames().value(m_measurementMode));
    m.insert(QStringLiteral("LowTestChartResolution"), boolText(m_lowResolution));
    m.insert(QStringLiteral("OptimizeProfile"), m_optimizeProfile);
    m.insert(QStringLiteral("ImagePath"), m_imagePath);
    m.insert(QStringLiteral("TestChartType"), testChartTypeNames().value(m_testChartType));
    m.insert(QStringLiteral("DimensionUnit"), m_dimensionUnit == 0 ? QStringLiteral("in") : QStringLiteral("mm"));
    m.insert(QStringLiteral("ColorSpace"), chartColorSpaceNames().value(m_colorSpace));
    m.insert(QStringLiteral("InkLimit"), QString::number(m_inkLimit));
    m.insert(QStringLiteral("numberCorePatches"), QString::number(numberCorePatches()));
    m.insert(QStringLiteral("numberImagePatches"), QString::number(numberImagePatches()));
    m.insert(QStringLiteral("numberSpotPatches"), QString::number(numberSpotPatches()));
    m.insert(QStringLiteral("ColorCorrectionPatchCount"), colorCorrectionPatchCountNames().value(m_colorCorrectionPatchCount));
    m.insert(QStringLiteral("PrintMarginTop"), lengthText(m_marginTop));
    m.insert(QStringLiteral("PrintMarginBottom"), lengthText(m_marginBottom));
    m.insert(QStringLiteral("PrintMarginLeft"), lengthText(m_marginLeft));
    m.insert(QStringLiteral("PrintMarginRight"), lengthText(m_marginRight));
    m.insert(QStringLiteral("HeaderEdgeSizePercent"), QString::number(m_headerEdgeSizePercent));
    m.insert(QStringLiteral("PatchSizeWidthPercent"), percentText(m_patchWidthPercent));
    m.insert(QStringLiteral("PatchSizeHeightPercent"), percentText(m_patchHeightPercent));
    m.insert(QStringLiteral("PatchSizeWidthValue"), lengthText(m_patchWidth));
    m.insert(QStringLiteral("PatchSizeHeightValue"), lengthText(m_patchHeight));
    m.insert(QStringLiteral("UsePatchSettingDefaults"), boolText(m_usePatchDefaults));
    m.insert(QStringLiteral("UseLegacyTestChart"), boolText(m_useLegacy));
    m.insert(QStringLiteral("DarkLightRatio"), QString::number(m_darkLightRatio));
    m.insert(QStringLiteral("PageWidth"), lengthText(m_pageWidth));
    m.insert(QStringLiteral("PageHeight"), lengthText(m_pageHeight));
    m.insert(QStringLiteral("NumberPatchPages"), QString::number(m_pages));
    m.insert(QStringLiteral("NumberPatchRows"), QString::number(m_rows));
    m.insert(QStringLiteral("NumberPatchColumns"), QString::number(m_columns));
    m.insert(QStringLiteral("LockWriteProtection"), boolText(m_lockWriteProtection));
    m.insert(QStringLiteral("WriteProtected"), boolText(m_writeProtected));
    m.insert(QStringLiteral("BarCodeEnabled"), boolText(m_barCode));
    m.insert(QStringLiteral("TightMarginsEnabled"), boolText(m_tightMargins));
    m.insert(QStringLiteral("ScramblePatches"), boolText(m_scramble));
    m.insert(QStringLiteral("numLinearSteps"), QString::number(m_linearSteps));
    m.insert(QStringLiteral("linearMeasurements"), m_linearMeasurements);
    if (m_plusNColorInfo)
        for (int i = 1; i <= 4; ++i)
            m.insert(QStringLiteral("PLUS_%1_COLOR").arg(i), PlusNColorInfo::colorText(m_plusNColorInfo->color(i)));
    // The English names, whatever the user interface's language.
    m.insert(QStringLiteral("PrinterType"), PrinterTypes::storedPrinterTypeName(m_printerType));
    m.insert(QStringLiteral("PaperType"), PrinterTypes::storedPaperTypeName(m_paperType));
    m.insert(QStringLiteral("PrinterName"), m_printerName);
    m.insert(QStringLiteral("Paper"), m_paper);
    return m;
}

void TestChartInfo::deSerializeFromCxf(QMap<QString, QString> attributes, eWorkflowType workflowType, int scope)
{
    // Holds back sgInkLimitUpdated while the "InkLimit" entry passes through setInkLimit().
    m_inkLimitSignalSuppressed = true;
    // Both flags are cleared whatever the scope, so a map without these entries, or a scope that
    // does not read them, leaves the chart unprotected.
    m_lockWriteProtection = false;
    m_writeProtected = false;
    // The scopes are nested: 8 reads all three blocks, 7 the last two, 6 the last one. Any other
    // value reads no entry.
    const bool s8 = scope == 8, s7 = scope == 8 || scope == 7, s6 = s7 || scope == 6;
    auto real = [](const QString& t) { return t.toDouble(); };
    // Text that is not a whole number, such as "3.5" or an empty text, gives 0 rather than an
    // error; the lambda for reals likewise gives 0.0.
    auto integer = [](const QString& t) { return t.toInt(nullptr, 10); };
    auto flag = [](const QString& t) { return t == QLatin1String("True"); };

    // QMap runs through its keys in ascending order, so "DimensionUnit" is applied before
    // "PaperFormat", which needs the unit. A container without this order would look the paper up
    // in the wrong table.
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        const QString& key = it.key();
        const QString& v = it.value();
        if (s8) {
            if (key == QLatin1String("SelectedMeasurementCondition")) {
                m_selectedCondition = v.contains(QLatin1String("M0")) ? 0
                                      : v.contains(QLatin1String("M1")) ? 1
                                      : v.contains(QLatin1String("M2")) ? 2
                                                                        : -1;
                continue;
            }
            if (key == QLatin1String("MeasurementPerPatch")) { m_measurementPerPatch = integer(v); continue; }
            if (key == QLatin1String("MeasurementMode")) {
                // If the map also holds a scanning mode entry, the mode text is searched for
                // words: "Strip" gives 1, otherwise "Spot" gives 3, and a text with neither keeps
                // the present mode.
                if (attributes.contains(QStringLiteral("MeasurementScanningMode"))) {
                    if (v.contains(QLatin1String("Strip"), Qt::CaseInsensitive))
                        m_measurementMode = 1;
                    else if (v.contains(QLatin1String("Spot"), Qt::CaseInsensitive))
                        m_measurementMode = 3;
                } else {
                    m_measurementMode = codeOfName(measurementModeNames(), v, 1);
                }
                continue;
            }
            if (key == QLatin1String("LowTestChartResolution")) { m_lowResolution = flag(v); continue; }
            if (key == QLatin1String("PrinterType")) {
                // A negative code becomes 0, the value that reset() also sets; the paper type
                // below is treated alike.
                m_printerType = std::max(0, PrinterTypes::instance()->codeOfPrinterType(v));
                continue;
            }
            if (key == QLatin1String("PaperType")) {
                m_paperType = std::max(0, PrinterTypes::instance()->codeOfPaperType(v));
                continue;
            }
            if (key == QLatin1String("PrinterName")) { m_printerName = v; continue; }
            if (key == QLatin1String("Paper")) { m_paper = v; continue; }
        }
        if (s7) {
            if (key == QLatin1String("PaperFormat")) {
                // The unit set by now picks the table, the same rule by which serializeToCxf()
                // chose the name.
                const QMap<int, QString> names = paperFormatNames(m_dimensionUnit != 0);
                int code = codeOfName(names, v, 0);
                m_paperFormat = code;
                // Code 0 marks a paper that is not a standard one.
                m_useStandardPaper = code != 0;
                continue;
            }
            if (key == QLatin1String("PaperOrientation")) { m_paperOrientation = codeOfName(paperOrientationNames(), v, 0); continue; }
            // Goes through the setter, so sgGrayChartTypeUpdated is sent even during loading; only
            // the ink limit signal is held back.
            if (key == QLatin1String("MeasurementDevice")) {
                // By its name in the language in use or as documents store it, untranslated.
                setMeasurementDevice(measurementDeviceOfName(measurementDevicesForWorkflow(workflowType), v, 0));
                continue;
            }
            if (key == QLatin1String("MeasurementDeviceSerialNumber")) { m_serialNumber = integer(v); continue; }
            // Reached for scope 7 only, because the scope 8 block has already taken this key and
            // moved on.
            if (key == QLatin1String("MeasurementMode")) { m_measurementMode = codeOfName(measurementModeNames(), v, 1); continue; }
            if (key == QLatin1String("DimensionUnit")) {
                // The inner lookup knows "in" and "mm", the two texts that serializeToCxf()
                // writes, and passes its result on to the lookup among the displayed unit names.
                m_dimensionUnit = codeOfName(dimensionUnitNames(), v, codeOfName({{0, QStringLiteral("in")}, {2, QStringLiteral("mm")}}, v, 0));
                continue;
            }
            if (key == QLatin1String("PrintMarginTop")) { m_marginTop = real(v); continue; }
            if (key == QLatin1String("PrintMarginBottom")) { m_marginBottom = real(v); continue; }
            if (key == QLatin1String("PrintMarginLeft")) { m_marginLeft = real(v); continue; }
            if (key == QLatin1String("PrintMarginRight")) { m_marginRight = real(v); continue; }
            if (key == QLatin1String("HeaderEdgeSizePercent")) { m_headerEdgeSizePercent = integer(v); continue; }
            if (key == QLatin1String("PatchSizeWidthPercent")) { m_patchWidthPercent = real(v); continue; }
            if (key == QLatin1String("PatchSizeHeightPercent")) { m_patchHeightPercent = real(v); continue; }
            if (key == QLatin1String("PatchSizeWidthValue")) { m_patchWidth = real(v); continue; }
            if (key == QLatin1String("PatchSizeHeightValue")) { m_patchHeight = real(v); continue; }
            if (key == QLatin1String("UsePatchSettingDefaults")) { m_usePatchDefaults = flag(v); continue; }
            if (key == QLatin1String("UseLegacyTestChart")) { m_useLegacy = flag(v); continue; }
            if (key == QLatin1String("PageWidth")) { m_pageWidth = real(v); continue; }
            if (key == QLatin1String("PageHeight")) { m_pageHeight = real(v); continue; }
            if (key == QLatin1String("NumberPatchPages")) { m_pages = integer(v); continue; }
            if (key == QLatin1String("NumberPatchRows")) { m_rows = integer(v); continue; }
            if (key == QLatin1String("NumberPatchColumns")) { m_columns = integer(v); continue; }
            if (key == QLatin1String("BarCodeEnabled")) { m_barCode = flag(v); continue; }
            if (key == QLatin1String("TightMarginsEnabled")) { m_tightMargins = flag(v); continue; }
        }
        if (s6) {
            if (key == QLatin1String("TitleString")) { m_title = v; continue; }
            if (key == QLatin1String("OptimizeProfile")) { setOptimizeProfile(v); continue; }
            if (key == QLatin1String("ImagePath")) { m_imagePath = v; continue; }
            if (key == QLatin1String("TestChartType")) { m_testChartType = codeOfName(testChartTypeNames(), v, 0); continue; }
            if (key == QLatin1String("ColorSpace")) { m_colorSpace = codeOfName(chartColorSpaceNames(), v, 0); continue; }
            // The setter's lower bound applies here too: a stored "120", or a text that is no
            // number, loads as 140.
            if (key == QLatin1String("InkLimit")) { setInkLimit(integer(v)); continue; }
            if (key == QLatin1String("numberCorePatches")) { m_chartPatches.setCoreCount(integer(v)); continue; }
            if (key == QLatin1String("numberImagePatches")) { m_chartPatches.setImageCount(integer(v)); continue; }
            if (key == QLatin1String("numberSpotPatches")) { m_chartPatches.setSpotCount(integer(v)); continue; }
            if (key == QLatin1String("ColorCorrectionPatchCount")) {
                // Set directly and not through setColorCorrectionPatchCount(), so loading the
                // attributes does not generate spot patches.
                m_colorCorrectionPatchCount = codeOfName(colorCorrectionPatchCountNames(), v, 0);
                continue;
            }
            if (key == QLatin1String("DarkLightRatio")) { m_darkLightRatio = integer(v); continue; }
            if (key == QLatin1String("LockWriteProtection")) { m_lockWriteProtection = flag(v); continue; }
            if (key == QLatin1String("WriteProtected")) { m_writeProtected = flag(v); continue; }
            if (key == QLatin1String("ScramblePatches")) { m_scramble = flag(v); continue; }
            if (key == QLatin1String("numLinearSteps")) { m_linearSteps = integer(v); continue; }
            if (key == QLatin1String("linearMeasurements")) { m_linearMeasurements = v; continue; }
            // Matches "PLUS_1_COLOR" and the like: 5 characters, one digit and 6 more make 12, so
            // the digit sits at position 5. A non-digit there converts to 0, and an index outside
            // 1 to 4 is passed over without effect.
            if (key.startsWith(QLatin1String("PLUS_")) && key.endsWith(QLatin1String("_COLOR")) && key.size() == 12) {
                const int index = key.mid(5, 1).toInt();
                if (index >= 1 && index <= 4)
                    setPlusNColor(index, PlusNColorInfo::colorFromText(v));
                continue;
            }
        }
    }
    // From here on setInkLimit() reports again; the limit just loaded is not announced afterwards.
    // An early return added above would leave the signal switched off.
    m_inkLimitSignalSuppressed = false;
}
