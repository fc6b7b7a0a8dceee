#pragma once

#include "PatchList.h"
#include "WorkflowTypes.h"

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class CxfWrapper;
class TestChartInfo;
class TestChartWrapper;

// The model of the Test Chart page and of the pages derived from it. It owns no chart: it works on
// the shared chart record and the shared chart generator, loads charts into the record (CxF3 files,
// profiles, CxF3 text), saves it (CxF3 or CGATS; only a file really written counts as saved), saves
// the chart's pages as images, keeps the preview's page and the saved flag that gates printing of
// barcoded chart-reader charts, and presents every length in the record's display unit.
class TestChartModel : public QObject
{
    Q_OBJECT

public:
    // Which known control wedge a patch list is (for the chart's instrument); -1 for none. The
    // printer quality check installs its recogniser; without one no wedge is recognised.
    using ControlWedgeDetector = std::function<int(const PatchList_t& patches, int device)>;

    TestChartModel(TestChartWrapper* generator, CxfWrapper* cxf, TestChartInfo* chart, QObject* parent = nullptr);

    void setControlWedgeDetector(ControlWedgeDetector detector) { m_detector = std::move(detector); }
    int detectControlWedge() const;

    // ---- loading and saving
    enum class ChartLoad {
        Loaded,
        Unreadable,       // no chart read (the record as it was)
        RefusedDevice,    // the optical-brightener workflow takes no chart for that instrument
        NoControlWedge,   // the printer quality check found no known control wedge (the record emptied)
    };
    ChartLoad loadTestChartFile(const QString& path);
    ChartLoad loadFromProfile(const QString& profilePath);
    ChartLoad loadFromCxf(const QString& text, const QString& title);
    // True only when the file was written. A failed or cancelled save leaves the record's title
    // and the saved flag as they were; lastSaveCancelled() tells a cancel from a failure.
    bool saveTestChart(const QString& path, const QString& selectedFilter);
    bool lastSaveCancelled() const { return m_saveCancelled; }
    // Why the last saveTestChart failed, for the user ("<file>: <the system's reason>" where the
    // file could not be written); empty after one that wrote the file or was cancelled.
    QString lastSaveError() const { return m_saveError; }
    // The chart as the record holds it now (the generator is rebuilt first, so the files are the
    // pages the preview shows): 0 for a chart without patches or one that cannot be laid out, else
    // the number of page files written (0 on failure, with why in reason when given: the file and
    // the system's cause, or why the chart cannot be laid out).
    int saveChartImages(const QString& path, int format, QString* reason = nullptr);
    // The chart's pages as saveChartImages writes them (TIFF), for the printing service: in a folder
    // of their own inside this user's private temporary folder, which goes, with every page, when
    // the value does. `files` in page order, empty when nothing was written; `first` names the first
    // page's file either way.
    struct PrintPages
    {
        std::unique_ptr<QTemporaryDir> folder;
        QString first;
        QStringList files;
    };
    PrintPages writePagesForPrinting();
    // The pages saveChartImages writes, one file a page: those of the chart as the record holds it
    // now (the generator rebuilt); 0 when it cannot be laid out.
    int outputPages();
    // Why the chart as the record holds it cannot be laid out for its instrument on its page (the
    // generator rebuilt); empty when it can, and for a chart without patches or a generator.
    QString layoutRefusal();
    void resetForWorkflow();

    // ---- generator and preview
    bool rebuildGenerator();
    bool hasPatches() const;
    QPixmap pageImage(int page, int width, int height);
    // The largest size of the chart's paper shape (the generator rebuilt from the record, so that a
    // change of orientation or paper shows at once) that fits width x height.
    QSize fitPageSize(int width, int height);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    bool isAfterFirstPage() const { return m_currentPage > 1; }
    bool isBeforeLastPage() const;
    int numberOfPages() const;
    bool isSaved() const { return m_saved; }
    // Whether the user chose the chart's instrument: picked it on the page or loaded a chart laid
    // out for it. A chosen layout stays when an instrument connects; a new workflow clears it.
    bool instrumentChosen() const { return m_instrumentChosen; }
    void setInstrumentChosen(bool chosen) { m_instrumentChosen = chosen; }
    TestChartInfo* testChartInfo() const { return m_chart; }
    TestChartWrapper* generator() const { return m_generator; }
    QString title() const;

    // ---- settings forwarded to the record
    int paperFormat() const;
    void setStandardPaper(int format);
    int paperOrientation() const;
    void setPaperOrientation(int orientation);
    void setCustomPageSize(double width, double height, bool notify);
    double pageWidthValue() const;
    double pageHeightValue() const;
    double minPageSize() const { return toUnit(127.0); }
    double maxPageSize() const { return toUnit(1270.0); }
    void setMargins(double top, double bottom, double left, double right);
    double marginTop() const;
    double marginBottom() const;
    double marginLeft() const;
    double marginRight() const;
    double maxMargin() const { return toUnit(100.0); }
    int measurementDevice() const;
    void setMeasurementDevice(int device);
    // The connected scanning table's travel in mm: its charts are laid out again within it.
    void setTableReach(double width, double height);
    void reapplyMeasurementDevice();
    int measurementMode() const;
    void setMeasurementMode(int mode);
    int dimensionUnit() const;
    void setDimensionUnit(int unit);
    bool barCodeEnabled() const;
    void setBarCodeEnabled(bool on);
    bool tightMarginsEnabled() const;
    void setTightMarginsEnabled(bool on);
    bool useLegacyTestChart() const;
    void setUseLegacyTestChart(bool on, bool refresh);
    bool usePatchSettingDefaults() const;
    void applyPatchDefaults(bool on, bool refresh);
    void setPrinterName(const QString& name);
    // While set, the model announces no sgUpdateColorPatchesView (the chart and the page still
    // change): set as basic-mode printer profiling starts, cleared by its printer page when shown.
    void setEasyModeSetup(bool on) { m_easyModeSetup = on; }
    bool isEasyModeSetup() const { return m_easyModeSetup; }

    // ---- patch and header-edge sizes (display unit)
    double minPatchWidth();
    double maxPatchWidth();
    double minPatchHeight();
    double maxPatchHeight();
    double patchWidthModeOffset() const;
    double patchHeightModeOffset() const;
    double patchWidthValue();
    double patchHeightValue();
    double storedPatchWidthValue();
    double storedPatchHeightValue();
    void setPatchWidth(double value);
    void setPatchHeight(double value);
    bool isPatchWidthBelowMinimum(double value, double& minimum) const;
    bool isPatchHeightBelowMinimum(double value, double& minimum) const;
    double minHeaderEdge();
    double maxHeaderEdge();
    double headerEdgeValue();
    void setHeaderEdge(double value);

    static int engineChartType(int index);
    static int defaultPaperFormat();
    static int defaultDimensionUnit();
    // ceil(x * 10^n - 0.4999999999999) / 10^n
    static double roundTo(double value, int decimals);

signals:
    void sgUpdateView();
    void sgUpdateColorPatchesView();
    void sgTestChartInfoUpdated();
    void sgUpdateColorGroupsView(bool showSpotColors, bool showImageColors);
    void sgUpdateMetaInfo(QString info);
    void sgWorkFlowTypeChanged(eWorkflowType type, TestChartColorSpace colorSpace);
    void sgControlWedgeLayoutDropped(int wedgeType, PatchList_t& patches);
    void sgAnimateUpdate(eWorkflowStep step);
    // The optimisation workflow's profile named by a loaded chart: the patch-set model opens it.
    void sgOpenOptimizeProfile(const QString& path, bool convertSpotColors);

public slots:
    void onTestChartInfoUpdated();
    void onUpdateViewAndControls();
    void onCheckForSaved();

private:
    // The instrument's sizes in millimetres; a negative value stands for the generator's minimum
    // (defaults) or for no warning (minimums).
    struct DeviceSizes
    {
        double width, height, warnWidth, warnHeight;
    };
    DeviceSizes deviceSizes() const;
    double defaultPatchWidth();
    double defaultPatchHeight();
    void setWidthPercent(double value);
    void setHeightPercent(double value);
    void setHeaderEdgePercent(double value);
    // `value` as a percentage of the range from min to max, handed to `set`: a negative value is 0 %
    // (the range not read); an empty range sets nothing and leaves the percentage as it was.
    void setPercentOfRange(double value, double (TestChartModel::*min)(), double (TestChartModel::*max)(),
                           const std::function<void(double)>& set);
    void setPaperWithOrientation(int format);
    double toUnit(double mm) const;
    double fromUnit(double value) const;
    double cmToUnit(double cm) const { return toUnit(cm * 10.0); }
    bool isBelowMinimum(double value, double warnMm, double& minimum) const;
    bool isDualScanOffsetApplied() const;

    TestChartWrapper* m_generator;
    CxfWrapper* m_cxf;
    TestChartInfo* m_chart;
    int m_currentPage = 1;
    void announcePatchesView();

    bool m_easyModeSetup = false;
    bool m_saved = false;
    bool m_instrumentChosen = false;
    bool m_saveCancelled = false;
    QString m_saveError;
    ControlWedgeDetector m_detector;
};
