#pragma once

#include "ControlWedgeTables.h"
#include "ControlWedgeTypes.h"
#include "PatchList.h"
#include "TestChartInfo.h"

#include <QObject>
#include <QSet>
#include <QString>

class Cxf3MeasurementFile;
class DataAnalysisModel;
class PrinterQAInfo;
class TestChartWrapper;

// The one model behind the printer quality check. It holds the control wedge under test (its own
// chart), the reference it is judged against (the reference chart) and the printer-QA record; it
// lays a chosen wedge kind out on the shared chart, recognises a wedge from its patches, reads a
// reference measurement and matches it with the wedge patch by patch.
//
// The data the compare page receives (sgQAReferenceFileSelected) is the wedge's targets with the
// reference's measured colours only: a wedge's own readings never stand in for a reference value.
class ReferenceQASettingsModel : public QObject
{
    Q_OBJECT

public:
    ReferenceQASettingsModel(TestChartWrapper* wrapper, TestChartInfo* sharedChart, PrinterQAInfo* info,
                             QObject* parent = nullptr);
    ~ReferenceQASettingsModel() override;

    TestChartInfo* wedgeChartInfo() { return &m_wedgeChart; }
    TestChartInfo* referenceChartInfo() { return &m_referenceChart; }
    TestChartInfo* sharedChartInfo() { return m_sharedChart; }
    PrinterQAInfo* printerQAInfo() { return m_info; }
    int controlWedgeType() const;
    QString controlWedgeName() const;
    void setDataAnalysisModel(DataAnalysisModel* model) { m_dataAnalysis = model; }

    // The reference's printer and paper as its document names them.
    QString printerInformation() const { return m_referenceChart.printerName(); }
    QString paperInformation() const { return m_referenceChart.paper(); }
    QString printerTypeText() const;
    QString paperTypeText() const;

    bool applyReferenceFile(const QString& path);
    bool loadReferenceMeasurements(Cxf3MeasurementFile* file);
    void setReferenceMeasurementCondition(int condition);
    void resetReferenceChart();

    // Looks every wedge patch outside the mask up in the reference (CMYK within 0.1 per channel)
    // and copies its measured colours in; false when one is missing or has no CMYK target.
    static bool matchWedgeToReference(PatchList_t& wedge, const PatchList_t& reference, const QSet<int>& mask);
    static bool findPatchByCmyk(const PatchList_t& list, const KvCT::Patch& patch, KvCT::Patch& found);
    static QSet<int> indexMaskFor(int type, int kind);

    // Selecting a kind lays its patches out on the wedge chart and the shared chart and empties the
    // reference; -1 (or any other code) empties both and records the code.
    void setControlWedgeType(int type, bool keepMeasurementDevice);
    int detectControlWedgeType(const PatchList_t& patches, const int& measurementDevice) const;

    static void patchesFromCmykTable(const QVector<ControlWedgeTables::Cmyk>& values, PatchList_t& list);
    static PatchList_t interleaveHalves(const PatchList_t& list);
    static bool sameCmykSequence(const PatchList_t& a, const PatchList_t& b);
    // The wedge patches with their targets only (measured colours dropped).
    static PatchList_t targetsOnly(const PatchList_t& list);
    // The reference folder's path of a file name from a document: the last component only.
    static QString referencePath(const QString& fileName);

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgQAReferenceFileSelected(const TestChartInfo& chart);
    void sgReferenceChartNameChanged(const QString& fileName);
    void sgResetReferenceChart();
    void sgUpdateView();
    // A new wedge of the current kind did not match the reference in use: the old result is void.
    void sgReferenceApplyFailed(const QString& message);

public slots:
    void onPrinterQAInfoChanged();
    void onControlWedgeMeasurementDropped(int type, PatchList_t& measurements);

private:
    void setWedgeMeasurementDevice(int device, bool keep);
    void gridStep(PatchList_t& list, int rows, int columns);
    void layoutTwoRowWedge(PatchList_t& list) { gridStep(list, 2, 27); }
    // The patches numbered row by row in `rows` rows of `columns`; the shared chart gets them in the
    // same order, or with the halves interleaved.
    void layoutRowByRow(PatchList_t& list, int rows, int columns, bool interleaveShared);
    void layoutThreeRowWedge(PatchList_t& list) { layoutRowByRow(list, 3, 28, false); }
    void setUpProofChart(PatchList_t& list, int type);
    static void placePatches(TestChartInfo& chart, int mode, int rows, int columns);
    void takeWorkflowConditions();

    TestChartWrapper* m_wrapper;
    TestChartInfo* m_sharedChart;
    TestChartInfo m_wedgeChart;
    TestChartInfo m_referenceChart;
    PrinterQAInfo* m_info;
    DataAnalysisModel* m_dataAnalysis = nullptr;
};
