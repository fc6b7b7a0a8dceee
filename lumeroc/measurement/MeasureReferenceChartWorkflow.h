#pragma once

#include "DefinePatchChartView.h"
#include "MeasurePrintChartWorkflow.h"

class CGATSHeaderInfo;
class QWidget;

// The workflow that measures a reference chart: the chart (and possibly its reference values) comes
// from a CGATS file, a reference-measurement document, a Tessary chart file or tab-delimited text,
// imported with the Import button of the Define Chart or Measurement step. Every import is read
// into a copy and checked (dialect, colour space, layout) before it replaces the chart; a refused
// file leaves the chart and the Measurement step as they were. Saved as ".rwxf".
class MeasureReferenceChartWorkflow : public MeasurePrintChartWorkflow
{
    Q_OBJECT

public:
    MeasureReferenceChartWorkflow();
    ~MeasureReferenceChartWorkflow() override;

    // Import status: 0 imported, 1 stopped without a further message, 2 failed with a message,
    // 3 the CGATS data have an inconsistent patch count.
    enum ImportStatus { Imported = 0, Stopped = 1, Failed = 2, InconsistentCount = 3 };

    // The Define Chart page asks for the file the Import button reads; its chooser is set here too
    // (the same one as DefinePatchChartView::setOpenFileDialog).
    using OpenFileDialog = DefinePatchChartView::OpenFileDialog;
    static OpenFileDialog setOpenFileDialog(OpenFileDialog dialog);

    bool save(const QString& path, QMap<QString, QString>& attributes) override;
    bool load(const QString& path, QMap<QString, QString>& attributes) override;
    QString readFailure() const override { return m_readFailure; }
    bool handlesStep(eWorkflowStep step) override;
    void drawChartPreview(QGraphicsScene* scene, void* view, QRectF* rect) override;
    QString name() override;
    bool checkImport(TestChartInfo& chart) override;
    void activate() override;
    void attachMeasurementPage() override;
    void detachMeasurementPage() override;
    bool loadChart(const QString& path) override;
    void emitDeviceChoices() override;

    bool isTessaryReference() const { return m_tessaryReference; }
    bool loadReferenceMeasurement(const QString& path);
    bool importTessaryXml(const QString& path);

    int importReferenceFile(const QString& path);
    int importTabDelimited(const QString& path);
    // Rows and columns of an imported CGATS chart counted from 1 become the chart's (from 0) and the
    // pages follow from rows x columns; false when the file has no such layout.
    static bool pageCountFromImportedLayout(TestChartInfo& chart);

    // The kinds of file the Import button offers on a step (the open-file dialog's filters).
    QStringList importFilters(eWorkflowStep step) const;
    // What the Define Chart page tells the user while no reference chart is loaded: the Load
    // button and the kinds of file it takes.
    QString loadHint() const;

public slots:
    void onImportButtonPressed(eWorkflowStep step);

private:
    int importCgats(const QString& path);
    // The colour-space and import checks (a declined question refuses too).
    bool acceptImport(TestChartInfo& chart);
    bool readMeasurementDocument(const QString& path, TestChartInfo& into, QMap<QString, QString>& attributes);
    // A copy of the chart without its patches, for a document to be read into.
    TestChartInfo chartWithoutPatches() const;
    // A document read whole and accepted replaces the chart; its attributes, the reader's layout
    // and the instruments offered follow it.
    void takeDocument(const TestChartInfo& loaded, QMap<QString, QString>& attributes);
    // An accepted import replaces the chart; the step turns green only for a completely measured one.
    void takeImport(const TestChartInfo& imported);

    bool m_tessaryReference = false;
    QString m_readFailure;
};
