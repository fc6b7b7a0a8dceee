/*
 * Holds a test chart's settings in plain members and its patches in three stores: a flat list, a
 * collection grouped by name, and a second collection for the chosen spot colours. Core and image
 * patches have setters of their own, while the questions about measurement state are put to the
 * flat list. Spot colours take a longer path, since changing them or the count index also renews
 * the chart's correction patches. Margins, page and patch sizes share one pair of unit
 * conversions, so the dimension unit has to be set before a length is passed in that unit.
 */
#pragma once

#include "PatchCollection.h"
#include "PatchList.h"
#include "PlusNColorInfo.h"
#include "WorkflowTypes.h"

#include <QMap>
#include <QObject>
#include <QString>

// One printer test chart: its patches (core, image and spot groups), the chosen spot colours, chart type
// and colour space, the instrument it is laid out for, measurement settings, paper and page layout,
// patch sizes, ink limit, linearization settings and extra inks. Lengths are kept in millimetres; the
// unit-aware accessors take and give the chart's dimension unit. The settings travel in CxF3 documents
// as custom attributes (serializeToCxf, deSerializeFromCxf).
class TestChartInfo : public QObject
{
    Q_OBJECT

public:
    TestChartInfo();
    // QObject cannot be copied, so no copy operation can be generated for this class and both are
    // written by hand. A field added below reaches a copy only if the handwritten code copies it.
    // Signal connections belong to the QObject part and stay with the original.
    TestChartInfo(const TestChartInfo& other);
    TestChartInfo& operator=(const TestChartInfo& other);
    ~TestChartInfo() override;

    virtual void reset();

    // The flag records who is responsible for deleting the record. With owned false the caller's
    // object has to outlive its use here, because the chart keeps only the raw pointer.
    void setPlusNColorInfo(PlusNColorInfo* info, bool owned);
    PlusNColorInfo* plusNColorInfo() const { return m_plusNColorInfo; }
    // False while the extra inks are another object's record (setPlusNColorInfo with owned false).
    bool ownsPlusNColorInfo() const { return m_ownsPlusNColorInfo; }
    // This and the three calls below go straight through the pointer without testing it, so a
    // record must be in place first. When the record belongs to another object, a colour set or
    // reset through this chart changes it for that object too.
    PlusNColor plusNColor(int index) const { return m_plusNColorInfo->color(index); }
    void setPlusNColor(int index, const PlusNColor& color) { m_plusNColorInfo->setColor(index, color); }
    void resetPlusNColor(int index) { m_plusNColorInfo->resetColor(index); }
    void resetPlusNColors() { m_plusNColorInfo->resetColors(); }
    // Static, as is its counterpart below, so ink colours can be turned into text and back without
    // a chart at hand.
    static QString plusNColorText(const PlusNColor& color) { return PlusNColorInfo::colorText(color); }
    static PlusNColor plusNColorFromText(const QString& text) { return PlusNColorInfo::colorFromText(text); }

    // Plain settings.
    QString titleString() const { return m_title; }
    // The inline setters in this block only assign. They check no range, emit no signal and adjust
    // no related setting, so a caller that needs a view refreshed or a dependent value changed has
    // to see to that itself.
    void setTitleString(const QString& title) { m_title = title; }
    int paperFormat() const { return m_paperFormat; }
    void setPaperFormat(int format) { m_paperFormat = format; }
    int paperOrientation() const { return m_paperOrientation; }
    void setPaperOrientation(int orientation) { m_paperOrientation = orientation; }
    int measurementDevice() const { return m_measurementDevice; }
    void setMeasurementDevice(int type);
    QString measurementDeviceName() const;
    int measurementDeviceSerialNumber() const { return m_serialNumber; }
    void setMeasurementDeviceSerialNumber(int number) { m_serialNumber = number; }
    int testChartType() const { return m_testChartType; }
    void setTestChartType(int type) { m_testChartType = type; }
    int dimensionUnit() const { return m_dimensionUnit; }
    // Switches how lengths are read and given, but leaves the stored millimetres alone. A top
    // margin of 25.4 given in unit 2 reads back as 1.0 after a switch to unit 0, and the printed
    // margin is unchanged.
    void setDimensionUnit(int unit) { m_dimensionUnit = unit; }
    QString optimizeProfile() const { return m_optimizeProfile; }
    void setOptimizeProfile(const QString& path) { m_optimizeProfile = path; }
    int inkLimit() const { return m_inkLimit; }
    void setInkLimit(int limit);
    int colorCorrectionPatchCount() const { return m_colorCorrectionPatchCount; }
    void setColorCorrectionPatchCount(int count);
    int headerEdgeSizePercent() const { return m_headerEdgeSizePercent; }
    void setHeaderEdgeSizePercent(int percent) { m_headerEdgeSizePercent = percent; }
    double patchSizeWidthPercent() const { return m_patchWidthPercent; }
    // The percentages and the millimetre patch sizes are separate fields: setting one does not
    // recompute the other.
    void setPatchSizeWidthPercent(double percent) { m_patchWidthPercent = percent; }
    double patchSizeHeightPercent() const { return m_patchHeightPercent; }
    void setPatchSizeHeightPercent(double percent) { m_patchHeightPercent = percent; }
    int numberPatchPages() const { return m_pages; }
    // Pages, rows and columns are kept as the caller gives them; storing them runs no layout and
    // does not touch the patches.
    void setNumberPatchPages(int pages) { m_pages = pages; }
    int numberPatchRows() const { return m_rows; }
    void setNumberPatchRows(int rows) { m_rows = rows; }
    int numberPatchColumns() const { return m_columns; }
    void setNumberPatchColumns(int columns) { m_columns = columns; }
    bool lockWriteProtection() const { return m_lockWriteProtection; }
    // Independent of the write protection flag below: setting either one leaves the other as it
    // was.
    void setLockWriteProtection(bool on) { m_lockWriteProtection = on; }
    bool writeProtected() const { return m_writeProtected; }
    void setWriteProtected(bool on) { m_writeProtected = on; }
    bool barCodeEnabled() const { return m_barCode; }
    void setBarCodeEnabled(bool on) { m_barCode = on; }
    bool tightMarginsEnabled() const { return m_tightMargins; }
    void setTightMarginsEnabled(bool on) { m_tightMargins = on; }
    bool useStandardPaperFormat() const { return m_useStandardPaper; }
    void setUseStandardPaperFormat(bool on) { m_useStandardPaper = on; }
    bool scramblePatches() const { return m_scramble; }
    void setScramblePatches(bool on) { m_scramble = on; }
    int numLinearSteps() const { return m_linearSteps; }
    void setNumLinearSteps(int steps) { m_linearSteps = steps; }
    QString linearMeasurements() const { return m_linearMeasurements; }
    void setLinearMeasurements(const QString& path) { m_linearMeasurements = path; }
    int selectedMeasurementCondition() const { return m_selectedCondition; }
    void setSelectedMeasurementCondition(int condition) { m_selectedCondition = condition; }
    int calibrationStandard() const { return m_calibrationStandard; }
    void setCalibrationStandard(int standard) { m_calibrationStandard = standard; }
    int getAnchorCalibration() const { return m_anchorCalibration; }
    void setAnchorCalibration(int standard) { m_anchorCalibration = standard; }
    void setMeasurementCalibration(int standard, eWorkflowType type);
    int darkLightRatio() const { return m_darkLightRatio; }
    void setDarkLightRatio(int ratio) { m_darkLightRatio = ratio; }
    TestChartColorSpace colorSpace() const { return m_colorSpace; }
    void setColorSpace(TestChartColorSpace colorSpace) { m_colorSpace = colorSpace; }
    bool lowTestChartResolution() const { return m_lowResolution; }
    void setLowTestChartResolution(bool on) { m_lowResolution = on; }
    int measurementPerPatch() const { return m_measurementPerPatch; }
    void setMeasurementPerPatch(int n) { m_measurementPerPatch = n; }
    int measurementMode() const { return m_measurementMode; }
    void setMeasurementMode(int mode) { m_measurementMode = mode; }
    int printerType() const { return m_printerType; }
    void setPrinterType(int type) { m_printerType = type; }
    QString printerName() const { return m_printerName; }
    void setPrinterName(const QString& name) { m_printerName = name; }
    int paperType() const { return m_paperType; }
    void setPaperType(int type) { m_paperType = type; }
    QString paper() const { return m_paper; }
    void setPaper(const QString& paper) { m_paper = paper; }
    bool usePatchSettingDefaults() const { return m_usePatchDefaults; }
    void setUsePatchSettingDefaults(bool on) { m_usePatchDefaults = on; }
    bool useLegacyTestChart() const { return m_useLegacy; }
    void setUseLegacyTestChart(bool on) { m_useLegacy = on; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& path) { m_imagePath = path; }
    bool controlWedgeSelected() const { return m_controlWedgeSelected; }
    void setControlWedgeSelected(bool on) { m_controlWedgeSelected = on; }

    // Lengths in the chart's unit (millimetres when the unit is 2, else inches), in centimetres and in
    // millimetres.
    double printMarginTop() const { return fromMm(m_marginTop); }
    // In inches, 0.5 is stored as 12.7 mm, so printMarginTop() gives 0.5 again and
    // printMarginTopCm() gives 1.27.
    void setPrintMarginTop(double v) { m_marginTop = toMm(v); }
    double printMarginBottom() const { return fromMm(m_marginBottom); }
    void setPrintMarginBottom(double v) { m_marginBottom = toMm(v); }
    double printMarginLeft() const { return fromMm(m_marginLeft); }
    void setPrintMarginLeft(double v) { m_marginLeft = toMm(v); }
    double printMarginRight() const { return fromMm(m_marginRight); }
    void setPrintMarginRight(double v) { m_marginRight = toMm(v); }
    // The centimetre accessors ignore the dimension unit, which lets layout code work without
    // asking for it. The default margin of 5.0 mm reads as 0.5 here whatever the unit.
    double printMarginTopCm() const { return m_marginTop / 10.0; }
    double printMarginBottomCm() const { return m_marginBottom / 10.0; }
    double printMarginLeftCm() const { return m_marginLeft / 10.0; }
    double printMarginRightCm() const { return m_marginRight / 10.0; }
    // Takes the chart's unit, but there is no matching getter in that unit: the size is read back
    // in millimetres or centimetres. A width of 0.3 in inches reads as 7.62 mm or 0.762 cm.
    void setPatchSizeWidthValue(double v) { m_patchWidth = toMm(v); }
    void setPatchSizeHeightValue(double v) { m_patchHeight = toMm(v); }
    double patchSizeWidthCm() const { return m_patchWidth / 10.0; }
    void setPatchSizeWidthCm(double cm) { m_patchWidth = cm * 10.0; }
    void setPatchSizeHeightCm(double cm) { m_patchHeight = cm * 10.0; }
    double patchSizeWidthMm() const { return m_patchWidth; }
    double patchSizeHeightMm() const { return m_patchHeight; }
    double pageWidth() const { return fromMm(m_pageWidth); }
    void setPageWidth(double v) { m_pageWidth = toMm(v); }
    double pageHeight() const { return fromMm(m_pageHeight); }
    void setPageHeight(double v) { m_pageHeight = toMm(v); }
    double pageWidthCm() const { return m_pageWidth / 10.0; }
    void setPageWidthCm(double cm) { m_pageWidth = cm * 10.0; }
    double pageHeightCm() const { return m_pageHeight / 10.0; }
    void setPageHeightCm(double cm) { m_pageHeight = cm * 10.0; }

    // Patches.
    PatchList_t& patches() { return m_patches; }
    // Returns a list by value, so adding or removing entries in the result leaves the chart alone.
    // The reference from patches() changes the flat list directly and bypasses the grouped
    // collection.
    PatchList_t patchList() const { return m_patches; }
    int patchCount() const { return m_patches.size(); }
    // Replaces the contents of the target list; it does not append to them.
    void copyPatchesTo(PatchList_t& list) const { list = m_patches; }
    // The group name is a key that has to match exactly. The getters below look under "Core",
    // "Image" and "Spot", so patches stored under another spelling would not be found by them.
    void setPatches(const PatchList_t& list, const QString& group);
    void setCorePatches(const PatchList_t& list) { setPatches(list, QStringLiteral("Core")); }
    // Clearing is setting an empty list, so it takes the same path as a normal set and has the
    // same follow-up effects.
    void clearCorePatches() { setCorePatches(PatchList_t()); }
    void setImagePatches(const PatchList_t& list);
    void clearImagePatches() { setImagePatches(PatchList_t()); }
    PatchList_t groupPatches(const QString& name);
    PatchList_t corePatches() { return m_chartPatches.group(QStringLiteral("Core")); }
    PatchList_t imagePatches() { return m_chartPatches.group(QStringLiteral("Image")); }
    // Reads the patches that are printed on the chart. The chosen colours have the same group name
    // in a different collection, which spotColors() reads, so the two lists can differ in length.
    PatchList_t spotCorrectionPatches() { return m_chartPatches.group(QStringLiteral("Spot")); }
    PatchList_t spotColors() { return m_spotColors.group(QStringLiteral("Spot")); }
    // The counts can be asked of a const chart, whereas the group lists above need one that may be
    // changed.
    int numberCorePatches() const { return m_chartPatches.groupCount(QStringLiteral("Core")); }
    int numberImagePatches() const { return m_chartPatches.groupCount(QStringLiteral("Image")); }
    // Counts the chart's correction patches, not the spot colours that were chosen.
    int numberSpotPatches() const { return m_chartPatches.groupCount(QStringLiteral("Spot")); }
    void clearPatches();
    void setSpotColors(const PatchList_t& list);
    void addSpotColors(const PatchList_t& list);
    void clearSpotColors();
    // Changes made through this reference run no code of this class, so neither the flat list nor
    // the spot correction follows them by itself.
    KvCT::PatchCollection& chartPatches() { return m_chartPatches; }

    // Spot colours and their correction patches. The chart's "Spot" group is the engine's cluster of
    // correction patches around the spot colours, printed through optimizeProfile (the count index
    // 1-3 picks its size), or the spot colours themselves for index 0 or -1, without spot colours, and
    // when the engine cannot make the cluster (logged). Run by the spot setters and the count's setter.
    void updateSpotColorCorrection();
    void generateSpotColorCorrectionPatches();
    // Engine colours (spectral or Lab) become spot colours with their device values in optimizeProfile's
    // space; false, with nothing added, when one cannot be converted.
    bool addSpotColorsFromEngineColors(const QVector<KvColorRef>& colors);
    // The spot colours' device values anew through optimizeProfile; false, everything kept, on failure.
    bool convertSpotColorsWithProfile();

    // Measurement state of the flat patch list.
    bool hasAnyMeasurements() const;
    bool isCompletelyMeasured() const;
    bool isCompletelyMeasuredForCondition(int condition) const;
    bool hasUnmeasuredPatches() const;
    bool hasM0Measurements() const;
    void measurementConditionsOfFirstPatch(QList<int>& conditions) const;
    void updateSelectedMeasurementCondition();
    void clearMeasurements();

    // Layout on the page (pages numbered from 1).
    int computedPageCount() const;
    int rowsOnPage(int page) const;
    int columnsOnPage(int page) const;

    // The settings as CxF3 custom attributes, and back. scope 8 reads the measurement, chart and
    // patch-set keys, 7 the chart and patch-set keys, 6 the patch-set keys, anything else none.
    QMap<QString, QString> serializeToCxf() const;
    // The map is passed by value, so the caller's attributes stay as they were whatever is done
    // with them while reading.
    void deSerializeFromCxf(QMap<QString, QString> attributes, eWorkflowType workflowType, int scope);

signals:
    void sgTestChartUpdated();
    void sgGrayChartTypeUpdated(bool grayChart);
    void sgInkLimitUpdated(int limit);

private:
    void copyFrom(const TestChartInfo& other);
    void refreshFlatList();
    int computedRowsOnPage(int page) const;
    // Unit 2 passes through and any other value is treated as inches, including codes that name no
    // unit. A page width of 8.5 in unit 0 becomes 215.9.
    double toMm(double v) const { return m_dimensionUnit == 2 ? v : v * 25.4; }
    // Inverse of toMm apart from floating-point rounding, so 215.9 gives about 8.5 in inches.
    // Compare converted lengths with a tolerance.
    double fromMm(double mm) const { return m_dimensionUnit == 2 ? mm : mm / 25.4; }

    QString m_title;
    // Code 16 is Letter, 216 x 279 mm, in the paper name tables.
    int m_paperFormat = 16;
    // 1 is landscape in the orientation names.
    int m_paperOrientation = 1;
    int m_measurementDevice = 1;
    int m_serialNumber = 0;
    int m_testChartType = -1;
    // 2 means millimetres, the one value for which the conversions above leave a length unchanged.
    int m_dimensionUnit = 2;
    PlusNColorInfo* m_plusNColorInfo = nullptr;
    QString m_optimizeProfile;
    int m_inkLimit = 300;
    // An index, in spite of the name, and not a number of patches: 0 asks for no cluster, and 1 to
    // 3 select a size.
    int m_colorCorrectionPatchCount = 0;
    double m_marginTop = 5.0, m_marginBottom = 5.0, m_marginLeft = 5.0, m_marginRight = 5.0;
    int m_headerEdgeSizePercent = 0;
    double m_patchWidthPercent = 0.0, m_patchHeightPercent = 0.0;
    double m_patchWidth = 0.0, m_patchHeight = 0.0;
    // In millimetres, so a new chart has a page of 5 x 5 cm. Choosing a paper format stores its
    // code alone and leaves these two as they are.
    double m_pageWidth = 50.0, m_pageHeight = 50.0;
    int m_pages = 0, m_rows = 0, m_columns = 0;
    bool m_lockWriteProtection = false;
    bool m_writeProtected = false;
    bool m_barCode = false;
    bool m_tightMargins = false;
    bool m_useStandardPaper = true;
    bool m_scramble = false;
    int m_linearSteps = 28;
    QString m_linearMeasurements;
    int m_selectedCondition = -1;
    // The flat list behind patches(), patchList() and patchCount(). The group getters read
    // m_chartPatches instead, so a change to the groups has to be carried over here or the two
    // views disagree.
    PatchList_t m_patches;
    int m_calibrationStandard = -1;
    int m_anchorCalibration = -1;
    KvCT::PatchCollection m_chartPatches;
    KvCT::PatchCollection m_spotColors;
    bool m_inkLimitSignalSuppressed = false;
    // Has to change together with the pointer it describes: a wrong value would mean a record
    // deleted twice or not at all.
    bool m_ownsPlusNColorInfo = true;
    int m_darkLightRatio = 50;
    TestChartColorSpace m_colorSpace = ChartColorSpaceNone;
    bool m_lowResolution = false;
    int m_measurementPerPatch = 0;
    int m_measurementMode = 2;
    int m_printerType = 0;
    QString m_printerName;
    int m_paperType = 0;
    QString m_paper;
    bool m_usePatchDefaults = true;
    bool m_useLegacy = false;
    QString m_imagePath;
    bool m_controlWedgeSelected = false;
};
