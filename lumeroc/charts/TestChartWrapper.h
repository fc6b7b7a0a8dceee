#pragma once

#include "CorvexChart.h"
#include "TabroTestChartInfo.h"
#include "WorkflowTypes.h"

#include <QPixmap>
#include <QString>
#include <QVector>

class OBCInfo;
class TestChartInfo;

// The program's one bridge to the colour engine's test chart generator: a chart record becomes a
// generator set up for the chart's instrument, paper, margins and patch sizes; the bridge reads the
// layout back (pages, rows, columns, patch, paper and margin sizes, the chart reader's layout), renders
// pages as pixmaps and saves the chart as TIFF, PDF or EPS files. Callers rebuild the generator from
// their record (createTestChartGenerator) right before they read from it. Every engine failure is
// written to the application log with the engine's status; nothing is shown to the user here.
class TestChartWrapper
{
public:
    TestChartWrapper();
    virtual ~TestChartWrapper();
    TestChartWrapper(const TestChartWrapper&) = delete;
    TestChartWrapper& operator=(const TestChartWrapper&) = delete;

    // Rebuilds the generator from the chart and sets it up. Returns the chart's patch count; 0 for a
    // chart without patches, -1 when the engine refused the chart or one of its settings: then there
    // is no generator, so nothing is previewed, saved or printed with settings the chart does not have.
    int createTestChartGenerator(TestChartInfo* chart);
    bool hasGenerator() const { return m_generator != nullptr; }

    // The scanning table's reach in mm from the sheet's corner, across and along the table, that
    // its charts are laid out within: the connected table's own travel; true when it changed.
    // The engine's default until a table says its own.
    bool setTableReach(double width, double height);

    // Rebuilds the generator, renders page (1-based) at width x height pixels and writes the layout back
    // into the chart (patch sizes, page size, pages, columns, rows; a value the engine cannot give is
    // left as it was). A null pixmap when the page cannot be rendered; the chart is then unchanged.
    QPixmap pageImage(TestChartInfo* chart, int page, int width, int height);
    // Page 1 of the current generator without a rebuild; kept as the current page pixmap. A null pixmap
    // on failure (the current one is then kept).
    QPixmap firstPageImage(int width, int height);
    QPixmap currentPagePixmap() const { return m_currentPagePixmap; }
    // Puts every patch of the chart in the grid cell the current generator prints it in (page, row
    // and column in the order its instrument reads them) and writes the generator's pages, rows and
    // columns into the chart: what the measurement side then reads is what was printed. The
    // generator must have been built from this chart; false, with the chart unchanged, when there is
    // none, its patch count differs or the engine gives no cell.
    bool takePrintedLayout(TestChartInfo* chart);

    // Saves every page of the current generator in format (0 TIFF, 1 PDF, 2 EPS); the number of files
    // written, 0 on failure.
    virtual int saveTestChart(const QString& path, int format);
    // Why the last saveTestChart failed, for the user (the engine's reason: the file and the system's
    // cause); empty after one that went well.
    QString saveError() const { return m_saveError; }

    // The chart reader's layout of the current generator; false, with info unchanged, when there is
    // none or the engine's answer lacks a field.
    bool tabroTestChartInfo(TabroTestChartInfo& info);
    // The fields of a chart-reader layout map (the engine's key names) into info; false, with info
    // unchanged, when one is missing.
    static bool readTabroLayout(KvNameValueMapRef map, TabroTestChartInfo& info);
    // Lays the current generator out for the legacy (3) or the second-generation (4) hand-held chart.
    bool setSpectrelLegacyLayout(bool legacy);

    // ---- target patches. These replace the chart's "Core" patches only when they succeed (the chart is
    // unchanged otherwise) and never touch the generator.

    // The patches of a chart type (the record's table of types): predefined sets, variable charts of
    // patchCount patches spread by the dark-to-light ratio under the chart's ink limit (with its extra
    // inks), taking the printer's linearisation result (the record's "linearMeasurements", a plain
    // name in the linearisation results folder) into account; a chart of a linearisation type gets
    // its own wedges. Returns the number of patches, 0 on failure.
    int generatePatchSet(int chartType, int darkLightRatio, int patchCount, TestChartInfo* chart);
    // Why the last generatePatchSet made no patches, for the user, when the engine said why (a standard
    // chart whose published data is missing or damaged: the file and the package); empty otherwise.
    QString generationError() const { return m_generationError; }
    // A variable RGB or CMYK chart (record chart type 13 or 14) as a workflow starts on it.
    struct ChartRequest {
        int chartType = 13;
        TestChartColorSpace colorSpace = ChartColorSpaceRGB;
        int inkLimit = 300;
        int darkLightRatio = 50;
        int patchCount = 0;
    };
    // The charts the printer workflows start on with their default settings, which the build spreads
    // (tools/MakeDefaultCharts.cpp): RGB and CMYK, 2033 patches and the basic workflow's 400, 800 and
    // 1600, at ink limits 300 and 400 % and the dark-to-light ratio 50.
    static QVector<ChartRequest> defaultChartRequests();
    // The file of built charts (BuiltCharts) of these requests, each spread now as generatePatchSet
    // would spread it; empty, with the request and the reason in error, when one cannot be made.
    static QByteArray makeBuiltCharts(const QVector<ChartRequest>& requests, QString* error);
    // The engine's variable chart of engine chart type 18, 17 or 13-16 (with the chart's extra inks),
    // using the linearisation targets and spectra when both are given and there are more than seven a
    // colorant. An engine array of colorCount colours (KvColorArrayRelease), or null.
    static KvColorRef* createChartWithLinearization(int engineChartType, KvInkLimitRef inkLimit, int darkLightRatio,
                                             int patchCount, int& colorCount, const KvColorRef* linearTargets,
                                             const KvColorRef* linearSpectra, int linearCount,
                                             TestChartInfo* chart);
    // The chart's linearisation wedges of steps patches a colorant. The number of patches; 0 (or the
    // engine's count) on failure.
    int getLinearizationPatchSet(int steps, TestChartInfo* chart);

    // ---- the OBC grey chart

    // The grey values of the OBC grey chart from the chart's M0 and M2 spectral measurements: the OBC
    // record's patches become the 76 grey patches (targets and predicted M0/M2 readings). Runs on a
    // worker thread and shows nothing: on failure it returns false with the record unchanged and, when
    // the user should be told, the text of the message in reason (the caller shows it).
    static bool generateOBCGrayValues(TestChartInfo* chart, OBCInfo* obc, QString* reason = nullptr);
    // Replaces the generator by one for the OBC record's grey patches, on its fixed page.
    bool createOBCGrayChartGenerator(OBCInfo* obc);
    // Layout (11 for grey chart type 0, else 12), portrait Letter and 0.5 cm margins of the current
    // generator; false at the first setting refused.
    bool configureOBCGrayChartPage(int grayChartType);
    bool setOBCLayout(int grayChartType);
    // The first page of the OBC grey chart (the generator is rebuilt for it); a null pixmap on failure.
    QPixmap generateOBCChartImage(OBCInfo* obc, int width, int height);

    // The engine's instrument layout of a chart: its instrument's (instrumentLayoutCode), with the
    // legacy hand-held layout for a legacy chart and the Kelt layout for Kelt 2 in single scan.
    static int instrumentLayout(const TestChartInfo& chart);

    // The layout of the current generator; -1 (or -1.0) on failure.
    double patchHeightAbsolute();
    double patchWidthAbsolute();
    double patchHeightPercent();
    double patchWidthPercent();
    double minimalPatchWidth();
    double maximumPatchWidth();
    double minimalPatchHeight();
    double maximumPatchHeight();
    int headerEdgePercent();
    double headerEdgeAbsolute();
    double minimumHeaderEdgeSize();
    double maximumHeaderEdgeSize();
    int numberOfPages();
    int stripCount();
    double printablePaperHeight();
    double printablePaperWidth();
    double absolutePaperHeight();
    double absolutePaperWidth();
    int paperOrientation();
    int dimensionsUnit();
    double printMarginTop();
    double printMarginBottom();
    double printMarginLeft();
    double printMarginRight();
    int numberPatchRows();
    int maximumNumberPatchRows();
    int numberPatchColumns();

protected:
    // For charts that make their generator themselves: the current one, and taking over a new one
    // (the previous one is released; null leaves none).
    KvTestChartGeneratorRef generator() const { return m_generator; }
    void replaceGenerator(KvTestChartGeneratorRef generator);

private:
    enum class Check { Generator, None, Silent };
    bool configureGenerator(TestChartInfo* chart);
    bool setExtraInks(TestChartInfo* chart);
    void releaseGenerator();
    template <typename T>
    T read(T (*get)(KvTestChartGeneratorRef, int*), const char* error, Check check);
    double margin(int which, const char* error);
    QPixmap render(int page, int width, int height);

    KvTestChartGeneratorRef m_generator = nullptr;
    double m_tableReachWidth = 0, m_tableReachHeight = 0;   // 0: the engine's default
    QPixmap m_currentPagePixmap;
    KvUniStringRef m_pageInfoFormat = nullptr;
    QString m_saveError;
    QString m_generationError;
};
