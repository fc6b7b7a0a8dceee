#pragma once

#include "MeasurementDeviceSource.h"
#include "MeasurementOrder.h"
#include "PatchGridSources.h"
#include "PatchList.h"
#include "TabroTestChartInfo.h"
#include "WorkflowTypes.h"

#include <QColor>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class CGATSOptionsInfo;
class PrinterQAInfo;
class Cxf3MeasurementFile;
#include "TestChartInfo.h"

class TestChartWrapper;

// The model behind the printer workflows' Measurement step. It works on the chart record the
// printer models share (not owned) and its chart generator: readings from the instrument pages,
// measurement files (CxF3, CGATS, several CxF3 files averaged) and test charts found by barcode end
// up in that record. It finishes a measurement (calibration conversion, condition bookkeeping, Lab
// values), keeps patch locations and the chart-reader layout in step with the chart, decides in
// which order a strip was read, tests the paper for optical brighteners and keeps the printer and
// paper name lists. Every load goes into a copy of the chart first: the shared record changes only
// when the whole load succeeded.
class MeasurementModel : public QObject, public MeasurementPatchSource, public MeasurementDeviceSource
{
    Q_OBJECT
    // The workflow layer reaches the chart record through this property.
    Q_PROPERTY(TestChartInfo* chart READ chart)

public:
    MeasurementModel(TestChartWrapper* generator, TestChartInfo* chart);
    ~MeasurementModel() override;

    TestChartInfo* chart() const { return m_chart; }
    TestChartWrapper* generator() const { return m_generator; }

    // ---- what the patch grid and the instrument page selector read
    PatchList_t& patches() override;
    int rowsOnPage(int page) const override;
    int patchColumns() const override;
    bool measuredOnly() const override { return m_measuredColorOnly; }
    int measurementDevice() const override;
    bool usesLegacyTestChart() const override;
    int numberPatchRows() const;
    int numberPatchPages() const;
    void setMeasurementMode(int mode);
    void setMeasurementDeviceSerialNumber(int number);
    void setLowResolutionTestChart(bool on);
    void clearMeasurements();
    // A row (page from 1, row from 0) as the chart lays it out: the first column that holds a
    // patch (the readings of a strip are stored from there) and how many patches it holds (what a
    // strip of it must deliver). Both hand-held pages use this one rule, short rows included.
    int rowColumnOffset(int page, int row) const;
    int expectedPatchesInRow(int page, int row) const;
    // The columns of a page's grid as printed: one past the last column that holds a patch of the
    // page (a chart that runs down its columns may print fewer than the record's columns on a
    // page); 0 for a page without patches.
    int columnsUsedOnPage(int page) const;
    // The columns of the grid a scanning table reads a page as (page from 1): the columns printed
    // on the page, the record's for a page without patches. The table reads rowsOnPage rows of
    // these at equal steps between the three corners the page asks for, which are the corner cells
    // of this grid: where a short last row leaves the bottom-right cell without a patch, that bare
    // cell is the bottom-right corner all the same.
    int tableColumnsOnPage(int page) const;

    // ---- finishing and layout
    virtual void finalizeMeasurement();
    virtual bool refresh(bool force);
    virtual void rebuildTestChartGenerator();
    virtual bool hasUnmeasuredPatches() const;
    bool isChartCompletelyMeasured() const;
    bool isCurrentChart(const QString& name) const;
    bool isEasyPrinterWorkflow() const;
    int measurementMode() const;
    // The printer quality check's record, whose control-wedge kind decides the modes the scanning
    // table offers for the wedge; without one the kind is -1 (none).
    void setPrinterQAInfo(const PrinterQAInfo* info) { m_printerQA = info; }
    int controlWedgeType() const;
    void updatePatchLayout();
    void adjustMeasurementMode();
    void assignPatchLocations(int pages, int rows, int columns);
    void syncChartGeometry();
    virtual bool hasDeviceTargets() const;
    virtual PatchList_t measurementPatches() const;

    // ---- calibration standard and condition
    void setSelectedMeasurementCondition(int condition);
    void resetMeasurementCalibration(bool doIt);
    // Readings of the instrument's standard (KVGA) are about to be stored; readings of another
    // standard are never relabelled. switchToKvgaCalibration clears what the chart holds and puts
    // it in KVGA (a chart in KVGA already is left as it is). When that would clear measurements
    // (kvgaSwitchClearsMeasurements) the page asks kvgaSwitchQuestion first and switches only on
    // the user's OK (measurementquestions::switchToKvgaCalibration).
    bool kvgaSwitchClearsMeasurements() const;
    static QString kvgaSwitchQuestion();
    void switchToKvgaCalibration();
    void markWorkflowStarted() { m_workflowStartPending = true; }
    bool takeWorkflowStartPending() { return std::exchange(m_workflowStartPending, false); }
    bool isOpticalBrightenerPresent() const;

    // ---- order check
    virtual MeasureOrder checkMeasurementOrderForCondition(int condition);
    virtual MeasureOrder checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured);
    // Whether strips are checked against the chart's targets at all (a chart described without
    // device values is not).
    virtual bool checksStripsAgainstTargets() const { return true; }
    // The order check over the patches of one page (page from 1) and their readings of a
    // condition, both in list order: whether the page's readings fit the chart where they are
    // stored (a page read out of step does not). When they do not, `unfit` receives the patches
    // (indexes of the patch list) that do not fit: those farther from their target than one patch
    // may be, else those farther than the page's mean may be; a patch of the page without a
    // reading of the condition or without a target colour is unfit as well. A patch whose target
    // holds an ink beyond the four process inks is not judged: the sRGB estimate leaves it out.
    MeasureOrder checkPageReadings(int condition, int page, QList<int>* unfit);

    // ---- chart-reader layout
    virtual bool writeTabroTestChartInfo(QMap<QString, QString>& attributes);
    virtual bool computeTabroTestChartInfo(TabroTestChartInfo& out) const;
    virtual bool tabroTestChartInfo(TabroTestChartInfo& out);
    virtual void setTabroTestChartInfo(const TabroTestChartInfo& info) { m_tabro = info; }
    void readTabroTestChartInfo(const QMap<QString, QString>& attributes);
    virtual bool isBarcodeEnabled() const { return m_barcodeEnabled; }
    virtual void setBarcodeEnabled(bool on) { m_barcodeEnabled = on; }
    bool measuredColorOnly() const { return m_measuredColorOnly; }

    // ---- files
    virtual bool deSerializeAndUpdate(Cxf3MeasurementFile* document, QString& errorText);
    // Finishes a load into `chart` (the scratch copy); all or nothing.
    bool applyLoadedMeasurements(Cxf3MeasurementFile* document, TestChartInfo& chart);
    bool loadMeasurementFile(const QString& path, QString& errorText);
    // The measurements a profile of this program carries (its CxF3 data), loaded like a file.
    bool loadMeasurementsFromProfile(const QString& profilePath);
    // What loading a CGATS file came to.
    enum CgatsLoadResult : int {
        CgatsLoaded = 0,
        CgatsCancelled = 1,       // the user declined a question on the way
        CgatsUnreadable = 2,      // a read error (see cgatsLoadFailure), or a one-line file not converted
        CgatsLayoutMismatch = 3,  // read, but its layout does not fit the chart
        CgatsNeedsColorSetupChange = 4,  // read, in another colour setup: the page asks, then finishCgatsLoad
        CgatsNotOpened = 5        // no CGATS file of a known kind (perhaps tab-delimited text)
    };
    // Reads the file into a copy of the chart; the chart changes only when the result is
    // CgatsLoaded. A file of another colour setup is kept read until finishCgatsLoad: the page asks
    // colorSetupQuestion() first (measurementquestions::loadCgatsFile asks and tells for a page).
    CgatsLoadResult loadCgatsFile(const QString& path);
    // Why the last loadCgatsFile that returned an error could not read the file; empty when the
    // reader gave no reason.
    QString cgatsLoadFailure() const { return m_cgatsFailure; }
    // What the page tells the user about the last loadCgatsFile before it goes on with the result
    // (empty for nothing): for CgatsNotOpened the file that would not open (an error), for
    // CgatsUnreadable a file whose line endings could not be converted (a warning).
    QString cgatsNotice() const { return m_cgatsNotice; }
    // The notices themselves, for every CGATS load that meets a file no reader opens (an error) or
    // a one-line file whose converted copy could not be made (a warning).
    static QString cgatsNotOpenedNotice(const QString& path);
    static QString cgatsNotConvertedNotice(const QString& path);
    // The question before a file read in another colour setup changes the workflow to it, and its
    // title; empty when no file waits.
    QString colorSetupQuestion() const;
    static QString colorSetupQuestionTitle();
    // The file read in another colour setup: with the user's agreement the workflow changes to its
    // colour setup and the chart takes it (CgatsLoaded); without, the chart keeps what it had
    // (CgatsCancelled, as when no file waits).
    CgatsLoadResult finishCgatsLoad(bool changeColorSetup);
    bool loadMeasurementFiles(const QStringList& paths, QString& errorText);
    // The chart's measurements as a CxF3 document, saved whole or not at all; false, the cause
    // logged, on failure. When the file cannot be saved reason (when given) names it and the
    // system's cause.
    virtual bool saveCxfFile(const QString& path, QString* reason = nullptr);
    // One CGATS file per measurement condition of the first patch, each named after `path` with the
    // condition's suffix ("_M0", "_M1", "_M2"); `written`, when given, receives every file written.
    // When a file cannot be saved, reason (when given) names the user's file and the system's cause.
    virtual bool saveCgatsFile(const QString& path, CGATSOptionsInfo& options, QStringList* written = nullptr,
                               QString* reason = nullptr);
    QFileInfo findTestChartByBarcode(const QString& barcode) const;
    // The folder of the current workflow's test charts, in the current colour space.
    static QString currentTestChartsFolder();
    bool loadTestChartFile(const QFileInfo& file);
    bool loadTestChartText(const QString& text, const QString& fileName);
    virtual void announceWorkflowLoaded();

    // A chart read elsewhere (the tab-delimited reader's copy) replaces the shared one.
    void replaceChart(const TestChartInfo& loaded)
    {
        commitChart(loaded);
        emit sgUpdateView();
    }

    // ---- printers and papers: the two name lists the page offers (kept in the workflow
    // settings), each with the chart's choice from it. Adding or removing a name announces the
    // list's change (sgUpdatePrinterComboBox, sgUpdatePaperComboBox).
    enum class NameList { Printers, Papers };
    QStringList names(NameList list) const;
    // The chart chooses the added name, which joins the list.
    void addName(NameList list, const QString& name);
    // The name leaves the list; the chart chooses the first one left (none when the list is empty).
    void removeName(NameList list, const QString& name);
    // The chart's choice; a null name leaves it as it is.
    void chooseName(NameList list, const QString& name);
    QString chosenName(NameList list) const;

    static int deviceControlModeOf(const KvCT::Patch& patch);

signals:
    void sgUpdateColorGroupsView(bool showSpotColors, bool showImageColors);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgTestChartInfoUpdated();
    void sgUpdatePrinterComboBox();
    void sgUpdatePaperComboBox();
    void sgUpdateDeviceControl(int device, int controlMode, QString title);
    void sgInitializePatches(bool initialize);
    void sgAnimateUpdate(eWorkflowStep step);
    void sgUpdateView();
    void sgWorkflowLoaded();
    void sgTestChartUpdated();
    void sgMeasurementFileLoaded();
    void sgSetMeasurementCalibration(int standard);

public slots:
    void onTestChartInfoUpdated();
    void onUpdateViewAndControls();

protected:
    // A CGATS file read into `scratch` becomes the chart under `name`; otherSpace when the
    // workflow has just changed to the file's colour setup.
    CgatsLoadResult commitCgats(TestChartInfo& scratch, const QString& name, bool otherSpace);
    // The scratch copy becomes the shared chart (keeping the shared extra-ink record).
    void commitChart(const TestChartInfo& scratch);
    void assignLocations(TestChartInfo& chart, int pages, int rows, int columns) const;
    void animateSteps();
    // The change of a name list announced to the page.
    void announceNames(NameList list);
    // A patch's first target and its reading of a condition as the order check compares them
    // (8-bit sRGB); false, with the reason logged, when either is missing or does not convert.
    bool orderColors(const KvCT::Patch& patch, int condition, QColor& target, QColor& measured) const;
    // The order check's limits for the current chart colour space and its tolerance setting (the
    // answer): how far one patch and a row's mean may be off.
    static double orderLimits(double& patchLimit, double& meanLimit);

    TestChartWrapper* m_generator = nullptr;
    TestChartInfo* m_chart = nullptr;
    const PrinterQAInfo* m_printerQA = nullptr;
    TabroTestChartInfo m_tabro;
    bool m_barcodeEnabled = false;
    bool m_measuredColorOnly = false;
    bool m_workflowStartPending = false;
    QString m_cgatsFailure;
    QString m_cgatsNotice;
    // A CGATS file read in another colour setup, waiting for finishCgatsLoad: the read copy of the
    // chart, the name it takes and the file it came from.
    std::unique_ptr<TestChartInfo> m_pendingCgats;
    QString m_pendingCgatsName;
    QString m_pendingCgatsPath;
};

// Places the chart's patches column-major over all rows of the chart, rows running on from page to
// page (the hand-held strips' and the scanning table's placement).
void assignPatchLocationsByColumn(TestChartInfo* chart, int pages, int totalRows, int columns);

// A name as the chart reader's barcode search compares it: a-z upper case, every character other
// than A-Z, 0-9, "-", ".", blank and "*" becomes "*".
QString normalizedBarcodeName(const QString& name);
