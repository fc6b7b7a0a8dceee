#pragma once

#include "ChartNames.h"
#include "Patch.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>

class DefinePatchChartView;
class NoTestChartMeasurementModel;
class QGraphicsView;
class WorkflowView;

// The workflow that measures a printed chart the program did not lay out: the user describes it by
// rows and columns per page on the Define Chart page, every cell is a grey placeholder patch and the
// instrument fills in the measurements. It owns the chart record and the measurement model the
// Define Chart page and the Measurement step work on, draws the Define Chart preview, tells the
// pages which instruments may be chosen, and writes and reads its part of ".cwxf" documents.
class MeasurePrintChartWorkflow : public WorkFlow
{
    Q_OBJECT

public:
    explicit MeasurePrintChartWorkflow(eWorkflowType type = WorkflowMeasureChart);
    ~MeasurePrintChartWorkflow() override;

    // The pages the workflows connect to while they are current (set by the main window once it
    // built them; null before).
    static void setPages(DefinePatchChartView* defineChartPage, WorkflowView* workflowView);
    static DefinePatchChartView* defineChartPage();

    // The largest rows or columns per page a described chart may have (the page's sliders' range).
    static constexpr int kMaxGridLines = 100;

    bool save(const QString& path, QMap<QString, QString>& attributes) override;
    bool saveCustomAttributes(QMap<QString, QString>& attributes) override;
    bool load(const QString& path, QMap<QString, QString>& attributes) override;
    QString readFailure() const override { return m_readFailure; }
    bool loadCustomAttributes(QMap<QString, QString>& attributes) override;
    QObject* measurementModel() override;
    void drawChartPreview(QGraphicsScene* scene, void* view, QRectF* rect) override;
    QString name() override;
    void activate() override;
    void attachMeasurementPage() override;
    void detachMeasurementPage() override;

    // A chart (with its measurements) from a measurement document dropped on the Define Chart page.
    virtual bool loadChart(const QString& path);
    virtual void clearChart();
    virtual void clearMeasurements();
    virtual void setNumberPatchRows(int rows);
    virtual int numberPatchRows();
    virtual void setNumberPatchColumns(int columns);
    virtual int numberPatchColumns();
    virtual void setNumberPatchPages(int pages);
    // ceil(patches / (rows x columns)); 1 when rows x columns is not positive.
    virtual int numberPatchPages();
    // rows x columns copies of the placeholder on page 1, numbered down each column.
    virtual void rebuildPatchGrid();
    virtual void emitDeviceChoices();
    // Measurements read into the chart from a document without targets (in file order) go onto the
    // grid of the chart's rows and columns, patch for patch; false (nothing changed) when their
    // number is not the grid's.
    bool placeMeasurementsOnGrid();
    // Tells the step bar again whether the Measurement step is done (after the window set up the
    // steps of a workflow read from a document).
    void announceMeasurementState();

    TestChartInfo& chart() { return m_chart; }
    NoTestChartMeasurementModel* model() const { return m_model; }
    const KvCT::Patch& cellPrototype() const { return m_cellPrototype; }

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgSetDeviceChoices(MeasurementDeviceMap_t devices);
    void sgUpdateView();

protected:
    // Creates the model on first use (a document may be read before the workflow is activated).
    void ensureModel(bool deviceValues);
    // The placeholder grid of a chart's rows and columns.
    PatchList_t patchGrid(int rows, int columns) const;
    // Applies the keys this workflow writes to a chart; missing receives the keys not found.
    bool applyCustomAttributes(TestChartInfo& chart, const QMap<QString, QString>& attributes, QStringList& missing);
    // A chart read from a measurement-only document becomes the workflow's: the grid of its rows and
    // columns with the document's measurements, patch for patch. False (nothing changed) when the
    // measurements do not fill the grid.
    bool adoptMeasuredGrid(const TestChartInfo& loaded, const QMap<QString, QString>& attributes);
    void connectPage();
    void disconnectPage();
    static WorkflowView* workflowView();

    TestChartInfo m_chart;
    NoTestChartMeasurementModel* m_model = nullptr;
    KvCT::Patch m_cellPrototype;
    // A document was read before activation: activation keeps its chart.
    bool m_chartFromDocument = false;
    QString m_readFailure;
    QList<QMetaObject::Connection> m_pageConnections;
};
