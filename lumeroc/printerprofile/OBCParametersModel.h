#pragma once

#include "OBCInfo.h"
#include "PatchList.h"
#include "WorkflowTypes.h"

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QThread>

#include <memory>

class Cxf3OBCParametersFile;
class CxfWrapper;
class TestChartInfo;
class TestChartWrapper;

// Computes the OBC grey chart off the user-interface thread, on copies of the test chart and the OBC
// record taken when it starts: the GUI may change the shared records while it runs. Its finished signal
// is queued to the model, which takes the grey patches from it.
class CreateOBCGreyChartThread : public QThread
{
    Q_OBJECT

public:
    CreateOBCGreyChartThread(const TestChartInfo& chart, const OBCInfo& obc);
    ~CreateOBCGreyChartThread() override;

    // After the end: the grey patches computed, and the text to show the user for a refused computation.
    const PatchList_t& grayPatches() const { return m_obc.patches(); }
    QString reason() const { return m_reason; }

    // Replaces the grey-value computation (tests).
    using Computation = bool (*)(TestChartInfo* chart, OBCInfo* obc, QString* reason);
    static Computation setComputation(Computation computation);

signals:
    void sgOBCGreyChartThreadFinished(bool ok);

protected:
    void run() override;

private:
    std::unique_ptr<TestChartInfo> m_chart;
    OBCInfo m_obc;
    QString m_reason;
};

// The model of the OBC step of printer OBC profiling: generates the grey chart from the chart's M0 and M2
// measurements, renders and saves it, loads OBC documents and profiles, and carries the page's choices
// (gloss level, grey-chart type, the four matched rows) into the shared OBC record. State: -1 no grey
// chart, 0 being generated, 1 ready.
class OBCParametersModel : public QObject
{
    Q_OBJECT

public:
    OBCParametersModel(CxfWrapper* cxf, TestChartWrapper* charts, TestChartInfo* chart, OBCInfo* obc);
    ~OBCParametersModel() override;

    // Starts a generation; a request while one runs is ignored. Always true.
    bool generateGrayChart();
    bool canGenerateGrayChart() const;
    int grayChartState() const { return m_state; }
    void resetGrayChartState() { m_state = -1; }
    bool hasGrayChart() const { return m_obc->containsPatches(); }
    bool isGenerating() const { return m_thread != nullptr; }
    // The last generation's results were dropped because the chart or the OBC data changed meanwhile.
    bool lastGenerationDropped() const { return m_dropped; }
    // The refusal text of the last failed generation (empty when there is none to show).
    QString lastGenerationReason() const { return m_reason; }
    PatchList_t& obcPatches() { return m_obc->patches(); }
    OBCInfo* obcInfo() const { return m_obc; }
    TestChartInfo* testChartInfo() const { return m_chart; }

    QPixmap grayChartImage(int width, int height);
    QSize grayChartPreviewSize(int width, int height);
    int grayChartPageCount();
    // Saves the grey chart's pages in format (0 TIFF, 1 PDF, 2 EPS); the number of files written, 0
    // on failure, when reason (when given) says why the engine could not save them (the file and
    // the system's cause).
    int saveGrayChart(const QString& path, int format, QString* reason = nullptr);

    int grayChartType() const { return m_obc->grayChartType(); }
    bool setGrayChartType(int type);
    int glossLevel() const { return m_obc->glossLevel(); }
    void setGlossLevel(int level) { m_obc->setGlossLevel(level); }
    // Combo item index of a standard's row: "-" 0 for no row, "A" 1 .. "S" 19.
    int n8ComboIndex() const { return m_obc->n8Index() + 1; }
    int n65ComboIndex() const { return m_obc->n65Index() + 1; }
    int n5ComboIndex() const { return m_obc->n5Index() + 1; }
    int n35ComboIndex() const { return m_obc->n35Index() + 1; }
    void setN8ComboIndex(int index) { m_obc->setN8Index(index - 1); }
    void setN65ComboIndex(int index) { m_obc->setN65Index(index - 1); }
    void setN5ComboIndex(int index) { m_obc->setN5Index(index - 1); }
    void setN35ComboIndex(int index) { m_obc->setN35Index(index - 1); }
    bool hasN8Match() const { return m_obc->hasN8Match(); }

    QString chartTitle() const;
    QString printerName() const;
    void paperAndPrinterName(QString& paper, QString& printer) const;

    // OBC documents (read by the caller) and the OBC data of a profile into the chart and the OBC record.
    bool loadMeasurementFileWithOBC(Cxf3OBCParametersFile* document);
    bool loadProfileFileWithOBC(Cxf3OBCParametersFile* document);
    bool loadProfileWithOBC(const QString& profilePath);
    bool onOBCDocumentLoaded(Cxf3OBCParametersFile* document);
    // The chart's measurements with the OBC data as a CxF3 document (written whole or not at all).
    bool saveMeasurementFileWithOBC(const QString& path);
    void onWorkflowLoaded();

signals:
    void sgOBCGreyChartThreadFinished(bool ok);
    void sgRunProgressTimer(bool run);
    void sgUpdateProgressValue(int value);
    void sgUpdateMetaInfo(const QString& text);
    void sgTestChartInfoUpdated();
    void sgAnimateUpdate(eWorkflowStep step);
    void sgUpdateView();

public slots:
    void onOBCGreyChartThreadFinished(bool ok);
    void onTestChartInfoUpdated();

private:
    void disposeThread();
    // The chart changed: a grey chart the thread computes now is stale; without a thread the state
    // follows whether a grey chart is there.
    void noteChartChanged();

    CreateOBCGreyChartThread* m_thread = nullptr;
    CxfWrapper* m_cxf;
    TestChartWrapper* m_charts;
    TestChartInfo* m_chart;
    OBCInfo* m_obc;
    int m_state = -1;
    bool m_stale = false;
    bool m_dropped = false;
    QString m_reason;
};
